// A drawing surface on a QImage for bitmap output: bars are written straight into the
// pixels, since a painter fill per bar costs far more than the bars themselves; a painter
// is opened only for text and for pixel formats not written here.
//
// On an 8-bit grey image (Format_Grayscale8, a quarter of the bytes of 32-bit pixels, for
// pictures that become PNG) every pixel is the grey the same drawing leaves on a 32-bit
// image: Qt's own painter blends text into grey a level off here and there, so text is
// composed here from glyphs rasterised on 32-bit pixels. What only a painter could draw
// on grey (text in a font that lacks a character, an opaque text background, colour) is
// drawn, but reported by LostPixels().
#pragma once

#include <QImage>
#include <QPainter>
#include <optional>
#include <vector>

#include "GlyphMasks.h"
#include "QtSurface.h"

class TImageCanvas : public TQtCanvas {
 public:
  // What the drawing goes over: the image's pixels as they are, or white, which the surface
  // writes itself in place of whatever the image holds. Over white, the bars are kept until
  // anything else draws (text) or the surface is destroyed, and then every pixel is written
  // once, row after row: whitening the image first writes the bars' pixels twice, and a bar
  // filled down its height touches a new cache line at every row.
  enum class TBackground { Kept, White };

  // Resolution from the image's dots per metre.
  explicit TImageCanvas(QImage& Image);
  // A given resolution, also for an empty image, which keeps no dots per metre: the
  // surface measures text and reports sizes without drawing anything.
  TImageCanvas(QImage& Image, TResolution Resolution, TBackground Background = TBackground::Kept);
  // Finishes the image: white and the bars are written by now at the latest.
  ~TImageCanvas() override;

  // Whether a grey image may hold pixels other than the grey of the same drawing on a
  // 32-bit image: something in colour was drawn, or a painter drew straight into it.
  bool LostPixels() const { return FLostPixels; }

  void SetBkMode(TBackgroundMode Mode) override;
  void TextOut(std::int32_t X, std::int32_t Y, std::string_view Text) override;

 protected:
  QPainter* Painter() override;
  void FillDeviceRect(const QRect& Rect, QRgb Color) override;
  // Text is composed from glyph masks kept per thread (GlyphMasks.h), so that a new
  // string costs no rasterising. Strings those cannot reproduce (turns other than a
  // quarter, a pen before the image's edge, colour glyphs) are kept whole as a finished
  // mask, made from the string drawn on white, which serves every repaint and copy of the
  // same barcode. A string that may
  // reach beyond the image is then drawn only where it meets the image.
  void DrawTextRun(QPainter& Target, const TTextRun& Run) override;
  // Composes glyph masks straight into the pixels, with no painter opened for them.
  bool ComposeTextRun(const TTextRun& Run) override;
  bool CanDraw() override;

 private:
  struct TFill {
    QRect Rect;  // inside the image
    quint32 Pixel;
  };

  // Writes the white background, with the fills kept for it, if it is still due.
  void WriteBackground();
  // The grey of Color on a grey image; a colour is drawn as its green and counted lost.
  quint32 GreyPixel(QRgb Color);
  // Draws a string's finished mask into a grey image through a 32-bit copy of the pixels
  // under it, exactly as into a 32-bit image.
  void DrawMaskOnGrey(const QImage& Coverage, QPoint At, bool Multiply);

  QImage& FImage;
  bool FWhiteDue = false;
  std::vector<TFill> FFills;  // while the white background is due
  // Text composed into each row as the background is written, when it came before
  // anything else that needs the pixels.
  std::vector<TPlacedText> FPendingText;
  std::optional<QPainter> FPainter;
  // Set when the image's format admits no painter (indexed, monochrome): every fill would
  // try, and warn, again.
  bool FNoPainter = false;
  bool FGrey = false;
  bool FOpaqueText = true;  // as a surface's background mode starts
  bool FTextComposed = false;  // by DrawTextRun, during a TextOut on a grey image
  bool FLostPixels = false;
};

// Dots per metre for a resolution in units per inch, and back, as QImage keeps them.
int ToDotsPerMetre(int UnitsPerInch);
int ToUnitsPerInch(int DotsPerMetre);
