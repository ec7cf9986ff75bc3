#include "StoredSettings.h"

#include <QFile>

#include "SettingsFile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>

#include "Barfrm.h"
#include "MoreTypes.h"
#include "PreviewZoom.h"
#include "TypeOptions.h"
#include "ui_Barfrm.h"

namespace {

// Changes are stored this long after the last one, so that typing writes the file once.
constexpr int SaveDelayMs = 500;

constexpr int ModuleWidthCount = 10;

int CheckedIndex(TDemoForm& Window, const QString& Prefix, int Count, int Otherwise) {
  for (int Index = 0; Index < Count; ++Index) {
    const auto* Item = Window.findChild<QAbstractButton*>(Prefix + QString::number(Index));
    if (Item && Item->isChecked()) return Index;
  }
  return Otherwise;
}

// A radio item set from code raises no click; the handler follows as a click's would.
void CheckItem(TDemoForm& Window, const QString& Name, void (TDemoForm::*Handler)()) {
  auto* Item = Window.findChild<QAbstractButton*>(Name);
  if (!Item) return;
  Item->setChecked(true);
  (Window.*Handler)();
}

}  // namespace

TWindowState CurrentWindowState(TDemoForm& Window) {
  Ui::TDemoForm& Ui = Window.Controls();
  TWindowState State;
  State.Type = Window.CurrentType();
  State.Text = Ui.Edit1->text();
  State.AddOn = Ui.Edit2->text();
  State.HeightPercent = Ui.SE_HeightPerCent->value();
  State.Rotation = btCodeRotate(CheckedIndex(Window, QStringLiteral("RGRotation_"), 4, 0));
  State.ModuleWidth =
      btCodeSizes(CheckedIndex(Window, QStringLiteral("RGModulewidth_"), ModuleWidthCount, SC2));
  State.HighDensity = Ui.CB_HighDensity->isChecked();
  State.ZoomSize = Ui.CB_ZoomSize->isChecked();
  State.WidthReduce = Ui.CB_WidthReduce->isChecked();
  State.HumanReadable = Ui.CB_HumanReadable->isChecked();
  State.Options = Window.TypeOptions().Values();
  State.Zoom = Window.Zoom().Zoom();
  return State;
}

void ApplyWindowState(TDemoForm& Window, const TWindowState& State) {
  Ui::TDemoForm& Ui = Window.Controls();
  Window.TypeOptions().SetValues(State.Options);
  // The type first: the text is then taken as the type takes it (a QR Code's longer text,
  // its UTF-8).
  Window.ChooseType(State.Type);
  Ui.Edit1->setText(State.Text);
  Ui.Edit2->setText(State.AddOn);
  Ui.SE_HeightPerCent->setValue(State.HeightPercent);
  CheckItem(Window, QStringLiteral("RGRotation_%1").arg(static_cast<int>(State.Rotation)),
            &TDemoForm::RGRotationClick);
  CheckItem(Window, QStringLiteral("RGModulewidth_%1").arg(static_cast<int>(State.ModuleWidth)),
            &TDemoForm::RGModulewidthClick);
  Ui.CB_HighDensity->setChecked(State.HighDensity);
  Ui.CB_ZoomSize->setChecked(State.ZoomSize);
  Ui.CB_WidthReduce->setChecked(State.WidthReduce);
  Ui.CB_HumanReadable->setChecked(State.HumanReadable);
  Window.Zoom().SetZoom(State.Zoom);
  Window.BarcodeChanged();
}

std::unique_ptr<QSettings> ProgramSettings() {
  return std::make_unique<QSettings>(QCoreApplication::organizationName(),
                                     QCoreApplication::applicationName());
}

namespace {

// A settings file the program did not write (SettingsFile.h) is moved aside, kept for
// whoever wants to look at it, and the program starts afresh in a file of its own: Qt
// would read all of it again to store a change.
std::unique_ptr<QSettings> OwnSettings(std::unique_ptr<QSettings> Settings) {
  if (HoldsOnlyText(*Settings)) return Settings;
  const QString Name = Settings->fileName();
  const QSettings::Format Format = Settings->format();
  Settings.reset();
  const QString Aside = Name + QStringLiteral(".unreadable");
  QFile::remove(Aside);
  if (!QFile::rename(Name, Aside)) QFile::remove(Name);
  return std::make_unique<QSettings>(Name, Format);
}

}  // namespace

TRememberedSettings::TRememberedSettings(TDemoForm& Window, std::unique_ptr<QSettings> Settings)
    : FWindow(Window), FSettings(OwnSettings(std::move(Settings))) {
  if (HoldsWindowState(*FSettings))
    ApplyWindowState(FWindow, ReadWindowState(*FSettings, FWindow.StartUpState()));
  FPending.setSingleShot(true);
  FPending.setInterval(SaveDelayMs);
  connect(&FPending, &QTimer::timeout, this, [this] { Save(); });
  connect(&FWindow, &TDemoForm::StateChanged, &FPending, qOverload<>(&QTimer::start));
}

TRememberedSettings::~TRememberedSettings() { Save(); }

void TRememberedSettings::Save() {
  FPending.stop();
  WriteWindowState(*FSettings, CurrentWindowState(FWindow));
  FSettings->sync();
}
