#include "QtSurface.h"

#include <QColor>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QScreen>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "Cp1252.h"
#include "FontSize.h"
#include "KeptFonts.h"

namespace {

constexpr TResolution FallbackResolution = {96, 96};
constexpr int PointsPerInch = 72;
// The size a surface's own font has before anybody sets one, as on a fresh device context.
constexpr int DefaultFontPoints = 8;
constexpr TFontHandle OwnFontHandle = 1;

QRgb ToRgb(TColor Color) {
  // TColor is 0x00BBGGRR.
  return qRgb(static_cast<int>(Color & 0xFF), static_cast<int>((Color >> 8) & 0xFF),
              static_cast<int>((Color >> 16) & 0xFF));
}

int EmForPoints(int Points, int UnitsPerInch) {
  return std::max(1, static_cast<int>(std::lround(double(Points) * UnitsPerInch / PointsPerInch)));
}

int CellHeightOf(const QFont& Font) {
  return static_cast<int>(std::lround(QFontMetricsF(Font).height()));
}

// The renderer sizes fonts by their cell (ascent plus descent), Qt by their em. The em is
// found by measuring; the answers are kept, since every drawing asks again for the same
// few heights.
int EmForCellHeight(const std::string& Face, int CellHeight) {
  static std::mutex CacheLock;
  static std::map<std::pair<std::string, int>, int> Cache;
  const std::lock_guard<std::mutex> Lock(CacheLock);
  const auto Key = std::make_pair(Face, CellHeight);
  if (const auto Found = Cache.find(Key); Found != Cache.end()) return Found->second;

  const int Em =
      EmForCell(CellHeight, [&Face](int Em) { return CellHeightOf(MakeFont(Face, Em)); });
  Cache.emplace(Key, Em);
  return Em;
}

// Horizontal and vertical offsets of the text's origin from the reference point, in the
// text's own frame (x along the text, y down the glyphs, 0 at the baseline).
double AlignedLeft(std::uint32_t Align, double Width) {
  switch (Align & TA_CENTER) {
    case TA_CENTER:
      return -Width / 2;
    case TA_RIGHT:
      return -Width;
    default:
      return 0;
  }
}

double AlignedBaseline(std::uint32_t Align, double Ascent, double Descent) {
  switch (Align & TA_BASELINE) {
    case TA_BASELINE:
      return 0;
    case TA_BOTTOM:
      return -Descent;
    default:
      return Ascent;
  }
}

// A short string as glyphs of one font, one per character, each advancing by its own
// width: no shaping and no kerning, as a device context writes text, and much cheaper
// than laying the string out twice (once to measure, once to draw).
struct TGlyphLine {
  static constexpr int Capacity = 64;
  std::array<quint32, Capacity> Glyphs{};
  std::array<QPointF, Capacity> Positions{};
  int Count = 0;
  double Width = 0;

  // False when the font lacks a character or the string is too long.
  bool Lay(const QRawFont& Font, const QString& Text) {
    if (!Font.isValid() || Text.size() > Capacity) return false;
    Count = Capacity;
    if (!Font.glyphIndexesForChars(Text.constData(), static_cast<int>(Text.size()), Glyphs.data(),
                                   &Count)) {
      return false;
    }
    if (std::find(Glyphs.begin(), Glyphs.begin() + Count, 0u) != Glyphs.begin() + Count)
      return false;
    std::array<QPointF, Capacity> Advances;
    if (!Font.advancesForGlyphIndexes(Glyphs.data(), Advances.data(), Count)) return false;
    QPointF Pen;
    for (int Index = 0; Index < Count; ++Index) {
      Positions[Index] = Pen;
      Pen += Advances[Index];
    }
    Width = Pen.x();
    return true;
  }
};

// Restores what TextOut changes on a painter it does not own.
class TPainterStateGuard {
 public:
  explicit TPainterStateGuard(QPainter& Painter) : FPainter(Painter) { FPainter.save(); }
  ~TPainterStateGuard() { FPainter.restore(); }
  TPainterStateGuard(const TPainterStateGuard&) = delete;
  TPainterStateGuard& operator=(const TPainterStateGuard&) = delete;

 private:
  QPainter& FPainter;
};

TResolution DeviceResolution(const QPainter& Painter) {
  const QPaintDevice* Device = Painter.device();
  if (!Device) return {};
  return {Device->logicalDpiX(), Device->logicalDpiY()};
}

}  // namespace

