#include "OutputGuard.h"

#include <cstring>

#include "DrawSettings.h"

namespace {

// A file's key is made from its device and inode behind a zero byte, which no path has:
// it never meets a path's key.
TOutputKey KeyOfFile(const TFileId& File) {
  char Bytes[1 + sizeof File.Device + sizeof File.Inode] = {};
  std::memcpy(Bytes + 1, &File.Device, sizeof File.Device);
  std::memcpy(Bytes + 1 + sizeof File.Device, &File.Inode, sizeof File.Inode);
  return KeyOf(std::string_view(Bytes, sizeof Bytes));
}

}  // namespace

void TOutputGuard::ProtectInput(const QString& Name, const std::optional<TFileId>& File,
                                std::string Shown) {
  FInputShown = std::move(Shown);
  if (!Name.isEmpty()) {
    const TOutputKey Key = KeyOf(FResolver.Resolve(Name).Path);
    if (!FKeys.Find(Key)) FKeys.Insert(Key, InputRow);
  }
  if (File) {
    const TOutputKey Key = KeyOfFile(*File);
    if (!FKeys.Find(Key)) FKeys.Insert(Key, InputRow);
  }
}

std::string TOutputGuard::Refusal(const QString& Output, std::uint64_t Earlier) const {
  if (Earlier == InputRow) return "output " + QuotedValue(Output) + " is the batch's input, " + FInputShown;
  return "output " + QuotedValue(Output) + " is row " + std::to_string(Earlier) + "'s already";
}

std::string TOutputGuard::Take(const QString& Output, std::uint64_t Row) {
  if (Row > TOutputKeys::MaxRow) {
    return "a batch has at most " + std::to_string(TOutputKeys::MaxRow) + " rows";
  }
  const TOutputPath Path = FResolver.Resolve(Output);
  const TOutputKey PathKey = KeyOf(Path.Path);
  if (const std::optional<std::uint64_t> Earlier = FKeys.Find(PathKey)) return Refusal(Output, *Earlier);
  std::optional<TOutputKey> FileKey;
  if (Path.File) {
    FileKey = KeyOfFile(*Path.File);
    if (const std::optional<std::uint64_t> Earlier = FKeys.Find(*FileKey)) return Refusal(Output, *Earlier);
  }
  FKeys.Insert(PathKey, Row);
  // A file of one name has one resolved path, which its path's key stands for already;
  // only a file of several names (hard links) needs its own key, for the others to meet.
  if (FileKey && Path.File->Links > 1) FKeys.Insert(*FileKey, Row);
  return {};
}
