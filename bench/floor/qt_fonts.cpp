// The floor of a process that writes text with Qt's fonts: the GUI platform started (the
// offscreen one, as the command-line tool does), a face found through fontconfig and one
// string's glyphs looked up, nothing drawn.
#include <QFont>
#include <QGuiApplication>
#include <QRawFont>
#include <QString>
#include <array>

int main(int argc, char** argv) {
  QGuiApplication Application(argc, argv);
  QFont Font(QStringLiteral("Arial"));
  Font.setPixelSize(30);
  const QRawFont Raw = QRawFont::fromFont(Font);
  const QString Text = QStringLiteral("4006381333931");
  std::array<quint32, 16> Glyphs{};
  int Count = static_cast<int>(Glyphs.size());
  Raw.glyphIndexesForChars(Text.constData(), static_cast<int>(Text.size()), Glyphs.data(), &Count);
  return Count == Text.size() && Glyphs[0] != 0 ? 0 : 1;
}
