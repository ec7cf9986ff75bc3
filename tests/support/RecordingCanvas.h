// A drawing surface for tests: it keeps the state a real surface keeps (brush, alignment,
// background, fonts, map mode), logs every call that changes or draws something, and
// answers the queries with fixed, settable values, so geometry can be checked exactly
// without any font engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Surface.h"

enum class TCallKind : std::uint8_t {
  FillRect,
  SetBrushColor,
  SetBrushStyle,
  SetFontName,
  SetFontHeight,
  SetTextAlign,
  SetBkColor,
  SetBkMode,
  CreateFont,
  SelectFont,
  TextOut,
  DeleteFont,
  SetMapMode,
};

// One logged call. Only the fields named for its kind are meaningful.
struct TRecordedCall {
  TCallKind Kind = TCallKind::FillRect;
  int MapMode = MM_TEXT;  // the surface's map mode when the call was made
  TRect Rect;             // FillRect: the rectangle as given
  TColor Color = 0;       // FillRect: the brush colour; SetBrushColor, SetBkColor: the new colour
  // FillRect: the brush style; SetBrushStyle: the new one
  TBrushStyle Style = TBrushStyle::bsSolid;
  // SetFontHeight, SetTextAlign, SetBkMode, SetMapMode: the new value;
  // CreateFont: the new handle; SelectFont, DeleteFont: the handle passed.
  std::int64_t Value = 0;
  std::int32_t X = 0;  // TextOut: the reference point
  std::int32_t Y = 0;
  std::string Text;         // TextOut: the string; SetFontName: the face
  TFontDescription Font;    // CreateFont: the description; TextOut: the selected font
  std::uint32_t Align = 0;  // TextOut: the alignment in force
};

class TRecordingCanvas : public TCanvas {
 public:
  // The surface's own font, selected until a created font replaces it.
  static constexpr TFontHandle SurfaceFont = 1;

  // Settings of the fake device.
  void SetResolution(TResolution Value) { DeviceResolution = Value; }
  void SetScreenResolution(TResolution Value) { DisplayResolution = Value; }
  void SetFixedTextHeight(std::int32_t Value) { FixedTextHeight = Value; }

  // What happened.
  const std::vector<TRecordedCall>& Log() const { return Calls; }
  std::vector<TRecordedCall> CallsOf(TCallKind Kind) const;
  std::vector<TRect> FilledRects() const;
  void ClearLog() { Calls.clear(); }

  // State that has no getter in the surface interface.
  TColor BkColor() const { return BackgroundColor; }
  TBackgroundMode BkMode() const { return BackgroundMode; }
  const std::string& FontName() const { return OwnFont.FaceName; }
  std::int32_t FontHeight() const { return OwnFont.Height; }
  TFontHandle SelectedFont() const { return Selected; }
  // Fonts created and not yet deleted.
  std::size_t LiveFontCount() const { return CreatedFonts.size(); }

  TResolution Resolution() const override { return DeviceResolution; }
  TResolution ScreenResolution() const override { return DisplayResolution; }

  TColor BrushColor() const override { return CurrentBrushColor; }
  void SetBrushColor(TColor Color) override;
  TBrushStyle BrushStyle() const override { return CurrentBrushStyle; }
  void SetBrushStyle(TBrushStyle Style) override;
  void FillRect(const TRect& Rect) override;

  void SetFontName(const std::string& FaceName) override;
  void SetFontHeight(std::int32_t CellHeight) override;
  std::int32_t TextHeight(std::string_view) override { return FixedTextHeight; }

  std::uint32_t TextAlign() const override { return CurrentTextAlign; }
  std::uint32_t SetTextAlign(std::uint32_t Align) override;
  void SetBkColor(TColor Color) override;
  void SetBkMode(TBackgroundMode Mode) override;

  TFontHandle CreateFont(const TFontDescription& Font) override;
  TFontHandle SelectFont(TFontHandle Font) override;
  void TextOut(std::int32_t X, std::int32_t Y, std::string_view Text) override;
  void DeleteFont(TFontHandle Font) override;

  int MapMode() const override { return CurrentMapMode; }
  int SetMapMode(int Mode) override;

 private:
  TRecordedCall& Record(TCallKind Kind);

  TResolution DeviceResolution{600, 600};
  TResolution DisplayResolution{96, 96};
  std::int32_t FixedTextHeight = 20;

  TColor CurrentBrushColor = clWhite;
  TBrushStyle CurrentBrushStyle = TBrushStyle::bsSolid;
  std::uint32_t CurrentTextAlign = TA_LEFT | TA_TOP;
  TColor BackgroundColor = clWhite;
  TBackgroundMode BackgroundMode = TBackgroundMode::Opaque;
  int CurrentMapMode = MM_TEXT;
  TFontDescription OwnFont{"System", 16, 0};
  std::map<TFontHandle, TFontDescription> CreatedFonts;
  TFontHandle NextFont = SurfaceFont + 1;
  TFontHandle Selected = SurfaceFont;

  std::vector<TRecordedCall> Calls;
};
