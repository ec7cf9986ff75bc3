// A progress bar on one line of a terminal, redrawn at most a few times a second; it
// gives way to other lines (a row's error) and leaves nothing behind when done. A batch
// does not know its rows before it has read them: the bar shows the share of its input
// read, when the input's size is known, and the rows done.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>

class TProgress {
 public:
  // Draws on Terminal only when it is a terminal. TotalBytes is the input's size, 0 when
  // it is not known (a pipe).
  TProgress(std::FILE* Terminal, std::uint64_t TotalBytes);
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;

  // Rows are done, whose table ends at Bytes of the input.
  void Update(std::size_t Rows, std::uint64_t Bytes);
  // Writes Line (with its line break) where the bar is, and the bar again below it.
  void Print(std::string_view Line);
  void Clear();

 private:
  void Draw();

  std::FILE* FTerminal;
  bool FShown;
  std::uint64_t FTotalBytes;
  std::size_t FRows = 0;
  std::uint64_t FBytes = 0;
  bool FDrawn = false;
  std::chrono::steady_clock::time_point FLastDraw{};
};
