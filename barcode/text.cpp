// The human-readable text: which characters stand where beside the bars, and fonts made
// for one string that turn with the drawing.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "BarLL.h"
#include "Geometry.h"

namespace {

// A font face name holds at most 31 characters on the surfaces we draw on.
constexpr std::size_t MaxFaceNameLength = 31;

// EAN/UPC module positions under which the digit groups are centred.
constexpr std::int32_t Ean8LeftCentre = 17;
constexpr std::int32_t Ean8RightCentre = 49;  // one module left of the half's middle
constexpr std::int32_t Ean13LeftCentre = 24;
constexpr std::int32_t Ean13RightCentre = 71;
constexpr std::int32_t UpcALastModule = 94;
constexpr std::int32_t Addon2Centre = 114;  // middle of the 20 modules of a 2-digit add-on
constexpr std::int32_t Addon5Centre = 127;  // half a module left of the 5-digit add-on's middle

// Characters First to Last of Text, counted from 1; the part of the range outside the
// text is dropped.
std::string_view Characters(std::string_view Text, std::int32_t First, std::int32_t Last) {
  First = std::max(First, 1);
  Last = std::min(Last, static_cast<std::int32_t>(Text.size()));
  if (First > Last) return {};
  return Text.substr(static_cast<std::size_t>(First - 1),
                     static_cast<std::size_t>(Last - First + 1));
}

std::int32_t Escapement(btCodeRotate Rotation) {
  switch (Rotation) {
    case rotate_090:
      return 900;
    case rotate_180:
      return 1800;
    case rotate_270:
      return 2700;
    default:
      return 0;
  }
}

// A font that lives for one string: created and selected on construction, the previous
// font selected again and the own one deleted on every exit.
class TOneStringFont {
 public:
  TOneStringFont(TCanvas& Canvas, const TFontDescription& Description)
      : Canvas(Canvas), Font(Canvas.CreateFont(Description)), Previous(Canvas.SelectFont(Font)) {}
  ~TOneStringFont() {
    Canvas.SelectFont(Previous);
    Canvas.DeleteFont(Font);
  }
  TOneStringFont(const TOneStringFont&) = delete;
  TOneStringFont& operator=(const TOneStringFont&) = delete;

 private:
  TCanvas& Canvas;
  TFontHandle Font;
  TFontHandle Previous;
};

}  // namespace

void TLLBarcode::DrawRotatedText(TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                 std::int32_t CentreX, std::int32_t Top, std::int32_t W,
                                 std::int32_t H, std::int32_t L, std::string_view Text) const {
  TFontDescription Description;
  Description.FaceName = Params.Fontname.substr(0, MaxFaceNameLength);
  Description.Height = geometry::TextCellHeight(Params.CodeType, L, Params.Fontscaling);
  Description.Escapement = Escapement(Params.Rotation);
  const TOneStringFont Font(Canvas, Description);
  Canvas.SetTextAlign(TA_TOP | TA_CENTER);
  const geometry::TPoint Point =
      geometry::MapRotatedPoint(Params.Rotation, X, Y, W, H, CentreX - X, Top - Y);
  Canvas.TextOut(Point.X, Point.Y, Text);
}

// The parcel-post numbers are read in groups. Text holds room for the display form
// (at most 21 characters and the terminator).
void TLLBarcode::FormatCode25iPText(char* Text) const {
  const std::string_view Source(Text);
  TFixedString<SymbolCapacity - 1> Result;
  const auto Append = [&Result](std::string_view Part) {
    for (const char Character : Part) Result.Append(Character);
  };
  if (Source.size() == 14) {
    Append(Characters(Source, 1, 5));
    Append(".");
    Append(Characters(Source, 6, 8));
    Append(".");
    Append(Characters(Source, 9, 11));
    Append(".");
    Append(Characters(Source, 12, 13));
    Append("   ");
    Append(Characters(Source, 14, 14));
  } else if (Source.size() == 12) {
    // Beyond these bounds the ranges below are empty or whole anyway.
    const std::int32_t Split = std::clamp<std::int32_t>(Params.IdentSplit, 0, 11);
    Append(Characters(Source, 1, 2));
    Append(".");
    Append(Characters(Source, 3, Split));
    Append("   ");
    Append(Characters(Source, Split + 1, 11));
    Append("   ");
    Append(Characters(Source, 12, 12));
  } else {
    return;
  }
  std::memcpy(Text, Result.c_str(), Result.size() + 1);
}

