#include "CliOptions.h"

#include <QByteArray>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>

#include "ArgumentText.h"
#include "Cp1252.h"
#include "Escapes.h"
#include "ImageFile.h"

const char* const UsageText =
    "usage: mervane-cli --type NAME [--text TEXT] [--esc] [--addon DIGITS] [--ratio 3|2] --dump\n"
    "       mervane-cli --type NAME [--text TEXT] [--esc] [--addon DIGITS] [--ratio 3|2]\n"
    "                   [--module-width 0..9] [--high-density] [--zoom-size] [--width-reduce]\n"
    "                   [--height-percent 20..200] [--font NAME] [--font-scaling 20..200]\n"
    "                   [--rotation 0|90|180|270] [--no-text] [--dpi N] --output FILE\n"
    "\n"
    "NAME is a barcode type (EAN_8, EAN_13, UPC_A, UPC_E, CODE39, CODE25i, CODE25iP,\n"
    "CODE128_A, CODE128_B, CODE128_C, MSI_Plessey, Codabar, Postnet, Postnet_FIM; any case)\n"
    "or its number. Every argument is UTF-8; TEXT is taken as Windows-1252 characters, and\n"
    "with --esc, \\xNN and \\\\ stand for single bytes. --dump prints the symbol text, the\n"
    "modules and their count. --output writes the barcode with a 10-pixel white margin as BMP\n"
    "or PNG, by the file's extension.\n";

namespace {

constexpr std::array<std::pair<std::string_view, btCodeTypes>, CodeTypeCount> CodeTypeNames = {{
    {"EAN_8", EAN_8},
    {"EAN_13", EAN_13},
    {"UPC_A", UPC_A},
    {"UPC_E", UPC_E},
    {"CODE39", CODE39},
    {"CODE25i", CODE25i},
    {"CODE25iP", CODE25iP},
    {"CODE128_A", CODE128_A},
    {"CODE128_B", CODE128_B},
    {"CODE128_C", CODE128_C},
    {"MSI_Plessey", MSI_Plessey},
    {"Codabar", Codabar},
    {"Postnet", Postnet},
    {"Postnet_FIM", Postnet_FIM},
}};

// Beyond this a bitmap of the longest symbols no longer fits in memory comfortably.
constexpr int MaxDpi = 1200;
constexpr int MaxOrdinal = 255;  // the code type is one byte

[[noreturn]] void BadValue(std::string_view Option, std::string_view Value,
                           const QString& Expected) {
  throw EBadValue(std::string(Option) + " must be " + Expected.toStdString() + ", not " +
                  Quoted(Value));
}

[[noreturn]] void BadValue(std::string_view Option, const QString& Value, const QString& Expected) {
  const QByteArray Bytes = Value.toUtf8();
  BadValue(Option, std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())),
           Expected);
}

// A value as text. A byte that is not UTF-8 would otherwise turn into U+FFFD silently: a
// different file name, a different barcode.
QString DecodedValue(std::string_view Option, std::string_view Value) {
  std::optional<QString> Text = DecodeUtf8(Value);
  if (!Text) {
    BadValue(Option, Value,
             Option == "--text" ? "valid UTF-8 (with --esc, \\xNN stands for a single byte)"
                                : "valid UTF-8");
  }
  return std::move(*Text);
}

std::optional<int> ParseInteger(const QString& Value) {
  const std::string Digits = Value.toStdString();
  int Result = 0;
  const char* const End = Digits.data() + Digits.size();
  const auto [Stop, Error] = std::from_chars(Digits.data(), End, Result);
  if (Digits.empty() || Error != std::errc() || Stop != End) return std::nullopt;
  return Result;
}

int ParseInRange(std::string_view Option, const QString& Value, int Low, int High) {
  const std::optional<int> Number = ParseInteger(Value);
  if (!Number || *Number < Low || *Number > High) {
    BadValue(Option, Value, QString("in the range %1..%2").arg(Low).arg(High));
  }
  return *Number;
}

btCodeTypes ParseCodeType(const QString& Value) {
  for (const auto& [Name, Type] : CodeTypeNames) {
    if (Value.compare(QLatin1String(Name.data(), static_cast<qsizetype>(Name.size())),
                      Qt::CaseInsensitive) == 0) {
      return Type;
    }
  }
  // Ordinals beyond the last type are allowed: they reach the encoder's own error.
  const std::optional<int> Ordinal = ParseInteger(Value);
  if (!Ordinal || *Ordinal < 0 || *Ordinal > MaxOrdinal) {
    BadValue("--type", Value, QString("a barcode type name or a number 0..%1").arg(MaxOrdinal));
  }
  return static_cast<btCodeTypes>(*Ordinal);
}

btCodeRotate ParseRotation(const QString& Value) {
  constexpr std::array<std::pair<int, btCodeRotate>, 4> Rotations = {
      {{0, rotate_000}, {90, rotate_090}, {180, rotate_180}, {270, rotate_270}}};
  const std::optional<int> Degrees = ParseInteger(Value);
  for (const auto& [Angle, Rotation] : Rotations) {
    if (Degrees == Angle) return Rotation;
  }
  BadValue("--rotation", Value, "0, 90, 180 or 270");
}

