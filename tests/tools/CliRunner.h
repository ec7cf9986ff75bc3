// Runs the real mervane-cli as a user's shell would: arguments as raw bytes (so that bytes
// that are not UTF-8 reach it), and optionally under a file-size limit, with standard
// output on a full device or closed, or as another user.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct TRun {
  int ExitCode = -1;  // -1 when a signal ended it
  int Signal = 0;
  std::string Out;
  std::string Err;
  long PeakResidentKilobytes = 0;  // the child's largest resident set
};

enum class TStandardOutput { Captured, FullDevice, Closed };

struct TUser {
  uid_t Uid = 0;
  gid_t Gid = 0;
};

struct TChildSetup {
  TStandardOutput Output = TStandardOutput::Captured;
  std::optional<unsigned long> FileSizeLimit;  // bytes, for every file the child writes
  // Bytes of memory the child may allocate (its data segment and private mappings): an
  // allocation beyond it fails as it would on a machine without the memory.
  std::optional<unsigned long> DataLimit;
  std::string Input;                           // standard input; empty when none
  std::optional<TUser> User;                   // the user it runs as, with no other groups
  std::string InputFile;                       // or this file as standard input
  std::string WorkingFolder;                   // empty: the test's own
};

struct TFileCloser {
  void operator()(std::FILE* File) const { std::fclose(File); }
};
using TCapture = std::unique_ptr<std::FILE, TFileCloser>;

// A mervane-cli started and not yet waited for, for a test that acts on it while it runs.
// The child starts with SIGXFSZ, SIGINT and SIGTERM at their default actions and no
// signal blocked (nothing inherited from the test), and is stopped by an alarm after a
// minute should it hang.
class TCliChild {
 public:
  explicit TCliChild(const std::vector<std::string>& Arguments, const TChildSetup& Setup = {});
  // A child never waited for is killed, by its own pid, and reaped.
  ~TCliChild();
  TCliChild(const TCliChild&) = delete;
  TCliChild& operator=(const TCliChild&) = delete;

  pid_t Pid() const { return FPid; }
  // How it ended, with everything it wrote; once.
  TRun Wait();

 private:
  TCapture FOut;
  TCapture FErr;
  TCapture FIn;
  pid_t FPid = -1;
};

TRun RunCliBytes(const std::vector<std::string>& Arguments, const TChildSetup& Setup = {});

// Arguments as UTF-8.
TRun RunCli(const QStringList& Arguments, const TChildSetup& Setup = {});

// A whole file's bytes, empty when it cannot be read; and a file written with exactly Bytes.
QByteArray ReadAll(const QString& Path);
bool WriteAll(const QString& Path, const QByteArray& Bytes);

// Text split at its line feeds, a last line without one included.
std::vector<std::string> Lines(const std::string& Text);
