// The batch's CSV reader over input that comes in pieces: the same records whatever the
// pieces' lengths, and a record or line beyond MaxRecordBytes reported without being kept,
// with the reader going on at the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ByteSource.h"
#include "Csv.h"

namespace {

// Text given Piece bytes at a time, as a pipe may give it.
class TPieces : public TByteSource {
 public:
  TPieces(std::string Text, std::size_t Piece) : FText(std::move(Text)), FPiece(Piece) {}
  std::size_t Read(char* Buffer, std::size_t Size) override {
    const std::size_t Count = std::min({Size, FPiece, FText.size() - FGiven});
    std::memcpy(Buffer, FText.data() + FGiven, Count);
    FGiven += Count;
    return Count;
  }

 private:
  std::string FText;
  std::size_t FPiece;
  std::size_t FGiven = 0;
};

// Each record as its fields joined by "|", or "!" and its error, and where it ends.
std::vector<std::string> Records(TCsvReader& Reader) {
  std::vector<std::string> Records;
  TCsvRecord Record;
  while (Reader.Next(Record)) {
    std::string Joined = Record.Error.empty() ? "" : "!" + Record.Error;
    for (std::size_t Index = 0; Index < Record.Fields.size(); ++Index)
      Joined += (Index ? "|" : "") + Record.Fields[Index];
    Records.push_back(Joined + " @" + std::to_string(Reader.Position()));
  }
  return Records;
}

std::vector<std::string> LinesOf(TCsvReader& Reader) {
  std::vector<std::string> Lines;
  for (std::string Line; Reader.NextLine(Line);) {
    Lines.push_back((Reader.LineTooLong() ? "!" : "") + Line + " @" + std::to_string(Reader.Position()));
  }
  return Lines;
}

TEST(CsvStream, PiecesOfAnyLengthReadAsTheWholeText) {
  // Every place a piece may end: inside a CR LF, between the quotes of a doubled quote,
  // inside the byte order mark, after a lone CR at the end.
  const std::string Texts[] = {
      "\xEF\xBB\xBFtext,\"a\"\"b\",c\r\nd,\"e\r\nf\"\r\n",
      "\"ab\"c,d\ne\n\"open,\nb",
      "a\rb\r\n\r\n,,\n\"\"\r",
      std::string(70000, 'x') + ",\"" + std::string(70000, '"') + "\"\n" + "tail\r",
  };
  for (const std::string& Text : Texts) {
    TCsvReader Whole(Text);
    TCsvReader WholeLines(Text);
    const std::vector<std::string> Expected = Records(Whole);
    const std::vector<std::string> ExpectedLines = LinesOf(WholeLines);
    ASSERT_FALSE(Expected.empty());
    for (const std::size_t Piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4096}}) {
      SCOPED_TRACE(Text.substr(0, 20) + " in pieces of " + std::to_string(Piece));
      TPieces Source(Text, Piece);
      TCsvReader Reader(Source);
      EXPECT_EQ(Records(Reader), Expected);
      TPieces LineSource(Text, Piece);
      TCsvReader Lines(LineSource);
      EXPECT_EQ(LinesOf(Lines), ExpectedLines);
    }
  }
}

TEST(CsvStream, RecordsBeyondTheLimitAreReportedAndSkipped) {
  const std::string AtLimit(MaxRecordBytes, 'a');
  const std::string Beyond(MaxRecordBytes + 1, 'a');
  // Fields that add up to more than the limit only together.
  const std::string Half(MaxRecordBytes / 2, 'b');
  const std::string Error = "!" + RecordTooLongError();
  const struct {
    const char* Name;
    std::string Text;
    std::vector<std::string> Records;  // as Records() shows them, without their ends
  } Cases[] = {
      {"at the limit", AtLimit + "\nx\n", {AtLimit, "x"}},
      {"beyond it", Beyond + "\r\nx\n", {Error, "x"}},
      {"fields together", Half + "," + Half + "\nx\n", {Error, "x"}},
      {"the quotes count", "\"" + std::string(MaxRecordBytes - 1, 'q') + "\"\nx\n", {Error, "x"}},
      {"a quoted line break", "\"" + Half + "\r\n" + Half + "\",y\nx\n", {Error, "x"}},
      {"broken beyond it", "\"" + Beyond, {"!a quoted field is not closed"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TCsvReader Reader(Case.Text);
    std::vector<std::string> Read = Records(Reader);
    for (std::string& Record : Read) Record.erase(Record.rfind(" @"));
    EXPECT_EQ(Read, Case.Records);
  }
}

TEST(CsvStream, LinesBeyondTheLimitComeBackEmpty) {
  const std::string AtLimit(MaxRecordBytes, 'a');
  const std::string Text = AtLimit + "\r\n" + AtLimit + "b\n\"\nx";
  TCsvReader Reader(Text);
  std::string Line;
  ASSERT_TRUE(Reader.NextLine(Line));
  EXPECT_FALSE(Reader.LineTooLong());
  EXPECT_EQ(Line, AtLimit);
  ASSERT_TRUE(Reader.NextLine(Line));
  EXPECT_TRUE(Reader.LineTooLong());
  EXPECT_EQ(Line, "");
  EXPECT_EQ(Reader.Position(), 2 * MaxRecordBytes + 4);
  // A quote means nothing to a line.
  ASSERT_TRUE(Reader.NextLine(Line));
  EXPECT_FALSE(Reader.LineTooLong());
  EXPECT_EQ(Line, "\"");
  ASSERT_TRUE(Reader.NextLine(Line));
  EXPECT_EQ(Line, "x");
  EXPECT_FALSE(Reader.NextLine(Line));
}

TEST(ByteSource, RecordedBytesAreGivenBackBeforeTheRest) {
  const std::string Text = "0123456789";
  TPieces Source(Text, 3);
  TRecordingSource Recording(Source, 5);
  char Bytes[8] = {};
  EXPECT_EQ(Recording.Read(Bytes, 8), 3u);
  EXPECT_EQ(Recording.Read(Bytes, 8), 2u);  // the recording ends after 5
  EXPECT_EQ(Recording.Read(Bytes, 8), 0u);
  TReplayedSource Replayed(std::move(Recording).Recorded(), Source);
  std::string All;
  for (std::size_t Count; (Count = Replayed.Read(Bytes, 4)) > 0;) All.append(Bytes, Count);
  EXPECT_EQ(All, Text);
}

}  // namespace
