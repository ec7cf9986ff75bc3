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

TLabelFile RenderLabelZpl(const TLabelJob& Job, int Copies) {
  const TResolution Dots{Job.Dpi, Job.Dpi};
  TLabelFile Label;
  Label.Placement =
      PlaceOnLabel(Job.Label, PaperDrawingSize(Job.Params, Job.Paper, Dots, Job.Dpi), Dots);
  TRenderJob Render{Job.Params, Job.Dpi, "zpl", Job.Paper};
  Render.Zpl.At = {Label.Placement.Left, Label.Placement.Top};
  Render.Zpl.Size = TDotSize{Label.Placement.PageWidth, Label.Placement.PageHeight};
  Render.Zpl.Copies = Copies;
  TRendered Rendered = RenderBarcode(Render, Dots);
  Label.Bytes = std::move(Rendered.Bytes);
  Label.Warnings = std::move(Rendered.Warnings);
  return Label;
}
