// A batch's table read into rows: each row's settings are the command line's with the
// row's cells over them, resolved to a barcode, an output name and a format; a row that
// cannot be keeps its reason instead.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DrawSettings.h"

struct TBatchRow {
  std::size_t Number = 0;  // 1 for the first row after the header
  TBarcodeParams Params;
  std::optional<int> Dpi;
  QString Output;
  QByteArray Format;
  TPaperSettings Paper;
  std::string Error;  // empty when the row can be drawn
};

// Reads Input: CSV when its first record names a column "text" (the columns are then
// type, text, addon, output, format and every option without its dashes, in any order and
// case), else one code text per line. Blank lines are no rows. Raises EBadValue when the
// table as a whole cannot be read: an unknown or repeated column, or no output name for
// the rows (neither --output nor an output column).
std::vector<TBatchRow> PlanBatch(std::string_view Input, const TDrawSettings& Defaults);