void geometry::DrawHumanReadable(TLLBarcode& Barcode, TCanvas& Canvas,
                                 const TLinearLayout& Layout) {
  const TBarcodeParams& Params = Barcode.Params;
  const std::string_view Symbol(Barcode.Symbol);
  // T1: the lower end of the EAN/UPC data bars, so the digits stand between the guards;
  // T2: the lower end of the bars of every other symbology.
  const std::int32_t T1 = Layout.Y + Round(Layout.L * 0.917L) - Layout.K;
  const std::int32_t T2 = Layout.Y + Layout.L - Layout.K;
  const std::int32_t Centre = Layout.Edge(std::max(Barcode.ModuleCount / 2 - 1, 0));
  const std::int32_t LeftMarginMiddle = Layout.X + Layout.Q / 2;
  const auto Write = [&](std::string_view Text, std::int32_t CentreX, std::int32_t Top) {
    Barcode.DrawRotatedText(Canvas, Layout.X, Layout.Y, CentreX, Top, Layout.W, Layout.H, Layout.L,
                            Text);
  };

  switch (Params.CodeType) {
    case EAN_8:
      Write(Characters(Symbol, 1, 4), Layout.Edge(Ean8LeftCentre), T1);
      Write(Characters(Symbol, 5, 8), Layout.Edge(Ean8RightCentre), T1);
      break;
    case EAN_13:
      // The first digit has no bars of its own: it stands in the left margin.
      Write(Characters(Symbol, 1, 1), LeftMarginMiddle, T1);
      Write(Characters(Symbol, 2, 7), Layout.Edge(Ean13LeftCentre), T1);
      Write(Characters(Symbol, 8, 13), Layout.Edge(Ean13RightCentre), T1);
      break;
    case UPC_A:
      Write(Characters(Symbol, 1, 1), LeftMarginMiddle, T1);
      Write(Characters(Symbol, 2, 6), Layout.Edge(Ean13LeftCentre), T1);
      Write(Characters(Symbol, 7, 11), Layout.Edge(Ean13RightCentre), T1);
      Write(Characters(Symbol, 12, 12), Layout.Edge(UpcALastModule) + Layout.M + Layout.Q / 2, T1);
      break;
    case UPC_E:
      // The check digit is carried by the parities alone and is not shown.
      if (Symbol.size() > 6) Barcode.Symbol[6] = '\0';
      Write(std::string_view(Barcode.Symbol), Centre, T1);
      break;
    case CODE39:
    case Codabar:
      // Without the start and stop characters.
      Write(Characters(Symbol, 2, static_cast<std::int32_t>(Symbol.size()) - 1), Centre, T2);
      break;
    case CODE25i:
    case MSI_Plessey:
      Write(Symbol, Centre, T2);
      break;
    case CODE25iP:
      Barcode.FormatCode25iPText(Barcode.Symbol);
      Write(std::string_view(Barcode.Symbol), Centre, T2);
      break;
    case CODE128_A:
    case CODE128_B:
    case CODE128_C: {
      // The line is made from the typed text, not from the symbol characters, so that
      // set C shows its digit pairs and the function characters show as spaces.
      TFixedString<CaptionCapacity> Source;
      Source.Append(Barcode.Symbol[0]);
      for (const char Character :
           std::string_view(Params.Caption, strnlen(Params.Caption, CaptionCapacity))) {
        Source.Append(Character);
      }
      Write(ConvertCode128(Source.view(), true).view(), Centre, T2);
      break;
    }
    default:
      break;
  }

  if (Params.CodeType != EAN_13 && Params.CodeType != UPC_A) return;
  // The add-on digits stand above the add-on bars, which start lower to make room.
  const std::string_view Addon(Params.CodeAddon, strnlen(Params.CodeAddon, CodeAddonCapacity));
  if (Addon.size() == 2) Write(Addon, Layout.Edge(Addon2Centre), Layout.Y);
  if (Addon.size() == 5) Write(Addon, Layout.Edge(Addon5Centre), Layout.Y);
}
