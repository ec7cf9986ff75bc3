// The types beyond the radio group: chosen from the list beside it, with their own options
// in the add-on field's place, drawn on screen so that a scanner reads what was typed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "Barcode.h"
#include "Barfrm.h"
#include "Decode.h"
#include "ErrorBox.h"
#include "MoreTypes.h"
#include "PreviewZoom.h"
#include "TypeOptions.h"
#include "WindowFixture.h"
#include "ui_Barfrm.h"

namespace {

constexpr char GtinUri[] = "https://id.gs1.org/01/09520123456788";

class TypesTest : public WindowFixture<> {
 public:
  TTypeOptions& Options() { return Form->TypeOptions(); }

  // As a user picks from the closed list: focus, then the arrow keys.
  void ChooseFromList(btCodeTypes Type) {
    TMoreTypes& List = Form->MoreTypes();
    const int Wanted = List.IndexOf(Type);
    ASSERT_GE(Wanted, 0);
    List.setFocus();
    if (List.currentIndex() > Wanted) QTest::keyClick(&List, Qt::Key_Home);
    while (List.currentIndex() < Wanted) QTest::keyClick(&List, Qt::Key_Down);
    Settle();
  }
  void TypeOver(const QString& Text) {
    Ui().Edit1->setFocus();
    QTest::keyClick(Ui().Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Ui().Edit1, Qt::Key_Delete);
    // QTest types ASCII keys only; other characters come as an input method's commit would.
    const bool Ascii =
        std::all_of(Text.begin(), Text.end(), [](QChar C) { return C.unicode() < 0x80; });
    if (Ascii) {
      QTest::keyClicks(Ui().Edit1, Text);
    } else {
      Ui().Edit1->insert(Text);
    }
    Settle();
  }
  bool RadioGroupShowsNone() {
    for (int Item = 0; Item < RadioGroupTypeCount; ++Item) {
      if (Form->findChild<QAbstractButton*>(QStringLiteral("RGCodetyp_%1").arg(Item))->isChecked())
        return false;
    }
    return true;
  }
};

// A text longer than the radio group's fifty characters, typed under a type of the list,
// cannot move to a type of the group: the error box says so and the window stays as it was.
TEST_F(TypesTest, ATextTooLongForTheRadioGroupKeepsTheListsType) {
  ChooseFromList(CODE93);
  const QString Long(60, QLatin1Char('A'));
  TypeOver(Long);
  ASSERT_EQ(Barcode().Bar_CodeType(), CODE93);
  ASSERT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
  QTest::mouseClick(Ui().RGCodetyp_8, Qt::LeftButton);
  Settle();
  ASSERT_EQ(Errors.size(), 1);
  EXPECT_TRUE(Errors[0].startsWith(QStringLiteral("String exceeds maximum length"))) << Errors[0].toStdString();
  EXPECT_EQ(Barcode().Bar_CodeType(), CODE93);
  EXPECT_EQ(Barcode().Bar_Caption(), Long.toStdString());
  EXPECT_EQ(Form->MoreTypes().Chosen(), std::optional<btCodeTypes>(CODE93));
  EXPECT_TRUE(RadioGroupShowsNone());
  EXPECT_EQ(ScanScreen(CODE93).Text, Long.toStdString());
}

TEST_F(TypesTest, TheListHoldsEveryTypeTheRadioGroupLacksAndShowsItsCaptionAtStartUp) {
  TMoreTypes& List = Form->MoreTypes();
  EXPECT_EQ(List.currentIndex(), -1);
  EXPECT_EQ(List.placeholderText(), QStringLiteral("More types"));
  QStringList Names;
  for (int Index = 0; Index < List.count(); ++Index) Names << List.itemText(Index);
  EXPECT_EQ(Names, (QStringList{"MSI Plessey", "Codabar", "POSTNET", "FIM", "GS1-128", "ITF-14",
                                "Code 93", "QR Code", "Data Matrix"}));
  for (int Item = 0; Item < RadioGroupTypeCount; ++Item)
    EXPECT_EQ(List.IndexOf(btCodeTypes(Item)), -1);
  // The start-up window has the add-on field, not the options row.
  EXPECT_FALSE(Options().isVisible());
  EXPECT_TRUE(Ui().Edit2->isVisible());
}

// The window's own controls, the new ones and the options row, each as the window places it.
QRect PlaceIn(QWidget& Window, QWidget& Control) {
  return QRect(Control.mapTo(&Window, QPoint(0, 0)), Control.size());
}

// The controls added to the window stand in space the form leaves free, at the start-up
// size and with the options row shown: no form control moves, none is covered.
TEST_F(TypesTest, TheNewControlsStandInFreeSpaceAtTheStartUpSize) {
  Form->resize(529, 388 + TDemoForm::InfoStripHeight);
  Settle();
  const QStringList FormControls = {"SpeedButton1", "SpeedButton2",   "SpeedButton3",
                                    "SpeedButton4", "SpeedButton5",   "RGCodetyp",
                                    "Label1",       "Edit1",          "Label3",
                                    "Edit2",        "Label2",         "SE_HeightPerCent",
                                    "RGRotation",   "RGModulewidth",  "CB_HighDensity",
                                    "CB_ZoomSize",  "CB_WidthReduce", "CB_HumanReadable",
                                    "Barcode1",     "InfoStrip"};
  const auto Check = [&](const QList<QWidget*>& Added) {
    for (QWidget* New : Added) {
      SCOPED_TRACE(New->objectName().toStdString());
      ASSERT_TRUE(New->isVisible());
      const QRect Place = PlaceIn(*Form, *New);
      EXPECT_TRUE(Form->rect().contains(Place));
      for (const QString& Name : FormControls) {
        QWidget* Old = Form->findChild<QWidget*>(Name);
        ASSERT_NE(Old, nullptr) << Name.toStdString();
        if (!Old->isVisible()) continue;
        EXPECT_FALSE(PlaceIn(*Form, *Old).intersects(Place)) << Name.toStdString();
      }
    }
  };
  Check(QList<QWidget*>{&Form->PaperButton(), &Form->MoreTypes(), &Form->ResetButton(),
                        &Form->Zoom()});
  ChooseFromList(QR);
  Check(QList<QWidget*>{&Options()});
  EXPECT_EQ(Ui().Edit1->geometry(), QRect(280, 4, 243, 20));
  EXPECT_EQ(Ui().SE_HeightPerCent->geometry(), QRect(280, 76, 49, 21));
  EXPECT_EQ(Ui().RGRotation->geometry(), QRect(344, 68, 185, 29));
}

// Each type typed into as a user would: the screen's barcode scans as that type with that
// data, the radio group shows no item, the strip names the type without an error, and the
// options row shows for the matrix types only.
TEST_F(TypesTest, EachTypeFromTheListScansOffTheScreenAsTyped) {
  struct Case {
    btCodeTypes Type;
    bool DigitalLink;
    const char* Typed;
    const char* Scanned;
    const char* Readout;
    // The start-up module width, one pixel at 96 dpi; a Data Matrix of one-pixel modules is
    // found by no reader (mervane-cli's check says the same of a 96 dpi file), so it is read
    // at the widest.
    btCodeSizes ModuleWidth = SC2;
  };
  const Case Cases[] = {
      {QR, true, GtinUri, GtinUri, "QR Code"},
      {QR, true, "(01)09520123456788(10)ABC1", "https://id.gs1.org/01/09520123456788/10/ABC1",
       "QR Code"},
      {QR, false, "Grüße, 世界", "Grüße, 世界", "QR Code"},
      {DATAMATRIX, true, GtinUri, GtinUri, "Data Matrix", SC9},
      {GS1_128, false, "(01)09520123456788(10)ABC123",
       "01095201234567881"
       "0ABC123",
       "GS1-128"},
      {ITF_14, false, "1540014128876", "15400141288763", "ITF-14"},
      {CODE93, false, "MERVANE-93", "MERVANE-93", "Code 93"},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Typed);
    Form->findChild<QAbstractButton*>(QStringLiteral("RGModulewidth_%1").arg(Row.ModuleWidth))
        ->click();
    ChooseFromList(Row.Type);
    if (Options().DigitalLinkBox()->isChecked() != Row.DigitalLink)
      Options().DigitalLinkBox()->click();
    TypeOver(QString::fromUtf8(Row.Typed));
    EXPECT_EQ(Barcode().Bar_CodeType(), Row.Type);
    EXPECT_TRUE(RadioGroupShowsNone());
    EXPECT_EQ(Form->MoreTypes().Chosen(), Row.Type);
    EXPECT_EQ(ScanScreen(Row.Type).Text, Row.Scanned);
    EXPECT_TRUE(Ui().ReadoutLabel->text().contains(QString::fromLatin1(Row.Readout)))
        << Ui().ReadoutLabel->text().toStdString();
    EXPECT_TRUE(Form->Facts().Error.isEmpty()) << Form->Facts().Error.toStdString();
    const bool Matrix = Row.Type == QR || Row.Type == DATAMATRIX;
    EXPECT_EQ(Options().isVisible(), Matrix);
    EXPECT_EQ(Ui().Edit2->isVisible(), !Matrix);
    EXPECT_EQ(Options().LevelBox()->isVisible(), Row.Type == QR);
    EXPECT_EQ(Options().SizeBox()->isVisible(), Row.Type == DATAMATRIX);
  }
  // Boxes came only for the texts left over from the type before: GS1-128 given the Data
  // Matrix's URI, ITF-14 the element string's bracket while it was typed over.
  EXPECT_EQ(Errors, (QStringList{QStringLiteral("missing \"(\" at the start."),
                                 QStringLiteral("ITF-14: character \"(\" is not a digit.")}))
      << Errors.join(QStringLiteral(" | ")).toStdString();
  Errors.clear();
  // Back to the radio group: the list shows its caption, the add-on field returns, and the
  // text is the group's Windows-1252 again.
  QTest::mouseClick(Ui().RGCodetyp_8, Qt::LeftButton, {},
                    QPoint(8, Ui().RGCodetyp_8->height() / 2));
  Settle();
  EXPECT_EQ(Barcode().Bar_CodeType(), CODE128_B);
  EXPECT_EQ(Form->MoreTypes().currentIndex(), -1);
  EXPECT_FALSE(Options().isVisible());
  EXPECT_TRUE(Ui().Edit2->isVisible());
  EXPECT_EQ(ScanScreen(CODE128_B).Text, "MERVANE-93");
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QStringLiteral(" | ")).toStdString();
}

