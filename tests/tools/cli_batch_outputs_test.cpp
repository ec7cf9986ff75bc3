// mervane-cli batch compares outputs by the file they name, not by how the name is
// written: the same file reached by "./", "..", the working folder's path or a link is one
// output, which only its first row writes; and no row writes the batch's own input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <iterator>
#include <string>
#include <vector>

#include "ArgumentText.h"
#include "CliRunner.h"

namespace {

bool Link(const QString& Target, const QString& Name) {
  return symlink(QFile::encodeName(Target).constData(), QFile::encodeName(Name).constData()) == 0;
}

bool HardLink(const QString& Existing, const QString& Name) {
  return link(QFile::encodeName(Existing).constData(), QFile::encodeName(Name).constData()) == 0;
}

TEST(CliBatchOutputs, OneFileIsOneOutputHoweverItIsNamed) {
  QTemporaryDir Folder;
  const QString Root = Folder.path();
  ASSERT_TRUE(QDir(Root).mkpath("sub/deep"));
  // A link to a file not yet there, a link to a folder two levels down (whose ".." is the
  // first level, not the working folder), and a file with a second name.
  ASSERT_TRUE(Link("x.png", Folder.filePath("to-x.png")));
  ASSERT_TRUE(Link("sub/deep", Folder.filePath("deep-link")));
  ASSERT_TRUE(WriteAll(Folder.filePath("y.png"), "old"));
  ASSERT_TRUE(HardLink(Folder.filePath("y.png"), Folder.filePath("y-too.png")));
  const struct {
    std::string Output;
    std::string Error;  // empty for a row that writes its file
  } Rows[] = {
      {"x.png", ""},
      {"./x.png", "is row 1's already"},
      {"sub/../x.png", "is row 1's already"},
      {Root.toStdString() + "/x.png", "is row 1's already"},
      {Root.toStdString() + "//sub/./../x.png", "is row 1's already"},
      {"to-x.png", "is row 1's already"},
      {"y.png", ""},
      {"y-too.png", "is row 7's already"},
      {"deep-link/../x.png", ""},  // sub/x.png
      {"sub/x.png", "is row 9's already"},
      {"x.png", "is row 1's already"},
  };
  std::string Table = "text,output\n";
  for (const auto& Row : Rows) Table += "4711000," + Row.Output + "\n";
  TChildSetup Setup;
  Setup.Input = Table;
  Setup.WorkingFolder = Root.toStdString();
  const TRun Run = RunCli({"batch", "-", "--type", "EAN_8", "--no-text"}, Setup);
  EXPECT_EQ(Run.ExitCode, 1);
  std::vector<std::string> Expected;
  std::size_t Written = 0;
  for (std::size_t Index = 0; Index < std::size(Rows); ++Index) {
    if (Rows[Index].Error.empty()) {
      ++Written;
      continue;
    }
    Expected.push_back("mervane-cli: row " + std::to_string(Index + 1) + ": output " +
                       Quoted(Rows[Index].Output) + " " + Rows[Index].Error);
  }
  Expected.push_back("mervane-cli: " + std::to_string(Written) + " written, " +
                     std::to_string(std::size(Rows) - Written) + " failed");
  EXPECT_EQ(Lines(Run.Err), Expected) << Run.Err;
  EXPECT_FALSE(QImage(Folder.filePath("x.png")).isNull());
  EXPECT_FALSE(QImage(Folder.filePath("sub/x.png")).isNull());
  EXPECT_FALSE(QImage(Folder.filePath("y.png")).isNull());
  // The second name still has the file as it was: its row did not write.
  EXPECT_EQ(ReadAll(Folder.filePath("y-too.png")), "old");
}

TEST(CliBatchOutputs, NoRowWritesTheBatchsInput) {
  QTemporaryDir Folder;
  const QString Root = Folder.path();
  const QByteArray Table = "4711000\n";
  ASSERT_TRUE(WriteAll(Folder.filePath("rows.txt"), Table));
  ASSERT_TRUE(Link("rows.txt", Folder.filePath("rows-link.txt")));
  ASSERT_TRUE(HardLink(Folder.filePath("rows.txt"), Folder.filePath("rows-too.txt")));
  const struct {
    const char* Name;
    QString Input;    // the argument; "-" reads standard input from rows.txt
    QString Output;
    std::string Shown;  // how the message names the input
  } Cases[] = {
      {"its own name", "rows.txt", "rows.txt", "\"rows.txt\""},
      {"another spelling", "rows.txt", "./sub/../rows.txt", "\"rows.txt\""},
      {"the working folder's path", "rows.txt", Root + "/rows.txt", "\"rows.txt\""},
      {"a link to it", "rows.txt", "rows-link.txt", "\"rows.txt\""},
      {"read through a link", "rows-link.txt", "rows.txt", "\"rows-link.txt\""},
      {"its second name", "rows.txt", "rows-too.txt", "\"rows.txt\""},
      {"standard input", "-", "rows.txt", "standard input"},
  };
  ASSERT_TRUE(QDir(Root).mkdir("sub"));
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    TChildSetup Setup;
    Setup.WorkingFolder = Root.toStdString();
    if (Case.Input == "-") Setup.InputFile = Folder.filePath("rows.txt").toStdString();
    const TRun Run = RunCli({"batch", Case.Input, "--type", "EAN_8", "--no-text", "--format", "png",
                             "--output", Case.Output},
                            Setup);
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Lines(Run.Err),
              (std::vector<std::string>{"mervane-cli: row 1: output " + Quoted(Case.Output.toStdString()) +
                                            " is the batch's input, " + Case.Shown,
                                        "mervane-cli: 0 written, 1 failed"}))
        << Run.Err;
    EXPECT_EQ(ReadAll(Folder.filePath("rows.txt")), Table);
  }
}

}  // namespace
