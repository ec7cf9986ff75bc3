// A batch's table read into rows: each row's settings are the command line's with the
// row's cells over them, resolved to a barcode, an output name and a format; a row that
// cannot be keeps its reason instead. The table is read row by row as it comes, so a
// batch holds the rows it is drawing, not the table.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ByteSource.h"
#include "Csv.h"
#include "DrawSettings.h"
#include "OutputGuard.h"

struct TBatchRow {
  std::size_t Number = 0;  // 1 for the first row after the header
  TBarcodeParams Params;
  std::optional<int> Dpi;
  QString Output;
  QByteArray Format;
  TPaperSettings Paper;
  TPrintSettings Print;  // a print batch's row: its queue, copies and label, no output
  std::string Error;  // empty when the row can be drawn
  std::vector<std::string> Warnings;  // of a lenient text's changes, each a line
  bool Streamed = false;  // a label of the batch's one ZPL stream (TBatchPlanner::Stream)
  // Params encoded already, where the batch had to encode them to plan the row (whether it
  // needs fonts); null otherwise, and then the row's worker encodes them.
  std::shared_ptr<TLLBarcode> Encoded;
};

// Reads Input: CSV when its first record names a column "text" (the columns are then
// type, text, addon, output, format and every option without its dashes, in any order and
// case), else one code text per line. Blank lines are no rows. A row longer than
// MaxRecordBytes fails, and so does a row whose output an earlier row has, or that is the
// input itself (Guard, TOutputGuard::ProtectInput). ZPL labels for a printer are one
// stream: when the command line's output is "-" or a name without {row}, {text} or {type},
// and its format is zpl, every row whose output it stays is a label of that stream.
class TBatchPlanner {
 public:
  // Reads the first record. Raises EBadValue when the table as a whole cannot be read: an
  // unknown or repeated column, or no output name for the rows (neither --output nor an
  // output column); and when Input cannot be read.
  TBatchPlanner(TByteSource& Input, const TDrawSettings& Defaults, TOutputGuard Guard = {});
  TBatchPlanner(const TBatchPlanner&) = delete;
  TBatchPlanner& operator=(const TBatchPlanner&) = delete;

  // The next row, false after the last. Raises EBadValue when Input cannot be read.
  bool Next(TBatchRow& Row);

  // The output of the batch's ZPL stream, empty when it has none.
  const QString& Stream() const { return FStream; }

  // Bytes of the input read up to the end of the last row; and in all, 0 when not known.
  std::uint64_t Position() const { return FReader.Position(); }
  std::uint64_t InputSize() const { return FSource.KnownSize(); }

 private:
  // The first record, read as the bytes come (the rows of a slow pipe are drawn as they
  // arrive), and the bytes read to find it, which the table's reader reads again.
  struct TFirstLook {
    TCsvRecord First;
    bool Read = false;
    std::string Bytes;
  };
  static TFirstLook LookAtFirstRecord(TByteSource& Input);
  TBatchPlanner(TFirstLook Look, TByteSource& Input, const TDrawSettings& Defaults,
                TOutputGuard Guard);

  // Counts Row and takes its output.
  void Guard(TBatchRow& Row);

  TReplayedSource FSource;
  TCsvReader FReader;
  TDrawSettings FDefaults;
  TOutputGuard FGuard;
  std::vector<std::string> FColumns;  // none: one code text per line
  QString FStream;
  bool FStreamTaken = false;  // its file is the guard's
  std::size_t FNumber = 0;
  TCsvRecord FRecord;
  std::string FLine;
};

// The whole of Input's rows at once, for tables in memory.
std::vector<TBatchRow> PlanBatch(std::string_view Input, const TDrawSettings& Defaults);
