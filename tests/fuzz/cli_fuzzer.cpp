// Feeds arbitrary command lines to mervane-cli's parser and its byte notation, and checks
// what must hold whatever the input:
//   - the parser either returns options within their ranges or raises EUsage/EBadValue,
//     whose message is one line of UTF-8 of bounded length (a wrong value is quoted short);
//   - an argument is taken as text exactly when it is well-formed UTF-8 (checked against
//     the decoder below, written from the table of well-formed byte sequences), and its
//     text encodes back to the same bytes;
//   - a quoted value is short, one line, UTF-8, and free of control characters;
//   - EscapeBytes writes printable ASCII that UnescapeBytes turns back into the same bytes,
//     and UnescapeBytes never makes more bytes than it was given.
//
// Input: the arguments, separated by zero bytes (which no argument can contain), without
// the program name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QList>
#include <QString>

#include "ArgumentText.h"
#include "CliOptions.h"
#include "Symbologies.h"
#include "Escapes.h"

namespace {

// Stops the run with the input that broke an invariant; libFuzzer saves it.
void Require(bool Condition) {
  if (!Condition) std::abort();
}

// The longest message: the longest option and expectation, and a quoted value of 40
// characters of up to four bytes each (a character or \xNN) with its quotes and "…".
constexpr std::size_t MaxMessageLength = 300;
constexpr std::size_t MaxQuotedLength = 2 + 4 * MaxQuotedCharacters + 3;

// Well-formed UTF-8 by the table of byte sequences: for each lead byte, the range the
// first continuation byte must fall into (narrower after E0, ED, F0 and F4); the other
// continuation bytes are 80..BF.
bool WellFormedUtf8(std::string_view Bytes) {
  std::size_t Index = 0;
  while (Index < Bytes.size()) {
    const auto Lead = static_cast<std::uint8_t>(Bytes[Index]);
    std::size_t Length = 1;
    std::uint8_t Low = 0x80;
    std::uint8_t High = 0xBF;
    if (Lead <= 0x7F) {
      Length = 1;
    } else if (Lead >= 0xC2 && Lead <= 0xDF) {
      Length = 2;
    } else if (Lead >= 0xE0 && Lead <= 0xEF) {
      Length = 3;
      if (Lead == 0xE0) Low = 0xA0;
      if (Lead == 0xED) High = 0x9F;
    } else if (Lead >= 0xF0 && Lead <= 0xF4) {
      Length = 4;
      if (Lead == 0xF0) Low = 0x90;
      if (Lead == 0xF4) High = 0x8F;
    } else {
      return false;
    }
    if (Bytes.size() - Index < Length) return false;
    for (std::size_t Next = 1; Next < Length; ++Next) {
      const auto Byte = static_cast<std::uint8_t>(Bytes[Index + Next]);
      if (Byte < (Next == 1 ? Low : 0x80) || Byte > (Next == 1 ? High : 0xBF)) return false;
    }
    Index += Length;
  }
  return true;
}

bool HasControl(std::string_view Text) {
  const std::optional<QString> Decoded = DecodeUtf8(Text);
  if (!Decoded) return true;
  for (const char32_t CodePoint : Decoded->toUcs4()) {
    if (CodePoint < 0x20 || (CodePoint >= 0x7F && CodePoint < 0xA0)) return true;
  }
  return false;
}

void CheckMessage(std::string_view Message) {
  Require(Message.size() <= MaxMessageLength);
  Require(WellFormedUtf8(Message));
  Require(!HasControl(Message));
}

void CheckDecoding(const std::string& Argument) {
  const std::optional<QString> Text = DecodeUtf8(Argument);
  Require(Text.has_value() == WellFormedUtf8(Argument));
  if (Text) Require(Text->toStdString() == Argument);
}

void CheckQuoting(const std::string& Argument) {
  const std::string Shown = Quoted(Argument);
  Require(Shown.size() >= 2 && Shown.size() <= MaxQuotedLength);
  Require(Shown.front() == '"' && Shown.back() == '"');
  Require(WellFormedUtf8(Shown));
  Require(!HasControl(Shown));
  // Short printable ASCII is shown as it is.
  bool Plain = Argument.size() <= MaxQuotedCharacters;
  for (const char Byte : Argument) Plain = Plain && Byte >= ' ' && Byte <= '~';
  if (Plain) Require(Shown == '"' + Argument + '"');
}

void CheckEscapes(const std::string& Argument) {
  const std::string Escaped = EscapeBytes(Argument);
  for (const char Byte : Escaped) Require(Byte >= ' ' && Byte <= '~');
  const std::optional<std::string> Back = UnescapeBytes(Escaped);
  Require(Back && *Back == Argument);

  const std::optional<std::string> Unescaped = UnescapeBytes(Argument);
  if (Argument.find('\\') == std::string::npos) Require(Unescaped && *Unescaped == Argument);
  if (Unescaped) {
    Require(Unescaped->size() <= Argument.size());
    Require(UnescapeBytes(EscapeBytes(*Unescaped)) == Unescaped);
  }
}

void CheckOptions(const TCliOptions& Options, const std::vector<std::string>& Arguments) {
  if (Options.Command == TCommand::Help) return;
  if (Options.Command == TCommand::Check) {
    Require(!Options.CheckImage.isEmpty());
    return;
  }
  const TDrawSettings& Settings = Options.Settings;
  const TBarcodeParams& Params = Settings.Params;
  // Print's settings are within their ranges and of the print forms alone, which write no
  // file and run no workers.
  const TPrintSettings& Print = Settings.Print;
  const bool Printing = Options.Command == TCommand::Print || Options.Command == TCommand::PrintBatch;
  Require(Print.ToPrinter == Printing);
  Require(Print.Copies >= 1 && Print.Copies <= 9999);
  Require(!Print.Label || (Print.Label->Width >= 5 && Print.Label->Width <= 2000 && Print.Label->Height >= 5 &&
                           Print.Label->Height <= 2000));
  Require(!Print.At || (Print.At->X >= 0 && Print.At->X <= 2000 && Print.At->Y >= 0 && Print.At->Y <= 2000));
  if (Printing) {
    Require(Settings.Output.isEmpty() && Settings.Format.isEmpty() && !Options.Jobs);
    Require(!(Print.AtGiven && Print.CentreGiven));
  } else {
    Require(Print.Printer.isEmpty() && Print.Copies == 1 && !Print.Label && !Print.At);
  }
  if (Options.Command == TCommand::PrintBatch) {
    Require(!Options.BatchInput.isEmpty());
  } else if (Options.Command == TCommand::Print) {
    Require(Settings.Type && Settings.Text);
    Require(Params.Caption.size() <= CodeTextLimit(Params.CodeType));
  } else if (Options.Command == TCommand::Batch) {
    Require(!Options.BatchInput.isEmpty());
    Require(!Options.Jobs || (*Options.Jobs >= 1 && *Options.Jobs <= MaxJobs));
    Require(Settings.Output != "-");
  } else {
    Require(!Options.Jobs);
    Require((Options.Command == TCommand::Dump) == Settings.Output.isEmpty());
    Require(Settings.Type && Settings.Text);
    // A zero byte reaches only a symbology that carries it.
    const TSymbology* Symbology = FindSymbology(Params.CodeType);
    Require(Params.Caption.find('\0') == std::string::npos ||
            (Symbology != nullptr && Symbology->SymbolHoldsBytes));
    Require(Params.Caption.size() <= CodeTextLimit(Params.CodeType));
  }
  const std::string_view Addon = Params.CodeAddon;
  Require(Addon.size() < CodeAddonCapacity);
  for (const char Digit : Addon) Require(Digit >= '0' && Digit <= '9');
  Require(Params.ModuleWidth >= SC0 && Params.ModuleWidth <= SC9);
  Require(Params.HeightPercent >= 20 && Params.HeightPercent <= 200);
  Require(Params.Fontscaling >= 20 && Params.Fontscaling <= 200);
  Require(Params.Rotation >= rotate_000 && Params.Rotation <= rotate_270);
  Require(!Settings.Dpi || (*Settings.Dpi >= 1 && *Settings.Dpi <= 1200));
  const TPaperSettings& Paper = Settings.Paper;
  Require(!Paper.XDimensionMM || (*Paper.XDimensionMM >= 0.05L && *Paper.XDimensionMM <= 5.0L));
  Require(!Paper.BarHeightMM || (*Paper.BarHeightMM >= 1.0L && *Paper.BarHeightMM <= 500.0L));
  Require(!Paper.InkSpreadUM || (*Paper.InkSpreadUM >= 0 && *Paper.InkSpreadUM <= 1000));
  Require(!Paper.QuietZoneModules || (*Paper.QuietZoneModules >= 0 && *Paper.QuietZoneModules <= 100));
  // Resolved on the command line: a snap or a spread has its dpi, and a spread leaves a
  // snapped module at least a dot.
  if (Options.Command == TCommand::Image) {
    Require(!Paper.Snap || (Settings.Dpi && Paper.SnappedDots >= 1));
    Require(!Paper.InkSpreadUM || Settings.Dpi);
    Require(!Paper.Snap || Paper.SpreadDots < Paper.SnappedDots);
  }
  Require(!QString::fromStdString(Params.Fontname).trimmed().isEmpty());
  Require(Settings.Format.isEmpty() || IsOutputFormat(Settings.Format));
  if (!Settings.Output.isEmpty() && Settings.Output != "-") {
    Require(!Settings.Format.isEmpty() || !OutputFormatOf(Settings.Output).isEmpty());
    // The name is one of the arguments byte for byte, alone or after "--output=".
    const std::string Output = Settings.Output.toStdString();
    bool Given = false;
    for (const std::string& Argument : Arguments)
      Given = Given || Argument == Output || Argument == "--output=" + Output;
    Require(Given);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  std::vector<std::string> Arguments;
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  for (std::size_t Start = 0; Start <= Input.size();) {
    const std::size_t End = std::min(Input.find('\0', Start), Input.size());
    Arguments.emplace_back(Input.substr(Start, End - Start));
    Start = End + 1;
  }
  // An empty input is the empty command line, not one empty argument.
  if (Size == 0) Arguments.clear();

  try {
    CheckOptions(ParseCommandLine(Arguments), Arguments);
  } catch (const EUsage& Error) {
    CheckMessage(Error.what());
  } catch (const EBadValue& Error) {
    CheckMessage(Error.what());
  }
  for (const std::string& Argument : Arguments) {
    CheckDecoding(Argument);
    CheckQuoting(Argument);
    CheckEscapes(Argument);
  }
  return 0;
}
