// The end of a batch: its files reach the disk with one sync per file system, and a row
// counts as written only once its file is durably in place. A file renamed into place but
// not synced could still be lost to a crash, and a folder moved away before its sync can
// no longer be synced by its name: such a row has failed, with the reason.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdio>
#include <map>
#include <vector>

#include "RowNumbers.h"

class TDurableRows {
 public:
  // A row (its number in reports) whose file Output is in place, written with
  // TDurability::Deferred or by WriteBatchFile.
  void Add(std::size_t RowNumber, const QString& Output);
  // Rows whose files are all Output, as one stream's labels are.
  void Add(const TRowNumbers& Rows, const QString& Output);

  // Syncs every folder of the rows added; reports each row that is not durable on Report
  // as "mervane-cli: row N: reason", in row order. Returns how many rows are durable.
  std::size_t Sync(std::FILE* Report) const;

 private:
  // By the folder as the rows spell it, with one row's output: the working folder does not
  // change while a batch runs, so each folder's name is made absolute once, at the sync.
  struct TRows {
    QString Output;
    TRowNumbers Numbers;
  };
  std::map<QString, TRows> FRowsByFolder;
};
