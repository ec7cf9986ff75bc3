// Names appearing in a folder, as the kernel announces them (inotify): a test that must act
// while mervane-cli writes acts as soon as the writing has begun, without polling and
// without guessing how long to wait.
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <string>

class TFolderEvents {
 public:
  // Watches from here on for names created in Folder or moved into it.
  explicit TFolderEvents(const QString& Folder);
  ~TFolderEvents();
  TFolderEvents(const TFolderEvents&) = delete;
  TFolderEvents& operator=(const TFolderEvents&) = delete;

  bool Watching() const { return FDescriptor >= 0 && FWatch >= 0; }
  // The first such name that Wanted accepts; empty when none came within Deadline, which
  // is only there to end a test that would otherwise wait for ever.
  std::string WaitFor(const std::function<bool(const std::string&)>& Wanted,
                      std::chrono::seconds Deadline);

 private:
  int FDescriptor = -1;
  int FWatch = -1;
};

// Whether Name is one of the files a save writes beside its destination: the destination's
// name, a dot and six letters or digits.
bool IsTemporaryName(const std::string& Name);
