// mervane-cli: the barcode library from the command line, for inspecting what the encoder
// makes of a code text and for rendering barcodes into image files without a window, one
// at a time or by the thousand from a table.
#include <unistd.h>

#include <QByteArray>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "BatchInput.h"
#include "BatchPlan.h"
#include "BatchRun.h"
#include "CheckedImage.h"
#include "CheckedSymbol.h"
#include "CliOptions.h"
#include "Commands.h"
#include "RenderJob.h"
#include "ImageFile.h"
#include "LabelJob.h"
#include "Interruption.h"
#include "PaperLayout.h"
#include "PdfPage.h"
#include "PrintCommand.h"
#include "QtSurface.h"
#include "ScanCheck.h"
#include "ShownText.h"
#include "StandardOutput.h"
#include "StrictText.h"

namespace {

constexpr int ExitFailure = 1;  // the barcode or the file could not be made
constexpr int ExitUsage = 2;    // the command line was wrong

constexpr const char* TryHelpLine = "Try 'mervane-cli --help'.\n";

// Workers of a batch without --jobs: one per core, at most four. A batch's files mostly go
// into one folder, whose new names the file system makes one at a time; beyond four
// workers the others wait for that folder, spinning in the kernel, and on a loaded machine
// slow it down: 10,000 EAN-13 PNGs took 0.40 s on 4 jobs and 0.83 s on 15 (a drawing-bound
// batch, 2,000 Code 128 at 600 dpi, 0.20 s on either).
constexpr unsigned DefaultMostJobs = 4;

// Every line the program writes to stderr starts so, whichever part failed.
void ReportError(std::string_view Message) { std::cerr << "mervane-cli: " << Message << '\n'; }

// Qt's notes about its environment (a missing runtime directory, say) would come between
// the user and the one line of an error; only its serious messages get through.
QtMessageHandler QtDefaultHandler = nullptr;

void ForwardSeriousMessages(QtMsgType Type, const QMessageLogContext& Context,
                            const QString& Message) {
  if (Type == QtCriticalMsg) ReportError(Message.toStdString());
  // The default handler is the one that ends the program.
  if (Type == QtFatalMsg && QtDefaultHandler) QtDefaultHandler(Type, Context, Message);
}

// Fonts need a GUI application, which needs no display here. It costs more than drawing a
// barcode, so only drawings with text start it, once per process.
std::unique_ptr<QGuiApplication> StartFonts() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QtDefaultHandler = qInstallMessageHandler(ForwardSeriousMessages);
  // Qt must not see our arguments: it would take some of them for its own.
  static int QtArgumentCount = 1;
  static char ProgramName[] = "mervane-cli";
  static char* QtArguments[] = {ProgramName, nullptr};
  return std::make_unique<QGuiApplication>(QtArgumentCount, QtArguments);
}

