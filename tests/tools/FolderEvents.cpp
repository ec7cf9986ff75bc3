#include "FolderEvents.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <climits>
#include <regex>

TFolderEvents::TFolderEvents(const QString& Folder)
    : FDescriptor(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
  if (FDescriptor >= 0) {
    FWatch = inotify_add_watch(FDescriptor, QFile::encodeName(Folder).constData(),
                               IN_CREATE | IN_MOVED_TO);
  }
}

TFolderEvents::~TFolderEvents() {
  if (FDescriptor >= 0) close(FDescriptor);
}

std::string TFolderEvents::WaitFor(const std::function<bool(const std::string&)>& Wanted,
                                   std::chrono::seconds Deadline) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point End = Clock::now() + Deadline;
  // Room for at least one event with the longest name.
  alignas(inotify_event) char Buffer[sizeof(inotify_event) + NAME_MAX + 1];
  while (Clock::now() < End) {
    const auto Left = std::chrono::duration_cast<std::chrono::milliseconds>(End - Clock::now());
    pollfd Wait{FDescriptor, POLLIN, 0};
    const int Ready = poll(&Wait, 1, static_cast<int>(Left.count()) + 1);
    if (Ready < 0 && errno != EINTR) return {};
    if (Ready <= 0) continue;
    const ssize_t Length = read(FDescriptor, Buffer, sizeof Buffer);
    if (Length <= 0) continue;
    for (ssize_t At = 0; At < Length;) {
      const auto* Event = reinterpret_cast<const inotify_event*>(Buffer + At);
      if (Event->len > 0) {
        const std::string Name(Event->name);
        if (Wanted(Name)) return Name;
      }
      At += static_cast<ssize_t>(sizeof(inotify_event) + Event->len);
    }
  }
  return {};
}

bool IsTemporaryName(const std::string& Name) {
  static const std::regex Temporary(R"(.+\.(png|bmp)\.[A-Za-z0-9]{6})", std::regex::icase);
  return std::regex_match(Name, Temporary);
}
