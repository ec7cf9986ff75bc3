#include "CliRunner.h"

#include <QFile>

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>

namespace {

constexpr unsigned ChildTimeoutSeconds = 60;

std::string ReadBack(std::FILE* File) {
  std::string Text;
  std::rewind(File);
  char Buffer[4096];
  for (std::size_t Read; (Read = std::fread(Buffer, 1, sizeof Buffer, File)) > 0;) {
    Text.append(Buffer, Read);
  }
  return Text;
}

// Between fork and exec only calls that are safe in a child of a threaded process.
[[noreturn]] void ExecChild(char* const* Argv, int InFd, int OutFd, int ErrFd,
                            const TChildSetup& Setup) {
  if (!Setup.InputFile.empty()) {
    InFd = open(Setup.InputFile.c_str(), O_RDONLY);
    if (InFd < 0) _exit(126);
  }
  dup2(InFd, STDIN_FILENO);
  if (!Setup.WorkingFolder.empty() && chdir(Setup.WorkingFolder.c_str()) != 0) _exit(126);
  switch (Setup.Output) {
    case TStandardOutput::Captured:
      dup2(OutFd, STDOUT_FILENO);
      break;
    case TStandardOutput::FullDevice: {
      const int Full = open("/dev/full", O_WRONLY);
      if (Full < 0) _exit(126);
      dup2(Full, STDOUT_FILENO);
      close(Full);
      break;
    }
    case TStandardOutput::Closed:
      close(STDOUT_FILENO);
      break;
  }
  dup2(ErrFd, STDERR_FILENO);
  struct sigaction Default {};
  Default.sa_handler = SIG_DFL;
  for (const int Signal : {SIGXFSZ, SIGINT, SIGTERM}) sigaction(Signal, &Default, nullptr);
  sigset_t None;
  sigemptyset(&None);
  sigprocmask(SIG_SETMASK, &None, nullptr);
  if (Setup.User) {
    const gid_t Group = Setup.User->Gid;
    if (setgroups(0, nullptr) != 0 || setresgid(Group, Group, Group) != 0) _exit(126);
    const uid_t User = Setup.User->Uid;
    if (setresuid(User, User, User) != 0) _exit(126);
  }
  if (Setup.FileSizeLimit) {
    rlimit Limit{};
    getrlimit(RLIMIT_FSIZE, &Limit);
    Limit.rlim_cur = *Setup.FileSizeLimit;
    if (setrlimit(RLIMIT_FSIZE, &Limit) != 0) _exit(126);
  }
  if (Setup.DataLimit) {
    const rlimit Limit{*Setup.DataLimit, *Setup.DataLimit};
    if (setrlimit(RLIMIT_DATA, &Limit) != 0) _exit(126);
  }
  alarm(ChildTimeoutSeconds);
  execv(MERVANE_CLI, Argv);
  constexpr char Failed[] = "test runner: exec failed (arguments too long?)\n";
  [[maybe_unused]] const ssize_t Ignored = write(STDERR_FILENO, Failed, sizeof Failed - 1);
  _exit(127);
}

}  // namespace

TCliChild::TCliChild(const std::vector<std::string>& Arguments, const TChildSetup& Setup)
    : FOut(std::tmpfile()), FErr(std::tmpfile()), FIn(std::tmpfile()) {
  std::vector<std::string> Strings{MERVANE_CLI};
  Strings.insert(Strings.end(), Arguments.begin(), Arguments.end());
  std::vector<char*> Argv;
  for (std::string& String : Strings) Argv.push_back(String.data());
  Argv.push_back(nullptr);

  if (!FOut || !FErr || !FIn) {
    ADD_FAILURE() << "no temporary file for the output";
    return;
  }
  if (std::fwrite(Setup.Input.data(), 1, Setup.Input.size(), FIn.get()) != Setup.Input.size() ||
      std::fflush(FIn.get()) != 0) {
    ADD_FAILURE() << "cannot write the standard input";
    return;
  }
  std::rewind(FIn.get());
  const pid_t Child = fork();
  if (Child == 0)
    ExecChild(Argv.data(), fileno(FIn.get()), fileno(FOut.get()), fileno(FErr.get()), Setup);
  if (Child < 0) {
    ADD_FAILURE() << "fork failed";
    return;
  }
  FPid = Child;
}

TCliChild::~TCliChild() {
  if (FPid <= 0) return;
  kill(FPid, SIGKILL);
  while (waitpid(FPid, nullptr, 0) < 0 && errno == EINTR) {
  }
}

TRun TCliChild::Wait() {
  TRun Run;
  if (FPid <= 0) return Run;
  int Status = 0;
  rusage Usage{};
  while (wait4(FPid, &Status, 0, &Usage) < 0 && errno == EINTR) {
  }
  FPid = -1;
  Run.PeakResidentKilobytes = Usage.ru_maxrss;
  if (WIFEXITED(Status)) Run.ExitCode = WEXITSTATUS(Status);
  if (WIFSIGNALED(Status)) Run.Signal = WTERMSIG(Status);
  EXPECT_NE(Run.Signal, SIGALRM) << "mervane-cli did not finish";
  Run.Out = ReadBack(FOut.get());
  Run.Err = ReadBack(FErr.get());
  return Run;
}

TRun RunCliBytes(const std::vector<std::string>& Arguments, const TChildSetup& Setup) {
  return TCliChild(Arguments, Setup).Wait();
}

TRun RunCli(const QStringList& Arguments, const TChildSetup& Setup) {
  std::vector<std::string> Bytes;
  for (const QString& Argument : Arguments) Bytes.push_back(Argument.toStdString());
  return RunCliBytes(Bytes, Setup);
}

QByteArray ReadAll(const QString& Path) {
  QFile File(Path);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

bool WriteAll(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Result;
  for (std::size_t Start = 0; Start < Text.size();) {
    const std::size_t End = Text.find('\n', Start);
    Result.push_back(Text.substr(Start, End - Start));
    if (End == std::string::npos) break;
    Start = End + 1;
  }
  return Result;
}
