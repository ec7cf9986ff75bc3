// The scan check's comparison and its messages: GS1 element strings compared as the AI
// table parses them, and the decoded data shown escaped wherever it is printed.
#include <gtest/gtest.h>

#include <QImage>
#include <optional>
#include <string>

#include "BarLL.h"
#include "BitmapRender.h"
#include "PaperLayout.h"
#include "ScanCheck.h"
#include "ShownText.h"

namespace {

constexpr int Dpi = 300;
constexpr int Margin = 40;

TBarcodeParams ParamsOf(btCodeTypes CodeType, const std::string& Text) {
  TBarcodeParams Params;
  Params.CodeType = CodeType;
  Params.SetCaption(Text);
  Params.HumanReadable = false;
  return Params;
}

QImage Drawing(const TBarcodeParams& Params) {
  return RenderBitmap(
      [&Params](TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size) {
        TLLBarcode Barcode;
        Barcode.Params = Params;
        Barcode.Draw(Canvas, X, Y, Size);
      },
      Margin, {Dpi, Dpi}, QImage::Format_Grayscale8);
}

// The ECheckFailed message of checking Params against the drawing of Drawn; empty when the
// check passes.
std::string CheckMessage(const TBarcodeParams& Drawn, const TBarcodeParams& Params) {
  try {
    CheckDrawing(Drawing(Drawn), Params, TQuietZoneShortfall{}, "at 300 dpi");
  } catch (const ECheckFailed& Failure) {
    return Failure.what();
  }
  return {};
}

TEST(ScanCheckGS1, ComparesElementStringsAsTheAITableParsesThem) {
  const struct {
    const char* Name;
    btCodeTypes DrawnType;
    const char* Drawn;
    const char* Checked;  // a GS1-128 text
    const char* Message;  // empty when the check passes
  } Cases[] = {
      // "\(" is a bracket of the batch's data: "(12)" is no AI here.
      {"a bracket in the data", GS1_128, "(10)A\\(12)B", "(10)A\\(12)B", ""},
      {"an FNC1 between two fields", GS1_128, "(10)ABC(21)12345", "(10)ABC(21)12345", ""},
      {"fields of fixed length", GS1_128, "(01)09501101530003(17)250101(10)ABC123",
       "(01)09501101530003(17)250101(10)ABC123", ""},
      // Batch A and serial B is other data than batch A21B, though the characters agree.
      {"a separator where none belongs", GS1_128, "(10)A(21)B", "(10)A21B",
       "scans as \"10A\\x1D21B\" but the data is \"(10)A21B\""},
      {"no separator where one belongs", GS1_128, "(10)A21B", "(10)A(21)B",
       "scans as \"10A21B\" but the data is \"(10)A(21)B\""},
      // The same digits in a Code 128 without the FNC1 that makes them GS1 element strings.
      {"a plain Code 128", CODE128_C, "0109501101530003", "(01)09501101530003",
       "scans as \"0109501101530003\", not as GS1 element strings, but the data is "
       "\"(01)09501101530003\""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(CheckMessage(ParamsOf(Case.DrawnType, Case.Drawn), ParamsOf(GS1_128, Case.Checked)),
              Case.Message);
  }
}

TEST(ScanCheckMessages, ShowDataEscapedAndTheTypedText) {
  const struct {
    const char* Name;
    btCodeTypes CodeType;
    std::string Text;
    const char* Message;
  } Cases[] = {
      // A typed C1 byte (CSI to a terminal) and a backslash, among characters made 0.
      {"C1 and backslash", EAN_13, "1\x9B\\",
       "scans as \"1000000000009\" but the data is \"1\\x9B\\\\\""},
      {"line break and escape", EAN_13, "12\n\x1B[2J",
       "scans as \"1200020000007\" but the data is \"12\\x0A\\x1B[2J\""},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TBarcodeParams Params = ParamsOf(Case.CodeType, Case.Text);
    EXPECT_EQ(CheckMessage(Params, Params), Case.Message);
  }
}

TEST(ShownText, ShowsControlCharactersAndBackslashesByTheirCodes) {
  const struct {
    const char* Name;
    std::string Text;
    std::string Shown;
  } Cases[] = {
      {"printable ASCII", "AZ az 09 ~", "AZ az 09 ~"},
      {"line feed and carriage return", "a\nb\rc", "a\\x0Ab\\x0Dc"},
      {"escape sequence", "\x1B[2Jx", "\\x1B[2Jx"},
      {"zero byte", std::string("a\0b", 3), "a\\x00b"},
      {"unit separator, the last of C0", "\x1F", "\\x1F"},
      {"delete", "\x7F", "\\x7F"},
      {"backslash", "a\\x0A", "a\\\\x0A"},
      {"C1 control sequence introducer",
       "\xC2\x9B"
       "2J",
       "\\x9B2J"},
      {"first and last of C1", "\xC2\x80\xC2\x9F", "\\x80\\x9F"},
      {"no-break space after C1", "\xC2\xA0", "\xC2\xA0"},
      {"letters beyond ASCII", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      // Bytes that are no UTF-8: a lone C1 byte, a lead byte without its continuation, an
      // overlong form of ESC, a surrogate, a code point beyond U+10FFFF.
      {"lone byte",
       "\x9B"
       "2J",
       "\\x9B2J"},
      {"truncated sequence", "\xE2\x82", "\\xE2\\x82"},
      {"overlong escape", "\xC0\x9B", "\\xC0\\x9B"},
      {"surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(ShownText(Case.Text), Case.Shown);
  }
}

TEST(ReadSymbol, NoImageIsAnErrorNotASymbolNotFound) {
  EXPECT_THROW(ReadSymbol(QImage(), std::nullopt), std::invalid_argument);
}

}  // namespace
