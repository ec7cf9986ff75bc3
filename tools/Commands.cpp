#include "Commands.h"

#include <string>
#include <utility>

#include "Escapes.h"

void DumpEncoding(TBarcodeParams Params, std::ostream& Out) {
  TLLBarcode Barcode;
  Barcode.Params = std::move(Params);
  Barcode.Encode();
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
