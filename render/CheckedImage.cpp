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
#include <utility>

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
constexpr std::string_view PdfSignature("%PDF-", 5);
constexpr double MillimetresPerInch = 25.4;
// Qt draws an SVG's millimetres at 90 pixels an inch.
constexpr double SvgUnitsPerInch = 90;
// A PDF is read whole into memory: mervane's largest pages are a few megabytes.
constexpr std::size_t MaxPdfBytes = std::size_t{64} << 20;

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

QImage DrawSvg(int Descriptor, const struct stat& Status, double* PixelsPerMM = nullptr) {
  if (static_cast<std::uint64_t>(Status.st_size) > MaxSvgBytes) {
    Refuse("an SVG of more than " + std::to_string(MaxSvgBytes) + " bytes");
  }
  const QByteArray Bytes = ReadAtMost(Descriptor, MaxSvgBytes);
  if (const auto Refusal = SvgRefusal(Bytes)) Refuse(*Refusal);
  if (PixelsPerMM != nullptr) *PixelsPerMM = SvgPixelsPerMM(Bytes);
  // The bytes, not the name: without a file name the renderer has no folder to look in.
  QSvgRenderer Svg(Bytes);
  if (!Svg.isValid()) Refuse("not a PNG, BMP, SVG or PDF image");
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

std::uint32_t BigEndian32(std::string_view Bytes, std::size_t At) {
  std::uint32_t Value = 0;
  for (std::size_t Index = 0; Index < 4; ++Index) {
    Value = (Value << 8) | static_cast<unsigned char>(Bytes[At + Index]);
  }
  return Value;
}

std::uint32_t LittleEndian32(std::string_view Bytes, std::size_t At) {
  std::uint32_t Value = 0;
  for (std::size_t Index = 4; Index-- > 0;) {
    Value = (Value << 8) | static_cast<unsigned char>(Bytes[At + Index]);
  }
  return Value;
}

std::string BytesAt(int Descriptor, std::size_t Count, off_t Offset) {
  std::string Bytes(Count, '\0');
  ssize_t Read;
  while ((Read = pread(Descriptor, Bytes.data(), Count, Offset)) < 0 && errno == EINTR) {
  }
  Bytes.resize(Read < 0 ? 0 : static_cast<std::size_t>(Read));
  return Bytes;
}

}  // namespace

double PngPixelsPerMM(int Descriptor) {
  // The chunks before the first IDAT, where pHYs must stand; a few dozen at most in any
  // PNG, so that a file of empty chunks is not walked to its end.
  constexpr int MostChunks = 64;
  off_t At = static_cast<off_t>(PngSignature.size());
  for (int Chunk = 0; Chunk < MostChunks; ++Chunk) {
    const std::string Header = BytesAt(Descriptor, 8, At);
    if (Header.size() < 8) return 0;
    const std::uint32_t Length = BigEndian32(Header, 0);
    const std::string_view Type = std::string_view(Header).substr(4, 4);
    if (Type == "IDAT" || Type == "IEND" || Length > 0x7FFFFFFFu) return 0;
    if (Type == "pHYs") {
      const std::string Data = BytesAt(Descriptor, 9, At + 8);
      // Unit 1 is the metre; 0 says only the pixels' aspect.
      if (Length != 9 || Data.size() < 9 || Data[8] != 1) return 0;
      return BigEndian32(Data, 0) / 1000.0;
    }
    At += static_cast<off_t>(Length) + 12;  // length, type, data, CRC
  }
  return 0;
}

double BmpPixelsPerMM(int Descriptor) {
  // The information header follows the 14 bytes of the file header; its horizontal
  // resolution stands at byte 24 of it, in pixels per metre, 0 where not given.
  const std::string Header = BytesAt(Descriptor, 14 + 28, 0);
  if (Header.size() < 42 || LittleEndian32(Header, 14) < 40) return 0;
  const auto PerMetre = static_cast<std::int32_t>(LittleEndian32(Header, 38));
  return PerMetre > 0 ? PerMetre / 1000.0 : 0;
}

