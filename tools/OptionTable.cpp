#include "OptionTable.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

#include "OptionValues.h"
#include "PrintLimits.h"

namespace {

// The ranges of the options' values. Beyond MaxDpi a bitmap of the longest symbols no
// longer fits in memory comfortably.
constexpr int MaxDpi = 1200;
constexpr int MinPercent = 20;  // of the standard bar height or text size
constexpr int MaxPercent = 200;
// A module below 0.05 mm is finer than any printer makes a bar; above 5 mm a symbol no
// longer fits a label, nor its bitmap memory.
constexpr long double MinXDimensionMM = 0.05L;
constexpr long double MaxXDimensionMM = 5.0L;
constexpr long double MinBarHeightMM = 1.0L;
constexpr long double MaxBarHeightMM = 500.0L;
constexpr int MaxInkSpreadUM = 1000;
constexpr int MaxQuietZoneModules = 100;
// QR Code's versions and data mask references.
constexpr int MaxQrVersion = 40;
constexpr int MaxQrMask = 7;
// A print job's copies, and a label's sides: a sheet of 2 m is longer than any label roll's
// label, 5 mm shorter than any label.
constexpr int MaxCopies = 9999;
constexpr long double MinLabelMM = 5.0L;
constexpr long double MaxLabelMM = 2000.0L;

// How each drawing setting takes its value.

void SetType(TDrawSettings& Settings, const QString& Value, std::string_view) {
  Settings.Type = Value;  // read by Resolve, once the whole command line is known
}

void SetText(TDrawSettings& Settings, const QString& Value, std::string_view) {
  Settings.Text = Value;  // read by Resolve, once --esc and the type are known
}

void SetEscaped(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Escaped = FlagOn(Shown, Value);
}

void SetLevel(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  const QString Letter = Value.trimmed().toUpper();
  constexpr std::array<TErrorLevel, 4> Levels = {TErrorLevel::L, TErrorLevel::M, TErrorLevel::Q, TErrorLevel::H};
  const qsizetype At = Letter.size() == 1 ? QString("LMQH").indexOf(Letter) : -1;
  if (At < 0) BadValue(Shown, Value, "L, M, Q or H");
  Settings.Params.Matrix.Level = Levels[static_cast<std::size_t>(At)];
}

void SetVersion(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.Matrix.Version = ParseInRange(Shown, Value, 1, MaxQrVersion);
}

void SetMask(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.Matrix.Mask = ParseInRange(Shown, Value, 0, MaxQrMask);
}

// Data Matrix's size as rows x columns, "16x48"; the library refuses a size it does not know.
void SetSize(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  const QStringList Parts = Value.trimmed().toLower().split('x');
  bool RowsRead = false;
  bool ColumnsRead = false;
  const int Rows = Parts.size() == 2 ? Parts[0].toInt(&RowsRead) : 0;
  const int Columns = Parts.size() == 2 ? Parts[1].toInt(&ColumnsRead) : 0;
  if (!RowsRead || !ColumnsRead || Rows < 8 || Rows > 144 || Columns < 10 || Columns > 144) {
    BadValue(Shown, Value, "rows x columns, 10x10 to 144x144 (16x48, 26x64)");
  }
  Settings.Params.Matrix.Rows = Rows;
  Settings.Params.Matrix.Columns = Columns;
}

void SetRectangular(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.Matrix.Rectangular = FlagOn(Shown, Value);
}

void SetExtended(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.Matrix.Extended = FlagOn(Shown, Value);
}

void SetGS1(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.Matrix.GS1 = FlagOn(Shown, Value);
}

void SetElementStringShown(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.Matrix.ShowElementString = FlagOn(Shown, Value);
}

// "1" alone (the flag), "0" (a batch cell's "no"), or a stem.
void SetDigitalLink(TDrawSettings& Settings, const QString& Value, std::string_view) {
  if (Value == "0") {
    Settings.DigitalLinkStem.reset();
  } else {
    Settings.DigitalLinkStem = Value == "1" ? QString() : Value;
  }
}

void SetLenient(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Lenient = FlagOn(Shown, Value);
}

void SetAddon(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.SetCodeAddon(ParseAddon(Shown, Value));
}

void SetRatio(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  if (Value != "3" && Value != "2") BadValue(Shown, Value, "3 or 2");
  Settings.Params.Ratio = Value == "3" ? Ratio_3 : Ratio_2;
}

void SetModuleWidth(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.ModuleWidth = static_cast<btCodeSizes>(ParseInRange(Shown, Value, SC0, SC9));
}

void SetHighDensity(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.HighDensity = FlagOn(Shown, Value);
}

void SetZoomSize(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.ZoomSize = FlagOn(Shown, Value);
}

void SetWidthReduce(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.WidthReduce = FlagOn(Shown, Value);
}

void SetHeightPercent(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.HeightPercent = ParseInRange(Shown, Value, MinPercent, MaxPercent);
}

void SetFont(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  if (Value.trimmed().isEmpty()) BadValue(Shown, Value, "a font name");
  Settings.Params.Fontname = Value.toStdString();
}

void SetFontScaling(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.Fontscaling = ParseInRange(Shown, Value, MinPercent, MaxPercent);
}

void SetRotation(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.Rotation = ParseRotation(Shown, Value);
}

void SetNoText(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Params.HumanReadable = !FlagOn(Shown, Value);
}

void SetDpi(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Dpi = ParseInRange(Shown, Value, 1, MaxDpi);
}

// Exactly as written: a batch cell's format is read more leniently by the batch itself.
void SetFormat(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  const QByteArray Format = Value.toLatin1();
  if (!IsOutputFormat(Format) || Format != Value.toUtf8()) {
    BadValue(Shown, Value, "png, bmp, svg, pdf or zpl");
  }
  Settings.Format = Format;
}

void SetOutput(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  if (Value.isEmpty()) BadValue(Shown, Value, "a file name or - for standard output");
  Settings.Output = Value;
}

void SetXDimension(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Paper.XDimensionMM =
      ParseMillimetresInRange(Shown, Value, MinXDimensionMM, MaxXDimensionMM, "0.05..5");
}

void SetSnap(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Paper.Snap = FlagOn(Shown, Value);
}

void SetNoSnap(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Paper.NoSnap = FlagOn(Shown, Value);
}

void SetBarHeight(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Paper.BarHeightMM =
      ParseMillimetresInRange(Shown, Value, MinBarHeightMM, MaxBarHeightMM, "1..500");
}

void SetInkSpread(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Paper.InkSpreadUM = ParseInRange(Shown, Value, 0, MaxInkSpreadUM);
}

void SetQuietZone(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Paper.QuietZoneModules = ParseQuietZone(Shown, Value, MaxQuietZoneModules);
}

void SetCheck(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  if (Value.trimmed().toLower() == "strict") {
    Settings.Paper.Check = true;
    Settings.Paper.CheckStrict = true;
    return;
  }
  if (Value != "1" && Value != "0") BadValue(Shown, Value, "given alone or as --check=strict");
  Settings.Paper.Check = Value == "1";
  Settings.Paper.CheckStrict = false;
}

void SetApplication(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  const std::optional<TApplication> Application = FindApplication(Value.toStdString());
  if (!Application) BadValue(Shown, Value, "pos, logistics or healthcare");
  Settings.Paper.Application = *Application;
}

// The print command's: the queue, the copies, the label and the place on it.

void SetPrinter(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  if (Value.trimmed().isEmpty()) BadValue(Shown, Value, "the name of a print queue");
  Settings.Print.Printer = Value.trimmed();
}

void SetCopies(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  Settings.Print.Copies = ParseInRange(Shown, Value, 1, MaxCopies);
}

// Two millimetre values joined by Separator ("50x30", "10,5"), each from Low to High.
std::pair<long double, long double> ParseMillimetrePair(std::string_view Shown, const QString& Value,
                                                        QChar Separator, long double Low, long double High,
                                                        const char* Expected) {
  const QStringList Parts = Value.trimmed().toLower().split(Separator);
  try {
    if (Parts.size() == 2) {
      return {ParseMillimetresInRange(Shown, Parts[0].trimmed(), Low, High, ""),
              ParseMillimetresInRange(Shown, Parts[1].trimmed(), Low, High, "")};
    }
  } catch (const EBadValue&) {
  }
  BadValue(Shown, Value, Expected);
}

void SetLabel(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  const auto [Width, Height] = ParseMillimetrePair(Shown, Value, 'x', MinLabelMM, MaxLabelMM,
                                                   "width x height in millimetres, 5..2000 each (50x30)");
  Settings.Print.Label = TMillimetres{Width, Height};
}

void SetAt(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  const auto [X, Y] = ParseMillimetrePair(Shown, Value, ',', 0, MaxLabelMM,
                                          "X,Y in millimetres from the label's top-left corner, 0..2000 each (5,2.5)");
  Settings.Print.At = TLabelPoint{X, Y};
  Settings.Print.AtGiven = true;
}

void SetCentre(TDrawSettings& Settings, const QString& Value, std::string_view Shown) {
  if (!FlagOn(Shown, Value)) return;
  Settings.Print.At.reset();
  Settings.Print.CentreGiven = true;
}

// What the usage's line cannot say about the options for paper.
constexpr std::string_view XDimensionHelp =
    "the narrow module in millimetres, in place of --module-width and --high-density; "
    "drawn at its true size, each bar to the nearest dot";
constexpr std::string_view SnapHelp =
    "the module rounded to whole dots at --dpi, so every narrow bar is as wide as every "
    "other; the X that results goes to standard error";
constexpr std::string_view NoSnapHelp =
    "ZPL: the module kept at its true size, each bar to the nearest dot; a ZPL label's "
    "module is otherwise rounded to whole dots, as --snap rounds it";
constexpr std::string_view BarHeightHelp =
    "the full bar height in millimetres, in place of --height-percent";
constexpr std::string_view InkSpreadHelp =
    "every bar narrowed by UM micrometres, rounded to dots at --dpi";
constexpr std::string_view QuietZoneHelp =
    "the light before and after the bars in modules (none: 0), measured from the "
    "outermost bar; the symbology's standard by default, 10 dots around POSTNET and FIM "
    "marks";
constexpr std::string_view DigitalLinkHelp =
    "QR, Data Matrix: AIs in brackets become a GS1 Digital Link URI on STEM (https://id.gs1.org by "
    "default), or the text is checked as such a URI; encoded as plain data";
constexpr std::string_view SizeHelp =
    "Data Matrix's size, rows x columns; one too small for the data is refused, naming the "
    "smallest that holds it";
constexpr std::string_view RectangularHelp =
    "Data Matrix: the smallest rectangular size (8x18 to 16x48) instead of a square";
constexpr std::string_view ExtendedHelp =
    "Data Matrix: a rectangular size, those of the extension (DMRE, 8x48 to 26x64) included; "
    "implies --rectangular";
constexpr std::string_view HrtHelp =
    "with --gs1: the element string in brackets under the symbol and its quiet zone, in "
    "lines broken between AIs, no wider than the symbol and its quiet zone";
constexpr std::string_view CheckHelp =
    "scans the drawing (a vector picture as a bitmap at --dpi, else at 600 dpi) and fails "
    "when it does not scan or scans as other data; warns of quiet zones below the "
    "standard and of an X or a bar height outside the GS1 symbol size tables; "
    "=strict fails on those too";
constexpr std::string_view PrinterHelp =
    "print: the queue to print to; the default destination when not given";
constexpr std::string_view CopiesHelp = "print: copies of each label, made by the printer";
constexpr std::string_view LabelHelp =
    "print: the label (the page) in millimetres, width x height; the queue's default media "
    "when not given. A barcode larger than the label, or running past its edge, is refused";
constexpr std::string_view AtHelp =
    "print: the top-left corner of the barcode with its quiet zones, in millimetres from the "
    "label's top-left corner; centred when not given";
constexpr std::string_view CentreHelp = "print: the barcode centred on the label (the default)";
constexpr std::string_view ApplicationHelp =
    "the use the print is for, whose GS1 table --check holds it to: pos (retail point of "
    "sale), logistics (general distribution) or healthcare; by default the symbology's "
    "usual one (EAN/UPC and GS1 QR pos, ITF-14 and GS1-128 logistics, GS1 DataMatrix "
    "healthcare)";

constexpr TOptionKind Value = TOptionKind::Value;
constexpr TOptionKind Flag = TOptionKind::Flag;
constexpr TOptionKind FlagOrValue = TOptionKind::FlagOrValue;
constexpr TOptionPlace Encoding = TOptionPlace::Encoding;
constexpr TOptionPlace Image = TOptionPlace::Image;
constexpr bool Required = true;
constexpr bool Optional = false;
constexpr TOptionAction Setting = TOptionAction::Setting;
constexpr std::string_view NoHelp;

constexpr TOptionPlace Print = TOptionPlace::Print;

constexpr std::array<TOptionRow, 44> Rows = {{
    // name, kind, place, required, placeholder, help, action, apply
    {"type", Value, Encoding, Required, "NAME", NoHelp, Setting, SetType},
    {"text", Value, Encoding, Required, "TEXT", NoHelp, Setting, SetText},
    {"esc", Flag, Encoding, Optional, "", NoHelp, Setting, SetEscaped},
    {"lenient", Flag, Encoding, Optional, "", NoHelp, Setting, SetLenient},
    {"addon", Value, Encoding, Optional, "DIGITS", NoHelp, Setting, SetAddon},
    {"ratio", Value, Encoding, Optional, "3|2", NoHelp, Setting, SetRatio},
    {"ecc", Value, Encoding, Optional, "L|M|Q|H", NoHelp, Setting, SetLevel},
    {"version", Value, Encoding, Optional, "1..40", NoHelp, Setting, SetVersion},
    {"mask", Value, Encoding, Optional, "0..7", NoHelp, Setting, SetMask},
    {"size", Value, Encoding, Optional, "RxC", SizeHelp, Setting, SetSize},
    {"rectangular", Flag, Encoding, Optional, "", RectangularHelp, Setting, SetRectangular},
    {"dmre", Flag, Encoding, Optional, "", ExtendedHelp, Setting, SetExtended},
    {"gs1", Flag, Encoding, Optional, "", NoHelp, Setting, SetGS1},
    {"digital-link", FlagOrValue, Encoding, Optional, "STEM", DigitalLinkHelp, Setting, SetDigitalLink},
    {"hrt", Flag, Image, Optional, "", HrtHelp, Setting, SetElementStringShown},
    {"dump", Flag, TOptionPlace::Dump, Required, "", NoHelp, TOptionAction::Dump, nullptr},
    {"module-width", Value, Image, Optional, "0..9", NoHelp, Setting, SetModuleWidth},
    {"high-density", Flag, Image, Optional, "", NoHelp, Setting, SetHighDensity},
    {"zoom-size", Flag, Image, Optional, "", NoHelp, Setting, SetZoomSize},
    {"width-reduce", Flag, Image, Optional, "", NoHelp, Setting, SetWidthReduce},
    {"height-percent", Value, Image, Optional, "20..200", NoHelp, Setting, SetHeightPercent},
    {"font", Value, Image, Optional, "NAME", NoHelp, Setting, SetFont},
    {"font-scaling", Value, Image, Optional, "20..200", NoHelp, Setting, SetFontScaling},
    {"rotation", Value, Image, Optional, "0|90|180|270", NoHelp, Setting, SetRotation},
    {"no-text", Flag, Image, Optional, "", NoHelp, Setting, SetNoText},
    {"dpi", Value, Image, Optional, "N", NoHelp, Setting, SetDpi},
    {"format", Value, Image, Optional, "png|bmp|svg|pdf|zpl", NoHelp, Setting, SetFormat},
    {"output", Value, Image, Required, "FILE|-", NoHelp, Setting, SetOutput},
    {"x-dim", Value, Image, Optional, "MM", XDimensionHelp, Setting, SetXDimension},
    {"snap", Flag, Image, Optional, "", SnapHelp, Setting, SetSnap},
    {"no-snap", Flag, Image, Optional, "", NoSnapHelp, Setting, SetNoSnap},
    {"height-mm", Value, Image, Optional, "MM", BarHeightHelp, Setting, SetBarHeight},
    {"ink-spread", Value, Image, Optional, "UM", InkSpreadHelp, Setting, SetInkSpread},
    {"quiet-zone", Value, Image, Optional, "MODULES|none", QuietZoneHelp, Setting, SetQuietZone},
    {"check", FlagOrValue, Image, Optional, "strict", CheckHelp, Setting, SetCheck},
    {"application", Value, Image, Optional, "pos|logistics|healthcare", ApplicationHelp, Setting,
     SetApplication},
    {"printer", Value, Print, Optional, "QUEUE", PrinterHelp, Setting, SetPrinter},
    {"copies", Value, Print, Optional, "N", CopiesHelp, Setting, SetCopies},
    {"label", Value, Print, Optional, "WxH", LabelHelp, Setting, SetLabel},
    {"at", Value, Print, Optional, "X,Y", AtHelp, Setting, SetAt},
    {"centre", Flag, Print, Optional, "", CentreHelp, Setting, SetCentre},
    {"jobs", Value, TOptionPlace::Batch, Optional, "N", NoHelp, TOptionAction::Jobs, nullptr},
    {"expect", Value, TOptionPlace::Check, Optional, "TEXT", NoHelp, TOptionAction::Expect,
     nullptr},
    {"help", Flag, TOptionPlace::Anywhere, Required, "", NoHelp, TOptionAction::Help, nullptr},
}};

// What the parser, the usage and the batch take for granted of every row.
constexpr bool WellFormed(const TOptionRow& Row) {
  bool Name = !Row.Name.empty() && Row.Name.front() != '-' && Row.Name.back() != '-';
  for (const char C : Row.Name) Name = Name && ((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '-');
  const bool ValueShown = (Row.Kind != TOptionKind::Flag) == !Row.Placeholder.empty();
  const bool Applied = (Row.Action == TOptionAction::Setting) == (Row.Apply != nullptr);
  return Name && ValueShown && Applied;
}

constexpr bool EveryRowWellFormedAndNamedOnce() {
  for (std::size_t Index = 0; Index < Rows.size(); ++Index) {
    if (!WellFormed(Rows[Index])) return false;
    for (std::size_t Later = Index + 1; Later < Rows.size(); ++Later) {
      if (Rows[Later].Name == Rows[Index].Name) return false;
    }
  }
  return true;
}
static_assert(EveryRowWellFormedAndNamedOnce(),
              "an option row without a name, with a name twice, with a value shown for a flag "
              "(or none for a value), or with a setting it cannot apply");

}  // namespace

TOptionRows OptionRows() { return {Rows.data(), Rows.size()}; }

const TOptionRow* FindOption(std::string_view Name) {
  for (const TOptionRow& Row : Rows) {
    if (Row.Name == Name) return &Row;
  }
  return nullptr;
}
