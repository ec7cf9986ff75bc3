#include "MatrixText.h"

#include <algorithm>
#include <string>

#include "Readout.h"

void ReadOutMatrixText(std::string_view Text, const TMatrixOptions& Options, TReadout& Readout) {
  if (!Options.GS1) {
    Readout.Data = std::string(Text);
    Readout.DataIsUtf8 = !Options.BytesAsGiven;
    return;
  }
  ForEachGS1Field(
      Text,
      [](void* Context, std::string_view AI, std::string_view Data, bool) {
        std::string& Into = *static_cast<std::string*>(Context);
        Into += "(" + std::string(AI) + ")" + std::string(Data);
      },
      &Readout.Data);
}

void PrepareMatrixSymbol(char* CodeText, std::size_t Length, char* Symbol) {
  const std::size_t Kept = std::min(Length, SymbolCapacity - 1);
  std::copy_n(CodeText, Kept, Symbol);
  Symbol[Kept] = '\0';
}