// Every type of the list has its strip: the readout names it, the printed size is given,
// and a text it cannot carry is an error in red, or for the older symbologies, which drop
// what they cannot carry, a change in amber.
TEST_F(TypesTest, EveryTypeOfTheListHasItsStripAndItsErrors) {
  struct Case {
    btCodeTypes Type;
    const char* Valid;
    const char* Invalid;
    const char* Named;
    bool Refused = false;
  };
  const Case Cases[] = {
      {MSI_Plessey, "1234567", "12A", "MSI Plessey"},
      {Codabar, "A40156B", "A40%56B", "Codabar"},
      {Postnet, "555551237", "5555A", "POSTNET"},
      {Postnet_FIM, "A", "E", "FIM"},
      {GS1_128, "(01)09520123456788", "(99", "GS1-128", true},
      {ITF_14, "1540014128876", "1540014128876A", "ITF-14", true},
      {CODE93, "Code 93", "", "Code 93"},
      {QR, "Hello", "", "QR Code"},
      {DATAMATRIX, "Hello", "", "Data Matrix"},
  };
  for (const Case& Row : Cases) {
    SCOPED_TRACE(Row.Named);
    ChooseFromList(Row.Type);
    Ui().Edit1->setText(QString::fromLatin1(Row.Valid));
    Settle();
    EXPECT_TRUE(Form->Facts().Error.isEmpty()) << Form->Facts().Error.toStdString();
    EXPECT_TRUE(Ui().ReadoutLabel->text().startsWith(QStringLiteral("A scanner reads: ") +
                                                     QLatin1String(Row.Named)))
        << Ui().ReadoutLabel->text().toStdString();
    EXPECT_GT(Form->Facts().PrintedWidthMM, 0);
    EXPECT_TRUE(Ui().SizeLabel->text().startsWith(QStringLiteral("Printed at 600 dpi")));
    if (*Row.Invalid == '\0') continue;
    Ui().Edit1->setText(QString::fromLatin1(Row.Invalid));
    Settle();
    if (Row.Refused) {
      EXPECT_FALSE(Form->Facts().Error.isEmpty());
      EXPECT_TRUE(Ui().ReadoutLabel->styleSheet().contains(QStringLiteral("#c00000")));
    } else {
      EXPECT_TRUE(Form->Facts().Error.isEmpty()) << Form->Facts().Error.toStdString();
      EXPECT_FALSE(Form->Facts().Changes.isEmpty());
      EXPECT_TRUE(Ui().ChangesLabel->styleSheet().contains(QStringLiteral("#a04000")));
    }
  }
}

