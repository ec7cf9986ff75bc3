// A batch's ZPL labels in one stream, as a label printer takes them: one file, or standard
// output, with a label per row in row order, whichever row a worker finishes first.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ImageFile.h"
#include "RowNumbers.h"

class TLabelStream {
 public:
  // Output names the file, "-" standard output. Nothing is written before the first label.
  explicit TLabelStream(QString Output);
  ~TLabelStream();
  TLabelStream(const TLabelStream&) = delete;
  TLabelStream& operator=(const TLabelStream&) = delete;

  // The row taken at Index (0, 1, 2, ... as the workers take them) is done: Label is its
  // label, empty when the row failed or wrote a file of its own; Row is its number. Every
  // index is put once, from any thread; labels go out in the order of their indexes.
  void Put(std::size_t Index, std::size_t Row, QByteArray Label);

  struct TOutcome {
    TRowNumbers Rows;  // whose labels are in the stream
    std::string Error;              // why the others put are not; empty when all are
  };
  // After the last Put: the file is complete under its name (to be synced with the batch's
  // other files), or standard output flushed. A file that failed is not left behind, and
  // then none of its rows is in it.
  TOutcome Finish();

  bool ToStandardOutput() const { return FOutput == "-"; }
  const QString& Output() const { return FOutput; }

 private:
  struct TPending {
    std::size_t Row = 0;
    QByteArray Label;
  };
  void Write(const TPending& Label);

  const QString FOutput;
  std::mutex FLock;
  std::map<std::size_t, TPending> FPending;  // put out of turn, at most a batch's window of rows
  std::size_t FNext = 0;
  std::unique_ptr<TFileInProgress> FFile;
  TOutcome FOutcome;
};
