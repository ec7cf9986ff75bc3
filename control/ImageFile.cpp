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

namespace {

// Longer names are shown with their middle cut out: the folder's start and the file's own
// name stay readable, and a message stays a message.
constexpr qsizetype ShownNameLength = 80;

// The kernel gives up after this many links on one path; following more would only find
// the loop later.
constexpr int MaxLinkDepth = 40;

// Names tried for the file beside the destination before giving up.
constexpr int TemporaryNameAttempts = 64;
constexpr char TemporaryNameLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int TemporaryNameLength = 6;

QString ShownName(const QString& FileName) {
  if (FileName.size() <= ShownNameLength) return FileName;
  qsizetype HeadEnd = ShownNameLength / 2 - 1;
  qsizetype TailStart = FileName.size() - ShownNameLength / 2;
  // A character beyond the BMP takes two units; neither cut may split one.
  if (FileName[HeadEnd - 1].isHighSurrogate()) --HeadEnd;
  if (FileName[TailStart].isLowSurrogate()) ++TailStart;
  return FileName.left(HeadEnd) + QChar(0x2026) + FileName.mid(TailStart);
}

[[noreturn]] void Fail(const QString& What, const QString& FileName, const QString& Reason) {
  throw EOverflow(QString("%1 \"%2\": %3").arg(What, ShownName(FileName), Reason).toStdString());
}

[[noreturn]] void FailWithErrno(const QString& What, const QString& FileName, int Error) {
  Fail(What, FileName, QString::fromLocal8Bit(std::strerror(Error != 0 ? Error : EIO)));
}

// The new file is written beside the old one and renamed over it. That would replace a
// pipe or a device node by a regular file, so anything that exists and is not a regular
// file at the end of its links stays out of reach. A name that leads nowhere yet is
// created at the end of its links, as a shell's redirection would. Returns that end.
QString WritableDestination(const QString& FileName) {
  QFileInfo Destination(FileName);
  for (int Depth = 0; Depth < MaxLinkDepth && Destination.isSymLink(); ++Depth) {
    Destination.setFile(Destination.symLinkTarget());
  }
  if (Destination.isSymLink()) {
    Fail("Cannot write file", FileName, "too many levels of symbolic links");
  }
  if (Destination.exists() && !Destination.isFile()) {
    Fail("Cannot write file", FileName, "not a regular file");
  }
  return Destination.filePath();
}

std::string TemporaryName(const std::string& Destination) {
  // Each thread draws its own names: no lock, and no two threads share a sequence.
  thread_local std::mt19937_64 Random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> Letter(0, sizeof TemporaryNameLetters - 2);
  std::string Name = Destination + '.';
  for (int Index = 0; Index < TemporaryNameLength; ++Index)
    Name.push_back(TemporaryNameLetters[Letter(Random)]);
  return Name;
}

// Removes the file beside the destination unless it was renamed into place.
class TTemporaryFile {
 public:
  TTemporaryFile(const QString& FileName, const std::string& Destination) {
    for (int Attempt = 0; Attempt < TemporaryNameAttempts; ++Attempt) {
      Name = TemporaryName(Destination);
      // The mode goes through the umask, as for any new file of the user's.
      Descriptor = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (Descriptor >= 0 || errno != EEXIST) break;
    }
    if (Descriptor < 0) FailWithErrno("Cannot create file", FileName, errno);
  }
  ~TTemporaryFile() {
    if (Descriptor >= 0) ::close(Descriptor);
    if (!Renamed) ::unlink(Name.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int Descriptor = -1;
  std::string Name;
  bool Renamed = false;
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

// Black and white only, greys only, or anything else, of an opaque 32-bit image.
enum class TTones { BlackAndWhite, Grey, Colour };

TTones TonesOf(const QImage& Image) {
  if (Image.format() != QImage::Format_RGB32 && Image.format() != QImage::Format_ARGB32 &&
      Image.format() != QImage::Format_ARGB32_Premultiplied) {
    return TTones::Colour;
  }
  const bool Opaque = Image.format() == QImage::Format_RGB32;
  bool TwoTones = true;
  for (int Y = 0; Y < Image.height(); ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
    for (int X = 0; X < Image.width(); ++X) {
      const QRgb Pixel = Line[X];
      const int Blue = qBlue(Pixel);
      if (qRed(Pixel) != Blue || qGreen(Pixel) != Blue) return TTones::Colour;
      if (!Opaque && qAlpha(Pixel) != 255) return TTones::Colour;
      TwoTones = TwoTones && (Blue == 0 || Blue == 255);
    }
  }
  return TwoTones ? TTones::BlackAndWhite : TTones::Grey;
}

QImage GreyImage(const QImage& Image) {
  QImage Grey(Image.size(), QImage::Format_Grayscale8);
  for (int Y = 0; Y < Image.height(); ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
    uchar* Out = Grey.scanLine(Y);
    for (int X = 0; X < Image.width(); ++X) Out[X] = static_cast<uchar>(qBlue(Line[X]));
  }
  return Grey;
}

QImage MonoImage(const QImage& Image) {
  QImage Mono(Image.size(), QImage::Format_Mono);
  Mono.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
  for (int Y = 0; Y < Image.height(); ++Y) {
    const auto* Line = reinterpret_cast<const QRgb*>(Image.constScanLine(Y));
    uchar* Out = Mono.scanLine(Y);
    std::memset(Out, 0, static_cast<std::size_t>(Mono.bytesPerLine()));
    for (int X = 0; X < Image.width(); ++X) {
      // Bit 1 is white; the leftmost pixel is the byte's highest bit.
      if (qBlue(Line[X]) != 0) Out[X >> 3] = static_cast<uchar>(Out[X >> 3] | (0x80 >> (X & 7)));
    }
  }
  return Mono;
}

QImage PngPixels(const QImage& Image) {
  QImage Written;
  switch (TonesOf(Image)) {
    case TTones::BlackAndWhite:
      Written = MonoImage(Image);
      break;
    case TTones::Grey:
      Written = GreyImage(Image);
      break;
    case TTones::Colour:
      return Image;
  }
  Written.setDotsPerMeterX(Image.dotsPerMeterX());
  Written.setDotsPerMeterY(Image.dotsPerMeterY());
  return Written;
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
  QImage Written;
  if (Chosen == "bmp") {
    // The BMP writer keeps palettes of 8 bits and less and writes everything else with 24
    // bits per pixel, which is what a BMP of ours must have.
    Written = Image.convertToFormat(QImage::Format_RGB32);
  } else if (Chosen == "png") {
    Written = PngPixels(Image);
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
  const std::string Destination = QFile::encodeName(WritableDestination(FileName)).toStdString();
  struct stat Existing {};
  const bool Exists = ::stat(Destination.c_str(), &Existing) == 0;

  TTemporaryFile File(FileName, Destination);
  if (const int Error = WriteAll(File.Descriptor, Bytes))
    FailWithErrno("Cannot write file", FileName, Error);
  // A replaced file keeps its permissions.
  if (Exists && ::fchmod(File.Descriptor, Existing.st_mode & 07777) != 0)
    FailWithErrno("Cannot write file", FileName, errno);
  if (Durability == TDurability::Synced && ::fdatasync(File.Descriptor) != 0)
    FailWithErrno("Cannot write file", FileName, errno);
  const int Descriptor = std::exchange(File.Descriptor, -1);
  // A file system may report a failed write only when the file is closed.
  if (::close(Descriptor) != 0) FailWithErrno("Cannot write file", FileName, errno);
  if (::rename(File.Name.c_str(), Destination.c_str()) != 0)
    FailWithErrno("Cannot write file", FileName, errno);
  File.Renamed = true;
}

void WriteImageFile(const QImage& Image, const QString& FileName, const QByteArray& Format,
                    TDurability Durability) {
  const QByteArray Chosen = Format.isEmpty() ? ImageFormatOf(FileName) : Format.toLower();
  if (Chosen != "bmp" && Chosen != "png") {
    Fail("Cannot write file", FileName, "unknown image format (use .bmp or .png)");
  }
  // Checked before the picture is encoded, which may take long for a large one.
  WritableDestination(FileName);
  WriteFileAtomically(EncodeImage(Image, Chosen), FileName, Durability);
}

void SyncFolderOf(const QString& FileName) {
  const QString Folder = QFileInfo(FileName).absolutePath();
  const int Descriptor =
      ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Descriptor < 0) FailWithErrno("Cannot sync folder", Folder, errno);
  const int Result = ::syncfs(Descriptor);
  const int Error = errno;
  ::close(Descriptor);
  if (Result != 0) FailWithErrno("Cannot sync folder", Folder, Error);
}

void LetOversizedWritesFail() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}
