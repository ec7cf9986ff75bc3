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
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BarLL.h"
#include "FileDescriptor.h"
#include "FileError.h"
#include "PngFile.h"
#include "SaveDestination.h"
#include "SavesInFlight.h"

namespace {

// The file beside the destination, in flight until it is renamed into place; removed
// otherwise. Its folder is held open (for its name only: O_PATH needs no right to read
// it) so that the file is created, renamed and removed in the same folder whatever
// happens to the folder's path meanwhile.
class TTemporaryFile {
 public:
  TTemporaryFile(const QString& FileName, const TSaveDestination& Destination)
      : FFolder(::open(Destination.Folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    if (!FFolder.IsOpen()) FailOnFile("Cannot create file", FileName, errno);
    const TCreated Created = SavesInFlight().CreateBeside(FFolder.Get(), Destination.Name, FName);
    if (Created.Descriptor < 0) FailSave("Cannot create file", FileName, Created.Error);
    File = TFileDescriptor(Created.Descriptor);
  }
  ~TTemporaryFile() {
    File = TFileDescriptor();
    if (!FRenamed) SavesInFlight().Remove(FFolder.Get(), FName);
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  void RenameOver(const QString& FileName, const std::string& Destination) {
    if (const int Error = SavesInFlight().Rename(FFolder.Get(), FName, Destination))
      FailSave("Cannot write file", FileName, Error);
    FRenamed = true;
  }

  TFileDescriptor File;

 private:
  TFileDescriptor FFolder;
  std::string FName;
  bool FRenamed = false;
};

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

struct TFileInProgress::TState {
  TState(const QString& Name, TSaveDestination To)
      : FileName(Name), Destination(std::move(To)), Temporary(Name, Destination) {}
  QString FileName;
  TSaveDestination Destination;
  TTemporaryFile Temporary;
};

TFileInProgress::TFileInProgress(const QString& FileName)
    : F(std::make_unique<TState>(FileName, SaveDestination(FileName))) {}

TFileInProgress::~TFileInProgress() = default;

void TFileInProgress::Append(const QByteArray& Bytes) {
  if (const int Error = WriteAll(F->Temporary.File.Get(), Bytes))
    FailSave("Cannot write file", F->FileName, Error);
}

void TFileInProgress::Commit(TDurability Durability) {
  const int Descriptor = F->Temporary.File.Get();
  // A replaced file keeps its permissions.
  if (F->Destination.Exists && ::fchmod(Descriptor, F->Destination.Mode) != 0)
    FailOnFile("Cannot write file", F->FileName, errno);
  if (Durability == TDurability::Synced && ::fdatasync(Descriptor) != 0)
    FailOnFile("Cannot write file", F->FileName, errno);
  // A file system may report a failed write only when the file is closed.
  if (::close(F->Temporary.File.Release()) != 0)
    FailOnFile("Cannot write file", F->FileName, errno);
  F->Temporary.RenameOver(F->FileName, F->Destination.Name);
}

void WriteFileAtomically(const QByteArray& Bytes, const QString& FileName, TDurability Durability) {
  TFileInProgress File(FileName);
  File.Append(Bytes);
  File.Commit(Durability);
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
  const std::string Error = SyncFolders({Folder}).front();
  if (!Error.empty()) throw EOverflow(Error);
}

std::vector<std::string> SyncFolders(const std::vector<QString>& Folders) {
  std::vector<std::string> Errors(Folders.size());
  // syncfs makes a whole file system reach the disk: one call for all its folders.
  std::map<dev_t, std::vector<std::size_t>> ByFileSystem;
  for (std::size_t Index = 0; Index < Folders.size(); ++Index) {
    struct stat Folder {};
    if (::stat(QFile::encodeName(Folders[Index]).constData(), &Folder) != 0) {
      Errors[Index] = FileErrorMessage("Cannot sync folder", Folders[Index], errno);
    } else {
      ByFileSystem[Folder.st_dev].push_back(Index);
    }
  }
  for (const auto& [FileSystem, Indexes] : ByFileSystem) {
    // A folder that went away since is its own failure; the next one serves the rest.
    for (auto Index = Indexes.begin(); Index != Indexes.end(); ++Index) {
      const QString& Folder = Folders[*Index];
      const TFileDescriptor Descriptor(
          ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
      if (!Descriptor.IsOpen()) {
        Errors[*Index] = FileErrorMessage("Cannot sync folder", Folder, errno);
        continue;
      }
      if (::syncfs(Descriptor.Get()) != 0) {
        const int Error = errno;
        for (; Index != Indexes.end(); ++Index)
          Errors[*Index] = FileErrorMessage("Cannot sync folder", Folders[*Index], Error);
      }
      break;
    }
  }
  return Errors;
}

void StopSaves() { SavesInFlight().Stop(); }

bool SavesStopped() { return SavesInFlight().Stopped(); }

void LetOversizedWritesFail() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}
