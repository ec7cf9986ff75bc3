// A key typed into the window's code text field, to the end of the repaint that shows the
// new barcode and its information strip: the line edit, the settings handler (the strip's
// facts), the paint of every changed widget and the flush, in one process on Qt's offscreen
// platform. Every key appends a random digit to a Code 128 B text, which starts again
// from its base every 20 keys (untimed), so that no two texts in a run are likely the same.
// MERVANE_BENCH_ITERATIONS=200 with callgrind's --toggle-collect='*TypeAndAwaitPaint*'
// counts the instructions of exactly that many keys.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <random>

#include "Barcode.h"
#include "Barfrm.h"
#include "WindowSettings.h"
#include "ui_Barfrm.h"
#include "../Runs.h"

namespace {

class TPaintCounter : public QObject {
 public:
  long Paints = 0;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) ++Paints;
    return QObject::eventFilter(Watched, Event);
  }
};

bool AwaitPaint(const TPaintCounter& Counter, long Before) {
  for (int Round = 0; Round < 100000 && Counter.Paints == Before; ++Round) QCoreApplication::processEvents();
  return Counter.Paints != Before;
}

// One key and its repaint; a function of its own, so that an instruction counter can collect
// inside it alone (valgrind --tool=callgrind --toggle-collect='*TypeAndAwaitPaint*').
[[gnu::noinline]] bool TypeAndAwaitPaint(QLineEdit& Edit, char Character, const TPaintCounter& Counter) {
  const long Before = Counter.Paints;
  QTest::keyClick(&Edit, Character);
  return AwaitPaint(Counter, Before);
}

void Settle() {
  for (int Round = 0; Round < 10; ++Round) QCoreApplication::processEvents();
}

// Base: the text every run of 20 keys starts from.
void KeyToPixels(benchmark::State& State, const QString& Base) {
  TDemoForm Form;
  Form.PrinterResolution = [] { return TResolution{600, 600}; };
  Form.show();
  Settle();
  Ui::TDemoForm& Ui = Form.Controls();
  Ui.RGCodetyp_8->click();  // Code 128 B
  TPaintCounter Counter;
  Form.Barcode1()->installEventFilter(&Counter);
  Ui.Edit1->setFocus();
  Ui.Edit1->setText(Base);
  Settle();

  std::mt19937 Random(21);
  std::uniform_int_distribution<int> Digit(0, 9);
  int Typed = 0;
  for (auto _ : State) {
    if (Typed == 20) {
      State.PauseTiming();
      Ui.Edit1->setText(Base);
      Settle();
      Typed = 0;
      State.ResumeTiming();
    }
    ++Typed;
    if (!TypeAndAwaitPaint(*Ui.Edit1, static_cast<char>('0' + Digit(Random)), Counter)) {
      State.SkipWithError("the key was not repainted");
      return;
    }
  }
}

[[maybe_unused]] const bool Registered = [] {
  // From 8 to 28 characters, as bench/keystroke/run.sh types: the barcode outgrows its panel
  // (and the panel scrolls) from about 23 characters on.
  ConfigureRuns(benchmark::RegisterBenchmark("Window/KeyToPixels/CODE128_B", [](benchmark::State& State) {
    KeyToPixels(State, QStringLiteral("mervane-"));
  }));
  // Always larger than the panel.
  ConfigureRuns(benchmark::RegisterBenchmark("Window/KeyToPixels/CODE128_B/scrolling", [](benchmark::State& State) {
    KeyToPixels(State, QStringLiteral("mervane-scrolls-0123456"));
  }));
  return true;
}();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  ApplyWindowSettings();  // as the program starts its window
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
