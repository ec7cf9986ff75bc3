// The element string under a GS1 matrix symbol (--hrt), on the recording surface, whose
// text is as wide as its fixed height for every character: lines broken between fields
// and within a field only where it alone is too wide, the text below the symbol and its
// quiet zone and inside the drawing at every turn, and the symbol's own modules unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarLL.h"
#include "Measure.h"
#include "RecordingCanvas.h"

namespace {

// 25 x 25 modules (version 2), six units a module at 600 dpi.
constexpr const char* ElementString = "(01)09520123456788(10)ABC123(17)261231";
constexpr std::int32_t Module = 6;
constexpr std::int32_t Symbol = 25 * Module;
constexpr std::int32_t Zone = 4 * Module;

TLLBarcode MakeGS1(const char* Text, bool Shown, btCodeRotate Rotation = rotate_000) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = QR;
  Barcode.Params.SetCaption(Text);
  Barcode.Params.Matrix.GS1 = true;
  Barcode.Params.Matrix.ShowElementString = Shown;
  Barcode.Params.XDimensionMM = 0.254L;
  Barcode.Params.Rotation = Rotation;
  return Barcode;
}

TRecordingCanvas MakeCanvas(std::int32_t CharacterWidth) {
  TRecordingCanvas Canvas;
  Canvas.SetResolution({600, 600});
  Canvas.SetFixedTextHeight(CharacterWidth);
  return Canvas;
}

std::vector<std::string> Written(const TRecordingCanvas& Canvas) {
  std::vector<std::string> Lines;
  for (const TRecordedCall& Call : Canvas.CallsOf(TCallKind::TextOut)) Lines.push_back(Call.Text);
  return Lines;
}

struct TBreakCase {
  const char* Name;
  const char* Text;
  std::int32_t Modules;         // of a side: 25 leaves 198 units of room, 21 174
  std::int32_t CharacterWidth;  // room / width characters a line
  std::vector<std::string> Lines;
};

void PrintTo(const TBreakCase& Case, std::ostream* Out) { *Out << Case.Name; }

class ElementStringLines : public ::testing::TestWithParam<TBreakCase> {};

