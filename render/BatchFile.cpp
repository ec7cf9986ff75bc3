#include "BatchFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <string>

#include "FileDescriptor.h"
#include "FileError.h"
#include "ImageFile.h"
#include "SaveDestination.h"
#include "SavesInFlight.h"

namespace {

// The folder a thread writes into, open for its name only (O_PATH needs no right to read
// it), with what identifies it.
struct TOpenFolder {
  std::string Path;  // as the rows spell it
  TFileDescriptor Descriptor;
  dev_t Device = 0;
  ino_t Inode = 0;
};

// Path's folder, opened and checked as a save checks it; Reused when the one open already
// is still what Path's folder leads to.
int FolderOf(const QString& FileName, const std::string& Path, const std::string& Folder) {
  thread_local TOpenFolder Open;
  struct stat Now {};
  const bool Found = ::stat(Folder.c_str(), &Now) == 0;
  if (Found && Open.Descriptor.IsOpen() && Open.Path == Folder && Now.st_dev == Open.Device &&
      Now.st_ino == Open.Inode) {
    return Open.Descriptor.Get();
  }
  Open = TOpenFolder();
  // The checks come first: a folder they refuse is never opened.
  RefusePlantedFolderLinks(FileName, Path);
  TFileDescriptor Descriptor(::open(Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  struct stat Opened {};
  if (!Descriptor.IsOpen() || ::fstat(Descriptor.Get(), &Opened) != 0)
    FailOnFile("Cannot create file", FileName, errno);
  Open.Path = Folder;
  Open.Descriptor = std::move(Descriptor);
  Open.Device = Opened.st_dev;
  Open.Inode = Opened.st_ino;
  return Open.Descriptor.Get();
}

// A new file under its own name, removed again unless it was finished.
class TNewFile {
 public:
  TNewFile(int Folder, std::string Name, int Descriptor)
      : File(Descriptor), FFolder(Folder), FName(std::move(Name)) {}
  ~TNewFile() {
    File = TFileDescriptor();
    if (!FFinished) SavesInFlight().Remove(FFolder, FName);
  }
  TNewFile(const TNewFile&) = delete;
  TNewFile& operator=(const TNewFile&) = delete;

  void Finish(const QString& FileName) {
    if (const int Error = SavesInFlight().Finish(FFolder, FName))
      FailSave("Cannot write file", FileName, Error);
    FFinished = true;
  }

  TFileDescriptor File;

 private:
  int FFolder;
  std::string FName;
  bool FFinished = false;
};

}  // namespace

void WriteBatchFile(const QByteArray& Bytes, const QString& FileName, bool EarlyWriteback) {
  const std::string Path = QFile::encodeName(FileName).toStdString();
  const std::size_t Slash = Path.find_last_of('/');
  std::string Name = Slash == std::string::npos ? Path : Path.substr(Slash + 1);
  // A name that can only be a folder's is for the full checks to refuse.
  if (Name.empty() || Name == "." || Name == "..") {
    WriteFileAtomically(Bytes, FileName, TDurability::Deferred);
    return;
  }
  const std::string Folder =
      Slash == std::string::npos ? std::string(".") : Slash == 0 ? std::string("/") : Path.substr(0, Slash);
  const int FolderDescriptor = FolderOf(FileName, Path, Folder);
  const TCreated Created = SavesInFlight().Create(FolderDescriptor, Name);
  if (Created.Descriptor < 0) {
    // Something is there already: a file to replace whole, or a node to follow or refuse.
    if (Created.Error == EEXIST) {
      WriteFileAtomically(Bytes, FileName, TDurability::Deferred);
      return;
    }
    FailSave("Cannot create file", FileName, Created.Error);
  }
  TNewFile File(FolderDescriptor, std::move(Name), Created.Descriptor);
  if (const int Error = WriteAll(File.File.Get(), Bytes)) FailSave("Cannot write file", FileName, Error);
  // Only a start: whether it reached the disk is the batch's sync to tell.
  if (EarlyWriteback) ::sync_file_range(File.File.Get(), 0, 0, SYNC_FILE_RANGE_WRITE);
  // A file system may report a failed write only when the file is closed.
  if (::close(File.File.Release()) != 0) FailOnFile("Cannot write file", FileName, errno);
  File.Finish(FileName);
}
