#include "LabelJob.h"

#include <QSizeF>

#include "PaperLayout.h"
#include "RenderJob.h"
#include "VectorImage.h"

TLabelFile RenderLabelPdf(const TLabelJob& Job) {
  const TResolution Dots{Job.Dpi, Job.Dpi};
  // As RenderBarcode draws it: a quiet zone in modules is the light beside the bars exactly.
  TBarcodeParams Params = Job.Params;
  if (Job.Paper.QuietZoneModules) Params.MarginModules = *Job.Paper.QuietZoneModules;
  const TResolution Units = VectorResolution(Params, Dots);
  TLabelFile Label;
  Label.Placement =
      PlaceOnLabel(Job.Label, PaperDrawingSize(Job.Params, Job.Paper, Units, Job.Dpi), Units);
  // Checked before the page is made: a drawing that fails its check prints nothing.
  if (Job.Paper.Check)
    Label.Warnings = RenderBarcode({Job.Params, Job.Dpi, "pdf", Job.Paper}, Dots).Warnings;
  const TMargins Margins = PaperMargins(Params, Units, Job.Dpi, Job.Paper);
  const auto Draw = [&Params, &Margins](TCanvas& Canvas, std::int32_t X, std::int32_t Y,
                                        TSize& Size) {
    TLLBarcode Barcode;
    Barcode.Params = Params;
    Barcode.Draw(Canvas, X + Margins.Left, Y + Margins.Top, Size);
  };
  Label.Bytes = RenderPdfPage(
      Draw, Label.Placement.Left, Label.Placement.Top,
      QSizeF(static_cast<double>(Job.Label.Size.Width), static_cast<double>(Job.Label.Size.Height)),
      Units);
  return Label;
}

namespace {

TLabelPlacement PlaceInDots(const TBarcodeParams& Params, const TPaperSettings& Paper, int Dpi,
                            const TLabelSettings& Label) {
  const TResolution Dots{Dpi, Dpi};
  return PlaceOnLabel(Label, PaperDrawingSize(Params, Paper, Dots, Dpi), Dots);
}

TZplLabel ZplLabelAt(const TLabelPlacement& Placement, int Copies) {
  TZplLabel Zpl;
  Zpl.Copies = Copies;
  Zpl.At = {Placement.Left, Placement.Top};
  Zpl.Size = TDotSize{Placement.PageWidth, Placement.PageHeight};
  return Zpl;
}

}  // namespace

TZplLabel ZplLabelOn(const TBarcodeParams& Params, const TPaperSettings& Paper, int Dpi,
                     const std::optional<TLabelSettings>& Label, int Copies) {
  if (!Label) {
    TZplLabel Zpl;
    Zpl.Copies = Copies;
    return Zpl;
  }
  return ZplLabelAt(PlaceInDots(Params, Paper, Dpi, *Label), Copies);
}

TRenderJob FileRenderJob(const TBarcodeParams& Params, std::optional<int> Dpi, const QByteArray& Format,
                         const TPaperSettings& Paper, const std::optional<TLabelSettings>& Label,
                         int Copies) {
  TRenderJob Job{Params, Dpi, Format, Paper};
  if (Format == "zpl" && Dpi) Job.Zpl = ZplLabelOn(Params, Paper, *Dpi, Label, Copies);
  return Job;
}

TLabelFile RenderLabelZpl(const TLabelJob& Job, int Copies) {
  TLabelFile Label;
  Label.Placement = PlaceInDots(Job.Params, Job.Paper, Job.Dpi, Job.Label);
  TRenderJob Render{Job.Params, Job.Dpi, "zpl", Job.Paper};
  Render.Zpl = ZplLabelAt(Label.Placement, Copies);
  TRendered Rendered = RenderBarcode(Render, TResolution{Job.Dpi, Job.Dpi});
  Label.Bytes = std::move(Rendered.Bytes);
  Label.Warnings = std::move(Rendered.Warnings);
  return Label;
}
