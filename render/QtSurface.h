// The drawing surface over Qt: a QPainter on a widget, a QImage or a QPrinter. Keeps the
// surface state the renderer relies on (brush, alignment, fonts by handle, map mode,
// viewport origin) itself, and touches the painter's own state only for one call at a time.
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QPoint>
#include <QRawFont>
#include <QRect>
#include <QRectF>
#include <QRgb>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Surface.h"

class QPainter;

// Units per inch of the primary screen; 96 in both directions where there is none (no GUI
// application, no screen).
TResolution DisplayResolution();

class TQtCanvas : public TCanvas {
 public:
  // Painter must stay active for the life of the surface.
  explicit TQtCanvas(QPainter& Painter);
  ~TQtCanvas() override;
  TQtCanvas(const TQtCanvas&) = delete;
  TQtCanvas& operator=(const TQtCanvas&) = delete;

  // The paint device's logical resolution.
  TResolution Resolution() const override;
  TResolution ScreenResolution() const override;

  TColor BrushColor() const override;
  void SetBrushColor(TColor Color) override;
  TBrushStyle BrushStyle() const override;
  void SetBrushStyle(TBrushStyle Style) override;
  // Both corners go through the map mode; then, in each device axis, the first corner's
  // pixel is filled and the second corner's is not. A clear brush fills nothing.
  void FillRect(const TRect& Rect) override;

  // The surface's own font: face (UTF-8) and cell height, ascent plus descent, as the
  // height of a font is understood by the renderer. Selects that font.
  void SetFontName(const std::string& FaceName) override;
  void SetFontHeight(std::int32_t CellHeight) override;
  // Height of the selected font's cell; the same for every string.
  std::int32_t TextHeight(std::string_view Text) override;
  // Advance of Text (Windows-1252) in the selected font, as TextOut lays it, rounded up.
  std::int32_t TextWidth(std::string_view Text) override;

  std::uint32_t TextAlign() const override;
  std::uint32_t SetTextAlign(std::uint32_t Align) override;
  void SetBkColor(TColor Color) override;
  void SetBkMode(TBackgroundMode Mode) override;

  // Fonts by handle; the surface's own font has a handle too (the one SelectFont returns
  // the first time). Deleting the selected font or the own font does nothing.
  TFontHandle CreateFont(const TFontDescription& Font) override;
  TFontHandle SelectFont(TFontHandle Font) override;
  // Text is Windows-1252, drawn in black with the selected font, placed by the current
  // alignment and turned by the font's escapement about the reference point (X, Y).
  void TextOut(std::int32_t X, std::int32_t Y, std::string_view Text) override;
  void DeleteFont(TFontHandle Font) override;

  // MM_TEXT is device pixels; MM_LOMETRIC and MM_HIMETRIC are 0.1 mm and 0.01 mm with y
  // upwards; every other mode is kept as a number and draws like MM_TEXT.
  int MapMode() const override;
  int SetMapMode(int Mode) override;

  // The device pixel where logical (0, 0) lies.
  void SetViewportOrigin(std::int32_t X, std::int32_t Y);
  // The surface's own font by its size in points at the device's vertical resolution;
  // selects that font.
  void SetFontPoints(const std::string& FaceName, int Points);

 protected:
  // For surfaces that open a painter only when they need one; they override Painter().
  explicit TQtCanvas(TResolution Resolution);

  // The painter to draw with, or none when there is nothing to draw on.
  virtual QPainter* Painter();
  // Fills Rect (device pixels, not empty) with Color.
  virtual void FillDeviceRect(const QRect& Rect, QRgb Color);

  // A string laid out in one font, ready to be drawn in black.
  struct TTextRun {
    const QString& Text;
    const std::string& Face;
    int EmPixels = 0;  // device pixels
    // The glyphs as a painter draws them; made only once ComposeTextRun declined (null
    // until then), since a glyph run allocates.
    const QGlyphRun* Glyphs = nullptr;
    // What Glyphs holds, as it was laid out: a glyph run hands out copies only.
    const QRawFont& Font;
    const quint32* GlyphIndexes = nullptr;
    const QPointF* Positions = nullptr;  // from the pen, in the text's own frame
    int Count = 0;
    QPointF Pen;         // start of the baseline, device pixels
    double Degrees = 0;  // Qt's sense: clockwise
    QRectF Cell;         // the text's cell in its own frame, the pen at (0, 0)
  };
  virtual void DrawTextRun(QPainter& Target, const TTextRun& Run);
  // Draws Run without a painter where the surface writes its pixels itself; false leaves
  // it to DrawTextRun. Tried first: opening a painter costs more than a barcode's text.
  virtual bool ComposeTextRun(const TTextRun& Run);
  // Whether TextOut can draw anything, asked before the text is laid out; by default
  // whether there is a painter.
  virtual bool CanDraw();

 private:
  struct TFontEntry {
    TFontHandle Handle = 0;
    std::string Face;
    int EmPixels = 0;  // logical units
    int Escapement = 0;
    QFont Font;
    QRawFont Raw;  // made when first drawn or measured
  };

  QPoint ToDevice(std::int32_t X, std::int32_t Y) const;
  int UnitsPerInchY() const;
  // The em of a font asked for by height: a cell when positive, the em itself when
  // negative, the default size when 0.
  int EmForHeight(const std::string& FaceName, std::int32_t Height) const;
  // A font of that face and em, shared with a font of the surface where there is one.
  QFont FontFor(const std::string& Face, int EmPixels) const;
  TFontEntry& Selected();
  const QRawFont& RawFontOf(TFontEntry& Entry);
  TFontEntry* Find(TFontHandle Font);
  void SetOwnFont(std::string FaceName, int EmPixels);

  QPainter* FPainter = nullptr;
  TResolution FResolution;
  TColor FBrushColor = clWhite;
  TBrushStyle FBrushStyle = TBrushStyle::bsSolid;
  std::uint32_t FTextAlign = TA_LEFT | TA_TOP;
  TColor FBkColor = clWhite;
  TBackgroundMode FBkMode = TBackgroundMode::Opaque;
  int FMapMode = MM_TEXT;
  double FScaleX = 1.0;  // device pixels per logical unit
  double FScaleY = 1.0;
  QPoint FOrigin;
  std::vector<TFontEntry> FFonts;  // the own font first
  int FOwnCellHeight = 0;          // 0 when the own font was sized otherwise
  TFontHandle FSelected = 0;
  TFontHandle FNextHandle = 0;
};
