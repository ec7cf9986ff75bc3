// Key -> pixels for windows on one X server: types a character into each window's focused
// text field through XTEST and times, from the moment the key is sent, the DAMAGE events of
// the repaint it causes inside a region of that window. The windows take turns in blocks
// of keys, so that the load of the machine falls on all of them alike.
//
//   keystroke_probe [options] NAME=WINDOW:X,Y,W,H ...
//
// WINDOW is the X window id (decimal or 0x hex), X,Y,W,H the region, in window coordinates,
// whose repaint counts (the barcode, and for mervane its information strip): damage outside
// it (the text field's own text and cursor) is left out of the figure. One line per key on
// standard output: name, sample, microseconds to the first damage anywhere, to the last
// damage in the region, the number of separate repaints (bursts of damage more than a
// millisecond apart) that touched the region, and the processor time the window's process
// (every thread) spent from the key to the end of its repaint, where the window names its
// process (_NET_WM_PID) and /proc shows it, else -1.
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <dirent.h>
#include <fstream>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using TClock = std::chrono::steady_clock;

struct TRegion {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::int32_t Width = 0;
  std::int32_t Height = 0;

  bool Meets(const xcb_rectangle_t& Rect) const {
    return Rect.x < X + Width && X < Rect.x + Rect.width && Rect.y < Y + Height && Y < Rect.y + Rect.height;
  }
};

struct TTarget {
  std::string Name;
  xcb_window_t Window = 0;
  TRegion Region;
  xcb_damage_damage_t Damage = 0;
  std::string Text;  // what the probe has typed since the field was last reset
  long Pid = -1;     // the window's process, -1 where unknown
};

// Nanoseconds on a processor of every thread of a process so far, -1 where unknown.
long long ProcessorNs(long Pid) {
  if (Pid < 0) return -1;
  const std::string Tasks = "/proc/" + std::to_string(Pid) + "/task";
  std::unique_ptr<DIR, int (*)(DIR*)> Folder(opendir(Tasks.c_str()), closedir);
  if (!Folder) return -1;
  long long Total = 0;
  while (const dirent* Entry = readdir(Folder.get())) {
    if (Entry->d_name[0] == '.') continue;
    std::ifstream Stat(Tasks + "/" + Entry->d_name + "/schedstat");
    long long Spent = 0;
    if (Stat >> Spent) Total += Spent;
  }
  return Total;
}

struct TOptions {
  int Samples = 100;      // keys per window
  int Block = 5;          // keys in a row before the next window's turn
  int QuietMs = 80;       // a repaint is over when no damage came for this long
  int LimitMs = 1000;     // a key whose repaint takes longer counts as lost
  int SettleMs = 250;     // after focusing a window, before its first key
  int ResetEvery = 20;    // keys after which the field gets the base text again
  std::string Base = "mervane-";
  unsigned Seed = 21;
  bool Trace = false;     // every damage rectangle to standard error
};

struct TConnectionDeleter {
  void operator()(xcb_connection_t* Connection) const { xcb_disconnect(Connection); }
};
using TConnection = std::unique_ptr<xcb_connection_t, TConnectionDeleter>;

template <typename T>
struct TFreeDeleter {
  void operator()(T* Pointer) const { std::free(Pointer); }
};
template <typename T>
using TReply = std::unique_ptr<T, TFreeDeleter<T>>;

struct TDamageEvent {
  TClock::time_point Arrived;
  xcb_drawable_t Drawable = 0;
  xcb_rectangle_t Area{};
};

// Keycodes by the keysym they give without and with Shift (ASCII keysyms equal their
// characters; the others are X's own numbers).
class TKeyboard {
 public:
  explicit TKeyboard(xcb_connection_t* Connection) : FConnection(Connection) {
    const xcb_setup_t* Setup = xcb_get_setup(Connection);
    FFirst = Setup->min_keycode;
    const int Count = Setup->max_keycode - Setup->min_keycode + 1;
    TReply<xcb_get_keyboard_mapping_reply_t> Reply(xcb_get_keyboard_mapping_reply(
        Connection, xcb_get_keyboard_mapping(Connection, FFirst, static_cast<std::uint8_t>(Count)), nullptr));
    if (!Reply) throw std::runtime_error("no keyboard mapping");
    FPerCode = Reply->keysyms_per_keycode;
    const xcb_keysym_t* Syms = xcb_get_keyboard_mapping_keysyms(Reply.get());
    FSyms.assign(Syms, Syms + xcb_get_keyboard_mapping_keysyms_length(Reply.get()));
    FShift = CodeOf(ShiftKeysym).Code;
    FControl = CodeOf(ControlKeysym).Code;
  }