std::string ParseText(const QString& Value, bool Escaped) {
  std::string Bytes = ToCp1252(Value);
  if (Escaped) {
    std::optional<std::string> Unescaped = UnescapeBytes(Bytes);
    if (!Unescaped) BadValue("--text", Value, "text whose backslashes start \\xNN or \\\\");
    Bytes = std::move(*Unescaped);
  }
  // The code text is zero-terminated: a zero byte would silently end it early.
  if (Bytes.find('\0') != std::string::npos) BadValue("--text", Value, "text without zero bytes");
  if (Bytes.size() > MaxCaptionLength) {
    BadValue("--text", Value, QString("at most %1 characters").arg(MaxCaptionLength));
  }
  return Bytes;
}

std::string ParseAddon(const QString& Value) {
  constexpr qsizetype MaxAddon = CodeAddonCapacity - 1;
  bool Digits = Value.size() <= MaxAddon;
  for (const QChar Character : Value) Digits = Digits && Character >= '0' && Character <= '9';
  if (!Digits) BadValue("--addon", Value, QString("at most %1 digits").arg(MaxAddon));
  return Value.toStdString();
}

bool IsRenderingOption(std::string_view Option) {
  return Option != "--type" && Option != "--text" && Option != "--esc" && Option != "--addon" &&
         Option != "--ratio" && Option != "--dump" && Option != "--output" && Option != "--help";
}

}  // namespace

TCliOptions ParseCommandLine(const std::vector<std::string>& Arguments) {
  TCliOptions Options;
  std::optional<QString> Type;
  std::optional<QString> Text;
  bool Escaped = false;
  std::string RenderingOption;

  for (std::size_t Index = 0; Index < Arguments.size(); ++Index) {
    const std::string& Option = Arguments[Index];
    const auto Value = [&]() -> QString {
      if (Index + 1 >= Arguments.size()) throw EUsage(Option + " needs a value");
      return DecodedValue(Option, Arguments[++Index]);
    };
    if (IsRenderingOption(Option) && Option.rfind("--", 0) == 0) RenderingOption = Option;

    if (Option == "--help") {
      Options.Help = true;
    } else if (Option == "--type") {
      Type = Value();
    } else if (Option == "--text") {
      Text = Value();
    } else if (Option == "--esc") {
      Escaped = true;
    } else if (Option == "--addon") {
      Options.Params.SetCodeAddon(ParseAddon(Value()));
    } else if (Option == "--ratio") {
      const QString Ratio = Value();
      if (Ratio != "3" && Ratio != "2") BadValue("--ratio", Ratio, "3 or 2");
      Options.Params.Ratio = Ratio == "3" ? Ratio_3 : Ratio_2;
    } else if (Option == "--module-width") {
      Options.Params.ModuleWidth =
          static_cast<btCodeSizes>(ParseInRange(Option, Value(), SC0, SC9));
    } else if (Option == "--high-density") {
      Options.Params.HighDensity = true;
    } else if (Option == "--zoom-size") {
      Options.Params.ZoomSize = true;
    } else if (Option == "--width-reduce") {
      Options.Params.WidthReduce = true;
    } else if (Option == "--height-percent") {
      Options.Params.HeightPercent = ParseInRange(Option, Value(), 20, 200);
    } else if (Option == "--font") {
      const QString Font = Value();
      if (Font.trimmed().isEmpty()) BadValue(Option, Font, "a font name");
      Options.Params.Fontname = Font.toStdString();
    } else if (Option == "--font-scaling") {
      Options.Params.Fontscaling = ParseInRange(Option, Value(), 20, 200);
    } else if (Option == "--rotation") {
      Options.Params.Rotation = ParseRotation(Value());
    } else if (Option == "--no-text") {
      Options.Params.HumanReadable = false;
    } else if (Option == "--dpi") {
      Options.Dpi = ParseInRange(Option, Value(), 1, MaxDpi);
    } else if (Option == "--dump") {
      Options.Dump = true;
    } else if (Option == "--output") {
      Options.Output = Value();
      if (Options.Output.isEmpty() || ImageFormatOf(Options.Output).isEmpty()) {
        BadValue(Option, Options.Output, "a file name ending in .bmp or .png");
      }
    } else {
      throw EUsage("unknown argument " + Quoted(Option));
    }
  }
  if (Options.Help) return Options;

  if (!Type) throw EUsage("--type is missing");
  if (Options.Dump == !Options.Output.isEmpty())
    throw EUsage("give either --dump or --output FILE");
  if (Options.Dump && !RenderingOption.empty()) {
    throw EUsage(RenderingOption + " applies to --output only");
  }
  Options.Params.CodeType = ParseCodeType(*Type);
  if (Text) Options.Params.SetCaption(ParseText(*Text, Escaped));
  return Options;
}
