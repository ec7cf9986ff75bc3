// What a scanner will read from an encoded symbol, and what the library made of the text on
// the way: the characters a symbology cannot carry, a typed check digit it replaced, the
// digits it padded or left out. The window shows it and the command line checks its
// scans against it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "BarLL.h"

// One change the preparation makes to the typed text, as a fact with its place: the command
// line refuses a text that has any, in the sentence of the first.
enum class TFaultKind : std::uint8_t {
  Character,   // a character the symbology cannot carry, made 0 or left out
  LowerCase,   // a lower-case letter the symbology capitalises
  CheckDigit,  // a typed check digit other than the one worked out
  Length,      // a text cut or padded to the symbology's length
  AddOn,       // an add-on character or length the add-on cannot carry
  AfterEnd,    // characters after one that ends the text
};

struct TTextFault {
  TFaultKind Kind;
  std::size_t Position = 0;  // 1 for the first typed character (of the add-on for AddOn); 0: none
  // The fact in a sentence without the symbology's name: "character \"A\" at position 9
  // is not a digit", "check digit is 2, expected 1", "11 digits, expected 12 or 13".
  std::string Sentence;
};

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
  // Every change again, one fact per character, in the order of the text (the add-on's
  // after the main text's, a length after the characters); and an add-on length Encode
  // refuses, which the command line names before it draws.
  std::vector<TTextFault> Faults;
};

// Barcode must be encoded (Encode returned without an exception).
TReadout ReadOut(const TLLBarcode& Barcode);

// "EAN-13: character \"A\" at position 9 is not a digit": the first fault with the
// symbology's name, and how many more there are; empty without faults.
std::string FaultLine(const TReadout& Readout);

// "EAN-13 4006381333931 + 52495": the readout on one line.
std::string ReadoutLine(const TReadout& Readout);