double SvgPixelsPerMM(const QByteArray& Bytes) {
  // The root element's width in millimetres: mervane's pages, and any page drawn to size.
  const qsizetype Root = Bytes.indexOf("<svg");
  if (Root < 0) return 0;
  const qsizetype Close = Bytes.indexOf('>', Root);
  const QByteArray Tag = Bytes.mid(Root, Close < 0 ? -1 : Close - Root);
  const qsizetype Width = Tag.indexOf(" width=\"");
  if (Width < 0) return 0;
  const qsizetype Start = Width + 8;
  const qsizetype End = Tag.indexOf('"', Start);
  if (End < 0 || !Tag.mid(Start, End - Start).endsWith("mm")) return 0;
  return SvgScale * SvgUnitsPerInch / MillimetresPerInch;
}

namespace {

// A file cut short in a copy or a download: the decoder would only say that its data could
// not be read. A PNG ends with its IEND chunk; a BMP's header gives the file's size.
void RefuseTruncated(int Descriptor, const struct stat& Status, std::string_view Format) {
  const auto Size = static_cast<std::uint64_t>(Status.st_size);
  if (Format == "png") {
    constexpr std::string_view End("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    if (Size < End.size() + PngSignature.size() ||
        BytesAt(Descriptor, End.size(), static_cast<off_t>(Size - End.size())) != End) {
      Refuse("truncated: the PNG ends before its last chunk");
    }
    return;
  }
  const std::string Header = BytesAt(Descriptor, 6, 0);
  if (Header.size() < 6 || LittleEndian32(Header, 2) > Size) {
    Refuse("truncated: the BMP has fewer bytes than its header gives");
  }
}

QImage ReadPdf(int Descriptor, const struct stat& Status, TPdfPageDrawer DrawPage) {
  if (DrawPage == nullptr) Refuse("a PDF, which this program does not read");
  if (static_cast<std::uint64_t>(Status.st_size) > MaxPdfBytes) {
    Refuse("a PDF of more than " + std::to_string(MaxPdfBytes) + " bytes");
  }
  const QByteArray Bytes = ReadAtMost(Descriptor, MaxPdfBytes);
  TPdfPage Page = DrawPage(Bytes, PdfDotsPerInch, MaxCheckedPixels);
  if (!Page.Refusal.empty()) Refuse(Page.Refusal);
  return std::move(Page.Image);
}

}  // namespace

TCheckedImage LoadCheckedPicture(const QString& Name, TPdfPageDrawer DrawPdfPage) {
  struct stat Status {};
  const TFileDescriptor File = OpenRegularFile(Name, Status);
  const std::string Start = FirstBytes(File.Get(), PngSignature.size());
  if (Start.compare(0, PdfSignature.size(), PdfSignature) == 0) {
    return {ReadPdf(File.Get(), Status, DrawPdfPage), PdfDotsPerInch / MillimetresPerInch};
  }
  if (Start == PngSignature) {
    RefuseTruncated(File.Get(), Status, "png");
    return {DecodeBitmap(File.Get(), "png"), PngPixelsPerMM(File.Get())};
  }
  if (Start.compare(0, BmpSignature.size(), BmpSignature) == 0) {
    RefuseTruncated(File.Get(), Status, "bmp");
    return {DecodeBitmap(File.Get(), "bmp"), BmpPixelsPerMM(File.Get())};
  }
  if (Name.endsWith(".svg", Qt::CaseInsensitive)) {
    TCheckedImage Picture;
    Picture.Image = DrawSvg(File.Get(), Status, &Picture.PixelsPerMM);
    return Picture;
  }
  if (Status.st_size == 0) Refuse("an empty file");
  Refuse("not a PNG, BMP, SVG or PDF image");
}

QImage LoadCheckedImage(const QString& Name) { return LoadCheckedPicture(Name, nullptr).Image; }
