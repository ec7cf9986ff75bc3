// The batch's guard against repeated outputs: its compact record of names (an 88-bit
// digest and a row each), where a name leads once its folder and links are resolved, and
// which rows it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "DrawSettings.h"
#include "OutputGuard.h"
#include "OutputKeys.h"
#include "OutputPath.h"

namespace {

TEST(OutputKeys, NamesSharingTheHashAreKeptApartByTheirChecks) {
  TOutputKeys Keys;
  const TOutputKey First{42, 1};
  const TOutputKey Second{42, 2};
  const TOutputKey Unknown{42, 3};
  Keys.Insert(First, 7);
  Keys.Insert(Second, 9);
  EXPECT_EQ(Keys.Find(First), std::optional<std::uint64_t>(7));
  EXPECT_EQ(Keys.Find(Second), std::optional<std::uint64_t>(9));
  EXPECT_EQ(Keys.Find(Unknown), std::nullopt);
  // Row 0 and the last row there is are rows too.
  Keys.Insert({5, 0}, 0);
  Keys.Insert({6, 0xFFFFFF}, TOutputKeys::MaxRow);
  EXPECT_EQ(Keys.Find({5, 0}), std::optional<std::uint64_t>(0));
  EXPECT_EQ(Keys.Find({6, 0xFFFFFF}), std::optional<std::uint64_t>(TOutputKeys::MaxRow));
}

TEST(OutputKeys, EveryNameIsFoundWithItsRowAsTheTableGrows) {
  TOutputKeys Keys;
  constexpr std::uint64_t Count = 200000;
  const auto Name = [](std::uint64_t Row) { return "/tmp/out/" + std::to_string(Row) + ".png"; };
  for (std::uint64_t Row = 1; Row <= Count; ++Row) {
    ASSERT_EQ(Keys.Find(KeyOf(Name(Row))), std::nullopt) << Row;
    Keys.Insert(KeyOf(Name(Row)), Row);
  }
  EXPECT_EQ(Keys.Count(), Count);
  for (std::uint64_t Row = 1; Row <= Count; ++Row) {
    ASSERT_EQ(Keys.Find(KeyOf(Name(Row))), std::optional<std::uint64_t>(Row));
  }
  EXPECT_EQ(Keys.Find(KeyOf(Name(Count + 1))), std::nullopt);
  EXPECT_EQ(Keys.Find(KeyOf("/tmp/out/1.png ")), std::nullopt);
}

TEST(OutputPath, NamesAreNormalAsText) {
  const struct {
    std::string Path;
    std::string Normal;
  } Cases[] = {
      {"/", "/"},         {"/a/./b", "/a/b"},  {"/a//b/", "/a/b"},    {"/a/../b", "/b"},
      {"/../a", "/a"},    {"/a/b/..", "/a"},   {"/a/.b/c", "/a/.b/c"}, {"/a/...", "/a/..."},
  };
  for (const auto& Case : Cases) EXPECT_EQ(LexicallyNormal(Case.Path), Case.Normal) << Case.Path;
}

TEST(OutputPath, NamesOfOneFileLeadToOnePath) {
  QTemporaryDir Folder;
  const QString Root = QDir(Folder.path()).canonicalPath();
  ASSERT_TRUE(QDir(Root).mkpath("sub/deep"));
  ASSERT_EQ(symlink("sub/deep", QFile::encodeName(Root + "/deep-link").constData()), 0);
  ASSERT_EQ(symlink("../x.png", QFile::encodeName(Root + "/sub/up-link").constData()), 0);
  ASSERT_EQ(symlink("up-link", QFile::encodeName(Root + "/sub/chain").constData()), 0);
  ASSERT_EQ(symlink("loop", QFile::encodeName(Root + "/loop").constData()), 0);
  QFile Existing(Root + "/sub/deep/y.png");
  ASSERT_TRUE(Existing.open(QIODevice::WriteOnly));
  Existing.close();
  const std::string Base = Root.toStdString();
  const struct {
    QString Name;
    std::string Path;
    bool Exists;
  } Cases[] = {
      {Root + "/x.png", Base + "/x.png", false},
      {Root + "/sub/../x.png", Base + "/x.png", false},
      {Root + "/./sub/deep/../../x.png", Base + "/x.png", false},
      {Root + "/deep-link/../x.png", Base + "/sub/x.png", false},  // the link's "..", not the text's
      {Root + "/sub/up-link", Base + "/x.png", false},
      {Root + "/sub/chain", Base + "/x.png", false},
      {Root + "/missing/../x.png", Base + "/x.png", false},
      {Root + "/deep-link/y.png", Base + "/sub/deep/y.png", true},
      {Root + "/sub/", Base + "/sub", false},
      {Root + "/loop", Base + "/loop", false},
  };
  TOutputResolver Resolver;
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name.toStdString());
    const TOutputPath Resolved = Resolver.Resolve(Case.Name);
    EXPECT_EQ(Resolved.Path, Case.Path);
    EXPECT_EQ(Resolved.File.has_value(), Case.Exists);
  }
}

TEST(OutputGuard, RowsAreRefusedByTheFirstRowOrTheInput) {
  QTemporaryDir Folder;
  const QString Root = Folder.path();
  TOutputGuard Guard;
  Guard.ProtectInput(Root + "/rows.csv", std::nullopt, "\"rows.csv\"");
  const struct {
    QString Output;
    std::uint64_t Row;
    std::string Refusal;
  } Cases[] = {
      {Root + "/1.png", 1, ""},
      {Root + "/2.png", 2, ""},
      {Root + "/./1.png", 3, "output " + QuotedValue(Root + "/./1.png") + " is row 1's already"},
      {Root + "/sub/../2.png", 4, "output " + QuotedValue(Root + "/sub/../2.png") + " is row 2's already"},
      {Root + "/rows.csv", 5, "output " + QuotedValue(Root + "/rows.csv") + " is the batch's input, \"rows.csv\""},
      {Root + "/3.png", 6, ""},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(Guard.Take(Case.Output, Case.Row), Case.Refusal) << Case.Output.toStdString();
  }
}

}  // namespace
