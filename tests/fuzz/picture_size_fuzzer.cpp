// Feeds arbitrary bytes to what the check command reads of a file beyond its pixels, and
// checks what must hold whatever the input:
//   - the pixel sizes of a PNG's chunks, a BMP's header and an SVG's root end, and are 0
//     or a positive, finite size no larger than a 32-bit pixels-per-metre field allows;
//   - a transmitted GS1 element string in brackets, when it is one, holds no separator,
//     starts with a bracket, and shows the characters transmitted, brackets and
//     separators aside.
#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "CheckedImage.h"
#include "GS1.h"

namespace {

void Require(bool Condition) {
  if (!Condition) std::abort();
}

void RequireSize(double PixelsPerMM) {
  Require(std::isfinite(PixelsPerMM) && PixelsPerMM >= 0 && PixelsPerMM <= 4294967.295 + 1);
}

// The bytes as an open file, as the check reads them.
class TMemoryFile {
 public:
  explicit TMemoryFile(std::string_view Bytes) : FDescriptor(memfd_create("picture", MFD_CLOEXEC)) {
    Require(FDescriptor >= 0);
    Require(write(FDescriptor, Bytes.data(), Bytes.size()) == static_cast<ssize_t>(Bytes.size()));
  }
  ~TMemoryFile() { close(FDescriptor); }
  TMemoryFile(const TMemoryFile&) = delete;
  TMemoryFile& operator=(const TMemoryFile&) = delete;
  int Get() const { return FDescriptor; }

 private:
  int FDescriptor;
};

void CheckBracketed(std::string_view Transmitted) {
  const std::optional<std::string> Bracketed = BracketedElementString(Transmitted);
  if (!Bracketed) return;
  Require(!Bracketed->empty() && Bracketed->front() == '(');
  Require(Bracketed->find('\x1D') == std::string::npos);
  std::string Characters;
  for (const char Character : Transmitted) {
    if (Character != '\x1D') Characters += Character;
  }
  std::string Shown;
  for (const char Character : *Bracketed) {
    if (Character != '(' && Character != ')') Shown += Character;
  }
  // Data may hold brackets of its own; without them both sides are the same characters.
  std::string Plain;
  for (const char Character : Characters) {
    if (Character != '(' && Character != ')') Plain += Character;
  }
  Require(Shown == Plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  // As a PNG and a BMP: the signatures the check has already matched, then the bytes.
  const std::string Png = std::string("\x89PNG\r\n\x1A\n", 8) + std::string(Bytes);
  const TMemoryFile PngFile(Png);
  RequireSize(PngPixelsPerMM(PngFile.Get()));
  const std::string Bmp = "BM" + std::string(Bytes);
  const TMemoryFile BmpFile(Bmp);
  RequireSize(BmpPixelsPerMM(BmpFile.Get()));
  RequireSize(SvgPixelsPerMM(QByteArray(Bytes.data(), static_cast<qsizetype>(Bytes.size()))));
  CheckBracketed(Bytes);
  return 0;
}