// The options row's values reach the encoder as mervane-cli's options would.
TEST_F(TypesTest, TheOptionsRowSetsLevelVersionSizeAndGS1Input) {
  ChooseFromList(QR);
  TypeOver(QStringLiteral("MERVANE"));
  Options().LevelBox()->setCurrentIndex(4);  // H
  Options().VersionBox()->setValue(5);
  Settle();
  TLLBarcode Copy;
  Copy.Params = Barcode().Params();
  Copy.Encode();
  EXPECT_EQ(Copy.MatrixFacts.Version, 5);
  EXPECT_EQ(Copy.MatrixFacts.Level, 'H');

  Options().GS1Box()->click();
  TypeOver(QStringLiteral("(01)09520123456788"));
  Ui().RGModulewidth_9->click();
  const TScanResult Gs1 = ScanScreen(QR);
  EXPECT_EQ(Gs1.SymbologyIdentifier, "]Q3");
  EXPECT_EQ(Gs1.Text, "0109520123456788");

  ChooseFromList(DATAMATRIX);
  Options().RectangularBox()->click();
  Options().SizeBox()->setCurrentIndex(Options().SizeBox()->findText(QStringLiteral("16x48")));
  Settle();
  Copy.Params = Barcode().Params();
  Copy.Encode();
  EXPECT_EQ(Copy.MatrixFacts.Rows, 16);
  EXPECT_EQ(Copy.MatrixFacts.Columns, 48);
  EXPECT_EQ(ScanScreen(DATAMATRIX).SymbologyIdentifier, "]d2");
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QStringLiteral(" | ")).toStdString();
}