  static constexpr xcb_keysym_t ShiftKeysym = 0xffe1;
  static constexpr xcb_keysym_t ControlKeysym = 0xffe3;
  static constexpr xcb_keysym_t BackSpaceKeysym = 0xff08;

  void Type(char Character) { Press(static_cast<unsigned char>(Character)); }
  void Press(xcb_keysym_t Keysym, bool WithControl = false) {
    const TKey Key = CodeOf(Keysym);
    if (WithControl) Fake(XCB_KEY_PRESS, FControl);
    if (Key.Shifted) Fake(XCB_KEY_PRESS, FShift);
    Fake(XCB_KEY_PRESS, Key.Code);
    Fake(XCB_KEY_RELEASE, Key.Code);
    if (Key.Shifted) Fake(XCB_KEY_RELEASE, FShift);
    if (WithControl) Fake(XCB_KEY_RELEASE, FControl);
    xcb_flush(FConnection);
  }

 private:
  struct TKey {
    xcb_keycode_t Code = 0;
    bool Shifted = false;
  };

  TKey CodeOf(xcb_keysym_t Keysym) const {
    for (std::size_t Index = 0; FPerCode > 0 && Index + FPerCode <= FSyms.size(); Index += FPerCode) {
      for (int Level = 0; Level < std::min<int>(FPerCode, 2); ++Level) {
        if (FSyms[Index + static_cast<std::size_t>(Level)] == Keysym) {
          return {static_cast<xcb_keycode_t>(FFirst + Index / FPerCode), Level == 1};
        }
      }
    }
    throw std::runtime_error("no key gives keysym " + std::to_string(Keysym));
  }
  void Fake(std::uint8_t Type, xcb_keycode_t Code) {
    xcb_test_fake_input(FConnection, Type, Code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  }

  xcb_connection_t* FConnection;
  xcb_keycode_t FFirst = 0;
  std::uint8_t FPerCode = 0;
  std::vector<xcb_keysym_t> FSyms;
  xcb_keycode_t FShift = 0;
  xcb_keycode_t FControl = 0;
};

class TProbe {
 public:
  TProbe(TOptions Options, std::vector<TTarget> Targets)
      : FOptions(std::move(Options)), FTargets(std::move(Targets)), FRandom(FOptions.Seed) {
    FConnection.reset(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(FConnection.get())) throw std::runtime_error("cannot open the display");
    xcb_connection_t* C = FConnection.get();
    const xcb_query_extension_reply_t* Damage = xcb_get_extension_data(C, &xcb_damage_id);
    if (!Damage || !Damage->present) throw std::runtime_error("the X server has no DAMAGE");
    FDamageEvent = static_cast<std::uint8_t>(Damage->first_event + XCB_DAMAGE_NOTIFY);
    const xcb_query_extension_reply_t* Test = xcb_get_extension_data(C, &xcb_test_id);
    if (!Test || !Test->present) throw std::runtime_error("the X server has no XTEST");
    TReply<xcb_damage_query_version_reply_t>(
        xcb_damage_query_version_reply(C, xcb_damage_query_version(C, 1, 1), nullptr));
    for (TTarget& Target : FTargets) {
      Target.Damage = xcb_generate_id(C);
      xcb_damage_create(C, Target.Damage, Target.Window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
      Target.Pid = WindowPid(Target.Window);
    }
    xcb_flush(C);
    FKeyboard = std::make_unique<TKeyboard>(C);
  }

  void Run() {
    std::printf("program,sample,first_us,region_last_us,repaints,cpu_us\n");
    std::vector<int> Done(FTargets.size(), 0);
    for (bool Left = true; Left;) {
      Left = false;
      for (std::size_t Index = 0; Index < FTargets.size(); ++Index) {
        if (Done[Index] >= FOptions.Samples) continue;
        Left = true;
        TTarget& Target = FTargets[Index];
        Focus(Target);
        for (int Key = 0; Key < FOptions.Block && Done[Index] < FOptions.Samples; ++Key) {
          if (Target.Text.size() >= static_cast<std::size_t>(FOptions.Base.size() + FOptions.ResetEvery) ||
              Target.Text.empty()) {
            Reset(Target);
          }
          Sample(Target, Done[Index]++);
        }
      }
    }
  }

 private:
  void Focus(const TTarget& Target) {
    xcb_set_input_focus(FConnection.get(), XCB_INPUT_FOCUS_POINTER_ROOT, Target.Window, XCB_CURRENT_TIME);
    xcb_flush(FConnection.get());
    std::this_thread::sleep_for(std::chrono::milliseconds(FOptions.SettleMs));
    WaitForQuiet();
  }

  // The field's text replaced by the base text, untimed.
  void Reset(TTarget& Target) {
    FKeyboard->Press('a', true);
    for (char Character : FOptions.Base) FKeyboard->Type(Character);
    Target.Text = FOptions.Base;
    std::this_thread::sleep_for(std::chrono::milliseconds(FOptions.SettleMs));
    WaitForQuiet();
  }

  void Sample(TTarget& Target, int Number) {
    WaitForQuiet();
    const char Character = static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(FRandom));
    const long long CpuBefore = ProcessorNs(Target.Pid);
    const TClock::time_point Sent = TClock::now();
    FKeyboard->Type(Character);
    Target.Text += Character;
    std::vector<TDamageEvent> Events = Collect(Sent);
    const long long CpuAfter = ProcessorNs(Target.Pid);
    const long CpuUs = CpuBefore < 0 || CpuAfter < 0 ? -1 : static_cast<long>((CpuAfter - CpuBefore) / 1000);
    long FirstUs = -1;
    long LastUs = -1;
    int Repaints = 0;
    TClock::time_point Previous{};
    for (const TDamageEvent& Event : Events) {
      const long Us = static_cast<long>(
          std::chrono::duration_cast<std::chrono::microseconds>(Event.Arrived - Sent).count());
      if (FOptions.Trace) {
        std::fprintf(stderr, "%s %d +%ldus window %u rect %d,%d %ux%u\n", Target.Name.c_str(), Number, Us,
                     Event.Drawable, Event.Area.x, Event.Area.y, Event.Area.width, Event.Area.height);
      }
      if (Event.Drawable != Target.Window) continue;
      if (FirstUs < 0) FirstUs = Us;
      if (!Target.Region.Meets(Event.Area)) continue;
      if (LastUs < 0 || Event.Arrived - Previous > std::chrono::milliseconds(1)) ++Repaints;
      Previous = Event.Arrived;
      LastUs = Us;
    }
    std::printf("%s,%d,%ld,%ld,%d,%ld\n", Target.Name.c_str(), Number, FirstUs, LastUs, Repaints, CpuUs);
    std::fflush(stdout);
  }

