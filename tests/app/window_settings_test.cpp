// Settings remembered between runs: a new window on the same settings shows the last
// state, the very first start and "reset" the start-up state. Every settings file here is
// one of the test's own, in a temporary folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "Barcode.h"
#include "Barfrm.h"
#include "ErrorBox.h"
#include "MoreTypes.h"
#include "PrintChoice.h"
#include "StoredSettings.h"
#include "TypeOptions.h"
#include "ui_Barfrm.h"

namespace {

void Settle() {
  for (int Round = 0; Round < 5; ++Round) QApplication::processEvents();
}

// One run of the program: a window and its remembered settings in File.
struct TRun {
  explicit TRun(const QString& File)
      : Remembered(std::make_unique<TRememberedSettings>(
            Form, std::make_unique<QSettings>(File, QSettings::IniFormat))) {
    Form.show();
    Settle();
  }
  TDemoForm Form;
  std::unique_ptr<TRememberedSettings> Remembered;
};

class SettingsTest : public testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(Folder.isValid());
    SetApplicationTitle(QStringLiteral("Varbelo V2.1"));
    SetErrorBoxPresenter([this](const QString&, const QString& Text) { Errors << Text; });
  }
  void TearDown() override { SetErrorBoxPresenter({}); }

  QString File() const { return Folder.filePath(QStringLiteral("mervane.conf")); }
  // A window that never saw any settings.
  static TWindowState Fresh() {
    TDemoForm Bare;
    return CurrentWindowState(Bare);
  }

  QTemporaryDir Folder;
  QStringList Errors;
};

// States a user can leave, one per kind of type.
TWindowState QrState() {
  TWindowState State;
  State.Type = QR;
  State.Text = QStringLiteral("(01)09520123456788(10)ABC");
  State.Rotation = rotate_090;
  State.ModuleWidth = SC5;
  State.HeightPercent = 150;
  State.HighDensity = true;
  State.Options.Level = TErrorLevel::H;
  State.Options.Version = 7;
  State.Options.DigitalLink = true;
  State.Options.Stem = QStringLiteral("https://example.com");
  State.Zoom = TZoom::Fit;
  return State;
}

TWindowState DataMatrixState() {
  TWindowState State;
  State.Type = DATAMATRIX;
  State.Text = QStringLiteral("Grüße");
  State.Options.Rows = 16;
  State.Options.Columns = 48;
  State.Options.Rectangular = true;
  State.Options.Extended = true;
  State.HumanReadable = false;
  return State;
}

TWindowState EanState() {
  TWindowState State;
  State.Type = EAN_13;
  State.Text = QStringLiteral("400638133393");
  State.AddOn = QStringLiteral("52495");
  State.Rotation = rotate_270;
  State.ModuleWidth = SC0;
  State.WidthReduce = true;
  State.ZoomSize = true;
  return State;
}

TEST_F(SettingsTest, TheFirstStartShowsTheStartUpState) {
  TRun Run(File());
  EXPECT_FALSE(QSettings(File(), QSettings::IniFormat).contains(QStringLiteral("barcode/type")));
  const TWindowState State = CurrentWindowState(Run.Form);
  EXPECT_EQ(State, Run.Form.StartUpState());
  EXPECT_EQ(State.Type, CODE128_C);
  EXPECT_EQ(State.Text, QStringLiteral("0123456789"));
  EXPECT_EQ(State.ModuleWidth, SC2);
  EXPECT_EQ(State.HeightPercent, 100);
  EXPECT_TRUE(State.HumanReadable);
  EXPECT_EQ(State.Zoom, TZoom::Actual);
  EXPECT_TRUE(Run.Form.Controls().RGCodetyp_9->isChecked());
  EXPECT_EQ(Run.Form.Barcode1()->pos(), QPoint(232, 23));
  EXPECT_TRUE(Errors.isEmpty());
}

// Each state left in one run is the next run's, on the screen and in the barcode.
TEST_F(SettingsTest, ARestartShowsTheLastTypeTextAndOptions) {
  for (const TWindowState& Left : {QrState(), DataMatrixState(), EanState()}) {
    SCOPED_TRACE(Left.Text.toStdString());
    TBarcodeParams Drawn;
    {
      TRun First(File());
      ApplyWindowState(First.Form, Left);
      ASSERT_EQ(CurrentWindowState(First.Form), Left);
      Drawn = First.Form.Barcode1()->Params();
    }
    TRun Second(File());
    EXPECT_EQ(CurrentWindowState(Second.Form), Left);
    const TBarcodeParams& Shown = Second.Form.Barcode1()->Params();
    EXPECT_EQ(Shown.CodeType, Left.Type);
    EXPECT_EQ(Shown.Caption, Drawn.Caption);
    EXPECT_EQ(Shown.Rotation, Drawn.Rotation);
    if (HasTypeOptions(Left.Type)) {  // the linear types draw without them
      EXPECT_EQ(Shown.Matrix.Level, Drawn.Matrix.Level);
      EXPECT_EQ(Shown.Matrix.Version, Drawn.Matrix.Version);
      EXPECT_EQ(Shown.Matrix.Rows, Drawn.Matrix.Rows);
      EXPECT_EQ(Shown.Matrix.Extended, Drawn.Matrix.Extended);
    }
    EXPECT_EQ(Second.Form.MoreTypes().Chosen().has_value(), !InRadioGroup(Left.Type));
    EXPECT_EQ(Second.Form.TypeOptions().isVisible(), HasTypeOptions(Left.Type));
    EXPECT_TRUE(Second.Form.Facts().Error.isEmpty()) << Second.Form.Facts().Error.toStdString();
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QStringLiteral(" | ")).toStdString();
}

