// Code 39 (ISO/IEC 16388:2007): the character table, the preparation that frames the text
// with its start and stop character, and the encoder, which leaves a narrow light gap after
// every character. The text line under the bars leaves out the frame.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Alphabet.h"
#include "BarLL.h"
#include "Patterns.h"
#include "Prepare.h"
#include "ReadoutSteps.h"
#include "Symbologies.h"

namespace {

class TBarCode39 {
 public:
  static constexpr std::size_t CharCount = 44;
  static constexpr std::size_t ElementsPerChar = 9;  // five bars, four spaces
  static constexpr std::size_t WideElementsPerChar = 3;

  // The position of a character is its table index; "*" is the start/stop character.
  std::string_view Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";

  // ISO/IEC 16388:2007 Table 1, the character encodation: elements from the left, bar
  // first, alternating; "1" is a wide element, "0" a narrow one.
  std::array<std::string_view, CharCount> Patterns = {{
      "000110100", "100100001", "001100001", "101100000", "000110001",  // 0 1 2 3 4
      "100110000", "001110000", "000100101", "100100100", "001100100",  // 5 6 7 8 9
      "100001001", "001001001", "101001000", "000011001", "100011000",  // A B C D E
      "001011000", "000001101", "100001100", "001001100", "000011100",  // F G H I J
      "100000011", "001000011", "101000010", "000010011", "100010010",  // K L M N O
      "001010010", "000000111", "100000110", "001000110", "000010110",  // P Q R S T
      "110000001", "011000001", "111000000", "010010001", "110010000",  // U V W X Y
      "011010000", "010000101", "110000100", "011000100", "010101000",  // Z - . space $
      "010100010", "010001010", "000101010", "010010100",               // / + % *
  }};
};

constexpr TBarCode39 BarCode39{};

constexpr bool CharsAreDistinct(std::string_view Chars) {
  for (std::size_t Index = 0; Index < Chars.size(); ++Index) {
    if (Chars.find(Chars[Index]) != Index) return false;
  }
  return true;
}
static_assert(BarCode39.Chars.size() == TBarCode39::CharCount && CharsAreDistinct(BarCode39.Chars));
static_assert(IsWellFormed(BarCode39.Patterns,
                           [](std::size_t, std::string_view Pattern) {
                             return HasWideElements(Pattern, TBarCode39::ElementsPerChar,
                                                    TBarCode39::WideElementsPerChar);
                           }),
              "Code 39 table: 44 distinct patterns of 9 elements, 3 wide");

constexpr char StartStop = '*';

// Six narrow elements, three wide ones and the one-module gap.
constexpr std::size_t ModulesPerChar(std::size_t Wide) {
  return TBarCode39::ElementsPerChar - TBarCode39::WideElementsPerChar +
         TBarCode39::WideElementsPerChar * Wide + 1;
}

// The 50 characters of the longest code text and start and stop; at the 3:1 ratio they
// must still fit the module array.
constexpr std::size_t MaxSymbolChars = MaxCaptionLength + 2;
static_assert(MaxSymbolChars * ModulesPerChar(3) <= ModuleCapacity);

constexpr TAlphabetIndex Code39Index = MakeAlphabetIndex(BarCode39.Chars);

// Each character's modules at a ratio of Wide modules per wide element, the gap included,
// worked out at compile time from the table above: a character then costs one fixed-size
// copy instead of a loop over its modules.
template <std::size_t Wide>
using TCode39Modules = std::array<std::uint8_t, ModulesPerChar(Wide)>;

template <std::size_t Wide>
constexpr std::array<TCode39Modules<Wide>, TBarCode39::CharCount> MakeCode39Modules() {
  std::array<TCode39Modules<Wide>, TBarCode39::CharCount> Modules{};
  for (std::size_t Index = 0; Index < TBarCode39::CharCount; ++Index) {
    // The last module stays 0: the narrow light gap that follows every character.
    AppendPattern(Modules[Index].data(), 0,
                  WideNarrowWidths<TBarCode39::ElementsPerChar>(BarCode39.Patterns[Index], Wide));
  }
  return Modules;
}

template <std::size_t Wide>
constexpr auto Code39Modules = MakeCode39Modules<Wide>();

template <std::size_t Wide>
constexpr bool ModulesRead(const TCode39Modules<Wide>& Modules, std::string_view Expected) {
  if (Modules.size() != Expected.size()) return false;
  for (std::size_t Module = 0; Module < Modules.size(); ++Module) {
    if (Modules[Module] != (Expected[Module] == '1')) return false;
  }
  return true;
}
// The start and stop character "*" (010010100) as every symbol shows it.
static_assert(ModulesRead<3>(Code39Modules<3>[BarCode39.Chars.find('*')], "1000101110111010"));
static_assert(ModulesRead<2>(Code39Modules<2>[BarCode39.Chars.find('*')], "1001011011010"));

// Capitalises the symbol text in place and writes the modules of its Length characters;
// returns the module count.
template <std::size_t Wide>
std::size_t PutCode39(TLLBarcode& Barcode, std::size_t Length) {
  constexpr std::size_t Width = ModulesPerChar(Wide);
  for (std::size_t Position = 0; Position < Length; ++Position) {
    char& Character = Barcode.Symbol[Position];
    Character = UpperCase(Character);
    std::size_t Index = AlphabetPosition(Code39Index, Character);
    if (Index == NotInAlphabet) Index = 0;  // the pattern of "0"
    std::copy_n(Code39Modules<Wide>[Index].data(), Width,
                Barcode.Modules.data() + Position * Width);
  }
  return Length * Width;
}

// The letters a to z count as their capitals; every other character outside the table
// becomes "0". The text is framed by the start and stop character.
constexpr TPreparedChars PreparedCode39 = MakePreparedChars(BarCode39.Chars, true);
static_assert(PreparedCode39['a'] == 'A' && PreparedCode39['*'] == '*' &&
              PreparedCode39['_'] == '0');

void PrepareCode39(char* CodeText, std::size_t Length, char* Symbol) {
  Symbol[0] = StartStop;
  TransferValid(CodeText, Length, Symbol + 1, PreparedCode39);
  Symbol[Length + 1] = StartStop;
  Symbol[Length + 2] = '\0';
}

// Framed by its start and stop characters, which are not data.
void ReadCode39(const TReadoutInput& Input, TReadout& Readout) {
  const std::string_view Prepared = Input.Prepared;
  Readout.Data = std::string(Prepared.substr(1, Prepared.size() >= 2 ? Prepared.size() - 2 : 0));
  CountReplaced(Input.Typed, Readout.Data, NotCarried(Input), Readout);
  TellReplaced(Input.WithArticle, Readout);
}

}  // namespace

extern constexpr TSymbology Code39Symbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = CODE39;
  Symbology.TypeName = "CODE39";
  Symbology.DisplayName = "Code 39";
  Symbology.WithArticle = "a Code 39";
  Symbology.Help = "Code 39: 0-9 A-Z - . space $ / + % (letters capitalised)";
  Symbology.Alphabet = "a Code 39 character";
  Symbology.Prepare = PrepareCode39;
  Symbology.Encode = [](TLLBarcode& Barcode) {
    Barcode.EncodeCode39();
    Barcode.Layout = &FramedTextLayout;
  };
  Symbology.ReadOut = ReadCode39;
  Symbology.ReaderFormat = "Code39";
  return Symbology;
}();

void TLLBarcode::EncodeCode39() {
  const std::size_t Length = strnlen(Symbol, MaxSymbolChars);
  const std::size_t Count = Params.Ratio == Ratio_3 ? PutCode39<3>(*this, Length)
                                                    : PutCode39<2>(*this, Length);
  ModuleCount = static_cast<std::int32_t>(Count);
}
