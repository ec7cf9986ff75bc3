#include "WindowState.h"

#include "SettingsFile.h"

#include <array>
#include <string>
#include <string_view>

#include "DataMatrixSizes.h"
#include "Symbologies.h"

namespace {

constexpr std::array<int, 4> RotationDegrees = {0, 90, 180, 270};
constexpr int ModuleWidthCount = 10;
constexpr std::array<const char*, 5> LevelNames = {"auto", "L", "M", "Q", "H"};

namespace Key {
constexpr char Type[] = "barcode/type";
constexpr char Text[] = "barcode/text";
constexpr char AddOn[] = "barcode/addon";
constexpr char Height[] = "barcode/heightPercent";
constexpr char Rotation[] = "barcode/rotation";
constexpr char ModuleWidth[] = "barcode/moduleWidth";
constexpr char HighDensity[] = "barcode/highDensity";
constexpr char ZoomSize[] = "barcode/zoomSize";
constexpr char WidthReduce[] = "barcode/widthReduce";
constexpr char HumanReadable[] = "barcode/humanReadable";
constexpr char Level[] = "qr/level";
constexpr char Version[] = "qr/version";
constexpr char Size[] = "datamatrix/size";
constexpr char Rectangular[] = "datamatrix/rectangular";
constexpr char Extended[] = "datamatrix/dmre";
constexpr char GS1[] = "matrix/gs1";
constexpr char DigitalLink[] = "matrix/digitalLink";
constexpr char Stem[] = "matrix/digitalLinkStem";
constexpr char Zoom[] = "preview/zoom";
}  // namespace Key

QString Latin1(std::string_view Text) {
  return QString::fromLatin1(Text.data(), static_cast<qsizetype>(Text.size()));
}

bool ReadFlag(QSettings& Settings, const char* Name, bool Otherwise) {
  const QVariant Value = Settings.value(QLatin1String(Name));
  return Value.isValid() ? Value.toBool() : Otherwise;
}

int ReadNumber(QSettings& Settings, const char* Name, int Low, int High, int Otherwise) {
  bool Read = false;
  const int Value = Settings.value(QLatin1String(Name)).toInt(&Read);
  return Read && Value >= Low && Value <= High ? Value : Otherwise;
}

}  // namespace

bool TTypeOptionValues::operator==(const TTypeOptionValues& Other) const {
  return Level == Other.Level && Version == Other.Version && Rows == Other.Rows &&
         Columns == Other.Columns && Rectangular == Other.Rectangular &&
         Extended == Other.Extended && GS1 == Other.GS1 && DigitalLink == Other.DigitalLink &&
         Stem == Other.Stem;
}

bool TWindowState::operator==(const TWindowState& Other) const {
  return Type == Other.Type && Text == Other.Text && AddOn == Other.AddOn &&
         HeightPercent == Other.HeightPercent && Rotation == Other.Rotation &&
         ModuleWidth == Other.ModuleWidth && HighDensity == Other.HighDensity &&
         ZoomSize == Other.ZoomSize && WidthReduce == Other.WidthReduce &&
         HumanReadable == Other.HumanReadable && Options == Other.Options && Zoom == Other.Zoom;
}

