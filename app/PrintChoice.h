// What the print dialog lets a user choose, and how it is remembered between runs: the
// queue, the copies, the label or paper and the barcode's place on it.
#pragma once

#include <QSettings>
#include <QString>
#include <optional>
#include <span>

#include "LabelLayout.h"

// A size the dialog lists by name: label stock and paper sheets, portrait.
struct TNamedSize {
  const char* Name;  // also its key in the settings
  TMillimetres Size;
};

// Common label stock (the 4 × 6 in shipping label, the metric rolls of desktop label
// printers) and sheets: ISO 216's A sizes and US Letter.
inline constexpr TNamedSize NamedSizes[] = {
    {"50 × 30 mm", {50, 30}},
    {"57 × 32 mm", {57, 32}},
    {"62 × 29 mm", {62, 29}},
    {"100 × 50 mm", {100, 50}},
    {"100 × 150 mm", {100, 150}},
    {"4 × 6 in", {101.6L, 152.4L}},
    {"A6", {105, 148}},
    {"A5", {148, 210}},
    {"A4", {210, 297}},
    {"Letter", {215.9L, 279.4L}},
};

// The name under which a custom size is remembered.
inline constexpr char CustomSizeName[] = "custom";

struct TPrintChoice {
  QString Printer;  // empty: the spooler's default destination
  int Copies = 1;
  QString SizeName = QString::fromUtf8(NamedSizes[0].Name);  // or CustomSizeName
  TMillimetres Label = NamedSizes[0].Size;
  std::optional<TLabelPoint> At;  // none: centred
};

inline constexpr int MaxCopies = 999;
// Custom labels and places: from a thermal printer's narrowest label to a long roll.
inline constexpr double MinLabelMM = 10;
inline constexpr double MaxLabelMM = 2000;

// The choice stored in Settings' group "PrintDialog"; what is missing or out of range is
// the default's.
TPrintChoice ReadPrintChoice(QSettings& Settings);
void WritePrintChoice(QSettings& Settings, const TPrintChoice& Choice);

// The listed size of that name, if it is one.
std::optional<TMillimetres> NamedSize(const QString& Name);
