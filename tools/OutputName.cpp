#include "OutputName.h"

#include <algorithm>

namespace {

constexpr char16_t Replacement = u'_';
constexpr QStringView Refused = u"/\\:*?\"<>|";

bool IsRefused(QChar Character) {
  return Character.unicode() < 0x20 || Character.unicode() == 0x7F ||
         (Character.unicode() >= 0x80 && Character.unicode() < 0xA0) ||
         Refused.contains(Character);
}

}  // namespace

QString FileNameSafe(const QString& Text) {
  QString Safe;
  Safe.reserve(std::min(Text.size(), MaxNamePartCharacters));
  qsizetype Characters = 0;
  for (qsizetype Index = 0; Index < Text.size() && Characters < MaxNamePartCharacters;
       ++Index, ++Characters) {
    const QChar Character = Text[Index];
    // A character beyond the BMP is two units; both or neither.
    if (Character.isHighSurrogate() && Index + 1 < Text.size() &&
        Text[Index + 1].isLowSurrogate()) {
      Safe += Character;
      Safe += Text[++Index];
    } else if (Character.isSurrogate() || IsRefused(Character)) {
      Safe += QChar(Replacement);
    } else {
      Safe += Character;
    }
  }
  if (Safe.isEmpty() || Safe.startsWith('.')) Safe.prepend(QChar(Replacement));
  return Safe;
}

QString ExpandOutputName(const QString& Template, std::size_t Row, const QString& Text,
                         const QString& Type) {
  QString Name;
  for (qsizetype Index = 0; Index < Template.size();) {
    const QStringView Rest = QStringView(Template).mid(Index);
    if (Rest.startsWith(u"{row}")) {
      Name += QString::number(Row);
      Index += 5;
    } else if (Rest.startsWith(u"{text}")) {
      Name += FileNameSafe(Text);
      Index += 6;
    } else if (Rest.startsWith(u"{type}")) {
      Name += Type;
      Index += 6;
    } else {
      Name += Template[Index++];
    }
  }
  return Name;
}
