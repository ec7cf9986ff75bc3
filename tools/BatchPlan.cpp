#include "BatchPlan.h"

#include <QHash>
#include <algorithm>

#include "Commands.h"
#include "RenderJob.h"
#include "ArgumentText.h"
#include "Csv.h"
#include "OptionTable.h"
#include "OutputName.h"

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

std::vector<std::string> Columns(const TCsvRecord& Header) {
  std::vector<std::string> Names;
  for (const std::string& Field : Header.Fields) {
    std::string Name = ColumnName(Field);
    const TOptionRow* Option = FindOption(Name);
    if (!Option || !IsBatchColumn(*Option)) {
      throw EBadValue("batch: the first row names a column " + Quoted(Field) +
                      " that is no option");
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
      throw EBadValue("format must be png, bmp, svg or pdf, not " + QuotedValue(Value));
    }
    Settings.Format = Format;
  } else if (SettingKind(Column) == TOptionKind::Flag) {
    if (const std::optional<QString> Flag = FlagValue(Value, Column))
      ApplySetting(Settings, Column, *Flag, Column);
  } else {
    ApplySetting(Settings, Column, Value, Column);
  }
}

TBatchRow Finish(std::size_t Number, TDrawSettings Settings) {
  TBatchRow Row;
  Row.Number = Number;
  Resolve(Settings, "");
  if (Settings.Output.isEmpty()) throw EBadValue("output is missing");
  const QString Type = QString::fromStdString(CodeTypeName(Settings.Params.CodeType));
  Settings.Output = ExpandOutputName(Settings.Output, Number, *Settings.Text, Type);
  if (Settings.Output == "-") throw EBadValue("output must name a file, not standard output");
  CheckOutputName(Settings, "output");
  Row.Params = Settings.Params;
  Row.Dpi = Settings.Dpi;
  Row.Output = Settings.Output;
  Row.Format = OutputFormat(Settings);
  Row.Paper = Settings.Paper;
  return Row;
}

template <typename TMake>
TBatchRow MakeRow(std::size_t Number, TMake Make) {
  try {
    return Finish(Number, Make());
  } catch (const std::exception& Error) {
    TBatchRow Row;
    Row.Number = Number;
    Row.Error = Error.what();
    return Row;
  }
}

// A later row that would write over an earlier row's file fails instead.
void RefuseRepeatedNames(std::vector<TBatchRow>& Rows) {
  QHash<QString, std::size_t> First;
  for (TBatchRow& Row : Rows) {
    if (!Row.Error.empty()) continue;
    const auto Found = First.constFind(Row.Output);
    if (Found == First.constEnd()) {
      First.insert(Row.Output, Row.Number);
    } else {
      Row.Error = "output " + QuotedValue(Row.Output) + " is row " + std::to_string(*Found) +
                  "'s already";
    }
  }
}

}  // namespace

std::vector<TBatchRow> PlanBatch(std::string_view Input, const TDrawSettings& Defaults) {
  std::vector<TBatchRow> Rows;
  TCsvReader Probe(Input);
  TCsvRecord First;
  const bool Table = Probe.Next(First) && IsHeader(First);
  std::size_t Number = 0;

  if (Table) {
    const std::vector<std::string> Names = Columns(First);
    const bool NamesOutput =
        std::find(Names.begin(), Names.end(), OutputColumn) != Names.end();
    if (!NamesOutput && Defaults.Output.isEmpty()) {
      throw EBadValue("batch: give --output NAME (with {row}, {text} or {type} in it) or an "
                      "output column");
    }
    TCsvRecord Record;
    while (Probe.Next(Record)) {
      if (Record.Blank) continue;
      Rows.push_back(MakeRow(++Number, [&] {
        if (!Record.Error.empty()) throw EBadValue(Record.Error);
        if (Record.Fields.size() > Names.size()) {
          throw EBadValue(std::to_string(Record.Fields.size()) + " fields, but the first row names " +
                          std::to_string(Names.size()) + " columns");
        }
        TDrawSettings Settings = Defaults;
        for (std::size_t Index = 0; Index < Record.Fields.size(); ++Index)
          ApplyCell(Settings, Names[Index], Record.Fields[Index]);
        return Settings;
      }));
    }
  } else {
    if (Defaults.Output.isEmpty()) {
      throw EBadValue("batch: give --output NAME (with {row}, {text} or {type} in it)");
    }
    TCsvReader Lines(Input);
    std::string Line;
    while (Lines.NextLine(Line)) {
      if (Line.empty()) continue;
      Rows.push_back(MakeRow(++Number, [&] {
        TDrawSettings Settings = Defaults;
        Settings.Text = DecodedValue("text", Line);
        return Settings;
      }));
    }
  }
  RefuseRepeatedNames(Rows);
  return Rows;
}
