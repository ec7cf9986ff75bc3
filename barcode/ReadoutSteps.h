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

// Counts the typed characters that stand in the symbol as other characters: capitalised
// letters and characters made 0.
void CountReplaced(std::string_view Typed, std::string_view Placed, TReadout& Readout);

// The sentences of what CountReplaced counted.
void TellReplaced(std::string_view WithArticle, TReadout& Readout);

// The typed characters in their places, then any check characters: the readout of every
// symbology without its own step.
void ReadInPlace(const TReadoutInput& Input, TReadout& Readout);
