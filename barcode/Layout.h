// What an encoded symbol says about its own drawing. Each symbology states its layouts as
// constant data beside its encoder, and Encode points the barcode at the one that fits the
// symbol it made; the renderer and the text step read nothing else about a symbology, so
// they never ask which symbology they draw.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <climits>
#include <cstdint>
#include <string_view>

#include "FixedString.h"

class TLLBarcode;

// How far the bars of a zone reach. The heights themselves follow from the proportions below.
enum class TZoneKind : std::uint8_t {
  Bars,   // full height: every bar of a symbology without guard bars
  Guard,  // full height: guard bars reach below the data bars by the guard extension
  Data,   // end at the data-bar height, above the guard extension
  AddOn,  // start below the add-on's text line (the add-on drop) and end at full height
};

// Modules [First, End) of the module array, End EndOfSymbol for a zone that runs to the
// symbol's last module. A run of dark modules belongs to the zone of its first module; the
// zones of a symbol follow each other and cover all its modules.
constexpr std::int16_t EndOfSymbol = INT16_MAX;
struct TZone {
  std::int16_t First = 0;
  std::int16_t End = 0;
  TZoneKind Kind = TZoneKind::Bars;
};

// The row on which the top edge of a text group stands.
enum class TTextRow : std::uint8_t {
  UnderDataBars,  // the lower end of the data bars: the digits stand between the guard bars
  UnderBars,      // the lower end of the full-height bars
  AboveBars,      // the top of the drawing, above add-on bars that were dropped to make room
};

// Characters [First, First + Count) of the shown text (Count ToTheEnd: all that follow),
// centred at the left edge of module AnchorModule moved by OffsetModules module widths.
// AnchorModule MiddleOfSymbol centres a line on all the symbol's modules (MiddleModule).
constexpr std::uint8_t ToTheEnd = 0xFF;
constexpr std::int16_t MiddleOfSymbol = -1;
struct TTextGroup {
  std::uint8_t First = 0;
  std::uint8_t Count = 0;
  std::int16_t AnchorModule = 0;
  std::int8_t OffsetModules = 0;
  TTextRow Row = TTextRow::UnderBars;
};

// Nominal full bar heights in modules. 74.24 is the EAN-13/UPC-A guard bar: ISO/IEC
// 15420:2009 4.3.3 gives 22.85 mm of bar at the 0.33 mm module (22.85 / 0.33 = 69.24
// modules) and the guard bars reach 5 modules further. 56.24 = 74.24 - 18 is the height this
// program gives every other linear symbol (no standard of Code 39, 2 of 5, Code 128, MSI or
// Codabar fixes one; EAN-8 and UPC-E keep it too, below their standard 60.24 and 74.24):
// drawn symbols keep their size.
constexpr long double TallBarHeightModules = 74.24L;
constexpr long double BarHeightModules = 56.24L;

// The font's cell height is FontHeightPerBarHeight x L x Numerator / Denominator, L the
// drawn full bar height: 0.18 of the 74.24-module EAN-13 bars is 13.36 modules (4.41 mm at
// the 0.33 mm module). A symbology with shorter nominal bars scales that up by the ratio of
// the two nominal heights, so the text has the same size at one width step everywhere.
struct TFontScale {
  long double Numerator = 1.0L;
  long double Denominator = 1.0L;
};
constexpr long double FontHeightPerBarHeight = 0.18L;
constexpr TFontScale FontOfTallBars{1.0L, 1.0L};
constexpr TFontScale FontScaledToTallBars{TallBarHeightModules, BarHeightModules};

// Bearer bars: solid bars of BearerModules module widths that a symbol stands in, so that
// a scan line running out at the top or bottom edge meets a bar instead of reading a part
// of the symbol. A frame encloses the bars and their quiet zones on all four sides; top and
// bottom bars run above and below them only. The text stands under the bottom bar.
enum class TBearer : std::uint8_t { None, Frame, TopAndBottom };

// Bars whose width carries the data, drawn from modules of a whole number of device units
// (or of their true width when zoomed). Heights are in modules or fractions of the full
// bar height L.
struct TLinearProportions {
  long double BarHeightModules = 0;     // L in modules
  std::int32_t QuietZoneModules = 0;    // light margin on either side, part of the output size
  long double DataBarHeight = 1.0L;     // where Data zones and the UnderDataBars row end
  long double TextLineHeight = 1.0L;    // where the output height counts the text line from
  TBearer Bearer = TBearer::None;
  std::int32_t BearerModules = 0;       // thickness of each bearer bar
};

// Square modules in rows: a matrix symbol. Every row is RowHeightModules module widths
// tall; the drawing has no light of its own around the modules and no text.
struct TMatrixProportions {
  std::int32_t RowHeightModules = 1;
};
inline constexpr TMatrixProportions SquareModules{1};

// Bars of fixed physical size at a fixed pitch whose height or presence carries the data;
// one module entry per bar position: 1 a full bar, 0 a short bar or none.
struct THeightModulatedProportions {
  long double BarWidthMM = 0;
  long double PitchMM = 0;  // bar start to bar start
  long double FullHeightMM = 0;
  long double ShortHeightMM = 0;
  std::int32_t TextHeightFactor = 1;  // the font is scaled from TextHeightFactor x full height
  bool WholeUnitPitch = false;        // bars at the pitch rounded to whole units
  bool LightEntriesDrawShort = true;  // a 0 entry is a short bar, not an empty position
};

