#include "Help.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <array>

#include "ErrorBox.h"
#include "HelpFolders.h"
#include "Language.h"

namespace {

constexpr char ChmType[] = "application/vnd.ms-htmlhelp";
constexpr char HtmlType[] = "text/html";
// CHM viewers that Debian packages, tried when the desktop names none for the type.
constexpr std::array<const char*, 4> KnownChmViewers = {"xchm", "kchmviewer", "uchmviewer", "chmsee"};
// The browsers xdg-open tries by name when nothing else names one, graphical ones first.
constexpr std::array<const char*, 11> KnownBrowsers = {
    "x-www-browser", "firefox", "firefox-esr", "chromium", "epiphany", "konqueror",
    "www-browser", "links2", "elinks", "lynx", "w3m"};
// xdg-mime answers at once; a hung one must not hold the window.
constexpr int XdgMimeTimeoutMs = 3000;
// The desktop's opener hands a file on and exits within moments; where it runs the viewer
// itself it is still running after this, and the viewer is showing the file.
constexpr int OpenerWaitMs = 3000;
// ITSF: the first four bytes of every compiled HTML help file.
constexpr char ChmSignature[] = "ITSF";
constexpr qint64 ChmSignatureLength = 4;

QString DesktopDefaultFor(const char* MimeType) {
  QProcess Query;
  Query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(MimeType)});
  if (!Query.waitForFinished(XdgMimeTimeoutMs)) {
    Query.kill();
    Query.waitForFinished();
    return {};
  }
  if (Query.exitStatus() != QProcess::NormalExit || Query.exitCode() != 0) return {};
  return QString::fromLocal8Bit(Query.readAllStandardOutput()).trimmed();
}

}  // namespace

QStringList DefaultHelpFolders() {
  return {QDir::currentPath(), QCoreApplication::applicationDirPath(),
          QString::fromUtf8(InstalledHelpFolder)};
}

QString FindHelpFile(const QStringList& Folders, const QString& Name) {
  for (const QString& Folder : Folders) {
    const QString Candidate = QDir(Folder).absoluteFilePath(Name);
    if (QFileInfo(Candidate).isFile()) return Candidate;
  }
  return Folders.isEmpty() ? Name : QDir(Folders.front()).absoluteFilePath(Name);
}

TChmViewer FindChmViewer() {
  if (!DesktopDefaultFor(ChmType).isEmpty()) return {TChmViewer::TKind::Desktop, {}};
  for (const char* Viewer : KnownChmViewers) {
    const QString Program = QStandardPaths::findExecutable(QString::fromLatin1(Viewer));
    if (!Program.isEmpty()) return {TChmViewer::TKind::Program, Program};
  }
  return {};
}

bool BrowserAvailable() {
  if (!qEnvironmentVariableIsEmpty("BROWSER")) return true;
  if (!DesktopDefaultFor(HtmlType).isEmpty()) return true;
  for (const char* Browser : KnownBrowsers) {
    if (!QStandardPaths::findExecutable(QString::fromLatin1(Browser)).isEmpty()) return true;
  }
  return false;
}

bool IsChmFile(const QString& File) {
  const QFileInfo Info(File);
  if (!Info.isFile()) return false;
  QFile Chm(Info.canonicalFilePath());
  if (!Chm.open(QIODevice::ReadOnly)) return false;
  return Chm.read(ChmSignatureLength) == QByteArray(ChmSignature, ChmSignatureLength);
}

bool OpenWithDesktop(const QUrl& Url, int WaitMs) {
  const QString Opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  // Without xdg-open (other systems) the platform's own opener answers for itself.
  if (Opener.isEmpty()) return QDesktopServices::openUrl(Url);
  // Owned by the application, not this call: an opener still running when the wait ends
  // must not be killed with its QProcess; it deletes itself once it exits.
  auto* Process = new QProcess(QCoreApplication::instance());
  QObject::connect(Process, &QProcess::finished, Process, &QObject::deleteLater);
  Process->start(Opener, {Url.toString(QUrl::FullyEncoded)});
  if (!Process->waitForStarted(WaitMs)) {
    delete Process;
    return false;
  }
  if (!Process->waitForFinished(WaitMs)) return true;
  return Process->exitStatus() == QProcess::NormalExit && Process->exitCode() == 0;
}

