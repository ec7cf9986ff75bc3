// The code text of the 2D symbologies, which share its rules: UTF-8 text is carried as its
// ISO 8859-1 bytes (their default character set) while every character lies within it, and
// as its own UTF-8 bytes behind ECI 000026 once one does not; an element string in brackets
// is checked by the AI table and carried as its AIs and data, a separator after each field
// that needs one.
#pragma once

#include <cstdint>
#include <string_view>

#include "BarLL.h"
#include "GS1.h"

struct TReadout;

// The code points of UTF-8 text, Visit(CodePoint) for each; false for text that is not
// well-formed UTF-8 (overlong forms, surrogates and values beyond U+10FFFF included).
template <typename TVisit>
bool ForEachCodePoint(std::string_view Text, TVisit&& Visit) {
  for (std::size_t At = 0; At < Text.size();) {
    const auto Lead = static_cast<unsigned char>(Text[At]);
    const std::size_t Length = Lead < 0x80                    ? 1
                               : Lead >= 0xC2 && Lead <= 0xDF ? 2
                               : Lead >= 0xE0 && Lead <= 0xEF ? 3
                               : Lead >= 0xF0 && Lead <= 0xF4 ? 4
                                                              : 0;
    if (Length == 0 || At + Length > Text.size()) return false;
    std::uint32_t CodePoint = Length == 1 ? Lead : Lead & (0x7Fu >> Length);
    for (std::size_t Next = 1; Next < Length; ++Next) {
      const auto Byte = static_cast<unsigned char>(Text[At + Next]);
      if ((Byte & 0xC0) != 0x80) return false;
      CodePoint = CodePoint << 6 | (Byte & 0x3Fu);
    }
    const bool Overlong = (Length == 3 && CodePoint < 0x800) || (Length == 4 && CodePoint < 0x10000);
    if (Overlong || (CodePoint >= 0xD800 && CodePoint <= 0xDFFF) || CodePoint > 0x10FFFF) return false;
    Visit(CodePoint);
    At += Length;
  }
  return true;
}

// Appends the units a 2D symbol carries for Text to Units (anything with Append(unit) and
// Count), Separator where a GS1 field needs one. Returns whether they are UTF-8 bytes to be
// carried behind ECI 26. Throws "<Name>: the text is not UTF-8". Allocates nothing unless it
// throws.
template <typename TUnits, typename TUnit>
bool AppendMatrixText(std::string_view Text, const TMatrixOptions& Options, std::string_view Name, TUnit Separator,
                      TUnits& Units) {
  if (Options.GS1) {
    struct TContext {
      TUnits& Units;
      TUnit Separator;
    } Context{Units, Separator};
    ForEachGS1Field(
        Text,
        [](void* Opaque, std::string_view AI, std::string_view Data, bool Separated) {
          TContext& Into = *static_cast<TContext*>(Opaque);
          if (Separated) Into.Units.Append(Into.Separator);
          for (const char Character : AI) Into.Units.Append(static_cast<unsigned char>(Character));
          for (const char Character : Data) Into.Units.Append(static_cast<unsigned char>(Character));
        },
        &Context);
    return false;
  }
  const std::size_t Start = Units.Count;
  if (!Options.BytesAsGiven) {
    bool WithinLatin1 = true;
    const bool Wellformed = ForEachCodePoint(Text, [&](std::uint32_t CodePoint) {
      if (CodePoint > 0xFF) WithinLatin1 = false;
      Units.Append(static_cast<unsigned char>(CodePoint & 0xFF));
    });
    if (!Wellformed) throw EOverflow(std::string(Name) + ": the text is not UTF-8");
    if (WithinLatin1) return false;
    Units.Count = Start;
  }
  for (const char Byte : Text) Units.Append(static_cast<unsigned char>(Byte));
  return !Options.BytesAsGiven;
}

// The symbol text of a 2D symbol: the code text's bytes, as far as the buffer holds them;
// the data itself is read from the parameters by Encode.
void PrepareMatrixSymbol(char* CodeText, std::size_t Length, char* Symbol);

// What a reader reports of a 2D symbol's Text: the text itself (UTF-8 unless the bytes were
// given as they are), GS1 data as its element string in brackets.
void ReadOutMatrixText(std::string_view Text, const TMatrixOptions& Options, TReadout& Readout);
