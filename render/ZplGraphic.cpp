#include "ZplGraphic.h"

#include <QByteArray>
#include <algorithm>
#include <array>
#include <cstring>

#include "PngDeflate.h"

// The forms below are those of the ZPL II programming guide: the ^GF (Graphic Field)
// command, whose compression type A takes ASCII hexadecimal and, in that type, the data
// of "Alternative Data Compression Scheme for ~DG and ~DB Commands"; and the ":Z64:" form
// of "ZB64 Encoding and Compression".
//
// Compressed ASCII, per row of the picture (bytes per row x 2 hexadecimal digits):
// - a hexadecimal digit is four dots, the high bit the leftmost;
// - a repeat count stands before the digit it repeats: G..Y count 1..19, g..z count
//   20, 40, ... 400; the letters of one count add up ("vMB" is 327 B's);
// - "," fills the rest of the row with 0 (white), "!" with 1 (black), and ends the row;
// - ":" repeats the row before.
// Z64: ":Z64:", the base64 text (RFC 4648, with padding) of the zlib stream (RFC 1950) of
// the uncompressed bytes, ":", and the CRC of the base64 text in four hexadecimal digits.

namespace {

constexpr std::array<char, 16> HexDigits = {'0', '1', '2', '3', '4', '5', '6', '7',
                                            '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// Repeat counts: an upper-case letter counts 1..19, a lower-case one 20..400 in steps of 20.
constexpr char OnesLetter = 'G';      // 1
constexpr char TwentiesLetter = 'g';  // 20
constexpr int MostOnes = 19;
constexpr int TwentiesStep = 20;
constexpr int MostTwenties = 20;  // z = 400
// The longest run one lower-case and one upper-case letter count (zY): a longer run is
// written as several, so that no count needs two letters of one case.
constexpr int MostPerRun = MostTwenties * TwentiesStep + MostOnes;

constexpr char ZeroFill = ',';
constexpr char OneFill = '!';
constexpr char RepeatRow = ':';

constexpr std::uint16_t CrcPolynomial = 0x1021;

std::uint8_t Nibble(const std::uint8_t* Row, std::size_t Index) {
  const std::uint8_t Byte = Row[Index / 2];
  return Index % 2 == 0 ? static_cast<std::uint8_t>(Byte >> 4)
                        : static_cast<std::uint8_t>(Byte & 0x0F);
}

void AppendRun(std::string& Out, std::uint8_t Digit, std::size_t Count) {
  while (Count > 0) {
    const int Run = static_cast<int>(std::min<std::size_t>(Count, MostPerRun));
    if (Run > 1) {
      if (Run >= TwentiesStep)
        Out.push_back(static_cast<char>(TwentiesLetter + Run / TwentiesStep - 1));
      if (Run % TwentiesStep != 0)
        Out.push_back(static_cast<char>(OnesLetter + Run % TwentiesStep - 1));
    }
    Out.push_back(HexDigits[Digit]);
    Count -= static_cast<std::size_t>(Run);
  }
}

void AppendCompressedRow(std::string& Out, const std::uint8_t* Row, std::size_t Digits) {
  if (Digits == 0) return;
  // The run at the row's end, when it is all white or all black, is one mark.
  const std::uint8_t Last = Nibble(Row, Digits - 1);
  std::size_t End = Digits;
  if (Last == 0x0 || Last == 0xF) {
    while (End > 0 && Nibble(Row, End - 1) == Last) --End;
  }
  for (std::size_t Start = 0; Start < End;) {
    const std::uint8_t Digit = Nibble(Row, Start);
    std::size_t Stop = Start + 1;
    while (Stop < End && Nibble(Row, Stop) == Digit) ++Stop;
    AppendRun(Out, Digit, Stop - Start);
    Start = Stop;
  }
  if (End < Digits) Out.push_back(Last == 0x0 ? ZeroFill : OneFill);
}

std::string HexCrc(std::uint16_t Crc) {
  std::string Text(4, '0');
  for (int Index = 3; Index >= 0; --Index) {
    Text[static_cast<std::size_t>(Index)] = HexDigits[Crc & 0x0F];
    Crc = static_cast<std::uint16_t>(Crc >> 4);
  }
  return Text;
}

}  // namespace

std::uint16_t ZplCrc16(std::string_view Text) {
  std::uint16_t Crc = 0;
  for (const char Character : Text) {
    Crc = static_cast<std::uint16_t>(Crc ^ (static_cast<std::uint8_t>(Character) << 8));
    for (int Bit = 0; Bit < 8; ++Bit) {
      Crc = (Crc & 0x8000) != 0 ? static_cast<std::uint16_t>((Crc << 1) ^ CrcPolynomial)
                                : static_cast<std::uint16_t>(Crc << 1);
    }
  }
  return Crc;
}

std::string Z64Data(const TDotRows& Dots, TPngCompressor Compressor, int Level) {
  std::vector<bool> Repeats(static_cast<std::size_t>(Dots.Height), false);
  for (std::int32_t Y = 1; Y < Dots.Height; ++Y)
    Repeats[static_cast<std::size_t>(Y)] =
        std::memcmp(Dots.Row(Y), Dots.Row(Y - 1), Dots.BytesPerRow()) == 0;
  QByteArray Deflated;
  AppendDeflated(Deflated, Dots.Bytes.data(), Dots.Bytes.size(), Dots.BytesPerRow(), Repeats,
                 Compressor, Level);
  const QByteArray Base64 = Deflated.toBase64();
  const std::string_view Text(Base64.constData(), static_cast<std::size_t>(Base64.size()));
  std::string Data = ":Z64:";
  Data.append(Text);
  Data.push_back(':');
  Data.append(HexCrc(ZplCrc16(Text)));
  return Data;
}

std::string CompressedAsciiData(const TDotRows& Dots) {
  const std::size_t Stride = Dots.BytesPerRow();
  std::string Data;
  for (std::int32_t Y = 0; Y < Dots.Height; ++Y) {
    const std::uint8_t* Row = Dots.Row(Y);
    if (Y > 0 && std::memcmp(Row, Dots.Row(Y - 1), Stride) == 0) {
      Data.push_back(RepeatRow);
    } else {
      AppendCompressedRow(Data, Row, Stride * 2);
    }
  }
  return Data;
}

std::string GraphicField(const TDotRows& Dots, TGraphicForm Form) {
  std::string Data;
  if (Form == TGraphicForm::Smaller) {
    std::string Ascii = CompressedAsciiData(Dots);
    std::string Z64 = Z64Data(Dots);
    Data = Z64.size() < Ascii.size() ? std::move(Z64) : std::move(Ascii);
  } else {
    Data = Form == TGraphicForm::Z64 ? Z64Data(Dots) : CompressedAsciiData(Dots);
  }
  const std::string Total = std::to_string(Dots.Bytes.size());
  return "^GFA," + Total + "," + Total + "," + std::to_string(Dots.BytesPerRow()) + "," + Data;
}
