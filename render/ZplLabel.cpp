#include "ZplLabel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "BarLL.h"

// The commands and their ranges as the ZPL II programming guide gives them: ^XA (Start
// Format), ^PW (Print Width), ^LL (Label Length), ^FO (Field Origin), ^GF (Graphic Field),
// ^FS (Field Separator), ^PQ (Print Quantity), ^XZ (End Format).

namespace {

// ^GF's byte counts take 1 to 99999: a larger picture goes in bands of whole rows, one
// field each, one under the other.
constexpr std::size_t MostFieldBytes = 99999;
// ^FO's and ^LL's dots, ^PW's within the label.
constexpr std::int32_t MostDots = 32000;
constexpr int MostCopies = 99999999;
constexpr std::int32_t LeastWidth = 2;

// A grey below this prints: the middle between black and white.
constexpr int DarkBelow = 128;

void RefuseBeyond(const char* What, std::int64_t Value, std::int64_t Least, std::int64_t Most) {
  if (Value < Least || Value > Most) {
    throw EOverflow(std::string("ZPL: ") + What + " of " + std::to_string(Value) + " is outside " +
                    std::to_string(Least) + ".." + std::to_string(Most));
  }
}

// Rows [First, First + Count) of Dots.
TDotRows Band(const TDotRows& Dots, std::int32_t First, std::int32_t Count) {
  TDotRows Part;
  Part.Width = Dots.Width;
  Part.Height = Count;
  const std::size_t Stride = Dots.BytesPerRow();
  const auto Begin =
      Dots.Bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(First) * Stride);
  Part.Bytes.assign(Begin,
                    Begin + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(Count) * Stride));
  return Part;
}

}  // namespace

TDotRows DotsOf(const QImage& Picture) {
  const QImage Grey = Picture.format() == QImage::Format_Grayscale8
                          ? Picture
                          : Picture.convertToFormat(QImage::Format_Grayscale8);
  TDotRows Dots;
  Dots.Width = Grey.width();
  Dots.Height = Grey.height();
  const std::size_t Stride = Dots.BytesPerRow();
  Dots.Bytes.assign(Stride * static_cast<std::size_t>(Dots.Height), 0);
  const std::size_t LineBytes = static_cast<std::size_t>(Dots.Width);
  for (std::int32_t Y = 0; Y < Dots.Height; ++Y) {
    const uchar* Line = Grey.constScanLine(Y);
    std::uint8_t* Out = Dots.Bytes.data() + static_cast<std::size_t>(Y) * Stride;
    // Most rows of a barcode repeat the one above: a comparison instead of a conversion.
    if (Y > 0 && std::memcmp(Line, Grey.constScanLine(Y - 1), LineBytes) == 0) {
      std::memcpy(Out, Out - Stride, Stride);
      continue;
    }
    for (std::int32_t Start = 0; Start < Dots.Width; Start += 8) {
      unsigned Byte = 0;
      const std::int32_t End = std::min(Start + 8, Dots.Width);
      for (std::int32_t X = Start; X < End; ++X)
        Byte |= (Line[X] < DarkBelow ? 0x80u : 0u) >> (X - Start);
      Out[Start / 8] = static_cast<std::uint8_t>(Byte);
    }
  }
  return Dots;
}

QImage PrintedPicture(const TDotRows& Dots) {
  QImage Picture(Dots.Width, Dots.Height, QImage::Format_Grayscale8);
  for (std::int32_t Y = 0; Y < Dots.Height; ++Y) {
    const std::uint8_t* Row = Dots.Row(Y);
    uchar* Out = Picture.scanLine(Y);
    for (std::int32_t X = 0; X < Dots.Width; ++X)
      Out[X] = (Row[X / 8] & (0x80u >> (X % 8))) != 0 ? 0 : 255;
  }
  return Picture;
}

QByteArray EncodeZplLabel(const TDotRows& Dots, const TZplLabel& Label) {
  // ^PW takes 2 dots at least: a picture of one dot's width lies on a label of two.
  const TDotSize Size = Label.Size.value_or(
      TDotSize{std::max(Label.At.X + Dots.Width, LeastWidth), Label.At.Y + Dots.Height});
  RefuseBeyond("the label's width in dots", Size.Width, LeastWidth, MostDots);
  RefuseBeyond("the label's length in dots", Size.Height, 1, MostDots);
  // Whatever does not fit would be lost: refused, naming both sizes, never cut.
  if (Label.At.X < 0 || Label.At.Y < 0 || Label.At.X + Dots.Width > Size.Width ||
      Label.At.Y + Dots.Height > Size.Height) {
    throw EOverflow("ZPL: the barcode of " + std::to_string(Dots.Width) + " x " + std::to_string(Dots.Height) +
                    " dots at " + std::to_string(Label.At.X) + "," + std::to_string(Label.At.Y) +
                    " does not fit the label of " + std::to_string(Size.Width) + " x " +
                    std::to_string(Size.Height) + " dots");
  }
  RefuseBeyond("the number of copies", Label.Copies, 1, MostCopies);
  const std::size_t Stride = Dots.BytesPerRow();
  if (Stride == 0 || Dots.Height == 0) throw EOverflow("ZPL: the barcode's picture is empty");

  std::string Text =
      "^XA\n^PW" + std::to_string(Size.Width) + "\n^LL" + std::to_string(Size.Height) + "\n";
  const std::int32_t BandRows =
      static_cast<std::int32_t>(std::max<std::size_t>(MostFieldBytes / Stride, 1));
  for (std::int32_t First = 0; First < Dots.Height; First += BandRows) {
    const std::int32_t Count = std::min(BandRows, Dots.Height - First);
    Text += "^FO" + std::to_string(Label.At.X) + "," + std::to_string(Label.At.Y + First);
    Text += GraphicField(Count == Dots.Height ? Dots : Band(Dots, First, Count), Label.Form);
    Text += "^FS\n";
  }
  Text += "^PQ" + std::to_string(Label.Copies) + "\n^XZ\n";
  return QByteArray(Text.data(), static_cast<qsizetype>(Text.size()));
}
