// What a symbology gives the library: the two steps of Encode that belong to it. Each family
// file defines one TSymbology per code type it serves; symbologies.cpp lists them.
#pragma once

#include <cstddef>

#include "BarLL.h"

struct TSymbology {
  // The code text's first Length characters to the symbol text: valid characters, length,
  // check characters. May also rewrite the code text (Codabar capitalises it).
  void (*Prepare)(char* CodeText, std::size_t Length, char* Symbol);
  // The symbol text to Modules, ModuleCount and Layout. Modules are all 0 on entry.
  void (*Encode)(TLLBarcode& Barcode);
  // How many characters of the code text Encode prepares: a symbology that shows only a
  // part of it leaves the rest unread.
  std::size_t CodeTextUsed = MaxCaptionLength;
};

// The symbology of a code type, or nullptr for an ordinal that names none.
const TSymbology* FindSymbology(btCodeTypes CodeType);
