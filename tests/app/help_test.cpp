// The help always shows something: the CHM file where a program opens it, else the HTML
// guide in the browser, else a message naming the file and what is needed. Tested through
// the seams of the help viewer and the window, with files in temporary folders.
#include "Help.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "Barfrm.h"
#include "ErrorBox.h"
#include "Language.h"
#include "ui_Barfrm.h"

namespace {

void WriteFile(const QString& Name, const QByteArray& Content = "x") {
  QDir().mkpath(QFileInfo(Name).absolutePath());
  QFile File(Name);
  ASSERT_TRUE(File.open(QIODevice::WriteOnly)) << Name.toStdString();
  File.write(Content);
}

// The first bytes of a compiled HTML help file: enough for the viewer to take it for one.
const QByteArray ChmContent("ITSF\x03\x00\x00\x00", 8);

// A shell script standing in for a program on a made-up PATH.
void WriteScript(const QTemporaryDir& Bin, const char* Name, const QByteArray& Body) {
  const QString File = QDir(Bin.path()).filePath(QString::fromLatin1(Name));
  WriteFile(File, "#!/bin/sh\n" + Body);
  QFile::setPermissions(File, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Three folders standing for the working directory, the program's and the data folder.
class HelpFolderSet {
 public:
  HelpFolderSet() {
    for (const char* Name : {"work", "program", "data"}) {
      QDir(Root.path()).mkdir(QString::fromLatin1(Name));
      Folders << QDir(Root.path()).filePath(QString::fromLatin1(Name));
    }
  }
  QString Chm(int Folder) const { return QDir(Folders[Folder]).filePath(QStringLiteral("mervane.chm")); }
  QString Guide(int Folder) const { return QDir(Folders[Folder]).filePath(QStringLiteral("help/index.html")); }

  QTemporaryDir Root;
  QStringList Folders;
};

// Records what the viewer does instead of doing it.
struct TRecordedHelp {
  explicit TRecordedHelp(THelpViewer& Viewer) {
    Viewer.ChmViewer = [this] { return Chm; };
    Viewer.HasBrowser = [this] { return Browser; };
    Viewer.OpenUrl = [this](const QUrl& Url) {
      Opened << Url.toLocalFile();
      return !Failing.contains(Url.toLocalFile());
    };
    Viewer.StartProgram = [this](const QString& Program, const QStringList& Arguments) {
      Started << Program + QStringLiteral(" ") + Arguments.join(u' ');
      return true;
    };
    Viewer.ShowMessage = [this](const QString& Text) { Messages << Text; };
  }

  TChmViewer Chm;
  bool Browser = true;
  QStringList Failing;  // files the opener fails on
  QStringList Opened;
  QStringList Started;
  QStringList Messages;
};

TEST(HelpFile, IsLookedForInTheWorkingDirectoryThenNextToTheProgramThenInTheDataFolder) {
  struct Case {
    const char* Name;
    std::vector<int> Present;
    int Expected;  // folder index
  };
  const Case Cases[] = {
      {"everywhere", {0, 1, 2}, 0},
      {"next to the program and installed", {1, 2}, 1},
      {"installed only", {2}, 2},
      {"nowhere: named in the working directory", {}, 0},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    HelpFolderSet Set;
    for (int Folder : Row.Present) WriteFile(Set.Chm(Folder));
    EXPECT_EQ(FindHelpFile(Set.Folders, QStringLiteral("mervane.chm")), Set.Chm(Row.Expected));
  }
}

TEST(HelpViewer, FallsBackFromTheChmToTheGuideToAMessage) {
  using TKind = TChmViewer::TKind;
  struct Case {
    const char* Name;
    bool ChmPresent;            // in the program's folder
    std::vector<int> Guides;    // folders holding help/index.html
    TChmViewer Viewer;
    bool ChmOpenFails;
    bool GuideOpenFails;
    bool Browser;
    THelpViewer::TShown Shown;
    QStringList Opened;         // as placeholders: "chm", "guide N"
    QStringList Started;
  };
  const Case Cases[] = {
      {"a desktop that opens CHM files", true, {1}, {TKind::Desktop, {}}, false, false, true,
       THelpViewer::TShown::Chm, {"chm"}, {}},
      {"a viewer on the path and no association", true, {1}, {TKind::Program, "/usr/bin/xchm"}, false,
       false, true, THelpViewer::TShown::Chm, {}, {"/usr/bin/xchm chm"}},
      // The CHM itself never goes to the opener: it would land in $BROWSER as bytes.
      {"no CHM viewer: the guide beside the CHM", true, {1, 2}, {}, false, false, true,
       THelpViewer::TShown::Guide, {"guide 1"}, {}},
      {"the desktop's viewer fails: the guide", true, {1}, {TKind::Desktop, {}}, true, false, true,
       THelpViewer::TShown::Guide, {"chm", "guide 1"}, {}},
      {"no CHM anywhere: the guide of another folder", false, {2}, {TKind::Desktop, {}}, false, false, true,
       THelpViewer::TShown::Guide, {"guide 2"}, {}},
      {"no viewer, the browser fails: a message", true, {1}, {}, false, true, true,
       THelpViewer::TShown::Message, {"guide 1"}, {}},
      // The opener would start and fail in silence: nothing is handed to it.
      {"no viewer, no browser: a message", true, {1}, {}, false, false, false,
       THelpViewer::TShown::Message, {}, {}},
      {"no viewer, no guide: a message", true, {}, {}, false, false, true, THelpViewer::TShown::Message, {},
       {}},
      {"nothing at all: a message", false, {}, {TKind::Desktop, {}}, false, false, true,
       THelpViewer::TShown::Message, {}, {}},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    HelpFolderSet Set;
    if (Row.ChmPresent) WriteFile(Set.Chm(1), ChmContent);
    for (int Folder : Row.Guides) WriteFile(Set.Guide(Folder), "<title>mervane</title>");
    const QString Document = Row.ChmPresent ? Set.Chm(1) : Set.Chm(0);
    const auto Placeholder = [&](QString Text) {
      Text.replace(Document, QStringLiteral("chm"));
      for (int Folder = 0; Folder < 3; ++Folder) {
        Text.replace(Set.Guide(Folder), QStringLiteral("guide %1").arg(Folder));
      }
      return Text;
    };

    THelpViewer Viewer;
    TRecordedHelp Recorded(Viewer);
    Recorded.Chm = Row.Viewer;
    Recorded.Browser = Row.Browser;
    if (Row.ChmOpenFails) Recorded.Failing << Document;
    if (Row.GuideOpenFails) {
      for (int Folder = 0; Folder < 3; ++Folder) Recorded.Failing << Set.Guide(Folder);
    }
    EXPECT_EQ(Viewer.Show(Document, Set.Folders), Row.Shown);
    QStringList Opened;
    for (const QString& File : Recorded.Opened) Opened << Placeholder(File);
    QStringList Started;
    for (const QString& Line : Recorded.Started) Started << Placeholder(Line);
    EXPECT_EQ(Opened, Row.Opened);
    EXPECT_EQ(Started, Row.Started);

    if (Row.Shown != THelpViewer::TShown::Message) {
      EXPECT_TRUE(Recorded.Messages.isEmpty());
      continue;
    }
    ASSERT_EQ(Recorded.Messages.size(), 1);
    const QString& Message = Recorded.Messages.front();
    EXPECT_TRUE(Message.contains(Row.ChmPresent ? QDir::toNativeSeparators(Document) : QStringLiteral("mervane.chm")))
        << Message.toStdString();
    EXPECT_TRUE(Message.contains(QStringLiteral("CHM viewer such as xchm"))) << Message.toStdString();
    if (!Row.Browser) {
      EXPECT_TRUE(Message.contains(QStringLiteral("needs a web browser, and none was found")))
          << Message.toStdString();
    }
    if (!Row.ChmPresent) {
      for (const QString& Folder : Set.Folders) {
        EXPECT_TRUE(Message.contains(QDir::toNativeSeparators(Folder))) << Message.toStdString();
      }
    }
  }
}

// The decision itself, with stand-ins for xdg-mime and a viewer on a path of their own.
TEST(HelpViewer, AChmViewerIsTheDesktopsDefaultOrAKnownProgramOnThePath) {
  struct Case {
    const char* Name;
    const char* XdgMimeAnswer;  // nullptr: no xdg-mime at all
    bool ViewerOnPath;
    TChmViewer::TKind Expected;
  };
  const Case Cases[] = {
      {"the desktop names an application", "xchm.desktop", true, TChmViewer::TKind::Desktop},
      {"no association, xchm on the path", "", true, TChmViewer::TKind::Program},
      {"no association, no viewer", "", false, TChmViewer::TKind::None},
      {"no xdg-mime, xchm on the path", nullptr, true, TChmViewer::TKind::Program},
      {"nothing", nullptr, false, TChmViewer::TKind::None},
  };
  const QByteArray SavedPath = qgetenv("PATH");
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    QTemporaryDir Bin;
    const auto Script = [&Bin](const char* Name, const QByteArray& Body) {
      WriteScript(Bin, Name, Body);
    };
    if (Row.XdgMimeAnswer) {
      // Answers only the question the decision must ask.
      Script("xdg-mime", QByteArray("[ \"$*\" = \"query default application/vnd.ms-htmlhelp\" ] && echo '") +
                             Row.XdgMimeAnswer + "'\nexit 0\n");
    }
    if (Row.ViewerOnPath) Script("xchm", "exit 0\n");
    qputenv("PATH", Bin.path().toLocal8Bit());
    const TChmViewer Viewer = FindChmViewer();
    qputenv("PATH", SavedPath);
    EXPECT_EQ(Viewer.Kind, Row.Expected);
    if (Row.Expected == TChmViewer::TKind::Program) {
      EXPECT_EQ(Viewer.Program, QDir(Bin.path()).filePath(QStringLiteral("xchm")));
    }
  }
}

TEST(HelpViewer, ABrowserIsNamedByBrowserOrTheDesktopOrFoundOnThePath) {
  struct Case {
    const char* Name;
    const char* BrowserVariable;
    const char* HtmlDefault;  // xdg-mime's answer for text/html
    const char* OnPath;       // a program of that name on the path, or nullptr
    bool Expected;
  };
  const Case Cases[] = {
      {"$BROWSER set", "dillo", "", nullptr, true},
      {"the desktop's default for HTML", "", "firefox-esr.desktop", nullptr, true},
      {"x-www-browser on the path", "", "", "x-www-browser", true},
      {"a text browser on the path", "", "", "w3m", true},
      {"nothing", "", "", nullptr, false},
      {"a CHM viewer is no browser", "", "", "xchm", false},
  };
  const QByteArray SavedPath = qgetenv("PATH");
  const QByteArray SavedBrowser = qgetenv("BROWSER");
  const bool HadBrowser = qEnvironmentVariableIsSet("BROWSER");
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    QTemporaryDir Bin;
    const auto Script = [&Bin](const char* Name, const QByteArray& Body) {
      WriteScript(Bin, Name, Body);
    };
    Script("xdg-mime", QByteArray("[ \"$*\" = \"query default text/html\" ] && echo '") + Row.HtmlDefault +
                           "'\nexit 0\n");
    if (Row.OnPath) Script(Row.OnPath, "exit 0\n");
    qputenv("PATH", Bin.path().toLocal8Bit());
    qputenv("BROWSER", Row.BrowserVariable);
    const bool Found = BrowserAvailable();
    qputenv("PATH", SavedPath);
    if (HadBrowser) {
      qputenv("BROWSER", SavedBrowser);
    } else {
      qunsetenv("BROWSER");
    }
    EXPECT_EQ(Found, Row.Expected);
  }
}

// The window's part: F1 and the button look in the folders in order and hand the file found
// to the viewer, which with no CHM viewer opens the guide.
TEST(HelpFromTheWindow, F1ShowsTheGuideBesideTheChmNextToTheProgram) {
  SetApplicationTitle(QStringLiteral("Varbelo V2.1"));
  HelpFolderSet Set;
  WriteFile(Set.Chm(1), ChmContent);
  WriteFile(Set.Guide(1));
  WriteFile(Set.Guide(2));
  TDemoForm Form;
  Form.HelpFolders = [&] { return Set.Folders; };
  TRecordedHelp Recorded(Form.Help());
  Form.show();
  Form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));

  Form.Controls().Edit1->setFocus();
  QTest::keyClick(Form.Controls().Edit1, Qt::Key_F1);
  EXPECT_EQ(Recorded.Opened, QStringList{Set.Guide(1)});

  // A desktop that opens CHM files gets the file itself, from the button as well.
  Recorded.Chm = {TChmViewer::TKind::Desktop, {}};
  QTest::mouseClick(Form.Controls().SpeedButton5, Qt::LeftButton);
  EXPECT_EQ(Recorded.Opened, (QStringList{Set.Guide(1), Set.Chm(1)}));
  EXPECT_TRUE(Recorded.Messages.isEmpty());
}