// The text a drawing shows, made from the encoded symbol when the drawing needs it. The
// longest is Code 128's line, two characters for each of 50 code text characters and four
// more (its start, a pending digit, the stop) at most; Code 93's shows one character for
// each of its 107.
constexpr std::size_t ShownTextCapacity = 2 * (50 + 4);
using TShownText = TFixedString<ShownTextCapacity>;
using TTextMaker = TShownText (*)(const TLLBarcode& Barcode);

constexpr std::size_t MaxZones = 6;       // EAN-13 with add-on: 3 guards, 2 data halves, add-on
constexpr std::size_t MaxTextGroups = 5;  // UPC-A with add-on: 4 digit groups and the add-on

// The light a scanner needs around a symbol, in modules of its narrow width, on each side
// of the unturned symbol. Standard is false for the postal marks: their clear space is set
// by the mail piece's rules in inches, not in modules of the mark.
struct TQuietZone {
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  std::int32_t Top = 0;
  std::int32_t Bottom = 0;
  bool Standard = false;
};
// Before and after a linear symbol; nothing above or below it.
constexpr TQuietZone QuietZoneBeside(std::int32_t Left, std::int32_t Right) {
  return {Left, Right, 0, 0, true};
}
// On all four sides of a matrix symbol.
constexpr TQuietZone QuietZoneAround(std::int32_t Modules) {
  return {Modules, Modules, Modules, Modules, true};
}
// Code 39: ISO/IEC 16388:2007 4.4; Interleaved 2 of 5: ISO/IEC 16390:2007 4.4; Code 128 and
// GS1-128: ISO/IEC 15417:2007 4.4; Codabar: EN 798:1996 4.4; Code 93: AIM USS-93: 10X.
inline constexpr TQuietZone TenModulesBeside = QuietZoneBeside(10, 10);

// A symbol's whole layout: constant data, so that Encode only points at it.
struct TSymbolLayout {
  // Exactly one of the three is set.
  const TLinearProportions* Linear = nullptr;
  const THeightModulatedProportions* HeightModulated = nullptr;
  const TMatrixProportions* Matrix = nullptr;
  TFontScale Font;
  // The standard's quiet zone, for output made for paper: measured from the outermost dark
  // module, so a drawing's own light margin counts towards it.
  TQuietZone QuietZone;

  std::array<TZone, MaxZones> Zones{};
  std::size_t ZoneCount = 0;
  std::array<TTextGroup, MaxTextGroups> Groups{};
  std::size_t GroupCount = 0;

  TTextMaker MakeText = nullptr;
  // The drawn text is left in Symbol after a drawing with text, for the symbols whose text
  // differs from their symbol text by more than a choice of characters.
  bool ShownTextReplacesSymbol = false;

  constexpr void AddZone(std::int32_t First, std::int32_t End, TZoneKind Kind) {
    if (ZoneCount < Zones.size()) {
      Zones[ZoneCount++] = {static_cast<std::int16_t>(First), static_cast<std::int16_t>(End), Kind};
    }
  }
  constexpr void AddGroup(const TTextGroup& Group) {
    if (GroupCount < Groups.size()) Groups[GroupCount++] = Group;
  }
};

// The module under whose left edge a line centred on N modules stands: one module left of
// the middle when N is even, one and a half when it is odd.
constexpr std::int32_t MiddleModule(std::int32_t ModuleCount) {
  return std::max(ModuleCount / 2 - 1, 0);
}

// The proportions of every linear symbol without guard bars: bars of the common nominal
// height, no side margin, the text line right under the bars.
inline constexpr TLinearProportions PlainLinearProportions{BarHeightModules, 0, 1.0L, 1.0L};

// The symbol text as it stands: the usual shown text.
TShownText ShowSymbol(const TLLBarcode& Barcode);
// The symbol text without its first and last character, the start and stop characters.
TShownText ShowSymbolWithoutEnds(const TLLBarcode& Barcode);

// The layout of a linear symbol that shows one line of text centred under its bars: one
// zone of full-height bars and one text group.
constexpr TSymbolLayout CentredLineLayout(TTextMaker MakeText,
                                          TQuietZone QuietZone = TenModulesBeside) {
  TSymbolLayout Layout;
  Layout.Linear = &PlainLinearProportions;
  Layout.Font = FontScaledToTallBars;
  Layout.QuietZone = QuietZone;
  Layout.AddZone(0, EndOfSymbol, TZoneKind::Bars);
  Layout.AddGroup({0, ToTheEnd, MiddleOfSymbol, 0, TTextRow::UnderBars});
  Layout.MakeText = MakeText;
  return Layout;
}
inline constexpr TSymbolLayout SymbolTextLayout = CentredLineLayout(ShowSymbol);
inline constexpr TSymbolLayout FramedTextLayout = CentredLineLayout(ShowSymbolWithoutEnds);

// Characters First to Last of Text, counted from 1; the part of the range outside the text
// is dropped.
constexpr std::string_view Characters(std::string_view Text, std::int32_t First, std::int32_t Last) {
  First = std::max(First, 1);
  Last = std::min(Last, static_cast<std::int32_t>(Text.size()));
  if (First > Last) return {};
  return Text.substr(static_cast<std::size_t>(First - 1),
                     static_cast<std::size_t>(Last - First + 1));
}
