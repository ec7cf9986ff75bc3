#include "CliOptions.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "ArgumentText.h"
#include "Symbologies.h"
#include "OptionHelp.h"
#include "OptionTable.h"

// The barcode types' names and the text each takes. They come from the symbologies, not
// from the option table, and stay apart from the option lines that the table makes.
namespace {

// "NAME is a barcode type (...)": every type's name as --type takes it, in lines that fit
// the usage's width.
std::string TypeNamesHelp() {
  constexpr std::size_t Width = 88;
  std::string Text = "NAME is a barcode type (";
  std::string Line = Text;
  Text.clear();
  const TSymbologyList Symbologies = AllSymbologies();
  for (const TSymbology* Symbology : Symbologies) {
    const bool Last = Symbology == *(Symbologies.end() - 1);
    const std::string Word = std::string(Symbology->TypeName) + (Last ? ";" : ",");
    if (Line.size() + 1 + Word.size() > Width) {
      Text += Line + "\n";
      Line.clear();
    }
    Line += (Line.empty() || Line.back() == '(' ? "" : " ") + Word;
  }
  return Text + Line + " any case) or its number; --help describes each and its input.\n";
}

// Each type's line from its symbology: the name as --type takes it, then its help, a
// continued line indented under the first.
std::string TypeListHelp() {
  constexpr std::size_t NameColumn = 13;
  std::string Text = "Barcode types and the text each takes:\n";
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

}  // namespace

namespace {

// The usage after its synopsis and the type names: how arguments are read, what the forms do.
constexpr std::string_view UsageNotes =
    "Every argument is UTF-8; TEXT is taken as Windows-1252 characters (as UTF-8 for QR and\n"
    "DATAMATRIX), and with --esc, \\xNN and \\\\ stand for single bytes. An option's value may follow it after\n"
    "\"=\" (--dpi=300). --dump prints the symbol text, the modules and their count.\n"
    "--output writes the barcode in its quiet zones in the format of --format or of the\n"
    "file's extension; \"-\" writes it to standard output (PNG unless --format says\n"
    "otherwise). --help describes the sizes for paper and --check.\n"
    "A text the symbology would change (a character it cannot carry, a wrong check digit,\n"
    "a length it cuts or pads, lower case it capitalises) is refused; --lenient draws it as\n"
    "the library makes it and warns of each change.\n"
    "\n"
    "batch reads CSV (a first row naming the columns: type, text, addon, output and any\n"
    "option without its dashes) or, without such a row, one code text per line. The options\n"
    "given are the defaults of every row. An output NAME may hold {row}, {text} and {type}.\n"
    "Rows are drawn on up to four cores (--jobs N: on N); a row that fails is reported as\n"
    "\"row N: reason\" and the others go on; the exit status is 1 when any row failed.\n"
    "\n"
    "print sends the barcode as a label to a CUPS queue (--printer, else the default) and\n"
    "writes the job's name (QUEUE-ID); print batch sends one job per row, each with its own\n"
    "copies, label and place (any print option is a column). A barcode that does not fit\n"
    "the label, a missing queue or a queue that refuses the job is an error (exit status 1).\n";

// After the descriptions of the options for paper.
constexpr std::string_view PaperNotes =
    "SVG and PDF hold the bars in millimetres, in whole dots when snapped or given by\n"
    "--module-width; the text as outlines.\n"
    "\n"
    "check IMAGE reads a PNG, BMP, SVG or PDF image (a PDF's first page) and prints the\n"
    "symbology (GS1-128, GS1 QR, GS1 DataMatrix for GS1 data), the data (a GS1 element string\n"
    "in brackets) and the module width in millimetres where the file records its resolution,\n"
    "in pixels always; the exit status is 1 when nothing scans or the data is not TEXT.\n";

}  // namespace

std::string UsageText() {
  return UsageSynopsis() + "\n" + TypeNamesHelp() + std::string(UsageNotes);
}

std::string TypeListText() {
  return "\nOutput made for paper:\n" + OptionDescriptions() + std::string(PaperNotes) + "\n" +
         TypeListHelp();
}

namespace {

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

// The value of the option at Arguments[Index]: after its "=", else the next argument,
// which Index then moves on to.
QString OptionValue(const TArgument& Option, const std::vector<std::string>& Arguments,
                    std::size_t& Index, const std::string& Shown) {
  if (Option.Value) return DecodedValue(Shown, *Option.Value);
  if (Index + 1 >= Arguments.size()) throw EUsage(Shown + " needs a value");
  return DecodedValue(Shown, Arguments[++Index]);
}

int ParseJobs(const std::string& Shown, const QString& Jobs) {
  bool Number = false;
  const int Count = Jobs.toInt(&Number);
  if (!Number || Count < 1 || Count > MaxJobs || Jobs.trimmed() != Jobs || Jobs.startsWith('+')) {
    throw EBadValue(Shown + " must be in the range 1.." + std::to_string(MaxJobs) + ", not " +
                    QuotedValue(Jobs));
  }
  return Count;
}

// "check IMAGE [--expect TEXT]".
TCliOptions ParseCheck(const std::vector<std::string>& Arguments) {
  TCliOptions Options;
  Options.Command = TCommand::Check;
  bool Image = false;
  for (std::size_t Index = 1; Index < Arguments.size(); ++Index) {
    const std::string& Argument = Arguments[Index];
    const TArgument Split = ::Split(Argument);
    const TOptionRow* Option = FindOption(Split.Name);
    if (Split.Name.empty() && !Image) {
      Options.CheckImage = DecodedValue("check's image", Argument);
      Image = !Options.CheckImage.isEmpty();
      if (!Image) throw EUsage("check needs an image file");
    } else if (Option && Option->Action == TOptionAction::Expect && !Options.Expect) {
      Options.Expect = OptionValue(Split, Arguments, Index, "--" + Split.Name);
    } else {
      throw EUsage("check takes an image file and " + CheckOptionsSpelled() + ", not " +
                   Quoted(Argument));
    }
  }
  if (!Image) throw EUsage("check needs an image file");
  return Options;
}

// The print forms once their options are read: "print [options]" and "print batch FILE".
TCliOptions ResolvePrint(TCliOptions Options, bool Batch, const std::optional<QString>& BatchInput,
                         const std::string& DumpOption, const std::string& BatchOption,
                         const std::string& FileOption) {
  TDrawSettings& Settings = Options.Settings;
  if (!DumpOption.empty()) throw EUsage(DumpOption + " does not apply to print");
  // Print takes --format zpl alone: the label in a label printer's own language.
  if (!FileOption.empty() && !(FileOption == "--format" && Settings.Format == "zpl" && Settings.Output.isEmpty()))
    throw EUsage(FileOption +
                 " does not apply to print: the label goes to the printer as PDF, or with --format zpl as ZPL");
  if (!BatchOption.empty()) throw EUsage(BatchOption + " does not apply to print: labels print one after the other");
  if (Settings.Print.AtGiven && Settings.Print.CentreGiven) throw EUsage("--at and --centre exclude each other");
  Settings.Print.ToPrinter = true;
  if (Batch) {
    if (!BatchInput || BatchInput->isEmpty())
      throw EUsage("print batch needs a file to read, or - for standard input");
    Options.Command = TCommand::PrintBatch;
    Options.BatchInput = *BatchInput;
    return Options;
  }
  if (!Settings.Type) throw EUsage("--type is missing");
  ResolveType(Settings, "--");
  if (!Settings.Text) throw EUsage("--text is missing");
  Resolve(Settings, "--");
  Options.Command = TCommand::Print;
  return Options;
}

}  // namespace

TCliOptions ParseCommandLine(const std::vector<std::string>& Arguments) {
  if (!Arguments.empty() && Arguments.front() == "check") return ParseCheck(Arguments);
  TCliOptions Options;
  TDrawSettings& Settings = Options.Settings;
  bool Help = false;
  bool Dump = false;
  const bool Print = !Arguments.empty() && Arguments.front() == "print";
  const bool Batch = !Arguments.empty() && (Arguments.front() == "batch" ||
                                            (Print && Arguments.size() > 1 && Arguments[1] == "batch"));
  std::optional<QString> BatchInput;
  // The last option given of each place that some forms refuse, for the refusal.
  std::string ImageOption;
  std::string DumpOption;
  std::string BatchOption;
  std::string PrintOption;
  std::string FileOption;  // --output or --format, which print has no use for (--format zpl aside)

  for (std::size_t Index = (Print ? 1 : 0) + (Batch ? 1 : 0); Index < Arguments.size(); ++Index) {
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
    const TOptionRow* Option = FindOption(Split.Name);
    // The check command's options are of its command line alone.
    if (!Option || Option->Place == TOptionPlace::Check) {
      throw EUsage("unknown argument " + Quoted(Argument));
    }
    const bool TakesValue = Option->Kind == TOptionKind::Value;
    if (Option->Kind == TOptionKind::Flag && Split.Value) throw EUsage(Shown + " takes no value");
    // A value only after "=": alone, the option is a flag.
    const bool ValueGiven = TakesValue || (Option->Kind == TOptionKind::FlagOrValue && Split.Value);
    if (ValueGiven && Split.Value && Split.Value->empty() && !TakesValue) {
      throw EUsage(Shown + "= needs a value after the \"=\"");
    }
    const QString Value = ValueGiven ? OptionValue(Split, Arguments, Index, Shown) : "1";
    if (Option->Place == TOptionPlace::Image) ImageOption = Shown;
    if (Option->Place == TOptionPlace::Dump) DumpOption = Shown;
    if (Option->Place == TOptionPlace::Batch) BatchOption = Shown;
    if (Option->Place == TOptionPlace::Print) PrintOption = Shown;
    if (Option->Name == "output" || Option->Name == "format") FileOption = Shown;

    switch (Option->Action) {
      case TOptionAction::Setting:
        Option->Apply(Settings, Value, Shown);
        break;
      case TOptionAction::Help:
        Help = true;
        break;
      case TOptionAction::Dump:
        Dump = true;
        break;
      case TOptionAction::Jobs:
        Options.Jobs = ParseJobs(Shown, Value);
        break;
      case TOptionAction::Expect:
        break;  // refused above
    }
  }
  if (Help) return Options;

  if (Print) return ResolvePrint(std::move(Options), Batch, BatchInput, DumpOption, BatchOption, FileOption);
  // The label options serve a ZPL label too; the queue is the print command's alone.
  if (!Settings.Print.Printer.isEmpty()) throw EUsage("--printer applies to print only");
  if (!PrintOption.empty() &&
      (Settings.Format.isEmpty() ? OutputFormatOf(Settings.Output) : Settings.Format) != "zpl")
    throw EUsage(PrintOption + " applies to print and ZPL labels only");
  if (Batch) {
    // An empty name would open nothing and read as "no rows": the same mistake as none.
    if (!BatchInput || BatchInput->isEmpty())
      throw EUsage("batch needs a file to read, or - for standard input");
    if (!DumpOption.empty()) throw EUsage(DumpOption + " does not apply to batch");
    // ZPL labels are one stream, which standard output can carry; other pictures are files.
    if (Settings.Output == "-" && Settings.Format != "zpl") {
      throw EUsage(
          "batch writes files: --output must name them, not standard output (ZPL labels excepted)");
    }
    if (!Settings.Output.isEmpty()) CheckOutputName(Settings, "--output");
    Options.Command = TCommand::Batch;
    Options.BatchInput = *BatchInput;
    return Options;
  }
  if (!BatchOption.empty()) throw EUsage(BatchOption + " applies to batch only");
  if (!Settings.Type) throw EUsage("--type is missing");
  // --output is an image option too: given with --dump, this is what refuses it.
  if (Dump == !Settings.Output.isEmpty()) throw EUsage("give either --dump or --output FILE");
  if (Dump && !ImageOption.empty()) throw EUsage(ImageOption + " applies to --output only");
  if (!Dump) CheckOutputName(Settings, "--output");
  // A wrong type is named before a missing text: it is the first thing to put right.
  ResolveType(Settings, "--");
  if (!Settings.Text) throw EUsage("--text is missing");
  Resolve(Settings, "--");
  Options.Command = Dump ? TCommand::Dump : TCommand::Image;
  return Options;
}
