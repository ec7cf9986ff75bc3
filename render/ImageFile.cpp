#include "ImageFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <random>
#include <string>
#include <utility>

#include "BarLL.h"
#include "FileDescriptor.h"
#include "FileError.h"
#include "PngFile.h"
#include "SaveDestination.h"

namespace {

// Names tried for the file beside the destination before giving up.
constexpr int TemporaryNameAttempts = 64;
constexpr char TemporaryNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int TemporaryNameLength = 6;

std::string TemporaryName(const std::string& Destination) {
  // Each thread draws its own names: no lock, and no two threads share a sequence.
  thread_local std::mt19937_64 Random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> Letter(0, sizeof TemporaryNameLetters - 2);
  std::string Name = Destination + '.';
  for (int Index = 0; Index < TemporaryNameLength; ++Index)
    Name.push_back(TemporaryNameLetters[Letter(Random)]);
  return Name;
}

// The file beside the destination, removed unless it was renamed into place. Its folder
// is held open (for its name only: O_PATH needs no right to read it) so that the file is
// created, renamed and removed in the same folder whatever happens to the folder's path
// meanwhile.
class TTemporaryFile {
 public:
  TTemporaryFile(const QString& FileName, const TSaveDestination& Destination)
      : FFolder(::open(Destination.Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (!FFolder.IsOpen()) FailOnFile("Cannot create file", FileName, errno);
    for (int Attempt = 0; Attempt < TemporaryNameAttempts; ++Attempt) {
      FName = TemporaryName(Destination.Name);
      // The mode goes through the umask, as for any new file of the user's.
      File = TFileDescriptor(
          ::openat(FFolder.Get(), FName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (File.IsOpen() || errno != EEXIST) break;
    }
    if (!File.IsOpen()) FailOnFile("Cannot create file", FileName, errno);
  }
  ~TTemporaryFile() {
    const bool Created = File.IsOpen() || FClosed;
    File = TFileDescriptor();
    if (Created && !FRenamed) ::unlinkat(FFolder.Get(), FName.c_str(), 0);
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  // A file system may report a failed write only when the file is closed.
  int Close() {
    FClosed = true;
    return ::close(File.Release());
  }

  void RenameOver(const QString& FileName, const std::string& Destination) {
    if (::renameat(FFolder.Get(), FName.c_str(), FFolder.Get(), Destination.c_str()) != 0)
      FailOnFile("Cannot write file", FileName, errno);
    FRenamed = true;
  }

  TFileDescriptor File;

 private:
  TFileDescriptor FFolder;
  std::string FName;
  bool FClosed = false;
  bool FRenamed = false;
};

// Writes all of Bytes; the errno of the write that failed, else 0. A write that stops short
// (the disk filled up under it) says nothing about why; the next one, for the rest, fails
// with the reason.
int WriteAll(int Descriptor, const QByteArray& Bytes) {
  const char* Data = Bytes.constData();
  std::size_t Left = static_cast<std::size_t>(Bytes.size());
  while (Left > 0) {
    const ssize_t Written = ::write(Descriptor, Data, Left);
    if (Written < 0 && errno == EINTR) continue;
    if (Written <= 0) return Written < 0 ? errno : EIO;
    Data += Written;
    Left -= static_cast<std::size_t>(Written);
  }
  return 0;
}

// The grey of each pixel of an opaque 32-bit image whose pixels are all grey, with
// TwoTones telling whether they are all black or white; a null image otherwise. One pass:
// the picture is read once whatever it turns out to hold.
QImage GreyImage(const QImage& Image, bool& TwoTones) {
  TwoTones = true;
  if (Image.format() != QImage::Format_RGB32 && Image.format() != QImage::Format_ARGB32 &&
      Image.format() != QImage::Format_ARGB32_Premultiplied) {
    return {};
  }
  const int Width = Image.width();
  const int Height = Image.height();
  QImage Grey(Image.size(), QImage::Format_Grayscale8);
  unsigned Colour = 0;
  unsigned MidTones = 0;
  const std::size_t LineBytes = static_cast<std::size_t>(Width) * sizeof(QRgb);
  for (int Y = 0; Y < Height && Colour == 0; ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
    uchar* Out = Grey.scanLine(Y);
    // Most rows of a barcode repeat the one above: a comparison instead of a conversion.
    if (Y > 0 && std::memcmp(Line, Image.constScanLine(Y - 1), LineBytes) == 0) {
      std::memcpy(Out, Grey.constScanLine(Y - 1), static_cast<std::size_t>(Width));
      continue;
    }
    for (int X = 0; X < Width; ++X) {
      const QRgb Pixel = Line[X];
      const QRgb Blue = Pixel & 0xFFu;
      // RGB32 keeps 0xFF in the unused byte, so one comparison serves every format.
      Colour |= Pixel ^ (0xFF000000u | Blue * 0x010101u);
      MidTones |= static_cast<unsigned>((Blue + 1) & 0xFEu);  // 0 only for 0 and 255
      Out[X] = static_cast<uchar>(Blue);
    }
  }
  if (Colour != 0) return {};
  TwoTones = MidTones == 0;
  return Grey;
}

QImage MonoImage(const QImage& Grey) {
  const int Width = Grey.width();
  QImage Mono(Grey.size(), QImage::Format_Mono);
  Mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int Y = 0; Y < Grey.height(); ++Y) {
    const uchar* Line = Grey.constScanLine(Y);
    uchar* Out = Mono.scanLine(Y);
    if (Y > 0 && std::memcmp(Line, Grey.constScanLine(Y - 1), static_cast<std::size_t>(Width)) == 0) {
      std::memcpy(Out, Mono.constScanLine(Y - 1), static_cast<std::size_t>(Mono.bytesPerLine()));
      continue;
    }
    // Bit 1 is white; the leftmost pixel is the byte's highest bit.
    for (int Start = 0; Start < Width; Start += 8) {
      unsigned Byte = 0;
      for (int X = Start; X < Start + 8; ++X) Byte = Byte << 1 | (X < Width && Line[X] != 0);
      Out[Start / 8] = static_cast<uchar>(Byte);
    }
  }
  return Mono;
}

// The picture in the fewest bits that keep every pixel, as PNG bytes.
QByteArray EncodePng(const QImage& Image) {
  // A picture drawn in grey already is written as it is, in one bit when it can.
  if (Image.format() == QImage::Format_Grayscale8) return EncodeGreyPng(Image);
  bool TwoTones = false;
  QImage Fewer = GreyImage(Image, TwoTones);
  if (Fewer.isNull()) return {};
  if (TwoTones) Fewer = MonoImage(Fewer);
  Fewer.setDotsPerMeterX(Image.dotsPerMeterX());
  Fewer.setDotsPerMeterY(Image.dotsPerMeterY());
  return EncodeGreyPng(Fewer);
}

}  // namespace

QByteArray ImageFormatOf(const QString& FileName) {
  // By hand rather than by QFileInfo, whose positions inside a name are 16-bit: past 32 Ki
  // characters it takes the extension from the wrong place.
  const QString Name = FileName.mid(FileName.lastIndexOf('/') + 1);
  const qsizetype Dot = Name.lastIndexOf('.');
  const QString Suffix = Dot < 0 ? QString() : Name.mid(Dot + 1).toLower();
  if (Suffix == "bmp" || Suffix == "png") return Suffix.toLatin1();
  return {};
}

QByteArray EncodeImage(const QImage& Image, const QByteArray& Format) {
  const QByteArray Chosen = Format.toLower();
  QImage Written = Image;
  if (Chosen == "bmp") {
    // The BMP writer keeps palettes of 8 bits and less and writes everything else with 24
    // bits per pixel, which is what a BMP of ours must have.
    Written = Image.convertToFormat(QImage::Format_RGB32);
  } else if (Chosen == "png") {
    if (QByteArray Png = EncodePng(Image); !Png.isEmpty()) return Png;
  } else {
    throw EOverflow("Cannot encode image: unknown image format (use bmp or png)");
  }
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  QImageWriter Writer(&Buffer, Chosen);
  if (!Writer.write(Written)) {
    throw EOverflow("Cannot encode image: " + Writer.errorString().toStdString());
  }
  return Bytes;
}

void WriteFileAtomically(const QByteArray& Bytes, const QString& FileName,
                         TDurability Durability) {
  const TSaveDestination Destination = SaveDestination(FileName);
  TTemporaryFile Temporary(FileName, Destination);
  const int Descriptor = Temporary.File.Get();
  if (const int Error = WriteAll(Descriptor, Bytes)) FailOnFile("Cannot write file", FileName, Error);
  // A replaced file keeps its permissions.
  if (Destination.Exists && ::fchmod(Descriptor, Destination.Mode) != 0)
    FailOnFile("Cannot write file", FileName, errno);
  if (Durability == TDurability::Synced && ::fdatasync(Descriptor) != 0)
    FailOnFile("Cannot write file", FileName, errno);
  if (Temporary.Close() != 0) FailOnFile("Cannot write file", FileName, errno);
  Temporary.RenameOver(FileName, Destination.Name);
}

void WriteImageFile(const QImage& Image, const QString& FileName, const QByteArray& Format,
                    TDurability Durability) {
  const QByteArray Chosen = Format.isEmpty() ? ImageFormatOf(FileName) : Format.toLower();
  if (Chosen != "bmp" && Chosen != "png") {
    FailOnFile("Cannot write file", FileName, "unknown image format (use .bmp or .png)");
  }
  // Checked before the picture is encoded, which may take long for a large one.
  SaveDestination(FileName);
  WriteFileAtomically(EncodeImage(Image, Chosen), FileName, Durability);
}

void SyncFolderOf(const QString& FileName) {
  const QString Folder = QFileInfo(FileName).absolutePath();
  const TFileDescriptor Descriptor(
      ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!Descriptor.IsOpen()) FailOnFile("Cannot sync folder", Folder, errno);
  if (::syncfs(Descriptor.Get()) != 0) FailOnFile("Cannot sync folder", Folder, errno);
}

void LetOversizedWritesFail() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}
