// The barcode as a picture: BMP files and the clipboard.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "Barcode.h"
#include "BitmapRender.h"
#include "Decode.h"
#include "ImageSurface.h"

namespace {

// The output size on a bitmap at the display's resolution, as the bitmap path measures.
TSize OutputSize(TBarcode& Barcode) {
  QImage Empty;
  TImageCanvas Canvas(Empty, DisplayResolution());
  TSize Size;
  Barcode.DrawOnCanvas(Canvas, 0, 0, &Size);
  return Size;
}

QByteArray Contents(const QString& FileName) {
  QFile File(FileName);
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

class BitmapOutput : public testing::Test {
 protected:
  void SetUp() override {
    Barcode.setBar_CodeType(EAN_13);
    Barcode.setBar_Caption("400638133393");
    Barcode.setBar_CodeAddon("52495");
  }
  QString PathOf(const char* Name) const { return Folder.filePath(QString::fromLatin1(Name)); }

  TBarcode Barcode;
  QTemporaryDir Folder;
};

TEST_F(BitmapOutput, SavedBmpIsTheDrawingOnWhiteWithItsMarginAndScans) {
  const TSize Size = OutputSize(Barcode);
  for (int Margin : {10, 0}) {
    SCOPED_TRACE(Margin);
    const QString Name = PathOf(Margin ? "margin10.bmp" : "margin0.bmp");
    Barcode.SaveToBMPFile(Margin, Name);
    const QByteArray Bytes = Contents(Name);
    ASSERT_GE(Bytes.size(), 30);
    EXPECT_EQ(Bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(static_cast<quint8>(Bytes[28]), 24) << "bits per pixel";

    const QImage Saved(Name, "BMP");
    ASSERT_EQ(Saved.width(), Size.Width + 2 * Margin);
    ASSERT_EQ(Saved.height(), Size.Height + 2 * Margin);
    // The margins are white all round.
    for (int Y = 0; Y < Saved.height(); ++Y) {
      for (int X = 0; X < Saved.width(); ++X) {
        const QRgb Pixel = Saved.pixel(X, Y);
        const bool InMargin = X < Margin || Y < Margin || X >= Margin + Size.Width ||
                              Y >= Margin + Size.Height;
        if (InMargin) {
          ASSERT_EQ(Pixel, qRgb(255, 255, 255)) << X << "," << Y;
        }
      }
    }
    if (Margin == 10) {
      EXPECT_EQ(ScanImage(Saved, {EAN_13, true}).Text, "4006381333931 52495");
    }
  }
}

TEST_F(BitmapOutput, BarsAreBlackAndTheBackgroundWhite) {
  const QImage Saved = [&] {
    Barcode.setBar_HumanReadable(false);  // text is antialiased; bars are not
    Barcode.SaveToBMPFile(10, PathOf("bars.bmp"));
    return QImage(PathOf("bars.bmp"), "BMP");
  }();
  ASSERT_FALSE(Saved.isNull());
  int Black = 0;
  for (int Y = 0; Y < Saved.height(); ++Y) {
    for (int X = 0; X < Saved.width(); ++X) {
      const QRgb Pixel = Saved.pixel(X, Y);
      ASSERT_TRUE(Pixel == qRgb(0, 0, 0) || Pixel == qRgb(255, 255, 255)) << X << "," << Y;
      Black += Pixel == qRgb(0, 0, 0);
    }
  }
  EXPECT_GT(Black, 0);
}

TEST_F(BitmapOutput, AFailedSaveRaisesThePlatformsReasonAndKeepsTheOldFile) {
  // No such folder.
  const QString Missing = PathOf("no/such/folder/barcode.bmp");
  try {
    Barcode.SaveToBMPFile(10, Missing);
    ADD_FAILURE() << "saved";
  } catch (const EOverflow& Error) {
    EXPECT_NE(std::string(Error.what()).find("No such file or directory"), std::string::npos)
        << Error.what();
  }
  EXPECT_FALSE(QFile::exists(Missing));

  // A write that fails half-way (the file-size limit stands in for a full disk, which
  // even root cannot write past) leaves an existing file exactly as it was.
  const QString Existing = PathOf("existing.bmp");
  {
    QFile File(Existing);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(QByteArray("an older picture"));
  }
  rlimit Previous{};
  getrlimit(RLIMIT_FSIZE, &Previous);
  const auto PreviousHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit Small = Previous;
  Small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
  std::string Message;
  try {
    Barcode.SaveToBMPFile(10, Existing);
  } catch (const EOverflow& Error) {
    Message = Error.what();
  }
  setrlimit(RLIMIT_FSIZE, &Previous);
  signal(SIGXFSZ, PreviousHandler);
  EXPECT_NE(Message.find("existing.bmp"), std::string::npos) << Message;
  EXPECT_EQ(Contents(Existing), QByteArray("an older picture"));
  EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files).size(), 1) << "no temporary file left";
}

// The window's save follows a shell's ">" as the command line does: not through a link
// another user planted in a sticky world-writable folder, but over a read-only file when
// the user is root, whom ">" lets write it.
TEST_F(BitmapOutput, SaveRefusesPlantedLinksAndWritesWhereAShellWould) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant a link of another user";
  const passwd* Nobody = getpwnam("nobody");
  if (Nobody == nullptr) GTEST_SKIP() << "no user \"nobody\" to own the planted link";
  const struct {
    const char* Name;
    bool PlantedLink;  // else a read-only file of root's
    const char* Refusal;  // nullptr when the save must write
  } Cases[] = {
      {"link planted by another user", true,
       "a symbolic link of another user in a sticky world-writable folder"},
      {"read-only file, saved by root", false, nullptr},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const QString Victim = PathOf(Case.PlantedLink ? "victim-of-link.bmp" : "victim-read-only.bmp");
    {
      QFile File(Victim);
      ASSERT_TRUE(File.open(QIODevice::WriteOnly));
      File.write(QByteArray("an older picture"));
    }
    QString Name = Victim;
    if (Case.PlantedLink) {
      const QString Shared = PathOf("shared");
      ASSERT_TRUE(QDir().mkpath(Shared));
      ASSERT_EQ(chmod(QFile::encodeName(Shared).constData(), 01777), 0);
      Name = Shared + "/barcode.bmp";
      const QByteArray Link = QFile::encodeName(Name);
      ASSERT_EQ(symlink(QFile::encodeName(Victim).constData(), Link.constData()), 0);
      ASSERT_EQ(lchown(Link.constData(), Nobody->pw_uid, Nobody->pw_gid), 0);
    } else {
      ASSERT_EQ(chmod(QFile::encodeName(Victim).constData(), 0444), 0);
    }
    std::string Message;
    try {
      Barcode.SaveToBMPFile(10, Name);
    } catch (const EOverflow& Error) {
      Message = Error.what();
    }
    if (Case.Refusal) {
      EXPECT_EQ(Message, "Cannot write file \"" + Name.toStdString() + "\": " + Case.Refusal);
      EXPECT_EQ(Contents(Victim), QByteArray("an older picture"));
    } else {
      EXPECT_EQ(Message, "");
      EXPECT_EQ(Contents(Victim).left(2), QByteArray("BM"));
      struct stat Status {};
      ASSERT_EQ(stat(QFile::encodeName(Victim).constData(), &Status), 0);
      EXPECT_EQ(Status.st_mode & 07777, 0444u);
    }
  }
}

TEST_F(BitmapOutput, ClipboardHoldsTheSamePictureAsTheFile) {
  Barcode.SaveToBMPFile(10, PathOf("same.bmp"));
  Barcode.CopyToClipboard(10);
  const QImage Copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  const QImage Saved = QImage(PathOf("same.bmp"), "BMP").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(Copied.isNull());
  EXPECT_EQ(Copied, Saved);
}

TEST_F(BitmapOutput, EncodingErrorTouchesNoFile) {
  Barcode.setBar_CodeType(CODE128_A);
  Barcode.setBar_Caption("\xE9");
  const QString Name = PathOf("never.bmp");
  EXPECT_THROW(Barcode.SaveToBMPFile(10, Name), EOverflow);
  EXPECT_FALSE(QFile::exists(Name));
}

}  // namespace
