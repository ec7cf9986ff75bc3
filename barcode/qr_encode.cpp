// The version and level of a QR Code: the smallest version that holds the data at the
// level, the level then raised as far as the same version allows, unless it was given.
#include <array>
#include <string>

#include "BarLL.h"
#include "EncoderQR.h"

namespace qr {
namespace {

std::size_t CapacityBits(int Version, TLevel Level) {
  return static_cast<std::size_t>(BlockStructure(Version, Level).DataCodewords) * 8;
}

// The versions that share the character count widths (ISO/IEC 18004:2015 Table 3).
struct TVersionRange {
  int First;
  int Last;
};
constexpr std::array<TVersionRange, 3> VersionRanges = {{{1, 9}, {10, 26}, {27, 40}}};

// The smallest version holding the data at Level, with its modes and bits; 0 for none.
int SmallestVersion(const TInput& Input, TLevel Level, TMode* Modes, std::size_t& Bits) {
  for (const TVersionRange& Range : VersionRanges) {
    ShortestSegmentation(Input, Range.First, Modes);
    Bits = SegmentedBits(Input, Range.First, Modes);
    for (int Version = Range.First; Version <= Range.Last; ++Version) {
      if (Bits <= CapacityBits(Version, Level)) return Version;
    }
  }
  return 0;
}

[[noreturn]] void FailBeyondVersion40(std::size_t Bits, TLevel Level) {
  throw EOverflow("QR Code: the data takes " + std::to_string(Bits) + " bits, more than version 40 holds at level " +
                  LevelLetter(Level) + " (" + std::to_string(CapacityBits(MaxVersion, Level)) + ")");
}

}  // namespace

TChoice EncodeSymbol(const TRequest& Request, std::uint8_t* Modules) {
  const TInput& Input = Request.Input;
  TChoice Choice;
  Choice.Level = Request.Level;
  if (Request.Version != 0 && (Request.Version < MinVersion || Request.Version > MaxVersion)) {
    throw EOverflow("QR Code: version " + std::to_string(Request.Version) + " is not one of 1 to 40");
  }
  if (Request.Mask < -1 || Request.Mask >= MaskCount) {
    throw EOverflow("QR Code: mask " + std::to_string(Request.Mask) + " is not one of 0 to 7");
  }
  if (Input.Count > MaxDataUnits) {
    throw EOverflow("QR Code: the data has " + std::to_string(Input.Count) +
                    " characters, more than version 40 holds (" + std::to_string(MaxDataUnits) +
                    " digits at most)");
  }
  std::array<TMode, MaxDataUnits> Modes;
  std::size_t Bits = 0;
  if (Request.Version != 0) {
    Choice.Version = Request.Version;
    ShortestSegmentation(Input, Choice.Version, Modes.data());
    Bits = SegmentedBits(Input, Choice.Version, Modes.data());
    if (Bits > CapacityBits(Choice.Version, Choice.Level)) {
      std::size_t Needed = 0;
      const int Smallest = SmallestVersion(Input, Choice.Level, Modes.data(), Needed);
      std::string Message = "QR Code: version " + std::to_string(Choice.Version) +
                            " cannot hold the data at level " + LevelLetter(Choice.Level) + " (" +
                            std::to_string(Bits) + " bits, it holds " +
                            std::to_string(CapacityBits(Choice.Version, Choice.Level)) + "); ";
      Message += Smallest != 0 ? "the smallest that can is version " + std::to_string(Smallest)
                               : "no version can";
      throw EOverflow(Message);
    }
  } else {
    Choice.Version = SmallestVersion(Input, Choice.Level, Modes.data(), Bits);
    if (Choice.Version == 0) FailBeyondVersion40(Bits, Choice.Level);
  }
  if (Request.RaiseLevel) {
    for (const TLevel Higher : {TLevel::H, TLevel::Q, TLevel::M}) {
      if (Higher <= Choice.Level) break;
      if (Bits <= CapacityBits(Choice.Version, Higher)) {
        Choice.Level = Higher;
        break;
      }
    }
  }
  const TBlockStructure Blocks = BlockStructure(Choice.Version, Choice.Level);
  std::array<std::uint8_t, MaxTotalCodewords> Data;
  std::array<std::uint8_t, MaxTotalCodewords> Sequence;
  WriteDataCodewords(Input, Choice.Version, Modes.data(), Blocks.DataCodewords, Data.data());
  InterleaveBlocks(Blocks, Data.data(), Sequence.data());
  Choice.Mask = BuildMatrix(Choice.Version, Choice.Level, Request.Mask, Sequence.data(), Modules);
  return Choice;
}

}  // namespace qr
