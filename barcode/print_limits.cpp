#include "PrintLimits.h"

#include <array>
#include <utility>

namespace {

struct TApplicationWords {
  TApplication Application;
  std::string_view Name;
  std::string_view Phrase;
};

constexpr std::array<TApplicationWords, 3> ApplicationWords = {{
    {TApplication::PointOfSale, "pos", "at the point of sale"},
    {TApplication::Logistics, "logistics", "in general distribution"},
    {TApplication::Healthcare, "healthcare", "in healthcare"},
}};

const TApplicationWords& WordsOf(TApplication Application) {
  for (const TApplicationWords& Words : ApplicationWords) {
    if (Words.Application == Application) return Words;
  }
  return ApplicationWords.front();
}

}  // namespace

std::string_view ApplicationName(TApplication Application) { return WordsOf(Application).Name; }

std::string_view ApplicationPhrase(TApplication Application) { return WordsOf(Application).Phrase; }

std::optional<TApplication> FindApplication(std::string_view Name) {
  for (const TApplicationWords& Words : ApplicationWords) {
    if (Words.Name == Name) return Words.Application;
  }
  return std::nullopt;
}

const TPrintLimits* FindPrintLimits(TPrintLimitRows Rows, TApplication Application) {
  for (const TPrintLimits& Row : Rows) {
    if (Row.Application == Application) return &Row;
  }
  return nullptr;
}
