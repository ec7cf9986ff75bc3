// The print dialog: a queue of the spooler, copies, a label or paper size, the barcode's
// place and a preview of the page. It prints through the same label job as
// `mervane-cli print` (LabelJob.h: our PDF of the label, sent with its copies), so the
// preview and the printed page agree. The choices are remembered in the settings given.
// The test page goes the same way, on the sheet chosen, laid out as it always is.
#pragma once

#include <QDialog>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "BarLL.h"
#include "LabelJob.h"
#include "PrintChoice.h"

class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TLabelPreview;

// The queues the dialog offers, the default destination first; none when the spooler
// has none.
struct TQueueList {
  QStringList Names;
  bool FirstIsDefault = false;
};
TQueueList SpoolerQueues();

class TPrintDialog : public QDialog {
  Q_OBJECT

 public:
  // Barcode: the window's barcode as it stands; none: the test page. Settings must
  // outlive the dialog.
  TPrintDialog(std::optional<TBarcodeParams> Barcode, QSettings& Settings, QWidget* Parent = nullptr);
  ~TPrintDialog() override;

  // What the controls say now.
  TPrintChoice Choice() const;
  // Why the label cannot be printed as chosen (the barcode does not fit, there is no
  // queue), or nothing when it can.
  const QString& Problem() const { return FProblem; }
  // The label job as it would print now, on the chosen queue's resolution (the barcode's).
  TLabelJob Job() const;
  // The job Print made last: "mervane-pdf-7".
  const std::optional<std::string>& PrintedJob() const { return FPrintedJob; }

  TLabelPreview& Preview() const { return *FPreview; }
  QPushButton& PrintButton() const { return *FPrint; }

  // Prints the label as chosen, remembers the choice and closes the dialog; a refusal of
  // the spooler stays in the dialog's warning line.
  void PrintClick();

 private:
  void BuildControls();
  void Apply(const TPrintChoice& Choice);
  void SizeChosen();
  void PrinterChosen();
  // Measures the label anew: the preview, the warning and whether Print is offered.
  void Update();
  QString UpdateLabel();
  QString UpdateTestPage();
  void ShowProblem(const QString& Text);

  std::optional<TBarcodeParams> FParams;
  QSettings& FSettings;
  int FDpi = 0;
  QString FProblem;
  std::optional<std::string> FPrintedJob;
  bool FApplying = false;

  QComboBox* FPrinter = nullptr;
  QSpinBox* FCopies = nullptr;
  QComboBox* FSize = nullptr;
  QDoubleSpinBox* FWidth = nullptr;
  QDoubleSpinBox* FHeight = nullptr;
  QRadioButton* FCentred = nullptr;
  QRadioButton* FPlaced = nullptr;
  QDoubleSpinBox* FX = nullptr;
  QDoubleSpinBox* FY = nullptr;
  TLabelPreview* FPreview = nullptr;
  QLabel* FWarning = nullptr;
  QDialogButtonBox* FButtons = nullptr;
  QPushButton* FPrint = nullptr;
};
