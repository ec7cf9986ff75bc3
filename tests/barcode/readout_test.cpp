// The readout: the data a scanner will report and the sentences that tell what the library
// made of the typed text. Expected data are worked out by hand (check digits in the
// comments); the scan tests hold the same data against an independent reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BarLL.h"
#include "Readout.h"

namespace {

struct TCase {
  const char* Name;
  btCodeTypes CodeType;
  std::string Text;
  const char* AddOn;
  const char* Line;  // ReadoutLine
  std::vector<std::string> Changes;
  bool CheckDigitReplaced;
  int MadeZero;
  int Capitalised;
};

const TCase Cases[] = {
    // 4+0*3+0+6*3+3+8*3+1+3*3+3+3*3+9+3*3 = 89 -> 1.
    {"clean EAN-13 with its check digit added", EAN_13, "400638133393", "", "EAN-13 4006381333931",
     {}, false, 0, 0},
    {"a typed wrong check digit", EAN_13, "4006381333932", "", "EAN-13 4006381333931",
     {"check digit 2 replaced by 1"}, true, 0, 0},
    // 000012300000: 1 + 2*3 + 3 = 10 -> 0.
    {"letters in an EAN-13", EAN_13, "ABC-123", "",  "EAN-13 0000123000000",
     {"4 characters an EAN-13 cannot carry became 0", "5 zeros added to make 12 digits"},
     false, 4, 0},
    // 1234567: 3+2+9+4+15+6+21 = 60 -> 0, which the eighth typed digit matches.
    {"characters beyond the check digit", EAN_8, "1234567012", "", "EAN-8 12345670",
     {"2 characters after the check digit left out"}, false, 0, 0},
    {"add-on with a letter", EAN_13, "400638133393", "1a", "EAN-13 4006381333931 + 10",
     {"add-on 1a read as 10"}, false, 0, 0},
    {"clean five-digit add-on", UPC_A, "03600029145", "52495", "UPC-A 036000291452 + 52495", {},
     false, 0, 0},
    // UPC-E 123456 expands to 01234500006 (last digit 6: manufacturer 12345, item 0000 6).
    {"UPC-E reads with its number system", UPC_E, "123456", "", "UPC-E 01234565", {}, false, 0, 0},
    {"Code 39 capitalises", CODE39, "abc-12", "", "Code 39 ABC-12",
     {"3 lower-case letters capitalised"}, false, 0, 3},
    {"Code 39 cannot carry an underscore", CODE39, "A_B", "", "Code 39 A0B",
     {"1 character a Code 39 cannot carry became 0"}, false, 1, 0},
    {"Code 128 B as typed", CODE128_B, "Hello", "", "Code 128 Hello", {}, false, 0, 0},
    // 0xFF ends a Code 128 text: what follows is not in the symbol, and the readout says so.
    {"Code 128 B cut at its end character", CODE128_B, "A\xFF" "BC", "", "Code 128 A",
     {"2 characters after the end character 0xFF left out"}, false, 0, 0},
    {"Code 128 A reads lower case as control characters", CODE128_A, "Ab", "",
     "Code 128 A<STX>", {"1 character read as control characters in set A of Code 128"}, false,
     0, 0},
    {"Code 128 C with an odd digit and a letter", CODE128_C, "12x45", "", "Code 128 12045",
     {"1 character set C of Code 128 cannot carry became 0"}, false, 1, 0},
    {"GS1-128 in brackets", GS1_128, "(01)09501101530003(10)ABC", "",
     "GS1-128 (01)09501101530003(10)ABC", {}, false, 0, 0},
    // 12345 -> weights 3,1,3,1,3: 3+2+9+4+15 = 33 -> 7.
    {"Interleaved 2 of 5 with its check digit", CODE25i, "12345", "",
     "Interleaved 2 of 5 123457", {}, false, 0, 0},
    {"MSI with a letter", MSI_Plessey, "1234a", "", "MSI Plessey 123406",
     {"1 character an MSI Plessey cannot carry became 0"}, false, 1, 0},
    {"Codabar start and stop added", Codabar, "123", "", "Codabar A123A", {}, false, 0, 0},
    {"Codabar drops what it cannot carry, zeroes an inner letter", Codabar, "1B2!", "",
     "Codabar A102A",
     {"1 character a Codabar cannot carry left out", "1 start or stop letter inside the text became 0"},
     false, 1, 0},
    {"Code 93 as typed", CODE93, "abc", "", "Code 93 abc", {}, false, 0, 0},
    {"FIM by its letter", Postnet_FIM, "b", "", "FIM FIM-B", {}, false, 0, 0},
};

TEST(Readout, DataAndChangesFollowTheText) {
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.SetCaption(Case.Text);
    Barcode.Params.SetCodeAddon(Case.AddOn);
    Barcode.Encode();
    const TReadout Readout = ReadOut(Barcode);
    EXPECT_EQ(ReadoutLine(Readout), Case.Line);
    EXPECT_EQ(Readout.Changes, Case.Changes);
    EXPECT_EQ(Readout.CheckDigitReplaced, Case.CheckDigitReplaced);
    EXPECT_EQ(Readout.CharactersMadeZero, Case.MadeZero);
    EXPECT_EQ(Readout.CharactersCapitalised, Case.Capitalised);
    // The command line refuses by the faults: a change without one would slip through.
    EXPECT_EQ(Readout.Faults.empty(), Readout.Changes.empty());
  }
}

