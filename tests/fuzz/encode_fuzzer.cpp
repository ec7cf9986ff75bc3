// Feeds arbitrary parameter records through Encode, and through Draw on a surface that
// records nothing, and checks what must hold whatever the input: no access outside the
// fixed buffers (the sanitizers watch that), only EOverflow as an error, and a module
// array and symbol text that keep their shape.
//
// Input record (integers little-endian; a short input reads as zero bytes, so every
// byte string is a valid record):
//   offset size  field
//        0    1  CodeType       any ordinal 0..255; CodeTypeCount and above are unknown types
//        1    1  ModuleWidth    any byte (Draw: taken modulo 10, the width steps)
//        2    1  Ratio          any byte; every value other than 0 means ratio 2
//        3    1  switches       bit 0 WidthReduce, 1 HighDensity, 2 ZoomSize,
//                               3 HumanReadable, 4 also draw
//        4    1  Rotation       any byte (Draw: taken modulo 4)
//        5    4  HeightPercent  any int32 (Draw: mapped onto 20..200)
//        9    4  Fontscaling    any int32 (Draw: mapped onto 20..200)
//       13    4  IdentSplit     any int32
//       17    2  resolution X   units per inch, taken modulo 4801 (0 = ask the screen)
//       19    2  resolution Y   likewise
//       21    2  origin X       int16
//       23    2  origin Y       int16
//       25    1  earlier type   taken modulo CodeTypeCount: the object first encodes the same
//                               texts as this symbology, so that whatever an earlier,
//                               longer or different symbol left behind would show
//       26    1  add-on length  taken modulo 6: 0..5 bytes follow
//       27    n  add-on bytes   any bytes
//   27 + n  ...  code text      the rest, any bytes, at most 97 (the buffer's capacity
//                               without its terminator; the control stops at 50, and
//                               at 96 for GS1-128)
// Draw receives only what the control admits (width step, rotation, percentages in
// range) and resolutions a real device reports; Encode receives every field raw.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "BarLL.h"
#include "GS1.h"
#include "Readout.h"
#include "RecordReader.h"

namespace {

// Stops the run with the input that broke an invariant; libFuzzer saves it.
void Require(bool Condition) {
  if (!Condition) std::abort();
}


// A drawing surface that draws nothing but keeps the state a renderer must hand back.
class TNullCanvas final : public TCanvas {
 public:
  explicit TNullCanvas(TResolution Resolution) : DeviceResolution(Resolution) {}

  TResolution Resolution() const override { return DeviceResolution; }
  TResolution ScreenResolution() const override { return {96, 96}; }
  TColor BrushColor() const override { return Brush; }
  void SetBrushColor(TColor Color) override { Brush = Color; }
  TBrushStyle BrushStyle() const override { return Style; }
  void SetBrushStyle(TBrushStyle NewStyle) override { Style = NewStyle; }
  void FillRect(const TRect&) override { ++Fills; }
  void SetFontName(const std::string& FaceName) override { FontName = FaceName; }
  void SetFontHeight(std::int32_t CellHeight) override { FontHeight = CellHeight; }
  std::int32_t TextHeight(std::string_view) override {
    return FontHeight < 0 ? -FontHeight : FontHeight;
  }
  std::uint32_t TextAlign() const override { return Align; }
  std::uint32_t SetTextAlign(std::uint32_t NewAlign) override {
    return std::exchange(Align, NewAlign);
  }
  void SetBkColor(TColor) override {}
  void SetBkMode(TBackgroundMode) override {}
  TFontHandle CreateFont(const TFontDescription&) override {
    ++LiveFonts;
    return ++LastFont;
  }
  TFontHandle SelectFont(TFontHandle Font) override { return std::exchange(SelectedFont, Font); }
  void TextOut(std::int32_t, std::int32_t, std::string_view) override {}
  void DeleteFont(TFontHandle Font) override {
    Require(Font != 0 && Font != SelectedFont);
    --LiveFonts;
  }
  int MapMode() const override { return Mode; }
  int SetMapMode(int NewMode) override { return std::exchange(Mode, NewMode); }

