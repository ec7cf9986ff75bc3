// The window in the user's language: the choice from the UI languages and the environment,
// every text the window shows translated under Chinese with the Chinese captions as they
// have always been, the translation source complete and in step with the code, and no
// caption or field cut off at the start-up size in either language.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QXmlStreamReader>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Barfrm.h"
#include "ErrorBox.h"
#include "Language.h"
#include "WindowSettings.h"
#include "ui_Barfrm.h"

namespace {

const QString TranslationSource =
    QStringLiteral(MERVANE_SOURCE_DIR "/translations/mervane_zh_CN.ts");

void Settle() {
  for (int Round = 0; Round < 5; ++Round) QApplication::processEvents();
}

// A window made in a language, at the size main gives it, with its boxes caught.
struct TWindowIn {
  explicit TWindowIn(TLanguage Wanted) : Language(Wanted) {
    Form = std::make_unique<TDemoForm>();
    Form->ShowInformation = [this](const QString&, const QString& Text) { Informations << Text; };
    Form->resize(529, 388 + TDemoForm::InfoStripHeight);
    Form->show();
    Settle();
  }
  TWindowLanguage Language;
  std::unique_ptr<TDemoForm> Form;
  QStringList Informations;
};

// Every text the window shows a user or a screen reader, by widget and property.
std::map<std::string, QString> ShownTexts(TWindowIn& Window) {
  TDemoForm& Form = *Window.Form;
  std::map<std::string, QString> Texts;
  const auto Put = [&Texts](const QString& Where, const QString& Text) {
    if (!Text.isEmpty()) Texts[Where.toStdString()] = Text;
  };
  Put(QStringLiteral("window title"), Form.windowTitle());
  for (QWidget* Widget : Form.findChildren<QWidget*>()) {
    const QString Name = Widget->objectName();
    if (Name.isEmpty() || Name.startsWith(QStringLiteral("qt_")) || Widget->window() != &Form)
      continue;
    if (const auto* Button = qobject_cast<QAbstractButton*>(Widget))
      Put(Name + QStringLiteral(" text"), Button->text());
    if (const auto* Label = qobject_cast<QLabel*>(Widget))
      Put(Name + QStringLiteral(" text"), Label->text());
    if (const auto* Group = qobject_cast<QGroupBox*>(Widget))
      Put(Name + QStringLiteral(" title"), Group->title());
    Put(Name + QStringLiteral(" tooltip"), Widget->toolTip());
    Put(Name + QStringLiteral(" accessible name"), Widget->accessibleName());
  }
  Put(QStringLiteral("save dialog's file types"), Form.SaveDialog1().nameFilters().join(u'\n'));
  Form.Copybarcodetoclipboard1Click();
  Put(QStringLiteral("copy message"), Window.Informations.value(0));
  // The strip's lines for a change the window itself words, and for a warning.
  Form.Controls().Edit2->setText(QStringLiteral("12"));
  Put(QStringLiteral("add-on change"), Form.Controls().ChangesLabel->text());
  Form.Controls().Edit2->clear();
  Form.Controls().CB_ZoomSize->click();
  Put(QStringLiteral("preview warning"), Form.Controls().NoticeLabel->text());
  return Texts;
}

TEST(WindowLanguage, IsChineseWhereTheUiLanguagesPutChineseBeforeEnglish) {
  struct Case {
    QStringList UiLanguages;
    TLanguage Expected;
  };
  const Case Cases[] = {
      {{QStringLiteral("zh-CN")}, TLanguage::Chinese},
      {{QStringLiteral("zh-Hans-CN"), QStringLiteral("zh-CN"), QStringLiteral("zh")},
       TLanguage::Chinese},
      {{QStringLiteral("zh-TW")}, TLanguage::Chinese},
      {{QStringLiteral("en-US")}, TLanguage::English},
      {{QStringLiteral("en-GB"), QStringLiteral("zh-CN")}, TLanguage::English},
      // A language without a translation is passed over, as gettext passes it over.
      {{QStringLiteral("de-DE"), QStringLiteral("zh-CN")}, TLanguage::Chinese},
      {{QStringLiteral("de-DE")}, TLanguage::English},
      {{QStringLiteral("C")}, TLanguage::English},
      {{}, TLanguage::English},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.UiLanguages.join(u',').toStdString());
    EXPECT_EQ(ChooseLanguage(Row.UiLanguages), Row.Expected);
  }
}

