#include "ZplReader.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

[[noreturn]] void Refuse(const std::string& Why) { throw EZplMalformed(Why); }

bool IsLineBreak(char C) { return C == '\r' || C == '\n'; }

std::int64_t ParseCount(std::string_view Text, const char* What) {
  if (Text.empty() || Text.size() > 9)
    Refuse(std::string(What) + " is not a count: \"" + std::string(Text) + "\"");
  std::int64_t Value = 0;
  for (const char C : Text) {
    if (C < '0' || C > '9')
      Refuse(std::string(What) + " is not a count: \"" + std::string(Text) + "\"");
    Value = Value * 10 + (C - '0');
  }
  return Value;
}

std::vector<std::string_view> SplitCommas(std::string_view Text, std::size_t Most) {
  std::vector<std::string_view> Pieces;
  while (Pieces.size() + 1 < Most) {
    const std::size_t Comma = Text.find(',');
    if (Comma == std::string_view::npos) break;
    Pieces.push_back(Text.substr(0, Comma));
    Text.remove_prefix(Comma + 1);
  }
  Pieces.push_back(Text);
  return Pieces;
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;  // the guide's digits in either case
  return -1;
}

// CRC-16, polynomial 0x1021, from 0, bit by bit, high bit first.
std::uint16_t Crc16(std::string_view Text) {
  unsigned Crc = 0;
  for (const unsigned char C : Text) {
    for (int Bit = 7; Bit >= 0; --Bit) {
      const bool Top = ((Crc >> 15) & 1u) != (((C >> Bit) & 1u) != 0);
      Crc = (Crc << 1) & 0xFFFFu;
      if (Top) Crc ^= 0x1021u;
    }
  }
  return static_cast<std::uint16_t>(Crc);
}

int Base64Value(char C) {
  if (C >= 'A' && C <= 'Z') return C - 'A';
  if (C >= 'a' && C <= 'z') return C - 'a' + 26;
  if (C >= '0' && C <= '9') return C - '0' + 52;
  if (C == '+') return 62;
  if (C == '/') return 63;
  return -1;
}

std::vector<std::uint8_t> DecodeBase64(std::string_view Text) {
  if (Text.empty() || Text.size() % 4 != 0)
    Refuse("base64 of " + std::to_string(Text.size()) + " characters");
  std::vector<std::uint8_t> Bytes;
  for (std::size_t At = 0; At < Text.size(); At += 4) {
    const bool Last = At + 4 == Text.size();
    int Values[4];
    int Padding = 0;
    for (int Index = 0; Index < 4; ++Index) {
      const char C = Text[At + static_cast<std::size_t>(Index)];
      if (C == '=' && Last && Index >= 2) {
        ++Padding;
        Values[Index] = 0;
        continue;
      }
      if (Padding > 0 || (Values[Index] = Base64Value(C)) < 0)
        Refuse(std::string("base64 character '") + C + "'");
    }
    const unsigned Group =
        static_cast<unsigned>(Values[0] << 18 | Values[1] << 12 | Values[2] << 6 | Values[3]);
    Bytes.push_back(static_cast<std::uint8_t>(Group >> 16));
    if (Padding < 2) Bytes.push_back(static_cast<std::uint8_t>(Group >> 8));
    if (Padding < 1) Bytes.push_back(static_cast<std::uint8_t>(Group));
  }
  return Bytes;
}

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& Stream, std::size_t Expected) {
  std::vector<std::uint8_t> Out(Expected + 1);  // one more: a stream that gives more is seen
  z_stream Inflater{};
  if (inflateInit(&Inflater) != Z_OK) Refuse("zlib cannot start");
  Inflater.next_in = const_cast<Bytef*>(Stream.data());
  Inflater.avail_in = static_cast<uInt>(Stream.size());
  Inflater.next_out = Out.data();
  Inflater.avail_out = static_cast<uInt>(Out.size());
  const int Status = inflate(&Inflater, Z_FINISH);
  const std::size_t Made = Out.size() - Inflater.avail_out;
  const bool AllRead = Inflater.avail_in == 0;
  inflateEnd(&Inflater);
  if (Status != Z_STREAM_END) Refuse("the Z64 data is no complete zlib stream");
  if (!AllRead) Refuse("bytes after the Z64 data's zlib stream");
  if (Made != Expected) {
    Refuse("the Z64 data inflates to " + std::to_string(Made) + " bytes, the field counts " +
           std::to_string(Expected));
  }
  Out.resize(Made);
  return Out;
}

std::vector<std::uint8_t> ReadZ64(std::string_view Data, std::size_t Total) {
  const std::size_t Colon = Data.rfind(':');
  if (Colon == std::string_view::npos || Colon < 5) Refuse("Z64 data without its CRC");
  const std::string_view Base64 = Data.substr(5, Colon - 5);
  const std::string_view Crc = Data.substr(Colon + 1);
  if (Crc.size() != 4) Refuse("a Z64 CRC of " + std::to_string(Crc.size()) + " digits");
  unsigned Given = 0;
  for (const char C : Crc) {
    const int Digit = HexValue(C);
    if (Digit < 0) Refuse("a Z64 CRC that is not hexadecimal");
    Given = Given << 4 | static_cast<unsigned>(Digit);
  }
  const std::uint16_t Computed = Crc16(Base64);
  if (Given != Computed) {
    char Text[64];
    std::snprintf(Text, sizeof Text, "Z64 CRC %04X, the data's is %04X", Given, Computed);
    Refuse(Text);
  }
  return Inflate(DecodeBase64(Base64), Total);
}

