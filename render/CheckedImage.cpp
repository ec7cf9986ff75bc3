#include "CheckedImage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cerrno>
#include <cstring>
#include <string>

#include "ShownText.h"
#include "SvgScreen.h"

namespace {

// An SVG drawn this many times its own size (which Qt counts at 90 pixels an inch): its
// millimetres at about 360 dpi, several pixels to the narrowest module mervane draws.
constexpr int SvgScale = 4;

// A file's format is told by its first bytes, never by its name alone: Qt's own guess
// would hand a file named .png that holds an SVG to its SVG plugin, which reads the other
// files the SVG names.
constexpr std::string_view PngSignature("\x89PNG\r\n\x1A\n", 8);
constexpr std::string_view BmpSignature("BM", 2);

// The decoders allocate through Qt, whose own limit (128 MiB in Qt 6.4) refuses mervane's
// larger pictures: the limit is the budget's pixels at four bytes each (the widest format
// a PNG or BMP decodes into), in MiB, rounded up. The budget itself is checked first, on
// the size in the file's header; this limit holds should a decoder allocate more.
constexpr std::int64_t WidestPixelBytes = 4;
constexpr std::int64_t Mebibyte = std::int64_t{1} << 20;
constexpr int AllocationLimitMiB =
    static_cast<int>((MaxCheckedPixels * WidestPixelBytes + Mebibyte - 1) / Mebibyte);

[[noreturn]] void Refuse(const std::string& Reason) { throw EUnreadableImage(Reason); }

[[noreturn]] void RefuseForErrno() { Refuse(std::strerror(errno)); }

std::string Pixels(std::int64_t Width, std::int64_t Height) {
  return std::to_string(Width) + " × " + std::to_string(Height) + " pixels";
}

void RequireWithinBudget(std::int64_t Width, std::int64_t Height) {
  if (Width <= 0 || Height <= 0) Refuse("an image of " + Pixels(Width, Height));
  if (Width > MaxCheckedPixels / Height) {
    Refuse("too large: " + Pixels(Width, Height) + ", more than the " +
           std::to_string(MaxCheckedPixels) + " the check reads");
  }
}

// An open file descriptor, closed with its owner.
class TFileDescriptor {
 public:
  explicit TFileDescriptor(int Descriptor) : FDescriptor(Descriptor) {}
  TFileDescriptor(TFileDescriptor&& Other) noexcept : FDescriptor(Other.FDescriptor) {
    Other.FDescriptor = -1;
  }
  TFileDescriptor(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(const TFileDescriptor&) = delete;
  TFileDescriptor& operator=(TFileDescriptor&&) = delete;
  ~TFileDescriptor() {
    if (FDescriptor >= 0) close(FDescriptor);
  }
  int Get() const { return FDescriptor; }

 private:
  int FDescriptor;
};

// Name opened for reading if it is a regular file. O_NONBLOCK: opening a FIFO without a
// writer would wait for one; opened so, it is refused at once like any other file that is
// not regular (a device, a folder).
TFileDescriptor OpenRegularFile(const QString& Name, struct stat& Status) {
  TFileDescriptor File(
      open(QFile::encodeName(Name).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (File.Get() < 0) RefuseForErrno();
  if (fstat(File.Get(), &Status) != 0) RefuseForErrno();
  if (!S_ISREG(Status.st_mode)) Refuse("not a regular file");
  return File;
}

// The file's first Count bytes, fewer when it is shorter; the file's offset stays.
std::string FirstBytes(int Descriptor, std::size_t Count) {
  std::string Bytes(Count, '\0');
  ssize_t Read;
  while ((Read = pread(Descriptor, Bytes.data(), Count, 0)) < 0 && errno == EINTR) {
  }
  if (Read < 0) RefuseForErrno();
  Bytes.resize(static_cast<std::size_t>(Read));
  return Bytes;
}

// The whole file when it has at most Limit bytes; one byte more shows that it is longer.
QByteArray ReadAtMost(int Descriptor, std::size_t Limit) {
  QByteArray Bytes(static_cast<qsizetype>(Limit + 1), '\0');
  qsizetype Filled = 0;
  while (Filled < Bytes.size()) {
    const ssize_t Read =
        read(Descriptor, Bytes.data() + Filled, static_cast<std::size_t>(Bytes.size() - Filled));
    if (Read < 0 && errno == EINTR) continue;
    if (Read < 0) RefuseForErrno();
    if (Read == 0) break;
    Filled += Read;
  }
  Bytes.truncate(Filled);
  return Bytes;
}

QImage DecodeBitmap(int Descriptor, const char* Format) {
  QFile File;
  if (!File.open(Descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
    Refuse(File.errorString().toStdString());
  }
  QImageReader Reader(&File, Format);
  Reader.setAutoDetectImageFormat(false);
  const QSize Size = Reader.size();
  // Qt's BMP decoder gives no size above 16384 x 16384 pixels (MaxBitmapPixels, below the
  // budget), libpng none above a million pixels a side.
  if (!Size.isValid()) {
    Refuse("a " + QByteArray(Format).toUpper().toStdString() +
           " image whose size cannot be read: damaged, or more pixels than its decoder takes");
  }
  RequireWithinBudget(Size.width(), Size.height());
  QImageReader::setAllocationLimit(AllocationLimitMiB);
  QImage Image = Reader.read();
  // Within the budget, so out of memory or damaged data: the reader does not say which.
  if (Image.isNull()) {
    Refuse(ShownText(Reader.errorString().toStdString()) + " (" +
           Pixels(Size.width(), Size.height()) + ")");
  }
  return Image;
}

QImage DrawSvg(int Descriptor, const struct stat& Status) {
  if (static_cast<std::uint64_t>(Status.st_size) > MaxSvgBytes) {
    Refuse("an SVG of more than " + std::to_string(MaxSvgBytes) + " bytes");
  }
  const QByteArray Bytes = ReadAtMost(Descriptor, MaxSvgBytes);
  if (const auto Refusal = SvgRefusal(Bytes)) Refuse(*Refusal);
  // The bytes, not the name: without a file name the renderer has no folder to look in.
  QSvgRenderer Svg(Bytes);
  if (!Svg.isValid()) Refuse("not a PNG, BMP or SVG image");
  const std::int64_t Width = std::int64_t{Svg.defaultSize().width()} * SvgScale;
  const std::int64_t Height = std::int64_t{Svg.defaultSize().height()} * SvgScale;
  RequireWithinBudget(Width, Height);
  // Grey: a quarter of the memory of colour, and what the reader scans.
  QImage Image(static_cast<int>(Width), static_cast<int>(Height), QImage::Format_Grayscale8);
  if (Image.isNull()) Refuse("out of memory for " + Pixels(Width, Height));
  Image.fill(Qt::white);
  {
    QPainter Painter(&Image);
    Svg.render(&Painter);
  }
  return Image;
}

}  // namespace

QImage LoadCheckedImage(const QString& Name) {
  struct stat Status {};
  const TFileDescriptor File = OpenRegularFile(Name, Status);
  const std::string Start = FirstBytes(File.Get(), PngSignature.size());
  if (Start == PngSignature) return DecodeBitmap(File.Get(), "png");
  if (Start.compare(0, BmpSignature.size(), BmpSignature) == 0)
    return DecodeBitmap(File.Get(), "bmp");
  if (Name.endsWith(".svg", Qt::CaseInsensitive)) return DrawSvg(File.Get(), Status);
  Refuse("not a PNG, BMP or SVG image");
}
