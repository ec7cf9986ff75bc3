// The batch's CSV reader record by record: RFC 4180 quoting, both line ends, a byte order
// mark, and the two faults it reports (text after a closing quote, a quote never closed)
// without losing the records after them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Csv.h"
#include "OutputName.h"

namespace {

// Each record as its fields joined by "|", or "!" and its error.
std::vector<std::string> Read(const std::string& Text) {
  std::vector<std::string> Records;
  TCsvReader Reader(Text);
  TCsvRecord Record;
  while (Reader.Next(Record)) {
    if (!Record.Error.empty()) {
      Records.push_back("!" + Record.Error);
      continue;
    }
    std::string Joined = Record.Blank ? "(blank)" : "";
    for (std::size_t Index = 0; Index < Record.Fields.size(); ++Index)
      Joined += (Index ? "|" : "") + Record.Fields[Index];
    Records.push_back(Joined);
  }
  return Records;
}

TEST(CsvReader, ReadsRecordsAsRfc4180WritesThem) {
  const struct {
    const char* Name;
    std::string Text;
    std::vector<std::string> Records;
  } Cases[] = {
      {"plain fields", "a,b,c\n1,2,3\n", {"a|b|c", "1|2|3"}},
      {"CR LF and no final line end", "a,b\r\nc,d", {"a|b", "c|d"}},
      {"empty fields", ",,\n", {"||"}},
      {"comma in quotes", "\"a,b\",c\n", {"a,b|c"}},
      {"doubled quote", "\"say \"\"hi\"\"\"\n", {"say \"hi\""}},
      {"line break in quotes", "\"two\r\nlines\",x\nnext\n", {"two\r\nlines|x", "next"}},
      {"empty quoted field", "\"\",\"\"\n", {"|"}},
      {"quote inside a plain field", "ab\"c\n", {"ab\"c"}},
      {"lone CR inside a field", "a\rb\n", {"a\rb"}},
      {"blank line", "a\n\nb\n", {"a", "(blank)", "b"}},
      {"byte order mark", "\xEF\xBB\xBFtext\n", {"text"}},
      {"text after a closing quote",
       "\"ab\"c,d\ne\n",
       {"!text after a quoted field's closing quote", "e"}},
      {"quote never closed", "a\n\"open,\nb\n", {"a", "!a quoted field is not closed"}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(Read(Case.Text), Case.Records);
  }
}

TEST(CsvReader, LinesAreTakenAsTheyStand) {
  TCsvReader Reader("\"a,b\"\r\n\nc\"d\n");
  std::vector<std::string> Lines;
  for (std::string Line; Reader.NextLine(Line);) Lines.push_back(Line);
  EXPECT_EQ(Lines, (std::vector<std::string>{"\"a,b\"", "", "c\"d"}));
}

TEST(OutputName, TemplatesAndSafeText) {
  const struct {
    QString Template;
    QString Text;
    QString Expected;
  } Cases[] = {
      {"out/{row}.png", "x", "out/7.png"},
      {"{type}-{text}.png", "12/34", "EAN_13-12_34.png"},
      {"{text}.png", "..", "_...png"},
      {"{text}.png", "", "_.png"},
      {"{text}.png", QString("a\tb\x7F") + QChar(0x85), "a_b__.png"},
      {"{text}", QString(150, 'x'), QString(100, 'x')},
      {"{text}", QString::fromUtf8("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80")},
      {"{unknown}{row", "x", "{unknown}{row"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Template.toStdString() + " / " + Case.Text.toStdString());
    EXPECT_EQ(ExpandOutputName(Case.Template, 7, Case.Text, "EAN_13"), Case.Expected);
  }
}

}  // namespace
