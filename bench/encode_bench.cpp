// Encode for every symbology, on a typical text and on the longest (50 characters; GS1-128:
// 48 data characters), and
// beside it libzint encoding the same symbol (ZBarcode_Clear + ZBarcode_Encode on a
// reused symbol). libzint receives the data that our symbol carries: it refuses texts
// that our preparation cuts or pads, and it computes the check characters itself.
// Symbologies with wide elements run at the wide-to-narrow ratio libzint draws, so that
// both rows write (nearly) the same number of modules (the "modules" counters show it);
// the other ratio runs as a row of its own ("ours_ratio2" or "ours_ratio3").
// Run with --benchmark_repetitions=N and read the medians.
#include <benchmark/benchmark.h>
#include <zint.h>

#include <memory>
#include <string>
#include <vector>

#include "BarLL.h"
#include "Runs.h"

namespace {

std::string Repeat(std::string_view Piece, std::size_t Length) {
  std::string Text;
  while (Text.size() < Length) Text += Piece;
  Text.resize(Length);
  return Text;
}

struct TZintSymbol {
  int Symbology = 0;  // 0: libzint has no such symbol
  std::string Data;
  int Option2 = 0;
};

struct TEncodeCase {
  std::string Name;
  btCodeTypes CodeType;
  std::string Caption;
  std::string CodeAddon;
  TZintSymbol Zint;
};

bool HasWideElements(btCodeTypes CodeType) {
  return CodeType == CODE39 || CodeType == CODE25i || CodeType == CODE25iP ||
         CodeType == MSI_Plessey || CodeType == Codabar || CodeType == ITF_14;
}

// libzint draws Code 39, MSI Plessey and Codabar at 2:1 and Interleaved 2 of 5 at 3:1.
btCodeRatio ZintRatio(btCodeTypes CodeType) {
  return CodeType == CODE39 || CodeType == MSI_Plessey || CodeType == Codabar ? Ratio_2
                                                                              : Ratio_3;
}

std::vector<TEncodeCase> EncodeCases() {
  const std::string Digits50 = Repeat("1234567890", 50);
  const std::string Digits49 = Repeat("1234567890", 49);
  const std::string Code39Text = Repeat("ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%0123456789", 50);
  const std::string SetA50 = Repeat("MERVANE 4711 ABC-XYZ+", 50);
  const std::string SetB50 = Repeat("Mervane 4711 abc-XYZ+~", 50);
  const std::string Codabar48 = Repeat("0123456789-$:/.+", 48);
  constexpr int Mod10 = 1;  // libzint's MSI check digit option
  // 48 data characters: (10) and 20, FNC1, (21) and 19, FNC1, (30) and 1.
  const std::string GS1Longest = "(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRS(30)1";
  // Half the characters shifted: 75 symbol characters.
  const std::string Mixed50 = Repeat("Mervane 4711 abc-XYZ+~", 50);
  return {
      {"EAN_8/typical", EAN_8, "4711", "", {BARCODE_EANX, "4711000"}},
      {"EAN_8/longest", EAN_8, Digits50, "", {BARCODE_EANX, "1234567"}},
      {"EAN_13/typical", EAN_13, "400638133393", "", {BARCODE_EANX, "400638133393"}},
      {"EAN_13/addon5", EAN_13, "400638133393", "12345", {BARCODE_EANX, "400638133393+12345"}},
      {"EAN_13/longest", EAN_13, Digits50, "12345", {BARCODE_EANX, "123456789012+12345"}},
      {"UPC_A/typical", UPC_A, "03600029145", "", {BARCODE_UPCA, "03600029145"}},
      {"UPC_A/longest", UPC_A, Digits50, "12345", {BARCODE_UPCA, "12345678901+12345"}},
      {"UPC_E/typical", UPC_E, "123456", "", {BARCODE_UPCE, "123456"}},
      {"UPC_E/longest", UPC_E, Digits50, "", {BARCODE_UPCE, "123456"}},
      {"CODE39/typical", CODE39, "ABC-1234", "", {BARCODE_CODE39, "ABC-1234"}},
      {"CODE39/longest", CODE39, Code39Text, "", {BARCODE_CODE39, Code39Text}},
      {"CODE25i/typical", CODE25i, "1234567890", "", {BARCODE_C25INTER, "1234567890"}},
      {"CODE25i/longest", CODE25i, Digits50, "", {BARCODE_C25INTER, Digits50}},
      {"CODE25iP/typical", CODE25iP, "56310243031", "", {}},
      {"CODE25iP/longest", CODE25iP, Digits49, "", {}},
      {"CODE128_A/typical", CODE128_A, "ABC-1234", "", {BARCODE_CODE128, "ABC-1234"}},
      {"CODE128_A/longest", CODE128_A, SetA50, "", {BARCODE_CODE128, SetA50}},
      {"CODE128_B/typical", CODE128_B, "Abc-1234", "", {BARCODE_CODE128B, "Abc-1234"}},
      {"CODE128_B/longest", CODE128_B, SetB50, "", {BARCODE_CODE128B, SetB50}},
      {"CODE128_B/largest", CODE128_B, Repeat(SetB50, 48) + "\x83" + "7", "", {}},
      {"CODE128_C/typical", CODE128_C, "1234567890", "", {BARCODE_CODE128, "1234567890"}},
      {"CODE128_C/longest", CODE128_C, Digits50, "", {BARCODE_CODE128, Digits50}},
      {"MSI_Plessey/typical", MSI_Plessey, "80523", "", {BARCODE_MSI_PLESSEY, "80523", Mod10}},
      {"MSI_Plessey/longest", MSI_Plessey, Digits50, "", {BARCODE_MSI_PLESSEY, Digits50, Mod10}},
      {"Codabar/typical", Codabar, "123456", "", {BARCODE_CODABAR, "A123456A"}},
      {"Codabar/longest",
       Codabar,
       "a" + Codabar48 + "d",
       "",
       {BARCODE_CODABAR, "A" + Codabar48 + "D"}},
      {"Postnet/typical", Postnet, "12345", "", {BARCODE_POSTNET, "12345"}},
      {"Postnet/longest", Postnet, Digits50, "", {BARCODE_POSTNET, "12345678901"}},
      {"Postnet_FIM/typical", Postnet_FIM, "A", "", {BARCODE_FIM, "A"}},
      {"Postnet_FIM/longest", Postnet_FIM, Repeat("ABC", 50), "", {BARCODE_FIM, "A"}},
      // libzint reads the AIs in square brackets.
      {"GS1_128/typical",
       GS1_128,
       "(01)09501101530003(17)250101(10)ABC123",
       "",
       {BARCODE_GS1_128, "[01]09501101530003[17]250101[10]ABC123"}},
      {"GS1_128/longest",
       GS1_128,
       GS1Longest,
       "",
       {BARCODE_GS1_128, "[10]ABCDEFGHIJKLMNOPQRST[21]ABCDEFGHIJKLMNOPQRS[30]1"}},
      {"ITF_14/typical", ITF_14, "1540014128876", "", {BARCODE_ITF14, "1540014128876"}},
      {"CODE93/typical", CODE93, "TEST93", "", {BARCODE_CODE93, "TEST93"}},
      {"CODE93/longest", CODE93, Mixed50, "", {BARCODE_CODE93, Mixed50}},
  };
}

void EncodeOurs(benchmark::State& State, const TEncodeCase& Case, btCodeRatio Ratio) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = Case.CodeType;
  Barcode.Params.Ratio = Ratio;
  Barcode.Params.SetCaption(Case.Caption);
  Barcode.Params.SetCodeAddon(Case.CodeAddon);
  try {
    Barcode.Encode();
  } catch (const EOverflow& Error) {
    State.SkipWithError(Error.what());
    return;
  }
  for (auto _ : State) {
    Barcode.Encode();
    benchmark::DoNotOptimize(Barcode.Modules.data());
    benchmark::ClobberMemory();
  }
  State.counters["modules"] = Barcode.ModuleCount;
}

