#include "RecordingCanvas.h"

std::vector<TRecordedCall> TRecordingCanvas::CallsOf(TCallKind Kind) const {
  std::vector<TRecordedCall> Result;
  for (const TRecordedCall& Call : Calls) {
    if (Call.Kind == Kind) Result.push_back(Call);
  }
  return Result;
}

std::vector<TRect> TRecordingCanvas::FilledRects() const {
  std::vector<TRect> Result;
  for (const TRecordedCall& Call : Calls) {
    if (Call.Kind == TCallKind::FillRect) Result.push_back(Call.Rect);
  }
  return Result;
}

TRecordedCall& TRecordingCanvas::Record(TCallKind Kind) {
  TRecordedCall& Call = Calls.emplace_back();
  Call.Kind = Kind;
  Call.MapMode = CurrentMapMode;
  return Call;
}

void TRecordingCanvas::SetBrushColor(TColor Color) {
  CurrentBrushColor = Color;
  Record(TCallKind::SetBrushColor).Color = Color;
}

void TRecordingCanvas::SetBrushStyle(TBrushStyle Style) {
  CurrentBrushStyle = Style;
  Record(TCallKind::SetBrushStyle).Style = Style;
}

void TRecordingCanvas::FillRect(const TRect& Rect) {
  TRecordedCall& Call = Record(TCallKind::FillRect);
  Call.Rect = Rect;
  Call.Color = CurrentBrushColor;
  Call.Style = CurrentBrushStyle;
}

void TRecordingCanvas::SetFontName(const std::string& FaceName) {
  OwnFont.FaceName = FaceName;
  Record(TCallKind::SetFontName).Text = FaceName;
}

void TRecordingCanvas::SetFontHeight(std::int32_t CellHeight) {
  OwnFont.Height = CellHeight;
  Record(TCallKind::SetFontHeight).Value = CellHeight;
}

std::uint32_t TRecordingCanvas::SetTextAlign(std::uint32_t Align) {
  const std::uint32_t Previous = CurrentTextAlign;
  CurrentTextAlign = Align;
  Record(TCallKind::SetTextAlign).Value = Align;
  return Previous;
}

void TRecordingCanvas::SetBkColor(TColor Color) {
  BackgroundColor = Color;
  Record(TCallKind::SetBkColor).Color = Color;
}

void TRecordingCanvas::SetBkMode(TBackgroundMode Mode) {
  BackgroundMode = Mode;
  Record(TCallKind::SetBkMode).Value = static_cast<std::int64_t>(Mode);
}

TFontHandle TRecordingCanvas::CreateFont(const TFontDescription& Font) {
  const TFontHandle Handle = NextFont++;
  CreatedFonts[Handle] = Font;
  TRecordedCall& Call = Record(TCallKind::CreateFont);
  Call.Font = Font;
  Call.Value = Handle;
  return Handle;
}

TFontHandle TRecordingCanvas::SelectFont(TFontHandle Font) {
  const TFontHandle Previous = Selected;
  Selected = Font;
  Record(TCallKind::SelectFont).Value = Font;
  return Previous;
}

void TRecordingCanvas::TextOut(std::int32_t X, std::int32_t Y, std::string_view Text) {
  TRecordedCall& Call = Record(TCallKind::TextOut);
  Call.X = X;
  Call.Y = Y;
  Call.Text = std::string(Text);
  const auto Created = CreatedFonts.find(Selected);
  Call.Font = Created != CreatedFonts.end() ? Created->second : OwnFont;
  Call.Align = CurrentTextAlign;
}

void TRecordingCanvas::DeleteFont(TFontHandle Font) {
  CreatedFonts.erase(Font);
  Record(TCallKind::DeleteFont).Value = Font;
}

int TRecordingCanvas::SetMapMode(int Mode) {
  const int Previous = CurrentMapMode;
  CurrentMapMode = Mode;
  Record(TCallKind::SetMapMode).Value = Mode;
  return Previous;
}
