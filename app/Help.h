// Finding and showing the help: the CHM file in the working directory, next to the program
// or in the installed data folder; where nothing opens a CHM (the usual case on Linux), the
// HTML guide it is built from, in the browser; where that fails too, a message that names
// the file and what is missing. The user always sees something.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

#include "Language.h"

inline constexpr char HelpFileName[] = "mervane.chm";
// The HTML guide, relative to a folder that holds the help file: in English, and in
// Chinese in a folder of its own.
inline constexpr char HelpGuideName[] = "help/index.html";
inline constexpr char ChineseHelpGuideName[] = "help/zh_CN/index.html";
// The help's messages are translated in this context.
inline constexpr char HelpContext[] = "THelpViewer";

// The guides a language's user reads, in the order they are looked for: the language's
// own, then the English one.
QStringList HelpGuideNames(TLanguage Language);

// Where the help is looked for, in order: the working directory, the program's folder and
// the installed data folder.
QStringList DefaultHelpFolders();

// The first of Folders that holds Name; the first folder's one when none does, so that the
// message about a missing file names the place it was expected first.
QString FindHelpFile(const QStringList& Folders, const QString& Name);

// How this computer opens a CHM file: through the desktop's association for the type, with
// a known viewer found on the path, or not at all.
struct TChmViewer {
  enum class TKind { None, Desktop, Program };
  TKind Kind = TKind::None;
  QString Program;  // the viewer's path, for TKind::Program
};

// Decided before anything is opened: in a session without a desktop environment the
// desktop's opener hands any file it has no association for to $BROWSER, which would
// "succeed" by showing the CHM's bytes in a browser.
TChmViewer FindChmViewer();

// Whether the desktop's opener has a browser to hand the HTML guide to: one associated with
// HTML, $BROWSER, or one of the browsers it tries by name. It reports success once it has
// started, so a missing browser would otherwise pass in silence.
bool BrowserAvailable();

// Whether File is a regular file (at the end of any links) that starts with the CHM
// format's signature: anything else handed to the desktop's opener would open in whatever
// program its content suggests.
bool IsChmFile(const QString& File);

// Hands Url to the desktop's opener and reports whether it showed it: false when the opener
// cannot start or exits with an error within WaitMs; an opener still running then (one that
// shows the file itself) counts as shown and is left running.
bool OpenWithDesktop(const QUrl& Url, int WaitMs);

class THelpViewer {
 public:
  enum class TShown { Chm, Guide, Message };

  // The seams, set to the real things: the guides in the window's language, the viewer
  // decision, whether a browser exists, the desktop's opener, a program start and the
  // message box.
  THelpViewer();
  QStringList GuideNames;
  std::function<TChmViewer()> ChmViewer;
  std::function<bool()> HasBrowser;
  std::function<bool(const QUrl&)> OpenUrl;
  std::function<bool(const QString& Program, const QStringList& Arguments)> StartProgram;
  std::function<void(const QString& Text)> ShowMessage;

  // Shows Document, a CHM file that may be missing. The guide is looked for beside the
  // document first, then in Folders, each of GuideNames in turn.
  TShown Show(const QString& Document, const QStringList& Folders) const;

 private:
  bool OpenChm(const QString& Document) const;
};
