// Runs the real mervane-cli as a user's shell would: arguments as raw bytes (so that bytes
// that are not UTF-8 reach it), and optionally under a file-size limit or with standard
// output on a full device or closed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

struct TRun {
  int ExitCode = -1;  // -1 when a signal ended it
  int Signal = 0;
  std::string Out;
  std::string Err;
};

enum class TStandardOutput { Captured, FullDevice, Closed };

struct TChildSetup {
  TStandardOutput Output = TStandardOutput::Captured;
  std::optional<unsigned long> FileSizeLimit;  // bytes, for every file the child writes
  // Bytes of memory the child may allocate (its data segment and private mappings): an
  // allocation beyond it fails as it would on a machine without the memory.
  std::optional<unsigned long> DataLimit;
  std::string Input;                           // standard input; empty when none
};

// The child starts with SIGXFSZ at its default action (not inherited as ignored from the
// test), and is stopped by an alarm after a minute should it hang.
TRun RunCliBytes(const std::vector<std::string>& Arguments, const TChildSetup& Setup = {});

// Arguments as UTF-8.
TRun RunCli(const QStringList& Arguments, const TChildSetup& Setup = {});

// A whole file's bytes, empty when it cannot be read; and a file written with exactly Bytes.
QByteArray ReadAll(const QString& Path);
bool WriteAll(const QString& Path, const QByteArray& Bytes);
