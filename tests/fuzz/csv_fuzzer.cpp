// Feeds arbitrary bytes to the batch's CSV reader and the table reading above it, and
// checks what must hold whatever the input:
//   - the reader ends, never reads past the text, and every record's fields are made of
//     the text's bytes (a quoted field's quotes removed, so never longer than the text);
//   - a record read without error written back in CSV reads again as the same fields;
//   - the text given in pieces of any length (as a pipe gives it) reads as the whole
//     text does, record for record and line for line;
//   - the table's rows are numbered 1, 2, 3... and each either failed with a reason of
//     one line or has an output name and a known format;
//   - output names made from any text are safe: no "/", no control character, no leading
//     dot.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "BatchPlan.h"
#include "ByteSource.h"
#include "Csv.h"
#include "OutputName.h"

namespace {

void Require(bool Condition) {
  if (!Condition) std::abort();
}

std::string Written(const std::vector<std::string>& Fields) {
  std::string Line;
  for (std::size_t Index = 0; Index < Fields.size(); ++Index) {
    if (Index > 0) Line += ',';
    Line += '"';
    for (const char Byte : Fields[Index]) Line += Byte == '"' ? std::string("\"\"") : std::string(1, Byte);
    Line += '"';
  }
  return Line + "\r\n";
}

// Text given Piece bytes at a time.
class TPieces : public TByteSource {
 public:
  TPieces(std::string_view Text, std::size_t Piece) : FText(Text), FPiece(Piece) {}
  std::size_t Read(char* Buffer, std::size_t Size) override {
    const std::size_t Count = std::min({Size, FPiece, FText.size()});
    std::memcpy(Buffer, FText.data(), Count);
    FText.remove_prefix(Count);
    return Count;
  }

 private:
  std::string_view FText;
  std::size_t FPiece;
};

// The largest piece worth trying: a record's look-ahead is two bytes, and a byte order
// mark three.
constexpr std::size_t LargestPiece = 7;

void CheckPieces(std::string_view Text) {
  const std::size_t Piece = Text.empty() ? 1 : 1 + static_cast<unsigned char>(Text[0]) % LargestPiece;
  TCsvReader Whole(Text);
  TPieces Source(Text, Piece);
  TCsvReader Pieces(Source);
  TCsvRecord Expected;
  TCsvRecord Record;
  for (bool More = true; More;) {
    More = Whole.Next(Expected);
    Require(Pieces.Next(Record) == More);
    Require(Record.Fields == Expected.Fields && Record.Error == Expected.Error &&
            Record.Blank == Expected.Blank && Pieces.Position() == Whole.Position());
  }
  TCsvReader WholeLines(Text);
  TPieces LineSource(Text, Piece);
  TCsvReader PieceLines(LineSource);
  std::string ExpectedLine;
  std::string Line;
  for (bool More = true; More;) {
    More = WholeLines.NextLine(ExpectedLine);
    Require(PieceLines.NextLine(Line) == More && Line == ExpectedLine);
  }
}

void CheckRecords(std::string_view Text) {
  TCsvReader Reader(Text);
  TCsvRecord Record;
  std::size_t Records = 0;
  while (Reader.Next(Record)) {
    Require(++Records <= Text.size() + 1);
    std::size_t Bytes = 0;
    for (const std::string& Field : Record.Fields) Bytes += Field.size();
    Require(Bytes <= Text.size());
    if (!Record.Error.empty() || Record.Fields.empty()) continue;
    const std::string Again = Written(Record.Fields);
    TCsvReader Back(Again);
    TCsvRecord Read;
    Require(Back.Next(Read));
    Require(Read.Error.empty() && Read.Fields == Record.Fields);
    Require(!Back.Next(Read));
  }
  TCsvReader Lines(Text);
  std::string Line;
  std::size_t Count = 0;
  while (Lines.NextLine(Line)) {
    Require(++Count <= Text.size() + 1);
    Require(Line.find('\n') == std::string::npos);
  }
}

void CheckTable(std::string_view Text) {
  TDrawSettings Defaults;
  Defaults.Type = "CODE128_B";
  Defaults.Output = "{row}-{text}-{type}.png";
  std::vector<TBatchRow> Rows;
  try {
    Rows = PlanBatch(Text, Defaults);
  } catch (const EBadValue& Error) {
    Require(std::string_view(Error.what()).find('\n') == std::string_view::npos);
    return;
  }
  for (std::size_t Index = 0; Index < Rows.size(); ++Index) {
    const TBatchRow& Row = Rows[Index];
    Require(Row.Number == Index + 1);
    if (!Row.Error.empty()) {
      Require(Row.Error.find('\n') == std::string::npos);
      continue;
    }
    Require(!Row.Output.isEmpty() && IsOutputFormat(Row.Format));
  }
}

void CheckSafeName(std::string_view Text) {
  const QString Safe = FileNameSafe(QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())));
  Require(!Safe.isEmpty() && !Safe.startsWith('.'));
  for (const QChar Character : Safe) {
    Require(Character != '/' && Character.unicode() >= 0x20 && Character.unicode() != 0x7F);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  CheckRecords(Text);
  CheckPieces(Text);
  CheckTable(Text);
  CheckSafeName(Text);
  return 0;
}
