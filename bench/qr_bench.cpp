// QR Code, the whole symbol (segmentation, Reed-Solomon, placement, all eight masks scored)
// at level M for 1,000 distinct 70-character GS1 Digital Link URIs, a new one every call,
// beside libzint's ZBarcode_Encode and libqrencode's QRcode_encodeString on the same URIs
// in the same run. Each row cycles through the URIs; "ours" reuses one barcode object as
// the window and a batch worker do, "ours_new_object" makes one every call; libzint's
// row makes and deletes its symbol around each encoding, libqrencode's frees its result.
// Run with --benchmark_repetitions=N and read the medians.
#include <benchmark/benchmark.h>
#include <qrencode.h>
#include <zint.h>

#include <memory>
#include <string>
#include <vector>

#include "BarLL.h"
#include "QrUris.h"
#include "Runs.h"

namespace {

const std::vector<std::string>& Uris() {
  static const std::vector<std::string> List = DigitalLinkUris(1000);
  return List;
}

void QrOurs(benchmark::State& State) {
  const std::vector<std::string>& List = Uris();
  TLLBarcode Barcode;
  Barcode.Params.CodeType = QR;
  Barcode.Params.Matrix.Level = TErrorLevel::M;
  std::size_t Next = 0;
  long Modules = 0;
  for (auto _ : State) {
    Barcode.Params.SetCaption(List[Next]);
    Next = (Next + 1) % List.size();
    Barcode.Encode();
    Modules += Barcode.ModuleCount * Barcode.RowCount;
    benchmark::DoNotOptimize(Barcode.Modules.data());
  }
  State.counters["modules"] = benchmark::Counter(static_cast<double>(Modules), benchmark::Counter::kAvgIterations);
}

void QrOursNewObject(benchmark::State& State) {
  const std::vector<std::string>& List = Uris();
  std::size_t Next = 0;
  for (auto _ : State) {
    auto Barcode = std::make_unique<TLLBarcode>();
    Barcode->Params.CodeType = QR;
    Barcode->Params.Matrix.Level = TErrorLevel::M;
    Barcode->Params.SetCaption(List[Next]);
    Next = (Next + 1) % List.size();
    Barcode->Encode();
    benchmark::DoNotOptimize(Barcode->Modules.data());
  }
}

void QrZint(benchmark::State& State) {
  const std::vector<std::string>& List = Uris();
  std::size_t Next = 0;
  long Modules = 0;
  for (auto _ : State) {
    zint_symbol* Symbol = ZBarcode_Create();
    Symbol->symbology = BARCODE_QRCODE;
    Symbol->option_1 = 2;  // level M
    const std::string& Uri = List[Next];
    Next = (Next + 1) % List.size();
    if (ZBarcode_Encode(Symbol, reinterpret_cast<const unsigned char*>(Uri.data()), static_cast<int>(Uri.size())) >= ZINT_ERROR) {
      State.SkipWithError(Symbol->errtxt);
    }
    Modules += Symbol->width * Symbol->rows;
    benchmark::DoNotOptimize(Symbol->encoded_data);
    ZBarcode_Delete(Symbol);
  }
  State.counters["modules"] = benchmark::Counter(static_cast<double>(Modules), benchmark::Counter::kAvgIterations);
}

void QrLibqrencode(benchmark::State& State) {
  const std::vector<std::string>& List = Uris();
  std::size_t Next = 0;
  long Modules = 0;
  for (auto _ : State) {
    QRcode* Code = QRcode_encodeString(List[Next].c_str(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    Next = (Next + 1) % List.size();
    if (Code == nullptr) {
      State.SkipWithError("QRcode_encodeString failed");
      break;
    }
    Modules += Code->width * Code->width;
    benchmark::DoNotOptimize(Code->data);
    QRcode_free(Code);
  }
  State.counters["modules"] = benchmark::Counter(static_cast<double>(Modules), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(QrOurs)->Name("qr_digital_link/ours")->Apply([](auto* B) { ConfigureRuns(B); });
BENCHMARK(QrOursNewObject)->Name("qr_digital_link/ours_new_object")->Apply([](auto* B) { ConfigureRuns(B); });
BENCHMARK(QrZint)->Name("qr_digital_link/libzint")->Apply([](auto* B) { ConfigureRuns(B); });
BENCHMARK(QrLibqrencode)->Name("qr_digital_link/libqrencode")->Apply([](auto* B) { ConfigureRuns(B); });
