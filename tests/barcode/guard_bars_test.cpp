// Which EAN/UPC bars reach the guard depth and which stop at the data height, module by
// module, for every layout with and without add-on. Drawn on the recording surface at
// 300 dpi, SC2, no zoom: M = round(0.33 x 11.811 = 3.90) = 4 units per module.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BarLL.h"
#include "RecordingCanvas.h"

namespace {

constexpr std::int32_t TextHeight = 20;
constexpr std::int32_t M = 4;
constexpr std::int32_t X = 7;
constexpr std::int32_t Y = 5;

// Mask letters, one per module:
//   G  a guard bar: dark, from the top down to the guard depth
//   0  a light module of a guard pattern, of the add-on's gap or its separators
//   d  a module of a data character: where dark, from the top down to the data height
//   A  a bar of the add-on's guard or separator: dark, starting below the add-on digits
//      (text height + one module down) and reaching the guard depth
//   a  a module of an add-on character: where dark, drawn as A
// The drawing is read back into the same letters ('?' for a bar of any other extent).
std::string Data(std::size_t Modules) { return std::string(Modules, 'd'); }
std::string AddonDigit() { return std::string(7, 'a'); }

// Guard patterns of ISO/IEC 15420:2009 (normal guard 101, centre guard 01010, UPC-E's end
// guard 010101); their bars extend below the data bars (4.3.3, bar height).
// EAN-13: 101 at 0-2, six characters at 3-44, 01010 at 45-49, six at 50-91, 101 at 92-94.
const std::string Ean13Mask = "G0G" + Data(42) + "0G0G0" + Data(42) + "G0G";
// UPC-A has EAN-13's module layout. The standard also lowers the bars of its first and last
// characters (modules 3-9 and 85-91) to the guard depth; this program draws them at the
// data height, like every EAN-13 data character, and writes those two digits in the margins.
const std::string UpcAMask = Ean13Mask;
// EAN-8: 101 at 0-2, four characters at 3-30, 01010 at 31-35, four at 36-63, 101 at 64-66.
const std::string Ean8Mask = "G0G" + Data(28) + "0G0G0" + Data(28) + "G0G";
// UPC-E: 101 at 0-2, six characters at 3-44, no centre guard, 010101 at 45-50.
const std::string UpcEMask = "G0G" + Data(42) + "0G0G0G";
// Add-on (ISO/IEC 15420:2009, Figure 5: its bars reach down as far as the main symbol's
// guards): a gap of 9 light modules (95-103), the add-on guard 1011 (104-107), characters of
// 7 modules separated by 01, and one light module behind the last character.
const std::string Addon2Mask = "000000000" "A0AA" + AddonDigit() + "0A" + AddonDigit() + "0";
const std::string Addon5Mask = "000000000" "A0AA" + AddonDigit() + "0A" + AddonDigit() + "0A" +
                               AddonDigit() + "0A" + AddonDigit() + "0A" + AddonDigit() + "0";

// The letter for a dark module drawn from Top to Bottom.
char BarLetter(std::int32_t Top, std::int32_t Bottom, std::int32_t GuardBottom,
               std::int32_t DataBottom, std::int32_t AddonTop) {
  if (Top == Y && Bottom == Y + GuardBottom) return 'G';
  if (Top == Y && Bottom == Y + DataBottom) return 'd';
  if (Top == Y + AddonTop && Bottom == Y + GuardBottom) return 'A';
  return '?';
}

// The mask with its data-dependent letters resolved against what was drawn: a light module
// where the mask allows one stays '0'.
std::string Resolve(const std::string& Mask, const std::string& Drawn) {
  std::string Expected = Mask;
  for (std::size_t Module = 0; Module < Mask.size() && Module < Drawn.size(); ++Module) {
    if (Mask[Module] == 'd' && Drawn[Module] == '0') Expected[Module] = '0';
    if (Mask[Module] == 'a') Expected[Module] = Drawn[Module] == '0' ? '0' : 'A';
  }
  return Expected;
}

TEST(GuardBars, EveryEanUpcLayoutDrawsItsGuardsDeepAndItsDataShort) {
  struct Case {
    const char* Name;
    btCodeTypes Type;
    const char* Caption;
    const char* Addon;
    std::string Mask;
    std::int32_t Q;            // side margin: 10 M for EAN-13 and UPC-A
    std::int32_t GuardBottom;  // below Y
    std::int32_t DataBottom;
  };
  // EAN-13, UPC-A: L = round(74.24 x 4 = 296.96) = 297, data round(297 x 0.917 = 272.35) = 272.
  // EAN-8, UPC-E: L = round(56.24 x 4 = 224.96) = 225, data round(225 x 0.917 = 206.33) = 206.
  // Add-on bars start TH + M = 24 below Y. EAN-8 and UPC-E carry no add-on: it is ignored.
  const Case Cases[] = {
      {"EAN-13", EAN_13, "400638133393", "", Ean13Mask, 40, 297, 272},
      {"EAN-13 + 2", EAN_13, "400638133393", "12", Ean13Mask + Addon2Mask, 40, 297, 272},
      {"EAN-13 + 5", EAN_13, "400638133393", "12345", Ean13Mask + Addon5Mask, 40, 297, 272},
      {"UPC-A", UPC_A, "03600029145", "", UpcAMask, 40, 297, 272},
      {"UPC-A + 2", UPC_A, "03600029145", "12", UpcAMask + Addon2Mask, 40, 297, 272},
      {"UPC-A + 5", UPC_A, "03600029145", "12345", UpcAMask + Addon5Mask, 40, 297, 272},
      {"EAN-8", EAN_8, "4711", "", Ean8Mask, 0, 225, 206},
      {"EAN-8 + 2", EAN_8, "4711", "12", Ean8Mask, 0, 225, 206},
      {"EAN-8 + 5", EAN_8, "4711", "12345", Ean8Mask, 0, 225, 206},
      {"UPC-E", UPC_E, "123456", "", UpcEMask, 0, 225, 206},
      {"UPC-E + 2", UPC_E, "123456", "12", UpcEMask, 0, 225, 206},
      {"UPC-E + 5", UPC_E, "123456", "12345", UpcEMask, 0, 225, 206},
  };
  constexpr std::int32_t AddonTop = TextHeight + M;
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Row.Type;
    Barcode.Params.SetCaption(Row.Caption);
    Barcode.Params.SetCodeAddon(Row.Addon);
    TRecordingCanvas Canvas;
    Canvas.SetResolution({300, 300});
    Canvas.SetFixedTextHeight(TextHeight);
    TSize Size;
    Barcode.Draw(Canvas, X, Y, Size);

    // W = (N - 1) M + 2 Q + M + 1 gives the module count N.
    ASSERT_EQ((Size.Width - 2 * Row.Q - 1) % M, 0);
    const std::size_t Modules = static_cast<std::size_t>((Size.Width - 2 * Row.Q - 1) / M);
    ASSERT_EQ(Modules, Row.Mask.size());

    std::string Drawn(Modules, '0');
    for (const TRect& Fill : Canvas.FilledRects()) {
      ASSERT_EQ((Fill.Left - X - Row.Q) % M, 0);
      ASSERT_EQ((Fill.Right - Fill.Left) % M, 0);
      const std::int32_t First = (Fill.Left - X - Row.Q) / M;
      const std::int32_t Last = First + (Fill.Right - Fill.Left) / M;
      ASSERT_GE(First, 0);
      ASSERT_LE(Last, static_cast<std::int32_t>(Modules));
      const char Letter = BarLetter(Fill.Top, Fill.Bottom, Row.GuardBottom, Row.DataBottom, AddonTop);
      for (std::int32_t Module = First; Module < Last; ++Module) {
        ASSERT_EQ(Drawn[static_cast<std::size_t>(Module)], '0') << "module " << Module << " filled twice";
        Drawn[static_cast<std::size_t>(Module)] = Letter;
      }
    }
    EXPECT_EQ(Drawn, Resolve(Row.Mask, Drawn));
    // Every data character has dark modules: the data height is really drawn.
    EXPECT_NE(Drawn.find('d'), std::string::npos);
  }
}

}  // namespace
