// The main window: its start state, its settings handlers and its commands, with the
// boxes, the save dialog and the document opener caught at their seams.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Barcode.h"
#include "Barfrm.h"
#include "Decode.h"
#include "ErrorBox.h"
#include "Language.h"
#include "ui_Barfrm.h"

namespace {

// Bytes outside printable ASCII as \xHH, so that failures print readably.
std::string Escaped(const std::string& Bytes) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string Result;
  for (const char Byte : Bytes) {
    const auto Code = static_cast<unsigned char>(Byte);
    if (Code >= 0x20 && Code < 0x7F) {
      Result += Byte;
    } else {
      Result += "\\x";
      Result += Hex[Code >> 4];
      Result += Hex[Code & 15];
    }
  }
  return Result;
}

// The window as a Chinese user sees it: its captions and messages are pinned here.
class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Chinese.Language(), TLanguage::Chinese) << "the Chinese translation did not load";
    SetApplicationTitle(QStringLiteral("Varbelo V2.1"));
    SetErrorBoxPresenter([this](const QString& Caption, const QString& Text) {
      EXPECT_EQ(Caption, QStringLiteral("Varbelo V2.1"));
      Errors << Text;
    });
    Form.ShowInformation = [this](const QString&, const QString& Text) { Informations << Text; };
    Form.OpenDocument = [this](const QUrl& Document) { Opened << Document; };
    Form.show();
    Settle();
  }
  void TearDown() override { SetErrorBoxPresenter({}); }

  // A radio button takes clicks on its indicator and caption, not on the empty rest.
  static void ClickItem(QAbstractButton* Item) {
    QTest::mouseClick(Item, Qt::LeftButton, {}, QPoint(8, Item->height() / 2));
  }

  static void Settle() {
    for (int Round = 0; Round < 5; ++Round) QApplication::processEvents();
  }

  Ui::TDemoForm& Ui() { return Form.Controls(); }
  TBarcode& Barcode() { return *Form.Barcode1(); }

  const TWindowLanguage Chinese{TLanguage::Chinese};
  TDemoForm Form;
  QStringList Errors;
  QStringList Informations;
  QList<QUrl> Opened;
};

TEST_F(WindowTest, StartsWithTheStoredBarcodeAndItsSettings) {
  EXPECT_EQ(Ui().Edit1->text(), QStringLiteral("0123456789"));
  EXPECT_EQ(Ui().Edit2->text(), QString());
  EXPECT_TRUE(Ui().RGCodetyp_9->isChecked());
  EXPECT_EQ(Ui().RGCodetyp_9->text(), QStringLiteral("Code 128 C"));
  EXPECT_TRUE(Ui().RGModulewidth_2->isChecked());
  EXPECT_TRUE(Ui().RGRotation_0->isChecked());
  EXPECT_EQ(Ui().RGRotation_0->text(), QStringLiteral("0°"));
  EXPECT_EQ(Ui().SE_HeightPerCent->value(), 100);
  EXPECT_FALSE(Ui().CB_HighDensity->isChecked());
  EXPECT_FALSE(Ui().CB_ZoomSize->isChecked());
  EXPECT_FALSE(Ui().CB_WidthReduce->isChecked());
  EXPECT_TRUE(Ui().CB_HumanReadable->isChecked());
  EXPECT_EQ(Ui().CB_HumanReadable->text(), QStringLiteral("文字可读"));

  EXPECT_EQ(Barcode().Bar_Caption(), "0123456789");
  EXPECT_EQ(Barcode().Bar_CodeType(), CODE128_C);
  EXPECT_EQ(Barcode().pos(), QPoint(232, 23));
  EXPECT_EQ(Form.windowTitle(), QStringLiteral("Varbelo V2.1"));
  EXPECT_TRUE(Errors.isEmpty());
}

