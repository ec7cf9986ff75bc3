// The human-readable text of a GS1 matrix symbol: its element string in brackets. A
// string of several fields is far wider than a symbol of 21 to 29 modules at the size of
// the linear symbols' text, so it is broken into lines where one field ends and the next
// begins, as a reader of the brackets expects to find them.
#include <algorithm>
#include <string_view>

#include "GS1.h"
#include "Geometry.h"

namespace {

// Cuts Field into pieces that fit, each as long as fits and at least one character.
void AppendCut(std::string_view Field, TCanvas& Canvas, std::int32_t Room,
               std::vector<std::string>& Lines) {
  for (std::size_t At = 0; At < Field.size();) {
    std::size_t Count = 1;
    while (At + Count < Field.size() && Canvas.TextWidth(Field.substr(At, Count + 1)) <= Room) {
      ++Count;
    }
    Lines.emplace_back(Field.substr(At, Count));
    At += Count;
  }
}

}  // namespace

bool geometry::ShowsElementString(const TLLBarcode& Barcode) {
  const TBarcodeParams& Params = Barcode.Params;
  return Barcode.Layout != nullptr && Barcode.Layout->Matrix != nullptr && Params.HumanReadable &&
         Params.Matrix.GS1 && Params.Matrix.ShowElementString;
}

namespace {

// The fields as the encoder checked them, escapes removed: "(AI)data" each.
std::vector<std::string> ElementStringFields(const TLLBarcode& Barcode) {
  std::vector<std::string> Fields;
  ForEachGS1Field(
      Barcode.Params.Caption,
      [](void* Context, std::string_view AI, std::string_view Data, bool) {
        auto& Fields = *static_cast<std::vector<std::string>*>(Context);
        Fields.push_back("(" + std::string(AI) + ")" + std::string(Data));
      },
      &Fields);
  return Fields;
}

}  // namespace

std::int32_t geometry::ElementStringTextScale(const TLLBarcode& Barcode, TCanvas& Canvas, std::int32_t Room,
                                              std::int32_t L) {
  const std::vector<std::string> Fields = ElementStringFields(Barcode);
  const auto Widest = [&](std::int32_t Scale) {
    Canvas.SetFontHeight(TextCellHeight(Barcode.Layout->Font, Scale, Barcode.Params.Fontscaling));
    std::int32_t Width = 0;
    for (const std::string& Field : Fields) Width = std::max(Width, Canvas.TextWidth(Field));
    return Width;
  };
  const std::int32_t Smallest = std::max<std::int32_t>(1, L / 4);
  std::int32_t Scale = L;
  std::int32_t Width = Widest(Scale);
  // Text widths grow with the cell nearly in proportion: one estimate, then steps down
  // where hinting and rounding leave a field a little too wide.
  if (Width > Room && Width > 0) {
    Scale = std::max(Smallest, static_cast<std::int32_t>(static_cast<long long>(L) * Room / Width));
    Width = Widest(Scale);
    while (Width > Room && Scale > Smallest) Width = Widest(--Scale);
  }
  return Scale;
}

std::vector<std::string> geometry::ElementStringLines(const TLLBarcode& Barcode, TCanvas& Canvas,
                                                      std::int32_t Room) {
  const std::vector<std::string> Fields = ElementStringFields(Barcode);
  std::vector<std::string> Lines;
  std::string Line;
  for (const std::string& Field : Fields) {
    if (!Line.empty()) {
      if (Canvas.TextWidth(Line + Field) <= Room) {
        Line += Field;
        continue;
      }
      Lines.push_back(std::move(Line));
      Line.clear();
    }
    if (Canvas.TextWidth(Field) <= Room) {
      Line = Field;
    } else {
      AppendCut(Field, Canvas, Room, Lines);
    }
  }
  if (!Line.empty()) Lines.push_back(std::move(Line));
  return Lines;
}