QStringList HelpGuideNames(TLanguage Language) {
  const QString English = QString::fromLatin1(HelpGuideName);
  if (Language == TLanguage::Chinese) return {QString::fromLatin1(ChineseHelpGuideName), English};
  return {English};
}

THelpViewer::THelpViewer()
    : GuideNames(HelpGuideNames(WindowLanguage())),
      ChmViewer(FindChmViewer),
      HasBrowser(BrowserAvailable),
      OpenUrl([](const QUrl& Url) { return OpenWithDesktop(Url, OpenerWaitMs); }),
      StartProgram([](const QString& Program, const QStringList& Arguments) {
        return QProcess::startDetached(Program, Arguments);
      }),
      ShowMessage(
          [](const QString& Text) { QMessageBox::warning(nullptr, ApplicationTitle(), Text); }) {}

bool THelpViewer::OpenChm(const QString& Document) const {
  if (!IsChmFile(Document)) return false;
  const TChmViewer Viewer = ChmViewer();
  switch (Viewer.Kind) {
    case TChmViewer::TKind::Desktop:
      return OpenUrl(QUrl::fromLocalFile(Document));
    case TChmViewer::TKind::Program:
      return StartProgram(Viewer.Program, {Document});
    case TChmViewer::TKind::None:
      break;
  }
  return false;
}

THelpViewer::TShown THelpViewer::Show(const QString& Document, const QStringList& Folders) const {
  if (OpenChm(Document)) return TShown::Chm;

  QStringList GuideFolders = {QFileInfo(Document).absolutePath()};
  for (const QString& Folder : Folders) {
    const QString Absolute = QDir(Folder).absolutePath();
    if (!GuideFolders.contains(Absolute)) GuideFolders << Absolute;
  }
  QString Guide;
  for (const QString& Name : GuideNames) {
    for (const QString& Folder : GuideFolders) {
      const QString Candidate = QDir(Folder).absoluteFilePath(Name);
      if (QFileInfo(Candidate).isFile()) {
        Guide = Candidate;
        break;
      }
    }
    if (!Guide.isEmpty()) break;
  }
  const bool Browser = !Guide.isEmpty() && HasBrowser();
  if (!Guide.isEmpty() && Browser && OpenUrl(QUrl::fromLocalFile(Guide))) return TShown::Guide;

  const auto Text = [](const char* Source) {
    return QCoreApplication::translate(HelpContext, Source);
  };
  const QString Missing =
      IsChmFile(Document)
          ? Text(QT_TRANSLATE_NOOP("THelpViewer",
                                   "No program on this computer opens the help file\n%1."))
                .arg(QDir::toNativeSeparators(Document))
      : QFileInfo(Document).exists()
          ? Text(QT_TRANSLATE_NOOP("THelpViewer", "The help file\n%1\nis not a CHM file."))
                .arg(QDir::toNativeSeparators(Document))
          : Text(QT_TRANSLATE_NOOP("THelpViewer", "The help file %1 was not found in:\n%2."))
                .arg(QFileInfo(Document).fileName(),
                     QDir::toNativeSeparators(GuideFolders.join(QStringLiteral("\n"))));
  const QString GuideState =
      Guide.isEmpty()
          ? Text(QT_TRANSLATE_NOOP("THelpViewer", "Its HTML guide (%1) was not found either."))
                .arg(GuideNames.isEmpty() ? QString() : GuideNames.front())
      : Browser
          ? Text(QT_TRANSLATE_NOOP("THelpViewer",
                                   "Its HTML guide %1 could not be opened in a web browser."))
                .arg(QDir::toNativeSeparators(Guide))
          : Text(QT_TRANSLATE_NOOP("THelpViewer",
                                   "Its HTML guide %1 needs a web browser, and none was found."))
                .arg(QDir::toNativeSeparators(Guide));
  ShowMessage(
      Text(QT_TRANSLATE_NOOP("THelpViewer",
                             "%1\n\n%2\n\nTo read the help, install a CHM viewer such as xchm "
                             "(or a web browser for the HTML guide)."))
          .arg(Missing, GuideState));
  return TShown::Message;
}
