#include "StrictText.h"

#include <cstring>
#include <string_view>

#include "Readout.h"
#include "Symbologies.h"

namespace {

// The control of the window drops an add-on its symbology cannot carry before the library
// sees it; the command line hands it on, and the readout of such a symbology never looks.
std::string AddOnNotCarried(const TBarcodeParams& Params, const TSymbology& Symbology) {
  const std::string_view AddOn(Params.CodeAddon, strnlen(Params.CodeAddon, CodeAddonCapacity));
  if (AddOn.empty() || Symbology.TakesAddOn) return {};
  return std::string(Symbology.DisplayName) + ": add-on " + std::string(AddOn) +
         " given, but " + std::string(Symbology.WithArticle) + " carries none";
}

}  // namespace

std::vector<std::string> JudgeText(const TBarcodeParams& Params, bool Lenient) {
  const TSymbology* Symbology = FindSymbology(Params.CodeType);
  if (Symbology == nullptr) return {};
  thread_local TLLBarcode Barcode;  // a new one clears a matrix's 31 KB (DrawsWithoutFonts)
  Barcode.Params = Params;
  TReadout Readout;
  try {
    Readout = ReadOut(Barcode);
  } catch (const EOverflow&) {
    return {};
  }
  const std::string AddOn = AddOnNotCarried(Params, *Symbology);
  if (!Lenient) {
    if (!Readout.Faults.empty()) throw ERefusedText(FaultLine(Readout));
    if (!AddOn.empty()) throw ERefusedText(AddOn);
    return {};
  }
  std::vector<std::string> Warnings;
  for (const std::string& Change : Readout.Changes) Warnings.push_back("warning: " + Change);
  if (!AddOn.empty()) Warnings.push_back("warning: " + AddOn + ": left out");
  return Warnings;
}
