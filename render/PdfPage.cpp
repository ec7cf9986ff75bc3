#include "PdfPage.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <string>

namespace {

constexpr double PointsPerInch = 72;

std::string Pixels(std::int64_t Width, std::int64_t Height) {
  return std::to_string(Width) + " × " + std::to_string(Height) + " pixels";
}

}  // namespace

TPdfPage DrawPdfPage(const QByteArray& Pdf, int DotsPerInch, std::int64_t MaxPixels) {
  TPdfPage Page;
  QByteArray Bytes = Pdf;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::ReadOnly);
  QPdfDocument Document;
  Document.load(&Buffer);
  if (Document.status() != QPdfDocument::Status::Ready || Document.pageCount() < 1) {
    Page.Refusal = "a PDF that cannot be read: damaged, truncated or encrypted";
    return Page;
  }
  const QSizeF Points = Document.pagePointSize(0);
  const auto Width = static_cast<std::int64_t>(Points.width() / PointsPerInch * DotsPerInch + 0.5);
  const auto Height = static_cast<std::int64_t>(Points.height() / PointsPerInch * DotsPerInch + 0.5);
  if (Width <= 0 || Height <= 0) {
    Page.Refusal = "a PDF page of " + Pixels(Width, Height);
    return Page;
  }
  if (Width > MaxPixels / Height) {
    Page.Refusal = "too large: " + Pixels(Width, Height) + ", more than the " +
                   std::to_string(MaxPixels) + " the check reads";
    return Page;
  }
  const QImage Drawn = Document.render(0, QSize(static_cast<int>(Width), static_cast<int>(Height)));
  // The page is transparent where nothing is drawn: on white, as on paper.
  QImage Grey(static_cast<int>(Width), static_cast<int>(Height), QImage::Format_Grayscale8);
  if (Drawn.isNull() || Grey.isNull()) {
    Page.Refusal = "out of memory for " + Pixels(Width, Height);
    return Page;
  }
  Grey.fill(Qt::white);
  {
    QPainter Painter(&Grey);
    Painter.drawImage(0, 0, Drawn);
  }
  Page.Image = std::move(Grey);
  return Page;
}
