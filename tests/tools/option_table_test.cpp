// The option table against everything made from it: the parser takes each row where its
// place allows and refuses it elsewhere; each option sets its own field, and a batch
// column the same as its option; the usage and --help show every row in the lines of its
// forms and name no option the table lacks. (cli_man_page_test.cpp holds the man page to
// the table.)
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "BatchPlan.h"
#include "CliOptions.h"
#include "OptionTable.h"

namespace {

using TArguments = std::vector<std::string>;

// A valid value of every option (none for a flag) and the field it then holds, as
// Described shows it; a row of the table without a sample here fails every test below.
// Help and dump set no field: what they change is the command.
struct TSample {
  std::string_view Name;
  const char* Value;
  const char* Sets;
};
const TSample Samples[] = {
    {"type", "CODE39", "Type=CODE39"},
    {"text", "12", "Text=12"},
    {"esc", nullptr, "Escaped=1"},
    {"lenient", nullptr, "Lenient=1"},
    {"addon", "12", "CodeAddon=12"},
    {"ratio", "2", "Ratio=1"},
    {"ecc", "Q", "Matrix.Level=3"},
    {"version", "7", "Matrix.Version=7"},
    {"mask", "5", "Matrix.Mask=5"},
    {"size", "16x48", "Matrix.Size=16x48"},
    {"rectangular", nullptr, "Matrix.Rectangular=1"},
    {"dmre", nullptr, "Matrix.Extended=1"},
    {"gs1", nullptr, "Matrix.GS1=1"},
    {"digital-link", nullptr, "DigitalLinkStem="},
    {"hrt", nullptr, "Matrix.ShowElementString=1"},
    {"dump", nullptr, nullptr},
    {"module-width", "5", "ModuleWidth=5"},
    {"high-density", nullptr, "HighDensity=1"},
    {"zoom-size", nullptr, "ZoomSize=1"},
    {"width-reduce", nullptr, "WidthReduce=1"},
    {"height-percent", "150", "HeightPercent=150"},
    {"font", "Courier", "Fontname=Courier"},
    {"font-scaling", "120", "Fontscaling=120"},
    {"rotation", "90", "Rotation=1"},
    {"no-text", nullptr, "HumanReadable=0"},
    {"dpi", "150", "Dpi=150"},
    {"format", "svg", "Format=svg"},
    {"output", "y.png", "Output=y.png"},
    {"x-dim", "0.33", "Paper.XDimensionMM=0.33"},
    {"snap", nullptr, "Paper.Snap=1"},
    {"no-snap", nullptr, "Paper.NoSnap=1"},
    {"height-mm", "15", "Paper.BarHeightMM=15"},
    {"ink-spread", "20", "Paper.InkSpreadUM=20"},
    {"quiet-zone", "none", "Paper.QuietZoneModules=0"},
    {"check", nullptr, "Paper.Check=1"},
    {"application", "logistics", "Paper.Application=1"},
    {"printer", "labels", "Print.Printer=labels"},
    {"copies", "3", "Print.Copies=3"},
    {"label", "50x30.5", "Print.Label=50x30.5"},
    {"at", "2,3.25", "Print.At=2,3.25 at"},
    {"centre", nullptr, "Print.At=- centre"},
    {"jobs", "3", "Jobs=3"},
    {"expect", "4711000", "Expect=4711000"},
    {"help", nullptr, nullptr},
};

const TSample* SampleOf(std::string_view Name) {
  for (const TSample& Sample : Samples) {
    if (Sample.Name == Name) return &Sample;
  }
  return nullptr;
}

// The option as typed with its sample value.
TArguments Given(const TOptionRow& Option, const TSample& Sample) {
  TArguments Arguments = {"--" + std::string(Option.Name)};
  if (Sample.Value) Arguments.emplace_back(Sample.Value);
  return Arguments;
}

TArguments operator+(TArguments First, const TArguments& Then) {
  First.insert(First.end(), Then.begin(), Then.end());
  return First;
}

// What an option needs beside it to be taken where its place allows it: --hrt shows a GS1
// matrix symbol's element string, and is refused for other symbols (hrt_cli_test.cpp);
// --no-snap is for ZPL labels (zpl_cli_test.cpp).
TArguments Companions(std::string_view Name) {
  if (Name == "hrt") return {"--type", "QR", "--text", "(01)09520123456788", "--gs1"};
  if (Name == "no-snap") return {"--format", "zpl"};
  return {};
}

// "--dpi N": as the usage and the man page spell an option; "--digital-link[=STEM]".
std::string Typed(const TOptionRow& Option) {
  std::string Text = "--" + std::string(Option.Name);
  // A flag's value follows its "=": "--digital-link[=STEM]", "--check[=strict]".
  if (Option.Kind == TOptionKind::FlagOrValue) return Text + "[=" + std::string(Option.Placeholder) + "]";
  if (!Option.Placeholder.empty()) Text += " " + std::string(Option.Placeholder);
  return Text;
}

// The forms of the command line, as the parser tells them apart.
enum TForm { DumpForm, ImageForm, BatchForm, CheckForm, PrintForm, PrintBatchForm, FormCount };
const TArguments FormLines[FormCount] = {
    {"--type", "EAN_8", "--text", "4711000", "--dump"},
    {"--type", "EAN_8", "--text", "4711000", "--dpi", "300", "--output", "x.png"},
    {"batch", "rows.csv", "--output", "{row}.png"},
    {"check", "x.png"},
    {"print", "--type", "EAN_8", "--text", "4711000", "--dpi", "300"},
    {"print", "batch", "rows.csv"},
};
const TCommand FormCommands[FormCount] = {TCommand::Dump,  TCommand::Image, TCommand::Batch,
                                          TCommand::Check, TCommand::Print, TCommand::PrintBatch};

// The forms that take an option of each place.
struct TPlaceForms {
  TOptionPlace Place;
  bool Takes[FormCount];
};
const TPlaceForms PlaceForms[] = {
    {TOptionPlace::Encoding, {true, true, true, false, true, true}},
    {TOptionPlace::Image, {false, true, true, false, true, true}},
    {TOptionPlace::Dump, {true, false, false, false, false, false}},
    {TOptionPlace::Batch, {false, false, true, false, false, false}},
    {TOptionPlace::Check, {false, false, false, true, false, false}},
    {TOptionPlace::Anywhere, {true, true, true, false, true, true}},
    {TOptionPlace::Print, {false, false, false, false, true, true}},
};


const TPlaceForms& FormsOf(TOptionPlace Place) {
  return *std::find_if(std::begin(PlaceForms), std::end(PlaceForms),
                       [Place](const TPlaceForms& Forms) { return Forms.Place == Place; });
}

// Whether Form takes Option: as its place allows, but for the options of an image file,
// which print has no use for (the label goes to the printer).
bool Takes(TForm Form, const TOptionRow& Option) {
  const bool FileOption = Option.Name == "output" || Option.Name == "format";
  if (FileOption && (Form == PrintForm || Form == PrintBatchForm)) return false;
  return FormsOf(Option.Place).Takes[Form];
}

template <typename T>
std::string Shown(const std::optional<T>& Value) {
  std::ostringstream Text;
  if (Value) {
    Text << *Value;
  } else {
    Text << "-";
  }
  return Text.str();
}

std::string Shown(const std::optional<QString>& Value) {
  return Value ? Value->toStdString() : "-";
}

// Every field the options can reach, a line each ("Dpi=150").
std::vector<std::string> Described(const TBarcodeParams& Params, std::optional<int> Dpi,
                                   const QString& Output, const QByteArray& Format,
                                   const TPaperSettings& Paper, const TPrintSettings& Print) {
  std::vector<std::string> Lines;
  const auto Add = [&Lines](const char* Name, const auto& Value) {
    std::ostringstream Line;
    Line << Name << "=" << Value;
    Lines.push_back(Line.str());
  };
  Add("Dpi", Shown(Dpi));
  Add("Output", Output.toStdString());
  Add("Format", Format.toStdString());
  Add("Caption", Params.Caption);
  Add("CodeAddon", Params.CodeAddon);
  Add("CodeType", int(Params.CodeType));
  Add("ModuleWidth", int(Params.ModuleWidth));
  Add("Ratio", int(Params.Ratio));
  Add("HeightPercent", Params.HeightPercent);
  Add("Fontname", Params.Fontname);
  Add("Fontscaling", Params.Fontscaling);
  Add("WidthReduce", Params.WidthReduce);
  Add("HighDensity", Params.HighDensity);
  Add("ZoomSize", Params.ZoomSize);
  Add("Rotation", int(Params.Rotation));
  Add("HumanReadable", Params.HumanReadable);
  Add("IdentSplit", Params.IdentSplit);
  Add("XDimensionMM", Params.XDimensionMM);
  Add("BarHeightMM", Params.BarHeightMM);
  Add("BarWidthReductionMM", Params.BarWidthReductionMM);
  Add("Paper.XDimensionMM", Shown(Paper.XDimensionMM));
  Add("Paper.BarHeightMM", Shown(Paper.BarHeightMM));
  Add("Paper.Snap", Paper.Snap);
  Add("Paper.NoSnap", Paper.NoSnap);
  Add("Paper.InkSpreadUM", Shown(Paper.InkSpreadUM));
  Add("Paper.QuietZoneModules", Shown(Paper.QuietZoneModules));
  Add("Paper.Check", Paper.Check);
  Add("Paper.CheckStrict", Paper.CheckStrict);
  Add("Paper.Application", Paper.Application ? int(*Paper.Application) : -1);
  Add("Paper.SnappedDots", Paper.SnappedDots);
  Add("Paper.SpreadDots", Paper.SpreadDots);
  Add("Matrix.Level", int(Params.Matrix.Level));
  Add("Matrix.Version", Params.Matrix.Version);
  Add("Matrix.Mask", Params.Matrix.Mask);
  Add("Matrix.GS1", Params.Matrix.GS1);
  Add("Matrix.Size", std::to_string(Params.Matrix.Rows) + "x" + std::to_string(Params.Matrix.Columns));
  Add("Matrix.Rectangular", Params.Matrix.Rectangular);
  Add("Matrix.Extended", Params.Matrix.Extended);
  Add("Matrix.ShowElementString", Params.Matrix.ShowElementString);
  Add("Matrix.BytesAsGiven", Params.Matrix.BytesAsGiven);
  const auto Millimetres = [](long double First, long double Second, char Between) {
    std::ostringstream Text;
    Text << static_cast<double>(First) << Between << static_cast<double>(Second);
    return Text.str();
  };
  Add("Print.ToPrinter", Print.ToPrinter);
  Add("Print.Printer", Print.Printer.toStdString());
  Add("Print.Copies", Print.Copies);
  Add("Print.Label", Print.Label ? Millimetres(Print.Label->Width, Print.Label->Height, 'x') : "-");
  Add("Print.At", (Print.At ? Millimetres(Print.At->X, Print.At->Y, ',') : "-") +
                      (Print.AtGiven ? " at" : "") + (Print.CentreGiven ? " centre" : ""));
  return Lines;
}

std::vector<std::string> Described(const TCliOptions& Options) {
  const TDrawSettings& Settings = Options.Settings;
  std::vector<std::string> Lines =
      Described(Settings.Params, Settings.Dpi, Settings.Output, Settings.Format, Settings.Paper, Settings.Print);
  Lines.push_back("Command=" + std::to_string(int(Options.Command)));
  Lines.push_back("BatchInput=" + Options.BatchInput.toStdString());
  Lines.push_back("Jobs=" + Shown(Options.Jobs));
  Lines.push_back("CheckImage=" + Options.CheckImage.toStdString());
  Lines.push_back("Expect=" + Shown(Options.Expect));
  Lines.push_back("Type=" + Shown(Settings.Type));
  Lines.push_back("Text=" + Shown(Settings.Text));
  Lines.push_back("Escaped=" + std::to_string(Settings.Escaped));
  Lines.push_back("DigitalLinkStem=" + Shown(Settings.DigitalLinkStem));
  Lines.push_back("Lenient=" + std::to_string(Settings.Lenient));
  return Lines;
}

std::vector<std::string> Described(const std::vector<TBatchRow>& Rows) {
  std::vector<std::string> Lines;
  for (const TBatchRow& Row : Rows) {
    Lines.push_back("Row " + std::to_string(Row.Number) + " " + Row.Error);
    for (const std::string& Warning : Row.Warnings) Lines.push_back("Warning " + Warning);
    const std::vector<std::string> Fields =
        Described(Row.Params, Row.Dpi, Row.Output, Row.Format, Row.Paper, Row.Print);
    Lines.insert(Lines.end(), Fields.begin(), Fields.end());
  }
  return Lines;
}

// The lines of After that Before does not have.
std::vector<std::string> Changed(const std::vector<std::string>& Before,
                                 const std::vector<std::string>& After) {
  std::vector<std::string> Lines;
  for (const std::string& Line : After) {
    if (std::find(Before.begin(), Before.end(), Line) == Before.end()) Lines.push_back(Line);
  }
  return Lines;
}

std::string Joined(const TArguments& Arguments) {
  std::string Text;
  for (const std::string& Argument : Arguments) Text += (Text.empty() ? "" : " ") + Argument;
  return Text;
}

TEST(OptionTable, EveryRowHasASample) {
  std::set<std::string_view> Names;
  for (const TOptionRow& Option : OptionRows()) {
    EXPECT_NE(SampleOf(Option.Name), nullptr) << "no sample for --" << Option.Name;
    const TSample* Sample = SampleOf(Option.Name);
    if (!Sample) continue;
    EXPECT_EQ(Sample->Value != nullptr, Option.Kind == TOptionKind::Value) << Option.Name;
    EXPECT_EQ(Sample->Sets == nullptr,
              Option.Action == TOptionAction::Help || Option.Action == TOptionAction::Dump)
        << Option.Name;
    Names.insert(Option.Name);
  }
  // And no sample of an option the table lacks.
  for (const TSample& Sample : Samples) EXPECT_EQ(Names.count(Sample.Name), 1u) << Sample.Name;
}

TEST(OptionTable, EveryRowIsTakenWhereItsPlaceAllowsAndRefusedElsewhere) {
  for (const TOptionRow& Option : OptionRows()) {
    const TSample* Sample = SampleOf(Option.Name);
    ASSERT_NE(Sample, nullptr) << Option.Name;
    const std::string Name = "--" + std::string(Option.Name);
    for (int Form = 0; Form < FormCount; ++Form) {
      // Companions only where the option is taken: elsewhere they could be refused first.
      const TArguments Arguments = FormLines[Form] + Given(Option, *Sample) +
                                   (Takes(static_cast<TForm>(Form), Option) ? Companions(Option.Name) : TArguments{});
      SCOPED_TRACE(Joined(Arguments));
      if (Takes(static_cast<TForm>(Form), Option)) {
        try {
          const TCliOptions Options = ParseCommandLine(Arguments);
          EXPECT_EQ(Options.Command,
                    Option.Action == TOptionAction::Help ? TCommand::Help : FormCommands[Form]);
        } catch (const std::exception& Error) {
          ADD_FAILURE() << "refused: " << Error.what();
        }
        continue;
      }
      try {
        ParseCommandLine(Arguments);
        ADD_FAILURE() << "taken";
      } catch (const EUsage& Error) {
        // The refusal names the option.
        EXPECT_NE(std::string(Error.what()).find(Name), std::string::npos) << Error.what();
      } catch (const std::exception& Error) {
        ADD_FAILURE() << "refused as a wrong value, not as a wrong place: " << Error.what();
      }
    }
  }
}

TEST(OptionTable, AValueIsTakenExactlyWhenTheRowTakesOne) {
  for (const TOptionRow& Option : OptionRows()) {
    // A flag that may take a value takes it after "=" only: CheckTakesOneWordAfterItsEquals
    // and qr_cli_test.cpp read both forms.
    if (Option.Kind == TOptionKind::FlagOrValue) continue;
    const TPlaceForms& Forms = FormsOf(Option.Place);
    const int Home =
        static_cast<int>(std::find(Forms.Takes, Forms.Takes + FormCount, true) - Forms.Takes);
    ASSERT_LT(Home, FormCount) << Option.Name;
    const std::string Name = "--" + std::string(Option.Name);
    const TArguments Arguments =
        FormLines[Home] + TArguments{Option.Kind == TOptionKind::Value ? Name : Name + "=1"};
    SCOPED_TRACE(Joined(Arguments));
    try {
      ParseCommandLine(Arguments);
      ADD_FAILURE() << "taken";
    } catch (const EUsage& Error) {
      EXPECT_EQ(Error.what(),
                Name + (Option.Kind == TOptionKind::Value ? " needs a value" : " takes no value"));
    }
  }
}

TEST(OptionTable, CheckTakesOneWordAfterItsEqualsAndNeverTheNextArgument) {
  const TArguments Image = FormLines[ImageForm];
  EXPECT_EQ(Changed(Described(ParseCommandLine(Image)), Described(ParseCommandLine(Image + TArguments{"--check=strict"}))),
            (std::vector<std::string>{"Paper.Check=1", "Paper.CheckStrict=1"}));
  // The word after a space is an argument of its own, here a stray one.
  EXPECT_THROW(ParseCommandLine(Image + TArguments{"--check", "strict"}), EUsage);
  EXPECT_THROW(ParseCommandLine(Image + TArguments{"--check=1x"}), EBadValue);
}

TEST(OptionTable, EveryOptionSetsItsOwnField) {
  for (const TOptionRow& Option : OptionRows()) {
    const TSample* Sample = SampleOf(Option.Name);
    ASSERT_NE(Sample, nullptr) << Option.Name;
    if (!Sample->Sets) continue;
    // The batch forms leave the settings as the options set them; check's has its own.
    const TForm Home = Option.Place == TOptionPlace::Check   ? CheckForm
                       : Option.Place == TOptionPlace::Print ? PrintBatchForm
                                                             : BatchForm;
    const TArguments& Base = FormLines[Home];
    const TArguments Arguments = Base + Given(Option, *Sample);
    SCOPED_TRACE(Joined(Arguments));
    const std::vector<std::string> Before = Described(ParseCommandLine(Base));
    const std::vector<std::string> After = Described(ParseCommandLine(Arguments));
    EXPECT_EQ(Changed(Before, After), std::vector<std::string>{Sample->Sets});
  }
}

TEST(OptionTable, BatchColumnsAreTheDrawingSettingsAndSetWhatTheirOptionsSet) {
  // A text that --esc reads otherwise: "47". Neither is an EAN-8's whole text: the rows are
  // lenient, but for the lenient column's own, whose default refuses them.
  const std::string Text = "4\\x37";
  for (const TOptionRow& Option : OptionRows()) {
    const TSample* Sample = SampleOf(Option.Name);
    ASSERT_NE(Sample, nullptr) << Option.Name;
    SCOPED_TRACE(Option.Name);
    const std::string Column(Option.Name);
    // A print option is a column of the print batch.
    const TForm Form = Option.Place == TOptionPlace::Print ? PrintBatchForm : BatchForm;
    const TArguments Batch = FormLines[Form] + TArguments{"--type", "EAN_8", "--dpi", "300"} +
                             (Column == "lenient" ? TArguments{} : TArguments{"--lenient"});
    const TDrawSettings Defaults = ParseCommandLine(Batch).Settings;
    // It rewrites a QR Code's text and leaves this table's EAN-8 rows as they are: its
    // column is checked by qr_cli_test.cpp.
    if (Column == "digital-link") continue;
    // Refused for this table's EAN-8 rows: its column is checked by hrt_cli_test.cpp and
    // zpl_cli_test.cpp.
    if (!Companions(Option.Name).empty()) continue;
    if (Option.Action != TOptionAction::Setting) {
      try {
        PlanBatch("text," + Column + "\n" + Text + ",1\n", Defaults);
        ADD_FAILURE() << "a column of --" << Column << " is taken";
      } catch (const EBadValue& Error) {
        EXPECT_EQ(Error.what(),
                  "batch: the first row names a column \"" + Column + "\" that is no option");
      }
      continue;
    }
    // A flag's cell in a word of its own; the text column is what a plain line is.
    const std::string Value = Sample->Value ? Sample->Value : "yes";
    // --at's comma is the table's too: the cell is quoted.
    const std::string Cell = Value.find(',') == std::string::npos ? Value : "\"" + Value + "\"";
    std::vector<TBatchRow> FromColumn;
    std::vector<TBatchRow> FromOption;
    if (Column == "text") {
      FromColumn = PlanBatch("text\n" + Cell + "\n", Defaults);
      FromOption = PlanBatch(Cell + "\n", Defaults);
    } else {
      FromColumn = PlanBatch("text," + Column + "\n" + Text + "," + Cell + "\n", Defaults);
      const TDrawSettings WithOption = ParseCommandLine(Batch + Given(Option, *Sample)).Settings;
      FromOption = PlanBatch("text\n" + Text + "\n", WithOption);
    }
    ASSERT_EQ(FromColumn.size(), 1u);
    EXPECT_EQ(FromColumn.front().Error, "");
    EXPECT_EQ(Described(FromColumn), Described(FromOption));
    // The sample differs from the defaults, so the two agree on a change.
    EXPECT_NE(Described(FromColumn), Described(PlanBatch("text\n" + Text + "\n", Defaults)));
  }
}

// The synopsis's forms, a line each once joined: its lines up to the first empty one,
// each form starting with the program's name after "usage:" or its width of spaces.
std::vector<std::string> SynopsisForms(const std::string& Usage) {
  std::vector<std::string> Forms;
  std::istringstream Lines(Usage);
  for (std::string Line; std::getline(Lines, Line) && !Line.empty();) {
    const bool Starts =
        Line.rfind("usage: mervane-cli ", 0) == 0 || Line.rfind("       mervane-cli ", 0) == 0;
    // A further line of a form goes on under its first option.
    EXPECT_TRUE(Starts || (!Forms.empty() && Line.find_first_not_of(' ') == 19)) << Line;
    const std::string Words = Line.substr(Line.find_first_not_of(' ', 6));
    if (Starts) {
      Forms.push_back(Words.substr(Words.find(' ') + 1));
    } else if (!Forms.empty()) {
      Forms.back() += " " + Words;
    }
  }
  return Forms;
}

TEST(OptionTable, UsageListsEveryRowInTheLinesOfItsForms) {
  // Which synopsis lines list an option of each place: --dump's, --output's, batch's
  // (which takes the others as "any option above"), print's (which takes --output's
  // options but its file's), check's and --help's.
  const struct {
    TOptionPlace Place;
    bool Listed[6];
  } Lines[] = {
      {TOptionPlace::Encoding, {true, true, false, false, false, false}},
      {TOptionPlace::Image, {false, true, false, false, false, false}},
      {TOptionPlace::Dump, {true, false, false, false, false, false}},
      {TOptionPlace::Batch, {false, false, true, false, false, false}},
      {TOptionPlace::Print, {false, false, false, true, false, false}},
      {TOptionPlace::Check, {false, false, false, false, true, false}},
      {TOptionPlace::Anywhere, {false, false, false, false, false, true}},
  };
  const std::vector<std::string> Forms = SynopsisForms(UsageText());
  ASSERT_EQ(Forms.size(), 6u) << UsageText();
  EXPECT_EQ(Forms[2].rfind("batch FILE|- ", 0), 0u) << Forms[2];
  EXPECT_EQ(Forms[3].rfind("print [batch FILE|-] ", 0), 0u) << Forms[3];
  EXPECT_EQ(Forms[4].rfind("check IMAGE ", 0), 0u) << Forms[4];
  for (const TOptionRow& Option : OptionRows()) {
    SCOPED_TRACE(Option.Name);
    const auto& Listed = std::find_if(std::begin(Lines), std::end(Lines), [&](const auto& Line) {
                           return Line.Place == Option.Place;
                         })->Listed;
    const std::string Item = Option.Required ? Typed(Option) : "[" + Typed(Option) + "]";
    for (std::size_t Form = 0; Form < Forms.size(); ++Form) {
      const bool Found = (" " + Forms[Form] + " ").find(" " + Item + " ") != std::string::npos;
      EXPECT_EQ(Found, Listed[Form]) << Item << " in " << Forms[Form];
    }
  }
}

TEST(OptionTable, HelpDescribesTheRowsWithHelpAndNamesNoOtherOption) {
  const std::string Help = UsageText() + TypeListText();
  // Every option the help names is a row of the table.
  for (std::size_t At = Help.find("--"); At != std::string::npos; At = Help.find("--", At + 2)) {
    std::size_t End = At + 2;
    while (End < Help.size() &&
           ((Help[End] >= 'a' && Help[End] <= 'z') || (Help[End] >= '0' && Help[End] <= '9') || Help[End] == '-'))
      ++End;
    const std::string Name = Help.substr(At + 2, End - At - 2);
    EXPECT_NE(FindOption(Name), nullptr) << "--" << Name;
    At = End - 2;
  }
  // The section for paper: a paragraph for each row with help, in the table's order.
  const std::size_t Start = Help.find("\nOutput made for paper:\n");
  ASSERT_NE(Start, std::string::npos);
  std::istringstream Lines(Help.substr(Start + 24));
  std::vector<std::string> Terms;
  std::string Section;
  for (std::string Line; std::getline(Lines, Line) && Line.rfind("  ", 0) == 0;) {
    if (Line.rfind("  --", 0) == 0) Terms.push_back(Line.substr(2, Line.find("  ", 2) - 2));
    std::istringstream Words(Line);
    for (std::string Word; Words >> Word;) Section += " " + Word;
  }
  std::vector<std::string> Expected;
  for (const TOptionRow& Option : OptionRows()) {
    if (Option.Help.empty()) continue;
    Expected.push_back(Typed(Option));
    EXPECT_NE(Section.find(" " + Typed(Option) + " " + std::string(Option.Help)), std::string::npos)
        << Option.Name;
  }
  EXPECT_FALSE(Expected.empty());
  EXPECT_EQ(Terms, Expected);
}

}  // namespace
