// POSTNET and the FIM marks: one module entry per bar position.
#include "Postal.h"

#include <cstring>

#include "BarLL.h"

namespace {

static_assert(TBarPostnet::Chars.size() == TBarPostnet::Patterns.size());

constexpr std::uint8_t FrameBar = 1;  // full-height bar at either end
constexpr std::array<std::string_view, 3> FimNames = {"FIM-A", "FIM-B", "FIM-C"};
static_assert(FimNames.size() == TBarPostnet::FimPatterns.size());

}  // namespace

void TLLBarcode::EncodePostnet() {
  std::size_t Module = 0;
  const auto Put = [&](std::uint8_t Value) {
    if (Module < Modules.size()) Modules[Module++] = Value;
  };

  Put(FrameBar);
  const std::size_t Length = strnlen(Symbol, SymbolCapacity);
  for (std::size_t Index = 0; Index < Length; ++Index) {
    // The preparation leaves digits only.
    const std::size_t Digit = TBarPostnet::Chars.find(Symbol[Index]);
    if (Digit == std::string_view::npos) continue;
    for (char Bar : TBarPostnet::Patterns[Digit]) Put(Bar == '1' ? 1 : 0);
  }
  Put(FrameBar);
  ModuleCount = static_cast<std::int32_t>(Module);
}

void TLLBarcode::EncodeFIM() {
  const char First = Symbol[0];
  std::size_t Mark = 2;  // FIM-C unless the text asks for A or B
  if (First == 'A' || First == 'a') Mark = 0;
  if (First == 'B' || First == 'b') Mark = 1;

  // The symbol text becomes the mark's name, which is what the drawing shows.
  const std::string_view Name = FimNames[Mark];
  Name.copy(Symbol, Name.size());
  Symbol[Name.size()] = '\0';

  const std::string_view Pattern = TBarPostnet::FimPatterns[Mark];
  for (std::size_t Position = 0; Position < Pattern.size(); ++Position) {
    Modules[Position] = Pattern[Position] == '1' ? 1 : 0;
  }
  ModuleCount = static_cast<std::int32_t>(Pattern.size());
}
