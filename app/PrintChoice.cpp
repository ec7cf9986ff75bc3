#include "PrintChoice.h"

#include "SettingsFile.h"

namespace {

constexpr char Group[] = "PrintDialog";

namespace Key {
constexpr char Printer[] = "Printer";
constexpr char Copies[] = "Copies";
constexpr char Size[] = "Size";
constexpr char Width[] = "Width";
constexpr char Height[] = "Height";
constexpr char Centred[] = "Centred";
constexpr char X[] = "X";
constexpr char Y[] = "Y";
}  // namespace Key

// A stored number, or Otherwise where it is missing, no number or outside [Low, High].
double ReadNumber(QSettings& Settings, const char* Name, double Low, double High, double Otherwise) {
  bool Ok = false;
  const double Value = Settings.value(QLatin1String(Name)).toDouble(&Ok);
  return Ok && Value >= Low && Value <= High ? Value : Otherwise;
}

}  // namespace

std::optional<TMillimetres> NamedSize(const QString& Name) {
  for (const TNamedSize& Named : NamedSizes) {
    if (Name == QString::fromUtf8(Named.Name)) return Named.Size;
  }
  return std::nullopt;
}

TPrintChoice ReadPrintChoice(QSettings& Settings) {
  TPrintChoice Choice;
  if (!HoldsOnlyText(Settings)) return Choice;
  Settings.beginGroup(QLatin1String(Group));
  Choice.Printer = Settings.value(QLatin1String(Key::Printer)).toString();
  Choice.Copies = static_cast<int>(ReadNumber(Settings, Key::Copies, 1, MaxCopies, Choice.Copies));
  const QString Size = Settings.value(QLatin1String(Key::Size), Choice.SizeName).toString();
  if (const std::optional<TMillimetres> Named = NamedSize(Size)) {
    Choice.SizeName = Size;
    Choice.Label = *Named;
  } else if (Size == QLatin1String(CustomSizeName)) {
    Choice.SizeName = Size;
    Choice.Label = {ReadNumber(Settings, Key::Width, MinLabelMM, MaxLabelMM, static_cast<double>(Choice.Label.Width)),
                    ReadNumber(Settings, Key::Height, MinLabelMM, MaxLabelMM, static_cast<double>(Choice.Label.Height))};
  }
  if (!Settings.value(QLatin1String(Key::Centred), true).toBool()) {
    Choice.At = TLabelPoint{ReadNumber(Settings, Key::X, 0, MaxLabelMM, 0), ReadNumber(Settings, Key::Y, 0, MaxLabelMM, 0)};
  }
  Settings.endGroup();
  return Choice;
}

void WritePrintChoice(QSettings& Settings, const TPrintChoice& Choice) {
  Settings.beginGroup(QLatin1String(Group));
  Settings.setValue(QLatin1String(Key::Printer), Choice.Printer);
  Settings.setValue(QLatin1String(Key::Copies), Choice.Copies);
  Settings.setValue(QLatin1String(Key::Size), Choice.SizeName);
  Settings.setValue(QLatin1String(Key::Width), static_cast<double>(Choice.Label.Width));
  Settings.setValue(QLatin1String(Key::Height), static_cast<double>(Choice.Label.Height));
  Settings.setValue(QLatin1String(Key::Centred), !Choice.At.has_value());
  if (Choice.At) {
    Settings.setValue(QLatin1String(Key::X), static_cast<double>(Choice.At->X));
    Settings.setValue(QLatin1String(Key::Y), static_cast<double>(Choice.At->Y));
  }
  Settings.endGroup();
  Settings.sync();
}
