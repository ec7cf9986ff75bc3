#include "BatchPlan.h"

#include <algorithm>

#include "Commands.h"
#include "RenderJob.h"
#include "ArgumentText.h"
#include "OptionTable.h"
#include "OutputName.h"
#include "StrictText.h"

namespace {

// The columns are the drawing settings of the option table, named as their options.
constexpr std::string_view FormatColumn = "format";
constexpr std::string_view TextColumn = "text";
constexpr std::string_view OutputColumn = "output";

std::string ColumnName(const std::string& Field) {
  QString Name = QString::fromUtf8(Field.data(), static_cast<qsizetype>(Field.size()));
  return Name.trimmed().toLower().toStdString();
}

bool IsHeader(const TCsvRecord& Record) {
  if (!Record.Error.empty()) return false;
  return std::any_of(Record.Fields.begin(), Record.Fields.end(),
                     [](const std::string& Field) { return ColumnName(Field) == TextColumn; });
}

std::vector<std::string> Columns(const TCsvRecord& Header, bool ToPrinter) {
  std::vector<std::string> Names;
  for (const std::string& Field : Header.Fields) {
    std::string Name = ColumnName(Field);
    const TOptionRow* Option = FindOption(Name);
    if (!Option || !IsBatchColumn(*Option)) {
      throw EBadValue("batch: the first row names a column " + Quoted(Field) +
                      " that is no option");
    }
    // A printed row has no file, a written one no printer.
    if (ToPrinter && (Name == OutputColumn || Name == FormatColumn)) {
      throw EBadValue("print batch: the column " + Quoted(Field) + " does not apply: the labels go to the printer");
    }
    if (!ToPrinter && Option->Place == TOptionPlace::Print) {
      throw EBadValue("batch: the column " + Quoted(Field) + " applies to print batch only");
    }
    if (std::find(Names.begin(), Names.end(), Name) != Names.end()) {
      throw EBadValue("batch: the first row names the column " + Quoted(Field) + " twice");
    }
    Names.push_back(std::move(Name));
  }
  return Names;
}

void ApplyCell(TDrawSettings& Settings, const std::string& Column, const std::string& Cell) {
  const QString Value = DecodedValue(Column, Cell);
  if (Column == TextColumn) {
    Settings.Text = Value;  // an empty text is a text
    return;
  }
  if (Value.trimmed().isEmpty()) return;  // the command line's, or the default
  if (Column == FormatColumn) {
    // In any case and with spaces around, as spreadsheets write it.
    const QByteArray Format = Value.trimmed().toLower().toLatin1();
    if (!IsOutputFormat(Format)) {
      throw EBadValue("format must be png, bmp, svg, pdf or zpl, not " + QuotedValue(Value));
    }
    Settings.Format = Format;
  } else if (SettingKind(Column) == TOptionKind::Flag) {
    if (const std::optional<QString> Flag = FlagValue(Value, Column))
      ApplySetting(Settings, Column, *Flag, Column);
  } else if (SettingKind(Column) == TOptionKind::FlagOrValue) {
    // A flag's word, or the value itself.
    std::optional<QString> Flag;
    try {
      Flag = FlagValue(Value, Column);
    } catch (const EBadValue&) {
      Flag = Value.trimmed();
    }
    if (Flag) ApplySetting(Settings, Column, *Flag, Column);
  } else {
    ApplySetting(Settings, Column, Value, Column);
  }
}

// The command line's output when it names one ZPL stream for all rows.
QString StreamOf(const TDrawSettings& Defaults) {
  const QString& Output = Defaults.Output;
  if (Output.isEmpty() || Output.contains("{row}") || Output.contains("{text}") ||
      Output.contains("{type}"))
    return {};
  const QByteArray Format = Defaults.Format.isEmpty() ? OutputFormatOf(Output) : Defaults.Format;
  return Format == "zpl" ? Output : QString();
}

TBatchRow Finish(std::size_t Number, TDrawSettings Settings, const QString& Stream) {
  TBatchRow Row;
  Row.Number = Number;
  Resolve(Settings, "");
  Row.Warnings = JudgeText(Settings.Params, Settings.Lenient);
  if (Settings.Print.ToPrinter) {
    Row.Params = Settings.Params;
    Row.Dpi = Settings.Dpi;
    Row.Paper = Settings.Paper;
    Row.Print = Settings.Print;
    return Row;
  }
  if (Settings.Output.isEmpty()) throw EBadValue("output is missing");
  const QString Type = QString::fromStdString(CodeTypeName(Settings.Params.CodeType));
  Settings.Output = ExpandOutputName(Settings.Output, Number, *Settings.Text, Type);
  Row.Streamed = !Stream.isEmpty() && Settings.Output == Stream && OutputFormat(Settings) == "zpl";
  if (Settings.Output == "-" && !Row.Streamed) {
    throw EBadValue(
        "output must name a file, not standard output (but for ZPL labels, one stream of them)");
  }
  if (!Row.Streamed) CheckOutputName(Settings, "output");
  Row.Params = Settings.Params;
  Row.Dpi = Settings.Dpi;
  Row.Output = Settings.Output;
  Row.Format = OutputFormat(Settings);
  Row.Paper = Settings.Paper;
  return Row;
}

template <typename TMake>
TBatchRow MakeRow(std::size_t Number, const QString& Stream, TMake Make) {
  try {
    return Finish(Number, Make(), Stream);
  } catch (const std::exception& Error) {
    TBatchRow Row;
    Row.Number = Number;
    Row.Error = Error.what();
    return Row;
  }
}

}  // namespace