struct TZintDeleter {
  void operator()(zint_symbol* Symbol) const { ZBarcode_Delete(Symbol); }
};
using TZintHandle = std::unique_ptr<zint_symbol, TZintDeleter>;

void EncodeZint(benchmark::State& State, const TZintSymbol& Zint) {
  const TZintHandle Symbol(ZBarcode_Create());
  Symbol->symbology = Zint.Symbology;
  Symbol->option_2 = Zint.Option2;
  const auto* Data = reinterpret_cast<const unsigned char*>(Zint.Data.data());
  const int Length = static_cast<int>(Zint.Data.size());
  if (ZBarcode_Encode(Symbol.get(), Data, Length) >= ZINT_ERROR) {
    State.SkipWithError(Symbol->errtxt);
    return;
  }
  for (auto _ : State) {
    ZBarcode_Clear(Symbol.get());
    benchmark::DoNotOptimize(ZBarcode_Encode(Symbol.get(), Data, Length));
    benchmark::ClobberMemory();
  }
  State.counters["modules"] = Symbol->width;
}

[[maybe_unused]] const bool Registered = [] {
  for (const TEncodeCase& Case : EncodeCases()) {
    const btCodeRatio Ratio = ZintRatio(Case.CodeType);
    ConfigureRuns(benchmark::RegisterBenchmark(
        ("Encode/" + Case.Name + "/ours").c_str(),
        [Case, Ratio](benchmark::State& State) { EncodeOurs(State, Case, Ratio); }));
    if (HasWideElements(Case.CodeType)) {
      const btCodeRatio Other = Ratio == Ratio_3 ? Ratio_2 : Ratio_3;
      ConfigureRuns(benchmark::RegisterBenchmark(
          ("Encode/" + Case.Name + (Other == Ratio_3 ? "/ours_ratio3" : "/ours_ratio2")).c_str(),
          [Case, Other](benchmark::State& State) { EncodeOurs(State, Case, Other); }));
    }
    if (Case.Zint.Symbology == 0) continue;
    ConfigureRuns(benchmark::RegisterBenchmark(
        ("Encode/" + Case.Name + "/libzint").c_str(),
        [Zint = Case.Zint](benchmark::State& State) { EncodeZint(State, Zint); }));
  }
  return true;
}();

}  // namespace
