// The control tests need a QApplication; CTest runs them on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // No test reads or writes the user's own settings: every settings file of the run lies
  // in a folder of its own, gone when the run ends.
  const QTemporaryDir Settings;
  if (!Settings.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", Settings.path().toLocal8Bit());
  QApplication Application(argc, argv);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Settings.path());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