  TResolution DeviceResolution;
  TColor Brush = 0x123456;
  TBrushStyle Style = TBrushStyle::bsSolid;
  std::uint32_t Align = TA_BASELINE;
  std::string FontName;
  std::int32_t FontHeight = 0;
  TFontHandle LastFont = 0;
  TFontHandle SelectedFont = 0;
  int LiveFonts = 0;
  int Mode = MM_TEXT;
  long Fills = 0;
};

std::int32_t Percent(std::int32_t Value) {
  return 20 + static_cast<std::int32_t>(static_cast<std::uint32_t>(Value) % 181);
}

bool KnownMessage(std::string_view Message) {
  return Message == "Barcode: Unknown Type of Barcode" || Message == "BarLL: Wrong Addoncode" ||
         Message == "RovizIZ: Code128 error";
}

// What holds after every Encode, whether it succeeded or raised.
void CheckBuffers(const TLLBarcode& Barcode) {
  Require(std::memchr(Barcode.Symbol, 0, SymbolCapacity) != nullptr);
  Require(Barcode.SymbolLength < SymbolCapacity);
  for (std::uint8_t Module : Barcode.Modules) Require(Module <= 1);
}

// What holds after a successful Encode.
void CheckModules(const TLLBarcode& Barcode) {
  Require(Barcode.ModuleCount >= 0 && Barcode.RowCount >= 1 &&
          static_cast<std::size_t>(Barcode.ModuleCount) * static_cast<std::size_t>(Barcode.RowCount) <=
              ModuleCapacity);
  Require(std::all_of(Barcode.Modules.begin() + Barcode.ModuleCount * Barcode.RowCount,
                      Barcode.Modules.end(), [](std::uint8_t Module) { return Module == 0; }));
}

// The symbologies that check their input name what is wrong in messages of their own.
bool OwnMessage(btCodeTypes Type, std::string_view Message) {
  switch (Type) {
    case GS1_128:  // the parser's messages name the AI or the length; see gs1_fuzzer
      return !Message.empty() && Message != "RovizIZ: Code128 error";
    case ITF_14:
      return Message.substr(0, 8) == "ITF-14: ";
    case CODE93:
      return Message.substr(0, 9) == "Code 93: ";
    case QR:  // text that is not UTF-8; qr_segment_fuzzer reads its symbols back
      return Message.substr(0, 9) == "QR Code: ";
    case DATAMATRIX:  // text that is not UTF-8 or too long; datamatrix_fuzzer reads them back
      return Message.substr(0, 13) == "Data Matrix: ";
    default:
      return false;
  }
}

void CheckError(const TLLBarcode& Barcode, const EOverflow& Error) {
  const std::string_view Message = Error.what();
  const btCodeTypes Type = Barcode.Params.CodeType;
  if (OwnMessage(Type, Message)) return;
  Require(KnownMessage(Message));
  if (Message == "BarLL: Wrong Addoncode") Require(Type == EAN_13 || Type == UPC_A);
  if (Message == "RovizIZ: Code128 error")
    Require(Type == CODE128_A || Type == CODE128_B || Type == CODE128_C);
}

// Whatever Encode accepted, the readout works out again without an error, and the
// fixed-length symbologies read as their full number of digits.
void CheckReadout(const TLLBarcode& Barcode) {
  TReadout Readout;
  try {
    Readout = ReadOut(Barcode);
  } catch (const EOverflow&) {
    Require(false);
  }
  Require(!Readout.Symbology.empty());
  Require(Readout.CharactersMadeZero >= 0 && Readout.CharactersCapitalised >= 0);
  // Every change is a fact the command line can name, and every fact a change (an encoded
  // symbol has no add-on of a wrong length, the one fact without a sentence of its own).
  Require(Readout.Changes.empty() == Readout.Faults.empty());
  for (const TTextFault& Fault : Readout.Faults) Require(!Fault.Sentence.empty());
  constexpr std::pair<btCodeTypes, std::size_t> DataDigits[] = {
      {EAN_8, 8}, {EAN_13, 13}, {UPC_A, 12}, {UPC_E, 8}, {ITF_14, 14}};
  for (const auto& [Type, Digits] : DataDigits) {
    if (Barcode.Params.CodeType == Type) Require(Readout.Data.size() == Digits);
  }
}

void FuzzEncode(TLLBarcode& Barcode) {
  const bool UnknownType = Barcode.Params.CodeType >= CodeTypeCount;
  try {
    Barcode.Encode();
    Require(!UnknownType);
    CheckBuffers(Barcode);
    CheckModules(Barcode);
    // A GS1-128 symbol is drawn only from a text the parser accepts, and it starts with
    // START and FNC1 (symbol characters value + 32).
    if (Barcode.Params.CodeType == GS1_128) {
      ParseGS1(Barcode.Params.CodeText(Barcode.Params.Caption.size()));
      Require(Barcode.Symbol[1] == static_cast<char>(102 + 32));
    }
    // An ITF-14 symbol is 14 digits.
    if (Barcode.Params.CodeType == ITF_14) Require(std::strlen(Barcode.Symbol) == 14);
    CheckReadout(Barcode);
  } catch (const EOverflow& Error) {
    CheckBuffers(Barcode);
    CheckError(Barcode, Error);
    Require(UnknownType == (std::string_view(Error.what()) == "Barcode: Unknown Type of Barcode"));
  }
}

void FuzzDraw(TLLBarcode& Barcode, TResolution Resolution, std::int32_t X, std::int32_t Y) {
  TBarcodeParams& Params = Barcode.Params;
  Params.ModuleWidth = static_cast<btCodeSizes>(Params.ModuleWidth % 10);
  Params.Rotation = static_cast<btCodeRotate>(Params.Rotation % 4);
  Params.HeightPercent = Percent(Params.HeightPercent);
  Params.Fontscaling = Percent(Params.Fontscaling);

  TNullCanvas Canvas(Resolution);
  TSize Size{-1, -1};
  try {
    Barcode.Draw(Canvas, X, Y, Size);
    CheckModules(Barcode);
    Require(Size.Width > 0 && Size.Height > 0);
  } catch (const EOverflow& Error) {
    CheckError(Barcode, Error);
    Require(Size.Width == -1 && Size.Height == -1);
  }
  CheckBuffers(Barcode);
  // The surface's state comes back as it was, also after an error.
  Require(Canvas.Brush == 0x123456 && Canvas.Style == TBrushStyle::bsSolid &&
          Canvas.Align == TA_BASELINE);
  Require(Canvas.LiveFonts == 0 && Canvas.SelectedFont == 0 && Canvas.Mode == MM_TEXT);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  TRecordReader Record(Data, Size);
  TLLBarcode Barcode;
  TBarcodeParams& Params = Barcode.Params;
  Params.CodeType = static_cast<btCodeTypes>(Record.Byte());
  Params.ModuleWidth = static_cast<btCodeSizes>(Record.Byte());
  Params.Ratio = static_cast<btCodeRatio>(Record.Byte());
  const std::uint8_t Switches = Record.Byte();
  Params.WidthReduce = (Switches & 1) != 0;
  Params.HighDensity = (Switches & 2) != 0;
  Params.ZoomSize = (Switches & 4) != 0;
  Params.HumanReadable = (Switches & 8) != 0;
  const bool AlsoDraw = (Switches & 16) != 0;
  Params.Rotation = static_cast<btCodeRotate>(Record.Byte());
  Params.HeightPercent = Record.Integer();
  Params.Fontscaling = Record.Integer();
  Params.IdentSplit = Record.Integer();
  const TResolution Resolution{Record.Word() % 4801, Record.Word() % 4801};
  const std::int32_t X = static_cast<std::int16_t>(Record.Word());
  const std::int32_t Y = static_cast<std::int16_t>(Record.Word());
  const auto EarlierType = static_cast<btCodeTypes>(Record.Byte() % CodeTypeCount);
  Record.Text(Params.CodeAddon, Record.Byte() % 6);
  // Bytes, zero bytes included: the symbologies that read the text up to its first zero
  // byte and those that carry it alike.
  Params.SetCaption(Record.Bytes(Record.Remaining()));

  const btCodeTypes CodeType = std::exchange(Params.CodeType, EarlierType);
  try {
    Barcode.Encode();
  } catch (const EOverflow&) {
    // Its errors are checked when it is the type under test.
  }
  Params.CodeType = CodeType;
  FuzzEncode(Barcode);
  // Draw encodes the same object once more.
  if (AlsoDraw) FuzzDraw(Barcode, Resolution, X, Y);
  return 0;
}
