#include "SaveDestination.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <vector>

#include "FileError.h"

namespace {

// The kernel gives up after this many links on one path; following more would only find
// the loop later.
constexpr int MaxLinkDepth = 40;

// The folder a path's last name is in, as the system resolves it.
std::string FolderOf(const std::string& Path) {
  const std::size_t Slash = Path.find_last_of('/');
  if (Slash == std::string::npos) return ".";
  if (Slash == 0) return "/";
  return Path.substr(0, Slash);
}

std::string LastNameOf(const std::string& Path) {
  const std::size_t Slash = Path.find_last_of('/');
  return Slash == std::string::npos ? Path : Path.substr(Slash + 1);
}

// Anyone may plant a link in a sticky folder everyone may write to; followed by another
// user (root above all) it would have them replace whatever file its planter chose. The
// kernel follows such a link only for its owner or the folder's owner, and so do we: the
// link is read here and its end written by name, which the kernel's own check never sees.
void RefuseLinkPlantedByOthers(const QString& FileName, const std::string& Link,
                               const struct stat& LinkNode) {
  if (LinkNode.st_uid == ::geteuid()) return;
  struct stat Folder {};
  if (::stat(FolderOf(Link).c_str(), &Folder) != 0)
    FailOnFile("Cannot write file", FileName, errno);
  constexpr mode_t StickyAndWorldWritable = S_ISVTX | S_IWOTH;
  if ((Folder.st_mode & StickyAndWorldWritable) != StickyAndWorldWritable) return;
  if (Folder.st_uid == LinkNode.st_uid) return;
  const QString Shown = QFile::decodeName(QByteArray::fromStdString(Link));
  FailOnFile("Cannot write file", FileName,
             Shown == FileName
                 ? QString("a symbolic link of another user in a sticky world-writable folder")
                 : QString("it leads through \"%1\", a symbolic link of another user in a "
                           "sticky world-writable folder")
                       .arg(Shown));
}

std::string LinkTarget(const QString& FileName, const std::string& Link,
                       const struct stat& LinkNode) {
  // st_size is the target's length, but a link may change under us: one byte more tells
  // that it was cut.
  std::vector<char> Target(static_cast<std::size_t>(LinkNode.st_size) + 2);
  const ssize_t Length = ::readlink(Link.c_str(), Target.data(), Target.size());
  if (Length < 0) FailOnFile("Cannot write file", FileName, errno);
  if (static_cast<std::size_t>(Length) >= Target.size()) {
    FailOnFile("Cannot write file", FileName, "a symbolic link changed while it was read");
  }
  std::string Text(Target.data(), static_cast<std::size_t>(Length));
  // A relative target is read from the link's own folder, as the kernel reads it.
  return !Text.empty() && Text.front() == '/' ? Text : FolderOf(Link) + "/" + Text;
}

// The links among the folders Path names, which the kernel follows when the file is
// created: each by the rule above, and the folders its target names in turn. Budget counts
// the links followed, as the kernel counts them.
void RefusePlantedFolderLinks(const QString& FileName, const std::string& Path, int& Budget) {
  for (std::size_t Slash = Path.find('/', 1); Slash != std::string::npos;
       Slash = Path.find('/', Slash + 1)) {
    // "a//b": "a/" would be read through a link rather than as one.
    if (Path[Slash - 1] == '/') continue;
    const std::string Folder = Path.substr(0, Slash);
    struct stat Node {};
    // What is missing is for the creation of the file to report.
    if (::lstat(Folder.c_str(), &Node) != 0) return;
    if (!S_ISLNK(Node.st_mode)) continue;
    if (--Budget < 0)
      FailOnFile("Cannot write file", FileName, "too many levels of symbolic links");
    RefuseLinkPlantedByOthers(FileName, Folder, Node);
    // The whole target is a folder on the way: its last name too.
    RefusePlantedFolderLinks(FileName, LinkTarget(FileName, Folder, Node) + "/", Budget);
  }
}

}  // namespace

void RefusePlantedFolderLinks(const QString& FileName, const std::string& Path) {
  int Budget = MaxLinkDepth;
  RefusePlantedFolderLinks(FileName, Path, Budget);
}

TSaveDestination SaveDestination(const QString& FileName) {
  std::string Path = QFile::encodeName(FileName).toStdString();
  struct stat Node {};
  bool Exists = false;
  int FolderLinkBudget = MaxLinkDepth;
  for (int Depth = 0;; ++Depth) {
    RefusePlantedFolderLinks(FileName, Path, FolderLinkBudget);
    // Anything lstat cannot see (a missing folder, a folder the user may not search) is
    // left for the creation of the file beside it to report in its own words.
    if (::lstat(Path.c_str(), &Node) != 0) break;
    Exists = true;
    if (!S_ISLNK(Node.st_mode)) break;
    if (Depth == MaxLinkDepth)
      FailOnFile("Cannot write file", FileName, "too many levels of symbolic links");
    RefuseLinkPlantedByOthers(FileName, Path, Node);
    Path = LinkTarget(FileName, Path, Node);
    Exists = false;
  }
  if (Exists && !S_ISREG(Node.st_mode))
    FailOnFile("Cannot write file", FileName, "not a regular file");
  // ">" opens the file itself, by the effective ids: root may write a read-only file (and
  // ">" does), anyone else may not; a read-only file system or an immutable file refuses
  // everyone.
  if (Exists && ::faccessat(AT_FDCWD, Path.c_str(), W_OK, AT_EACCESS) != 0) {
    FailOnFile("Cannot write file", FileName, errno);
  }
  return {FolderOf(Path), LastNameOf(Path), Exists,
          Exists ? static_cast<mode_t>(Node.st_mode & 07777) : mode_t{0}};
}
