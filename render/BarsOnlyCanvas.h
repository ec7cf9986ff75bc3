// A surface for drawings without text: bars go to the surface underneath, and the font
// calls the renderer makes regardless (it sets a font and asks its height before it knows
// whether any text is written) are answered here. Fonts need a GUI application, and
// starting one costs more than the whole drawing; a barcode without text needs neither.
#pragma once

#include "Surface.h"

// Whether a drawing needs this surface or fonts: DrawsWithoutFonts (Measure.h).

class TBarsOnlyCanvas final : public TCanvas {
 public:
  explicit TBarsOnlyCanvas(TCanvas& Target) : FTarget(Target) {}

  TResolution Resolution() const override { return FTarget.Resolution(); }
  TResolution ScreenResolution() const override { return FTarget.ScreenResolution(); }
  TColor BrushColor() const override { return FTarget.BrushColor(); }
  void SetBrushColor(TColor Color) override { FTarget.SetBrushColor(Color); }
  TBrushStyle BrushStyle() const override { return FTarget.BrushStyle(); }
  void SetBrushStyle(TBrushStyle Style) override { FTarget.SetBrushStyle(Style); }
  void FillRect(const TRect& Rect) override { FTarget.FillRect(Rect); }

  void SetFontName(const std::string&) override {}
  void SetFontHeight(std::int32_t) override {}
  // No text takes any room.
  std::int32_t TextHeight(std::string_view) override { return 0; }
  std::uint32_t TextAlign() const override { return FTarget.TextAlign(); }
  std::uint32_t SetTextAlign(std::uint32_t Align) override { return FTarget.SetTextAlign(Align); }
  void SetBkColor(TColor Color) override { FTarget.SetBkColor(Color); }
  void SetBkMode(TBackgroundMode Mode) override { FTarget.SetBkMode(Mode); }
  TFontHandle CreateFont(const TFontDescription&) override { return 0; }
  TFontHandle SelectFont(TFontHandle) override { return 0; }
  void TextOut(std::int32_t, std::int32_t, std::string_view) override {}
  void DeleteFont(TFontHandle) override {}

  int MapMode() const override { return FTarget.MapMode(); }
  int SetMapMode(int Mode) override { return FTarget.SetMapMode(Mode); }

 private:
  TCanvas& FTarget;
};
