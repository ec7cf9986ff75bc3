#include "Progress.h"

#include <unistd.h>

#include <string>

namespace {

constexpr std::size_t BarWidth = 40;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

}  // namespace

TProgress::TProgress(std::FILE* Terminal, std::size_t Total)
    : FTerminal(Terminal), FShown(isatty(fileno(Terminal)) == 1), FTotal(Total) {}

TProgress::~TProgress() { Clear(); }

void TProgress::Update(std::size_t Done) {
  FDone = Done;
  if (!FShown) return;
  const auto Now = std::chrono::steady_clock::now();
  if (FDrawn && Now - FLastDraw < RedrawInterval && Done != FTotal) return;
  FLastDraw = Now;
  Draw();
}

void TProgress::Print(std::string_view Line) {
  Clear();
  std::fwrite(Line.data(), 1, Line.size(), FTerminal);
  std::fflush(FTerminal);
  if (FShown && FDone < FTotal) Draw();
}

void TProgress::Clear() {
  if (!FDrawn) return;
  std::fputs("\r\033[K", FTerminal);
  std::fflush(FTerminal);
  FDrawn = false;
}

void TProgress::Draw() {
  const std::size_t Filled = FTotal == 0 ? BarWidth : FDone * BarWidth / FTotal;
  std::string Bar = "\r[" + std::string(Filled, '#') + std::string(BarWidth - Filled, ' ') +
                    "] " + std::to_string(FDone) + "/" + std::to_string(FTotal);
  std::fputs(Bar.c_str(), FTerminal);
  std::fflush(FTerminal);
  FDrawn = true;
}
