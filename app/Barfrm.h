// The main window: the barcode, the settings bound to its properties and the commands.
#pragma once

#include <QFileDialog>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QButtonGroup;
namespace Ui {
class TDemoForm;
}
class TBarcode;

class TDemoForm : public QWidget {
  Q_OBJECT

 public:
  explicit TDemoForm(QWidget* Parent = nullptr);
  ~TDemoForm() override;

  // Seams for what leaves the window: the save dialog (returns whether the user
  // confirmed), information boxes and the desktop's document opener.
  std::function<bool(QFileDialog&)> RunSaveDialog;
  std::function<void(const QString& Caption, const QString& Text)> ShowInformation;
  std::function<void(const QUrl&)> OpenDocument;

  TBarcode* Barcode1() const;
  QFileDialog& SaveDialog1() { return FSaveDialog; }
  Ui::TDemoForm& Controls() { return *FUi; }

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
  void Copybarcodetoclipboard1Click();
  void SavebarcodetoBMPfile1Click();
  void SpeedButton5Click();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ApplyStoredProperties();
  void Connect();
  void ApplyKeyboardOrder();
  // Runs a handler's work; an error goes to the error box and the window stays as it was.
  void Guarded(const std::function<void()>& Work);

  std::unique_ptr<Ui::TDemoForm> FUi;
  QButtonGroup* FCodetyp = nullptr;
  QButtonGroup* FRotation = nullptr;
  QButtonGroup* FModulewidth = nullptr;
  QFileDialog FSaveDialog;
};
