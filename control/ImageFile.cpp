#include "ImageFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <QImageWriter>
#include <QSaveFile>
#include <csignal>

#include "BarLL.h"

namespace {

// Longer names are shown with their middle cut out: the folder's start and the file's own
// name stay readable, and a message stays a message.
constexpr qsizetype ShownNameLength = 80;

// The kernel gives up after this many links on one path; the save file follows more, and
// when it gives up it replaces the last link instead of writing through it.
constexpr int MaxLinkDepth = 40;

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

// The save file writes a new file beside the old one and renames it over the old one. That
// would replace a pipe or a device node by a regular file, so anything that exists and is
// not a regular file at the end of its links stays out of reach. A name that leads nowhere
// yet is created, at the end of its links, as a shell's redirection would.
void RequireRegularOrNew(const QString& FileName) {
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
}

// Passes the image writer's output on to the file and tells the writer that every write
// succeeded. A writer that sees a failed write gives up with a reason of its own ("Unknown
// error"), and the PNG library prints its own line to stderr besides; the file keeps the
// real reason ("No space left on device") for the message.
class TFileSink final : public QIODevice {
 public:
  explicit TFileSink(QFileDevice& File) : File(File) { open(QIODevice::WriteOnly); }

  bool WriteFailed() const { return Failed; }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* Data, qint64 Size) override {
    // A write that stops short (the disk filled up under it) says nothing about why; the
    // next one, for the rest, fails with the reason.
    for (qint64 Done = 0; !Failed && Done < Size;) {
      const qint64 Written = File.write(Data + Done, Size - Done);
      if (Written <= 0) Failed = true;
      Done += Written;
    }
    return Size;
  }

 private:
  QFileDevice& File;
  bool Failed = false;
};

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

void WriteImageFile(const QImage& Image, const QString& FileName, const QByteArray& Format) {
  const QByteArray Chosen = Format.isEmpty() ? ImageFormatOf(FileName) : Format.toLower();
  if (Chosen != "bmp" && Chosen != "png") {
    Fail("Cannot write file", FileName, "unknown image format (use .bmp or .png)");
  }
  RequireRegularOrNew(FileName);
  // The BMP writer keeps palettes of 8 bits and less and writes everything else with 24
  // bits per pixel, which is what a BMP of ours must have.
  const QImage Written = Chosen == "bmp" ? Image.convertToFormat(QImage::Format_RGB32) : Image;

  QSaveFile File(FileName);
  // Unbuffered, so that each write reaches the disk while its failure can still be told
  // apart from a short write; the writers hand over rows and chunks, not single bytes.
  if (!File.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    Fail("Cannot create file", FileName, File.errorString());
  TFileSink Sink(File);
  QImageWriter Writer(&Sink, Chosen);
  const bool Encoded = Writer.write(Written);
  if (Sink.WriteFailed() || File.error() != QFileDevice::NoError) {
    // Cancelling sets a reason of its own.
    const QString Reason = File.errorString();
    File.cancelWriting();
    Fail("Cannot write file", FileName, Reason);
  }
  if (!Encoded) {
    File.cancelWriting();
    Fail("Cannot write file", FileName, Writer.errorString());
  }
  if (!File.commit()) Fail("Cannot write file", FileName, File.errorString());
}

void LetOversizedWritesFail() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}
