// Feeds arbitrary bytes as the settings file the print dialog remembers its choices in (an
// INI file, as QSettings keeps it on Linux), and checks what must hold whatever it says:
//   - the choice read is one the dialog's controls can show: copies of 1..999, a listed
//     size with its own millimetres or a custom one of 10..2000 mm, a place of 0..2000 mm
//     or centred;
//   - the choice written back and read again is the same choice.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "PrintChoice.h"

namespace {

void Require(bool Condition) {
  if (!Condition) std::abort();
}

bool InRange(long double Value, double Low, double High) { return Value >= Low && Value <= High; }

bool Writes(const QString& Name, const std::uint8_t* Data, std::size_t Size) {
  QFile File(Name);
  if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return File.write(reinterpret_cast<const char*>(Data), static_cast<qint64>(Size)) == static_cast<qint64>(Size);
}

bool Same(const TPrintChoice& A, const TPrintChoice& B) {
  const bool SamePlace = A.At.has_value() == B.At.has_value() &&
                         (!A.At || (A.At->X == B.At->X && A.At->Y == B.At->Y));
  return A.Printer == B.Printer && A.Copies == B.Copies && A.SizeName == B.SizeName &&
         A.Label.Width == B.Label.Width && A.Label.Height == B.Label.Height && SamePlace;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static QTemporaryDir Folder;
  if (!Folder.isValid()) return 0;
  const QString Read = Folder.filePath(QStringLiteral("read.conf"));
  const QString Again = Folder.filePath(QStringLiteral("again.conf"));
  if (!Writes(Read, Data, Size)) return 0;
  QFile::remove(Again);

  TPrintChoice Choice;
  {
    QSettings Settings(Read, QSettings::IniFormat);
    Choice = ReadPrintChoice(Settings);
  }
  Require(Choice.Copies >= 1 && Choice.Copies <= MaxCopies);
  if (const std::optional<TMillimetres> Named = NamedSize(Choice.SizeName)) {
    Require(Named->Width == Choice.Label.Width && Named->Height == Choice.Label.Height);
  } else {
    Require(Choice.SizeName == QLatin1String(CustomSizeName));
    Require(InRange(Choice.Label.Width, MinLabelMM, MaxLabelMM) && InRange(Choice.Label.Height, MinLabelMM, MaxLabelMM));
  }
  if (Choice.At) Require(InRange(Choice.At->X, 0, MaxLabelMM) && InRange(Choice.At->Y, 0, MaxLabelMM));

  {
    QSettings Settings(Again, QSettings::IniFormat);
    WritePrintChoice(Settings, Choice);
  }
  QSettings Settings(Again, QSettings::IniFormat);
  Require(Same(ReadPrintChoice(Settings), Choice));
  return 0;
}
