// From code text to symbol text: valid characters, length, check characters.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "BarLL.h"
#include "Code39.h"
#include "Digits.h"

namespace {

constexpr std::string_view FIMChars = "ABCabc";

// Weight of the symbol character at the same index, aligned at the left end. Empty for
// the symbologies whose check character is computed elsewhere or that have none.
constexpr std::array<std::string_view, CodeTypeCount> CheckWeights = {{
    "3131313",                                             // EAN_8
    "131313131313",                                        // EAN_13
    "31313131313",                                         // UPC_A
    "31313131313",                                         // UPC_E, on the 11-digit expansion
    "",                                                    // CODE39
    "31313131313131313131313131313131313131313131313131",  // CODE25i
    "49494949494949494949494949494949494949494949494949",  // CODE25iP
    "", "", "", "", "",                                    // CODE128_A/B/C, MSI_Plessey, Codabar
    "11111111111",                                         // Postnet
    "",                                                    // Postnet_FIM
}};
// A weight for every character of the longest code text.
static_assert(CheckWeights[CODE25i].size() == MaxCaptionLength);
static_assert(CheckWeights[CODE25iP].size() == MaxCaptionLength);
static_assert(CheckWeights[UPC_E].size() == 11);

// UPC-E number system 0 back to UPC-A (GS1 zero-suppression rules), chosen by the sixth
// data digit; "X" takes the next data digit not yet used.
constexpr std::size_t UPCEDataDigits = 6;
constexpr std::array<std::string_view, 10> UPCEExpansion = {{
    "XX00000XXX", "XX10000XXX", "XX20000XXX", "XXX00000XX", "XXXX00000X",
    "XXXXX00005", "XXXXX00006", "XXXXX00007", "XXXXX00008", "XXXXX00009",
}};
constexpr bool UPCEExpansionWellFormed() {
  for (const std::string_view Template : UPCEExpansion) {
    // With the number system in front the expansion is the 11 digits of a UPC-A text.
    if (Template.size() + 1 != CheckWeights[UPC_E].size()) return false;
    std::size_t DataDigits = 0;
    for (const char Character : Template) DataDigits += Character == 'X';
    if (DataDigits != UPCEDataDigits - 1) return false;
  }
  return true;
}
static_assert(UPCEExpansionWellFormed(), "UPC-E templates: 10 characters, 5 data digits");

// The weights as numbers, so that the sum needs no character conversion per digit.
using TNumericWeights = std::array<std::array<std::uint8_t, MaxCaptionLength>, CodeTypeCount>;
constexpr TNumericWeights MakeNumericWeights() {
  TNumericWeights Weights{};
  for (std::size_t Type = 0; Type < CheckWeights.size(); ++Type) {
    for (std::size_t Position = 0; Position < CheckWeights[Type].size(); ++Position) {
      Weights[Type][Position] = static_cast<std::uint8_t>(DigitValue(CheckWeights[Type][Position]));
    }
  }
  return Weights;
}
constexpr TNumericWeights NumericWeights = MakeNumericWeights();
static_assert(CheckWeights.size() == NumericWeights.size());

// What the preparation makes of every byte value: the byte itself where it is a valid
// character, "0" where it is not (Code 39 capitalises the letters a to z first). One
// look-up per character, however long the alphabet.
using TPreparedChars = std::array<char, 256>;

constexpr char UpperCase(char Character) {
  return Character >= 'a' && Character <= 'z' ? static_cast<char>(Character - 'a' + 'A')
                                              : Character;
}

constexpr TPreparedChars MakePreparedChars(std::string_view Valid, bool Capitalise) {
  TPreparedChars Prepared{};
  for (std::size_t Code = 0; Code < Prepared.size(); ++Code) {
    const auto Typed = static_cast<char>(static_cast<unsigned char>(Code));
    const char Character = Capitalise ? UpperCase(Typed) : Typed;
    Prepared[Code] = Valid.find(Character) != std::string_view::npos ? Character : '0';
  }
  return Prepared;
}

constexpr TPreparedChars PreparedDigits = MakePreparedChars(DigitChars, false);
constexpr TPreparedChars PreparedCode39 = MakePreparedChars(BarCode39.Chars, true);
constexpr TPreparedChars PreparedFIM = MakePreparedChars(FIMChars, false);
static_assert(PreparedDigits['7'] == '7' && PreparedDigits['a'] == '0' &&
              PreparedDigits[0xE9] == '0');
static_assert(PreparedCode39['a'] == 'A' && PreparedCode39['*'] == '*' &&
              PreparedCode39['_'] == '0');
static_assert(PreparedFIM['b'] == 'b' && PreparedFIM['D'] == '0');

const TPreparedChars& PreparedCharsOf(btCodeTypes CodeType) {
  switch (CodeType) {
    case CODE39: return PreparedCode39;
    case Postnet_FIM: return PreparedFIM;
    default: return PreparedDigits;  // POSTNET's alphabet is the digits too
  }
}

// The first Count characters of the code text, each valid or replaced, never dropped: the
// symbol keeps the positions of the code text. Code 39 frames them with its start and
// stop character "*".
void TransferValid(const char* CodeText, std::size_t Count, char* Symbol, btCodeTypes CodeType) {
  const TPreparedChars& Prepared = PreparedCharsOf(CodeType);
  const std::size_t Offset = CodeType == CODE39 ? 1 : 0;
  for (std::size_t Position = 0; Position < Count; ++Position) {
    Symbol[Offset + Position] = Prepared[CharCode(CodeText[Position])];
  }
  if (CodeType == CODE39) {
    Symbol[0] = '*';
    Symbol[Count + 1] = '*';
  }
  Symbol[Count + 2 * Offset] = '\0';
}

// Pads the symbol text of Count characters with "0" at its right end up to Length.
void FitLength(char* Symbol, std::size_t Count, std::size_t Length) {
  for (std::size_t Position = Count; Position < Length; ++Position) Symbol[Position] = '0';
  Symbol[Length] = '\0';
}

std::size_t PostnetLength(std::size_t Digits) {
  if (Digits >= 11) return 11;
  if (Digits >= 9) return 9;
  return 5;
}

// The symbol length before the check digit of the symbologies that cut or pad the code
// text to a fixed length; 0 for the others.
std::size_t FixedLength(btCodeTypes CodeType, std::size_t TextLength) {
  switch (CodeType) {
    case EAN_8: return 7;
    case EAN_13: return 12;
    case UPC_A: return 11;
    case UPC_E: return UPCEDataDigits;  // the number system is always 0 and not part of the text
    case Postnet: return PostnetLength(TextLength);
    default: return 0;
  }
}

void TransferCode128(const char* CodeText, std::size_t Length, char* Symbol, btCodeTypes CodeType) {
  std::array<char, MaxCaptionLength + 1> Text;
  Text[0] = static_cast<char>(135 + (CodeType - CODE128_A));  // START A, B or C
  const std::size_t Count = std::min(Length, MaxCaptionLength);
  std::copy_n(CodeText, Count, Text.data() + 1);
  const TCode128Text Converted = ConvertCode128(std::string_view(Text.data(), Count + 1), false);
  // The check character grows the symbol by one more character. The longest code text
  // gives 53 characters before it, so this bound only guards the buffer.
  const std::size_t Kept = std::min(Converted.size(), SymbolCapacity - 2);
  std::copy_n(Converted.c_str(), Kept, Symbol);
  Symbol[Kept] = '\0';
}

// The code text up to its symbol characters, without check characters.
void TransferAll(char* CodeText, std::size_t Length, char* Symbol, btCodeTypes CodeType) {
  switch (CodeType) {
    case CODE128_A:
    case CODE128_B:
    case CODE128_C: TransferCode128(CodeText, Length, Symbol, CodeType); return;
    case Codabar: PrepareCodabar(CodeText, Symbol); return;
    default: TransferValid(CodeText, Length, Symbol, CodeType); return;
  }
}

}  // namespace