// A text that is no Digital Link URI is refused with the library's words in the strip, in
// red, without a box at each keystroke of a URI being typed, and no barcode stands for it;
// AIs in brackets become a URI on the stem typed.
TEST_F(TypesTest, DigitalLinkChecksTheUriAndBuildsOneOnTheStem) {
  ChooseFromList(QR);
  Options().DigitalLinkBox()->click();
  EXPECT_TRUE(Options().StemEdit()->isEnabled());
  TypeOver(QStringLiteral("https://id.gs1.org/01/0952"));
  EXPECT_EQ(Form->Facts().Error, ErrorBoxText(QStringLiteral("AI (01): 4 digits, expected 14.")));
  EXPECT_TRUE(Ui().ReadoutLabel->styleSheet().contains(QStringLiteral("#c00000")));
  EXPECT_FALSE(Barcode().isVisible());
  QTest::keyClicks(Ui().Edit1, QStringLiteral("0123456788"));
  Settle();
  EXPECT_TRUE(Form->Facts().Error.isEmpty());
  EXPECT_TRUE(Barcode().isVisible());
  EXPECT_EQ(Barcode().Bar_Caption(), GtinUri);

  Options().StemEdit()->setText(QStringLiteral("https://example.com/shop"));
  TypeOver(QStringLiteral("(01)09520123456788"));
  EXPECT_EQ(Barcode().Bar_Caption(), "https://example.com/shop/01/09520123456788");
  EXPECT_TRUE(Form->Facts().Error.isEmpty());
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QStringLiteral(" | ")).toStdString();

  // Off again: the brackets are the data as typed.
  Options().DigitalLinkBox()->click();
  EXPECT_FALSE(Options().StemEdit()->isEnabled());
  EXPECT_EQ(Barcode().Bar_Caption(), "(01)09520123456788");
}

// The fifty characters of the control's property stay for the radio group's types; the
// list's types read as much as their symbology does.
TEST_F(TypesTest, LongerTextsAreTakenByTheTypesThatReadThem) {
  const std::string Long(80, 'A');
  ChooseFromList(QR);
  Ui().Edit1->setText(QString::fromStdString(Long));
  Settle();
  EXPECT_EQ(Barcode().Bar_Caption(), Long);
  EXPECT_TRUE(Errors.isEmpty());
  Barcode().setBar_CodeType(CODE128_B);
  EXPECT_THROW(Barcode().setBar_Caption(Long), EOverflow);
  EXPECT_NO_THROW(Barcode().setBar_Caption(std::string(50, 'A')));
}

}  // namespace
