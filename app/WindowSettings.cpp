#include "WindowSettings.h"

#include <QApplication>
#include <QFont>
#include <QThreadPool>

void ApplyWindowSettings() {
  // The window's face is a Chinese system font; where it is not installed, take an
  // installed CJK face rather than a Latin one without the captions' characters.
  QFont::insertSubstitutions(QStringLiteral("宋体"),
                             {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                              QStringLiteral("Noto Sans CJK"), QStringLiteral("AR PL UMing CN")});
  QFont WindowFont(QStringLiteral("宋体"));
  WindowFont.setPixelSize(12);
  QApplication::setFont(WindowFont);

  // Qt's raster painter hands a fill of more than a few dozen spans (the scroll bar's
  // gradients, a large background) to the global thread pool in pieces and waits for them.
  // The window's fills are small: waking a thread for each piece costs a keystroke more
  // than the fill, and most on a busy machine. One thread keeps the handover but wakes
  // nothing else; nothing else of the program uses the pool.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
}
