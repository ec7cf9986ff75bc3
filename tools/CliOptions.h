// The command line of mervane-cli: the --dump form, which shows what the encoder makes of
// a code text; the --output form, which renders the barcode into an image file or onto
// standard output; the batch form, which renders one image per row of a table; and the
// print forms, which print one label, or one per row of a table.
#pragma once

#include <QString>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "DrawSettings.h"

// The command line is not one of the accepted forms: the usage follows the message.
class EUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class TCommand { Help, Dump, Image, Batch, Check, Print, PrintBatch };

struct TCliOptions {
  TCommand Command = TCommand::Help;
  // For Dump, Image and Print, resolved (type and text in Params); for Batch and
  // PrintBatch, the defaults of every row, unresolved.
  TDrawSettings Settings;
  QString BatchInput;       // a file name, or "-" for standard input
  std::optional<int> Jobs;  // worker threads for a batch; up to four cores when not given
  QString CheckImage;              // the check command's image file
  std::optional<QString> Expect;   // the data it should carry (UTF-8 as typed)
};

// Arguments without the program name, as the bytes the program received. Options are
// "--name value" or "--name=value". Every value must be UTF-8; code texts are then taken
// as Windows-1252. Raises EUsage or EBadValue, whose messages quote at most the start of a
// wrong value.
TCliOptions ParseCommandLine(const std::vector<std::string>& Arguments);

// Most worker threads a batch takes.
constexpr int MaxJobs = 256;

// The usage: a synopsis of every form, the barcode types' names, how arguments are read.
// Printed after a wrong command line, and first by --help.
std::string UsageText();
// What --help prints after the usage: the options for paper described, the check command,
// and every barcode type with a line on the text it takes.
std::string TypeListText();
