// Every module array a scanner can read is handed to an independent reader (zxing-cpp):
// what it decodes must be exactly what the symbol carries. The expected texts are worked
// out by hand (check digits computed in the comment of the row, or taken from the worked
// example of the symbology's published standard), never from our encoder.
//
// What the reader returns, and how the rows allow for it:
// - EAN/UPC with an add-on: the main number, a space, then the add-on digits.
// - UPC-E: eight digits, the number system 0 first, then the six digits and the check digit.
// - Codabar: the start and stop letters are kept (asked for in the hints), so they are checked too.
// - Interleaved 2 of 5: the reader refuses symbols of fewer than 6 digits, and Codabar
//   symbols of fewer than two characters between start and stop; those lengths are
//   covered by the module-level tests only.
// - Code 39 and Code 128 with nothing between start and stop are not reported by the reader,
//   nor is a Code 39 text with an asterisk inside (the reader takes it for the stop).
#include <gtest/gtest.h>

#include <string>

#include "BarLL.h"
#include "Decode.h"

namespace {

struct TScanCase {
  const char* Name;
  btCodeTypes CodeType;
  std::string Caption;
  const char* AddOn;
  const char* Expected;  // the reader's text
  const char* Source;    // where Expected comes from
};

// The reader's name of each symbology.
const char* ReaderFormat(btCodeTypes CodeType) {
  switch (CodeType) {
    case EAN_8:
      return "EAN-8";
    case EAN_13:
      return "EAN-13";
    case UPC_A:
      return "UPC-A";
    case UPC_E:
      return "UPC-E";
    case CODE39:
      return "Code39";
    case CODE25i:
    case CODE25iP:
      return "ITF";
    case CODE128_A:
    case CODE128_B:
    case CODE128_C:
      return "Code128";
    case Codabar:
      return "Codabar";
    default:
      return "";
  }
}

bool HasWideElements(btCodeTypes CodeType) {
  return CodeType == CODE39 || CodeType == CODE25i || CodeType == CODE25iP || CodeType == Codabar;
}

// Code 128 function characters typed into the code text.
const std::string CodeC = "\x83";  // 131
const std::string CodeB = "\x84";  // 132
const std::string EndOfText = "\xFF";

const std::string Fifty39 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-. $/+%ABCDEFG";
const std::string Fifty128B = "The quick brown fox jumps over the lazy dog 123456";
const std::string FiftyDigits = "12345678901234567890123456789012345678901234567890";
const std::string FortyNineDigits = "1234567890123456789012345678901234567890123456789";
const std::string FiftyCodabar = "a0123456789-$:/.+0123456789-$:/.+0123456789-$:/.+d";

const TScanCase ScanCases[] = {
    // EAN-8: weights 3,1,3,1,3,1,3 from the left, check = (10 - sum mod 10) mod 10.
    {"EAN-8 padded", EAN_8, "4711", "", "47110007", "4*3+7+1*3+1 = 23 -> 7"},
    {"EAN-8 empty", EAN_8, "", "", "00000000", "all zeros, check 0"},
    {"EAN-8 seven digits", EAN_8, "1234567", "", "12345670", "3+2+9+4+15+6+21 = 60 -> 0"},
    {"EAN-8 typed check digit", EAN_8, "96385074", "", "96385074", "27+6+9+8+15+0+21 = 86 -> 4"},
    // EAN-13: weights 1,3,1,3,... from the left; the first digit picks the parity of the left half.
    {"EAN-13 worked example", EAN_13, "400638133393", "", "4006381333931",
     "GS1 worked example, sum 89 -> 1"},
    {"EAN-13 wrong check replaced", EAN_13, "4006381333932", "", "4006381333931",
     "same number, check recomputed"},
    {"EAN-13 letter and padding", EAN_13, "12A4", "", "1204000000001", "1+6+0+12 = 19 -> 1"},
    {"EAN-13 first digit 5", EAN_13, "590123412345", "", "5901234123457", "sum 83 -> 7"},
    {"EAN-13 first digit 0", EAN_13, "012345678901", "", "0123456789012", "sum 98 -> 2"},
    {"EAN-13 first digit 9", EAN_13, "978030640615", "", "9780306406157",
     "ISBN-13 worked example, sum 93 -> 7"},
    {"EAN-13 add-on 12 (parity 0)", EAN_13, "400638133393", "12", "4006381333931 12",
     "12 mod 4 = 0"},
    {"EAN-13 add-on 05 (parity 1)", EAN_13, "400638133393", "05", "4006381333931 05",
     "5 mod 4 = 1"},
    {"EAN-13 add-on 34 (parity 2)", EAN_13, "590123412345", "34", "5901234123457 34",
     "34 mod 4 = 2"},
    {"EAN-13 add-on 99 (parity 3)", EAN_13, "012345678901", "99", "0123456789012 99",
     "99 mod 4 = 3"},
    {"EAN-13 add-on 52495", EAN_13, "400638133393", "52495", "4006381333931 52495",
     "3*(5+4+5)+9*(2+9) = 141 -> 1"},
    {"EAN-13 add-on 00000", EAN_13, "978030640615", "00000", "9780306406157 00000",
     "check value 0"},
    {"EAN-13 add-on 90000", EAN_13, "012345678901", "90000", "0123456789012 90000",
     "3*9 = 27 -> 7"},
    {"EAN-13 add-on 24680", EAN_13, "590123412345", "24680", "5901234123457 24680",
     "3*8+9*12 = 132 -> 2"},
    // UPC-A: weights 3,1,3,... from the left.
    {"UPC-A worked example", UPC_A, "03600029145", "", "036000291452", "3*14+16 = 58 -> 2"},
    {"UPC-A other digits", UPC_A, "72527273070", "", "725272730706", "3*26+16 = 94 -> 6"},
    {"UPC-A empty", UPC_A, "", "", "000000000000", "all zeros"},
    {"UPC-A add-on 12", UPC_A, "03600029145", "12", "036000291452 12", "as above"},
    {"UPC-A add-on 12345", UPC_A, "72527273070", "12345", "725272730706 12345",
     "3*9+9*6 = 81 -> 1"},
    // UPC-E, number system 0: the check digit belongs to the 11-digit expansion.
    {"UPC-E sixth digit 6", UPC_E, "123456", "", "01234565", "expansion 01234500006, sum 45 -> 5"},
    {"UPC-E only six digits count", UPC_E, "01234565", "", "00123457",
     "expansion 00123400005, sum 33 -> 7"},
    {"UPC-E sixth digit 0", UPC_E, "654320", "", "06543208", "expansion 06500000432, sum 42 -> 8"},
    {"UPC-E sixth digit 1", UPC_E, "112341", "", "01123414", "expansion 01110000234, sum 26 -> 4"},
    {"UPC-E sixth digit 3", UPC_E, "123453", "", "01234531", "expansion 01230000045, sum 29 -> 1"},
    {"UPC-E sixth digit 4", UPC_E, "123344", "", "01233449", "expansion 01233000004, sum 31 -> 9"},
    {"UPC-E sixth digit 8", UPC_E, "987658", "", "09876583", "expansion 09876500008, sum 87 -> 3"},
    // Code 39: the text between the start and stop asterisks, letters in capitals.
    {"Code 39 digits", CODE39, "4711", "", "4711", "the code text"},
    {"Code 39 lower case", CODE39, "abc-1", "", "ABC-1", "letters taken as capitals"},
    {"Code 39 invalid character", CODE39, "a_b", "", "A0B", "_ is not in the set and becomes 0"},
    {"Code 39 symbols", CODE39, "CODE 39 $/+%.", "", "CODE 39 $/+%.", "the code text"},
    {"Code 39 fifty characters", CODE39, Fifty39, "", Fifty39.c_str(), "the code text"},
    // Interleaved 2 of 5: an odd count gets a check digit with weights 3,1,... from the left.
    {"2 of 5 even count", CODE25i, "1234567890", "", "1234567890", "even: no check digit"},
    {"2 of 5 odd count", CODE25i, "12345", "", "123457", "3+2+9+4+15 = 33 -> 7"},
    {"2 of 5 seven digits", CODE25i, "1234567", "", "12345670", "3+2+9+4+15+6+21 = 60 -> 0"},
    {"2 of 5 letter", CODE25i, "12A456", "", "120456", "A becomes 0, even count"},
    {"2 of 5 fifty digits", CODE25i, FiftyDigits, "", FiftyDigits.c_str(), "even: no check digit"},
    {"2 of 5 forty-nine digits", CODE25i, FortyNineDigits, "",
     "12345678901234567890123456789012345678901234567895", "3*125+100 = 475 -> 5"},
    // The parcel variant: weights 4,9,4,9,... from the left.
    {"2 of 5 parcel 11 digits", CODE25iP, "56310243031", "", "563102430313",
     "check 3 by weights 4,9"},
    {"2 of 5 parcel 11 other", CODE25iP, "12345678901", "", "123456789016", "4*26+9*20 = 284 -> 6"},
    {"2 of 5 parcel 13 digits", CODE25iP, "1234567890123", "", "12345678901236",
     "4*29+9*22 = 314 -> 6"},
    {"2 of 5 parcel even count", CODE25iP, "123456789012", "", "123456789012",
     "even: no check digit"},
    {"2 of 5 parcel forty-nine digits", CODE25iP, FortyNineDigits, "",
     "12345678901234567890123456789012345678901234567890", "4*125+9*100 = 1400 -> 0"},
    // Code 128: the decoded data characters, start/check/stop removed by the reader.
    {"Code 128 A upper case", CODE128_A, "ABC 123", "", "ABC 123", "the code text"},
    {"Code 128 A control characters", CODE128_A, "ab", "", "\x01\x02",
     "set A: a and b are SOH and STX"},
    {"Code 128 A switch to C", CODE128_A, "X" + CodeC + "1234", "", "X1234", "CODE C then pairs"},
    {"Code 128 B digits", CODE128_B, "4711", "", "4711", "the code text"},
    {"Code 128 B mixed", CODE128_B, "Hello, World!", "", "Hello, World!", "the code text"},
    {"Code 128 B switch to C", CODE128_B, "12" + CodeC + "34", "", "1234",
     "CODE C then the pair 34"},
    {"Code 128 B end of text", CODE128_B, "A" + EndOfText + "B", "", "A",
     "everything from byte 255 on is ignored"},
    {"Code 128 B fifty characters", CODE128_B, Fifty128B, "", Fifty128B.c_str(), "the code text"},
    {"Code 128 C even digits", CODE128_C, "4711", "", "4711", "pairs 47 11"},
    {"Code 128 C odd digits", CODE128_C, "471", "", "471", "last digit after CODE A"},
    {"Code 128 C letter", CODE128_C, "4A11", "", "4011", "A becomes 0 in set C"},
    {"Code 128 C switch to B", CODE128_C, "12" + CodeB + "34", "", "1234",
     "pair 12, CODE B, 3 and 4"},
    {"Code 128 C pending digit at a switch", CODE128_C, "1" + CodeB + "A", "", "1A",
     "the pending 1 follows the CODE B (our rule for this case)"},
    {"Code 128 C CODE C in set C", CODE128_C, "12" + CodeC + "34", "", "1234",
     "writes nothing in set C"},
    {"Code 128 C fifty digits", CODE128_C, FiftyDigits, "", FiftyDigits.c_str(), "25 pairs"},
    // Codabar: start and stop letters, A where the text has none; inner letters become 0.
    {"Codabar default letters", Codabar, "123", "", "A123A", "A added at both ends"},
    {"Codabar own letters", Codabar, "b12c", "", "B12C", "the user's letters, in capitals"},
    {"Codabar inner letter", Codabar, "12A3", "", "A1203A", "inner A becomes 0"},
    {"Codabar dropped character", Codabar, "12#3", "", "A123A",
     "# is not in the set and is dropped"},
    {"Codabar punctuation", Codabar, "-$:/.+", "", "A-$:/.+A", "all six punctuation characters"},
    {"Codabar fifty characters", Codabar, FiftyCodabar, "",
     "A0123456789-$:/.+0123456789-$:/.+0123456789-$:/.+D", "the code text in capitals"},
};

// The harness itself: a published pattern is read, and the same pattern with one bar
// module turned into a space is not, so a wrong module array cannot pass unnoticed.
TEST(EncodeScan, HarnessReadsAPublishedPatternAndRejectsADamagedOne) {
  // EAN-13 4006381333931 built by hand from number sets A/B/C, first digit 4 -> ABAABB.
  const std::string Published =
      "101"
      "0001101"
      "0100111"
      "0101111"
      "0111101"
      "0001001"
      "0110011"  // start, 0 0 6 3 8 1
      "01010"
      "1000010"
      "1000010"
      "1000010"
      "1110100"
      "1000010"
      "1100110"
      "101";  // 3 3 3 9 3 1
  EXPECT_EQ(ScanModuleString(Published, {EAN_13, false}).Text, "4006381333931");
  std::string Damaged = Published;
  Damaged[Damaged.size() - 1] = '0';  // the end guard loses its last bar
  EXPECT_EQ(ScanModuleString(Damaged, {EAN_13, false}).Text, "");
}

TEST(EncodeScan, IndependentReaderDecodesWhatTheSymbolCarries) {
  for (const TScanCase& Case : ScanCases) {
    for (const btCodeRatio Ratio : {Ratio_3, Ratio_2}) {
      if (Ratio == Ratio_2 && !HasWideElements(Case.CodeType)) continue;
      SCOPED_TRACE(std::string(Case.Name) + (Ratio == Ratio_3 ? ", ratio 3" : ", ratio 2") + " (" +
                   Case.Source + ")");
      TLLBarcode Barcode;
      Barcode.Params.CodeType = Case.CodeType;
      Barcode.Params.Ratio = Ratio;
      Barcode.Params.SetCaption(Case.Caption);
      Barcode.Params.SetCodeAddon(Case.AddOn);
      Barcode.Encode();

      const TScanResult Scan = ScanEncoded(Barcode);
      EXPECT_EQ(Scan.Format, ReaderFormat(Case.CodeType));
      EXPECT_EQ(Scan.Text, Case.Expected);
    }
  }
}

}  // namespace