// Only a regular file that starts as a CHM goes to an opener; a name that is a link to
// something else, or a folder, is not opened in whatever program its content suggests.
TEST(HelpViewer, OnlyARegularChmFileGoesToTheOpener) {
  using TKind = TChmViewer::TKind;
  struct Case {
    const char* Name;
    std::function<void(const HelpFolderSet&, const QString& Chm)> Make;
    bool Opened;
  };
  const Case Cases[] = {
      {"a CHM file", [](const HelpFolderSet&, const QString& Chm) { WriteFile(Chm, ChmContent); }, true},
      {"a link to a CHM file",
       [](const HelpFolderSet& Set, const QString& Chm) {
         const QString Target = QDir(Set.Folders[2]).filePath(QStringLiteral("real.chm"));
         WriteFile(Target, ChmContent);
         QFile::link(Target, Chm);
       },
       true},
      {"a link to another file",
       [](const HelpFolderSet& Set, const QString& Chm) {
         const QString Target = QDir(Set.Folders[2]).filePath(QStringLiteral("run.sh"));
         WriteFile(Target, "#!/bin/sh\necho gotcha\n");
         QFile::link(Target, Chm);
       },
       false},
      {"a file that is no CHM", [](const HelpFolderSet&, const QString& Chm) { WriteFile(Chm, "<html>"); }, false},
      {"a folder", [](const HelpFolderSet&, const QString& Chm) { QDir().mkpath(Chm); }, false},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    HelpFolderSet Set;
    Row.Make(Set, Set.Chm(1));
    WriteFile(Set.Guide(1), "<title>mervane</title>");
    THelpViewer Viewer;
    TRecordedHelp Recorded(Viewer);
    Recorded.Chm = {TKind::Desktop, {}};
    const THelpViewer::TShown Shown = Viewer.Show(Set.Chm(1), Set.Folders);
    EXPECT_EQ(Shown, Row.Opened ? THelpViewer::TShown::Chm : THelpViewer::TShown::Guide);
    EXPECT_EQ(Recorded.Opened, QStringList{Row.Opened ? Set.Chm(1) : Set.Guide(1)});
  }
}

