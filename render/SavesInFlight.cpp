#include "SavesInFlight.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "FileError.h"

namespace {

// Names tried for the file beside the destination before giving up.
constexpr int TemporaryNameAttempts = 64;
constexpr char TemporaryNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int TemporaryNameLength = 6;

// A large picture goes to the file in pieces of this size: a stopped save ends after one
// piece's write, not after hundreds of megabytes.
constexpr std::size_t WritePieceBytes = std::size_t{4} << 20;

std::string TemporaryName(const std::string& Destination) {
  // Each thread draws its own names: no lock, and no two threads share a sequence.
  thread_local std::mt19937_64 Random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> Letter(0, sizeof TemporaryNameLetters - 2);
  std::string Name = Destination + '.';
  for (int Index = 0; Index < TemporaryNameLength; ++Index)
    Name.push_back(TemporaryNameLetters[Letter(Random)]);
  return Name;
}

// The mode goes through the umask, as for any new file of the user's.
int CreateExclusively(int Folder, const std::string& Name) {
  return ::openat(Folder, Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

}  // namespace

TCreated TSavesInFlight::Create(int Folder, const std::string& Name) {
  {
    const std::lock_guard<std::mutex> Lock(FLock);
    if (FStopped.load()) return {-1, SaveStoppedError};
    ++FCreating;
  }
  TCreated Created;
  Created.Descriptor = CreateExclusively(Folder, Name);
  Created.Error = Created.Descriptor < 0 ? errno : 0;
  bool LastOfStopped = false;
  {
    const std::lock_guard<std::mutex> Lock(FLock);
    if (Created.Descriptor >= 0 && FStopped.load()) {
      ::unlinkat(Folder, Name.c_str(), 0);
      ::close(Created.Descriptor);
      Created = {-1, SaveStoppedError};
    } else if (Created.Descriptor >= 0) {
      FEntries.push_back({Folder, Name});
    }
    LastOfStopped = --FCreating == 0 && FStopped.load();
  }
  if (LastOfStopped) FCreated.notify_all();
  return Created;
}

TCreated TSavesInFlight::CreateBeside(int Folder, const std::string& Destination, std::string& Name) {
  for (int Attempt = 0; Attempt < TemporaryNameAttempts; ++Attempt) {
    Name = TemporaryName(Destination);
    const TCreated Created = Create(Folder, Name);
    if (Created.Error != EEXIST) return Created;
  }
  return {-1, EEXIST};
}

int TSavesInFlight::Rename(int Folder, const std::string& Name, const std::string& Destination) {
  const std::lock_guard<std::mutex> Lock(FLock);
  if (FStopped.load()) return SaveStoppedError;
  if (::renameat(Folder, Name.c_str(), Folder, Destination.c_str()) != 0) return errno;
  Forget(Folder, Name);
  return 0;
}

int TSavesInFlight::Finish(int Folder, const std::string& Name) {
  const std::lock_guard<std::mutex> Lock(FLock);
  if (FStopped.load()) return SaveStoppedError;
  Forget(Folder, Name);
  return 0;
}

void TSavesInFlight::Remove(int Folder, const std::string& Name) {
  const std::lock_guard<std::mutex> Lock(FLock);
  // Not found: Stop has removed it already, and the name may be someone else's by now.
  if (Forget(Folder, Name)) ::unlinkat(Folder, Name.c_str(), 0);
}

void TSavesInFlight::Stop() {
  std::unique_lock<std::mutex> Lock(FLock);
  FStopped.store(true);
  FCreated.wait(Lock, [this] { return FCreating == 0; });
  for (const TEntry& Entry : FEntries) ::unlinkat(Entry.Folder, Entry.Name.c_str(), 0);
  FEntries.clear();
}

bool TSavesInFlight::Forget(int Folder, const std::string& Name) {
  const auto Found = std::find_if(FEntries.begin(), FEntries.end(), [&](const TEntry& Entry) {
    return Entry.Folder == Folder && Entry.Name == Name;
  });
  if (Found == FEntries.end()) return false;
  FEntries.erase(Found);
  return true;
}

TSavesInFlight& SavesInFlight() {
  static TSavesInFlight Saves;
  return Saves;
}

int WriteAll(int Descriptor, const QByteArray& Bytes) {
  const char* Data = Bytes.constData();
  std::size_t Left = static_cast<std::size_t>(Bytes.size());
  while (Left > 0) {
    if (SavesInFlight().Stopped()) return SaveStoppedError;
    const ssize_t Written = ::write(Descriptor, Data, std::min(Left, WritePieceBytes));
    if (Written < 0 && errno == EINTR) continue;
    if (Written <= 0) return Written < 0 ? errno : EIO;
    Data += Written;
    Left -= static_cast<std::size_t>(Written);
  }
  return 0;
}

void FailSave(const QString& What, const QString& FileName, int Error) {
  if (Error == SaveStoppedError) FailOnFile("Cannot write file", FileName, "interrupted");
  FailOnFile(What, FileName, Error);
}
