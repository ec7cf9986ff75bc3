#include "BatchSync.h"

#include <QFileInfo>
#include <algorithm>
#include <string>
#include <utility>

#include "ImageFile.h"

namespace {

// The folder's part of the name, the slash included ("" for a name in the working folder).
QString FolderPart(const QString& Output) { return Output.left(Output.lastIndexOf('/') + 1); }

}  // namespace

void TDurableRows::Add(std::size_t RowNumber, const QString& Output) {
  TRows& Rows = FRowsByFolder[FolderPart(Output)];
  if (Rows.Numbers.Empty()) Rows.Output = Output;
  Rows.Numbers.Add(RowNumber);
}

void TDurableRows::Add(const TRowNumbers& Numbers, const QString& Output) {
  if (Numbers.Empty()) return;
  TRows& Rows = FRowsByFolder[FolderPart(Output)];
  if (Rows.Numbers.Empty()) Rows.Output = Output;
  Rows.Numbers.AddAll(Numbers);
}

std::size_t TDurableRows::Sync(std::FILE* Report) const {
  // "out/" and "./out/" are one folder: its rows are answered for together.
  std::map<QString, TRowNumbers> RowsByFolder;
  for (const auto& Entry : FRowsByFolder) {
    const TRows& Rows = Entry.second;
    RowsByFolder[QFileInfo(Rows.Output).absolutePath()].AddAll(Rows.Numbers);
  }
  std::vector<QString> Folders;
  for (const auto& Entry : RowsByFolder) Folders.push_back(Entry.first);
  const std::vector<std::string> Errors = SyncFolders(Folders);

  std::size_t Durable = 0;
  std::vector<std::pair<std::size_t, const std::string*>> Failed;
  std::size_t Folder = 0;
  for (const auto& Entry : RowsByFolder) {
    const std::string& Error = Errors[Folder++];
    if (Error.empty()) {
      Durable += Entry.second.Count();
      continue;
    }
    Entry.second.ForEach([&Failed, &Error](std::size_t Row) { Failed.emplace_back(Row, &Error); });
  }
  std::sort(Failed.begin(), Failed.end());
  for (const auto& [Row, Error] : Failed) {
    std::fprintf(Report, "mervane-cli: row %zu: %s\n", Row, Error->c_str());
  }
  return Durable;
}
