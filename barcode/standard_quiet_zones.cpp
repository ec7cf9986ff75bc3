#include "StandardQuietZones.h"

#include <array>
#include <cstddef>

namespace {

// Left and right quiet zones in modules, in the order of btCodeTypes.
//   EAN-13 11/7, EAN-8 7/7, UPC-A 9/9, UPC-E 9/7, add-on 5 after its last bar:
//     ISO/IEC 15420:2009 5.2.3 and GS1 General Specifications 5.2.3.4 (figure 5.2.3.4-1).
//   Code 39: ISO/IEC 16388:2007 4.4 (10X). Interleaved 2 of 5: ISO/IEC 16390:2007 4.4
//     (10X). Code 128 and GS1-128: ISO/IEC 15417:2007 4.4 (10X). ITF-14: GS1 General
//     Specifications 5.3.2.2 (10X inside the bearer frame). Codabar: EN 798:1996 (10X).
//   Code 93: AIM USS-93 (10X). MSI Plessey: 12X, the usual figure of the symbology's
//     printers, no public standard fixes it.
//   POSTNET and its facing identification marks: clear space in inches from the USPS
//     Domestic Mail Manual 708.4, so no module figure.
constexpr std::array<TQuietZone, CodeTypeCount> QuietZones = {{
    {7, 7, true},    // EAN_8
    {11, 7, true},   // EAN_13
    {9, 9, true},    // UPC_A
    {9, 7, true},    // UPC_E
    {10, 10, true},  // CODE39
    {10, 10, true},  // CODE25i
    {10, 10, true},  // CODE25iP
    {10, 10, true},  // CODE128_A
    {10, 10, true},  // CODE128_B
    {10, 10, true},  // CODE128_C
    {12, 12, true},  // MSI_Plessey
    {10, 10, true},  // Codabar
    {0, 0, false},   // Postnet
    {0, 0, false},   // Postnet_FIM
    {10, 10, true},  // GS1_128
    {10, 10, true},  // ITF_14
    {10, 10, true},  // CODE93
}};

constexpr std::int32_t AddOnRightZone = 5;

constexpr bool TakesAddOn(btCodeTypes CodeType) {
  return CodeType == EAN_13 || CodeType == UPC_A;
}

}  // namespace

TQuietZone StandardQuietZone(btCodeTypes CodeType, bool WithAddOn) {
  const std::size_t Ordinal = CodeType;
  if (Ordinal >= QuietZones.size()) return {};
  TQuietZone Zone = QuietZones[Ordinal];
  if (WithAddOn && TakesAddOn(CodeType)) Zone.Right = AddOnRightZone;
  return Zone;
}

TBarExtent BarExtent(const TLLBarcode& Encoded) {
  TBarExtent Extent;
  Extent.Margin = Encoded.Layout->Linear->QuietZoneModules;
  Extent.ModuleCount = Encoded.ModuleCount;
  const auto Dark = [&Encoded](std::int32_t Module) {
    return Encoded.Modules[static_cast<std::size_t>(Module)] != 0;
  };
  while (Extent.FirstBar < Extent.ModuleCount && !Dark(Extent.FirstBar)) ++Extent.FirstBar;
  Extent.EndOfBars = Extent.ModuleCount;
  while (Extent.EndOfBars > Extent.FirstBar + 1 && !Dark(Extent.EndOfBars - 1)) --Extent.EndOfBars;
  return Extent;
}
