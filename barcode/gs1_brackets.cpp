// From what a reader transmits back to the bracketed form people read and type.
#include <cstddef>

#include "GS1.h"

namespace {

constexpr char GroupSeparator = '\x1D';

}  // namespace

std::optional<std::string> BracketedElementString(std::string_view Transmitted) {
  std::string Bracketed;
  std::size_t At = 0;
  while (At < Transmitted.size()) {
    // AIs are 2 to 4 digits and none is the start of another, so the first that the
    // table has is the one.
    const gs1_ai::TAIFormat* Format = nullptr;
    std::size_t AILength = 2;
    for (; AILength <= 4 && At + AILength <= Transmitted.size(); ++AILength) {
      Format = gs1_ai::FindAI(Transmitted.substr(At, AILength));
      if (Format != nullptr) break;
    }
    if (Format == nullptr) return std::nullopt;
    const std::string_view AI = Transmitted.substr(At, AILength);
    At += AILength;
    std::size_t End = Transmitted.find(GroupSeparator, At);
    if (End == std::string_view::npos) End = Transmitted.size();
    if (gs1_ai::HasPredefinedLength(AI)) {
      // Its data has the one length and needs no separator behind it.
      if (At + Format->MaxLength > End) return std::nullopt;  // short, or cut by a separator
      End = At + Format->MaxLength;
    }
    const std::size_t Length = End - At;
    if (Length < Format->MinLength || Length > Format->MaxLength) return std::nullopt;
    Bracketed += "(" + std::string(AI) + ")" + std::string(Transmitted.substr(At, Length));
    At = End;
    if (At < Transmitted.size() && Transmitted[At] == GroupSeparator) {
      // A separator ends a field that has more after it, never the string; after data of
      // a predefined length it is not needed, but some encoders write it all the same.
      if (At + 1 == Transmitted.size()) return std::nullopt;
      ++At;
    }
  }
  if (Bracketed.empty()) return std::nullopt;
  return Bracketed;
}
