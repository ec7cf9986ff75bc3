// GS1 Digital Link: checking a URI given as text and building one from an element string,
// each call on the next of 1,000 distinct inputs of about 70 characters (a GTIN with batch,
// serial and expiry date), as a batch of labels would feed them. The result's string is
// allocated and freed every call. Run with --benchmark_repetitions=N and read the medians.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "DigitalLink.h"

namespace {

constexpr std::size_t InputCount = 1000;

std::string Serial(std::size_t Index) {
  std::string Digits = std::to_string(100000000 + Index * 7919);
  return "S" + Digits;
}

// https://id.gs1.org/01/09520123456788/10/ABC123/21/S100007919?17=261231: 70 characters.
std::vector<std::string> Uris() {
  std::vector<std::string> Result;
  for (std::size_t Index = 0; Index < InputCount; ++Index) {
    Result.push_back("https://id.gs1.org/01/09520123456788/10/ABC" +
                     std::to_string(100 + Index % 900) + "/21/" + Serial(Index) + "?17=261231");
  }
  return Result;
}

std::vector<std::string> ElementStrings() {
  std::vector<std::string> Result;
  for (std::size_t Index = 0; Index < InputCount; ++Index) {
    Result.push_back("(01)09520123456788(10)ABC" + std::to_string(100 + Index % 900) + "(21)" +
                     Serial(Index) + "(17)261231");
  }
  return Result;
}

void BM_CheckDigitalLink(benchmark::State& State) {
  const std::vector<std::string> Inputs = Uris();
  std::size_t Next = 0;
  for (auto _ : State) {
    CheckDigitalLink(Inputs[Next]);
    Next = (Next + 1) % Inputs.size();
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_CheckDigitalLink);

void BM_DigitalLinkFromElementString(benchmark::State& State) {
  const std::vector<std::string> Inputs = ElementStrings();
  std::size_t Next = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(DigitalLinkFromElementString(Inputs[Next]));
    Next = (Next + 1) % Inputs.size();
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_DigitalLinkFromElementString);

void BM_ElementStringFromDigitalLink(benchmark::State& State) {
  const std::vector<std::string> Inputs = Uris();
  std::size_t Next = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(ElementStringFromDigitalLink(Inputs[Next]));
    Next = (Next + 1) % Inputs.size();
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_ElementStringFromDigitalLink);

}  // namespace
