// The time from a change of the code text to the finished repaint of the control: the
// property writer, the event loop delivering the update, the paint (encode and draw on
// the widget) and the flush of the window's backing store. The two texts alternate and
// give symbols of the same size, so no resize joins the measurement.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <string>

#include "Barcode.h"
#include "Runs.h"

namespace {

class TPaintCountingBarcode : public TBarcode {
 public:
  long Paints = 0;

 protected:
  void paintEvent(QPaintEvent* Event) override {
    TBarcode::paintEvent(Event);
    ++Paints;
  }
};

// Runs the event loop until the control has painted once more; false when it does not
// (no exposed window), so that the benchmark cannot spin for ever.
bool AwaitPaint(TPaintCountingBarcode& Barcode) {
  const long Before = Barcode.Paints;
  for (int Round = 0; Round < 100000 && Barcode.Paints == Before; ++Round) {
    QCoreApplication::processEvents();
  }
  return Barcode.Paints != Before;
}

void RepaintAfterCaption(benchmark::State& State, btCodeTypes CodeType, const std::string& First,
                         const std::string& Second) {
  TPaintCountingBarcode Barcode;
  Barcode.setBar_CodeType(CodeType);
  Barcode.setBar_Caption(First);
  Barcode.show();
  // The first paints size the control to its drawing and load the font.
  if (!AwaitPaint(Barcode)) {
    State.SkipWithError("the control never painted");
    return;
  }
  for (int Round = 0; Round < 10; ++Round) QCoreApplication::processEvents();

  bool Alternate = false;
  for (auto _ : State) {
    Alternate = !Alternate;
    Barcode.setBar_Caption(Alternate ? Second : First);
    if (!AwaitPaint(Barcode)) {
      State.SkipWithError("a change was not repainted");
      return;
    }
  }
  State.counters["width"] = Barcode.width();
  State.counters["height"] = Barcode.height();
}

[[maybe_unused]] const bool Registered = [] {
  ConfigureRuns(
      benchmark::RegisterBenchmark("Repaint/Bar_Caption/EAN_13", [](benchmark::State& State) {
        RepaintAfterCaption(State, EAN_13, "400638133393", "400638133394");
      }));
  ConfigureRuns(
      benchmark::RegisterBenchmark("Repaint/Bar_Caption/CODE128_B", [](benchmark::State& State) {
        RepaintAfterCaption(State, CODE128_B, "Mervane 4711 abc-XYZ", "Mervane 4712 abc-XYZ");
      }));
  return true;
}();

}  // namespace
