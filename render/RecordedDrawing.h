// A drawing made once and played again: the calls a renderer makes on a surface, answered
// by that surface and kept, to be made again, in order, on another. A picture is measured
// and drawn from one pass of the renderer, whose geometry costs about as much as writing
// a small picture: the second surface gets the very calls the first one did.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Surface.h"

class TReplayableCanvas : public TCanvas {
 public:
  // Answering takes every call as it comes but the fills (which change nothing it
  // answers) and answers the questions; it must outlive this surface.
  explicit TReplayableCanvas(TCanvas& Answering);

  TResolution Resolution() const override;
  TResolution ScreenResolution() const override;
  TColor BrushColor() const override;
  void SetBrushColor(TColor Color) override;
  TBrushStyle BrushStyle() const override;
  void SetBrushStyle(TBrushStyle Style) override;
  void FillRect(const TRect& Rect) override;
  void SetFontName(const std::string& FaceName) override;
  void SetFontHeight(std::int32_t CellHeight) override;
  std::int32_t TextHeight(std::string_view Text) override;
  std::uint32_t TextAlign() const override;
  std::uint32_t SetTextAlign(std::uint32_t Align) override;
  void SetBkColor(TColor Color) override;
  void SetBkMode(TBackgroundMode Mode) override;
  TFontHandle CreateFont(const TFontDescription& Font) override;
  TFontHandle SelectFont(TFontHandle Font) override;
  void TextOut(std::int32_t X, std::int32_t Y, std::string_view Text) override;
  void DeleteFont(TFontHandle Font) override;
  int MapMode() const override;
  int SetMapMode(int Mode) override;

  // Makes every call that changed the surface again on Target, in the order they came.
  // Target must start as Answering did, so that it reaches the same fonts by the same
  // handles.
  void Replay(TCanvas& Target) const;

 private:
  enum class TKind : std::uint8_t {
    BrushColor,
    BrushStyle,
    FillRect,
    FontName,
    FontHeight,
    TextAlign,
    BkColor,
    BkMode,
    CreateFont,
    SelectFont,
    TextOut,
    DeleteFont,
    MapMode,
  };
  // Plain data, so that keeping a call is a copy of a few words: a call's text (a string
  // written, a face) lies in FTexts.
  struct TCall {
    TKind Kind;
    std::int64_t First = 0;
    std::int64_t Second = 0;
    TRect Rect;
    std::uint32_t TextStart = 0;
    std::uint32_t TextLength = 0;
  };

  void Keep(TKind Kind, std::int64_t First, std::int64_t Second = 0);
  void Keep(TKind Kind, std::int64_t First, std::int64_t Second, std::string_view Text);
  std::string_view TextOf(const TCall& Call) const;

  TCanvas& FAnswering;
  std::vector<TCall> FCalls;
  std::string FTexts;
};
