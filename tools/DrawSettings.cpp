#include "DrawSettings.h"

#include <QByteArray>
#include <array>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ArgumentText.h"
#include "Cp1252.h"
#include "DigitalLink.h"
#include "Escapes.h"
#include "Measure.h"
#include "NearestName.h"
#include "Readout.h"
#include "OptionTable.h"
#include "OptionValues.h"
#include "Symbologies.h"

namespace {


constexpr std::array<std::string_view, 5> OutputFormats = {"png", "bmp", "svg", "pdf", "zpl"};
constexpr std::array<std::string_view, 4> FlagsOn = {"1", "yes", "true", "on"};
constexpr std::array<std::string_view, 4> FlagsOff = {"0", "no", "false", "off"};

// Thermal label printers print 8, 12 or 24 dots per millimetre, which their makers and
// ZPL's users name 203, 300 and 600 dpi.
constexpr std::array<int, 3> LabelPrinterDpis = {203, 300, 600};

constexpr int MaxOrdinal = 255;  // the code type is one byte
constexpr long double MillimetresPerInch = 25.4L;

std::int32_t DotsOf(long double Millimetres, int Dpi) {
  return static_cast<std::int32_t>(std::nearbyint(Millimetres * Dpi / MillimetresPerInch));
}

// A ZPL label is printed in the printer's dots: it needs their resolution, and its module
// is whole dots unless --no-snap keeps the true size (or --zoom-size asks for it).
void ResolveLabelDots(TDrawSettings& Settings, std::string_view Prefix) {
  TPaperSettings& Paper = Settings.Paper;
  const auto Name = [Prefix](const char* Option) { return std::string(Prefix) + Option; };
  const QByteArray Format =
      Settings.Format.isEmpty() ? OutputFormatOf(Settings.Output) : Settings.Format;
  if (Format != "zpl") {
    if (Paper.NoSnap) {
      throw EBadValue(Name("no-snap") +
                      " is for ZPL labels: other outputs keep the module's true size unless " +
                      Name("snap"));
    }
    return;
  }
  if (Paper.Snap && Paper.NoSnap)
    throw EBadValue(Name("snap") + " and " + Name("no-snap") + " exclude each other");
  if (!Settings.Dpi) {
    throw EBadValue("a ZPL label needs " + Name("dpi") +
                    ": the printer's resolution, 203, 300 or 600");
  }
  if (std::find(LabelPrinterDpis.begin(), LabelPrinterDpis.end(), *Settings.Dpi) ==
      LabelPrinterDpis.end()) {
    throw EBadValue(Name("dpi") +
                    " must be 203, 300 or 600 for a ZPL label (a label printer's 8, 12 or 24 "
                    "dots per millimetre), not " +
                    std::to_string(*Settings.Dpi));
  }
  if (!Paper.NoSnap && !Settings.Params.ZoomSize) Paper.Snap = true;
}

// The paper sizes into the parameters, once the dpi is known; the checks that need more than
// one option. The unsnapped module is drawn at its true size (modules at their exact
// places); a snapped one is the whole dots the library rounds a module to anyway.
void ResolvePaper(TDrawSettings& Settings, std::string_view Prefix) {
  TPaperSettings& Paper = Settings.Paper;
  TBarcodeParams& Params = Settings.Params;
  const auto Name = [Prefix](const char* Option) { return std::string(Prefix) + Option; };
  ResolveLabelDots(Settings, Prefix);
  if (Paper.Snap && !Settings.Dpi) {
    throw EBadValue(Name("snap") + " needs " + Name("dpi") + ": the module is rounded to its dots");
  }
  if (Paper.Snap && Params.ZoomSize) {
    throw EBadValue(Name("snap") + " and " + Name("zoom-size") +
                    " exclude each other: one rounds the module to dots, the other keeps it exact");
  }
  if (Paper.InkSpreadUM && !Settings.Dpi) {
    throw EBadValue(Name("ink-spread") + " needs " + Name("dpi") + ": the spread is rounded to its dots");
  }
  if (Paper.XDimensionMM) {
    Params.XDimensionMM = *Paper.XDimensionMM;
    if (!Paper.Snap) Params.ZoomSize = true;
  }
  if (Paper.BarHeightMM) Params.BarHeightMM = *Paper.BarHeightMM;
  if (!Settings.Dpi) return;
  const int Dpi = *Settings.Dpi;
  // The module in dots, as the library rounds it.
  const std::int32_t Module = WholeModuleUnits(Params, Dpi);
  if (Paper.Snap) Paper.SnappedDots = Module;
  if (Paper.InkSpreadUM) {
    Paper.SpreadDots = DotsOf(*Paper.InkSpreadUM / 1000.0L, Dpi);
    if (Paper.SpreadDots >= Module) {
      throw EBadValue(Name("ink-spread") + " of " + std::to_string(*Paper.InkSpreadUM) + " micrometres is " +
                      std::to_string(Paper.SpreadDots) + " dots at " + std::to_string(Dpi) +
                      " dpi: it must be less than the module's " + std::to_string(Module));
    }
    Params.BarWidthReductionMM = Paper.SpreadDots * MillimetresPerInch / Dpi;
  }
}

QLatin1String Latin1(std::string_view Text) {
  return QLatin1String(Text.data(), static_cast<qsizetype>(Text.size()));
}

btCodeTypes ParseCodeType(std::string_view Option, const QString& Value) {
  if (const TSymbology* Symbology = FindSymbologyByName(Value.toStdString())) return Symbology->CodeType;
  // Ordinals beyond the last type are allowed: they reach the encoder's own error.
  const std::optional<int> Ordinal = ParseInteger(Value);
  if (!Ordinal || *Ordinal < 0 || *Ordinal > MaxOrdinal) {
    const std::optional<std::string> Nearest = NearestTypeName(Value.toStdString());
    if (Nearest && !Ordinal) {
      throw EBadValue(std::string(Option) + " must be a barcode type name, not " +
                      QuotedValue(Value) + ": did you mean " + *Nearest + "?");
    }
    BadValue(Option, Value, QString("a barcode type name or a number 0..%1").arg(MaxOrdinal));
  }
  return static_cast<btCodeTypes>(*Ordinal);
}

// A character that ends the text early (Code 128's end character) would draw a symbol of
// less than was given, in silence: refused. A text the library cannot encode at all is
// left to the drawing, which reports it.
void RefuseTextCutShort(const TBarcodeParams& Params, std::string_view Option, const QString& Value) {
  thread_local TLLBarcode Barcode;  // a new one clears a matrix's 31 KB (DrawsWithoutFonts)
  Barcode.Params = Params;
  TReadout Readout;
  // The readout prepares a copy of the text and encodes nothing: only a text it finds cut
  // short is encoded, to see that the library can encode it at all (a batch row costs
  // one encoding less).
  try {
    Readout = ReadOut(Barcode);
    if (Readout.CharactersAfterEnd == 0) return;
    Barcode.Encode();
  } catch (const EOverflow&) {
    return;
  }
  BadValue(Option, Value,
           QString("text without characters after the end character 0xFF (%1 ends its text "
                   "there)")
               .arg(QString::fromStdString(Readout.Symbology)));
}

// MaxLength: the code type's limit; Binary: whether it carries zero bytes; Utf8: the text
// is taken as UTF-8 (the matrix symbologies'), else as Windows-1252.
std::string ParseText(std::string_view Option, const QString& Value, bool Escaped,
                      std::size_t MaxLength, bool Binary, bool Utf8) {
  std::string Bytes = Utf8 ? Value.toUtf8().toStdString() : ToCp1252(Value);
  if (Escaped) {
    std::optional<std::string> Unescaped = UnescapeBytes(Bytes);
    if (!Unescaped) BadValue(Option, Value, "text whose backslashes start \\xNN or \\\\");
    Bytes = std::move(*Unescaped);
  }
  // Where the code text is read as a zero-terminated one, a zero byte would silently end it
  // early.
  if (!Binary && Bytes.find('\0') != std::string::npos) BadValue(Option, Value, "text without zero bytes");
  if (Bytes.size() > MaxLength) {
    BadValue(Option, Value, QString("at most %1 characters").arg(MaxLength));
  }
  return Bytes;
}

// The text as a GS1 Digital Link URI: AIs in brackets built into one on the stem, or a URI
// checked; either way plain data. The library's message names the error.
void ResolveDigitalLink(TDrawSettings& Settings) {
  TBarcodeParams& Params = Settings.Params;
  const std::string Stem = Settings.DigitalLinkStem->toStdString();
  try {
    if (!Params.Caption.empty() && Params.Caption.front() == '(') {
      Params.SetCaption(DigitalLinkFromElementString(Params.Caption, Stem.empty() ? DefaultDigitalLinkStem : Stem));
    } else {
      CheckDigitalLink(Params.Caption);
    }
  } catch (const EOverflow& Error) {
    throw EBadValue(Error.what());
  }
  Params.Matrix.GS1 = false;
}

// --hrt writes a GS1 symbol's element string: a symbol of other data has none to show.
void RefuseElementStringWithoutGS1(const TDrawSettings& Settings, bool Matrix, std::string_view Prefix) {
  const TBarcodeParams& Params = Settings.Params;
  if (!Params.Matrix.ShowElementString) return;
  const auto Name = [Prefix](const char* Option) { return std::string(Prefix) + Option; };
  if (Matrix && Settings.DigitalLinkStem) {
    throw EBadValue(Name("hrt") + " shows a GS1 element string, and " + Name("digital-link") +
                    " encodes a URI instead");
  }
  if (!Matrix || !Params.Matrix.GS1) {
    throw EBadValue(Name("hrt") + " needs " + Name("gs1") +
                    ": it shows the element string in brackets under a GS1 2D symbol");
  }
  if (!Params.HumanReadable) {
    throw EBadValue(Name("hrt") + " and " + Name("no-text") + " exclude each other");
  }
}

template <std::size_t Count>
bool IsOneOf(const QString& Word, const std::array<std::string_view, Count>& Words) {
  for (const std::string_view Known : Words) {
    if (Word.compare(Latin1(Known), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

std::optional<TOptionKind> SettingKind(std::string_view Name) {
  const TOptionRow* Option = FindOption(Name);
  if (!Option || Option->Action != TOptionAction::Setting) return std::nullopt;
  return Option->Kind;
}

void ApplySetting(TDrawSettings& Settings, std::string_view Name, const QString& Value,
                  std::string_view Shown) {
  const TOptionRow* Option = FindOption(Name);
  if (Option && Option->Action == TOptionAction::Setting) Option->Apply(Settings, Value, Shown);
}

std::optional<QString> FlagValue(const QString& Cell, std::string_view Shown) {
  const QString Word = Cell.trimmed();
  if (Word.isEmpty()) return std::nullopt;
  if (IsOneOf(Word, FlagsOn)) return QString("1");
  if (IsOneOf(Word, FlagsOff)) return QString("0");
  BadValue(Shown, Cell, "1, yes, true or on, or 0, no, false or off");
}

btCodeTypes ResolveType(const TDrawSettings& Settings, std::string_view Prefix) {
  const std::string Type = std::string(Prefix) + "type";
  if (!Settings.Type) throw EBadValue(Type + " is missing");
  return ParseCodeType(Type, *Settings.Type);
}

namespace {

// --label, --at, --centre and --copies put a ZPL picture on its label (or are the print
// command's); no other file has a label. A place on a label needs the label.
void RefuseLabelWithoutLabelOutput(const TDrawSettings& Settings, std::string_view Prefix) {
  const TPrintSettings& Print = Settings.Print;
  if (Print.ToPrinter) return;
  const QByteArray Format =
      Settings.Format.isEmpty() ? OutputFormatOf(Settings.Output) : Settings.Format;
  const char* Given = Print.Label ? "label"
                      : Print.At  ? "at"
                      : Print.CentreGiven ? "centre"
                      : Print.Copies != 1 ? "copies"
                                          : nullptr;
  if (Given == nullptr) return;
  if (Format != "zpl")
    throw EBadValue(std::string(Prefix) + Given + " applies to print and ZPL labels only");
  if (!Print.Label && (Print.At || Print.CentreGiven)) {
    throw EBadValue(std::string(Prefix) + Given + " needs " + std::string(Prefix) +
                    "label: the label it places the barcode on");
  }
}

}  // namespace

void Resolve(TDrawSettings& Settings, std::string_view Prefix) {
  Settings.Params.CodeType = ResolveType(Settings, Prefix);
  const std::string Text = std::string(Prefix) + "text";
  if (!Settings.Text) throw EBadValue(Text + " is missing");
  const TSymbology* Symbology = FindSymbology(Settings.Params.CodeType);
  const bool Matrix = Symbology != nullptr && Symbology->TakesMatrixOptions;
  Settings.Params.SetCaption(ParseText(Text, *Settings.Text, Settings.Escaped,
                                       CodeTextLimit(Settings.Params.CodeType),
                                       Symbology != nullptr && Symbology->SymbolHoldsBytes, Matrix));
  if (Matrix) {
    Settings.Params.Matrix.BytesAsGiven = Settings.Escaped;
    if (Settings.DigitalLinkStem) ResolveDigitalLink(Settings);
  }
  RefuseElementStringWithoutGS1(Settings, Matrix, Prefix);
  RefuseTextCutShort(Settings.Params, Text, *Settings.Text);
  ResolvePaper(Settings, Prefix);
  RefuseLabelWithoutLabelOutput(Settings, Prefix);
}

std::string CodeTypeName(btCodeTypes Type) {
  if (const TSymbology* Symbology = FindSymbology(Type)) return std::string(Symbology->TypeName);
  return std::to_string(static_cast<int>(Type));
}

QByteArray OutputFormatOf(const QString& FileName) {
  // By hand rather than by QFileInfo, whose positions inside a name are 16-bit.
  const QString Name = FileName.mid(FileName.lastIndexOf('/') + 1);
  const qsizetype Dot = Name.lastIndexOf('.');
  const QByteArray Suffix = Dot < 0 ? QByteArray() : Name.mid(Dot + 1).toLower().toLatin1();
  return IsOutputFormat(Suffix) ? Suffix : QByteArray();
}

bool IsOutputFormat(const QByteArray& Format) {
  for (const std::string_view Known : OutputFormats) {
    if (Format == QByteArray(Known.data(), static_cast<qsizetype>(Known.size()))) return true;
  }
  return false;
}

std::string QuotedValue(const QString& Value) {
  const QByteArray Bytes = Value.toUtf8();
  return Quoted(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
}

QString DecodedValue(std::string_view Shown, std::string_view Bytes) {
  std::optional<QString> Text = DecodeUtf8(Bytes);
  if (!Text) {
    BadValue(Shown, Bytes,
             Shown.size() >= 4 && Shown.substr(Shown.size() - 4) == "text"
                 ? "valid UTF-8 (with --esc, \\xNN stands for a single byte)"
                 : "valid UTF-8");
  }
  return std::move(*Text);
}

void CheckOutputName(const TDrawSettings& Settings, std::string_view Shown) {
  if (Settings.Output == "-" || !Settings.Format.isEmpty()) return;
  if (OutputFormatOf(Settings.Output).isEmpty()) {
    BadValue(Shown, Settings.Output,
             "a file name ending in .png, .bmp, .svg, .pdf or .zpl (or give --format)");
  }
}
