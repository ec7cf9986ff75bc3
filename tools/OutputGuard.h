// No two rows of a batch write one file, and no row writes the batch's own input. Outputs
// are compared by the file they name: the resolved path (OutputPath.h), and where the file
// exists its device and inode, so that hard links to one file are one output. Each output
// taken costs a key or two (OutputKeys.h), not its name.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "FileId.h"
#include "OutputKeys.h"
#include "OutputPath.h"

class TOutputGuard {
 public:
  // The batch reads its rows from Input (its name, empty for standard input; the file,
  // when it is one); Shown names it in messages. No row may write it.
  void ProtectInput(const QString& Name, const std::optional<TFileId>& File, std::string Shown);

  // Takes Output for Row (1 or more): empty when no earlier row and not the input has it,
  // else why the row fails.
  std::string Take(const QString& Output, std::uint64_t Row);

 private:
  // The "row" of the input's keys: rows are numbered from 1.
  static constexpr std::uint64_t InputRow = 0;

  std::string Refusal(const QString& Output, std::uint64_t Earlier) const;

  TOutputResolver FResolver;
  TOutputKeys FKeys;
  std::string FInputShown;
};
