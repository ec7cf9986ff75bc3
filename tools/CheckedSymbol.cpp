#include "CheckedSymbol.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include "GS1.h"

namespace {

// The reader's names of the symbologies that carry GS1 element strings, and theirs as GS1
// names them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> GS1Names = {{
    {"Code128", "GS1-128"},
    {"QRCode", "GS1 QR"},
    {"DataMatrix", "GS1 DataMatrix"},
}};

}  // namespace

TNamedSymbol NameSymbol(const TReadSymbol& Read) {
  TNamedSymbol Named{Read.Symbology, Read.Text, false};
  if (!Read.GS1) return Named;
  for (const auto& [Reader, GS1] : GS1Names) {
    if (Read.Symbology == Reader) Named.Symbology = std::string(GS1);
  }
  if (const std::optional<std::string> Bracketed = BracketedElementString(Read.Text)) {
    Named.Data = *Bracketed;
    Named.Bracketed = true;
  }
  return Named;
}

std::string ModuleText(double ModulePixels, double PixelsPerMM) {
  char Text[64];
  if (PixelsPerMM > 0) {
    std::snprintf(Text, sizeof Text, "%.3f mm (%.2f pixels)", ModulePixels / PixelsPerMM, ModulePixels);
  } else {
    std::snprintf(Text, sizeof Text, "%.2f pixels", ModulePixels);
  }
  return Text;
}