TBatchPlanner::TFirstLook TBatchPlanner::LookAtFirstRecord(TByteSource& Input) {
  TRecordingSource Recording(Input, FirstRecordBytes);
  TFirstLook Look;
  {
    TCsvReader Probe(Recording);
    Look.Read = Probe.Next(Look.First);
  }
  Look.Bytes = std::move(Recording).Recorded();
  return Look;
}

TBatchPlanner::TBatchPlanner(TByteSource& Input, const TDrawSettings& Defaults, TOutputGuard Guard)
    : TBatchPlanner(LookAtFirstRecord(Input), Input, Defaults, std::move(Guard)) {}

TBatchPlanner::TBatchPlanner(TFirstLook Look, TByteSource& Input, const TDrawSettings& Defaults,
                             TOutputGuard Guard)
    : FSource(std::move(Look.Bytes), Input),
      FReader(FSource),
      FDefaults(Defaults),
      FGuard(std::move(Guard)),
      FStream(StreamOf(Defaults)) {
  // The first record is read twice: once to look at it, and once more as the table's.
  if (Look.Read && IsHeader(Look.First)) {
    FColumns = Columns(Look.First, Defaults.Print.ToPrinter);
    const bool NamesOutput =
        std::find(FColumns.begin(), FColumns.end(), OutputColumn) != FColumns.end();
    if (!NamesOutput && Defaults.Output.isEmpty() && !Defaults.Print.ToPrinter) {
      throw EBadValue("batch: give --output NAME (with {row}, {text} or {type} in it) or an "
                      "output column");
    }
    FReader.Next(FRecord);
  } else if (Defaults.Output.isEmpty() && !Defaults.Print.ToPrinter) {
    throw EBadValue("batch: give --output NAME (with {row}, {text} or {type} in it)");
  }
}

bool TBatchPlanner::Next(TBatchRow& Row) {
  if (!FColumns.empty()) {
    while (FReader.Next(FRecord)) {
      if (FRecord.Blank) continue;
      Row = MakeRow(FNumber + 1, FStream, [&] {
        if (!FRecord.Error.empty()) throw EBadValue(FRecord.Error);
        if (FRecord.Fields.size() > FColumns.size()) {
          throw EBadValue(std::to_string(FRecord.Fields.size()) + " fields, but the first row names " +
                          std::to_string(FColumns.size()) + " columns");
        }
        TDrawSettings Settings = FDefaults;
        for (std::size_t Index = 0; Index < FRecord.Fields.size(); ++Index)
          ApplyCell(Settings, FColumns[Index], FRecord.Fields[Index]);
        return Settings;
      });
      Guard(Row);
      return true;
    }
    return false;
  }
  while (FReader.NextLine(FLine)) {
    if (FLine.empty() && !FReader.LineTooLong()) continue;
    Row = MakeRow(FNumber + 1, FStream, [&] {
      if (FReader.LineTooLong()) throw EBadValue(RecordTooLongError());
      TDrawSettings Settings = FDefaults;
      Settings.Text = DecodedValue("text", FLine);
      return Settings;
    });
    Guard(Row);
    return true;
  }
  return false;
}

void TBatchPlanner::Guard(TBatchRow& Row) {
  FNumber = Row.Number;
  // A later row that would write over an earlier row's file fails instead. The stream's
  // file is taken by its first label, for the rows that are not its labels.
  if (!Row.Error.empty() || Row.Print.ToPrinter) return;
  if (Row.Streamed) {
    if (FStreamTaken || Row.Output == "-") return;
    Row.Error = FGuard.Take(Row.Output, Row.Number);
    FStreamTaken = Row.Error.empty();
    return;
  }
  Row.Error = FGuard.Take(Row.Output, Row.Number);
}

std::vector<TBatchRow> PlanBatch(std::string_view Input, const TDrawSettings& Defaults) {
  TMemorySource Source(Input);
  TBatchPlanner Planner(Source, Defaults);
  std::vector<TBatchRow> Rows;
  for (TBatchRow Row; Planner.Next(Row);) Rows.push_back(std::move(Row));
  return Rows;
}
