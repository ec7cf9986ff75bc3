#include "Progress.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t BarWidth = 40;
constexpr auto RedrawInterval = std::chrono::milliseconds(100);

}  // namespace

TProgress::TProgress(std::FILE* Terminal, std::uint64_t TotalBytes)
    : FTerminal(Terminal), FShown(isatty(fileno(Terminal)) == 1), FTotalBytes(TotalBytes) {}

TProgress::~TProgress() { Clear(); }

void TProgress::Update(std::size_t Rows, std::uint64_t Bytes) {
  FRows = Rows;
  FBytes = Bytes;
  if (!FShown) return;
  const auto Now = std::chrono::steady_clock::now();
  if (FDrawn && Now - FLastDraw < RedrawInterval) return;
  FLastDraw = Now;
  Draw();
}

void TProgress::Print(std::string_view Line) {
  Clear();
  std::fwrite(Line.data(), 1, Line.size(), FTerminal);
  std::fflush(FTerminal);
  if (FShown && FRows > 0) Draw();
}

void TProgress::Clear() {
  if (!FDrawn) return;
  std::fputs("\r\033[K", FTerminal);
  std::fflush(FTerminal);
  FDrawn = false;
}

void TProgress::Draw() {
  std::string Line = "\r";
  if (FTotalBytes > 0) {
    const std::size_t Filled =
        static_cast<std::size_t>(std::min(FBytes, FTotalBytes) * BarWidth / FTotalBytes);
    Line += "[" + std::string(Filled, '#') + std::string(BarWidth - Filled, ' ') + "] ";
  }
  Line += std::to_string(FRows) + (FRows == 1 ? " row" : " rows");
  std::fputs(Line.c_str(), FTerminal);
  std::fflush(FTerminal);
  FDrawn = true;
}