TResolution DisplayResolution() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return FallbackResolution;
  const QScreen* Screen = QGuiApplication::primaryScreen();
  if (!Screen) return FallbackResolution;
  return {static_cast<std::int32_t>(std::lround(Screen->logicalDotsPerInchX())),
          static_cast<std::int32_t>(std::lround(Screen->logicalDotsPerInchY()))};
}

TQtCanvas::TQtCanvas(QPainter& Painter) : TQtCanvas(DeviceResolution(Painter)) {
  FPainter = &Painter;
}

TQtCanvas::TQtCanvas(TResolution Resolution) : FResolution(Resolution) {
  const int Em = EmForPoints(DefaultFontPoints, UnitsPerInchY());
  FFonts.push_back({OwnFontHandle, std::string(), Em, 0, KeptFont(std::string(), Em), QRawFont()});
  FSelected = OwnFontHandle;
  FNextHandle = OwnFontHandle + 1;
}

TQtCanvas::~TQtCanvas() = default;

TResolution TQtCanvas::Resolution() const { return FResolution; }

TResolution TQtCanvas::ScreenResolution() const { return DisplayResolution(); }

TColor TQtCanvas::BrushColor() const { return FBrushColor; }

void TQtCanvas::SetBrushColor(TColor Color) { FBrushColor = Color; }

TBrushStyle TQtCanvas::BrushStyle() const { return FBrushStyle; }

void TQtCanvas::SetBrushStyle(TBrushStyle Style) { FBrushStyle = Style; }

void TQtCanvas::FillRect(const TRect& Rect) {
  if (FBrushStyle == TBrushStyle::bsClear) return;
  const QPoint First = ToDevice(Rect.Left, Rect.Top);
  const QPoint Second = ToDevice(Rect.Right, Rect.Bottom);
  // The first corner's pixel is in, the second's out, in whichever direction they lie.
  const auto Span = [](int From, int To) {
    return From <= To ? std::make_pair(From, To) : std::make_pair(To + 1, From + 1);
  };
  const auto [Left, Right] = Span(First.x(), Second.x());
  const auto [Top, Bottom] = Span(First.y(), Second.y());
  if (Left == Right || Top == Bottom) return;
  FillDeviceRect(QRect(Left, Top, Right - Left, Bottom - Top), ToRgb(FBrushColor));
}

void TQtCanvas::SetFontName(const std::string& FaceName) {
  // A height given as a cell stays that cell in the new face.
  const int Em =
      FOwnCellHeight > 0 ? EmForCellHeight(FaceName, FOwnCellHeight) : FFonts.front().EmPixels;
  SetOwnFont(FaceName, Em);
}

void TQtCanvas::SetFontHeight(std::int32_t CellHeight) {
  const std::string Face = FFonts.front().Face;
  FOwnCellHeight = std::max(0, CellHeight);
  SetOwnFont(Face, EmForHeight(Face, CellHeight));
}

void TQtCanvas::SetFontPoints(const std::string& FaceName, int Points) {
  FOwnCellHeight = 0;
  SetOwnFont(FaceName, EmForPoints(Points, UnitsPerInchY()));
}

std::int32_t TQtCanvas::TextHeight(std::string_view) {
  TFontEntry& Entry = Selected();
  const QRawFont& Raw = RawFontOf(Entry);
  if (!Raw.isValid()) return CellHeightOf(Entry.Font);
  return static_cast<std::int32_t>(std::lround(Raw.ascent() + Raw.descent()));
}

std::int32_t TQtCanvas::TextWidth(std::string_view Text) {
  TFontEntry& Entry = Selected();
  const QString String = FromCp1252(Text);
  TGlyphLine Line;
  const double Width = Line.Lay(RawFontOf(Entry), String)
                           ? Line.Width
                           : QFontMetricsF(Entry.Font).horizontalAdvance(String);
  return static_cast<std::int32_t>(std::ceil(Width));
}

std::uint32_t TQtCanvas::TextAlign() const { return FTextAlign; }

std::uint32_t TQtCanvas::SetTextAlign(std::uint32_t Align) {
  return std::exchange(FTextAlign, Align);
}

void TQtCanvas::SetBkColor(TColor Color) { FBkColor = Color; }

void TQtCanvas::SetBkMode(TBackgroundMode Mode) { FBkMode = Mode; }

TFontHandle TQtCanvas::CreateFont(const TFontDescription& Font) {
  const int Em = EmForHeight(Font.FaceName, Font.Height);
  const TFontHandle Handle = FNextHandle++;
  FFonts.push_back(
      {Handle, Font.FaceName, Em, Font.Escapement, FontFor(Font.FaceName, Em), QRawFont()});
  return Handle;
}