int WriteImage(const TDrawSettings& Settings) {
  const QByteArray Format = OutputFormat(Settings);
  const bool ToStandardOutput = Settings.Output == "-";
  // A ZPL label is text, which a terminal shows as it is.
  if (ToStandardOutput && Format != "zpl" && isatty(STDOUT_FILENO) == 1) {
    ReportError("--output - writes an image, not text: send standard output to a file or a pipe");
    return ExitUsage;
  }
  const std::vector<std::string> TextWarnings = JudgeText(Settings.Params, Settings.Lenient);
  // Before the fonts' threads start, which must inherit the blocked signals.
  const TInterruptWatch Interrupt(TInterruptAction::EndProgram);
  std::unique_ptr<QGuiApplication> Application;
  if (NeedsFonts(Settings.Params, Format)) Application = StartFonts();
  const TRendered Rendered =
      RenderBarcode(FileRenderJob(Settings.Params, Settings.Dpi, Format, Settings.Paper,
                                  Settings.Print.ZplLabel(), Settings.Print.Copies),
                    DisplayResolution());
  if (Settings.Paper.Snap) ReportError(SnappedModuleLine(Settings.Paper, *Settings.Dpi));
  for (const std::string& Warning : TextWarnings) ReportError(Warning);
  for (const std::string& Warning : Rendered.Warnings) ReportError(Warning);
  const QByteArray& Bytes = Rendered.Bytes;
  if (ToStandardOutput) {
    WriteStandardOutput(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
  } else {
    WriteFileAtomically(Bytes, Settings.Output, TDurability::Synced);
  }
  return 0;
}

int CheckImage(const TCliOptions& Options) {
  const std::unique_ptr<QGuiApplication> Application = StartFonts();
  // Names, data and expected texts come from outside: a terminal is shown them, not told.
  const std::string Name = "\"" + ShownText(Options.CheckImage.toStdString()) + "\"";
  TReadSymbol Read;
  double PixelsPerMM = 0;
  try {
    const TCheckedImage Picture = LoadCheckedPicture(Options.CheckImage, DrawPdfPage);
    PixelsPerMM = Picture.PixelsPerMM;
    Read = ReadSymbol(Picture.Image, std::nullopt);
  } catch (const EUnreadableImage& Error) {
    ReportError("check: cannot read " + Name + ": " + Error.what());
    return ExitFailure;
  } catch (const std::bad_alloc&) {
    ReportError("check: cannot read " + Name + ": out of memory");
    return ExitFailure;
  }
  if (!Read.Found) {
    ReportError("check: " + Name + " does not scan");
    return ExitFailure;
  }
  const TNamedSymbol Named = NameSymbol(Read);
  WriteStandardOutput("symbology: " + ShownText(Named.Symbology) + "\ndata: " +
                      ShownText(Named.Data) + "\nx: " + ModuleText(Read.ModulePixels, PixelsPerMM) +
                      "\n");
  // The data as decoded, not as shown, is what --expect names; a GS1 element string may
  // be named in brackets too.
  const std::string Expected = Options.Expect ? Options.Expect->toStdString() : std::string();
  if (Options.Expect && Expected != Read.Text && !(Named.Bracketed && Expected == Named.Data)) {
    ReportError("check: scans as \"" + ShownText(Read.Text) + "\" but --expect is \"" +
                ShownText(Options.Expect->toStdString()) + "\"");
    return ExitFailure;
  }
  return 0;
}

int Batch(const TCliOptions& Options) {
  std::optional<TBatchInput> Input;
  std::optional<TBatchPlanner> Planner;
  try {
    Input.emplace(Options.BatchInput);
    TOutputGuard Guard;
    Guard.ProtectInput(Input->Name(), Input->File(), Input->Shown());
    Planner.emplace(*Input, Options.Settings, std::move(Guard));
  } catch (const EBadValue& Error) {
    ReportError(Error.what());
    return ExitUsage;
  }
  // Once the input is read (an interrupted read has nothing to clean up), and before the
  // fonts' threads and the workers start, which must inherit the blocked signals.
  TInterruptWatch Interrupt(TInterruptAction::FinishBatch);
  std::unique_ptr<QGuiApplication> Application;
  const int Jobs = Options.Jobs ? *Options.Jobs
                                 : static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u,
                                                               DefaultMostJobs));
  const TBatchCount Count = RunBatch(*Planner, Jobs, DisplayResolution,
                                     [&Application] { Application = StartFonts(); });
  // A signal after this waits for the end of the function and then has its ordinary effect.
  Interrupt.Stop();
  std::cerr << "mervane-cli: " << Count.Written << " written, " << Count.Failed << " failed\n";
  if (const int Signal = Interrupt.Signal()) {
    std::cerr << "mervane-cli: interrupted by " << SignalName(Signal) << "; " << Count.NotStarted
              << " rows not started\n";
    return InterruptedExitStatus(Signal);
  }
  return Count.Failed > 0 || Count.Unread ? ExitFailure : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file-size limit then fails with "File too large" and is reported.
  LetOversizedWritesFail();
  // The bytes as given: decoding them is the parser's, which knows the option they belong to.
  const std::vector<std::string> Arguments(argv + 1, argv + argc);

  TCliOptions Options;
  try {
    Options = ParseCommandLine(Arguments);
  } catch (const EUsage& Error) {
    // Without arguments the usage is what was asked for; after a mistake, one line says
    // what is wrong and where the whole story is.
    if (Arguments.empty()) {
      std::cerr << UsageText();
    } else {
      ReportError(Error.what());
      std::cerr << TryHelpLine;
    }
    return ExitUsage;
  } catch (const EBadValue& Error) {
    ReportError(Error.what());
    std::cerr << TryHelpLine;
    return ExitUsage;
  }

  try {
    switch (Options.Command) {
      case TCommand::Help:
        WriteStandardOutput(UsageText() + TypeListText());
        return 0;
      case TCommand::Dump: {
        for (const std::string& Warning : JudgeText(Options.Settings.Params, Options.Settings.Lenient))
          ReportError(Warning);
        std::ostringstream Dump;
        DumpEncoding(Options.Settings.Params, Dump);
        WriteStandardOutput(Dump.str());
        return 0;
      }
      case TCommand::Image:
        return WriteImage(Options.Settings);
      case TCommand::Batch:
        return Batch(Options);
      case TCommand::Check:
        return CheckImage(Options);
      case TCommand::Print: {
        std::unique_ptr<QGuiApplication> Application;
        return PrintLabel(Options.Settings, [&Application] { Application = StartFonts(); });
      }
      case TCommand::PrintBatch: {
        std::unique_ptr<QGuiApplication> Application;
        return PrintBatch(Options, [&Application] { Application = StartFonts(); });
      }
    }
  } catch (const std::exception& Error) {
    ReportError(Error.what());
  }
  return ExitFailure;
}
