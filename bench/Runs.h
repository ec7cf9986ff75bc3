// How every benchmark of this program runs: by time as usual, or for a fixed number of
// iterations when MERVANE_BENCH_ITERATIONS is set. A fixed count lets an instruction
// counter (valgrind's callgrind, collecting only inside the measured call) divide its
// total by the exact number of calls; timed runs add calibration runs of unknown length.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

inline benchmark::internal::Benchmark* ConfigureRuns(benchmark::internal::Benchmark* Benchmark) {
  if (const char* Count = std::getenv("MERVANE_BENCH_ITERATIONS")) {
    const long Iterations = std::strtol(Count, nullptr, 10);
    if (Iterations > 0) Benchmark->Iterations(Iterations)->Repetitions(1);
  }
  return Benchmark;
}