TFontHandle TQtCanvas::SelectFont(TFontHandle Font) {
  if (!Find(Font)) return 0;
  return std::exchange(FSelected, Font);
}

void TQtCanvas::DeleteFont(TFontHandle Font) {
  if (Font == OwnFontHandle || Font == FSelected) return;
  FFonts.erase(std::remove_if(FFonts.begin(), FFonts.end(),
                              [Font](const TFontEntry& Entry) { return Entry.Handle == Font; }),
               FFonts.end());
}

void TQtCanvas::TextOut(std::int32_t X, std::int32_t Y, std::string_view Text) {
  if (Text.empty() || !CanDraw()) return;
  TFontEntry& Entry = Selected();
  // The font's size is in logical units; glyphs are drawn upright in device pixels, so
  // that a y-up map mode does not mirror them. No larger em than a font is ever measured
  // at: Qt's metrics overflow not far above it.
  int DeviceEm = Entry.EmPixels;
  if (FScaleY != 1.0) {
    const long Scaled = std::lround(Entry.EmPixels * std::abs(FScaleY));
    DeviceEm = static_cast<int>(std::clamp<long>(Scaled, 1, LargestEm));
  }
  // Copies of Qt's fonts only where they differ: even a shared copy costs two atomic
  // operations, which add up over the strings of a small drawing.
  const QRawFont& EntryRaw = RawFontOf(Entry);
  std::optional<QRawFont> Scaled;
  if (DeviceEm != Entry.EmPixels) {
    Scaled.emplace(EntryRaw);
    Scaled->setPixelSize(DeviceEm);
  }
  const QRawFont& Raw = Scaled ? *Scaled : EntryRaw;
  const QString String = FromCp1252(Text);
  TGlyphLine Line;
  const bool Laid = Line.Lay(Raw, String);

  std::optional<QFont> Font;  // only for strings the raw font cannot lay out
  double Width = Line.Width;
  double Ascent = Raw.ascent();
  double Descent = Raw.descent();
  if (!Laid) {
    Font.emplace(Entry.Font);
    Font->setPixelSize(DeviceEm);
    const QFontMetricsF Metrics(*Font);
    Width = Metrics.horizontalAdvance(String);
    Ascent = Metrics.ascent();
    Descent = Metrics.descent();
  }
  const double Left = AlignedLeft(FTextAlign, Width);
  const double Baseline = AlignedBaseline(FTextAlign, Ascent, Descent);

  // Escapement is counter-clockwise on the page; Qt turns clockwise with y downwards.
  const double Degrees = -Entry.Escapement / 10.0;
  const QRectF Cell(Left, Baseline - Ascent, Width, Ascent + Descent);
  const QPoint Reference = ToDevice(X, Y);
  const QTransform Turn = QTransform().translate(Reference.x(), Reference.y()).rotate(Degrees);
  if (FBkMode == TBackgroundMode::Opaque) {
    QPainter* const Target = Painter();
    if (!Target) return;
    const TPainterStateGuard Guard(*Target);
    Target->setTransform(Turn, true);
    Target->fillRect(Cell, QColor(ToRgb(FBkColor)));
  }
  if (Laid) {
    const QRectF CellFromPen(0, -Ascent, Width, Ascent + Descent);
    TTextRun TextRun{String,
                     Entry.Face,
                     DeviceEm,
                     nullptr,
                     Raw,
                     Line.Glyphs.data(),
                     Line.Positions.data(),
                     Line.Count,
                     Turn.map(QPointF(Left, Baseline)),
                     Degrees,
                     CellFromPen};
    if (ComposeTextRun(TextRun)) return;
    QPainter* const Target = Painter();
    if (!Target) return;
    QGlyphRun Run;
    Run.setRawFont(Raw);
    Run.setRawData(Line.Glyphs.data(), Line.Positions.data(), Line.Count);
    TextRun.Glyphs = &Run;
    DrawTextRun(*Target, TextRun);
  } else {
    QPainter* const Target = Painter();
    if (!Target) return;
    const TPainterStateGuard Guard(*Target);
    Target->setTransform(Turn, true);
    Target->setPen(QColor(Qt::black));
    Target->setFont(*Font);
    Target->drawText(QPointF(Left, Baseline), String);
  }
}

void TQtCanvas::DrawTextRun(QPainter& Target, const TTextRun& Run) {
  const TPainterStateGuard Guard(Target);
  Target.translate(Run.Pen);
  Target.rotate(Run.Degrees);
  Target.setPen(QColor(Qt::black));
  Target.drawGlyphRun(QPointF(), *Run.Glyphs);
}

