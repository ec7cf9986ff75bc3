// One sync per file system for a batch's folders: each folder is answered for on its own,
// so a folder that is gone fails alone and does not hide, or spoil, the others.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "ImageFile.h"

namespace {

TEST(SyncFolders, EachFolderIsAnsweredForOnItsOwn) {
  const QTemporaryDir Base;
  ASSERT_TRUE(QDir(Base.path()).mkdir("a"));
  ASSERT_TRUE(QDir(Base.path()).mkdir("b"));
  QFile Plain(Base.filePath("plain"));
  ASSERT_TRUE(Plain.open(QIODevice::WriteOnly));
  const QString A = Base.filePath("a");
  const QString B = Base.filePath("b");
  const QString Gone = Base.filePath("gone");
  const QString NotAFolder = Base.filePath("plain");
  const auto Missing = [](const QString& Folder, const char* Reason) {
    return "Cannot sync folder \"" + Folder.toStdString() + "\": " + Reason;
  };
  const struct {
    const char* Name;
    std::vector<QString> Folders;
    std::vector<std::string> Errors;
  } Cases[] = {
      {"one folder", {A}, {""}},
      {"two folders of one file system", {A, B}, {"", ""}},
      {"a folder that is gone, first", {Gone, A}, {Missing(Gone, "No such file or directory"), ""}},
      {"a folder that is gone, last",
       {A, B, Gone},
       {"", "", Missing(Gone, "No such file or directory")}},
      {"a file where a folder was", {NotAFolder, B}, {Missing(NotAFolder, "Not a directory"), ""}},
      {"none", {}, {}},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    EXPECT_EQ(SyncFolders(Case.Folders), Case.Errors);
  }
}

}  // namespace
