// The command line of mervane-cli: the --dump form, which shows what the encoder makes of
// a code text, and the --output form, which renders the barcode into an image file.
#pragma once

#include <QString>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "BarLL.h"

// The command line is not one of the accepted forms: the usage follows the message.
class EUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An option has a value it cannot take: the message alone says which and why.
class EBadValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TCliOptions {
  bool Help = false;
  bool Dump = false;
  QString Output;
  std::optional<int> Dpi;  // units per inch; the screen's when not given
  TBarcodeParams Params;
};

// Arguments without the program name, as the bytes the program received. Every value
// must be UTF-8; code texts are then taken as Windows-1252. Raises EUsage or EBadValue,
// whose messages quote at most the start of a wrong value.
TCliOptions ParseCommandLine(const std::vector<std::string>& Arguments);

extern const char* const UsageText;
