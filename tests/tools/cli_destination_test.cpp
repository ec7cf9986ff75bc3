// Where mervane-cli may write, as a shell's ">" would: not through a symbolic link another
// user planted in a sticky world-writable folder (the kernel's fs.protected_symlinks rule,
// whether or not the system has it on), and not over a file the user may not write. Root
// runs plant links of another user and run the program as that user; elsewhere the test
// is skipped.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "CliRunner.h"

namespace {

// Small and without text: the program as another user starts no fonts.
const QStringList SmallBarcode = {"--type", "EAN_8", "--text", "4711000", "--no-text"};

const QByteArray OldContent = "the previous content";

enum class TOutput {
  File,                // the output name is a regular file
  Link,                // a link in the folder to a file elsewhere
  ChainThroughFolder,  // the runner's own link elsewhere to a link in the folder, to a file
  FolderLink           // a name under a link in the folder to a folder elsewhere
};

enum class TWho { Root, Other };

struct TNode {
  mode_t Mode = 0;
  uid_t Owner = 0;
  ino_t Inode = 0;
  std::string LinkTarget;
  bool operator==(const TNode& Other) const {
    return Mode == Other.Mode && Owner == Other.Owner && Inode == Other.Inode &&
           LinkTarget == Other.LinkTarget;
  }
};

std::ostream& operator<<(std::ostream& Out, const TNode& Node) {
  return Out << "mode " << std::oct << Node.Mode << std::dec << ", owner " << Node.Owner
             << ", inode " << Node.Inode
             << (Node.LinkTarget.empty() ? "" : ", link to " + Node.LinkTarget);
}

TNode NodeOf(const QString& Path) {
  const QByteArray Name = QFile::encodeName(Path);
  TNode Node;
  struct stat Status {};
  if (lstat(Name.constData(), &Status) != 0) return Node;
  Node.Mode = Status.st_mode;
  Node.Owner = Status.st_uid;
  Node.Inode = Status.st_ino;
  char Target[4096];
  const ssize_t Length = readlink(Name.constData(), Target, sizeof Target);
  if (Length > 0) Node.LinkTarget.assign(Target, static_cast<std::size_t>(Length));
  return Node;
}

QStringList Entries(const QString& Folder) {
  return QDir(Folder).entryList(
      QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class TSetUp {
 public:
  explicit TSetUp(const passwd& Other) : FOther(Other) {}

  uid_t Uid(TWho Who) const { return Who == TWho::Root ? 0 : FOther.pw_uid; }
  gid_t Gid(TWho Who) const { return Who == TWho::Root ? 0 : FOther.pw_gid; }

  bool Folder(const QString& Path, mode_t Mode, TWho Owner) const {
    const QByteArray Name = QFile::encodeName(Path);
    return mkdir(Name.constData(), 0700) == 0 &&
           chown(Name.constData(), Uid(Owner), Gid(Owner)) == 0 &&
           chmod(Name.constData(), Mode) == 0;
  }
  bool File(const QString& Path, mode_t Mode, TWho Owner) const {
    const QByteArray Name = QFile::encodeName(Path);
    return WriteAll(Path, OldContent) && chown(Name.constData(), Uid(Owner), Gid(Owner)) == 0 &&
           chmod(Name.constData(), Mode) == 0;
  }
  bool Link(const QString& Target, const QString& Path, TWho Owner) const {
    const QByteArray Name = QFile::encodeName(Path);
    return symlink(QFile::encodeName(Target).constData(), Name.constData()) == 0 &&
           lchown(Name.constData(), Uid(Owner), Gid(Owner)) == 0;
  }

 private:
  passwd FOther;
};

std::string CannotWrite(const QString& File, const std::string& Reason) {
  return "mervane-cli: Cannot write file \"" + File.toStdString() + "\": " + Reason + "\n";
}

TEST(CliDestination, PlantedLinksAndFilesTheUserMayNotWriteAreRefusedAsByAShell) {
  if (geteuid() != 0) {
    GTEST_SKIP() << "needs root, to plant links and files of another user and to run the "
                    "program as that user";
  }
  const passwd* Nobody = getpwnam("nobody");
  if (Nobody == nullptr) GTEST_SKIP() << "no user \"nobody\" to run the program as";
  const TSetUp SetUp(*Nobody);

  constexpr const char* Planted =
      "a symbolic link of another user in a sticky world-writable folder";
  constexpr const char* Written = nullptr;
  const struct {
    const char* Name;
    TOutput Output;
    mode_t FolderMode;
    TWho FolderOwner;
    TWho LinkOwner;   // of the link in the folder (none for TOutput::File)
    mode_t FileMode;  // of the file at the end
    TWho FileOwner;
    TWho Runner;
    const char* Refusal;  // Written when the picture must be written
  } Cases[] = {
      {"another user's link in a sticky world-writable folder", TOutput::Link, 01777, TWho::Root,
       TWho::Other, 0644, TWho::Root, TWho::Root, Planted},
      {"a chain through another user's link in such a folder", TOutput::ChainThroughFolder, 01777,
       TWho::Root, TWho::Other, 0644, TWho::Root, TWho::Root, Planted},
      {"a name under another user's link to a folder", TOutput::FolderLink, 01777, TWho::Root,
       TWho::Other, 0644, TWho::Root, TWho::Root, Planted},
      {"a name under the user's own link to a folder", TOutput::FolderLink, 01777, TWho::Root,
       TWho::Root, 0644, TWho::Root, TWho::Root, Written},
      {"the folder owner's link there", TOutput::Link, 01777, TWho::Other, TWho::Other, 0644,
       TWho::Root, TWho::Root, Written},
      {"the user's own link there", TOutput::Link, 01777, TWho::Root, TWho::Other, 0644,
       TWho::Other, TWho::Other, Written},
      {"another user's link in a folder without the sticky bit", TOutput::Link, 0777, TWho::Root,
       TWho::Other, 0644, TWho::Root, TWho::Root, Written},
      {"another user's link in a sticky folder only its owner writes", TOutput::Link, 01755,
       TWho::Root, TWho::Other, 0644, TWho::Root, TWho::Root, Written},
      {"a read-only file, by root, as > writes it", TOutput::File, 0755, TWho::Root, TWho::Root,
       0444, TWho::Root, TWho::Root, Written},
      {"a read-only file, by its owner", TOutput::File, 0777, TWho::Root, TWho::Other, 0444,
       TWho::Other, TWho::Other, "Permission denied"},
      {"another user's file in a folder the user may write", TOutput::File, 0777, TWho::Root,
       TWho::Root, 0644, TWho::Root, TWho::Other, "Permission denied"},
      {"a link to a read-only file", TOutput::Link, 0777, TWho::Root, TWho::Other, 0444,
       TWho::Other, TWho::Other, "Permission denied"},
      {"the user's own file", TOutput::File, 0777, TWho::Root, TWho::Other, 0644, TWho::Other,
       TWho::Other, Written},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QTemporaryDir Base;
    // The other user must reach the folders below.
    ASSERT_EQ(chmod(QFile::encodeName(Base.path()).constData(), 0755), 0) << std::strerror(errno);
    const QString Shared = Base.filePath("shared");
    const QString Elsewhere = Base.filePath("elsewhere");
    const QString Own = Base.filePath("own");
    ASSERT_TRUE(SetUp.Folder(Shared, Case.FolderMode, Case.FolderOwner)) << std::strerror(errno);
    ASSERT_TRUE(SetUp.Folder(Elsewhere, 0777, TWho::Root)) << std::strerror(errno);
    ASSERT_TRUE(SetUp.Folder(Own, 0755, Case.Runner)) << std::strerror(errno);

    QString Output;
    QString End;  // the file the output name leads to
    QStringList Links;
    QString Via;  // the link in the folder, when the output name is not it
    switch (Case.Output) {
      case TOutput::File:
        Output = End = Shared + "/out.png";
        ASSERT_TRUE(SetUp.File(End, Case.FileMode, Case.FileOwner));
        break;
      case TOutput::Link:
        Output = Shared + "/out.png";
        End = Elsewhere + "/victim.png";
        ASSERT_TRUE(SetUp.File(End, Case.FileMode, Case.FileOwner));
        ASSERT_TRUE(SetUp.Link(End, Output, Case.LinkOwner));
        Links << Output;
        break;
      case TOutput::ChainThroughFolder:
        Output = Own + "/out.png";
        End = Elsewhere + "/victim.png";
        Via = Shared + "/planted.png";
        ASSERT_TRUE(SetUp.File(End, Case.FileMode, Case.FileOwner));
        ASSERT_TRUE(SetUp.Link(End, Via, Case.LinkOwner));
        ASSERT_TRUE(SetUp.Link(Via, Output, Case.Runner));
        Links << Output << Via;
        break;
      case TOutput::FolderLink:
        Output = Shared + "/folder/victim.png";
        End = Elsewhere + "/victim.png";
        ASSERT_TRUE(SetUp.File(End, Case.FileMode, Case.FileOwner));
        Via = Shared + "/folder";
        ASSERT_TRUE(SetUp.Link(Elsewhere, Via, Case.LinkOwner));
        Links << Via;
        break;
    }
    std::string Refusal = Case.Refusal ? Case.Refusal : "";
    // Where the output name is not itself the link in the folder, the message names that one.
    if (Case.Refusal && !Via.isEmpty()) {
      Refusal = "it leads through \"" + Via.toStdString() + "\", " + Refusal;
    }
    std::vector<TNode> LinksBefore;
    for (const QString& Link : Links) LinksBefore.push_back(NodeOf(Link));
    const TNode EndBefore = NodeOf(End);
    const QStringList Before = Entries(Shared) + Entries(Elsewhere) + Entries(Own);

    TChildSetup Setup;
    if (Case.Runner == TWho::Other)
      Setup.User = TUser{SetUp.Uid(TWho::Other), SetUp.Gid(TWho::Other)};
    const TRun Run = RunCli(SmallBarcode + QStringList{"--output", Output}, Setup);

    std::vector<TNode> LinksAfter;
    for (const QString& Link : Links) LinksAfter.push_back(NodeOf(Link));
    EXPECT_EQ(LinksAfter, LinksBefore) << "a link was replaced";
    EXPECT_EQ(Entries(Shared) + Entries(Elsewhere) + Entries(Own), Before) << "a file left behind";
    const QByteArray Content = ReadAll(End);
    if (Refusal.empty()) {
      EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
      EXPECT_EQ(Run.Err, "");
      EXPECT_TRUE(Content.startsWith("\x89PNG")) << Content.left(20).toStdString();
      // Replaced with the permissions it had.
      EXPECT_EQ(NodeOf(End).Mode & 07777, Case.FileMode);
    } else {
      EXPECT_EQ(Run.ExitCode, 1);
      EXPECT_EQ(Run.Err, CannotWrite(Output, Refusal));
      EXPECT_EQ(Content, OldContent);
      EXPECT_EQ(NodeOf(End), EndBefore);
    }
  }
}

}  // namespace