TEST_P(ElementStringLines, BreakBetweenFieldsAndCutOnlyAFieldTooWideAlone) {
  const TBreakCase& Case = GetParam();
  TLLBarcode Barcode = MakeGS1(Case.Text, true);
  TRecordingCanvas Canvas = MakeCanvas(Case.CharacterWidth);
  TSize Size;
  Barcode.Draw(Canvas, 0, 0, Size);
  ASSERT_EQ(Barcode.ModuleCount, Case.Modules);
  EXPECT_EQ(Written(Canvas), Case.Lines);
  // Each line is no wider than the symbol and its quiet zone on either side.
  for (const std::string& Line : Written(Canvas)) {
    EXPECT_LE(static_cast<std::int32_t>(Line.size()) * Case.CharacterWidth, (Case.Modules + 8) * Module)
        << Line;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ElementStringLines,
    ::testing::Values(
        TBreakCase{"all_fields_on_one_line", ElementString, 25, 5, {ElementString}},
        TBreakCase{"two_fields_then_one", ElementString, 25, 7, {"(01)09520123456788(10)ABC123", "(17)261231"}},
        TBreakCase{"one_field_a_line", ElementString, 25, 10, {"(01)09520123456788", "(10)ABC123", "(17)261231"}},
        TBreakCase{"every_field_cut", ElementString, 25, 20,
                   {"(01)09520", "123456788", "(10)ABC12", "3", "(17)26123", "1"}},
        // The pieces of a cut field keep lines of their own: the next field starts a line
        // although it would fit behind the last piece.
        TBreakCase{"a_cut_field_then_a_short_one", "(01)09520123456788(10)ABC123(21)1", 25, 20,
                   {"(01)09520", "123456788", "(10)ABC12", "3", "(21)1"}},
        TBreakCase{"escaped_bracket_shown_plain", "(01)09520123456788(10)A\\(B", 21, 4,
                   {"(01)09520123456788(10)A(B"}}),
    [](const ::testing::TestParamInfo<TBreakCase>& Info) { return std::string(Info.param.Name); });

// A surface whose letters are half as wide as the font's cell is tall, as an ordinary
// face's digits are: the text's size decides how much of the element string fits a line.
class TProportionalCanvas : public TRecordingCanvas {
 public:
  void SetFontHeight(std::int32_t CellHeight) override {
    FCell = CellHeight;
    TRecordingCanvas::SetFontHeight(CellHeight);
  }
  std::int32_t TextWidth(std::string_view Text) override {
    return FCell / 2 * static_cast<std::int32_t>(Text.size());
  }

 private:
  std::int32_t FCell = 0;
};

// The cell of the text each TextOut wrote with.
std::vector<std::int32_t> WrittenCells(const TRecordingCanvas& Canvas) {
  std::vector<std::int32_t> Cells;
  for (const TRecordedCall& Call : Canvas.CallsOf(TCallKind::TextOut)) Cells.push_back(Call.Font.Height);
  return Cells;
}

TEST(ElementStringSize, SmallerTextWhereAFieldWouldNotFitWholeDownToAFloor) {
  // At the linear symbols' size a GTIN field is wider than a version 2 symbol with its
  // zone; the text shrinks until it fits whole, no further, and the other fields share it.
  TLLBarcode Barcode = MakeGS1(ElementString, true);
  TProportionalCanvas Canvas;
  Canvas.SetResolution({600, 600});
  TSize Size;
  Barcode.Draw(Canvas, 0, 0, Size);
  ASSERT_EQ(Written(Canvas), (std::vector<std::string>{"(01)09520123456788", "(10)ABC123", "(17)261231"}));
  const std::vector<std::int32_t> Cells = WrittenCells(Canvas);
  const std::int32_t Room = Symbol + 2 * Zone;
  EXPECT_LE(Cells[0] / 2 * 18, Room);
  EXPECT_GT((Cells[0] + 2) / 2 * 18, Room) << "the text is smaller than it needs to be";
  EXPECT_EQ(Cells[0], Cells[1]);
  EXPECT_EQ(Cells[0], Cells[2]);

  // The size the text has where the field fits: the linear symbols' own (one field here).
  TLLBarcode Short = MakeGS1("(10)AB", true);
  TProportionalCanvas ShortCanvas;
  ShortCanvas.SetResolution({600, 600});
  Short.Draw(ShortCanvas, 0, 0, Size);
  ASSERT_EQ(Written(ShortCanvas), std::vector<std::string>{"(10)AB"});
  EXPECT_GT(WrittenCells(ShortCanvas)[0], 2 * Cells[0]);

  // Where even a quarter of that size is too wide, the field is cut at that size.
  TLLBarcode Long = MakeGS1("(21)ABCDEFGHIJKLMNOPQRST", true);
  TProportionalCanvas LongCanvas;
  LongCanvas.SetResolution({600, 600});
  Long.Draw(LongCanvas, 0, 0, Size);
  const std::vector<std::string> Pieces = Written(LongCanvas);
  ASSERT_GT(Pieces.size(), 1U);
  EXPECT_EQ(Pieces[0].size() * (WrittenCells(LongCanvas)[0] / 2) <= static_cast<std::size_t>(Room), true);
  EXPECT_LT(WrittenCells(LongCanvas)[0] * 2, WrittenCells(ShortCanvas)[0]);
  // That size is a floor: a field half as long again is cut at the same size.
  TLLBarcode Longer = MakeGS1("(240)ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", true);
  TProportionalCanvas LongerCanvas;
  LongerCanvas.SetResolution({600, 600});
  Longer.Draw(LongerCanvas, 0, 0, Size);
  EXPECT_EQ(WrittenCells(LongerCanvas)[0], WrittenCells(LongCanvas)[0]);
}

struct TBox {
  std::int32_t Left, Top, Right, Bottom;
};

// The box [Left, Right) x [Top, Bottom) of the unturned drawing of size W x H as it lands
// in the drawing turned by Rotation (the turned drawing's top-left corner stays put).
TBox Turned(btCodeRotate Rotation, const TBox& Box, std::int32_t W, std::int32_t H) {
  switch (Rotation) {
    case rotate_090:  // the unturned left edge comes to the bottom
      return {Box.Top, W - Box.Right, Box.Bottom, W - Box.Left};
    case rotate_180:
      return {W - Box.Right, H - Box.Bottom, W - Box.Left, H - Box.Top};
    case rotate_270:
      return {H - Box.Bottom, Box.Left, H - Box.Top, Box.Right};
    default:
      return Box;
  }
}

bool Inside(const TBox& Box, std::int32_t X, std::int32_t Y) {
  return X >= Box.Left && X <= Box.Right && Y >= Box.Top && Y <= Box.Bottom;
}

TEST(ElementStringPlacement, TextBelowTheQuietZoneAndModulesAboveItAtEveryTurn) {
  constexpr std::int32_t CharacterWidth = 10;  // three lines, one field each
  constexpr std::int32_t W = Symbol + 2 * Zone;
  constexpr std::int32_t H = Symbol + Zone + 3 * CharacterWidth;
  const TBox TextArea = {0, Symbol + Zone, W, H};
  const TBox SymbolArea = {Zone, 0, Zone + Symbol, Symbol};
  for (const btCodeRotate Rotation : {rotate_000, rotate_090, rotate_180, rotate_270}) {
    SCOPED_TRACE(static_cast<int>(Rotation));
    TLLBarcode Barcode = MakeGS1(ElementString, true, Rotation);
    TRecordingCanvas Canvas = MakeCanvas(CharacterWidth);
    TSize Size;
    Barcode.Draw(Canvas, 0, 0, Size);
    const bool Quarter = Rotation == rotate_090 || Rotation == rotate_270;
    EXPECT_EQ(Size.Width, Quarter ? H : W);
    EXPECT_EQ(Size.Height, Quarter ? W : H);

    const TBox Text = Turned(Rotation, TextArea, W, H);
    const std::vector<TRecordedCall> Lines = Canvas.CallsOf(TCallKind::TextOut);
    ASSERT_EQ(Lines.size(), 3u);
    for (std::size_t Index = 0; Index < Lines.size(); ++Index) {
      const TRecordedCall& Line = Lines[Index];
      EXPECT_TRUE(Inside(Text, Line.X, Line.Y)) << Line.Text << " at " << Line.X << "," << Line.Y;
      EXPECT_EQ(Line.Font.Escapement, 900 * static_cast<int>(Rotation));
      // Centred across the drawing, one text height below the line before.
      const TBox Top = Turned(Rotation, {W / 2, Symbol + Zone + static_cast<std::int32_t>(Index) * CharacterWidth,
                                         W / 2, Symbol + Zone + static_cast<std::int32_t>(Index) * CharacterWidth},
                              W, H);
      EXPECT_EQ(Line.X, Top.Left);
      EXPECT_EQ(Line.Y, Top.Top);
    }
    // Every dark module within the symbol's square, clear of the quiet zone and the text.
    const TBox Modules = Turned(Rotation, SymbolArea, W, H);
    const std::vector<TRect> Rects = Canvas.FilledRects();
    ASSERT_FALSE(Rects.empty());
    for (const TRect& Rect : Rects) {
      const TBox Box = {std::min(Rect.Left, Rect.Right), std::min(Rect.Top, Rect.Bottom),
                        std::max(Rect.Left, Rect.Right), std::max(Rect.Top, Rect.Bottom)};
      EXPECT_TRUE(Box.Left >= Modules.Left && Box.Right <= Modules.Right && Box.Top >= Modules.Top &&
                  Box.Bottom <= Modules.Bottom)
          << Box.Left << "," << Box.Top << " " << Box.Right << "," << Box.Bottom;
    }
  }
}

TEST(ElementStringPlacement, TheModulesAreThoseOfTheSymbolWithoutTextMovedIntoTheZone) {
  TLLBarcode Plain = MakeGS1(ElementString, false);
  TLLBarcode Shown = MakeGS1(ElementString, true);
  TRecordingCanvas PlainCanvas = MakeCanvas(10);
  TRecordingCanvas ShownCanvas = MakeCanvas(10);
  TSize PlainSize, ShownSize;
  Plain.Draw(PlainCanvas, 3, 5, PlainSize);
  Shown.Draw(ShownCanvas, 3, 5, ShownSize);
  EXPECT_EQ(PlainSize.Width, Symbol);
  EXPECT_EQ(PlainSize.Height, Symbol);
  EXPECT_TRUE(PlainCanvas.CallsOf(TCallKind::TextOut).empty());
  std::vector<TRect> Moved = PlainCanvas.FilledRects();
  for (TRect& Rect : Moved) {
    Rect.Left += Zone;
    Rect.Right += Zone;
  }
  const std::vector<TRect> Drawn = ShownCanvas.FilledRects();
  ASSERT_EQ(Drawn.size(), Moved.size());
  for (std::size_t Index = 0; Index < Drawn.size(); ++Index) {
    EXPECT_EQ(Drawn[Index].Left, Moved[Index].Left);
    EXPECT_EQ(Drawn[Index].Top, Moved[Index].Top);
    EXPECT_EQ(Drawn[Index].Right, Moved[Index].Right);
    EXPECT_EQ(Drawn[Index].Bottom, Moved[Index].Bottom);
  }
}

// The measure output made for paper reads: the light the drawing keeps is the quiet zone
// beside and below the symbol (the text counts as no light), the zone asked for in modules
// where there is one, and text is written.
TEST(ElementStringPlacement, MeasuredLightIsTheQuietZoneTheTextStandsBeyond) {
  struct TCase {
    std::int32_t MarginModules;
    btCodeRotate Rotation;
    TSides Light;
  };
  const TCase Cases[] = {
      {-1, rotate_000, {Zone, 0, Zone, Zone}},
      {10, rotate_000, {10 * Module, 0, 10 * Module, 10 * Module}},
      {0, rotate_000, {0, 0, 0, 0}},
      {-1, rotate_090, {0, Zone, Zone, Zone}},  // the text to the right, the zone beyond it
      {-1, rotate_180, {Zone, Zone, Zone, 0}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::to_string(Case.MarginModules) + " " + std::to_string(static_cast<int>(Case.Rotation)));
    TLLBarcode Barcode = MakeGS1(ElementString, true, Case.Rotation);
    Barcode.Params.MarginModules = Case.MarginModules;
    TRecordingCanvas Canvas = MakeCanvas(10);
    const TMeasuredDrawing Measured = MeasureDrawing(Barcode, Canvas);
    EXPECT_TRUE(Measured.DrawsText);
    EXPECT_EQ(Measured.Light.Left, Case.Light.Left);
    EXPECT_EQ(Measured.Light.Top, Case.Light.Top);
    EXPECT_EQ(Measured.Light.Right, Case.Light.Right);
    EXPECT_EQ(Measured.Light.Bottom, Case.Light.Bottom);
  }
}

TEST(ElementStringPlacement, NeedsFontsOnlyWhenShown) {
  TLLBarcode Shown = MakeGS1(ElementString, true);
  TLLBarcode Plain = MakeGS1(ElementString, false);
  EXPECT_FALSE(DrawsWithoutFonts(Shown.Params));
  EXPECT_TRUE(DrawsWithoutFonts(Plain.Params));
  // Text that is no GS1 element string has none to show.
  Shown.Params.Matrix.GS1 = false;
  EXPECT_TRUE(DrawsWithoutFonts(Shown.Params));
}

}  // namespace
