#include "PrintCommand.h"

#include <iostream>
#include <optional>

#include "BatchInput.h"
#include "BatchPlan.h"
#include "LabelJob.h"
#include "PaperLayout.h"
#include "ShownText.h"
#include "Spooler.h"
#include "StandardOutput.h"
#include "StrictText.h"

namespace {

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;
// Where a queue does not say its resolution, as the window assumes of a printer.
constexpr int UsualPrinterDpi = 600;

void ReportError(const std::string& Message) { std::cerr << "mervane-cli: " << Message << '\n'; }

struct TLabelRequest {
  TBarcodeParams Params;
  std::optional<int> Dpi;
  TPaperSettings Paper;
  TPrintSettings Print;
};

// The job's name in the queue's list: what the label carries.
std::string JobTitle(const TBarcodeParams& Params) {
  return "mervane " + CodeTypeName(Params.CodeType) + " " + ShownText(Params.Caption);
}

struct TPrinted {
  std::string Job;  // "mervane-pdf-7"
  std::vector<std::string> Warnings;
};

// Raises EPrintRefused, ELabelOverflow and the drawing's errors.
TPrinted PrintOne(const TLabelRequest& Request) {
  const TPrintQueue Queue(Request.Print.Printer.toStdString());
  // Before the drawing: a queue that takes no jobs is told at once.
  Queue.CheckAcceptsJobs();
  TLabelJob Job;
  Job.Params = Request.Params;
  Job.Dpi = Request.Dpi ? *Request.Dpi : Queue.Resolution().value_or(UsualPrinterDpi);
  Job.Paper = Request.Paper;
  const std::optional<TMillimetres> Label =
      Request.Print.Label ? Request.Print.Label : Queue.DefaultMedia();
  if (!Label)
    throw EPrintRefused("the printer queue \"" + Queue.Name() +
                        "\" names no media size: give --label WxH");
  Job.Label = {*Label, Request.Print.At};
  const TLabelPdf Pdf = RenderLabelPdf(Job);
  TPrintJob Print;
  Print.Title = JobTitle(Request.Params);
  Print.Copies = Request.Print.Copies;
  Print.Media = *Label;
  const int Id = Queue.Submit(Print, Pdf.Bytes);
  return {Queue.Name() + "-" + std::to_string(Id), Pdf.Warnings};
}

}  // namespace

int PrintLabel(const TDrawSettings& Settings, const std::function<void()>& StartFonts) {
  const std::vector<std::string> TextWarnings = JudgeText(Settings.Params, Settings.Lenient);
  StartFonts();
  try {
    const TPrinted Printed =
        PrintOne({Settings.Params, Settings.Dpi, Settings.Paper, Settings.Print});
    if (Settings.Paper.Snap) ReportError(SnappedModuleLine(Settings.Paper, *Settings.Dpi));
    for (const std::string& Warning : TextWarnings) ReportError(Warning);
    for (const std::string& Warning : Printed.Warnings) ReportError(Warning);
    WriteStandardOutput(Printed.Job + "\n");
  } catch (const std::exception& Error) {
    ReportError(Error.what());
    return ExitFailure;
  }
  return 0;
}

int PrintBatch(const TCliOptions& Options, const std::function<void()>& StartFonts) {
  std::optional<TBatchInput> Input;
  std::optional<TBatchPlanner> Planner;
  try {
    Input.emplace(Options.BatchInput);
    Planner.emplace(*Input, Options.Settings);
  } catch (const EBadValue& Error) {
    ReportError(Error.what());
    return ExitUsage;
  }
  StartFonts();
  std::size_t Printed = 0;
  std::size_t Failed = 0;
  bool Unread = false;
  const auto RowError = [](const TBatchRow& Row, const std::string& Reason) {
    ReportError("row " + std::to_string(Row.Number) + ": " + Reason);
  };
  try {
    for (TBatchRow Row; Planner->Next(Row);) {
      if (!Row.Error.empty()) {
        RowError(Row, Row.Error);
        ++Failed;
        continue;
      }
      for (const std::string& Warning : Row.Warnings) RowError(Row, Warning);
      try {
        const TPrinted Job = PrintOne({Row.Params, Row.Dpi, Row.Paper, Row.Print});
        for (const std::string& Warning : Job.Warnings) RowError(Row, Warning);
        WriteStandardOutput(Job.Job + "\n");
        ++Printed;
      } catch (const std::exception& Error) {
        RowError(Row, Error.what());
        ++Failed;
      }
    }
  } catch (const EBadValue& Error) {
    ReportError(Error.what());
    Unread = true;
  }
  std::cerr << "mervane-cli: " << Printed << " printed, " << Failed << " failed\n";
  return Failed > 0 || Unread ? ExitFailure : 0;
}
