#include "Commands.h"

#include <string>
#include <utility>

#include "Escapes.h"
#include "Symbologies.h"

namespace {

// A matrix: what the encoder chose ("QR version 3-M mask 5", "Data Matrix 16x16, 12 data
// codewords"), then each row of modules as a line of 0 and 1, without the quiet zone.
void DumpMatrix(const TLLBarcode& Barcode, std::ostream& Out) {
  const TSymbology* Symbology = FindSymbology(Barcode.Params.CodeType);
  const TMatrixFacts& Facts = Barcode.MatrixFacts;
  if (Facts.Rows > 0) {
    Out << (Symbology != nullptr ? Symbology->DisplayName : "") << ' ' << Facts.Rows << 'x' << Facts.Columns << ", "
        << Facts.DataCodewords << " data codewords\n";
  } else {
    Out << (Symbology != nullptr ? Symbology->TypeName : "") << " version " << Facts.Version << '-' << Facts.Level
        << " mask " << Facts.Mask << '\n';
  }
  std::string Row(static_cast<std::size_t>(Barcode.ModuleCount), '0');
  for (std::int32_t RowIndex = 0; RowIndex < Barcode.RowCount; ++RowIndex) {
    for (std::int32_t Column = 0; Column < Barcode.ModuleCount; ++Column) {
      Row[static_cast<std::size_t>(Column)] =
          Barcode.Modules[static_cast<std::size_t>(RowIndex * Barcode.ModuleCount + Column)] ? '1' : '0';
    }
    Out << Row << '\n';
  }
}

}  // namespace

void DumpEncoding(TBarcodeParams Params, std::ostream& Out) {
  TLLBarcode Barcode;
  Barcode.Params = std::move(Params);
  Barcode.Encode();
  if (Barcode.Layout != nullptr && Barcode.Layout->Matrix != nullptr) {
    DumpMatrix(Barcode, Out);
    return;
  }
  std::string Modules;
  Modules.reserve(static_cast<std::size_t>(Barcode.ModuleCount));
  for (std::int32_t Index = 0; Index < Barcode.ModuleCount; ++Index) {
    Modules.push_back(Barcode.Modules[static_cast<std::size_t>(Index)] ? '1' : '0');
  }
  Out << "symbol: " << EscapeBytes(std::string_view(Barcode.Symbol, Barcode.SymbolLength)) << '\n'
      << "modules: " << Modules << '\n'
      << "count: " << Barcode.ModuleCount << '\n';
}

QByteArray OutputFormat(const TDrawSettings& Settings) {
  if (!Settings.Format.isEmpty()) return Settings.Format;
  const QByteArray ByName = OutputFormatOf(Settings.Output);
  return ByName.isEmpty() ? QByteArray("png") : ByName;
}
