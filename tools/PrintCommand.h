// mervane-cli print: one label, or one label per row of a table, through the spooler.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "CliOptions.h"

// Prints the label of Settings (resolved): one job of Settings.Print.Copies copies on its
// queue, whose name and id ("mervane-pdf-7") go to standard output. StartFonts is called
// first. Returns the exit status: 1, with the reason on standard error, when there is no
// such queue, it refuses the job or the barcode does not fit the label.
int PrintLabel(const TDrawSettings& Settings, const std::function<void()>& StartFonts);

// Prints a batch's rows, one job per row (each row's copies, label, place and queue are
// its own), in the table's order; a row that cannot be printed is reported as "row N:
// reason" and the others go on. Returns 1 when any row failed.
int PrintBatch(const TCliOptions& Options, const std::function<void()>& StartFonts);