// The faults name the first character changed, in the order of the text, the length
// after the characters and the add-on after the main text.
TEST(Readout, FaultsNameEachChangeByItsPlace) {
  const struct {
    btCodeTypes CodeType;
    const char* Text;
    const char* AddOn;
    std::vector<std::string> Sentences;
  } Cases[] = {
      {EAN_13, "4A0638133393", "", {"character \"A\" at position 2 is not a digit"}},
      {EAN_13, "4A06", "", {"character \"A\" at position 2 is not a digit", "4 digits, expected 12 or 13"}},
      {EAN_13, "400638133393X", "", {"character \"X\" at position 13 is not a digit"}},
      {EAN_13, "4006381333935", "2a",
       {"check digit is 5, expected 1", "add-on character \"a\" at position 2 is not a digit"}},
      {UPC_A, "036000291452", "123", {"add-on of 3 digits, expected 2 or 5"}},
      {CODE39, "a\x01", "", {"character \"a\" at position 1 is lower case",
                             "character 0x01 at position 2 is not a Code 39 character"}},
      {CODE128_B, "A\xFF" "BC", "", {"2 characters after the end character 0xFF at position 2"}},
      {Codabar, "1B2", "", {"character \"B\" at position 2 is a start or stop letter inside the text"}},
      {Postnet, "123", "", {"3 digits, expected 5, 9 or 11"}},
      {CODE25iP, "1234567890", "", {"10 digits, expected 11 or 13"}},
      {Postnet_FIM, "AB", "", {"2 characters, expected 1"}},
      {MSI_Plessey, "1234", "", {}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.SetCaption(Case.Text);
    Barcode.Params.SetCodeAddon(Case.AddOn);
    std::vector<std::string> Sentences;
    for (const TTextFault& Fault : ReadOut(Barcode).Faults) Sentences.push_back(Fault.Sentence);
    EXPECT_EQ(Sentences, Case.Sentences);
  }
}

// A drawing with text leaves the grouped numbers of the parcel-post code in Symbol; the
// readout must still give the digits the bars carry.
TEST(Readout, DoesNotReadTheShownTextLeftInSymbol) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = CODE25iP;
  Barcode.Params.SetCaption("12345678901");
  Barcode.Encode();
  const std::string Before = ReadOut(Barcode).Data;
  std::snprintf(Barcode.Symbol, SymbolCapacity, "%s", "12.345.678.901 6");
  EXPECT_EQ(ReadOut(Barcode).Data, Before);
  EXPECT_EQ(Before.size(), 12u);
}

}  // namespace