// What a user types is stored shortly after, without the window closing, in keys and
// values that say the same in every language.
TEST_F(SettingsTest, ChangesAreStoredByTheLibrarysNamesShortlyAfter) {
  TRun Run(File());
  ApplyWindowState(Run.Form, QrState());
  QTest::keyClicks(Run.Form.Controls().Edit1, QStringLiteral("12"));
  QTest::qWait(800);
  QSettings Stored(File(), QSettings::IniFormat);
  EXPECT_EQ(Stored.value(QStringLiteral("barcode/type")).toString(), QStringLiteral("QR"));
  EXPECT_EQ(Stored.value(QStringLiteral("barcode/text")).toString(),
            QStringLiteral("(01)09520123456788(10)ABC12"));
  EXPECT_EQ(Stored.value(QStringLiteral("barcode/rotation")).toInt(), 90);
  EXPECT_EQ(Stored.value(QStringLiteral("barcode/moduleWidth")).toString(), QStringLiteral("SC5"));
  EXPECT_EQ(Stored.value(QStringLiteral("qr/level")).toString(), QStringLiteral("H"));
  EXPECT_EQ(Stored.value(QStringLiteral("matrix/digitalLinkStem")).toString(),
            QStringLiteral("https://example.com"));
  EXPECT_EQ(Stored.value(QStringLiteral("preview/zoom")).toString(), QStringLiteral("fit"));
}

TEST_F(SettingsTest, ResetReturnsToTheStartUpStateForThisRunAndTheNext) {
  const TWindowState StartUp = Fresh();
  {
    TRun Run(File());
    ApplyWindowState(Run.Form, QrState());
    Run.Form.ResetButton().click();
    Settle();
    EXPECT_EQ(CurrentWindowState(Run.Form), StartUp);
    EXPECT_TRUE(Run.Form.Controls().RGCodetyp_9->isChecked());
    EXPECT_EQ(Run.Form.MoreTypes().currentIndex(), -1);
    EXPECT_FALSE(Run.Form.TypeOptions().isVisible());
    EXPECT_TRUE(Run.Form.Controls().Edit2->isVisible());
    EXPECT_EQ(Run.Form.Barcode1()->Params().CodeType, CODE128_C);
    EXPECT_EQ(Run.Form.Barcode1()->Params().Caption, "0123456789");
    EXPECT_EQ(Run.Form.Barcode1()->pos(), QPoint(232, 23));
    EXPECT_EQ(Run.Form.Barcode1()->PreviewScale(), 1);
  }
  TRun Next(File());
  EXPECT_EQ(CurrentWindowState(Next.Form), StartUp);
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QStringLiteral(" | ")).toStdString();
}

// A value that is missing or not understood (another version's, a hand edit) is the
// start-up state's.
TEST_F(SettingsTest, ValuesNotUnderstoodFallBackToTheStartUpState) {
  {
    QSettings Stored(File(), QSettings::IniFormat);
    Stored.setValue(QStringLiteral("barcode/type"), QStringLiteral("NO_SUCH_TYPE"));
    Stored.setValue(QStringLiteral("barcode/rotation"), 45);
    Stored.setValue(QStringLiteral("barcode/heightPercent"), 999);
    Stored.setValue(QStringLiteral("barcode/moduleWidth"), QStringLiteral("SC12"));
    Stored.setValue(QStringLiteral("qr/level"), QStringLiteral("Z"));
    Stored.setValue(QStringLiteral("barcode/text"), QStringLiteral("4711"));
  }
  TRun Run(File());
  TWindowState Expected = Fresh();
  Expected.Text = QStringLiteral("4711");
  EXPECT_EQ(CurrentWindowState(Run.Form), Expected);
}

// A file the program did not write: a value in Qt's binary form, which asks Qt's reader
// for gigabytes. The window starts afresh, the file is kept aside, and what is stored next
// is read back at the next start.
TEST_F(SettingsTest, AFileOfValuesInQtsBinaryFormIsSetAsideAndTheStartUpStateShown) {
  const QByteArray Foreign = "[barcode]\ntype=@Variant(\\0\\0\\00\\valid()\n"
                             "[PrintDialog]\nSize=@Variant(\\0\\0\\00\\valid()\nCentred=0\n";
  {
    QFile Stored(File());
    ASSERT_TRUE(Stored.open(QIODevice::WriteOnly));
    ASSERT_EQ(Stored.write(Foreign), Foreign.size());
  }
  {
    QSettings Print(File(), QSettings::IniFormat);
    const TPrintChoice Read = ReadPrintChoice(Print);
    EXPECT_EQ(Read.SizeName, TPrintChoice().SizeName);
    EXPECT_FALSE(Read.At);
  }
  {
    TRun Run(File());
    EXPECT_EQ(CurrentWindowState(Run.Form), Fresh());
    ApplyWindowState(Run.Form, EanState());
  }
  QFile Aside(File() + QStringLiteral(".unreadable"));
  ASSERT_TRUE(Aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(Aside.readAll(), Foreign);
  TRun Again(File());
  EXPECT_EQ(CurrentWindowState(Again.Form), EanState());
}

TEST(ProgramSettings, LieInTheConfigurationFolderTheTestsRedirect) {
  const QString Config = qEnvironmentVariable("XDG_CONFIG_HOME");
  ASSERT_FALSE(Config.isEmpty());
  EXPECT_TRUE(ProgramSettings()->fileName().startsWith(Config))
      << ProgramSettings()->fileName().toStdString();
}

}  // namespace
