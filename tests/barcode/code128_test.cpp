// Code 128: symbol characters, check character, module array and text line.
#include "Code128.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BarLL.h"

namespace {

// ISO/IEC 15417 Table 1, the module patterns of the symbol values 0 to 106 as printed
// there (bars 1, spaces 0), transcribed apart from the width table the library holds.
// The stop character includes its final two-module bar.
const std::array<std::string, 107> IsoPatterns = {
    "11011001100", "11001101100",   "11001100110", "10010011000", "10010001100",  //   0
    "10001001100", "10011001000",   "10011000100", "10001100100", "11001001000",  //   5
    "11001000100", "11000100100",   "10110011100", "10011011100", "10011001110",  //  10
    "10111001100", "10011101100",   "10011100110", "11001110010", "11001011100",  //  15
    "11001001110", "11011100100",   "11001110100", "11101101110", "11101001100",  //  20
    "11100101100", "11100100110",   "11101100100", "11100110100", "11100110010",  //  25
    "11011011000", "11011000110",   "11000110110", "10100011000", "10001011000",  //  30
    "10001000110", "10110001000",   "10001101000", "10001100010", "11010001000",  //  35
    "11000101000", "11000100010",   "10110111000", "10110001110", "10001101110",  //  40
    "10111011000", "10111000110",   "10001110110", "11101110110", "11010001110",  //  45
    "11000101110", "11011101000",   "11011100010", "11011101110", "11101011000",  //  50
    "11101000110", "11100010110",   "11101101000", "11101100010", "11100011010",  //  55
    "11101111010", "11001000010",   "11110001010", "10100110000", "10100001100",  //  60
    "10010110000", "10010000110",   "10000101100", "10000100110", "10110010000",  //  65
    "10110000100", "10011010000",   "10011000010", "10000110100", "10000110010",  //  70
    "11000010010", "11001010000",   "11110111010", "11000010100", "10001111010",  //  75
    "10100111100", "10010111100",   "10010011110", "10111100100", "10011110100",  //  80
    "10011110010", "11110100100",   "11110010100", "11110010010", "11011011110",  //  85
    "11011110110", "11110110110",   "10101111000", "10100011110", "10001011110",  //  90
    "10111101000", "10111100010",   "11110101000", "11110100010", "10111011110",  //  95
    "10111101110", "11101011110",   "11110101110", "11010000100", "11010010000",  // 100
    "11010011100", "1100011101011",                                               // 105
};
// Value 99 is CODE C only while set A or B is in force; in set C the same pattern is the digit
// pair 99. Values 100 and 101 likewise depend on the set: 100 is CODE B in sets A and C but FNC4
// in set B, and 101 is CODE A in sets B and C but FNC4 in set A.
const std::string& CODE_C = IsoPatterns[99];
const std::string& CODE_B = IsoPatterns[100];
const std::string& CODE_A = IsoPatterns[101];
const std::string& START_B = IsoPatterns[104];
const std::string& START_C = IsoPatterns[105];
const std::string& STOP = IsoPatterns[106];

// Compared as a whole string, so a change of wording in the encoder fails the tests of refused
// texts.
constexpr char Code128Error[] = "RovizIZ: Code128 error";

// Reads the first ModuleCount entries only and turns each non-zero module into '1', which makes
// the result comparable with strings built from IsoPatterns.
std::string ModuleString(const TLLBarcode& Barcode) {
  std::string Result;
  for (std::int32_t Index = 0; Index < Barcode.ModuleCount; ++Index) {
    Result += Barcode.Modules[Index] ? '1' : '0';
  }
  return Result;
}

// A symbol character is stored as its value plus 32, so start A (103) is byte 135 and the stop
// (106) is byte 138. Value 0 becomes a space and not a zero byte, which is why the symbol's length
// can be found with strnlen.
std::vector<int> SymbolValues(const TLLBarcode& Barcode) {
  std::vector<int> Values;
  for (std::size_t Index = 0; Index < strnlen(Barcode.Symbol, SymbolCapacity); ++Index) {
    Values.push_back(static_cast<int>(CharCode(Barcode.Symbol[Index])) - 32);
  }
  return Values;
}

// Each value gives 11 modules and the stop 13, so n values including the stop give 11n + 2
// modules. A value outside 0 to 106 makes at() throw instead of reading past the table.
std::string IsoModules(const std::vector<int>& Values) {
  std::string Result;
  for (int Value : Values) Result += IsoPatterns.at(static_cast<std::size_t>(Value));
  return Result;
}

// The text line as the renderer asks for it: the symbol's start character, then the code text.
std::string TextLine(const TLLBarcode& Barcode) {
  // Symbol[0] tells the conversion which set the caption starts in, so the barcode must have been
  // encoded first. The outer std::string copies the characters while the converted text still
  // exists.
  return std::string(
      ConvertCode128(std::string(1, Barcode.Symbol[0]) + Barcode.Params.Caption, true).view());
}

// Sets the code type and caption and leaves the other parameters as they are, so a barcode can be
// used again for another text. An EOverflow from Encode passes through to the caller.
void EncodeText(TLLBarcode& Barcode, btCodeTypes CodeType, const std::string& Caption) {
  Barcode.Params.CodeType = CodeType;
  Barcode.Params.SetCaption(Caption);
  Barcode.Encode();
}

// Ties both library tables to the transcribed one, value by value. ValueCount must not exceed the
// 107 entries of IsoPatterns, because the index below is not range-checked.
TEST(Code128Table, MatchesThePublishedPatterns) {
  for (std::size_t Value = 0; Value < TBarCode128::ValueCount; ++Value) {
    SCOPED_TRACE(Value);
    EXPECT_EQ(CharCode(TBarCode128::Chars[Value]), Value + 32);
    const auto& Pattern = TBarCode128::Patterns[Value];
    // The stop's pattern stops before its final bar, which the encoder adds.
    EXPECT_EQ(std::string(Pattern.begin(), Pattern.end()), IsoPatterns[Value].substr(0, 11));
  }
}

// Captions use "\x84" "34" style literals: a hex escape would swallow the following digits.
struct Code128Case {
  // Name and Source appear only in the failure trace; the other fields drive the encoding and the
  // expectations.
  const char* Name;
  btCodeTypes CodeType;
  std::string Caption;
  std::vector<int> Values;  // start ... check, stop
  // Set switches leave no mark in the text line, while FNC characters shown in it and characters
  // without a printable form appear as blanks: 12, CODE B, 34 gives "1234", but a, FNC4, b gives
  // "a b".
  std::string Text;
  const char* Source;
};

// Control bytes in a caption are the symbol value plus 32: \x83 is 99, \x84 is 100, \x85 is 101
// and \x86 is 102. Set C holds a single digit back until a second one completes the pair. The
// check is the start value plus each later value times its position, modulo 103, and switches
// count like data.
const Code128Case Code128Cases[] = {
    {"set B digits",
     CODE128_B,
     "4711",
     {104, 20, 23, 17, 17, 83, 106},
     "4711",
     "check 104+20+2*23+3*17+4*17=289, 289 mod 103=83"},
    {"set C pairs",
     CODE128_C,
     "4711",
     {105, 47, 11, 71, 106},
     "4711",
     "check 105+47+2*11=174 -> 71"},
    {"set C odd count ends in set A",
     CODE128_C,
     "471",
     {105, 47, 101, 17, 96, 106},
     "471",
     "check 105+47+2*101+3*17=405 -> 96"},
    {"set C letter becomes 0",
     CODE128_C,
     "4A11",
     {105, 40, 11, 64, 106},
     "4011",
     "check 105+40+22=167 -> 64"},
    {"set C any byte becomes 0",
     CODE128_C,
     "9\xe9",
     {105, 90, 92, 106},
     "90",
     "check 105+90=195 -> 92"},
    {"set C lone non-digit",
     CODE128_C,
     "\x80",
     {105, 101, 16, 32, 106},
     "0",
     "0 flushed after CODE A; check 105+101+2*16=238 -> 32"},
    {"empty set A", CODE128_A, "", {103, 0, 106}, "", "check 103 mod 103"},
    {"empty set B", CODE128_B, "", {104, 1, 106}, "", "check 104 mod 103"},
    {"empty set C", CODE128_C, "", {105, 2, 106}, "", "check 105 mod 103"},
    {"set A lower case are control characters",
     CODE128_A,
     "ab",
     {103, 65, 66, 94, 106},
     "  ",
     "a=97->65, b->66; check 103+65+132=300 -> 94"},
    {"set A shows up to 95",
     CODE128_A,
     "_`",
     {103, 63, 64, 88, 106},
     "_ ",
     "check 103+63+128=294 -> 88"},
    {"set B shows up to 126",
     CODE128_B,
     "~\x7f",
     {104, 94, 95, 79, 106},
     "~ ",
     "check 104+94+190=388 -> 79"},
    {"set C to B after a pair",
     CODE128_C,
     "12\x84"
     "34",
     {105, 12, 100, 19, 20, 42, 106},
     "1234",
     "check 105+12+200+57+80=454 -> 42"},
    {"set B to C",
     CODE128_B,
     "12\x83"
     "34",
     {104, 17, 18, 99, 34, 75, 106},
     "1234",
     "check 104+17+36+297+136=590 -> 75"},
    {"FNC4 in set B",
     CODE128_B,
     "a\x84"
     "b",
     {104, 65, 100, 66, 52, 106},
     "a b",
     "132 in set B is FNC4 (100); check 104+65+200+198=567 -> 52"},
    {"FNC4 in set A",
     CODE128_A,
     "A\x85"
     "B",
     {103, 33, 101, 34, 28, 106},
     "A B",
     "133 in set A is FNC4 (101); check 103+33+202+102=440 -> 28"},
    {"FNC1 completes a pending digit",
     CODE128_C,
     "1\x86"
     "23",
     {105, 10, 23, 58, 106},
     "1023",
     "check 105+10+46=161 -> 58"},
    {"FNC1 first in set C",
     CODE128_C,
     "\x86"
     "12",
     {105, 102, 12, 25, 106},
     " 12",
     "check 105+102+24=231 -> 25"},
    {"FNC1 in set B",
     CODE128_B,
     "\x86"
     "A",
     {104, 102, 33, 66, 106},
     " A",
     "check 104+102+66=272 -> 66"},
    {"255 ends the text",
     CODE128_B,
     "A\xff"
     "B",
     {104, 33, 34, 106},
     "A",
     "check 104+33=137 -> 34"},
    {"255 flushes a pending digit",
     CODE128_C,
     "1\xff"
     "2",
     {105, 101, 17, 34, 106},
     "1",
     "check 105+101+34=240 -> 34"},
    // A digit waiting in set C when a switch leaves the set goes out right after the switch.
    {"pending digit before CODE B",
     CODE128_C,
     "1\x84"
     "A",
     {105, 100, 17, 33, 29, 106},
     "1A",
     "check 105+100+34+99=338 -> 29"},
    {"pending digit before CODE A",
     CODE128_C,
     "123\x85"
     "a",
     {105, 12, 101, 19, 65, 18, 106},
     "123 ",
     "check 105+12+202+57+260=636 -> 18"},
    {"pending digit, CODE A, back to C",
     CODE128_C,
     "1\x85\x83"
     "23",
     {105, 101, 17, 99, 23, 11, 106},
     "123",
     "check 105+101+34+297+92=629 -> 11"},
    // CODE C while set C is in force writes nothing; a waiting digit keeps waiting.
    {"CODE C in set C between digits",
     CODE128_C,
     "1\x83"
     "2",
     {105, 12, 14, 106},
     "12",
     "check 105+12=117 -> 14"},
    {"CODE C first in set C",
     CODE128_C,
     "\x83"
     "12",
     {105, 12, 14, 106},
     "12",
     "check 117 -> 14"},
    {"CODE C before the end",
     CODE128_C,
     "5\x83",
     {105, 101, 21, 42, 106},
     "5",
     "5 flushed after CODE A; check 105+101+42=248 -> 42"},
};

TEST(Code128, EncodesSymbolModulesAndTextLine) {
  for (const Code128Case& Case : Code128Cases) {
    SCOPED_TRACE(std::string(Case.Name) + " (" + Case.Source + ")");
    TLLBarcode Barcode;
    EncodeText(Barcode, Case.CodeType, Case.Caption);
    EXPECT_EQ(SymbolValues(Barcode), Case.Values);
    // Set B "4711" has 7 values, so it takes 11 * 7 + 2 = 79 modules.
    EXPECT_EQ(Barcode.ModuleCount, static_cast<std::int32_t>(11 * Case.Values.size() + 2));
    // The expected modules come from the expected values, not from the encoder's symbol, so a
    // wrong symbol cannot confirm itself.
    EXPECT_EQ(ModuleString(Barcode), IsoModules(Case.Values));
    EXPECT_EQ(TextLine(Barcode), Case.Text);
  }
}

// The data patterns are spelled out from their element widths, bar first: 133121 is 1 000 111 0 11
// 0, hence 10001110110. One barcode object serves all four texts, so each Encode must replace the
// previous symbol and not append to it.
TEST(Code128, FullModuleStringsFromNamedPieces) {
  TLLBarcode Barcode;
  EncodeText(Barcode, CODE128_C, "4711");
  // 47 = 133121, 11 = 231212, check 71 = 122114
  EXPECT_EQ(ModuleString(Barcode), START_C + "10001110110" + "11000100100" + "10011010000" + STOP);

  // A digit pending before CODE B goes out as a set-B digit right after the switch.
  EncodeText(Barcode, CODE128_C,
             "1\x84"
             "A");
  // "1" = 17 = 123221, "A" = 33 = 111323, check 29 = 322211
  EXPECT_EQ(ModuleString(Barcode),
            START_C + CODE_B + "10011100110" + "10100011000" + "11100110010" + STOP);

  // The odd digit at the end follows CODE A.
  EncodeText(Barcode, CODE128_C, "471");
  // 47, CODE A, "1" = 17, check 96 = 114311
  EXPECT_EQ(ModuleString(Barcode),
            START_C + "10001110110" + CODE_A + "10011100110" + "10111100010" + STOP);

  // CODE C occupies a full symbol character and takes position 3 in the check sum: 104 + 17 + 2*18
  // + 3*99 + 4*34 = 590, and 590 - 5*103 = 75.
  EncodeText(Barcode, CODE128_B,
             "12\x83"
             "34");
  // "1" = 17, "2" = 18 = 223211, 34 = 131123, check 75 = 241211
  EXPECT_EQ(ModuleString(Barcode), START_B + "10011100110" + "11001110010" + CODE_C +
                                       "10001011000" + "11000010010" + STOP);
}

// The longest symbol does not come from 50 plain characters. A lone digit left over in set C costs
// an extra CODE A that has no byte in the caption, so the second text reaches 54 symbol characters
// from the same 50 bytes.
TEST(Code128, LargestSymbols) {
  TLLBarcode Barcode;
  // 50 characters in set B: start, 50 data, check, stop.
  EncodeText(Barcode, CODE128_B, std::string(50, 'A'));
  std::vector<int> Expected = {104};
  // 'A' is 65, so its value is 65 - 32 = 33.
  Expected.insert(Expected.end(), 50, 33);
  Expected.push_back(52);  // 104 + 33 * (1 + ... + 50) = 42179 = 409 * 103 + 52
  Expected.push_back(106);
  EXPECT_EQ(SymbolValues(Barcode), Expected);
  // 53 symbol characters: 11 * 53 + 2 = 585.
  EXPECT_EQ(Barcode.ModuleCount, 585);

  // 48 in set B, CODE C and one digit, which the end sends after CODE A: 54 characters.
  EncodeText(Barcode, CODE128_B,
             std::string(48, 'A') +
                 "\x83"
                 "7");
  Expected = {104};
  Expected.insert(Expected.end(), 48, 33);
  // 104 + 33 * (1 + ... + 48) + 49 * 99 + 50 * 101 + 51 * 23 = 49986 = 485 * 103 + 31
  Expected.insert(Expected.end(), {99, 101, 23, 31, 106});
  EXPECT_EQ(SymbolValues(Barcode), Expected);
  // Start, 48 letters, CODE C, CODE A, the digit, check and stop: 1 + 48 + 3 + 2 = 54. The test
  // with arbitrary texts uses this length as its upper limit.
  EXPECT_EQ(strnlen(Barcode.Symbol, SymbolCapacity), 54u);
  EXPECT_EQ(Barcode.ModuleCount, 596);
  EXPECT_EQ(ModuleString(Barcode), IsoModules(Expected));
}

// Set C turns a non-digit into 0, so there the refusal applies only once a switch has left the
// set. Byte 255 is not among the cases because it ends the text instead of being refused.
TEST(Code128, CharactersOutsideSetsAAndBAreRefused) {
  const struct {
    btCodeTypes CodeType;
    const char* Caption;
  } Cases[] = {
      {CODE128_B, "\xe9"},
      {CODE128_B, "\x14"},
      {CODE128_A, "AB\xfe"},
      {CODE128_C, "12\x84\xc4"},  // after a switch from set C
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Caption);
    TLLBarcode Barcode;
    // A valid symbol first fills the modules; without it the all-zero check at the end would pass
    // even if Encode had left the array untouched.
    EncodeText(Barcode, CODE128_B, "4711");
    ASSERT_GT(Barcode.ModuleCount, 0);
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.SetCaption(Case.Caption);
    try {
      Barcode.Encode();
      // Reached only when Encode returns normally. An exception of another type is not caught
      // below and fails the test as well.
      ADD_FAILURE() << "no error";
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), Code128Error);
    }
    // Looks at the whole array, not just ModuleCount entries, so neither bars of "4711" nor those
    // of a valid beginning such as "AB" may remain.
    EXPECT_TRUE(
        std::all_of(Barcode.Modules.begin(), Barcode.Modules.end(), [](auto M) { return M == 0; }));
  }
}

