// Standard output that reports its failures: output that never arrived (a full disk, a
// closed descriptor) must not end in exit status 0.
#pragma once

#include <stdexcept>
#include <string_view>

// Standard output could not be written; the message gives the system's reason.
class EStandardOutput : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes Text and flushes it; raises EStandardOutput when either fails.
void WriteStandardOutput(std::string_view Text);
