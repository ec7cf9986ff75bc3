// A barcode's picture as a ZPL II label for a thermal printer: the picture in the printer's
// dots as one graphic field, placed on a label of a size in dots, printed some number of
// times.
#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>

#include "ZplGraphic.h"

struct TDotPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

struct TDotSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// Where the picture goes and on what, in the printer's dots.
struct TZplLabel {
  TDotPoint At;                  // the picture's top-left corner on the label (^FO)
  std::optional<TDotSize> Size;  // the label (^PW, ^LL); none: the picture's, beyond At
  int Copies = 1;                // ^PQ
  TGraphicForm Form = TGraphicForm::Smaller;
};

// The picture in printer dots, 1 where it is dark: a grey below the middle (a text's
// antialiased edge included) prints, anything lighter does not.
TDotRows DotsOf(const QImage& Picture);

// The same dots as a picture of black and white, as the printer makes it.
QImage PrintedPicture(const TDotRows& Dots);

// One label, from ^XA to ^XZ, of Dots placed as Label says. Raises EOverflow when the
// picture does not lie on the label whole (naming both sizes), or a count is out of ZPL's
// range.
QByteArray EncodeZplLabel(const TDotRows& Dots, const TZplLabel& Label = {});
