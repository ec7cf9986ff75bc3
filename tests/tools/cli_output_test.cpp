// mervane-cli where its output cannot go: past the file-size limit, onto a full disk, onto
// a node that is not a regular file, into a standard output that takes nothing. Each ends
// in one line naming the reason and exit status 1, and leaves every file as it was.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>

#include "CliRunner.h"

namespace {

// A PNG of about 85 KiB (the text's grey edges are what keeps it larger than the small
// disk below) and a BMP of about 46 MiB, both made in well under a second.
const QStringList LargeBarcode = {"--type", "CODE39", "--text", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGH",
                                  "--dpi", "1200", "--font-scaling", "200", "--module-width", "2"};
// A PNG and a BMP of a few KiB.
const QStringList SmallBarcode = {"--type", "EAN_8", "--text", "4711000"};

const QByteArray OldContent = "the previous content";

// Every name in Folder, special files and dangling links included.
QStringList Entries(const QString& Folder) {
  return QDir(Folder).entryList(
      QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

std::string CannotWrite(const QString& File, const char* Reason) {
  return "mervane-cli: Cannot write file \"" + File.toStdString() + "\": " + Reason + "\n";
}

TEST(CliOutput, FileSizeLimitFailsTheWriteWithItsReason) {
  const struct {
    const char* Name;
    const char* File;
    bool Existing;
  } Cases[] = {
      {"new PNG", "new.png", false},
      {"new BMP", "new.bmp", false},
      {"existing PNG", "old.png", true},
      {"existing BMP", "old.BMP", true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QTemporaryDir Folder;
    const QString File = Folder.filePath(Case.File);
    if (Case.Existing) {
      ASSERT_TRUE(WriteAll(File, OldContent));
    }
    const QStringList Before = Entries(Folder.path());

    TChildSetup Limited;
    Limited.FileSizeLimit = 20000;
    const TRun Run = RunCli(LargeBarcode + QStringList{"--output", File}, Limited);
    EXPECT_EQ(Run.Signal, 0) << "killed by signal " << Run.Signal;
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, CannotWrite(File, "File too large"));
    EXPECT_EQ(Run.Out, "");
    EXPECT_EQ(Entries(Folder.path()), Before) << "a file left behind";
    if (Case.Existing) {
      EXPECT_EQ(ReadAll(File), OldContent);
    }
  }
}

// A tmpfs of 64 KiB, unmounted again when the test ends.
class TSmallDisk {
 public:
  explicit TSmallDisk(const QString& Folder) : Folder(QFile::encodeName(Folder).toStdString()) {
    Mounted = mount("tmpfs", this->Folder.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!Mounted) Error = std::strerror(errno);
  }
  ~TSmallDisk() {
    if (Mounted) umount2(Folder.c_str(), MNT_DETACH);
  }
  TSmallDisk(const TSmallDisk&) = delete;
  TSmallDisk& operator=(const TSmallDisk&) = delete;

  bool Mounted = false;
  std::string Error;

 private:
  std::string Folder;
};

// Writes zeros to Path until the disk refuses more; true when it refused for want of space.
bool FillDisk(const QString& Path) {
  QFile Filler(Path);
  if (!Filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
  const QByteArray Block(4096, '\0');
  while (Filler.write(Block) == Block.size()) {
  }
  // The last block may have gone in part; the next write is the one that fails.
  Filler.write(Block);
  return Filler.error() == QFileDevice::ResourceError;
}

TEST(CliOutput, FullDiskFailsTheWriteWithItsReason) {
  const struct {
    const char* Name;
    const QStringList& Barcode;
    const char* File;
    bool FullBefore;  // else the image itself is larger than the disk
    bool Existing;
  } Cases[] = {
      {"PNG larger than the disk", LargeBarcode, "large.png", false, true},
      {"BMP larger than the disk", LargeBarcode, "large.bmp", false, false},
      {"small PNG on a full disk", SmallBarcode, "small.png", true, false},
      {"small BMP on a full disk", SmallBarcode, "small.bmp", true, true},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QTemporaryDir Folder;
    const TSmallDisk Disk(Folder.path());
    if (!Disk.Mounted) {
      GTEST_SKIP() << "cannot mount a tmpfs of 64 KiB (" << Disk.Error
                   << "); CliOutput.FileSizeLimitFailsTheWriteWithItsReason covers the same "
                      "write path with EFBIG";
    }
    const QString File = Folder.filePath(Case.File);
    if (Case.Existing) {
      ASSERT_TRUE(WriteAll(File, OldContent));
    }
    if (Case.FullBefore) {
      ASSERT_TRUE(FillDisk(Folder.filePath("filler")));
    }
    const QStringList Before = Entries(Folder.path());

    const TRun Run = RunCli(Case.Barcode + QStringList{"--output", File});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, CannotWrite(File, "No space left on device"));
    EXPECT_EQ(Entries(Folder.path()), Before) << "a file left behind";
    if (Case.Existing) {
      EXPECT_EQ(ReadAll(File), OldContent);
    }
  }
}

// What a node is, to see that it was not replaced.
struct TNode {
  mode_t Type = 0;
  ino_t Inode = 0;
  std::string LinkTarget;

  bool operator==(const TNode& Other) const {
    return Type == Other.Type && Inode == Other.Inode && LinkTarget == Other.LinkTarget;
  }
};

TNode NodeOf(const QString& Path) {
  const QByteArray Name = QFile::encodeName(Path);
  TNode Node;
  struct stat Status {};
  if (lstat(Name.constData(), &Status) != 0) return Node;
  Node.Type = Status.st_mode & S_IFMT;
  Node.Inode = Status.st_ino;
  char Target[4096];
  const ssize_t Length = readlink(Name.constData(), Target, sizeof Target);
  if (Length > 0) Node.LinkTarget.assign(Target, static_cast<std::size_t>(Length));
  return Node;
}

bool MakeLink(const QString& Target, const QString& Link) {
  return symlink(QFile::encodeName(Target).constData(), QFile::encodeName(Link).constData()) == 0;
}

// The device is a node of our own, with the numbers of /dev/null: should the check ever
// fail, the save replaces that node, never the system's.
bool MakeDevice(const QString& Path) {
  return mknod(QFile::encodeName(Path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

TEST(CliOutput, NodesThatAreNotRegularFilesAreRefusedAndKept) {
  const struct {
    const char* Name;
    const char* Reason;
    bool (*Make)(const QDir& Folder, const QString& Output);
    bool Device;  // needs the right to make device nodes
  } Cases[] = {
      {"named pipe", "not a regular file",
       [](const QDir&, const QString& Output) {
         return mkfifo(QFile::encodeName(Output).constData(), 0644) == 0;
       },
       false},
      {"device", "not a regular file",
       [](const QDir&, const QString& Output) { return MakeDevice(Output); }, true},
      {"link to a device", "not a regular file",
       [](const QDir& Folder, const QString& Output) {
         return MakeDevice(Folder.filePath("device")) && MakeLink("device", Output);
       },
       true},
      {"link to a named pipe", "not a regular file",
       [](const QDir& Folder, const QString& Output) {
         return mkfifo(QFile::encodeName(Folder.filePath("pipe")).constData(), 0644) == 0 &&
                MakeLink("pipe", Output);
       },
       false},
      {"folder", "not a regular file",
       [](const QDir& Folder, const QString& Output) { return Folder.mkdir(Output); }, false},
      {"link to a folder", "not a regular file",
       [](const QDir& Folder, const QString& Output) {
         return Folder.mkdir("folder") && MakeLink("folder", Output);
       },
       false},
      {"loop of links", "too many levels of symbolic links",
       [](const QDir& Folder, const QString& Output) {
         return MakeLink("other.png", Output) &&
                MakeLink(QFileInfo(Output).fileName(), Folder.filePath("other.png"));
       },
       false},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QTemporaryDir Folder;
    const QString Output = Folder.filePath("out.png");
    if (!Case.Make(QDir(Folder.path()), Output)) {
      // Only root may make device nodes; the pipes take the same path through the check.
      ASSERT_TRUE(Case.Device && errno == EPERM) << std::strerror(errno);
      std::cout << "[   NOTE   ] " << Case.Name << " left out: no right to make a device node\n";
      continue;
    }
    const QStringList Before = Entries(Folder.path());
    const TNode Node = NodeOf(Output);

    const TRun Run = RunCli(SmallBarcode + QStringList{"--output", Output});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, CannotWrite(Output, Case.Reason));
    EXPECT_EQ(NodeOf(Output), Node) << "the node was replaced";
    EXPECT_EQ(Entries(Folder.path()), Before);
  }
}

// Links are kept and the file at their end gets the picture, as a shell's redirection
// would write it; an existing file keeps its permissions.
TEST(CliOutput, LinksToRegularFilesAreWrittenThrough) {
  const struct {
    const char* Name;
    const char* Output;
    const char* Target;
    bool TargetExists;
    const char* Links[2][2];  // name, what it points to
  } Cases[] = {
      {"link to a file", "link.bmp", "file.bmp", true, {{"link.bmp", "file.bmp"}, {}}},
      {"chain of links",
       "first.png",
       "file.png",
       true,
       {{"first.png", "second.png"}, {"second.png", "file.png"}}},
      {"link into a folder", "link.png", "sub/file.png", true, {{"link.png", "sub/file.png"}, {}}},
      {"link to nothing yet", "link.png", "new.png", false, {{"link.png", "new.png"}, {}}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QTemporaryDir Folder;
    const QDir Dir(Folder.path());
    ASSERT_TRUE(Dir.mkdir("sub"));
    const QString Target = Folder.filePath(Case.Target);
    if (Case.TargetExists) {
      ASSERT_TRUE(WriteAll(Target, OldContent));
      ASSERT_TRUE(
          QFile::setPermissions(Target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    }
    for (const auto& Link : Case.Links) {
      if (Link[0]) {
        ASSERT_TRUE(MakeLink(Link[1], Folder.filePath(Link[0])));
      }
    }
    const QString Output = Folder.filePath(Case.Output);
    const TNode Link = NodeOf(Output);

    const TRun Run = RunCli(SmallBarcode + QStringList{"--output", Output});
    EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
    EXPECT_EQ(NodeOf(Output), Link) << "the link was replaced";
    EXPECT_EQ(NodeOf(Target).Type, static_cast<mode_t>(S_IFREG));
    const QByteArray Written = ReadAll(Target);
    EXPECT_TRUE(Written.startsWith(Output.endsWith(".png") ? "\x89PNG" : "BM"))
        << Written.left(20).toStdString();
    if (Case.TargetExists) {
      struct stat Status {};
      ASSERT_EQ(stat(QFile::encodeName(Target).constData(), &Status), 0);
      EXPECT_EQ(Status.st_mode & 07777, 0640u);
    }
  }
}

TEST(CliOutput, StandardOutputThatTakesNothingFailsDumpAndHelp) {
  const struct {
    const char* Name;
    QStringList Arguments;
    TStandardOutput Output;
    const char* Reason;
  } Cases[] = {
      {"dump to a full device",
       {"--type", "EAN_8", "--text", "4711000", "--dump"},
       TStandardOutput::FullDevice,
       "No space left on device"},
      {"help to a full device", {"--help"}, TStandardOutput::FullDevice, "No space left on device"},
      {"dump to a closed output",
       {"--type", "EAN_8", "--text", "4711000", "--dump"},
       TStandardOutput::Closed,
       "Bad file descriptor"},
      {"help to a closed output", {"--help"}, TStandardOutput::Closed, "Bad file descriptor"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TChildSetup Setup;
    Setup.Output = Case.Output;
    const TRun Run = RunCli(Case.Arguments, Setup);
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err,
              std::string("mervane-cli: cannot write to standard output: ") + Case.Reason + "\n");
  }
}

}  // namespace
