// The command line draws only the text it was given: a text the library would change (a
// character it cannot carry, a wrong check digit, a length it cuts or pads) is refused,
// unless --lenient asks for the library's changes, which are then told as warnings.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "BarLL.h"

// A code text the library would change: the message names the first change.
class ERefusedText : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Judges Params' text by the library's readout. Raises ERefusedText unless Lenient; returns
// the lines of a lenient text's changes ("warning: check digit 2 replaced by 1"), none for a
// text drawn as given. A text the library cannot encode at all is left to the drawing,
// which reports it.
std::vector<std::string> JudgeText(const TBarcodeParams& Params, bool Lenient);