// Qt's own texts: the file dialog's title, the message boxes' buttons (Debian's
// qt6-translations-l10n, which scripts/setup installs).
TEST(WindowLanguage, QtsOwnDialogsAndButtonsFollowUnderChineseOnly) {
  struct Case {
    const char* Context;
    const char* Source;
    const char* Chinese;
  };
  const Case Cases[] = {{"QFileDialog", "Save As", "另存为"}, {"QPlatformTheme", "OK", "确定"}};
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Source);
    EXPECT_EQ(QCoreApplication::translate(Row.Context, Row.Source), QString::fromLatin1(Row.Source));
    {
      const TWindowLanguage Chinese(TLanguage::Chinese);
      ASSERT_EQ(Chinese.Language(), TLanguage::Chinese);
      EXPECT_EQ(QCoreApplication::translate(Row.Context, Row.Source), QString::fromUtf8(Row.Chinese));
    }
    EXPECT_EQ(QCoreApplication::translate(Row.Context, Row.Source), QString::fromLatin1(Row.Source))
        << "left installed after the language went";
  }
}

// The program's own start-up in another process: QLocale reads the environment once.
TEST(WindowLanguage, FollowsLanguageLcAllLcMessagesAndLangAtStartUp) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> Environment;
    QString Caption;
    QString Readout;
  };
  const QString English = QStringLiteral("Print");
  const QString Chinese = QStringLiteral("打印");
  const QString EnglishReadout = QStringLiteral("A scanner reads: Code 128 0123456789");
  const QString ChineseReadout = QStringLiteral("扫描器读出：Code 128 0123456789");
  const Case Cases[] = {
      {{{"LANG", "en_US.UTF-8"}}, English, EnglishReadout},
      {{{"LANG", "zh_CN.UTF-8"}}, Chinese, ChineseReadout},
      {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "zh_CN"}}, Chinese, ChineseReadout},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zh_CN"}}, Chinese, ChineseReadout},
      {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "en_US"}}, English, EnglishReadout},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, Chinese, ChineseReadout},
      {{{"LANG", "zh_CN.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, English, EnglishReadout},
      {{{"LANG", "de_DE.UTF-8"}}, English, EnglishReadout},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:zh_CN"}}, Chinese, ChineseReadout},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "de:en:zh_CN"}}, English, EnglishReadout},
      {{{"LANG", "C.UTF-8"}}, English, EnglishReadout},
  };
  for (const Case& Row : Cases) {
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
    QString Trace;
    for (const char* Name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
      Environment.remove(QString::fromLatin1(Name));
    for (const auto& [Name, Value] : Row.Environment) {
      Environment.insert(QString::fromLatin1(Name), QString::fromLatin1(Value));
      Trace += QStringLiteral("%1=%2 ").arg(QString::fromLatin1(Name), QString::fromLatin1(Value));
    }
    SCOPED_TRACE(Trace.toStdString());
    QProcess Probe;
    Probe.setProcessEnvironment(Environment);
    Probe.start(QStringLiteral(LANGUAGE_PROBE), QStringList());
    ASSERT_TRUE(Probe.waitForFinished(30000));
    ASSERT_EQ(Probe.exitCode(), 0) << Probe.readAllStandardError().toStdString();
    const QStringList Lines = QString::fromUtf8(Probe.readAllStandardOutput()).split(u'\n');
    EXPECT_EQ(Lines.value(0), Row.Caption);
    EXPECT_EQ(Lines.value(1), Row.Readout);
  }
}

TEST(WindowTranslation, EveryShownTextIsTranslatedAndTheChineseCaptionsAreAsTheyWere) {
  SetErrorBoxPresenter(
      [](const QString&, const QString& Text) { ADD_FAILURE() << Text.toStdString(); });
  std::map<std::string, QString> English;
  {
    TWindowIn Window(TLanguage::English);
    English = ShownTexts(Window);
  }
  TWindowIn Window(TLanguage::Chinese);
  ASSERT_EQ(Window.Language.Language(), TLanguage::Chinese)
      << "the Chinese translation did not load";
  const std::map<std::string, QString> Chinese = ShownTexts(Window);
  SetErrorBoxPresenter({});

  // Names that read the same in every language.
  QSet<QString> SameInEveryLanguage = {
      QStringLiteral("Varbelo V2.1"), QStringLiteral("EAN-8"),
      QStringLiteral("EAN-13"),       QStringLiteral("UPC-A"),
      QStringLiteral("UPC-E"),        QStringLiteral("Code 39"),
      QStringLiteral("Code 128 A"),   QStringLiteral("Code 128 B"),
      QStringLiteral("Code 128 C"),   QStringLiteral("Code 2/5 interleaved"),
      QStringLiteral("0°"),           QStringLiteral("90°"),
      QStringLiteral("180°"),         QStringLiteral("270°")};
  for (int Step = 0; Step <= 9; ++Step) SameInEveryLanguage << QStringLiteral("SC%1").arg(Step);

  ASSERT_GT(English.size(), 130u) << "the walk found too few texts to mean anything";
  for (const auto& [Where, Text] : English) {
    SCOPED_TRACE(Where);
    const auto Translated = Chinese.find(Where);
    ASSERT_NE(Translated, Chinese.end()) << "shown in English only";
    if (!SameInEveryLanguage.contains(Text)) {
      EXPECT_NE(Translated->second, Text) << "untranslated under Chinese: " << Text.toStdString();
    }
  }
  EXPECT_EQ(Chinese.size(), English.size());

  // The Chinese window's own captions and message, character for character.
  const std::pair<const char*, const char*> Present[] = {
      {"SpeedButton1 text", "打印"},
      {"SpeedButton2 text", "测试"},
      {"SpeedButton3 text", "复制"},
      {"SpeedButton4 text", "转换"},
      {"SpeedButton5 text", "帮助"},
      {"RGCodetyp title", "条码标准类型"},
      {"RGCodetyp_5 text", "Code 2/5 interleaved"},
      {"RGCodetyp_6 text", "Code 2/5i (Frachtpost)"},
      {"Label1 text", "条码标题文字："},
      {"Label3 text", "条码附加数字[只对EAN-13/UPC-A有效]："},
      {"Label2 text", "条码高度比例："},
      {"RGRotation title", "条码旋转角度"},
      {"RGModulewidth title", "条码宽度调节"},
      {"CB_HighDensity text", "加深浓度"},
      {"CB_ZoomSize text", "比例缩放"},
      {"CB_WidthReduce text", "减小粗度"},
      {"CB_HumanReadable text", "文字可读"},
      {"window title", "Varbelo V2.1"},
      {"copy message", "条形码图片已经复制到剪贴板啦！"},
  };
  for (const auto& [Where, Caption] : Present) {
    SCOPED_TRACE(Where);
    const auto Shown = Chinese.find(Where);
    ASSERT_NE(Shown, Chinese.end());
    EXPECT_EQ(Shown->second, QString::fromUtf8(Caption));
  }
}

// The placeholders of a message, sorted: a translation that loses or doubles one shows a
// raw %2 or drops a figure.
std::string Placeholders(const QString& Text) {
  QStringList Found;
  for (const QRegularExpressionMatch& Match :
       QRegularExpression(QStringLiteral("%[0-9]+")).globalMatch(Text)) {
    Found << Match.captured();
  }
  Found.sort();
  return Found.join(u' ').toStdString();
}

struct TEntry {
  QString Context;
  QString Source;
  QString Translation;
  QString Type;  // "unfinished", "vanished", "obsolete" or empty for a finished one
};

std::vector<TEntry> ReadTranslationSource(const QString& File) {
  QFile Source(File);
  EXPECT_TRUE(Source.open(QIODevice::ReadOnly)) << File.toStdString();
  QXmlStreamReader Xml(&Source);
  std::vector<TEntry> Entries;
  QString Context;
  while (!Xml.atEnd()) {
    if (Xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (Xml.name() == u"context") {
      Context.clear();
    } else if (Xml.name() == u"name") {
      Context = Xml.readElementText();
    } else if (Xml.name() == u"message") {
      Entries.push_back({Context, {}, {}, {}});
    } else if (Xml.name() == u"source" && !Entries.empty()) {
      Entries.back().Source = Xml.readElementText();
    } else if (Xml.name() == u"translation" && !Entries.empty()) {
      Entries.back().Type = Xml.attributes().value(QStringLiteral("type")).toString();
      Entries.back().Translation = Xml.readElementText();
    }
  }
  EXPECT_FALSE(Xml.hasError()) << Xml.errorString().toStdString();
  return Entries;
}

TEST(WindowTranslation, TheChineseSourceHasNoUnfinishedEntryAndKeepsEveryPlaceholder) {
  const std::vector<TEntry> Entries = ReadTranslationSource(TranslationSource);
  ASSERT_GT(Entries.size(), 100u);
  for (const TEntry& Entry : Entries) {
    SCOPED_TRACE((Entry.Context + QStringLiteral(": ") + Entry.Source).toStdString());
    EXPECT_TRUE(Entry.Type.isEmpty()) << Entry.Type.toStdString();
    EXPECT_FALSE(Entry.Translation.isEmpty());
    EXPECT_EQ(Placeholders(Entry.Translation), Placeholders(Entry.Source))
        << Entry.Translation.toStdString();
  }
}

// A string marked for translation in the code without its entry (a new control's caption)
// shows in English under Chinese: scripts/update-translations on a copy must change nothing.
TEST(WindowTranslation, TheChineseSourceIsInStepWithTheCode) {
  QTemporaryDir Folder;
  const QString Copy = QDir(Folder.path()).filePath(QStringLiteral("mervane_zh_CN.ts"));
  ASSERT_TRUE(QFile::copy(TranslationSource, Copy));
  QProcess Update;
  Update.start(QStringLiteral(MERVANE_SOURCE_DIR "/scripts/update-translations"), {Copy});
  ASSERT_TRUE(Update.waitForFinished(60000));
  ASSERT_EQ(Update.exitCode(), 0) << Update.readAllStandardError().toStdString();
  const auto Keys = [](const std::vector<TEntry>& Entries) {
    QStringList Found;
    for (const TEntry& Entry : Entries) {
      Found << Entry.Context + u'|' + Entry.Source + u'|' + Entry.Type + u'|' + Entry.Translation;
    }
    return Found;
  };
  const QStringList Before = Keys(ReadTranslationSource(TranslationSource));
  const QStringList After = Keys(ReadTranslationSource(Copy));
  for (const QString& Entry : After)
    EXPECT_TRUE(Before.contains(Entry)) << "new: " << Entry.toStdString();
  for (const QString& Entry : Before)
    EXPECT_TRUE(After.contains(Entry)) << "gone: " << Entry.toStdString();
}

// The width a control's caption takes and the room its control leaves it: a check box's
// or radio button's beside the indicator, a tool button's beside the icon, a label's inside
// its frame. Nothing for a control without a caption.
int CaptionWidth(const QWidget& Control) {
  if (const auto* Button = qobject_cast<const QAbstractButton*>(&Control)) {
    return Control.fontMetrics().horizontalAdvance(Button->text());
  }
  return Control.fontMetrics().horizontalAdvance(qobject_cast<const QLabel*>(&Control)->text());
}

std::optional<int> CaptionRoom(const QWidget& Control) {
  if (const auto* Box = qobject_cast<const QCheckBox*>(&Control)) {
    if (Box->text().isEmpty()) return std::nullopt;
    QStyleOptionButton Option;
    Option.initFrom(Box);
    Option.text = Box->text();
    return Box->style()->subElementRect(QStyle::SE_CheckBoxContents, &Option, Box).width();
  }
  if (const auto* Radio = qobject_cast<const QRadioButton*>(&Control)) {
    if (Radio->text().isEmpty()) return std::nullopt;
    QStyleOptionButton Option;
    Option.initFrom(Radio);
    Option.text = Radio->text();
    return Radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &Option, Radio).width();
  }
  if (const auto* Tool = qobject_cast<const QToolButton*>(&Control)) {
    if (Tool->text().isEmpty()) return std::nullopt;
    // The label's margins inside the button, and the icon and the space beside it where
    // the button shows one.
    constexpr int Margins = 2 * 3;
    constexpr int IconSpace = 4;
    const bool Icon = !Tool->icon().isNull() && Tool->toolButtonStyle() != Qt::ToolButtonTextOnly;
    return Tool->width() - Margins - (Icon ? Tool->iconSize().width() + IconSpace : 0);
  }
  if (const auto* Label = qobject_cast<const QLabel*>(&Control)) {
    if (Label->text().isEmpty()) return std::nullopt;
    return Label->contentsRect().width() - 2 * Label->margin() - 2 * Label->indent();
  }
  return std::nullopt;
}

// Under the window's own face, as main sets it up.
TEST(WindowLayout, NoCaptionOrFieldIsCutOffAtTheStartUpSizeInEitherLanguage) {
  const QFont Previous = QApplication::font();
  ApplyWindowSettings();
  for (const TLanguage Language : {TLanguage::English, TLanguage::Chinese}) {
    SCOPED_TRACE(Language == TLanguage::English ? "English" : "Chinese");
    TWindowIn Window(Language);
    ASSERT_EQ(Window.Language.Language(), Language);
    TDemoForm& Form = *Window.Form;
    int Checked = 0;
    for (QWidget* Widget : Form.findChildren<QWidget*>()) {
      const QString Name = Widget->objectName();
      if (Name.isEmpty() || Name.startsWith(QStringLiteral("qt_")) || Widget->window() != &Form)
        continue;
      SCOPED_TRACE(Name.toStdString());
      const QRect Place(Widget->mapTo(&Form, QPoint(0, 0)), Widget->size());
      EXPECT_TRUE(Form.rect().contains(Place)) << "outside the window";
      if (const std::optional<int> Room = CaptionRoom(*Widget)) {
        EXPECT_LE(CaptionWidth(*Widget), *Room) << "its caption is cut off";
        ++Checked;
      }
      if (const auto* Group = qobject_cast<QGroupBox*>(Widget)) {
        EXPECT_LE(Group->fontMetrics().horizontalAdvance(Group->title()) + 16, Group->width())
            << "its title is cut off";
      }
      // A field's frame on the window's last column is covered by a window frame.
      if (qobject_cast<QLineEdit*>(Widget) || qobject_cast<QAbstractSpinBox*>(Widget)) {
        if (Widget->parentWidget() == Form.Controls().Panel2) {
          EXPECT_LT(Place.right(), Form.width() - 1) << "the field ends at the window's edge";
        }
      }
    }
    EXPECT_GT(Checked, 30) << "too few captions measured";
  }
  QApplication::setFont(Previous);
}

}  // namespace
