// mervane-cli: the barcode library from the command line, for inspecting what the encoder
// makes of a code text and for rendering barcodes into image files without a window.
#include <QGuiApplication>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "CliOptions.h"
#include "Commands.h"
#include "ImageFile.h"
#include "QtSurface.h"
#include "StandardOutput.h"

namespace {

constexpr int ExitFailure = 1;  // the barcode or the file could not be made
constexpr int ExitUsage = 2;    // the command line was wrong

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

int Render(const TCliOptions& Options) {
  // Rendering needs fonts, which need a GUI application, which needs no display here.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QtDefaultHandler = qInstallMessageHandler(ForwardSeriousMessages);
  // Qt must not see our arguments: it would take some of them for its own.
  int QtArgumentCount = 1;
  char ProgramName[] = "mervane-cli";
  char* QtArguments[] = {ProgramName, nullptr};
  const QGuiApplication Application(QtArgumentCount, QtArguments);
  const TResolution Resolution =
      Options.Dpi ? TResolution{*Options.Dpi, *Options.Dpi} : DisplayResolution();
  WriteBarcodeImage(Options.Params, Resolution, Options.Output);
  return 0;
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
    ReportError(Error.what());
    std::cerr << UsageText;
    return ExitUsage;
  } catch (const EBadValue& Error) {
    ReportError(Error.what());
    return ExitUsage;
  }

  try {
    if (Options.Help) {
      WriteStandardOutput(UsageText);
      return 0;
    }
    if (Options.Dump) {
      std::ostringstream Dump;
      DumpEncoding(Options.Params, Dump);
      WriteStandardOutput(Dump.str());
      return 0;
    }
    return Render(Options);
  } catch (const std::exception& Error) {
    ReportError(Error.what());
    return ExitFailure;
  }
}
