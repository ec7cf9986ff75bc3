// The files the saves of this process have begun and not yet finished, so that a program
// being ended by a signal removes them first (StopSaves in ImageFile.h): a temporary
// written beside its destination, or a batch's new file created under its own name. One
// lock orders beginning, finishing and removing them against stopping: once Stop returns
// none is left and none is finished afterwards, while a file finished before stays whole.
// A file is created outside the lock (a batch's workers create theirs side by side, and
// a new name in a large folder takes the file system a while); Stop waits for the
// creations under way, each of which removes its file again when it finds the saves
// stopped.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

// No system call of a save fails with this: it stands for a save that Stop stopped.
constexpr int SaveStoppedError = ECANCELED;

struct TCreated {
  int Descriptor = -1;  // the new file, open for writing
  int Error = 0;        // else why it could not be created
};

class TSavesInFlight {
 public:
  // Creates Name in Folder (a descriptor held open by the caller) for writing, exclusively:
  // an existing name is EEXIST, a link there is not followed. A file created while the
  // saves were being stopped is removed again: SaveStoppedError.
  TCreated Create(int Folder, const std::string& Name);
  // The same for a temporary beside Destination under a name of its own, drawn at random.
  TCreated CreateBeside(int Folder, const std::string& Destination, std::string& Name);

  // 0 once Name is Destination, else the reason; Name stays in flight when it failed.
  int Rename(int Folder, const std::string& Name, const std::string& Destination);
  // 0 once Name is finished where it was created, else SaveStoppedError (Stop removed it).
  int Finish(int Folder, const std::string& Name);
  // Removes Name unless Stop has done so already.
  void Remove(int Folder, const std::string& Name);

  void Stop();
  // Read without the lock between the pieces of a write; the lock decides the rest.
  bool Stopped() const { return FStopped.load(); }

 private:
  struct TEntry {
    int Folder;
    std::string Name;
  };
  bool Forget(int Folder, const std::string& Name);

  std::mutex FLock;
  std::condition_variable FCreated;  // a creation under way has ended
  int FCreating = 0;
  std::vector<TEntry> FEntries;  // one per save in flight: as many as threads that save
  std::atomic<bool> FStopped{false};
};

// The process's one registry.
TSavesInFlight& SavesInFlight();

// Writes all of Bytes; the errno of the write that failed (SaveStoppedError when the saves
// were stopped meanwhile), else 0. A write that stops short (the disk filled up under it)
// says nothing about why; the next one, for the rest, fails with the reason.
int WriteAll(int Descriptor, const QByteArray& Bytes);

// Raises EOverflow "What "file": reason", "interrupted" for SaveStoppedError.
[[noreturn]] void FailSave(const QString& What, const QString& FileName, int Error);
