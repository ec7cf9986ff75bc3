// The information strip's four lines stand where the strip's layout used to put them
// (inside its frame, 6 pixels from the sides, 2 from top and bottom, sharing the height),
// at any window width and whatever they say.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "Barfrm.h"
#include "ErrorBox.h"
#include "ui_Barfrm.h"

namespace {

void Settle() {
  for (int Round = 0; Round < 5; ++Round) QApplication::processEvents();
}

TEST(StripLines, StandWhereTheLayoutPutThemAtAnyWidthWhateverTheySay) {
  SetErrorBoxPresenter([](const QString&, const QString&) {});
  TDemoForm Form;
  Form.PrinterResolution = [] { return TResolution{600, 600}; };
  Form.show();
  Ui::TDemoForm& Ui = Form.Controls();
  Ui.RGCodetyp_8->click();  // Code 128 B
  const std::vector<QLabel*> Lines = {Ui.ReadoutLabel, Ui.ChangesLabel, Ui.SizeLabel, Ui.NoticeLabel};

  struct Case {
    int WindowWidth;
    QString Text;
  };
  // The strip is the window's width less 4; its one-pixel frame and the margins leave 14.
  const std::vector<Case> Cases = {
      {529, QStringLiteral("ok")},
      {529, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmn")},  // wider than the strip
      {529, QString::fromUtf8("ok\xe4\xb8\xad")},                                    // the error: one line left
      {800, QStringLiteral("ok")},
      {300, QStringLiteral("Hello")},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.WindowWidth);
    SCOPED_TRACE(Each.Text.toStdString());
    Form.resize(Each.WindowWidth, 388 + TDemoForm::InfoStripHeight);
    Ui.Edit1->setText(Each.Text);
    Settle();
    ASSERT_EQ(Ui.InfoStrip->height(), 70);
    ASSERT_EQ(Ui.InfoStrip->width(), Each.WindowWidth - 4);
    for (int Index = 0; Index < static_cast<int>(Lines.size()); ++Index) {
      SCOPED_TRACE(Lines[static_cast<std::size_t>(Index)]->objectName().toStdString());
      EXPECT_EQ(Lines[static_cast<std::size_t>(Index)]->geometry(), QRect(7, 3 + 16 * Index, Each.WindowWidth - 18, 16));
    }
  }
  SetErrorBoxPresenter({});
}

}  // namespace