// The repeat counts: G..Y 1..19, g..z 20..400.
int RepeatCount(char C) {
  if (C >= 'G' && C <= 'Y') return C - 'G' + 1;
  if (C >= 'g' && C <= 'z') return (C - 'g' + 1) * 20;
  return 0;
}

std::vector<std::uint8_t> ReadCompressedAscii(std::string_view Data, std::size_t BytesPerRow,
                                              std::size_t Rows) {
  const std::size_t RowDigits = BytesPerRow * 2;
  std::vector<std::uint8_t> Digits;  // one per nibble
  Digits.reserve(RowDigits * Rows);
  std::size_t InRow = 0;  // digits of the current row so far
  std::size_t Count = 0;  // a repeat count read, waiting for its digit
  const auto RowsDone = [&] { return Digits.size() / RowDigits; };
  for (const char C : Data) {
    if (IsLineBreak(C)) continue;
    if (RowsDone() == Rows && InRow == 0)
      Refuse(std::string("data beyond the last row: '") + C + "'");
    if (const int Repeat = RepeatCount(C)) {
      Count += static_cast<std::size_t>(Repeat);
      continue;
    }
    const int Digit = HexValue(C);
    if (Digit >= 0) {
      const std::size_t Run = Count == 0 ? 1 : Count;
      if (InRow + Run > RowDigits)
        Refuse("a run of " + std::to_string(Run) + " crosses the end of a row");
      Digits.insert(Digits.end(), Run, static_cast<std::uint8_t>(Digit));
      InRow = (InRow + Run) % RowDigits;
      Count = 0;
      continue;
    }
    if (Count != 0) Refuse(std::string("a repeat count before '") + C + "'");
    if (C == ',' || C == '!') {
      Digits.insert(Digits.end(), RowDigits - InRow, C == ',' ? 0x0 : 0xF);
      InRow = 0;
    } else if (C == ':') {
      if (InRow != 0) Refuse("':' inside a row");
      if (Digits.empty()) Refuse("':' before the first row");
      Digits.insert(Digits.end(), Digits.end() - static_cast<std::ptrdiff_t>(RowDigits),
                    Digits.end());
    } else {
      Refuse(std::string("character '") + C + "' in compressed ASCII data");
    }
  }
  if (Count != 0) Refuse("a repeat count at the end of the data");
  if (InRow != 0 || RowsDone() != Rows) {
    Refuse("data for " + std::to_string(RowsDone()) + " rows and " + std::to_string(InRow) +
           " digits, the field has " + std::to_string(Rows) + " rows");
  }
  std::vector<std::uint8_t> Bytes(BytesPerRow * Rows);
  for (std::size_t Index = 0; Index < Bytes.size(); ++Index)
    Bytes[Index] = static_cast<std::uint8_t>(Digits[2 * Index] << 4 | Digits[2 * Index + 1]);
  return Bytes;
}

TZplGraphicRead ReadGraphicField(std::string_view Parameters, std::int32_t X, std::int32_t Y) {
  const std::vector<std::string_view> Pieces = SplitCommas(Parameters, 5);
  if (Pieces.size() != 5) Refuse("^GF with " + std::to_string(Pieces.size()) + " parameters");
  if (Pieces[0] != "A") Refuse("^GF of compression type \"" + std::string(Pieces[0]) + "\"");
  const std::int64_t Binary = ParseCount(Pieces[1], "^GF's byte count");
  const std::int64_t Total = ParseCount(Pieces[2], "^GF's field count");
  const std::int64_t PerRow = ParseCount(Pieces[3], "^GF's bytes per row");
  if (Binary != Total)
    Refuse("^GFA's byte counts differ: " + std::to_string(Binary) + " and " +
           std::to_string(Total));
  if (Total < 1 || Total > 99999)
    Refuse("^GF's field count " + std::to_string(Total) + " is outside 1..99999");
  if (PerRow < 1 || Total % PerRow != 0) {
    Refuse("^GF's field count " + std::to_string(Total) + " is no whole number of rows of " +
           std::to_string(PerRow));
  }
  TZplGraphicRead Graphic;
  Graphic.X = X;
  Graphic.Y = Y;
  Graphic.BytesPerRow = static_cast<std::int32_t>(PerRow);
  Graphic.Rows = static_cast<std::int32_t>(Total / PerRow);
  const std::string_view Data = Pieces[4];
  if (Data.substr(0, 5) == ":Z64:") {
    Graphic.Form = TZplDataForm::Z64;
    Graphic.Bytes = ReadZ64(Data, static_cast<std::size_t>(Total));
  } else if (!Data.empty() && Data.front() == ':' && Data.size() > 4 && Data[4] == ':') {
    Refuse("^GF data of form \"" + std::string(Data.substr(0, 5)) + "\"");
  } else {
    Graphic.Form = TZplDataForm::CompressedAscii;
    Graphic.Bytes = ReadCompressedAscii(Data, static_cast<std::size_t>(PerRow),
                                        static_cast<std::size_t>(Graphic.Rows));
  }
  return Graphic;
}

