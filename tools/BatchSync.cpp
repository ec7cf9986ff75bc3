#include "BatchSync.h"

#include <QFileInfo>
#include <algorithm>
#include <string>
#include <utility>

#include "ImageFile.h"

void TDurableRows::Add(std::size_t RowNumber, const QString& Output) {
  // The folder's part of the name, the slash included ("" for a name in the working folder).
  TRows& Rows = FRowsByFolder[Output.left(Output.lastIndexOf('/') + 1)];
  if (Rows.Numbers.empty()) Rows.Output = Output;
  Rows.Numbers.push_back(RowNumber);
}

std::size_t TDurableRows::Sync(std::FILE* Report) const {
  // "out/" and "./out/" are one folder: its rows are answered for together.
  std::map<QString, std::vector<std::size_t>> RowsByFolder;
  for (const auto& Entry : FRowsByFolder) {
    const TRows& Rows = Entry.second;
    std::vector<std::size_t>& Absolute = RowsByFolder[QFileInfo(Rows.Output).absolutePath()];
    Absolute.insert(Absolute.end(), Rows.Numbers.begin(), Rows.Numbers.end());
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
      Durable += Entry.second.size();
      continue;
    }
    for (const std::size_t Row : Entry.second) Failed.emplace_back(Row, &Error);
  }
  std::sort(Failed.begin(), Failed.end());
  for (const auto& [Row, Error] : Failed) {
    std::fprintf(Report, "mervane-cli: row %zu: %s\n", Row, Error->c_str());
  }
  return Durable;
}
