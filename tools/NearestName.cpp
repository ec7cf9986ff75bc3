#include "NearestName.h"

#include <algorithm>
#include <vector>

#include "Symbologies.h"

namespace {

std::string Folded(std::string_view Name) {
  std::string Result;
  for (const char Character : Name) {
    if (Character == '_' || Character == '-' || Character == ' ') continue;
    Result += Character >= 'A' && Character <= 'Z' ? static_cast<char>(Character - 'A' + 'a') : Character;
  }
  return Result;
}

// Insertions, deletions and substitutions that make one into the other.
std::size_t EditDistance(const std::string& From, const std::string& To) {
  std::vector<std::size_t> Row(To.size() + 1);
  for (std::size_t Column = 0; Column < Row.size(); ++Column) Row[Column] = Column;
  for (std::size_t Line = 1; Line <= From.size(); ++Line) {
    std::size_t Diagonal = Row[0];
    Row[0] = Line;
    for (std::size_t Column = 1; Column <= To.size(); ++Column) {
      const std::size_t Above = Row[Column];
      Row[Column] = std::min({Row[Column] + 1, Row[Column - 1] + 1,
                              Diagonal + (From[Line - 1] == To[Column - 1] ? 0 : 1)});
      Diagonal = Above;
    }
  }
  return Row.back();
}

}  // namespace

std::optional<std::string> NearestTypeName(std::string_view Typed) {
  // Beyond a third of the name's letters, a guess would more often mislead than help.
  const std::string Folding = Folded(Typed);
  if (Folding.empty() || Folding.size() > 40) return std::nullopt;
  std::optional<std::string> Best;
  std::size_t BestDistance = Folding.size() / 3 + 1;
  for (const TSymbology* Symbology : AllSymbologies()) {
    const std::size_t Distance = EditDistance(Folding, Folded(Symbology->TypeName));
    if (Distance < BestDistance) {
      BestDistance = Distance;
      Best = std::string(Symbology->TypeName);
    }
  }
  return Best;
}
