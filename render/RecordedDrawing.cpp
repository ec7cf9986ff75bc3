#include "RecordedDrawing.h"

namespace {

// Enough for a linear symbol with its text and add-on without growing.
constexpr std::size_t UsualCalls = 96;

}  // namespace

TReplayableCanvas::TReplayableCanvas(TCanvas& Answering) : FAnswering(Answering) {
  FCalls.reserve(UsualCalls);
}

TResolution TReplayableCanvas::Resolution() const { return FAnswering.Resolution(); }

TResolution TReplayableCanvas::ScreenResolution() const { return FAnswering.ScreenResolution(); }

TColor TReplayableCanvas::BrushColor() const { return FAnswering.BrushColor(); }

void TReplayableCanvas::SetBrushColor(TColor Color) {
  FAnswering.SetBrushColor(Color);
  FCalls.push_back({TKind::BrushColor, Color, 0, {}, {}});
}

TBrushStyle TReplayableCanvas::BrushStyle() const { return FAnswering.BrushStyle(); }

void TReplayableCanvas::SetBrushStyle(TBrushStyle Style) {
  FAnswering.SetBrushStyle(Style);
  FCalls.push_back({TKind::BrushStyle, static_cast<std::int64_t>(Style), 0, {}, {}});
}

void TReplayableCanvas::FillRect(const TRect& Rect) {
  FAnswering.FillRect(Rect);
  FCalls.push_back({TKind::FillRect, 0, 0, Rect, {}});
}

void TReplayableCanvas::SetFontName(const std::string& FaceName) {
  FAnswering.SetFontName(FaceName);
  FCalls.push_back({TKind::FontName, 0, 0, {}, FaceName});
}

void TReplayableCanvas::SetFontHeight(std::int32_t CellHeight) {
  FAnswering.SetFontHeight(CellHeight);
  FCalls.push_back({TKind::FontHeight, CellHeight, 0, {}, {}});
}

std::int32_t TReplayableCanvas::TextHeight(std::string_view Text) {
  return FAnswering.TextHeight(Text);
}

std::uint32_t TReplayableCanvas::TextAlign() const { return FAnswering.TextAlign(); }

std::uint32_t TReplayableCanvas::SetTextAlign(std::uint32_t Align) {
  FCalls.push_back({TKind::TextAlign, Align, 0, {}, {}});
  return FAnswering.SetTextAlign(Align);
}

void TReplayableCanvas::SetBkColor(TColor Color) {
  FAnswering.SetBkColor(Color);
  FCalls.push_back({TKind::BkColor, Color, 0, {}, {}});
}

void TReplayableCanvas::SetBkMode(TBackgroundMode Mode) {
  FAnswering.SetBkMode(Mode);
  FCalls.push_back({TKind::BkMode, static_cast<std::int64_t>(Mode), 0, {}, {}});
}

TFontHandle TReplayableCanvas::CreateFont(const TFontDescription& Font) {
  FCalls.push_back({TKind::CreateFont, Font.Height, Font.Escapement, {}, Font.FaceName});
  return FAnswering.CreateFont(Font);
}

TFontHandle TReplayableCanvas::SelectFont(TFontHandle Font) {
  FCalls.push_back({TKind::SelectFont, Font, 0, {}, {}});
  return FAnswering.SelectFont(Font);
}

void TReplayableCanvas::TextOut(std::int32_t X, std::int32_t Y, std::string_view Text) {
  FAnswering.TextOut(X, Y, Text);
  FCalls.push_back({TKind::TextOut, X, Y, {}, std::string(Text)});
}

void TReplayableCanvas::DeleteFont(TFontHandle Font) {
  FAnswering.DeleteFont(Font);
  FCalls.push_back({TKind::DeleteFont, Font, 0, {}, {}});
}

int TReplayableCanvas::MapMode() const { return FAnswering.MapMode(); }

int TReplayableCanvas::SetMapMode(int Mode) {
  FCalls.push_back({TKind::MapMode, Mode, 0, {}, {}});
  return FAnswering.SetMapMode(Mode);
}

void TReplayableCanvas::Replay(TCanvas& Target) const {
  for (const TCall& Call : FCalls) {
    const auto First32 = static_cast<std::int32_t>(Call.First);
    const auto FirstU32 = static_cast<std::uint32_t>(Call.First);
    switch (Call.Kind) {
      case TKind::BrushColor:
        Target.SetBrushColor(FirstU32);
        break;
      case TKind::BrushStyle:
        Target.SetBrushStyle(static_cast<TBrushStyle>(Call.First));
        break;
      case TKind::FillRect:
        Target.FillRect(Call.Rect);
        break;
      case TKind::FontName:
        Target.SetFontName(Call.Text);
        break;
      case TKind::FontHeight:
        Target.SetFontHeight(First32);
        break;
      case TKind::TextAlign:
        Target.SetTextAlign(FirstU32);
        break;
      case TKind::BkColor:
        Target.SetBkColor(FirstU32);
        break;
      case TKind::BkMode:
        Target.SetBkMode(static_cast<TBackgroundMode>(Call.First));
        break;
      case TKind::CreateFont:
        Target.CreateFont({Call.Text, First32, static_cast<std::int32_t>(Call.Second)});
        break;
      case TKind::SelectFont:
        Target.SelectFont(FirstU32);
        break;
      case TKind::TextOut:
        Target.TextOut(First32, static_cast<std::int32_t>(Call.Second), Call.Text);
        break;
      case TKind::DeleteFont:
        Target.DeleteFont(FirstU32);
        break;
      case TKind::MapMode:
        Target.SetMapMode(First32);
        break;
    }
  }
}
