#include "PrintQuality.h"

#include <cstdio>

#include "Measure.h"
#include "PaperLayout.h"
#include "Symbologies.h"

namespace {

constexpr long double MillimetresPerInch = 25.4L;

std::string Millimetres(long double Value, int Decimals) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.*Lf mm", Decimals, Value);
  return Text;
}

}  // namespace

TPrintJudgement JudgePrint(const TBarcodeParams& Params, TResolution Resolution,
                           std::optional<TApplication> Application) {
  const TSymbology* Symbology = FindSymbology(Params.CodeType);
  if (Symbology == nullptr || Symbology->PrintLimits.Count == 0) return {};
  const TPrintLimitRows& Rows = Symbology->PrintLimits;
  const bool GS1Only = !Rows.GS1Name.empty();
  if (GS1Only && !CarriesElementStrings(Params)) return {};
  const TApplication Use = Application.value_or(Rows.First->Application);
  const std::string For = "for " + std::string(GS1Only ? Rows.GS1Name : Symbology->DisplayName) + " " +
                          std::string(ApplicationPhrase(Use));
  const TPrintLimits* Limits = FindPrintLimits(Rows, Use);
  TPrintJudgement Judgement;
  if (Limits == nullptr) {
    Judgement.NoFigures = "the GS1 tables give no X or bar height " + For;
    return Judgement;
  }

  const TMeasuredDrawing Measured = MeasurePaperDrawing(Params, Resolution);
  // Across the bars: the device's vertical units, or its horizontal ones once turned.
  const bool Turned = Params.Rotation == rotate_090 || Params.Rotation == rotate_270;
  const long double Along = Turned ? Resolution.Y : Resolution.X;
  const long double Across = Turned ? Resolution.X : Resolution.Y;
  const long double XMM = Measured.ModuleUnits() * MillimetresPerInch / Along;
  const long double HeightMM = Measured.BarHeight * MillimetresPerInch / Across;

  std::vector<std::string>& Sentences = Judgement.Outside;
  // Compared as shown: a figure that prints as the bound meets it.
  const auto Shown = [](long double Value, int Decimals) {
    return std::stold(Millimetres(Value, Decimals));
  };
  if (Shown(XMM, 3) < Limits->MinXMM) {
    Sentences.push_back("X " + Millimetres(XMM, 3) + " is below " + Millimetres(Limits->MinXMM, 3) +
                        ", the smallest " + For);
  } else if (Shown(XMM, 3) > Limits->MaxXMM) {
    Sentences.push_back("X " + Millimetres(XMM, 3) + " is above " + Millimetres(Limits->MaxXMM, 3) +
                        ", the largest " + For);
  }
  if (Limits->MinBarHeightMM && Measured.BarHeight > 0 && Shown(HeightMM, 2) < *Limits->MinBarHeightMM) {
    Sentences.push_back("bars of " + Millimetres(HeightMM, 2) + " are lower than " +
                        Millimetres(*Limits->MinBarHeightMM, 2) + ", the lowest " + For);
  }
  return Judgement;
}
