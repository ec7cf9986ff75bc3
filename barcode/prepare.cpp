// From code text to symbol text: valid characters, length, check characters.
#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "BarLL.h"
#include "Code39.h"
#include "Digits.h"

namespace {

constexpr std::string_view PostnetChars = DigitChars;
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

std::string_view CheckWeightsOf(btCodeTypes CodeType) {
  const std::size_t Ordinal = CodeType;
  return Ordinal < CheckWeights.size() ? CheckWeights[Ordinal] : std::string_view();
}

std::string_view ValidCharsOf(btCodeTypes CodeType) {
  switch (CodeType) {
    case CODE39: return BarCode39.Chars;
    case Postnet: return PostnetChars;
    case Postnet_FIM: return FIMChars;
    default: return DigitChars;
  }
}

// Cuts the symbol text to Length characters or pads it with "0" at its right end.
void FitLength(char* Symbol, std::size_t Length) {
  for (std::size_t Position = strnlen(Symbol, Length); Position < Length; ++Position) {
    Symbol[Position] = '0';
  }
  Symbol[Length] = '\0';
}

std::size_t PostnetLength(std::size_t Digits) {
  if (Digits >= 11) return 11;
  if (Digits >= 9) return 9;
  return 5;
}

void TransferCode128(const char* CodeText, std::size_t Length, char* Symbol, btCodeTypes CodeType) {
  TFixedString<MaxCaptionLength + 1> Text;
  Text.Append(static_cast<char>(135 + (CodeType - CODE128_A)));  // START A, B or C
  for (std::size_t Position = 0; Position < Length; ++Position) Text.Append(CodeText[Position]);
  const TCode128Text Converted = ConvertCode128(Text.view(), false);
  // The check character grows the symbol by one more character. The longest code text
  // gives 53 characters before it, so this bound only guards the buffer.
  const std::size_t Count = std::min(Converted.size(), SymbolCapacity - 2);
  std::copy_n(Converted.c_str(), Count, Symbol);
  Symbol[Count] = '\0';
}

}  // namespace

void TransfervalidChars(char* CodeText, char* Symbol, btCodeTypes CodeType) {
  const std::size_t Length = strnlen(CodeText, MaxCaptionLength);
  switch (CodeType) {
    case CODE128_A:
    case CODE128_B:
    case CODE128_C: TransferCode128(CodeText, Length, Symbol, CodeType); return;
    case Codabar: PrepareCodabar(CodeText, Symbol); return;
    default: break;
  }

  const std::string_view Valid = ValidCharsOf(CodeType);
  // Code 39 frames the text with its start and stop character "*".
  const std::size_t Offset = CodeType == CODE39 ? 1 : 0;
  for (std::size_t Position = 0; Position < Length; ++Position) {
    char Character = CodeText[Position];
    if (CodeType == CODE39 && Character >= 'a' && Character <= 'z') {
      Character = static_cast<char>(Character - 'a' + 'A');
    }
    // Replaced, never dropped: the symbol keeps the positions of the code text.
    Symbol[Offset + Position] = Valid.find(Character) != std::string_view::npos ? Character : '0';
  }
  if (CodeType == CODE39) {
    Symbol[0] = '*';
    Symbol[Length + 1] = '*';
  }
  Symbol[Length + 2 * Offset] = '\0';
}

void PrepareSymbol(char* CodeText, char* Symbol, btCodeTypes CodeType) {
  TransfervalidChars(CodeText, Symbol, CodeType);
  // A typed EAN/UPC check digit is cut off with the length rule and computed anew.
  switch (CodeType) {
    case EAN_8: FitLength(Symbol, 7); AddCheckDigit(Symbol, CodeType); break;
    case EAN_13: FitLength(Symbol, 12); AddCheckDigit(Symbol, CodeType); break;
    case UPC_A: FitLength(Symbol, 11); AddCheckDigit(Symbol, CodeType); break;
    // The number system is always 0 and not part of the text.
    case UPC_E: FitLength(Symbol, UPCEDataDigits); AddCheckDigit(Symbol, CodeType); break;
    case CODE25i:
    case CODE25iP:
      // Interleaved 2 of 5 encodes digit pairs: only an odd count gets a check digit.
      if (strnlen(Symbol, SymbolCapacity) % 2 == 1) AddCheckDigit(Symbol, CodeType);
      break;
    case CODE128_A:
    case CODE128_B:
    case CODE128_C: AddCode128Check(Symbol); break;
    case MSI_Plessey: AddMSIProofchar(Symbol, CodeType); break;
    case Postnet:
      FitLength(Symbol, PostnetLength(strnlen(Symbol, SymbolCapacity)));
      AddCheckDigit(Symbol, CodeType);
      break;
    case CODE39:
    case Codabar:
    case Postnet_FIM: break;
    default: throw EOverflow("Barcode: Unknown Type of Barcode");
  }
}

void AddCheckDigit(char* Symbol, btCodeTypes CodeType) {
  // Room for the digit and the terminator is left whatever the buffer holds.
  const std::size_t Length = strnlen(Symbol, SymbolCapacity - 2);
  const std::string_view Weights = CheckWeightsOf(CodeType);
  std::int32_t Sum = 0;
  for (std::size_t Position = 0; Position < std::min(Length, Weights.size()); ++Position) {
    Sum += DigitValue(Symbol[Position]) * DigitValue(Weights[Position]);
  }
  if (CodeType == UPC_E) Sum = ExpandUPCE(Symbol);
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