TWindowState ReadWindowState(QSettings& Settings, const TWindowState& Defaults) {
  TWindowState State = Defaults;
  if (!HoldsOnlyText(Settings)) return State;
  if (const TSymbology* Symbology =
          FindSymbologyByName(Settings.value(QLatin1String(Key::Type)).toString().toStdString())) {
    State.Type = Symbology->CodeType;
  }
  State.Text = Settings.value(QLatin1String(Key::Text), Defaults.Text).toString();
  State.AddOn = Settings.value(QLatin1String(Key::AddOn), Defaults.AddOn).toString();
  State.HeightPercent = ReadNumber(Settings, Key::Height, 20, 200, Defaults.HeightPercent);
  const int Degrees = ReadNumber(Settings, Key::Rotation, 0, 270, -1);
  for (std::size_t Index = 0; Index < RotationDegrees.size(); ++Index) {
    if (RotationDegrees[Index] == Degrees) State.Rotation = btCodeRotate(Index);
  }
  const QString Width = Settings.value(QLatin1String(Key::ModuleWidth)).toString();
  for (int Index = 0; Index < ModuleWidthCount; ++Index) {
    if (Width == QStringLiteral("SC%1").arg(Index)) State.ModuleWidth = btCodeSizes(Index);
  }
  State.HighDensity = ReadFlag(Settings, Key::HighDensity, Defaults.HighDensity);
  State.ZoomSize = ReadFlag(Settings, Key::ZoomSize, Defaults.ZoomSize);
  State.WidthReduce = ReadFlag(Settings, Key::WidthReduce, Defaults.WidthReduce);
  State.HumanReadable = ReadFlag(Settings, Key::HumanReadable, Defaults.HumanReadable);

  TTypeOptionValues& Options = State.Options;
  const QString Level = Settings.value(QLatin1String(Key::Level)).toString();
  for (std::size_t Index = 0; Index < LevelNames.size(); ++Index) {
    if (Level == QLatin1String(LevelNames[Index])) Options.Level = TErrorLevel(Index);
  }
  Options.Version = ReadNumber(Settings, Key::Version, 0, 40, Defaults.Options.Version);
  const QStringList Size =
      Settings.value(QLatin1String(Key::Size)).toString().split(QLatin1Char('x'));
  if (Size.size() == 2 && datamatrix::FindSize(Size[0].toInt(), Size[1].toInt()) != nullptr) {
    Options.Rows = Size[0].toInt();
    Options.Columns = Size[1].toInt();
  }
  Options.Rectangular = ReadFlag(Settings, Key::Rectangular, Defaults.Options.Rectangular);
  Options.Extended = ReadFlag(Settings, Key::Extended, Defaults.Options.Extended);
  Options.GS1 = ReadFlag(Settings, Key::GS1, Defaults.Options.GS1);
  Options.DigitalLink = ReadFlag(Settings, Key::DigitalLink, Defaults.Options.DigitalLink);
  Options.Stem = Settings.value(QLatin1String(Key::Stem), Defaults.Options.Stem).toString();
  const QString Zoom = Settings.value(QLatin1String(Key::Zoom)).toString();
  if (Zoom == QLatin1String("fit")) State.Zoom = TZoom::Fit;
  if (Zoom == QLatin1String("100%")) State.Zoom = TZoom::Actual;
  return State;
}

void WriteWindowState(QSettings& Settings, const TWindowState& State) {
  const TSymbology* Symbology = FindSymbology(State.Type);
  Settings.setValue(QLatin1String(Key::Type), Symbology ? Latin1(Symbology->TypeName) : QString());
  Settings.setValue(QLatin1String(Key::Text), State.Text);
  Settings.setValue(QLatin1String(Key::AddOn), State.AddOn);
  Settings.setValue(QLatin1String(Key::Height), State.HeightPercent);
  Settings.setValue(QLatin1String(Key::Rotation),
                    RotationDegrees[State.Rotation % RotationDegrees.size()]);
  Settings.setValue(QLatin1String(Key::ModuleWidth),
                    QStringLiteral("SC%1").arg(static_cast<int>(State.ModuleWidth)));
  Settings.setValue(QLatin1String(Key::HighDensity), State.HighDensity);
  Settings.setValue(QLatin1String(Key::ZoomSize), State.ZoomSize);
  Settings.setValue(QLatin1String(Key::WidthReduce), State.WidthReduce);
  Settings.setValue(QLatin1String(Key::HumanReadable), State.HumanReadable);
  const TTypeOptionValues& Options = State.Options;
  Settings.setValue(
      QLatin1String(Key::Level),
      QLatin1String(LevelNames[static_cast<std::size_t>(Options.Level) % LevelNames.size()]));
  Settings.setValue(QLatin1String(Key::Version), Options.Version);
  Settings.setValue(QLatin1String(Key::Size),
                    Options.Rows > 0
                        ? QStringLiteral("%1x%2").arg(Options.Rows).arg(Options.Columns)
                        : QStringLiteral("auto"));
  Settings.setValue(QLatin1String(Key::Rectangular), Options.Rectangular);
  Settings.setValue(QLatin1String(Key::Extended), Options.Extended);
  Settings.setValue(QLatin1String(Key::GS1), Options.GS1);
  Settings.setValue(QLatin1String(Key::DigitalLink), Options.DigitalLink);
  Settings.setValue(QLatin1String(Key::Stem), Options.Stem);
  Settings.setValue(QLatin1String(Key::Zoom),
                    QLatin1String(State.Zoom == TZoom::Fit ? "fit" : "100%"));
}

bool HoldsWindowState(QSettings& Settings) {
  return HoldsOnlyText(Settings) && Settings.contains(QLatin1String(Key::Type));
}
