// The man page of mervane-cli against the option table: every row has a tagged paragraph
// (.TP) whose tag is the option with its placeholder, and the page names no option the
// table lacks.
//
// The page is held to the table by this test rather than generated from it: its
// paragraphs are roff prose, fuller than --help's lines, which would have to move into the
// table; and generating it would run a program of this build during the build, which a
// cross build cannot. The test fails as soon as an option is added, removed or renamed,
// or its placeholder changes, without the page following.
#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "OptionTable.h"

namespace {

// "--dpi N": as the page's tags spell an option.
std::string Typed(const TOptionRow& Option) {
  std::string Text = "--" + std::string(Option.Name);
  if (!Option.Placeholder.empty()) {
    Text += (Option.Kind == TOptionKind::Word ? "" : " ") + std::string(Option.Placeholder);
  }
  return Text;
}

// The text of a roff macro line that sets fonts: ".BI \-\-dpi " N"" is "--dpi N". The
// alternating macros (.BI, .BR, ...) join their arguments, .B and .I space them.
std::string RoffText(const std::string& Line) {
  const std::size_t Space = Line.find(' ');
  const std::string Macro = Line.substr(0, Space);
  std::vector<std::string> Arguments;
  for (std::size_t At = Space; At < Line.size();) {
    At = Line.find_first_not_of(' ', At);
    if (At == std::string::npos) break;
    std::size_t End;
    if (Line[At] == '"') {
      End = Line.find('"', At + 1);
      Arguments.push_back(Line.substr(At + 1, End - At - 1));
      End = End == std::string::npos ? Line.size() : End + 1;
    } else {
      End = std::min(Line.find(' ', At), Line.size());
      Arguments.push_back(Line.substr(At, End - At));
    }
    At = End;
  }
  std::string Joined;
  for (const std::string& Argument : Arguments) {
    if (!Joined.empty() && Macro.size() == 2) Joined += ' ';
    Joined += Argument;
  }
  std::string Text;
  for (std::size_t At = 0; At < Joined.size(); ++At) {
    if (Joined[At] == '\\' && At + 1 < Joined.size() && Joined[At + 1] == 'f') {
      At += 2;  // a font change
    } else if (Joined[At] == '\\' && At + 1 < Joined.size() && Joined[At + 1] == '-') {
      Text += '-';
      ++At;
    } else {
      Text += Joined[At];
    }
  }
  return Text;
}

TEST(CliManPage, HasATaggedParagraphForEveryOptionAndNamesNoOther) {
  std::ifstream Page(MERVANE_CLI_MAN_PAGE);
  ASSERT_TRUE(Page) << MERVANE_CLI_MAN_PAGE;
  std::vector<std::string> Lines;
  for (std::string Line; std::getline(Page, Line);) Lines.push_back(Line);

  // The tags of the paragraphs that describe options, as the page shows them.
  std::vector<std::string> Tags;
  for (std::size_t Index = 0; Index + 1 < Lines.size(); ++Index) {
    const bool Paragraph = Lines[Index] == ".TP" || Lines[Index].rfind(".TP ", 0) == 0;
    if (!Paragraph || Lines[Index + 1].rfind(".", 0) != 0) continue;
    const std::string Tag = RoffText(Lines[Index + 1]);
    if (Tag.rfind("--", 0) == 0) Tags.push_back(Tag);
  }
  std::vector<std::string> Expected;
  for (const TOptionRow& Option : OptionRows()) Expected.push_back(Typed(Option));
  std::sort(Tags.begin(), Tags.end());
  std::sort(Expected.begin(), Expected.end());
  EXPECT_EQ(Tags, Expected);

  // Every option the page names anywhere, comments aside, is a row of the table.
  int Named = 0;
  for (const std::string& Line : Lines) {
    if (Line.rfind(".\\\"", 0) == 0) continue;
    const std::string Text = QString::fromStdString(Line).replace("\\-", "-").toStdString();
    for (std::size_t At = Text.find("--"); At != std::string::npos; At = Text.find("--", At)) {
      std::size_t End = At + 2;
      while (End < Text.size() && ((Text[End] >= 'a' && Text[End] <= 'z') || Text[End] == '-'))
        ++End;
      const std::string Name = Text.substr(At + 2, End - At - 2);
      EXPECT_NE(FindOption(Name), nullptr) << "--" << Name << " in: " << Line;
      ++Named;
      At = End;
    }
  }
  EXPECT_GT(Named, static_cast<int>(Expected.size()));
}

}  // namespace
