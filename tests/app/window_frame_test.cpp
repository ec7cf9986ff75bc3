// A change to the barcode reaches the screen as one frame: the barcode and the lines of the
// information strip that say something new are painted in the same pass of the window's
// backing store, and the strip already describes the barcode being painted.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <map>
#include <vector>

#include "Barcode.h"
#include "Barfrm.h"
#include "ErrorBox.h"
#include "WindowFixture.h"
#include "ui_Barfrm.h"

namespace {

// The window, counting the passes in which it paints its changed widgets (each one an
// UpdateRequest to the top-level widget, which paints and flushes the backing store).
class TFrameCountingForm : public TDemoForm {
 public:
  int Frame = 0;
  bool InFrame = false;

 protected:
  bool event(QEvent* Event) override {
    if (Event->type() != QEvent::UpdateRequest) return TDemoForm::event(Event);
    ++Frame;
    InFrame = true;
    const bool Handled = TDemoForm::event(Event);
    InFrame = false;
    return Handled;
  }
};

struct TPaint {
  const QWidget* Widget = nullptr;
  int Frame = 0;  // 0: painted outside any pass of the window
  QString Readout;  // what the strip's first line said while it was painted
};

class TPaintRecorder : public QObject {
 public:
  explicit TPaintRecorder(TFrameCountingForm& Form) : FForm(Form) {}
  std::vector<TPaint> Paints;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      Paints.push_back({static_cast<QWidget*>(Watched), FForm.InFrame ? FForm.Frame : 0,
                        FForm.Controls().ReadoutLabel->text()});
    }
    return QObject::eventFilter(Watched, Event);
  }

 private:
  TFrameCountingForm& FForm;
};

class FrameTest : public WindowFixture<TFrameCountingForm> {
 public:
  void SetUp() override {
    WindowFixture::SetUp();
    QTest::qWait(30);  // the wait this fixture's Settle adds
  }

  // Long enough for work put off by a timer to land too, so that a strip brought up to date
  // later is seen as a frame of its own rather than as no change.
  static void Settle() {
    WindowFixture::Settle();
    QTest::qWait(30);
  }
  std::vector<QLabel*> Lines() {
    return {Ui().ReadoutLabel, Ui().ChangesLabel, Ui().SizeLabel, Ui().NoticeLabel};
  }
  void Click(const QString& Item) {
    auto* Button = Form->findChild<QAbstractButton*>(Item);
    ASSERT_NE(Button, nullptr) << Item.toStdString();
    QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(8, Button->height() / 2));
  }
};

TEST_F(FrameTest, TheBarcodeAndTheStripLinesItChangesArePaintedInOneFrame) {
  struct Case {
    const char* Name;
    std::function<void(FrameTest&)> Prepare;  // untimed: sets up the window
    std::function<void(FrameTest&)> Change;   // the change whose frames are counted
    bool Fails = false;                       // the text cannot be encoded: one error box
  };
  // Text is one character: one key.
  const auto TypeInto = [](QLineEdit* (*Edit)(FrameTest&), const QString& Text) {
    return [Edit, Text](FrameTest& Test) {
      QLineEdit* Field = Edit(Test);
      Field->setFocus();
      // As a keyboard or an input method delivers it, any character included.
      QTest::sendKeyEvent(QTest::Click, Field, Qt::Key_unknown, Text, Qt::NoModifier);
    };
  };
  const auto Caption = [](FrameTest& Test) { return Test.Ui().Edit1; };
  const auto AddOn = [](FrameTest& Test) { return Test.Ui().Edit2; };
  const auto SetTexts = [](const char* Item, const QString& Text, const QString& AddOnText) {
    return [Item, Text, AddOnText](FrameTest& Test) {
      Test.Click(QString::fromLatin1(Item));
      Test.Ui().Edit1->setText(Text);
      Test.Ui().Edit2->setText(AddOnText);
    };
  };
  const std::vector<Case> Cases = {
      {"a character typed into the code text", SetTexts("RGCodetyp_8", "ok", ""),
       TypeInto(+Caption, QStringLiteral("7"))},
      {"a digit that completes the add-on", SetTexts("RGCodetyp_1", "400638133393", "1"),
       TypeInto(+AddOn, QStringLiteral("2"))},
      {"a character the symbology cannot encode", SetTexts("RGCodetyp_8", "ok", ""),
       TypeInto(+Caption, QStringLiteral("中")), true},
      {"another symbology", SetTexts("RGCodetyp_8", "4006381", ""),
       [](FrameTest& Test) { Test.Click(QStringLiteral("RGCodetyp_9")); }},
      {"a wider module", SetTexts("RGCodetyp_8", "Hello", ""),
       [](FrameTest& Test) { Test.Click(QStringLiteral("RGModulewidth_4")); }},
  };
  for (const Case& Each : Cases) {
    SCOPED_TRACE(Each.Name);
    Each.Prepare(*this);
    Settle();
    Errors.clear();
    std::map<const QWidget*, QString> Before;
    for (QLabel* Line : Lines()) Before[Line] = Line->text();

    TPaintRecorder Recorder(*Form);
    Form->Barcode1()->installEventFilter(&Recorder);
    for (QLabel* Line : Lines()) Line->installEventFilter(&Recorder);
    Each.Change(*this);
    Settle();
    Form->Barcode1()->removeEventFilter(&Recorder);
    for (QLabel* Line : Lines()) Line->removeEventFilter(&Recorder);

    std::vector<const QWidget*> Changed;
    for (QLabel* Line : Lines()) {
      if (Line->text() != Before[Line]) Changed.push_back(Line);
    }
    ASSERT_FALSE(Changed.empty()) << "the change says nothing new in the strip";
    ASSERT_FALSE(Recorder.Paints.empty());
    const TPaint& First = Recorder.Paints.front();
    EXPECT_NE(First.Frame, 0) << "painted outside the window's pass";
    for (const TPaint& Paint : Recorder.Paints) {
      SCOPED_TRACE(Paint.Widget->objectName().toStdString());
      EXPECT_EQ(Paint.Frame, First.Frame) << "the change took more than one frame";
      // The strip as painted, the barcode's paint included, already describes the new
      // barcode: it was not brought up to date after the barcode was painted.
      EXPECT_EQ(Paint.Readout, Ui().ReadoutLabel->text());
    }
    const auto PaintedInFrame = [&](const QWidget* Widget) {
      for (const TPaint& Paint : Recorder.Paints) {
        if (Paint.Widget == Widget && Paint.Frame == First.Frame) return true;
      }
      return false;
    };
    EXPECT_TRUE(PaintedInFrame(Form->Barcode1())) << "the barcode was not repainted";
    for (const QWidget* Line : Changed) {
      EXPECT_TRUE(PaintedInFrame(Line)) << Line->objectName().toStdString() << " was not repainted with the barcode";
    }
    Settle();  // an error box comes once the paint is over
    EXPECT_EQ(Errors.size(), Each.Fails ? 1 : 0);
  }
}

}  // namespace
