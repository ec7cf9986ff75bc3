// The barcode library: parameter record, low-level barcode object, encoders and renderer.
// Standard C++ only; everything a device offers reaches the renderer through TCanvas (Surface.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FixedString.h"
#include "Layout.h"
#include "Surface.h"

// Ordinals are stored in the parameter record and used as indexes; an out-of-range
// ordinal must stay representable, so the enumerations are one-byte unscoped enums.
enum btCodeTypes : std::uint8_t {
  EAN_8,
  EAN_13,
  UPC_A,
  UPC_E,
  CODE39,
  CODE25i,
  CODE25iP,
  CODE128_A,
  CODE128_B,
  CODE128_C,
  MSI_Plessey,
  Codabar,
  Postnet,
  Postnet_FIM,
  GS1_128,
  ITF_14,
  CODE93,
  QR,
  DATAMATRIX,
};
// The last code type: the registry of symbologies holds one entry for each up to it.
constexpr btCodeTypes LastCodeType = DATAMATRIX;
constexpr int CodeTypeCount = LastCodeType + 1;

enum btCodeSizes : std::uint8_t { SC0, SC1, SC2, SC3, SC4, SC5, SC6, SC7, SC8, SC9 };
enum btCodeRotate : std::uint8_t { rotate_000, rotate_090, rotate_180, rotate_270 };
enum btCodeRatio : std::uint8_t { Ratio_3, Ratio_2 };

// Every error of the library and the control; the message is shown to the user unchanged.
class EOverflow : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Capacities of the fixed buffers. The symbologies of the window read at most 50
// characters of the code text, the limit of the control's property, and their buffers
// follow from that limit. GS1-128 reads more: its bracketed text carries up to 48 data
// characters and the brackets and escapes around them, at most two typed characters per
// data character (GS1.h). Code 93 carries up to 107 symbol characters, one or two for
// each typed character (Code93MaxLength). The code text itself is bytes of any length; each symbology
// reads what it can hold and refuses or ignores the rest.
constexpr std::size_t MaxCaptionLength = 50;
constexpr std::size_t MaxGS1TextLength = 96;
constexpr std::size_t Code93MaxLength = 107;
// A zero-terminated buffer for the code text of any of these, as PrepareSymbol reads it,
// with one character beyond the longest, so that a text cut to the buffer is still seen as
// too long rather than read as a shorter valid one.
constexpr std::size_t CaptionCapacity = MaxGS1TextLength + 2;
constexpr std::size_t CodeAddonCapacity = 6;
// The longest symbol text and its terminator: Code 93's, one character per typed one.
// Code 128's longest is 54 characters.
constexpr std::size_t SymbolCapacity = Code93MaxLength + 1;
constexpr std::size_t Pattern25Capacity = 260;
// Modules of a linear symbol: Code 39's longest (52 characters of 16 modules) fits, and
// Code 93's, start, 107 symbol characters, two check characters and stop, 9 modules each,
// and the termination bar.
constexpr std::size_t LinearModuleCapacity = 1024;
static_assert((1 + Code93MaxLength + 2 + 1) * 9 + 1 <= LinearModuleCapacity);
// The module array holds a symbol's rows one after the other: a linear symbol is one row,
// the largest matrix 177 x 177 modules (a version 40 QR Code, ISO/IEC 18004:2015 table 1).
constexpr std::size_t MatrixModuleCapacity = 177 * 177;
constexpr std::size_t ModuleCapacity =
    LinearModuleCapacity > MatrixModuleCapacity ? LinearModuleCapacity : MatrixModuleCapacity;

// The longest code text of a QR Code: its most data is 7,089 digits (version 40-L); a
// bracketed GS1 text or UTF-8 of two bytes a character takes up to twice as many.
constexpr std::size_t QrMaxTextLength = 2 * 7089;

// The error correction level of a matrix symbol; Automatic leaves it to the symbology
// (QR Code: M, raised as far as the symbol's version allows).
enum class TErrorLevel : std::uint8_t { Automatic, L, M, Q, H };

// The options the two-dimensional symbologies share; the linear ones ignore them.
struct TMatrixOptions {
  TErrorLevel Level = TErrorLevel::Automatic;
  std::int32_t Version = 0;  // the symbol's version (size); 0: the smallest that holds the data
  std::int32_t Mask = -1;    // the data mask's reference; -1: the one of lowest penalty
  bool GS1 = false;          // the text is GS1 element strings in brackets
  // The text's bytes are the data as they are: not read as UTF-8, no ECI. Otherwise the
  // text is UTF-8, carried as ISO 8859-1 where it can be and behind an ECI where not.
  bool BytesAsGiven = false;
  // Data Matrix: a size asked for as rows x columns (0 x 0: the smallest that holds the
  // data), a rectangular size, and the rectangular extension (DMRE) allowed.
  std::int32_t Rows = 0;
  std::int32_t Columns = 0;
  bool Rectangular = false;
  bool Extended = false;
  // GS1 text only: its element string in brackets under the symbol and its quiet zone.
  bool ShowElementString = false;
};

// What a matrix encoder chose, for the dump and the readout: QR Code's version, level and mask.
struct TMatrixFacts {
  std::int32_t Version = 0;
  char Level = '\0';
  std::int32_t Mask = -1;
  // Data Matrix's size and the data codewords before the pads.
  std::int32_t Rows = 0;
  std::int32_t Columns = 0;
  std::int32_t DataCodewords = 0;
};

// The longest code text a symbology takes (Symbologies.h); MaxCaptionLength for an
// ordinal that names none.
std::size_t CodeTextLimit(btCodeTypes CodeType);

