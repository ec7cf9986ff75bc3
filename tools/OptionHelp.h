// The lines of the usage and of --help that list options, made from the option table.
#pragma once

#include <string>

#include "OptionTable.h"

// "--dpi N", "--snap": an option as typed, with its value's placeholder.
std::string Spelled(const TOptionRow& Option);

// The usage's synopsis: a line for each form of the command line, the first starting
// "usage: mervane-cli", each listing the options of its form in the table's order
// (optional ones in brackets), wrapped under its first option.
std::string UsageSynopsis();

// A paragraph for each option that has help: the option and its value, and its help
// beside them from a common column on.
std::string OptionDescriptions();

// The check command's options as its refusals name them ("--expect TEXT").
std::string CheckOptionsSpelled();