// Any bytes the parameter record may hold: either the Code 128 error or a well-formed
// symbol that fits its buffers (the sanitizer build watches the buffers themselves).
TEST(Code128, ArbitraryCodeTextsStayInBounds) {
  // Digits are frequent so that pairs and pending digits occur often. Bytes \x87 to \x8a equal the
  // stored start and stop characters, which a caption may also contain.
  const std::string Alphabet =
      "0123456789Aa~\x7f\x14\xe9\xff\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a";
  // The fixed seed gives the same captions on every run, so a failing round can be repeated.
  std::mt19937 Random(128);
  for (int Round = 0; Round < 3000; ++Round) {
    // The + 1 lets both the empty text and one of full length occur. The '0' fill is only a
    // placeholder, overwritten by the next line.
    std::string Caption(Random() % (MaxCaptionLength + 1), '0');
    for (char& Character : Caption) Character = Alphabet[Random() % Alphabet.size()];
    // Relies on sets A, B and C being consecutive enumerators in that order, as does the start
    // character check below.
    const btCodeTypes CodeType = static_cast<btCodeTypes>(CODE128_A + Random() % 3);
    SCOPED_TRACE(testing::Message()
                 << "type " << int(CodeType) << " text " << testing::PrintToString(Caption));
    TLLBarcode Barcode;
    try {
      EncodeText(Barcode, CodeType, Caption);
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), Code128Error);
      // A refusal is a valid outcome, and there is no finished symbol to examine after it.
      continue;
    }
    const std::size_t Length = strnlen(Barcode.Symbol, SymbolCapacity);
    // An empty text still gives start, check and stop. Being an ASSERT, it also keeps Length - 1
    // below from wrapping round on an empty symbol.
    ASSERT_GE(Length, 3u);
    ASSERT_LE(Length, 54u);
    // The starts are 103, 104 and 105 for sets A, B and C, stored with 32 added: 135, 136 and 137.
    EXPECT_EQ(CharCode(Barcode.Symbol[0]), 135u + (CodeType - CODE128_A));
    EXPECT_EQ(CharCode(Barcode.Symbol[Length - 1]), 138u);
    EXPECT_EQ(Barcode.ModuleCount, static_cast<std::int32_t>(11 * Length + 2));
    // The start character put in front by TextLine adds nothing visible, so the line may not
    // outgrow the longest caption.
    EXPECT_LE(TextLine(Barcode).size(), MaxCaptionLength);
  }
}

}  // namespace