void TransfervalidChars(char* CodeText, char* Symbol, btCodeTypes CodeType) {
  TransferAll(CodeText, strnlen(CodeText, MaxCaptionLength), Symbol, CodeType);
}

void PrepareSymbol(char* CodeText, char* Symbol, btCodeTypes CodeType) {
  const std::size_t Length = strnlen(CodeText, MaxCaptionLength);
  if (const std::size_t Fixed = FixedLength(CodeType, Length); Fixed > 0) {
    // Characters beyond the fixed length never reach the symbol, so only those that do
    // are looked at. A typed EAN/UPC check digit is cut off here and computed anew.
    const std::size_t Kept = std::min(Length, Fixed);
    TransferValid(CodeText, Kept, Symbol, CodeType);
    FitLength(Symbol, Kept, Fixed);
    AddCheckDigit(Symbol, CodeType);
    return;
  }

  TransferAll(CodeText, Length, Symbol, CodeType);
  switch (CodeType) {
    case CODE25i:
    case CODE25iP:
      // Interleaved 2 of 5 encodes digit pairs: only an odd count gets a check digit.
      if (Length % 2 == 1) AddCheckDigit(Symbol, CodeType);
      break;
    case CODE128_A:
    case CODE128_B:
    case CODE128_C: AddCode128Check(Symbol); break;
    case MSI_Plessey: AddMSIProofchar(Symbol, CodeType); break;
    case CODE39:
    case Codabar:
    case Postnet_FIM: break;
    default: throw EOverflow("Barcode: Unknown Type of Barcode");
  }
}

void AddCheckDigit(char* Symbol, btCodeTypes CodeType) {
  // Room for the digit and the terminator is left whatever the buffer holds.
  const std::size_t Length = strnlen(Symbol, SymbolCapacity - 2);
  const std::size_t Ordinal = CodeType;
  std::int32_t Sum = 0;
  if (CodeType == UPC_E) {
    Sum = ExpandUPCE(Symbol);
  } else if (Ordinal < CheckWeights.size()) {
    // An ordinal without weights adds nothing: its check digit is 0.
    const auto& Weights = NumericWeights[Ordinal];
    const std::size_t Count = std::min(Length, CheckWeights[Ordinal].size());
    for (std::size_t Position = 0; Position < Count; ++Position) {
      Sum += DigitValue(Symbol[Position]) * Weights[Position];
    }
  }
  const std::int32_t Remainder = Sum % 10;
  Symbol[Length] = static_cast<char>('0' + (Remainder > 0 ? 10 - Remainder : 0));
  Symbol[Length + 1] = '\0';
}

std::int32_t ExpandUPCE(const char* Symbol) {
  // A shorter text counts its missing digits as 0 rather than reading past its end.
  const std::size_t Available = strnlen(Symbol, UPCEDataDigits);
  const auto Data = [&](std::size_t Index) {
    return Index < Available ? DigitValue(Symbol[Index]) : 0;
  };

  const std::string_view Weights = CheckWeights[UPC_E];
  const std::string_view Template = UPCEExpansion[Data(UPCEDataDigits - 1)];
  // Digit 0 of the expansion is the number system 0, which adds nothing to the sum.
  std::int32_t Sum = 0;
  std::size_t NextData = 0;
  for (std::size_t Position = 0; Position < Template.size(); ++Position) {
    const int Digit = Template[Position] == 'X' ? Data(NextData++) : DigitValue(Template[Position]);
    Sum += Digit * DigitValue(Weights[Position + 1]);
  }
  return Sum;
}
