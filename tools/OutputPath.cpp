#include "OutputPath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The kernel gives up after this many links on one path, and so does the writer.
constexpr int MaxLinkDepth = 40;

// Folders whose names are read once (FolderNames.h); names in further folders are looked
// up one by one.
constexpr std::size_t FoldersRead = 16;

struct TFreeMemory {
  void operator()(char* Text) const { std::free(Text); }
};

std::string Joined(const std::string& Folder, const std::string& Name) {
  return Folder == "/" ? "/" + Name : Folder + "/" + Name;
}

// The text of the link at Path.
std::optional<std::string> LinkTarget(const std::string& Path, const struct stat& Link) {
  std::vector<char> Target(static_cast<std::size_t>(Link.st_size > 0 ? Link.st_size : 255) + 1);
  for (;;) {
    const ssize_t Length = ::readlink(Path.c_str(), Target.data(), Target.size());
    if (Length < 0) return std::nullopt;
    if (static_cast<std::size_t>(Length) < Target.size()) {
      return std::string(Target.data(), static_cast<std::size_t>(Length));
    }
    Target.resize(Target.size() * 2);  // the link changed under us: longer now
  }
}

}  // namespace

std::string LexicallyNormal(const std::string& Path) {
  std::vector<std::string> Parts;
  for (std::size_t Start = 0; Start <= Path.size();) {
    std::size_t End = Path.find('/', Start);
    if (End == std::string::npos) End = Path.size();
    const std::string Part = Path.substr(Start, End - Start);
    if (Part == "..") {
      if (!Parts.empty()) Parts.pop_back();
    } else if (!Part.empty() && Part != ".") {
      Parts.push_back(Part);
    }
    Start = End + 1;
  }
  std::string Normal;
  for (const std::string& Part : Parts) Normal += "/" + Part;
  return Normal.empty() ? "/" : Normal;
}

TOutputResolver::TOutputResolver() {
  const std::unique_ptr<char, TFreeMemory> Working(::getcwd(nullptr, 0));
  // Without a working folder (removed under us) relative names stay as they are written.
  FWorkingFolder = Working ? Working.get() : "";
}

std::string TOutputResolver::CanonicalFolder(const std::string& Folder) {
  if (Folder == FLastFolder) return FLastCanonical;
  const std::unique_ptr<char, TFreeMemory> Resolved(::realpath(Folder.c_str(), nullptr));
  FLastFolder = Folder;
  FLastCanonical = Resolved ? std::string(Resolved.get()) : LexicallyNormal(Folder);
  return FLastCanonical;
}

bool TOutputResolver::KnownAbsent(const std::string& Folder, std::string_view Name) {
  auto Found = FFolderNames.find(Folder);
  if (Found == FFolderNames.end()) {
    // A batch that gives every row a folder of its own gains nothing by reading them.
    if (FFolderNames.size() >= FoldersRead) return false;
    std::optional<TFolderNames> Names(std::in_place);
    if (!Names->Read(Folder)) Names.reset();
    Found = FFolderNames.emplace(Folder, std::move(Names)).first;
  }
  return Found->second && !Found->second->MayHold(Name);
}

TOutputPath TOutputResolver::Resolve(const QString& Name) {
  TOutputPath Resolved;
  std::string& Path = Resolved.Path;
  Path = QFile::encodeName(Name).toStdString();
  if (Path.empty() || Path.front() != '/') {
    Path = Joined(FWorkingFolder.empty() ? std::string("/") : FWorkingFolder, Path);
  }
  for (int Depth = 0;; ++Depth) {
    const std::size_t Slash = Path.rfind('/');
    const std::string Leaf = Path.substr(Slash + 1);
    const std::string Folder = CanonicalFolder(Slash == 0 ? "/" : Path.substr(0, Slash));
    // A name that ends as a folder's is no file: as text is all it can be compared by.
    if (Leaf.empty() || Leaf == "." || Leaf == "..") {
      Path = LexicallyNormal(Joined(Folder, Leaf));
      break;
    }
    Path = Joined(Folder, Leaf);
    struct stat Status {};
    if (KnownAbsent(Folder, Leaf) || ::lstat(Path.c_str(), &Status) != 0) break;
    if (!S_ISLNK(Status.st_mode)) {
      Resolved.File = FileIdOf(Status);
      break;
    }
    const std::optional<std::string> Target = LinkTarget(Path, Status);
    // Too many links, or one that cannot be read: the writer refuses the name.
    if (Depth == MaxLinkDepth || !Target || Target->empty()) break;
    Path = Target->front() == '/' ? *Target : Joined(Folder, *Target);
  }
  return Resolved;
}
