// The human-readable step: the text groups of the symbol's layout placed beside the bars,
// each in a font made for one string that turns with the drawing.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "BarLL.h"
#include "Geometry.h"

namespace {

// A font face name holds at most 31 characters on the surfaces we draw on.
constexpr std::size_t MaxFaceNameLength = 31;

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
  Description.Height = geometry::TextCellHeight(Layout->Font, L, Params.Fontscaling);
  Description.Escapement = Escapement(Params.Rotation);
  const TOneStringFont Font(Canvas, Description);
  Canvas.SetTextAlign(TA_TOP | TA_CENTER);
  const geometry::TPoint Point =
      geometry::MapRotatedPoint(Params.Rotation, X, Y, W, H, CentreX - X, Top - Y);
  Canvas.TextOut(Point.X, Point.Y, Text);
}

void geometry::DrawHumanReadable(const TLLBarcode& Barcode, TCanvas& Canvas,
                                 const TDrawnGeometry& Geometry, const TShownText& Text) {
  const TSymbolLayout& Layout = *Barcode.Layout;
  const auto RowTop = [&](TTextRow Row) {
    switch (Row) {
      case TTextRow::UnderDataBars:
        return Geometry.Y + Geometry.Bearer + Round(Geometry.L * Layout.Linear->DataBarHeight) -
               Geometry.K;
      case TTextRow::AboveBars:
        return Geometry.Y;
      default:
        // Under the bottom bearer bar, where there is one.
        return Geometry.Y + 2 * Geometry.Bearer + Geometry.L - Geometry.K;
    }
  };
  for (std::size_t Index = 0; Index < Layout.GroupCount; ++Index) {
    const TTextGroup& Group = Layout.Groups[Index];
    const std::int32_t First = Group.First + 1;
    const std::int32_t Last = Group.Count == ToTheEnd ? static_cast<std::int32_t>(Text.size())
                                                      : Group.First + Group.Count;
    const std::int32_t Anchor = Group.AnchorModule == MiddleOfSymbol
                                    ? MiddleModule(Barcode.ModuleCount)
                                    : Group.AnchorModule;
    const std::int32_t CentreX = Geometry.Edge(Anchor) + Group.OffsetModules * Geometry.M;
    Barcode.DrawRotatedText(Canvas, Geometry.X, Geometry.Y, CentreX, RowTop(Group.Row), Geometry.W,
                            Geometry.H, Geometry.L, Characters(Text.view(), First, Last));
  }
}
