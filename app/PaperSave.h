// Saving the barcode for paper: a PNG, SVG or PDF at the printer's resolution (or a chosen
// one), through the command line's own render job, so that the file is byte for byte the
// one mervane-cli writes for the same settings.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <functional>

#include "BarLL.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

struct TPaperChoice {
  QByteArray Format = "png";  // "png", "svg" or "pdf"
  int Dpi = 600;
  QString FileName;
};

// The file's bytes: the barcode in its standard quiet zones at Choice's dpi, as
// `mervane-cli --dpi N --format F` makes them. Errors of the drawing propagate.
QByteArray PaperFileBytes(const TBarcodeParams& Params, const TPaperChoice& Choice);
// Writes them to Choice's file, replacing it only once the new one is complete.
void SavePaperFile(const TBarcodeParams& Params, const TPaperChoice& Choice);

// The narrow module in millimetres as a printer of Dpi draws it; 0 while Params cannot be
// encoded.
double PrintedModuleMM(const TBarcodeParams& Params, int Dpi);

// The save dialog: the format, the dpi and the file name (typed, or found through Browse).
class TPaperSaveDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TPaperSaveDialog(QWidget* Parent = nullptr);

  // Shows the barcode's X at the dialog's dpi beside it.
  void SetBarcode(const TBarcodeParams& Params);
  // The printer's resolution, taken until the user has saved with a dpi of their own.
  void OfferDpi(int Dpi);
  // A file was saved with the dialog's choice: its dpi stays offered.
  void Saved() { FSaved = true; }
  TPaperChoice Choice() const;
  void SetChoice(const TPaperChoice& Choice);

  QComboBox* FormatBox() const { return FFormat; }
  QSpinBox* DpiBox() const { return FDpi; }
  QLineEdit* FileEdit() const { return FFile; }
  QLabel* ModuleLabel() const { return FModule; }

  // Seam for the file chooser behind Browse: returns the name chosen, empty when cancelled.
  std::function<QString(const QString& Current, const QString& Filter)> ChooseFile;

 private:
  void FormatChanged();
  void ShowModule();

  QComboBox* FFormat;
  QSpinBox* FDpi;
  QLineEdit* FFile;
  QLabel* FModule;
  TBarcodeParams FParams;
  bool FSaved = false;
};
