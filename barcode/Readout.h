// What a scanner will read from an encoded symbol, and what the library made of the text on
// the way: the characters a symbology cannot carry, a typed check digit it replaced, the
// digits it padded or left out. The window shows it and the command line checks its
// scans against it.
#pragma once

#include <string>
#include <vector>

#include "BarLL.h"

struct TReadout {
  // The symbology's usual name: "EAN-13", "Code 128", "GS1-128".
  std::string Symbology;
  // The main symbol's data as a scanner reports it: the digits with their check digit for
  // EAN/UPC (UPC-E as its 8 digits with the number system 0), the characters between start
  // and stop for the others (without check characters that scanners strip), a GS1-128's
  // element string in brackets.
  std::string Data;
  // Data is UTF-8 text (a matrix symbol's), not 8-bit bytes.
  bool DataIsUtf8 = false;
  // The add-on's digits, empty without one.
  std::string AddOn;
  // One English sentence per change, in the order of the text: "3 characters a EAN-13
  // cannot carry became 0", "check digit 2 replaced by 1", "add-on 1a read as 10".
  std::vector<std::string> Changes;
  // The same changes as figures, for checks that weigh them differently.
  bool CheckDigitReplaced = false;  // a typed EAN/UPC check digit was wrong and replaced
  int CharactersMadeZero = 0;       // typed characters the symbology cannot carry, now "0"
  int CharactersCapitalised = 0;    // lower-case letters a symbology without them capitalised
  int CharactersAfterEnd = 0;       // typed after a character that ends the text, left out
};

// Barcode must be encoded (Encode returned without an exception).
TReadout ReadOut(const TLLBarcode& Barcode);

// "EAN-13 4006381333931 + 52495": the readout on one line.
std::string ReadoutLine(const TReadout& Readout);
