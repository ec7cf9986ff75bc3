// A progress bar on one line of a terminal, redrawn at most a few times a second; it
// gives way to other lines (a row's error) and leaves nothing behind when done.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string_view>

class TProgress {
 public:
  // Draws on Terminal only when it is a terminal.
  TProgress(std::FILE* Terminal, std::size_t Total);
  ~TProgress();
  TProgress(const TProgress&) = delete;
  TProgress& operator=(const TProgress&) = delete;

  void Update(std::size_t Done);
  // Writes Line (with its line break) where the bar is, and the bar again below it.
  void Print(std::string_view Line);
  void Clear();

 private:
  void Draw();

  std::FILE* FTerminal;
  bool FShown;
  std::size_t FTotal;
  std::size_t FDone = 0;
  bool FDrawn = false;
  std::chrono::steady_clock::time_point FLastDraw{};
};
