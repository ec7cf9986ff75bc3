#include "RecordedDrawing.h"

namespace {

// Enough for a linear symbol with its text and add-on without growing.
constexpr std::size_t UsualCalls = 96;
constexpr std::size_t UsualTextBytes = 256;

}  // namespace

TReplayableCanvas::TReplayableCanvas(TCanvas& Answering) : FAnswering(Answering) {
  FCalls.reserve(UsualCalls);
  FTexts.reserve(UsualTextBytes);
}

void TReplayableCanvas::Keep(TKind Kind, std::int64_t First, std::int64_t Second) {
  FCalls.push_back({Kind, First, Second, {}, 0, 0});
}

void TReplayableCanvas::Keep(TKind Kind, std::int64_t First, std::int64_t Second,
                             std::string_view Text) {
  FCalls.push_back({Kind, First, Second, {}, static_cast<std::uint32_t>(FTexts.size()),
                    static_cast<std::uint32_t>(Text.size())});
  FTexts.append(Text);
}

std::string_view TReplayableCanvas::TextOf(const TCall& Call) const {
  return std::string_view(FTexts).substr(Call.TextStart, Call.TextLength);
}

TResolution TReplayableCanvas::Resolution() const { return FAnswering.Resolution(); }

TResolution TReplayableCanvas::ScreenResolution() const { return FAnswering.ScreenResolution(); }

TColor TReplayableCanvas::BrushColor() const { return FAnswering.BrushColor(); }

void TReplayableCanvas::SetBrushColor(TColor Color) {
  FAnswering.SetBrushColor(Color);
  Keep(TKind::BrushColor, Color);
}

TBrushStyle TReplayableCanvas::BrushStyle() const { return FAnswering.BrushStyle(); }

void TReplayableCanvas::SetBrushStyle(TBrushStyle Style) {
  FAnswering.SetBrushStyle(Style);
  Keep(TKind::BrushStyle, static_cast<std::int64_t>(Style));
}

void TReplayableCanvas::FillRect(const TRect& Rect) {
  // Not for Answering: a fill changes nothing a surface answers, and a symbol's bars are
  // most of its calls.
  FCalls.push_back({TKind::FillRect, 0, 0, Rect, 0, 0});
}

void TReplayableCanvas::SetFontName(const std::string& FaceName) {
  FAnswering.SetFontName(FaceName);
  Keep(TKind::FontName, 0, 0, FaceName);
}

void TReplayableCanvas::SetFontHeight(std::int32_t CellHeight) {
  FAnswering.SetFontHeight(CellHeight);
  Keep(TKind::FontHeight, CellHeight);
}

std::int32_t TReplayableCanvas::TextHeight(std::string_view Text) {
  return FAnswering.TextHeight(Text);
}

std::uint32_t TReplayableCanvas::TextAlign() const { return FAnswering.TextAlign(); }

std::uint32_t TReplayableCanvas::SetTextAlign(std::uint32_t Align) {
  Keep(TKind::TextAlign, Align);
  return FAnswering.SetTextAlign(Align);
}

void TReplayableCanvas::SetBkColor(TColor Color) {
  FAnswering.SetBkColor(Color);
  Keep(TKind::BkColor, Color);
}

void TReplayableCanvas::SetBkMode(TBackgroundMode Mode) {
  FAnswering.SetBkMode(Mode);
  Keep(TKind::BkMode, static_cast<std::int64_t>(Mode));
}

TFontHandle TReplayableCanvas::CreateFont(const TFontDescription& Font) {
  Keep(TKind::CreateFont, Font.Height, Font.Escapement, Font.FaceName);
  return FAnswering.CreateFont(Font);
}

TFontHandle TReplayableCanvas::SelectFont(TFontHandle Font) {
  Keep(TKind::SelectFont, Font);
  return FAnswering.SelectFont(Font);
}

void TReplayableCanvas::TextOut(std::int32_t X, std::int32_t Y, std::string_view Text) {
  FAnswering.TextOut(X, Y, Text);
  Keep(TKind::TextOut, X, Y, Text);
}

void TReplayableCanvas::DeleteFont(TFontHandle Font) {
  FAnswering.DeleteFont(Font);
  Keep(TKind::DeleteFont, Font);
}

int TReplayableCanvas::MapMode() const { return FAnswering.MapMode(); }

int TReplayableCanvas::SetMapMode(int Mode) {
  Keep(TKind::MapMode, Mode);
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
        Target.SetFontName(std::string(TextOf(Call)));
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
        Target.CreateFont({std::string(TextOf(Call)), First32, static_cast<std::int32_t>(Call.Second)});
        break;
      case TKind::SelectFont:
        Target.SelectFont(FirstU32);
        break;
      case TKind::TextOut:
        Target.TextOut(First32, static_cast<std::int32_t>(Call.Second), TextOf(Call));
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
