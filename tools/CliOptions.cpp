#include "CliOptions.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "ArgumentText.h"
#include "Symbologies.h"

const char* const UsageText =
    "usage: mervane-cli --type NAME --text TEXT [--esc] [--addon DIGITS] [--ratio 3|2] --dump\n"
    "       mervane-cli --type NAME --text TEXT [--esc] [--addon DIGITS] [--ratio 3|2]\n"
    "                   [--module-width 0..9] [--high-density] [--zoom-size] [--width-reduce]\n"
    "                   [--height-percent 20..200] [--font NAME] [--font-scaling 20..200]\n"
    "                   [--rotation 0|90|180|270] [--no-text] [--dpi N]\n"
    "                   [--format png|bmp|svg|pdf] --output FILE|-\n"
    "                   [--x-dim MM [--snap]] [--height-mm MM] [--ink-spread UM]\n"
    "                   [--quiet-zone MODULES|none] [--check]\n"
    "       mervane-cli batch FILE|- [--jobs N] [any option above but --dump] --output NAME\n"
    "       mervane-cli check IMAGE [--expect TEXT]\n"
    "\n"
    "NAME is a barcode type (EAN_8, EAN_13, UPC_A, UPC_E, CODE39, CODE25i, CODE25iP,\n"
    "CODE128_A, CODE128_B, CODE128_C, MSI_Plessey, Codabar, Postnet, Postnet_FIM, GS1_128,\n"
    "ITF_14, CODE93; any case) or its number; --help describes each and its input.\n"
    "Every argument is UTF-8; TEXT is taken as Windows-1252 characters, and\n"
    "with --esc, \\xNN and \\\\ stand for single bytes. An option's value may follow it after\n"
    "\"=\" (--type=EAN_13). --dump prints the symbol text, the modules and their count.\n"
    "--output writes the barcode in its quiet zones in the format of --format or of the\n"
    "file's extension; \"-\" writes it to standard output (PNG unless --format says\n"
    "otherwise). --help describes the sizes for paper and --check.\n"
    "\n"
    "batch reads CSV (a first row naming the columns: type, text, addon, output and any\n"
    "option without its dashes) or, without such a row, one code text per line. The options\n"
    "given are the defaults of every row. An output NAME may hold {row}, {text} and {type}.\n"
    "Rows are drawn on all cores (--jobs N: on N); a row that fails is reported as\n"
    "\"row N: reason\" and the others go on; the exit status is 1 when any row failed.\n"
;

const char* const PaperHelpText =
    "\n"
    "Output made for paper:\n"
    "  --x-dim MM         the narrow module in millimetres, in place of --module-width and\n"
    "                     --high-density; drawn at its true size, each bar to the nearest dot\n"
    "  --snap             the module rounded to whole dots at --dpi, so every narrow bar is\n"
    "                     as wide as every other; the X that results goes to standard error\n"
    "  --height-mm MM     the full bar height in millimetres, in place of --height-percent\n"
    "  --ink-spread UM    every bar narrowed by UM micrometres, rounded to dots at --dpi\n"
    "  --quiet-zone N     N modules of light before and after the bars (none: 0), measured\n"
    "                     from the outermost bar; the symbology's standard by default, 10\n"
    "                     dots around POSTNET and FIM marks\n"
    "  --check            scans the drawing (a vector picture as a bitmap at --dpi, else at\n"
    "                     600 dpi) and fails when it does not scan or scans as other data;\n"
    "                     warns of changed text and of quiet zones below the standard\n"
    "SVG and PDF hold the bars in millimetres, in whole dots when snapped or given by\n"
    "--module-width; the text as outlines.\n"
    "\n"
    "check IMAGE reads a PNG, BMP or SVG image and prints the symbology, the data and the\n"
    "module width in pixels; the exit status is 1 when nothing scans or the data is not TEXT.\n"
    "\n"
    "Barcode types and the text each takes:\n";

std::string TypeListHelp() {
  // Each type's line from its symbology: the name as --type takes it, then its help, a
  // continued line indented under the first.
  constexpr std::size_t NameColumn = 13;
  std::string Text;
  for (const TSymbology* Symbology : AllSymbologies()) {
    std::string Name(Symbology->TypeName);
    Name.resize(std::max(Name.size() + 1, NameColumn), ' ');
    Text += "  " + Name;
    for (const char Character : Symbology->Help) {
      Text += Character;
      if (Character == '\n') Text += std::string(2 + NameColumn, ' ');
    }
    Text += '\n';
  }
  return Text;
}

std::string TypeNamesText() {
  std::string Names;
  for (const TSymbology* Symbology : AllSymbologies()) {
    Names += (Names.empty() ? "" : ", ") + std::string(Symbology->TypeName);
  }
  return Names;
}

namespace {

bool IsRenderingOption(std::string_view Name) {
  return Name != "type" && Name != "text" && Name != "esc" && Name != "addon" &&
         Name != "ratio" && Name != "dump" && Name != "output" && Name != "help";
}

// One argument: "--name", "--name=value", or anything else (Name empty).
struct TArgument {
  std::string Name;  // without the dashes
  std::optional<std::string> Value;
};

TArgument Split(const std::string& Argument) {
  if (Argument.rfind("--", 0) != 0 || Argument.size() == 2) return {};
  const std::size_t Equals = Argument.find('=');
  if (Equals == std::string::npos) return {Argument.substr(2), std::nullopt};
  return {Argument.substr(2, Equals - 2), Argument.substr(Equals + 1)};
}

}  // namespace

