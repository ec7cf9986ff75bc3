// The tests' own scheduler: it takes jobs on its two queues and leaves nothing behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "PrivateCups.h"

namespace {

QString Output(const QString& Program, const QStringList& Arguments) {
  QProcess Process;
  Process.start(Program, Arguments);
  Process.waitForFinished(60000);
  return QString::fromLocal8Bit(Process.readAllStandardOutput());
}

TEST(PrivateCups, TakesJobsOnItsQueuesAndIsGoneWithItsFolderOnceStopped) {
  qputenv("CUPS_SERVER", "/nonexistent/earlier.sock");
  long Pid = 0;
  QString Folder;
  {
    const TPrivateCups Cups;
    ASSERT_TRUE(Cups.Started()) << Cups.Error().toStdString();
    Pid = Cups.Pid();
    Folder = Cups.Folder();
    ASSERT_GT(Pid, 0);
    EXPECT_EQ(kill(static_cast<pid_t>(Pid), 0), 0);
    EXPECT_EQ(qgetenv("CUPS_SERVER"), Cups.Socket().toLocal8Bit());

    const QString Devices = Output(QStringLiteral("lpstat"), {QStringLiteral("-v")});
    EXPECT_TRUE(Devices.contains(QStringLiteral("mervane-pdf: folder:") + Folder + "/out"))
        << Devices.toStdString();
    EXPECT_TRUE(Devices.contains(QStringLiteral("mervane-raw: folder:") + Folder + "/out"))
        << Devices.toStdString();

    // A raw job's bytes arrive as sent, zero bytes included, as often as its copies say.
    const QString Bytes = Folder + "/bytes";
    QFile File(Bytes);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(QByteArray("^XA\0\x01\xff^XZ", 9));
    File.close();
    EXPECT_EQ(Cups.Run(QStringLiteral("lp"),
                       {QStringLiteral("-d"), TPrivateCups::RawQueue, QStringLiteral("-o"),
                        QStringLiteral("raw"), QStringLiteral("-n"), QStringLiteral("2"), Bytes}),
              std::nullopt);
    EXPECT_EQ(Cups.AwaitJob(TPrivateCups::RawQueue, 1),
              QByteArray("^XA\0\x01\xff^XZ^XA\0\x01\xff^XZ", 18));
  }
  EXPECT_NE(kill(static_cast<pid_t>(Pid), 0), 0) << "the scheduler still runs";
  EXPECT_FALSE(QFileInfo::exists(Folder));
  EXPECT_EQ(qgetenv("CUPS_SERVER"), QByteArray("/nonexistent/earlier.sock"));
  qunsetenv("CUPS_SERVER");
}

}  // namespace
