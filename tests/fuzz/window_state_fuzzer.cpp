// Feeds arbitrary bytes as the window's settings file (an INI file, as QSettings keeps it
// on Linux) and checks what must hold whatever the file says:
//   - every value read is one the window's controls can show: a code type the library
//     has, a height of 20..200 %, one of the four turns and ten module widths, a level,
//     a QR version of 0..40, a Data Matrix size of the library's or none;
//   - the state read, written back and read again is the same state.
#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "DataMatrixSizes.h"
#include "Symbologies.h"
#include "WindowState.h"

namespace {

void Require(bool Condition) {
  if (!Condition) std::abort();
}

bool Writes(const QString& Name, const std::uint8_t* Data, std::size_t Size) {
  QFile File(Name);
  if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return File.write(reinterpret_cast<const char*>(Data), static_cast<qint64>(Size)) ==
         static_cast<qint64>(Size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  static QTemporaryDir Folder;
  if (!Folder.isValid()) return 0;
  const QString Read = Folder.filePath(QStringLiteral("read.conf"));
  const QString Again = Folder.filePath(QStringLiteral("again.conf"));
  if (!Writes(Read, Data, Size)) return 0;
  QFile::remove(Again);

  const TWindowState Defaults;
  TWindowState State;
  {
    QSettings Settings(Read, QSettings::IniFormat);
    State = ReadWindowState(Settings, Defaults);
  }
  Require(FindSymbology(State.Type) != nullptr);
  Require(State.HeightPercent >= 20 && State.HeightPercent <= 200);
  Require(State.Rotation <= rotate_270);
  Require(State.ModuleWidth <= SC9);
  Require(State.Options.Level >= TErrorLevel::Automatic && State.Options.Level <= TErrorLevel::H);
  Require(State.Options.Version >= 0 && State.Options.Version <= 40);
  Require((State.Options.Rows == 0 && State.Options.Columns == 0) ||
          datamatrix::FindSize(State.Options.Rows, State.Options.Columns) != nullptr);
  Require(State.Zoom == TZoom::Actual || State.Zoom == TZoom::Fit);

  {
    QSettings Settings(Again, QSettings::IniFormat);
    WriteWindowState(Settings, State);
  }
  QSettings Settings(Again, QSettings::IniFormat);
  Require(HoldsWindowState(Settings));
  Require(ReadWindowState(Settings, Defaults) == State);
  return 0;
}
