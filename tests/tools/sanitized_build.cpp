// In a build under the sanitizers the command-line tests run fewer batch rows and set no
// limit on memory: the settings the tests read from their environment, given here before
// any test starts, unless the environment gives them already.
#include <cstdlib>

namespace {

constexpr bool SanitizedBuild = MERVANE_SANITIZED_BUILD != 0;

[[maybe_unused]] const bool EnvironmentSet = [] {
  if (SanitizedBuild) {
    setenv("MERVANE_TEST_BATCH_ROWS", "500", 0);
    setenv("MERVANE_TEST_NO_MEMORY_LIMIT", "1", 0);
    setenv("MERVANE_TEST_SANITIZED", "1", 0);
  }
  return true;
}();

}  // namespace
