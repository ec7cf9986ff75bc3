#include "LabelJob.h"

#include <QSizeF>

#include "PaperLayout.h"
#include "RenderJob.h"
#include "VectorImage.h"

TLabelPdf RenderLabelPdf(const TLabelJob& Job) {
  const TResolution Dots{Job.Dpi, Job.Dpi};
  // As RenderBarcode draws it: a quiet zone in modules is the light beside the bars exactly.
  TBarcodeParams Params = Job.Params;
  if (Job.Paper.QuietZoneModules) Params.MarginModules = *Job.Paper.QuietZoneModules;
  const TResolution Units = VectorResolution(Params, Dots);
  TLabelPdf Label;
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
