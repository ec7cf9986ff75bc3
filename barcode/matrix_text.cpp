#include "MatrixText.h"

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