// Every field's dots on the label; a printed dot off it is refused (white padding past the
// edge is not).
void PlaceGraphics(TZplLabelRead& Label) {
  Label.Dots.assign(static_cast<std::size_t>(Label.Width) * static_cast<std::size_t>(Label.Length),
                    0);
  for (const TZplGraphicRead& Graphic : Label.Graphics) {
    for (std::int32_t Row = 0; Row < Graphic.Rows; ++Row) {
      for (std::int32_t Column = 0; Column < Graphic.BytesPerRow * 8; ++Column) {
        const std::uint8_t Byte = Graphic.Bytes[static_cast<std::size_t>(Row) *
                                                    static_cast<std::size_t>(Graphic.BytesPerRow) +
                                                static_cast<std::size_t>(Column / 8)];
        if ((Byte & (0x80u >> (Column % 8))) == 0) continue;
        const std::int32_t X = Graphic.X + Column;
        const std::int32_t Y = Graphic.Y + Row;
        if (X >= Label.Width || Y >= Label.Length) {
          Refuse("a printed dot at " + std::to_string(X) + "," + std::to_string(Y) +
                 " off the label of " + std::to_string(Label.Width) + " x " +
                 std::to_string(Label.Length));
        }
        Label.Dots[static_cast<std::size_t>(Y) * static_cast<std::size_t>(Label.Width) +
                   static_cast<std::size_t>(X)] = 1;
      }
    }
  }
}

}  // namespace

std::vector<TZplLabelRead> ReadZplLabels(std::string_view Text) {
  std::vector<TZplLabelRead> Labels;
  std::optional<TZplLabelRead> Label;
  std::optional<std::pair<std::int32_t, std::int32_t>> Origin;  // ^FO of the field being read
  bool GraphicRead = false;  // in the field: its ^GF, waiting for ^FS
  std::size_t At = 0;
  while (At < Text.size()) {
    if (IsLineBreak(Text[At])) {
      ++At;
      continue;
    }
    if (Text[At] != '^') Refuse(std::string("'") + Text[At] + "' outside a command");
    if (At + 3 > Text.size()) Refuse("a command cut short");
    const std::string Command(Text.substr(At + 1, 2));
    const std::size_t End = std::min(Text.find_first_of("^~", At + 3), Text.size());
    std::string_view Parameters = Text.substr(At + 3, End - At - 3);
    while (!Parameters.empty() && IsLineBreak(Parameters.back())) Parameters.remove_suffix(1);
    At = End;

    if (Command == "XA") {
      if (Label) Refuse("^XA inside a label");
      if (!Parameters.empty()) Refuse("^XA with parameters");
      Label.emplace();
      continue;
    }
    if (!Label) Refuse("^" + Command + " outside a label");
    if (Command == "PW") {
      Label->Width = static_cast<std::int32_t>(ParseCount(Parameters, "^PW"));
    } else if (Command == "LL") {
      Label->Length = static_cast<std::int32_t>(ParseCount(Parameters, "^LL"));
    } else if (Command == "PQ") {
      Label->Copies = static_cast<std::int32_t>(ParseCount(Parameters, "^PQ"));
    } else if (Command == "FO") {
      if (Origin) Refuse("^FO inside a field");
      const std::vector<std::string_view> Pieces = SplitCommas(Parameters, 2);
      if (Pieces.size() != 2) Refuse("^FO without x,y");
      Origin.emplace(static_cast<std::int32_t>(ParseCount(Pieces[0], "^FO's x")),
                     static_cast<std::int32_t>(ParseCount(Pieces[1], "^FO's y")));
    } else if (Command == "GF") {
      if (!Origin || GraphicRead) Refuse("^GF without its own ^FO");
      Label->Graphics.push_back(ReadGraphicField(Parameters, Origin->first, Origin->second));
      GraphicRead = true;
    } else if (Command == "FS") {
      if (!GraphicRead || !Parameters.empty()) Refuse("^FS without a field");
      Origin.reset();
      GraphicRead = false;
    } else if (Command == "XZ") {
      if (Origin) Refuse("^XZ inside a field");
      if (Label->Width < 1 || Label->Length < 1) Refuse("a label without ^PW or ^LL");
      if (Label->Copies < 1) Refuse("a label without ^PQ");
      PlaceGraphics(*Label);
      Labels.push_back(std::move(*Label));
      Label.reset();
    } else {
      Refuse("unknown command ^" + Command);
    }
  }
  if (Label) Refuse("a label without ^XZ");
  return Labels;
}
