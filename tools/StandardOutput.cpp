#include "StandardOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

[[noreturn]] void Fail(int Error) {
  // A stream can fail without the system saying why; the closest general reason then.
  throw EStandardOutput(std::string("cannot write to standard output: ") +
                        std::strerror(Error != 0 ? Error : EIO));
}

}  // namespace

void WriteStandardOutput(std::string_view Text) {
  // errno is read only after a call that failed: a successful first write may leave the
  // trace of stdio's terminal probe in it.
  errno = 0;
  if (std::fwrite(Text.data(), 1, Text.size(), stdout) != Text.size()) Fail(errno);
  errno = 0;
  if (std::fflush(stdout) != 0) Fail(errno);
}
