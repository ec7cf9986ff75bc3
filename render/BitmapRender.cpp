#include "BitmapRender.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

#include "ImageSurface.h"
#include "RecordedDrawing.h"

namespace {

std::int64_t ImageExtent(std::int32_t Margin, std::int32_t Drawing) {
  return 2 * std::int64_t{Margin} + Drawing;
}

// Pictures above this size get memory of their own from the system (mapped afresh, not
// taken from the heap), and every page of it faults in again at each drawing: at 1200 dpi
// that cost fifteen times the drawing itself. Their buffers are kept for the next picture
// instead; the smaller ones come from the heap, which keeps its pages.
constexpr std::size_t LargeImageBytes = std::size_t{16} << 20;
// Kept buffers, and the largest one kept: enough for a batch on every core, and never
// more than a few pictures' worth of memory held back.
constexpr std::size_t KeptBuffers = 4;
constexpr std::size_t LargestKeptBytes = std::size_t{256} << 20;

struct TBuffer {
  uchar* Data = nullptr;
  std::size_t Bytes = 0;
};

class TBufferPool {
 public:
  // A buffer of at least Bytes, a kept one when one is large enough; null when out of memory.
  TBuffer Take(std::size_t Bytes) {
    {
      const std::lock_guard<std::mutex> Lock(FLock);
      const auto Found = std::find_if(FBuffers.begin(), FBuffers.end(),
                                      [Bytes](const TBuffer& Buffer) { return Buffer.Bytes >= Bytes; });
      if (Found != FBuffers.end()) {
        const TBuffer Buffer = *Found;
        FBuffers.erase(Found);
        return Buffer;
      }
    }
    return {static_cast<uchar*>(std::malloc(Bytes)), Bytes};
  }

  void Give(TBuffer Buffer) {
    if (Buffer.Bytes <= LargestKeptBytes) {
      const std::lock_guard<std::mutex> Lock(FLock);
      if (FBuffers.size() < KeptBuffers) {
        FBuffers.push_back(Buffer);
        return;
      }
    }
    std::free(Buffer.Data);
  }

 private:
  std::mutex FLock;
  std::vector<TBuffer> FBuffers;
};

// Never destroyed: an image may outlive every static object of the program.
TBufferPool& Buffers() {
  static TBufferPool* const Pool = new TBufferPool;
  return *Pool;
}

int BytesPerPixel(QImage::Format Format) { return Format == QImage::Format_Grayscale8 ? 1 : 4; }

// An image on a kept buffer; the buffer goes back when the last copy of the image is gone,
// on whichever thread that is.
QImage LargeImage(int Width, int Height, QImage::Format Format) {
  // Rows start on 32-bit boundaries, as in an image that allocates its own pixels.
  const qsizetype Stride = (Width * qsizetype{BytesPerPixel(Format)} + 3) / 4 * 4;
  auto* Buffer = new TBuffer(Buffers().Take(static_cast<std::size_t>(Stride) * static_cast<std::size_t>(Height)));
  if (!Buffer->Data) {
    delete Buffer;
    return {};
  }
  return QImage(
      Buffer->Data, Width, Height, Stride, Format,
      [](void* Info) {
        std::unique_ptr<TBuffer> Returned(static_cast<TBuffer*>(Info));
        Buffers().Give(*Returned);
      },
      Buffer);
}

}  // namespace

QImage RenderBitmap(const TDrawCallback& Draw, std::int32_t Margin, TResolution Resolution,
                    QImage::Format Format) {
  if (Format != QImage::Format_Grayscale8) Format = QImage::Format_RGB32;
  TSize Size;
  // The renderer runs once, on a surface that measures; the picture gets the same calls.
  QImage Empty;
  TImageCanvas Measure(Empty, Resolution);
  TReplayableCanvas Recording(Measure);
  Draw(Recording, Margin, Margin, Size);
  const std::int64_t Width = ImageExtent(Margin, Size.Width);
  const std::int64_t Height = ImageExtent(Margin, Size.Height);
  if (Width <= 0 || Height <= 0 || Width > MaxBitmapPixels / std::max<std::int64_t>(Height, 1)) {
    throw EOverflow(
        QString("Bitmap: no image of %1 x %2 pixels").arg(Width).arg(Height).toStdString());
  }
  // Not whitened here: the surface writes the white with the bars, once per pixel.
  const bool Large =
      static_cast<std::uint64_t>(Width * Height) * BytesPerPixel(Format) > LargeImageBytes;
  QImage Bitmap = Large ? LargeImage(static_cast<int>(Width), static_cast<int>(Height), Format)
                        : QImage(static_cast<int>(Width), static_cast<int>(Height), Format);
  if (Bitmap.isNull()) {
    throw EOverflow(
        QString("Bitmap: out of memory for %1 x %2 pixels").arg(Width).arg(Height).toStdString());
  }
  Bitmap.setDotsPerMeterX(ToDotsPerMetre(Resolution.X));
  Bitmap.setDotsPerMeterY(ToDotsPerMetre(Resolution.Y));
  bool Lost = false;
  {
    TImageCanvas Canvas(Bitmap, Resolution, TImageCanvas::TBackground::White);
    Recording.Replay(Canvas);
    Lost = Canvas.LostPixels();
  }
  if (Lost) {
    Bitmap = QImage();  // its buffer may serve the drawing again
    return RenderBitmap(Draw, Margin, Resolution, QImage::Format_RGB32);
  }
  return Bitmap;
}
