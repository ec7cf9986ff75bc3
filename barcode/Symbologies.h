// What a symbology is, in one place: its names, the text it takes, how far it reads the
// code text, the two steps of Encode that belong to it, what a scanner reports of it and
// how the scan check finds it. Each family file defines one TSymbology per code type it
// serves; symbologies.cpp lists them, and callers (the command line, the window, the output
// layer) read them instead of keeping tables of their own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "BarLL.h"
#include "PrintLimits.h"

struct TReadout;

// What a readout step of a symbology gets: the typed code text as far as the symbology
// reads it, and the symbol text the preparation made of it.
struct TReadoutInput {
  const TBarcodeParams& Params;
  std::string_view Typed;
  std::string_view Prepared;
  std::string_view WithArticle;  // the symbology's
  std::string_view Alphabet = {};  // the symbology's
};

struct TSymbology {
  btCodeTypes CodeType;
  std::string_view TypeName;     // as --type takes it and batch tables name it: "CODE39"
  std::string_view DisplayName;  // as people and the readout name it: "EAN-13"
  std::string_view WithArticle;  // in a sentence: "characters an EAN-13 cannot carry"
  // The command line's help on the text it takes; a line break continues it indented.
  std::string_view Help;

  // The code text's first Length characters to the symbol text: valid characters, length,
  // check characters. May also rewrite the code text (Codabar capitalises it). Returns
  // nothing; the symbol text is zero-terminated unless SymbolHoldsBytes.
  void (*Prepare)(char* CodeText, std::size_t Length, char* Symbol);
  // The symbol text to Modules, ModuleCount, RowCount and Layout. Modules are all 0 on entry.
  void (*Encode)(TLLBarcode& Barcode);
  // How many characters of the code text Encode prepares: a symbology that shows only a
  // part of it leaves the rest unread. Text beyond a zero byte is unread too unless
  // SymbolHoldsBytes.
  std::size_t CodeTextUsed = MaxCaptionLength;
  // The longest code text the command line gives it; the window's control keeps the
  // fifty characters of its own property.
  std::size_t MaxTextLength = MaxCaptionLength;
  // The symbol text is the code text's bytes, zero bytes included, SymbolLength long.
  bool SymbolHoldsBytes = false;
  // Carries an EAN/UPC add-on (--addon, the window's add-on field).
  bool TakesAddOn = false;

  // What every character of its text must be, for the sentence that refuses one that is
  // not ("a digit", "a Code 39 character"); empty: "cannot be carried by" WithArticle.
  std::string_view Alphabet;
  // The readout's symbology-specific step: Data, Changes and Faults from the typed and
  // prepared text. nullptr: the typed characters in their places, then any check characters.
  void (*ReadOut)(const TReadoutInput& Input, TReadout& Readout) = nullptr;
  // How the scan check's reader names the format (its own spelling: "EAN13", "Code128");
  // empty where the reader knows none.
  std::string_view ReaderFormat;
  // The data is GS1 element strings: the scan check wants the reader to see them as such
  // and compares its text with the element string the AI table parses from the code text,
  // a field separator where an FNC1 ends a field.
  bool GS1ElementString = false;
  // A two-dimensional symbology: it reads TBarcodeParams::Matrix (level, version, mask,
  // GS1 input, bytes as given), and the command line gives it its text as UTF-8.
  bool TakesMatrixOptions = false;
  // What the GS1 symbol size tables ask of a print, per application; the first
  // row's application is the symbology's usual one. None where the tables have no row.
  TPrintLimitRows PrintLimits;
};

// Whether the data Params describe is GS1 element strings: the symbology's always, or a
// matrix symbology's with its GS1 option.
bool CarriesElementStrings(const TBarcodeParams& Params);

// The symbology of a code type, or nullptr for an ordinal that names none.
const TSymbology* FindSymbology(btCodeTypes CodeType);

// Every symbology, in the order of btCodeTypes.
struct TSymbologyList {
  const TSymbology* const* First;
  std::size_t Count;
  const TSymbology* const* begin() const { return First; }
  const TSymbology* const* end() const { return First + Count; }
};
TSymbologyList AllSymbologies();

// The symbology --type NAME names (any case), or nullptr.
const TSymbology* FindSymbologyByName(std::string_view Name);
