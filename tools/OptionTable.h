// Every option of mervane-cli, one row each. The parser, the usage and --help's
// descriptions, and the batch's columns are made from these rows; a test holds the man
// page to them.
#pragma once

#include <QString>
#include <cstddef>
#include <string_view>

#include "DrawSettings.h"

// Where an option may be given.
enum class TOptionPlace {
  Encoding,  // every drawing form: --dump, --output and batch (what to encode)
  Image,     // where an image is drawn: --output and batch; --dump refuses it
  Dump,      // the --dump form alone
  Batch,     // batch alone
  Check,     // the check command alone
  Print,     // the print command alone, and its batch's columns
  Anywhere,  // every form but check's, whose command line it replaces (--help)
};

// What the parser does with an option's value.
enum class TOptionAction {
  Setting,  // the row's Apply sets it in the drawing settings
  Help,     // prints the help instead
  Dump,     // prints the encoding instead of drawing it
  Jobs,     // the batch's worker threads
  Expect,   // the data the check command expects
};

// Sets one drawing setting from its value (a flag's is "1" or "0"); Shown names the option
// in messages ("--dpi" or "dpi"). Raises EBadValue.
using TApplySetting = void (*)(TDrawSettings& Settings, const QString& Value,
                               std::string_view Shown);

struct TOptionRow {
  std::string_view Name;  // after the dashes, and as a batch column names it
  TOptionKind Kind;
  TOptionPlace Place;
  bool Required;                 // the usage shows it without brackets
  std::string_view Placeholder;  // its value in the usage and the man page; empty for a flag
  // Its description under "Output made for paper:" in --help; empty for the options the
  // usage's line describes well enough.
  std::string_view Help;
  TOptionAction Action;
  TApplySetting Apply;  // for Action Setting, else nullptr
};

// The rows, in the order the usage lists them.
struct TOptionRows {
  const TOptionRow* First;
  std::size_t Count;
  const TOptionRow* begin() const { return First; }
  const TOptionRow* end() const { return First + Count; }
};
TOptionRows OptionRows();

// The row of the option called Name (without dashes), or nullptr.
const TOptionRow* FindOption(std::string_view Name);

// A batch table may name every drawing setting as a column, and nothing else: a row's
// cells are read into its drawing settings.
constexpr bool IsBatchColumn(const TOptionRow& Option) {
  return Option.Action == TOptionAction::Setting;
}
