#include "FileError.h"

#include <cerrno>
#include <cstring>

#include "BarLL.h"

namespace {

// Longer names are shown with their middle cut out: the folder's start and the file's own
// name stay readable, and a message stays a message.
constexpr qsizetype ShownNameLength = 80;

QString ShownName(const QString& FileName) {
  if (FileName.size() <= ShownNameLength) return FileName;
  qsizetype HeadEnd = ShownNameLength / 2 - 1;
  qsizetype TailStart = FileName.size() - ShownNameLength / 2;
  // A character beyond the BMP takes two units; neither cut may split one.
  if (FileName[HeadEnd - 1].isHighSurrogate()) --HeadEnd;
  if (FileName[TailStart].isLowSurrogate()) ++TailStart;
  return FileName.left(HeadEnd) + QChar(0x2026) + FileName.mid(TailStart);
}

}  // namespace

std::string FileErrorMessage(const QString& What, const QString& FileName, const QString& Reason) {
  return QString("%1 \"%2\": %3").arg(What, ShownName(FileName), Reason).toStdString();
}

std::string FileErrorMessage(const QString& What, const QString& FileName, int Error) {
  return FileErrorMessage(What, FileName,
                          QString::fromLocal8Bit(std::strerror(Error != 0 ? Error : EIO)));
}

void FailOnFile(const QString& What, const QString& FileName, const QString& Reason) {
  throw EOverflow(FileErrorMessage(What, FileName, Reason));
}

void FailOnFile(const QString& What, const QString& FileName, int Error) {
  throw EOverflow(FileErrorMessage(What, FileName, Error));
}
