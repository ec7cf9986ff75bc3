#include "Csv.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TCsvReader::TCsvReader(std::string_view Text) : FText(Text) {
  if (FText.substr(0, ByteOrderMark.size()) == ByteOrderMark) FPosition = ByteOrderMark.size();
}

bool TCsvReader::AtRecordEnd() const {
  if (FPosition >= FText.size()) return true;
  if (FText[FPosition] == '\n') return true;
  return FText[FPosition] == '\r' && FPosition + 1 < FText.size() && FText[FPosition + 1] == '\n';
}

void TCsvReader::SkipRecordEnd() {
  if (FPosition < FText.size() && FText[FPosition] == '\r') ++FPosition;
  if (FPosition < FText.size() && FText[FPosition] == '\n') ++FPosition;
}

void TCsvReader::SkipToLineEnd() {
  while (!AtRecordEnd()) ++FPosition;
  SkipRecordEnd();
}

bool TCsvReader::ReadField(std::string& Field, std::string& Error) {
  Field.clear();
  if (FPosition < FText.size() && FText[FPosition] == '"') {
    for (std::size_t Index = FPosition + 1;;) {
      const std::size_t Quote = FText.find('"', Index);
      if (Quote == std::string_view::npos) {
        Error = "a quoted field is not closed";
        FPosition = FText.size();
        return false;
      }
      Field.append(FText.substr(Index, Quote - Index));
      if (Quote + 1 < FText.size() && FText[Quote + 1] == '"') {
        Field.push_back('"');
        Index = Quote + 2;
        continue;
      }
      FPosition = Quote + 1;
      break;
    }
    if (!AtRecordEnd() && FText[FPosition] != ',') {
      Error = "text after a quoted field's closing quote";
      SkipToLineEnd();
      return false;
    }
    return true;
  }
  const std::size_t Start = FPosition;
  while (!AtRecordEnd() && FText[FPosition] != ',') ++FPosition;
  Field.assign(FText.substr(Start, FPosition - Start));
  return true;
}

bool TCsvReader::Next(TCsvRecord& Record) {
  Record.Fields.clear();
  Record.Error.clear();
  Record.Blank = false;
  if (FPosition >= FText.size()) return false;
  Record.Blank = AtRecordEnd();
  std::string Field;
  for (;;) {
    if (!ReadField(Field, Record.Error)) return true;
    Record.Fields.push_back(Field);
    if (AtRecordEnd()) break;
    ++FPosition;  // the comma
  }
  SkipRecordEnd();
  return true;
}

bool TCsvReader::NextLine(std::string& Line) {
  if (FPosition >= FText.size()) return false;
  const std::size_t Start = FPosition;
  while (!AtRecordEnd()) ++FPosition;
  Line.assign(FText.substr(Start, FPosition - Start));
  SkipRecordEnd();
  return true;
}
