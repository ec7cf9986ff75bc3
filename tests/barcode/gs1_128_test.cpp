// GS1-128 through Encode: the whole module array of a published example, the messages of
// the parser reaching the caller unchanged with nothing drawn, and the text line.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BarLL.h"
#include "RecordingCanvas.h"

namespace {

// ISO/IEC 15417:2007 Table 1, the module patterns (bar 1, space 0) of the symbol values the
// examples use, transcribed by hand; the stop includes its final two-module bar.
const std::string START_C = "11010011100";  // 105
const std::string FNC1 = "11110101110";     // 102
const std::string CODE_B = "10111101110";   // 100
const std::string STOP = "1100011101011";   // 106
// Set C digit pairs.
const std::string C00 = "11011001100", C01 = "11001101100", C03 = "10010011000",
                  C09 = "11001001000", C10 = "11001000100", C11 = "11000100100",
                  C17 = "10011100110", C25 = "11100101100", C50 = "11000101110",
                  C53 = "11011101110";
// Set B characters A, B, C (values 33, 34, 35) and 1, 2, 3 (values 17, 18, 19).
const std::string B_A = "10100011000", B_B = "10001011000", B_C = "10001000110",
                  B_1 = "10011100110", B_2 = "11001110010", B_3 = "11001011100";
// The check character of the example, value 55 (worked out in the test below).
const std::string CHECK_55 = "11101000110";

std::string ModuleString(const TLLBarcode& Barcode) {
  std::string Result;
  for (std::int32_t Index = 0; Index < Barcode.ModuleCount; ++Index) {
    Result += Barcode.Modules[static_cast<std::size_t>(Index)] ? '1' : '0';
  }
  return Result;
}

TLLBarcode Encoded(const std::string& Text) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = GS1_128;
  Barcode.Params.SetCaption(Text);
  Barcode.Encode();
  return Barcode;
}

// The GS1 General Specifications' example element string (GTIN 09501101530003, best
// before 250101, batch ABC123): START C, FNC1, the 26 digits of (01), (17) and the AI 10 in
// 13 pairs, CODE B for the batch (its "123" alone would cost as much in set C, and staying
// in B wins the tie), the check character and the stop.
// Check: 105 + 1*102 + 2*1 + 3*9 + 4*50 + 5*11 + 6*1 + 7*53 + 8*0 + 9*3 + 10*17 + 11*25
//        + 12*1 + 13*1 + 14*10 + 15*100 + 16*33 + 17*34 + 18*35 + 19*17 + 20*18 + 21*19
//        = 5823 = 56 * 103 + 55.
TEST(GS1128, PublishedExampleModuleByModule) {
  // Value 17 is the pair "17" in set C and the digit "1" in set B: C17 and B_1 are one pattern.
  const std::string Expected = START_C + FNC1 + C01 + C09 + C50 + C11 + C01 + C53 + C00 + C03 +
                               C17 + C25 + C01 + C01 + C10 + CODE_B + B_A + B_B + B_C + B_1 +
                               B_2 + B_3 + CHECK_55 + STOP;
  const TLLBarcode Barcode = Encoded("(01)09501101530003(17)250101(10)ABC123");
  EXPECT_EQ(ModuleString(Barcode), Expected);
  EXPECT_EQ(Barcode.ModuleCount, 24 * 11 + 2);
}

// The parser's messages arrive through Encode and Draw unchanged, and nothing is drawn:
// no module, no rectangle, no text.
TEST(GS1128, ErrorsReachTheCallerUnchangedAndNothingIsDrawn) {
  struct TCase {
    std::string Text;
    const char* Message;
  };
  const TCase Cases[] = {
      {"(01)09501101530004", "AI (01): check digit is 4, expected 3"},
      {"(17)251301", "AI (17): 251301 is not a date"},
      {"(10)ABCDEFGHIJKLMNOPQRSTU", "AI (10): longer than 20 characters"},
      {"(99x)1", "unknown AI (99x)"},
      {"0109501101530003", "missing \"(\" at the start"},
      {"", "empty text: expected an AI in brackets, e.g. (01)"},
      // 49 data characters: (10) with 20, FNC1, (21) with 20, FNC1, (30) and 1 digit.
      {"(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST(30)1",
       "data has 49 characters, at most 48 fit in a GS1-128 symbol"},
      // 97 characters: more than any valid text, whatever follows in the buffer.
      {"(10)" + std::string(93, 'A'), "text has more than 96 characters, more than a GS1-128 symbol holds"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = GS1_128;
    Barcode.Params.SetCaption(Case.Text);
    try {
      Barcode.Encode();
      ADD_FAILURE() << "no error";
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), Case.Message);
    }
    EXPECT_EQ(Barcode.Symbol[0], '\0');

    TRecordingCanvas Canvas;
    TSize Size{-1, -1};
    try {
      Barcode.Draw(Canvas, 0, 0, Size);
      ADD_FAILURE() << "no error";
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), Case.Message);
    }
    EXPECT_TRUE(Canvas.FilledRects().empty());
    EXPECT_TRUE(Canvas.CallsOf(TCallKind::TextOut).empty());
    EXPECT_EQ(Size.Width, -1);
  }
}

// A text longer than the buffer is cut to 97 characters, one beyond the longest valid
// text, so it is refused rather than read as the valid text it starts with.
TEST(GS1128, TextCutToTheBufferIsRefused) {
  const std::string Valid = "(10)" + std::string(20, 'A') + "(21)" + std::string(20, 'B');
  EXPECT_NO_THROW(Encoded(Valid));
  const std::string Padded = Valid + std::string(200, ' ');
  TLLBarcode Barcode;
  Barcode.Params.CodeType = GS1_128;
  Barcode.Params.SetCaption(Padded);
  EXPECT_THROW(Barcode.Encode(), EOverflow);
}

// The line under the bars shows the AIs in brackets, escapes resolved, centred under the
// symbol; the same text drawn with a longest element string.
TEST(GS1128, TextLineShowsTheBracketedAIs) {
  struct TCase {
    std::string Text;
    const char* Line;
  };
  const TCase Cases[] = {
      {"(01)09501101530003(17)250101(10)ABC123", "(01)09501101530003(17)250101(10)ABC123"},
      {"(10)A\\(B", "(10)A(B"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Text);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = GS1_128;
    Barcode.Params.SetCaption(Case.Text);
    TRecordingCanvas Canvas;
    TSize Size;
    Barcode.Draw(Canvas, 0, 0, Size);
    const auto Texts = Canvas.CallsOf(TCallKind::TextOut);
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(Texts[0].Text, Case.Line);
    EXPECT_GT(Size.Width, Barcode.ModuleCount);
  }
}

}  // namespace