  // Damage from Sent until QuietMs pass without any, or LimitMs in all.
  std::vector<TDamageEvent> Collect(TClock::time_point Sent) {
    std::vector<TDamageEvent> Events;
    const TClock::time_point Limit = Sent + std::chrono::milliseconds(FOptions.LimitMs);
    TClock::time_point Last = Sent;
    for (;;) {
      const TClock::time_point Now = TClock::now();
      const TClock::time_point Until = std::min(Limit, Last + std::chrono::milliseconds(FOptions.QuietMs));
      if (Now >= Until) break;
      if (!WaitReadable(Until - Now)) continue;
      while (xcb_generic_event_t* Raw = xcb_poll_for_event(FConnection.get())) {
        const TClock::time_point Arrived = TClock::now();
        if ((Raw->response_type & 0x7f) == FDamageEvent) {
          const auto* Notify = reinterpret_cast<xcb_damage_notify_event_t*>(Raw);
          Events.push_back({Arrived, Notify->drawable, Notify->area});
          Last = Arrived;
        }
        std::free(Raw);
      }
      if (xcb_connection_has_error(FConnection.get())) throw std::runtime_error("the display went away");
    }
    return Events;
  }

  void WaitForQuiet() { Collect(TClock::now()); }

  long WindowPid(xcb_window_t Window) {
    xcb_connection_t* C = FConnection.get();
    static constexpr char Name[] = "_NET_WM_PID";
    TReply<xcb_intern_atom_reply_t> Atom(
        xcb_intern_atom_reply(C, xcb_intern_atom(C, 1, sizeof Name - 1, Name), nullptr));
    if (!Atom || Atom->atom == XCB_NONE) return -1;
    TReply<xcb_get_property_reply_t> Property(xcb_get_property_reply(
        C, xcb_get_property(C, 0, Window, Atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!Property || xcb_get_property_value_length(Property.get()) != 4) return -1;
    return static_cast<long>(*static_cast<const std::uint32_t*>(xcb_get_property_value(Property.get())));
  }

  bool WaitReadable(TClock::duration Timeout) {
    pollfd Descriptor{xcb_get_file_descriptor(FConnection.get()), POLLIN, 0};
    const auto Ms = std::chrono::duration_cast<std::chrono::milliseconds>(Timeout).count();
    return poll(&Descriptor, 1, static_cast<int>(std::max<long long>(Ms, 1))) > 0;
  }

  TOptions FOptions;
  std::vector<TTarget> FTargets;
  std::mt19937 FRandom;
  TConnection FConnection;
  std::unique_ptr<TKeyboard> FKeyboard;
  std::uint8_t FDamageEvent = 0;
};

TTarget ParseTarget(const std::string& Argument) {
  TTarget Target;
  const std::size_t Equals = Argument.find('=');
  const std::size_t Colon = Argument.find(':', Equals == std::string::npos ? 0 : Equals);
  if (Equals == std::string::npos || Colon == std::string::npos) {
    throw std::runtime_error("a target is NAME=WINDOW:X,Y,W,H, not " + Argument);
  }
  Target.Name = Argument.substr(0, Equals);
  Target.Window = static_cast<xcb_window_t>(std::stoul(Argument.substr(Equals + 1, Colon - Equals - 1), nullptr, 0));
  int X = 0, Y = 0, Width = 0, Height = 0;
  if (std::sscanf(Argument.c_str() + Colon + 1, "%d,%d,%d,%d", &X, &Y, &Width, &Height) != 4 || Width <= 0 ||
      Height <= 0) {
    throw std::runtime_error("a region is X,Y,W,H with a width and a height, not " + Argument.substr(Colon + 1));
  }
  Target.Region = {X, Y, Width, Height};
  return Target;
}

int IntegerOption(const std::string& Value, int Low) {
  const int Parsed = std::stoi(Value);
  if (Parsed < Low) throw std::runtime_error("an option's value is below " + std::to_string(Low));
  return Parsed;
}

}  // namespace

int main(int Count, char** Arguments) {
  try {
    TOptions Options;
    std::vector<TTarget> Targets;
    for (int Index = 1; Index < Count; ++Index) {
      const std::string Argument = Arguments[Index];
      const auto Value = [&]() -> std::string {
        if (Index + 1 >= Count) throw std::runtime_error(Argument + " needs a value");
        return Arguments[++Index];
      };
      if (Argument == "--samples") {
        Options.Samples = IntegerOption(Value(), 1);
      } else if (Argument == "--block") {
        Options.Block = IntegerOption(Value(), 1);
      } else if (Argument == "--quiet-ms") {
        Options.QuietMs = IntegerOption(Value(), 1);
      } else if (Argument == "--settle-ms") {
        Options.SettleMs = IntegerOption(Value(), 0);
      } else if (Argument == "--reset-every") {
        Options.ResetEvery = IntegerOption(Value(), 1);
      } else if (Argument == "--seed") {
        Options.Seed = static_cast<unsigned>(IntegerOption(Value(), 0));
      } else if (Argument == "--trace") {
        Options.Trace = true;
      } else {
        Targets.push_back(ParseTarget(Argument));
      }
    }
    if (Targets.empty()) throw std::runtime_error("usage: keystroke_probe [options] NAME=WINDOW:X,Y,W,H ...");
    TProbe(Options, Targets).Run();
  } catch (const std::exception& Error) {
    std::fprintf(stderr, "keystroke_probe: %s\n", Error.what());
    return 2;
  }
  return 0;
}
