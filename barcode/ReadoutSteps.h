// The steps of a readout that several symbologies share, for the family files' own readout
// functions (Symbologies.h). Each compares the typed code text with the prepared symbol
// text and tells the changes in one English sentence each.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Readout.h"
#include "Symbologies.h"

// "3 characters", "1 character".
std::string CountOf(std::size_t Number, std::string_view One, std::string_view Many);

// "character \"A\" at position 9": a printable ASCII character as itself, any other byte
// by its code (0xE9), Index counted from 0.
std::string CharacterAt(char Character, std::size_t Index);

// One fact of the text, its sentence without the symbology's name.
void AddFault(TReadout& Readout, TFaultKind Kind, std::size_t Position, std::string Sentence);

// "is not a digit": what a character the symbology cannot carry is said to be, from its
// descriptor's Alphabet, else "cannot be carried by a Codabar".
std::string NotCarried(const TReadoutInput& Input);

// Counts the typed characters that stand in the symbol as other characters: capitalised
// letters and characters made 0, each a fault at its place (a character made 0 is
// Refusal: "is not a digit").
void CountReplaced(std::string_view Typed, std::string_view Placed, std::string_view Refusal,
                   TReadout& Readout);
// The same with the refusal "cannot be carried".
void CountReplaced(std::string_view Typed, std::string_view Placed, TReadout& Readout);

// The faults in the order of the text: by position, the add-on's after the main text's.
void SortFaults(TReadout& Readout);

// The sentences of what CountReplaced counted.
void TellReplaced(std::string_view WithArticle, TReadout& Readout);

// The typed characters in their places, then any check characters: the readout of every
// symbology without its own step.
void ReadInPlace(const TReadoutInput& Input, TReadout& Readout);
