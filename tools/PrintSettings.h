// What the print command asks of the spooler beyond the drawing: the queue, the copies,
// the label and the barcode's place on it. Options of the print command and columns of
// its batch, like every drawing setting.
#pragma once

#include <QString>
#include <optional>

#include "LabelLayout.h"

struct TPrintSettings {
  bool ToPrinter = false;             // the print command: rows need no output file
  QString Printer;                    // --printer; empty: the default destination
  int Copies = 1;                     // --copies
  std::optional<TMillimetres> Label;  // --label; none: the queue's default media
  std::optional<TLabelPoint> At;      // --at; none: centred (--centre)
  bool AtGiven = false;               // --at and --centre on one command line exclude each other
  bool CentreGiven = false;
};
