// How a batch writes its files: a new name is created in place and an existing file is
// replaced whole; a row that cannot be written reports why and leaves no file of its own,
// and the rows beside it are written; links are followed, as a single save follows them.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "FolderEvents.h"

namespace {

const QByteArray OldContent = "the previous content";

// Every name in Folder, links and folders included.
QStringList Entries(const QString& Folder) {
  return QDir(Folder).entryList(
      QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

struct stat StatusOf(const QString& Path, bool FollowLinks) {
  struct stat Status {};
  const QByteArray Name = QFile::encodeName(Path);
  (FollowLinks ? ::stat : ::lstat)(Name.constData(), &Status);
  return Status;
}

bool MakeLink(const QString& Target, const QString& Link) {
  return ::symlink(QFile::encodeName(Target).constData(), QFile::encodeName(Link).constData()) == 0;
}

bool IsPng(const QString& Path) { return ReadAll(Path).startsWith("\x89PNG") && !QImage(Path).isNull(); }

std::string RowFailure(int Row, const char* What, const QString& File, const char* Reason) {
  return "mervane-cli: row " + std::to_string(Row) + ": " + What + " \"" + File.toStdString() +
         "\": " + Reason;
}

TEST(CliBatchFiles, NewNamesAreCreatedAndExistingFilesReplacedWhole) {
  const QTemporaryDir Folder;
  const QDir Dir(Folder.path());
  ASSERT_TRUE(Dir.mkdir("out"));
  ASSERT_TRUE(Dir.mkdir("elsewhere"));
  const QString Out = Folder.filePath("out");
  const QString Existing = Out + "/existing.png";
  const QString Target = Folder.filePath("elsewhere/target.png");
  const QString NotYet = Folder.filePath("elsewhere/not-yet.png");
  ASSERT_TRUE(WriteAll(Existing, OldContent));
  ASSERT_TRUE(QFile::setPermissions(Existing, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
  ASSERT_TRUE(WriteAll(Target, OldContent));
  ASSERT_TRUE(MakeLink(Target, Out + "/link.png"));
  ASSERT_TRUE(MakeLink(NotYet, Out + "/dangling.png"));
  const QString Table = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(Table, "text,output\n"
                              "4006381333931,out/new.png\n"
                              "4006381333931,out/existing.png\n"
                              "4006381333931,out/link.png\n"
                              "4006381333931,out/dangling.png\n"));
  for (const char* Jobs : {"1", "4"}) {
    SCOPED_TRACE(std::string("jobs ") + Jobs);
    // Taken anew each round: an inode the last round freed may be the next file's.
    const ino_t ExistingInode = StatusOf(Existing, false).st_ino;
    const ino_t TargetInode = StatusOf(Target, false).st_ino;
    TChildSetup Setup;
    Setup.WorkingFolder = Folder.path().toStdString();
    const TRun Run = RunCli({"batch", Table, "--type", "EAN_13", "--jobs", Jobs}, Setup);
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(Run.Err, "mervane-cli: 4 written, 0 failed\n");
    EXPECT_EQ(Entries(Out), (QStringList{"dangling.png", "existing.png", "link.png", "new.png"}))
        << "a file beside the destinations was left";
    EXPECT_TRUE(IsPng(Out + "/new.png"));
    // Replaced by a new file renamed over it, never rewritten in place, and with its mode.
    EXPECT_TRUE(IsPng(Existing));
    EXPECT_NE(StatusOf(Existing, false).st_ino, ExistingInode);
    EXPECT_EQ(StatusOf(Existing, false).st_mode & 07777, 0640u);
    // Links stay links; the files at their ends get the pictures.
    EXPECT_TRUE(S_ISLNK(StatusOf(Out + "/link.png", false).st_mode));
    EXPECT_TRUE(S_ISLNK(StatusOf(Out + "/dangling.png", false).st_mode));
    EXPECT_TRUE(IsPng(Target));
    EXPECT_NE(StatusOf(Target, false).st_ino, TargetInode);
    EXPECT_TRUE(IsPng(NotYet));
  }
}

TEST(CliBatchFiles, ARowThatCannotBeWrittenLeavesNoFileOfItsOwnAndTheOthersAreWritten) {
  const QTemporaryDir Folder;
  const QDir Dir(Folder.path());
  ASSERT_TRUE(Dir.mkdir("out"));
  ASSERT_TRUE(Dir.mkdir("out/folder.png"));
  ASSERT_TRUE(Dir.mkdir("elsewhere"));
  const QString Out = Folder.filePath("out");
  ASSERT_TRUE(MakeLink(Folder.filePath("elsewhere"), Out + "/link-to-folder.png"));
  ASSERT_TRUE(WriteAll(Out + "/old-large.png", OldContent));
  // A small picture fits under the limit below; a large one (about 85 KiB) does not, and
  // its write fails part-way with EFBIG.
  const char* Small = "EAN_13,4006381333931,300,100,1";
  const char* Large = "CODE39,ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGH,1200,200,2";
  const std::string Table = std::string("type,text,dpi,font-scaling,module-width,output\n") + Small +
                            ",out/small.png\n" + Large + ",out/new-large.png\n" + Small +
                            ",out/folder.png\n" + Small + ",out/link-to-folder.png\n" + Large +
                            ",out/old-large.png\n" + Small + ",out/after.png\n";
  const QString TableFile = Folder.filePath("rows.csv");
  ASSERT_TRUE(WriteAll(TableFile, QByteArray::fromStdString(Table)));
  const QStringList Before = Entries(Out);
  for (const char* Jobs : {"1", "4"}) {
    SCOPED_TRACE(std::string("jobs ") + Jobs);
    TChildSetup Setup;
    Setup.WorkingFolder = Folder.path().toStdString();
    Setup.FileSizeLimit = 20000;
    const TRun Run = RunCli({"batch", TableFile, "--jobs", Jobs}, Setup);
    EXPECT_EQ(Run.Signal, 0);
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Lines(Run.Err),
              (std::vector<std::string>{
                  RowFailure(2, "Cannot write file", "out/new-large.png", "File too large"),
                  RowFailure(3, "Cannot write file", "out/folder.png", "not a regular file"),
                  RowFailure(4, "Cannot write file", "out/link-to-folder.png", "not a regular file"),
                  RowFailure(5, "Cannot write file", "out/old-large.png", "File too large"),
                  "mervane-cli: 2 written, 4 failed"}));
    QStringList Expected = Before;
    Expected << "after.png" << "small.png";
    Expected.sort();
    EXPECT_EQ(Entries(Out), Expected) << "a failed row left a file";
    EXPECT_TRUE(IsPng(Out + "/small.png"));
    EXPECT_TRUE(IsPng(Out + "/after.png"));
    EXPECT_EQ(ReadAll(Out + "/old-large.png"), OldContent);
    EXPECT_TRUE(QFileInfo(Out + "/folder.png").isDir());
    EXPECT_EQ(Entries(Folder.filePath("elsewhere")), QStringList());
    QFile::remove(Out + "/small.png");
    QFile::remove(Out + "/after.png");
  }
}

TEST(CliBatchFiles, AFolderTheUserMayNotWriteFailsEachOfItsRowsAndStaysEmpty) {
  const QTemporaryDir Base;
  // Root may write any folder: the batch runs as another user there.
  TChildSetup Setup;
  mode_t FolderMode = 0555;
  if (::geteuid() == 0) {
    const passwd* Nobody = ::getpwnam("nobody");
    if (Nobody == nullptr) GTEST_SKIP() << "no user \"nobody\" to run the batch as";
    Setup.User = TUser{Nobody->pw_uid, Nobody->pw_gid};
    FolderMode = 0755;
  }
  ASSERT_EQ(::chmod(QFile::encodeName(Base.path()).constData(), 0755), 0) << std::strerror(errno);
  const QString Out = Base.filePath("read-only");
  ASSERT_TRUE(QDir().mkdir(Out));
  const QString Table = Base.filePath("rows.txt");
  ASSERT_TRUE(WriteAll(Table, "4006381333931\n9780201379624\n"));
  ASSERT_EQ(::chmod(QFile::encodeName(Table).constData(), 0644), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(Out).constData(), FolderMode), 0);

  const TRun Run = RunCli({"batch", Table, "--type", "EAN_13", "--no-text", "--output", Out + "/{row}.png"}, Setup);
  ::chmod(QFile::encodeName(Out).constData(), 0755);
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Lines(Run.Err),
            (std::vector<std::string>{
                RowFailure(1, "Cannot create file", Out + "/1.png", "Permission denied"),
                RowFailure(2, "Cannot create file", Out + "/2.png", "Permission denied"),
                "mervane-cli: 0 written, 2 failed"}));
  EXPECT_EQ(Entries(Out), QStringList());
}

}  // namespace