// The edits end 6 pixels inside the window, clear of a frame on its right edge.
TEST_F(WindowTest, WideningTheWindowStretchesTheEditsAndKeepsTheBarcodeInPlace) {
  Form.resize(529, 388);
  Settle();
  EXPECT_EQ(Ui().Edit1->geometry(), QRect(280, 4, 243, 20));
  EXPECT_EQ(Ui().Edit2->geometry(), QRect(408, 36, 115, 20));
  Form.resize(529 + 171, 388 + 50);
  Settle();
  EXPECT_EQ(Ui().Edit1->geometry(), QRect(280, 4, 243 + 171, 20));
  EXPECT_EQ(Ui().Edit2->geometry(), QRect(408, 36, 115 + 171, 20));
  EXPECT_EQ(Ui().Panel3->height(), 115 + 50);
  EXPECT_EQ(Barcode().pos(), QPoint(232, 23));
}

TEST_F(WindowTest, ChoosingASymbologyReencodesTheSameText) {
  ClickItem(Ui().RGCodetyp_1);
  Settle();
  EXPECT_EQ(Barcode().Bar_CodeType(), EAN_13);
  EXPECT_EQ(Barcode().Bar_Caption(), "0123456789");
  EXPECT_EQ(Ui().Edit1->text(), QStringLiteral("0123456789"));
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(WindowTest, AddonTakesTheDigitsWhileTheEditKeepsWhatWasTyped) {
  QTest::keyClicks(Ui().Edit2, QStringLiteral("12a"));
  EXPECT_EQ(Barcode().Bar_CodeAddon(), "12");
  EXPECT_EQ(Ui().Edit2->text(), QStringLiteral("12a"));
}

TEST_F(WindowTest, HeightSpinStepsByFiveStopsAtBothEndsAndCannotBeTyped) {
  QSpinBox& Spin = *Ui().SE_HeightPerCent;
  for (int Expected = 105; Expected <= 200; Expected += 5) {
    Spin.stepUp();
    ASSERT_EQ(Barcode().Bar_HeightPercent(), Expected);
  }
  Spin.stepUp();
  EXPECT_EQ(Spin.value(), 200);
  for (int Expected = 195; Expected >= 20; Expected -= 5) {
    Spin.stepDown();
    ASSERT_EQ(Barcode().Bar_HeightPercent(), Expected);
  }
  Spin.stepDown();
  EXPECT_EQ(Spin.value(), 20);

  Spin.setFocus();
  QTest::keyClicks(&Spin, QStringLiteral("150"));
  EXPECT_EQ(Spin.value(), 20);
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(WindowTest, TooLongTextIsRefusedOnEveryKeystrokeAndTheLastAcceptedTextStays) {
  QLineEdit& Edit = *Ui().Edit1;
  Edit.clear();
  QTest::keyClicks(&Edit, QString(50, u'7'));
  ASSERT_TRUE(Errors.isEmpty());
  QTest::keyClicks(&Edit, QStringLiteral("89"));
  EXPECT_EQ(Errors, QStringList({QStringLiteral("String exceeds maximum length."),
                                 QStringLiteral("String exceeds maximum length.")}));
  EXPECT_EQ(Barcode().Bar_Caption(), std::string(50, '7'));
  EXPECT_EQ(Edit.text().size(), 52);
}

TEST_F(WindowTest, ACharacterCode128BCannotCarryIsReportedOncePerKeystroke) {
  ClickItem(Ui().RGCodetyp_8);
  Settle();
  ASSERT_TRUE(Errors.isEmpty());

  // A key that produces a character QTest has no key code for.
  QTest::sendKeyEvent(QTest::Click, Ui().Edit1, Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
  Settle();
  EXPECT_EQ(Errors, QStringList{QStringLiteral("RovizIZ: Code128 error.")});
  // Exposing the window again repaints the barcode but reports nothing new.
  Form.repaint();
  Settle();
  EXPECT_EQ(Errors.size(), 1);

  QTest::keyClicks(Ui().Edit1, QStringLiteral("x"));
  Settle();
  EXPECT_EQ(Errors.size(), 2);
}

// Fast typing: keystrokes that reach the edit before the first box has opened, or while it
// is open (a modal box runs its own event loop, which paints the barcode again), change
// the failing text several times. The user gets one box, not one per keystroke.
TEST_F(WindowTest, FailingKeystrokesWhileABoxIsQueuedOrOpenShowOneBox) {
  ClickItem(Ui().RGCodetyp_8);
  Settle();
  ASSERT_TRUE(Errors.isEmpty());
  const auto TypeUnencodable = [this] {
    QTest::sendKeyEvent(QTest::Click, Ui().Edit1, Qt::Key_unknown, QStringLiteral("中"),
                        Qt::NoModifier);
    Barcode().repaint();  // each keystroke painted before the box's turn comes
  };
  const QString Code128Error = QStringLiteral("RovizIZ: Code128 error.");

  // Queued: five failing changes, each painted, before the event loop gets to the box.
  for (int Keystroke = 0; Keystroke < 5; ++Keystroke) TypeUnencodable();
  ASSERT_TRUE(Errors.isEmpty()) << "the box opens after the paint, not inside it";
  Settle();
  EXPECT_EQ(Errors.size(), 1);
  EXPECT_EQ(Errors.value(0), Code128Error);
  EXPECT_EQ(Ui().Edit1->text(), QStringLiteral("0123456789中中中中中"));

  // Open: four more failing changes typed and painted while the box is up.
  Errors.clear();
  int Boxes = 0;
  int OpenBoxes = 0;
  int MostOpenAtOnce = 0;
  SetErrorBoxPresenter([&](const QString&, const QString& Text) {
    ++Boxes;
    MostOpenAtOnce = std::max(MostOpenAtOnce, ++OpenBoxes);
    Errors << Text;
    if (Boxes == 1) {
      for (int Keystroke = 0; Keystroke < 4; ++Keystroke) {
        TypeUnencodable();
        Settle();
      }
    }
    --OpenBoxes;
  });
  TypeUnencodable();
  Settle();
  EXPECT_EQ(Boxes, 1);
  EXPECT_EQ(MostOpenAtOnce, 1);
  EXPECT_EQ(Ui().Edit1->text(), QStringLiteral("0123456789") + QString(10, QChar(0x4E2D)));

  // Closed again: exposing the barcode reports nothing, the next failing change one box.
  Form.repaint();
  Settle();
  EXPECT_EQ(Boxes, 1);
  TypeUnencodable();
  Settle();
  EXPECT_EQ(Boxes, 2);
  EXPECT_EQ(Errors.count(Code128Error), Boxes);
}

TEST_F(WindowTest, CancellingTheSaveDialogWritesNothing) {
  QTemporaryDir Folder;
  const QString Name = Folder.filePath(QStringLiteral("barcode.bmp"));
  Form.RunSaveDialog = [&](QFileDialog& Dialog) {
    Dialog.selectFile(Name);
    return false;
  };
  Form.SavebarcodetoBMPfile1Click();
  EXPECT_FALSE(QFile::exists(Name));
  EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(WindowTest, ConfirmingAnExistingFileReplacesItWithTheBarcode) {
  QTemporaryDir Folder;
  const QString Name = Folder.filePath(QStringLiteral("barcode.bmp"));
  {
    QFile Old(Name);
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("not a picture");
  }
  QString Offered;
  Form.RunSaveDialog = [&](QFileDialog& Dialog) {
    Offered = Dialog.selectedFiles().value(0);
    Dialog.selectFile(Name);
    return true;
  };
  Form.SavebarcodetoBMPfile1Click();
  EXPECT_TRUE(Offered.endsWith(QStringLiteral("barcode.bmp")));
  const QImage Saved(Name, "BMP");
  ASSERT_FALSE(Saved.isNull());
  EXPECT_EQ(ScanImage(Saved, {CODE128_C}).Text, "0123456789");
  EXPECT_TRUE(Errors.isEmpty());
  EXPECT_TRUE(Informations.isEmpty()) << "a successful save says nothing";
}

// Every settings control against the barcode property it drives: each user action changes
// that property to the expected value and no other property.
TEST_F(WindowTest, EachSettingChangesItsOwnPropertyAndNoOther) {
  const auto Properties = [this] {
    const TBarcode& Bar = Barcode();
    return std::map<std::string, std::string>{
        {"CodeType", std::to_string(Bar.Bar_CodeType())},
        {"Caption", Escaped(Bar.Bar_Caption())},
        {"CodeAddon", Escaped(Bar.Bar_CodeAddon())},
        {"ModuleWidth", std::to_string(Bar.Bar_ModuleWidth())},
        {"Ratio", std::to_string(Bar.Bar_Ratio())},
        {"HeightPercent", std::to_string(Bar.Bar_HeightPercent())},
        {"Rotation", std::to_string(Bar.Bar_Rotation())},
        {"HumanReadable", std::to_string(Bar.Bar_HumanReadable())},
        {"HighDensity", std::to_string(Bar.Bar_HighDensity())},
        {"ZoomSize", std::to_string(Bar.Bar_ZoomSize())},
        {"WidthReduce", std::to_string(Bar.Bar_WidthReduce())},
        {"Fontname", Bar.Bar_Fontname()},
        {"Fontscaling", std::to_string(Bar.Bar_Fontscaling())},
    };
  };
  const auto Click = [](QAbstractButton* Button) {
    return [Button] { ClickItem(Button); };
  };
  const auto Key = [](QWidget* Widget, Qt::Key Code) {
    return [Widget, Code] {
      Widget->setFocus();
      QTest::keyClick(Widget, Code);
    };
  };
  struct Case {
    std::string Name;
    std::function<void()> Act;
    std::string Property;
    std::string Expected;
  };
  std::vector<Case> Cases;
  // Start: Code 128 C, SC2, 0°. Every item of the three groups, each click a change; the
  // symbology ends on EAN-13, which turns any typed character into a digit.
  for (int Item : {0, 2, 3, 4, 5, 6, 7, 8, 9, 1}) {
    Cases.push_back({"code type item " + std::to_string(Item),
                     Click(Form.findChild<QAbstractButton*>("RGCodetyp_" + QString::number(Item))),
                     "CodeType", std::to_string(Item)});
  }
  for (int Item : {0, 1, 3, 4, 5, 6, 7, 8, 9, 2}) {
    Cases.push_back({"width step item " + std::to_string(Item),
                     Click(Form.findChild<QAbstractButton*>("RGModulewidth_" + QString::number(Item))),
                     "ModuleWidth", std::to_string(Item)});
  }
  for (int Item : {1, 2, 3, 0}) {
    Cases.push_back({"rotation item " + std::to_string(Item),
                     Click(Form.findChild<QAbstractButton*>("RGRotation_" + QString::number(Item))),
                     "Rotation", std::to_string(Item)});
  }
  const std::vector<Case> Fixed = {
      {"code text typed over the old one, é stored as its Windows-1252 byte",
       [this] {
         QTest::keyClick(Ui().Edit1, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(Ui().Edit1, QStringLiteral("4711"));
         QTest::sendKeyEvent(QTest::Click, Ui().Edit1, Qt::Key_unknown, QStringLiteral("é"),
                             Qt::NoModifier);
       },
       "Caption", R"(4711\xE9)"},
      {"add-on typed", [this] { QTest::keyClicks(Ui().Edit2, QStringLiteral("12345")); }, "CodeAddon",
       "12345"},
      {"height one step up", Key(Ui().SE_HeightPerCent, Qt::Key_Up), "HeightPercent", "105"},
      {"height two steps down",
       [this] {
         Ui().SE_HeightPerCent->setFocus();
         QTest::keyClick(Ui().SE_HeightPerCent, Qt::Key_Down);
         QTest::keyClick(Ui().SE_HeightPerCent, Qt::Key_Down);
       },
       "HeightPercent", "95"},
      {"文字可读 (human readable) off", Click(Ui().CB_HumanReadable), "HumanReadable", "0"},
      {"文字可读 (human readable) on", Click(Ui().CB_HumanReadable), "HumanReadable", "1"},
      {"加深浓度 (high density) on", Click(Ui().CB_HighDensity), "HighDensity", "1"},
      {"比例缩放 (true size) on", Click(Ui().CB_ZoomSize), "ZoomSize", "1"},
      {"减小粗度 (width reduce) on", Click(Ui().CB_WidthReduce), "WidthReduce", "1"},
      {"加深浓度 (high density) off", Click(Ui().CB_HighDensity), "HighDensity", "0"},
      {"比例缩放 (true size) off", Click(Ui().CB_ZoomSize), "ZoomSize", "0"},
      {"减小粗度 (width reduce) off", Click(Ui().CB_WidthReduce), "WidthReduce", "0"},
      {"space bar on the focused check box", Key(Ui().CB_ZoomSize, Qt::Key_Space), "ZoomSize", "1"},
  };
  Cases.insert(Cases.end(), Fixed.begin(), Fixed.end());

  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Name);
    std::map<std::string, std::string> Expected = Properties();
    ASSERT_EQ(Expected.count(Row.Property), 1u);
    ASSERT_NE(Expected[Row.Property], Row.Expected) << "the row must change something";
    Expected[Row.Property] = Row.Expected;
    Row.Act();
    Settle();
    EXPECT_EQ(Properties(), Expected);
  }
  EXPECT_TRUE(Errors.isEmpty());
}

// A copy that fails reports the error and does not claim that anything was copied.
TEST_F(WindowTest, CopyOfAnUnencodableTextShowsTheErrorAndNotTheCopiedMessage) {
  ClickItem(Ui().RGCodetyp_8);
  QTest::sendKeyEvent(QTest::Click, Ui().Edit1, Qt::Key_unknown, QStringLiteral("中"), Qt::NoModifier);
  Settle();
  ASSERT_EQ(Barcode().Bar_CodeType(), CODE128_B);
  ASSERT_EQ(Errors.size(), 1) << "the paint reported the text once";
  Errors.clear();
  QApplication::clipboard()->setText(QStringLiteral("left alone"));

  QTest::mouseClick(Ui().SpeedButton3, Qt::LeftButton);
  Settle();
  EXPECT_EQ(Errors.size(), 1);
  EXPECT_EQ(Errors.value(0), QStringLiteral("RovizIZ: Code128 error."));
  EXPECT_TRUE(Informations.isEmpty());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("left alone"));
}

TEST_F(WindowTest, CopyPutsThePictureOnTheClipboardAndSaysSo) {
  Form.Copybarcodetoclipboard1Click();
  EXPECT_EQ(Informations, QStringList{QStringLiteral("条形码图片已经复制到剪贴板啦！")});
  EXPECT_EQ(ScanImage(QApplication::clipboard()->image(), {CODE128_C}).Text, "0123456789");
}

TEST_F(WindowTest, HelpAsksTheDesktopToOpenTheDocumentInTheWorkingDirectory) {
  QTemporaryDir Folder;
  const QString Previous = QDir::currentPath();
  QDir::setCurrent(Folder.path());
  QTest::mouseClick(Ui().SpeedButton5, Qt::LeftButton);
  QDir::setCurrent(Previous);
  ASSERT_EQ(Opened.size(), 1);
  EXPECT_EQ(Opened.front().toLocalFile(), QDir(Folder.path()).absoluteFilePath("mervane.chm"));
  EXPECT_TRUE(Errors.isEmpty());
  EXPECT_TRUE(Informations.isEmpty());
}

}  // namespace

namespace {

TEST_F(WindowTest, TabWalksTheSettingsInTheirKeyboardOrderLandingOnCheckedItems) {
  // The list of more types follows the radio group, each new toolbar button its neighbour,
  // the zoom comes last.
  const QStringList Expected = {"RGCodetyp_9", "CB_MoreTypes", "RGRotation_0", "Edit1", "Edit2",
                                "SE_HeightPerCent", "CB_WidthReduce", "CB_ZoomSize", "CB_HighDensity",
                                "RGModulewidth_2", "CB_HumanReadable", "SpeedButton1", "TB_PrintDialog",
                                "SpeedButton2",
                                "SpeedButton3", "SpeedButton4", "TB_Paper", "SpeedButton5", "TB_Reset",
                                "TB_Zoom"};
  Ui().RGCodetyp_9->setFocus();
  QStringList Visited;
  for (int Step = 0; Step < 2 * Expected.size(); ++Step) {
    Visited << QApplication::focusWidget()->objectName();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(Visited, Expected + Expected);

  // An arrow key moves within a group; Tab then starts from the newly checked item.
  Ui().RGModulewidth_2->setFocus();
  QTest::keyClick(Ui().RGModulewidth_2, Qt::Key_Down);
  EXPECT_TRUE(Ui().RGModulewidth_3->isChecked());
  EXPECT_EQ(Barcode().Bar_ModuleWidth(), SC3);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Ui().CB_HumanReadable);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), Ui().RGModulewidth_3);
}

}  // namespace
