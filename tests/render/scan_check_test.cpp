// The scan check's messages: the decoded data shown escaped wherever it is printed.
#include <gtest/gtest.h>

#include <QImage>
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

TEST(ScanCheckMessages, ShowDataEscapedAndTheTypedText) {
  const struct {
    const char* Name;
    btCodeTypes CodeType;
    std::string Text;
    const char* Message;
  } Cases[] = {
      // A typed C1 byte (CSI to a terminal) and a backslash, among characters made 0.
      {"C1 and backslash", EAN_13, "1\x9B\\", "scans as \"1000000000009\" but the data is \"1\\x9B\\\\\""},
      {"line break and escape", EAN_13, "12\n\x1B[2J", "scans as \"1200020000007\" but the data is \"12\\x0A\\x1B[2J\""},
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
      {"C1 control sequence introducer", "\xC2\x9B" "2J", "\\x9B2J"},
      {"first and last of C1", "\xC2\x80\xC2\x9F", "\\x80\\x9F"},
      {"no-break space after C1", "\xC2\xA0", "\xC2\xA0"},
      {"letters beyond ASCII", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      // Bytes that are no UTF-8: a lone C1 byte, a lead byte without its continuation, an
      // overlong form of ESC, a surrogate, a code point beyond U+10FFFF.
      {"lone byte", "\x9B" "2J", "\\x9B2J"},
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

}  // namespace