int TQtCanvas::MapMode() const { return FMapMode; }

int TQtCanvas::SetMapMode(int Mode) {
  TResolution Device = FResolution;
  if (Device.X <= 0 || Device.Y <= 0) Device = ScreenResolution();
  double UnitsPerInch = 0;
  if (Mode == MM_LOMETRIC) UnitsPerInch = 254;
  if (Mode == MM_HIMETRIC) UnitsPerInch = 2540;
  if (UnitsPerInch > 0) {
    FScaleX = Device.X / UnitsPerInch;
    FScaleY = -Device.Y / UnitsPerInch;
  } else {
    FScaleX = 1.0;
    FScaleY = 1.0;
  }
  return std::exchange(FMapMode, Mode);
}

void TQtCanvas::SetViewportOrigin(std::int32_t X, std::int32_t Y) { FOrigin = QPoint(X, Y); }

QPainter* TQtCanvas::Painter() { return FPainter; }

bool TQtCanvas::CanDraw() { return Painter() != nullptr; }

bool TQtCanvas::ComposeTextRun(const TTextRun&) { return false; }

int TQtCanvas::UnitsPerInchY() const {
  return FResolution.Y > 0 ? FResolution.Y : ScreenResolution().Y;
}

int TQtCanvas::EmForHeight(const std::string& FaceName, std::int32_t Height) const {
  if (Height > 0) return EmForCellHeight(FaceName, Height);
  if (Height < 0) return -Height;  // a negative height names the em itself
  return EmForPoints(DefaultFontPoints, UnitsPerInchY());
}

void TQtCanvas::FillDeviceRect(const QRect& Rect, QRgb Color) {
  QPainter* Target = Painter();
  if (!Target) return;
  // Bars must stay whole pixels of pure black on white.
  const bool Antialiased = Target->testRenderHint(QPainter::Antialiasing);
  if (Antialiased) Target->setRenderHint(QPainter::Antialiasing, false);
  Target->fillRect(Rect, QColor(Color));
  if (Antialiased) Target->setRenderHint(QPainter::Antialiasing, true);
}

QPoint TQtCanvas::ToDevice(std::int32_t X, std::int32_t Y) const {
  if (FScaleX == 1.0 && FScaleY == 1.0) return FOrigin + QPoint(X, Y);
  // Halves to even, like every other conversion to device units.
  return FOrigin + QPoint(static_cast<int>(std::nearbyint(X * FScaleX)),
                          static_cast<int>(std::nearbyint(Y * FScaleY)));
}

QFont TQtCanvas::FontFor(const std::string& Face, int EmPixels) const {
  // Every string of a drawing asks for the face and size of the surface's own font:
  // sharing that font spares parsing the face name and finding its glyphs' engine again.
  for (const TFontEntry& Other : FFonts) {
    if (Other.EmPixels == EmPixels && Other.Face == Face) return Other.Font;
  }
  return KeptFont(Face, EmPixels);
}

const QRawFont& TQtCanvas::RawFontOf(TFontEntry& Entry) {
  if (!Entry.Raw.isValid()) {
    // Every string of a drawing gets its own font of the same face and size.
    for (const TFontEntry& Other : FFonts) {
      if (Other.Raw.isValid() && Other.EmPixels == Entry.EmPixels && Other.Face == Entry.Face) {
        Entry.Raw = Other.Raw;
        return Entry.Raw;
      }
    }
    Entry.Raw = KeptRawFont(Entry.Face, Entry.EmPixels);
  }
  return Entry.Raw;
}

TQtCanvas::TFontEntry& TQtCanvas::Selected() {
  TFontEntry* Entry = Find(FSelected);
  return Entry ? *Entry : FFonts.front();
}

TQtCanvas::TFontEntry* TQtCanvas::Find(TFontHandle Font) {
  const auto Found = std::find_if(FFonts.begin(), FFonts.end(),
                                  [Font](const TFontEntry& Entry) { return Entry.Handle == Font; });
  return Found == FFonts.end() ? nullptr : &*Found;
}

void TQtCanvas::SetOwnFont(std::string FaceName, int EmPixels) {
  TFontEntry& Own = FFonts.front();
  if (Own.Face != FaceName || Own.EmPixels != EmPixels) {
    Own.Face = std::move(FaceName);
    Own.EmPixels = EmPixels;
    Own.Font = KeptFont(Own.Face, Own.EmPixels);
    Own.Raw = QRawFont();
  }
  FSelected = OwnFontHandle;
}