class TBarcodeParams {
 public:
  TBarcodeParams();

  // Replace the code text by a copy of Text, zero bytes included; the add-on by a copy of
  // Text cut to what its buffer holds.
  void SetCaption(std::string_view Text);
  void SetCodeAddon(std::string_view Text);
  // The code text as a zero-terminated buffer reads it: up to its first zero byte, at most
  // Limit characters.
  std::string_view CodeText(std::size_t Limit) const;

  // The code text: 8-bit bytes.
  std::string Caption = "4711";
  char CodeAddon[CodeAddonCapacity];
  btCodeTypes CodeType = EAN_8;
  btCodeSizes ModuleWidth = SC2;
  btCodeRatio Ratio = Ratio_3;
  std::int32_t HeightPercent = 100;
  std::string Fontname = "Arial";
  std::int32_t Fontscaling = 100;
  bool WidthReduce = false;
  bool HighDensity = false;
  bool ZoomSize = false;
  btCodeRotate Rotation = rotate_000;
  bool HumanReadable = true;
  std::int32_t IdentSplit = 7;
  // Sizes for output made for paper; 0 leaves the settings above in charge. The narrow
  // module width, in place of ModuleWidth and HighDensity.
  long double XDimensionMM = 0;
  // The full bar height (guard bars included), in place of HeightPercent's cut.
  long double BarHeightMM = 0;
  // Every bar of a linear symbol narrowed by this much (rounded to device units), for ink
  // that spreads on paper; a bar keeps at least one unit.
  long double BarWidthReductionMM = 0;
  // The light a linear drawing keeps beside its bars, in modules, where it is less than its
  // layout's own (EAN-13, UPC-A and ITF-14 keep 10): a quiet zone asked for exactly. -1
  // keeps the layout's.
  std::int32_t MarginModules = -1;
  TMatrixOptions Matrix;
};

// The output size of a drawing in the surface's device units, width first.
struct TSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

class TLLBarcode {
 public:
  TLLBarcode();

  // Encoding: Params -> Symbol -> Modules / ModuleCount. Allocates nothing.
  void Encode();
  void EncodeEAN8();
  void EncodeEAN13();
  void EncodeUPCA();
  void EncodeUPCE();
  void EncodeAddon2();
  void EncodeAddon5();
  void EncodeCode39();
  void Encode25i();
  void EncodeCode128();
  void EncodeMSI();
  void EncodeCodabar();
  void EncodePostnet();
  void EncodeFIM();

  // Rendering: encodes anew, draws on Canvas with the top-left corner at (X, Y) and
  // reports the output size (swapped for quarter turns). Errors of Encode propagate.
  void Draw(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size);
  // Draws the symbol as it stands in Modules, RowCount and Layout, without encoding.
  void DrawEncoded(TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size);
  long double ModuleWidthMM() const;
  void FillRotatedRect(TCanvas& Canvas, const TRect& Rect, std::int32_t X, std::int32_t Y,
                       std::int32_t W, std::int32_t H) const;
  void DrawRotatedText(TCanvas& Canvas, std::int32_t X, std::int32_t Y, std::int32_t CentreX,
                       std::int32_t Top, std::int32_t W, std::int32_t H, std::int32_t L,
                       std::string_view Text) const;
  void FormatCode25iPText(char* Text) const;

  TBarcodeParams Params;
  char Symbol[SymbolCapacity];
  // The symbol text's length: the characters before its terminator, or for a symbology
  // whose symbol text is the code text's bytes, those bytes, zero bytes included.
  std::size_t SymbolLength = 0;
  std::array<std::uint8_t, Pattern25Capacity> Pattern25;
  // The symbol's modules row by row, ModuleCount to a row: module c of row r at
  // r * ModuleCount + c; 1 dark, 0 light. A linear symbol is one row.
  std::array<std::uint8_t, ModuleCapacity> Modules;
  std::int32_t ModuleCount = 0;
  std::int32_t RowCount = 1;
  // How the encoded symbol is drawn: set by Encode beside Modules, read by Draw. Points
  // at constant data of the symbology; nullptr until a symbol is encoded.
  const TSymbolLayout* Layout = nullptr;
  // Set by the matrix symbologies' Encode.
  TMatrixFacts MatrixFacts;

 private:
  // Modules written by the encodings since the array was last all light: Encode clears
  // only these, not the whole matrix capacity, at every repaint.
  std::size_t FModulesWritten = ModuleCapacity;
};

// Module-level routines of the encoder. Text buffers are zero-terminated 8-bit
// characters; Symbol buffers have SymbolCapacity bytes; code texts at most
// MaxCaptionLength characters are read.
void PrepareSymbol(char* CodeText, char* Symbol, btCodeTypes CodeType);
void PrepareCodabar(char* CodeText, char* Symbol);
std::int32_t ExpandUPCE(const char* Symbol);
void AddMSIProofchar(char* Symbol, btCodeTypes CodeType);

// Code 128: Text starts with a start character (135..137). Encoding mode returns the
// symbol characters (value + 32) from the start up to the stop character 138, without
// check character; human-readable mode returns the printable line.
using TCode128Text = TFixedString<2 * (MaxCaptionLength + 4)>;
static_assert(ShownTextCapacity >= 2 * (MaxCaptionLength + 4) && ShownTextCapacity >= Code93MaxLength,
              "the Code 128 and Code 93 lines are shown text");
TCode128Text ConvertCode128(std::string_view Text, bool HumanReadable);
void AddCode128Check(char* Symbol);

// The 8-bit character code of a text character (char is signed on most targets).
constexpr unsigned CharCode(char Character) { return static_cast<unsigned char>(Character); }
