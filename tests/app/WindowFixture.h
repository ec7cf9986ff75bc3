// The window as the window tests start it: the program's title, error boxes collected
// rather than shown, a printer of 600 dpi whatever the machine's default, shown and
// settled. A test's own arrangements go in Arrange, before the window is shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "Barcode.h"
#include "Barfrm.h"
#include "Decode.h"
#include "ErrorBox.h"
#include "ui_Barfrm.h"

template <typename TForm = TDemoForm>
class WindowFixture : public testing::Test {
 public:
  void SetUp() override {
    SetApplicationTitle(QStringLiteral("Varbelo V2.1"));
    SetErrorBoxPresenter([this](const QString&, const QString& Text) { Errors << Text; });
    Form = std::make_unique<TForm>();
    Form->PrinterResolution = [] { return TResolution{600, 600}; };
    Arrange();
    Form->show();
    Settle();
  }
  void TearDown() override {
    Form.reset();
    SetErrorBoxPresenter({});
  }

  static void Settle() {
    for (int Round = 0; Round < 5; ++Round) QApplication::processEvents();
  }
  Ui::TDemoForm& Ui() { return Form->Controls(); }
  TBarcode& Barcode() { return *Form->Barcode1(); }

  // What a scanner reads off the screen: the barcode widget as painted, on white.
  TScanResult ScanScreen(btCodeTypes Type) {
    const QImage Frame = Barcode().grab().toImage();
    QImage Framed(Frame.width() + 40, Frame.height() + 40, QImage::Format_RGB32);
    Framed.fill(Qt::white);
    QPainter(&Framed).drawImage(20, 20, Frame);
    return ScanImage(Framed, {Type});
  }

  std::unique_ptr<TForm> Form;
  QStringList Errors;

 protected:
  // The made window before it is shown: its size, the dialogs it runs, its printer.
  virtual void Arrange() {}
};
