// Text drawn into an image of 32-bit pixels from glyphs rasterised once, composed like the
// bars. A barcode's text changes with every label while its glyphs recur: Qt rasterises
// every glyph of a new string afresh once its em exceeds its own glyph cache's limit, and
// a string keyed whole is never met again, which at 600 dpi and above cost more than the
// rest of the barcode.
//
// A glyph's pixels depend only on where inside a pixel its pen falls (and on the face, em,
// turn and the image's pixel format), as long as the turn is a quarter; so each glyph is
// rasterised alone, on white, by Qt itself, at a few steps of a pixel, and kept per
// thread: a new string costs no rasterising once its characters have been seen at their
// size and turn. Where Qt keeps glyphs itself (small ems) the steps are Qt's own, and the
// string comes out as Qt draws it, pixel for pixel but where glyphs share a pixel (there
// Qt's blend may round a level the other way). Larger glyphs move by at most 1/32 of a
// pixel to their step (GlyphMasks.cpp says how much that changes).
#pragma once

#include <QImage>
#include <QPointF>
#include <QRawFont>
#include <QRect>
#include <cstddef>
#include <memory>
#include <string>

struct TGlyphRunView {
  const QRawFont& Font;
  const std::string& Face;  // with EmPixels, names the font in the cache
  int EmPixels = 0;
  const quint32* Glyphs = nullptr;
  const QPointF* Positions = nullptr;  // from the pen, in the text's own frame
  int Count = 0;
  QPointF Pen;         // device pixels
  double Degrees = 0;  // Qt's sense: clockwise
  double CellHeight = 0;
};

// Draws Run in black into Image (32-bit pixels, opaque, no painter transform or clip in
// effect) as a painter translated to the pen and turned would; into an 8-bit grey image
// (Format_Grayscale8) as the grey of that drawing on 32-bit pixels. Glyphs that share a
// pixel combine there as Qt combines them. False, with nothing drawn, where the
// composition could differ from the painter's drawing beyond that: a turn other than a
// quarter, a glyph before the image's top or left edge, glyphs drawn in colour, or glyphs
// too large to keep.
bool DrawGlyphMasks(QImage& Image, const TGlyphRunView& Run);

// Rows of text composed at once: glyph after glyph, each over these rows, which stay in the
// processor's cache while the glyphs' masks are read in order.
constexpr int TextBandRows = 16;

// A string's glyphs placed over an image, to be composed row by row later: a surface that
// writes its background row after row composes the text into each row while that row is
// still in the processor's cache. The masks it points to are kept for it; it is made,
// used and destroyed on one thread.
class TPlacedText {
 public:
  TPlacedText();
  ~TPlacedText();
  TPlacedText(TPlacedText&& Other) noexcept;
  TPlacedText& operator=(TPlacedText&& Other) noexcept;
  TPlacedText(const TPlacedText&) = delete;
  TPlacedText& operator=(const TPlacedText&) = delete;

  // Places Run over Image (its size and format; its pixels are not read) as
  // DrawGlyphMasks draws it; false, with nothing placed, where that declines.
  bool Place(const QImage& Image, const TGlyphRunView& Run);
  // The part of the image the glyphs touch; empty when none.
  QRect Covered() const;
  // Composes the glyphs' rows From to To (inclusive) into Image, the image placed over or
  // one of its size and format, as DrawGlyphMasks composes them; best a band of
  // TextBandRows at a time.
  void ComposeRows(QImage& Image, int From, int To) const;

 private:
  struct TData;
  std::unique_ptr<TData> FData;
};

// How many glyph masks this thread has rasterised so far, for tests of what a new string
// costs.
std::size_t GlyphMasksMade();