// The desktop's opener is asked for its exit status: one that fails hands on to the guide.
TEST(HelpViewer, TheDesktopsOpenerReportsWhetherItShowedTheFile) {
  struct Case {
    const char* Name;
    QByteArray Script;  // the stand-in xdg-open's body; empty for none on the path
    bool Shown;
  };
  const Case Cases[] = {
      {"an opener that hands the file on", "exit 0\n", true},
      {"an opener that finds no handler", "echo 'no method available' >&2\nexit 4\n", false},
      {"an opener killed by a signal", "kill -9 $$\n", false},
  };
  const QByteArray SavedPath = qgetenv("PATH");
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    QTemporaryDir Bin;
    WriteScript(Bin, "xdg-open", Row.Script);
    qputenv("PATH", Bin.path().toLocal8Bit() + ":/usr/bin:/bin");
    EXPECT_EQ(OpenWithDesktop(QUrl::fromLocalFile(QStringLiteral("/nonexistent/mervane.chm")), 10000), Row.Shown);
  }
  qputenv("PATH", SavedPath);
}

}  // namespace

namespace {

TEST(HelpGuide, AChineseReaderGetsTheChineseGuideAndEveryoneElseTheEnglishOne) {
  struct Case {
    const char* Name;
    TLanguage Language;
    bool ChineseGuidePresent;
    const char* Opened;  // relative to the program's folder
  };
  const Case Cases[] = {
      {"Chinese", TLanguage::Chinese, true, "help/zh_CN/index.html"},
      {"English", TLanguage::English, true, "help/index.html"},
      {"Chinese, its guide missing", TLanguage::Chinese, false, "help/index.html"},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    HelpFolderSet Set;
    WriteFile(Set.Guide(1));
    if (Row.ChineseGuidePresent)
      WriteFile(QDir(Set.Folders[1]).filePath(QStringLiteral("help/zh_CN/index.html")));
    THelpViewer Viewer;
    Viewer.GuideNames = HelpGuideNames(Row.Language);
    TRecordedHelp Recorded(Viewer);
    EXPECT_EQ(Viewer.Show(Set.Chm(0), Set.Folders), THelpViewer::TShown::Guide);
    EXPECT_EQ(Recorded.Opened,
              QStringList{QDir(Set.Folders[1]).filePath(QString::fromLatin1(Row.Opened))});
  }
  // The viewer the window makes reads the window's language.
  EXPECT_EQ(THelpViewer().GuideNames, HelpGuideNames(TLanguage::English));
  const TWindowLanguage Chinese(TLanguage::Chinese);
  ASSERT_EQ(Chinese.Language(), TLanguage::Chinese);
  EXPECT_EQ(THelpViewer().GuideNames, HelpGuideNames(TLanguage::Chinese));
}

// The guide in the source tree: the same pages in both languages, each declaring its
// language and character set and naming CJK faces first (a browser that does not fall back
// from face to face shows boxes for the characters otherwise), every link to a page there.
TEST(HelpGuide, BothLanguagesHaveEveryPageWithTheirLanguageAndFacesThatHoldChinese) {
  const QDir English(QStringLiteral(MERVANE_SOURCE_DIR "/app/help"));
  const QDir Chinese(English.filePath(QStringLiteral("zh_CN")));
  const QStringList Pages = English.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
  ASSERT_EQ(Pages.size(), 4);
  EXPECT_EQ(Chinese.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name), Pages);
  const QRegularExpression Link(QStringLiteral("href=\"([^\"#]+)"));
  for (const auto& [Folder, Language] : {std::pair{English, "en"}, std::pair{Chinese, "zh-CN"}}) {
    for (const QString& Page : Pages) {
      SCOPED_TRACE((Folder.dirName() + u'/' + Page).toStdString());
      QFile File(Folder.filePath(Page));
      ASSERT_TRUE(File.open(QIODevice::ReadOnly));
      const QString Html = QString::fromUtf8(File.readAll());
      EXPECT_TRUE(
          Html.contains(QStringLiteral("<html lang=\"%1\">").arg(QString::fromLatin1(Language))));
      EXPECT_TRUE(Html.contains(QStringLiteral("charset=utf-8")));
      const QRegularExpressionMatch Faces =
          QRegularExpression(QStringLiteral("font-family: ([^;]+);")).match(Html);
      ASSERT_TRUE(Faces.hasMatch());
      EXPECT_TRUE(Faces.captured(1).startsWith(
          QStringLiteral("\"Noto Sans CJK SC\", \"WenQuanYi Micro Hei\"")));
      EXPECT_TRUE(Faces.captured(1).endsWith(QStringLiteral("sans-serif")));
      for (const QRegularExpressionMatch& Target : Link.globalMatch(Html)) {
        EXPECT_TRUE(QFileInfo(Folder.filePath(Target.captured(1))).isFile())
            << Target.captured(1).toStdString();
      }
    }
  }
}

}  // namespace
