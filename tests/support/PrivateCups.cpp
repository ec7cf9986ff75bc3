#include "PrivateCups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#ifndef MERVANE_PRIVATE_CUPS
#error "MERVANE_PRIVATE_CUPS names the private-cups script"
#endif

namespace {

constexpr int CommandTimeoutMs = 60000;

// The socket's path must stay short (107 bytes): the folder lies directly under /tmp.
QString NewFolder() {
  QTemporaryDir Made(QStringLiteral("/tmp/mervane-cups-XXXXXX"));
  if (!Made.isValid()) return {};
  Made.setAutoRemove(false);
  return Made.path();
}

struct TFinished {
  bool Ok = false;
  QString Error;
};

TFinished RunToEnd(const QString& Program, const QStringList& Arguments) {
  QProcess Process;
  Process.setStandardOutputFile(QProcess::nullDevice());
  Process.start(Program, Arguments);
  if (!Process.waitForFinished(CommandTimeoutMs)) {
    Process.kill();
    Process.waitForFinished();
    return {false, Program + " did not finish: " + Process.errorString()};
  }
  const QString Error = QString::fromLocal8Bit(Process.readAllStandardError());
  const bool Ok = Process.exitStatus() == QProcess::NormalExit && Process.exitCode() == 0;
  return {Ok, Ok ? QString() : Program + ": " + Error};
}

}  // namespace

TPrivateCups::TPrivateCups() : FFolder(NewFolder()) {
  if (FFolder.isEmpty()) {
    FError = QStringLiteral("no folder for the scheduler under /tmp");
    return;
  }
  if (qEnvironmentVariableIsSet("CUPS_SERVER")) FEarlierServer = qgetenv("CUPS_SERVER");
  const TFinished Start =
      RunToEnd(QStringLiteral(MERVANE_PRIVATE_CUPS), {QStringLiteral("start"), FFolder});
  qputenv("CUPS_SERVER", Socket().toLocal8Bit());
  FStarted = Start.Ok;
  FError = Start.Error;
}

TPrivateCups::~TPrivateCups() {
  if (!FFolder.isEmpty())
    RunToEnd(QStringLiteral(MERVANE_PRIVATE_CUPS), {QStringLiteral("stop"), FFolder});
  if (FEarlierServer) {
    qputenv("CUPS_SERVER", *FEarlierServer);
  } else {
    qunsetenv("CUPS_SERVER");
  }
}

long TPrivateCups::Pid() const {
  QFile File(FFolder + "/cupsd.pid");
  if (!File.open(QIODevice::ReadOnly)) return 0;
  return File.readAll().trimmed().toLong();
}

std::optional<QString> TPrivateCups::Run(const QString& Program,
                                         const QStringList& Arguments) const {
  // CUPS_SERVER is this scheduler's for as long as this object lives.
  const TFinished Finished = RunToEnd(Program, Arguments);
  if (Finished.Ok) return std::nullopt;
  return Finished.Error;
}

QByteArray TPrivateCups::AwaitJob(const QString& Queue, int Id, int TimeoutMs) const {
  // The backend renames a job's file into place once it is complete.
  QFile File(FFolder + "/out/" + Queue + "-" + QString::number(Id));
  QElapsedTimer Clock;
  Clock.start();
  while (!File.exists()) {
    if (Clock.elapsed() > TimeoutMs) return {};
    QThread::msleep(50);
  }
  if (!File.open(QIODevice::ReadOnly)) return {};
  return File.readAll();
}

QStringList TPrivateCups::ReceivedJobs() const {
  QStringList Names = QDir(FFolder + "/out").entryList(QDir::Files);
  Names.removeIf([](const QString& Name) { return Name.endsWith(QStringLiteral(".part")); });
  Names.sort();
  return Names;
}
