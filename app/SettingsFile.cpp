#include "SettingsFile.h"

#include <QFile>

namespace {

// Far more than the program's settings ever take; a larger file is not the program's.
constexpr qint64 MaxSettingsBytes = 1 << 20;

constexpr const char* StreamedForms[] = {"@Variant(", "@DateTime("};

}  // namespace

bool HoldsOnlyText(const QSettings& Settings) {
  QFile File(Settings.fileName());
  if (!File.exists()) return true;
  if (!File.open(QIODevice::ReadOnly) || File.size() > MaxSettingsBytes) return false;
  const QByteArray Text = File.read(MaxSettingsBytes + 1);
  if (Text.size() > MaxSettingsBytes) return false;
  for (const char* Form : StreamedForms) {
    if (Text.contains(Form)) return false;
  }
  return true;
}
