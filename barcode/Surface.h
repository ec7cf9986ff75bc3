// The drawing surface the renderer draws on: a screen widget, a bitmap, a printer page or
// a test recorder. Coordinates are the surface's logical units (device pixels in MM_TEXT).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct TRect {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

struct TResolution {
  std::int32_t X = 0;  // units per inch across
  std::int32_t Y = 0;  // units per inch down
};

// Colours as 0x00BBGGRR.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

enum class TBrushStyle : std::uint8_t { bsSolid, bsClear };

// Text alignment flags: which point of the text the output position names.
constexpr std::uint32_t TA_LEFT = 0;
constexpr std::uint32_t TA_TOP = 0;
constexpr std::uint32_t TA_RIGHT = 2;
constexpr std::uint32_t TA_CENTER = 6;
constexpr std::uint32_t TA_BOTTOM = 8;
constexpr std::uint32_t TA_BASELINE = 24;

enum class TBackgroundMode : std::uint8_t { Transparent = 1, Opaque = 2 };

// Map modes by their customary numbers.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// A font made for one string: face, cell height in device units, escapement in tenths
// of a degree counter-clockwise. Weight, style and character set are the defaults.
struct TFontDescription {
  std::string FaceName;
  std::int32_t Height = 0;
  std::int32_t Escapement = 0;
};

// Handle of a font created on a surface; 0 is no font.
using TFontHandle = std::uint32_t;

class TCanvas {
 public:
  virtual ~TCanvas() = default;

  // Units per inch of this surface; 0 where the device does not say.
  virtual TResolution Resolution() const = 0;
  virtual TResolution ScreenResolution() const = 0;

  virtual TColor BrushColor() const = 0;
  virtual void SetBrushColor(TColor Color) = 0;
  virtual TBrushStyle BrushStyle() const = 0;
  virtual void SetBrushStyle(TBrushStyle Style) = 0;
  // Fills with the brush. In each axis the first corner's coordinate is inside and the
  // second corner's is outside, whichever of the two is larger.
  virtual void FillRect(const TRect& Rect) = 0;

  // The surface's current font.
  virtual void SetFontName(const std::string& FaceName) = 0;
  virtual void SetFontHeight(std::int32_t CellHeight) = 0;
  virtual std::int32_t TextHeight(std::string_view Text) = 0;
  // The advance of Text in the current font. A surface that cannot measure answers every
  // character as wide as the cell is tall, which no ordinary font's letter is, so that text
  // laid out by it is never wider than its room.
  virtual std::int32_t TextWidth(std::string_view Text) {
    return TextHeight(Text) * static_cast<std::int32_t>(Text.size());
  }

  virtual std::uint32_t TextAlign() const = 0;
  // Returns the previous alignment.
  virtual std::uint32_t SetTextAlign(std::uint32_t Align) = 0;
  virtual void SetBkColor(TColor Color) = 0;
  virtual void SetBkMode(TBackgroundMode Mode) = 0;

  // Fonts made for one string: create, select (returns the font it replaces, which the
  // caller selects again before deleting its own), output, delete.
  virtual TFontHandle CreateFont(const TFontDescription& Font) = 0;
  virtual TFontHandle SelectFont(TFontHandle Font) = 0;
  virtual void TextOut(std::int32_t X, std::int32_t Y, std::string_view Text) = 0;
  virtual void DeleteFont(TFontHandle Font) = 0;

  virtual int MapMode() const = 0;
  // Returns the previous map mode.
  virtual int SetMapMode(int Mode) = 0;
};