namespace {

// "check IMAGE [--expect TEXT]".
TCliOptions ParseCheck(const std::vector<std::string>& Arguments) {
  TCliOptions Options;
  Options.Command = TCommand::Check;
  bool Image = false;
  for (std::size_t Index = 1; Index < Arguments.size(); ++Index) {
    const std::string& Argument = Arguments[Index];
    const TArgument Split = ::Split(Argument);
    if (Split.Name.empty() && !Image) {
      Options.CheckImage = DecodedValue("check's image", Argument);
      Image = !Options.CheckImage.isEmpty();
      if (!Image) throw EUsage("check needs an image file");
    } else if (Split.Name == "expect" && !Options.Expect) {
      if (Split.Value) {
        Options.Expect = DecodedValue("--expect", *Split.Value);
      } else if (Index + 1 < Arguments.size()) {
        Options.Expect = DecodedValue("--expect", Arguments[++Index]);
      } else {
        throw EUsage("--expect needs a value");
      }
    } else {
      throw EUsage("check takes an image file and --expect TEXT, not " + Quoted(Argument));
    }
  }
  if (!Image) throw EUsage("check needs an image file");
  return Options;
}

}  // namespace

TCliOptions ParseCommandLine(const std::vector<std::string>& Arguments) {
  if (!Arguments.empty() && Arguments.front() == "check") return ParseCheck(Arguments);
  TCliOptions Options;
  TDrawSettings& Settings = Options.Settings;
  bool Help = false;
  bool Dump = false;
  const bool Batch = !Arguments.empty() && Arguments.front() == "batch";
  std::optional<QString> BatchInput;
  std::string RenderingOption;

  for (std::size_t Index = Batch ? 1 : 0; Index < Arguments.size(); ++Index) {
    const std::string& Argument = Arguments[Index];
    const TArgument Split = ::Split(Argument);
    const std::string Shown = "--" + Split.Name;
    if (Split.Name.empty()) {
      if (Batch && !BatchInput) {
        BatchInput = DecodedValue("batch's input", Argument);
        continue;
      }
      throw EUsage("unknown argument " + Quoted(Argument));
    }
    const std::optional<TOptionKind> Kind = SettingKind(Split.Name);
    const bool TakesValue = Kind == TOptionKind::Value || Split.Name == "jobs" ||
                            Split.Name == "format";
    const bool Known = Kind || TakesValue || Split.Name == "help" || Split.Name == "dump";
    if (!Known) throw EUsage("unknown argument " + Quoted(Argument));
    if (!TakesValue && Split.Value) throw EUsage(Shown + " takes no value");
    const auto Value = [&]() -> QString {
      if (Split.Value) return DecodedValue(Shown, *Split.Value);
      if (Index + 1 >= Arguments.size()) throw EUsage(Shown + " needs a value");
      return DecodedValue(Shown, Arguments[++Index]);
    };
    if (IsRenderingOption(Split.Name)) RenderingOption = Shown;

    if (Split.Name == "help") {
      Help = true;
    } else if (Split.Name == "dump") {
      Dump = true;
    } else if (Split.Name == "jobs") {
      const QString Jobs = Value();
      bool Number = false;
      const int Count = Jobs.toInt(&Number);
      if (!Number || Count < 1 || Count > MaxJobs || Jobs.trimmed() != Jobs ||
          Jobs.startsWith('+')) {
        throw EBadValue("--jobs must be in the range 1.." + std::to_string(MaxJobs) + ", not " +
                        QuotedValue(Jobs));
      }
      Options.Jobs = Count;
    } else if (Split.Name == "format") {
      const QString Format = Value();
      if (!IsOutputFormat(Format.toLatin1()) || Format.toLatin1() != Format.toUtf8()) {
        throw EBadValue("--format must be png, bmp, svg or pdf, not " + QuotedValue(Format));
      }
      Settings.Format = Format.toLatin1();
    } else if (*Kind == TOptionKind::Flag) {
      ApplySetting(Settings, Split.Name, "1", Shown);
    } else {
      ApplySetting(Settings, Split.Name, Value(), Shown);
    }
  }
  if (Help) return Options;

  if (Batch) {
    // An empty name would open nothing and read as "no rows": the same mistake as none.
    if (!BatchInput || BatchInput->isEmpty())
      throw EUsage("batch needs a file to read, or - for standard input");
    if (Dump) throw EUsage("--dump does not apply to batch");
    if (Settings.Output == "-") {
      throw EUsage("batch writes files: --output must name them, not standard output");
    }
    if (!Settings.Output.isEmpty()) CheckOutputName(Settings, "--output");
    Options.Command = TCommand::Batch;
    Options.BatchInput = *BatchInput;
    return Options;
  }
  if (Options.Jobs) throw EUsage("--jobs applies to batch only");
  if (!Settings.Type) throw EUsage("--type is missing");
  if (Dump == !Settings.Output.isEmpty()) throw EUsage("give either --dump or --output FILE");
  if (Dump && !RenderingOption.empty()) throw EUsage(RenderingOption + " applies to --output only");
  if (!Dump) CheckOutputName(Settings, "--output");
  // A wrong type is named before a missing text: it is the first thing to put right.
  ResolveType(Settings, "--");
  if (!Settings.Text) throw EUsage("--text is missing");
  Resolve(Settings, "--");
  Options.Command = Dump ? TCommand::Dump : TCommand::Image;
  return Options;
}
