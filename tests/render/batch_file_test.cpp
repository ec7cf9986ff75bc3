// A batch's writer keeps the folder it writes into open from row to row: a row goes where
// its name leads now, never into the folder the name led to before.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

#include "BatchFile.h"

namespace {

QStringList Names(const QString& Folder) {
  return QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Content(const QString& Path) {
  QFile File(Path);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

TEST(BatchFile, ARowGoesWhereItsNameLeadsNowNotWhereItLedBefore) {
  const QTemporaryDir Base;
  const QString Out = Base.filePath("out");
  const QString Moved = Base.filePath("moved");
  ASSERT_TRUE(QDir().mkdir(Out));
  for (const bool EarlyWriteback : {false, true}) {
    SCOPED_TRACE(EarlyWriteback ? "early writeback" : "writeback at the sync");
    WriteBatchFile("first", Out + "/1.png", EarlyWriteback);
    ASSERT_TRUE(QDir().rename(Out, Moved));
    // The folder of that name is gone: the row fails, the moved folder gets nothing more.
    try {
      WriteBatchFile("second", Out + "/2.png", EarlyWriteback);
      ADD_FAILURE() << "written into a folder that is gone";
    } catch (const std::runtime_error& Error) {
      EXPECT_EQ(std::string(Error.what()),
                "Cannot create file \"" + (Out + "/2.png").toStdString() + "\": No such file or directory");
    }
    // A new folder of that name gets the next row.
    ASSERT_TRUE(QDir().mkdir(Out));
    WriteBatchFile("third", Out + "/3.png", EarlyWriteback);
    EXPECT_EQ(Names(Moved), QStringList{"1.png"});
    EXPECT_EQ(Names(Out), QStringList{"3.png"});
    EXPECT_EQ(Content(Moved + "/1.png"), "first");
    EXPECT_EQ(Content(Out + "/3.png"), "third");
    ASSERT_TRUE(QDir(Moved).removeRecursively());
    ASSERT_TRUE(QFile::remove(Out + "/3.png"));
  }
}

}  // namespace
