// mervane-cli: the barcode library from the command line, for inspecting what the encoder
// makes of a code text and for rendering barcodes into image files without a window.
#include <QGuiApplication>
#include <exception>
#include <iostream>

#include "CliOptions.h"
#include "Commands.h"
#include "QtSurface.h"

namespace {

constexpr int ExitFailure = 1;  // the barcode or the file could not be made
constexpr int ExitUsage = 2;    // the command line was wrong

// Qt's notes about its environment (a missing runtime directory, say) would come between
// the user and the one line of an error; only its serious messages get through.
QtMessageHandler QtDefaultHandler = nullptr;

void ForwardSeriousMessages(QtMsgType Type, const QMessageLogContext& Context,
                            const QString& Message) {
  if ((Type == QtCriticalMsg || Type == QtFatalMsg) && QtDefaultHandler) {
    QtDefaultHandler(Type, Context, Message);
  }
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
  QStringList Arguments;
  for (int Index = 1; Index < argc; ++Index) Arguments << QString::fromLocal8Bit(argv[Index]);

  TCliOptions Options;
  try {
    Options = ParseCommandLine(Arguments);
  } catch (const EUsage& Error) {
    std::cerr << "mervane-cli: " << Error.what() << '\n' << UsageText;
    return ExitUsage;
  } catch (const EBadValue& Error) {
    std::cerr << "mervane-cli: " << Error.what() << '\n';
    return ExitUsage;
  }
  if (Options.Help) {
    std::cout << UsageText;
    return 0;
  }

  try {
    if (Options.Dump) {
      DumpEncoding(Options.Params, std::cout);
      return 0;
    }
    return Render(Options);
  } catch (const std::exception& Error) {
    std::cerr << Error.what() << '\n';
    return ExitFailure;
  }
}
