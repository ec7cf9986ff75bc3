// The main window: the barcode, the settings bound to its properties and the commands.
#pragma once

#include <QFileDialog>
#include <QSettings>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "BarLL.h"
#include "BarcodeFacts.h"
#include "Help.h"
#include "PaperSave.h"
#include "StoredSettings.h"

class QButtonGroup;
namespace Ui {
class TDemoForm;
}
class TBarcode;
class TMoreTypes;
class TPreviewZoom;
class TTypeOptions;
class TPrintDialog;
class QToolButton;

class TDemoForm : public QWidget {
  Q_OBJECT

 public:
  explicit TDemoForm(QWidget* Parent = nullptr);
  ~TDemoForm() override;

  // The information strip under the barcode: the window is this much higher than the
  // settings and the barcode alone need.
  static constexpr int InfoStripHeight = 72;

  // Seams for what leaves the window: the save dialog (returns whether the user
  // confirmed), information boxes, the folders the help is looked for in (in order), the
  // showing of the help document found there (by default Help(), which falls back to the
  // HTML guide and to a message) and the default printer's resolution (600 dpi without
  // one), at which the strip gives the printed size.
  std::function<bool(QFileDialog&)> RunSaveDialog;
  std::function<void(const QString& Caption, const QString& Text)> ShowInformation;
  std::function<QStringList()> HelpFolders;
  std::function<void(const QUrl&)> OpenDocument;
  std::function<TResolution()> PrinterResolution;
  // The two print commands, on the default printer unless replaced.
  std::function<void(TBarcode&)> PrintBarcode;
  std::function<void()> PrintTest;
  // The paper save's dialog (returns whether the user confirmed).
  std::function<bool(TPaperSaveDialog&)> RunPaperDialog;
  // The print dialog: where its choices are remembered (the program's settings unless
  // replaced) and how it is run (modal unless replaced).
  std::function<std::unique_ptr<QSettings>()> PrintDialogSettings;
  std::function<void(TPrintDialog&)> RunPrintDialog;

  THelpViewer& Help() { return FHelp; }
  // What the strip shows now.
  const TBarcodeFacts& Facts() const { return FFacts; }
  // Measures the barcode anew and updates the strip; every settings handler ends here.
  void BarcodeChanged();

  TBarcode* Barcode1() const;
  QFileDialog& SaveDialog1() { return FSaveDialog; }
  Ui::TDemoForm& Controls() { return *FUi; }
  TMoreTypes& MoreTypes() { return *FMoreTypes; }
  TTypeOptions& TypeOptions() { return *FTypeOptions; }
  TPreviewZoom& Zoom() { return *FZoom; }
  TPaperSaveDialog& PaperDialog() { return FPaperDialog; }
  QToolButton& PaperButton() { return *FPaperButton; }
  QToolButton& ResetButton() { return *FResetButton; }

  // The type shown: the radio group's checked item or the one chosen from the list.
  btCodeTypes CurrentType() const;
  // Chooses Type in the radio group or the list, shows its options and encodes the text
  // as Type takes it.
  void ChooseType(btCodeTypes Type);
  // The window as it is after construction, before any stored settings.
  const TWindowState& StartUpState() const { return FStartUp; }

  // Handlers, named after control and event.
  void FormCreate();
  void Edit1Change();
  void Edit2Change();
  void SE_HeightPerCentChange();
  void RGCodetypClick();
  void RGRotationClick();
  void RGModulewidthClick();
  void CB_HighDensityClick();
  void CB_ZoomSizeClick();
  void CB_WidthReduceClick();
  void CB_HumanReadableClick();
  void Printactualbarcode1Click();
  void Printbarcodeonthefly1Click();
  void PrintDialogClick();
  // The print dialog for the barcode, or for the test page (none).
  void OpenPrintDialog(const std::optional<TBarcodeParams>& Barcode);
  void Copybarcodetoclipboard1Click();
  void SavebarcodetoBMPfile1Click();
  void SpeedButton5Click();
  void TypeOptionsChange();
  void SaveForPaperClick();
  void ResetClick();

 signals:
  // A setting changed, by the user or by a reset.
  void StateChanged();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ApplyStoredProperties();
  void Connect();
  void ApplyKeyboardOrder();
  void ApplyControlTexts();
  void AddShortcuts();
  void AddPrintDialogButton();
  void PlaceBarcodePanel();
  void AddMoreControls();
  // The radio group, the list and the options row as they show Type.
  void ShowTypeChoice(btCodeTypes Type);
  // The text as the current type takes it, to the control.
  void SetCodeText();
  void ShowFacts();
  // A settings handler's work: Guarded, then the barcode's size and the strip follow.
  void Apply(const std::function<void()>& Change);
  // Runs a handler's work; an error goes to the error box and the window stays as it was.
  void Guarded(const std::function<void()>& Work);

  std::unique_ptr<Ui::TDemoForm> FUi;
  QButtonGroup* FCodetyp = nullptr;
  QButtonGroup* FRotation = nullptr;
  QButtonGroup* FModulewidth = nullptr;
  QToolButton* FPrintDialogButton = nullptr;
  QFileDialog FSaveDialog;
  TPaperSaveDialog FPaperDialog;
  TMoreTypes* FMoreTypes = nullptr;
  TTypeOptions* FTypeOptions = nullptr;
  TPreviewZoom* FZoom = nullptr;
  QToolButton* FPaperButton = nullptr;
  QToolButton* FResetButton = nullptr;
  TWindowState FStartUp;
  // Why the typed text did not become the code text (a Digital Link that is none).
  QString FTextError;
  THelpViewer FHelp;
  TBarcodeFacts FFacts;
};
