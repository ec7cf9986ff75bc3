#include "GuiApplication.h"

#include <QGuiApplication>

void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int ArgumentCount = 1;
  static char ProgramName[] = "mervane-tests";
  static char* Arguments[] = {ProgramName, nullptr};
  static QGuiApplication Application(ArgumentCount, Arguments);
}
