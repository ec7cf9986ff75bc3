#include "KeptFonts.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Faces and sizes kept per thread: a drawing uses one or two, a window a few more.
constexpr std::size_t KeptPerThread = 16;

struct TKept {
  std::string Face;
  int EmPixels = 0;
  QFont Font;
  QRawFont Raw;
  bool RawMade = false;
};

using TKeptList = std::vector<TKept>;

// What the threads share, never destroyed: a post routine may run at the end of the
// process, after static objects are gone.
struct TShared {
  std::mutex Lock;
  // Counts the applications that ended; a thread's fonts made under another count belong
  // to an application that is gone.
  std::atomic<std::uint64_t> Generation{1};
  bool Watching = false;  // the current application will call EndOfApplication
  std::vector<TKeptList> LetGo;  // fonts of ended applications, never destroyed
};

TShared& Shared() {
  static TShared* const Instance = new TShared;
  return *Instance;
}

struct TThreadFonts;
// This thread's fonts while they exist; a plain pointer, so that it can be read still
// after the thread's objects are destroyed at its end.
thread_local TThreadFonts* Current = nullptr;
thread_local std::size_t Made = 0;

void LetGo(TKeptList&& Fonts) {
  if (Fonts.empty()) return;
  TShared& State = Shared();
  const std::lock_guard<std::mutex> Lock(State.Lock);
  State.LetGo.push_back(std::move(Fonts));
}

struct TThreadFonts {
  std::uint64_t Generation = 0;
  TKeptList Fonts;

  TThreadFonts() { Current = this; }
  // At the thread's end. Its fonts are destroyed here, while the thread's own font caches
  // still exist (Qt tears those down after the thread's objects), unless their
  // application is gone.
  ~TThreadFonts() {
    Current = nullptr;
    if (Generation != Shared().Generation.load()) LetGo(std::move(Fonts));
  }
  TThreadFonts(const TThreadFonts&) = delete;
  TThreadFonts& operator=(const TThreadFonts&) = delete;
};

// Called by the application's destructor, on the thread that destroys it, before Qt lets
// go of its fonts: this thread's fonts are destroyed now, every other thread's are stale.
void EndOfApplication() {
  TShared& State = Shared();
  TKeptList Ending;
  {
    const std::lock_guard<std::mutex> Lock(State.Lock);
    State.Watching = false;
    if (Current && Current->Generation == State.Generation.load()) Ending.swap(Current->Fonts);
    State.Generation.fetch_add(1);
  }
  // Ending's fonts are destroyed here, with the application still whole.
}

// This thread's fonts, made current: fonts of an ended application are let go, and the
// current application is asked to say when it ends. Null without a GUI application.
TKeptList* ThreadFonts() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  thread_local TThreadFonts Fonts;
  TShared& State = Shared();
  if (Fonts.Generation != State.Generation.load(std::memory_order_acquire)) {
    LetGo(std::move(Fonts.Fonts));
    Fonts.Fonts.clear();
    const std::lock_guard<std::mutex> Lock(State.Lock);
    if (!State.Watching) {
      qAddPostRoutine(EndOfApplication);
      State.Watching = true;
    }
    Fonts.Generation = State.Generation.load();
  }
  return &Fonts.Fonts;
}

TKept& Find(TKeptList& Fonts, const std::string& Face, int EmPixels) {
  const auto Found = std::find_if(Fonts.begin(), Fonts.end(), [&](const TKept& Kept) {
    return Kept.EmPixels == EmPixels && Kept.Face == Face;
  });
  if (Found != Fonts.end()) return *Found;
  if (Fonts.size() >= KeptPerThread) Fonts.erase(Fonts.begin());
  ++Made;
  Fonts.push_back({Face, EmPixels, MakeFont(Face, EmPixels), QRawFont(), false});
  return Fonts.back();
}

}  // namespace

QFont MakeFont(const std::string& Face, int EmPixels) {
  QFont Font(QString::fromStdString(Face));
  Font.setPixelSize(std::max(1, EmPixels));
  return Font;
}

QFont KeptFont(const std::string& Face, int EmPixels) {
  TKeptList* const Fonts = ThreadFonts();
  if (!Fonts) return MakeFont(Face, EmPixels);
  return Find(*Fonts, Face, EmPixels).Font;
}

QRawFont KeptRawFont(const std::string& Face, int EmPixels) {
  TKeptList* const Fonts = ThreadFonts();
  if (!Fonts) return QRawFont::fromFont(MakeFont(Face, EmPixels));
  TKept& Kept = Find(*Fonts, Face, EmPixels);
  if (!Kept.RawMade) {
    ++Made;
    Kept.Raw = QRawFont::fromFont(Kept.Font);
    Kept.RawMade = true;
  }
  return Kept.Raw;
}

std::size_t KeptFontsMade() { return Made; }
