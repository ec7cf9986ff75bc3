// A second reader: libdmtx's dmtxread, run on a PNG of the module matrix with its error
// correction turned off, so that a codeword out of place fails instead of being repaired.
// Every size, every scheme and switch, Base 256 with zero bytes, UTF-8 behind ECI, GS1, a
// Digital Link URI, macro 05/06.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "BarLL.h"
#include "DataMatrix.h"

namespace {

TLLBarcode EncodeDataMatrix(std::string_view Text, const TMatrixOptions& Options) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = DATAMATRIX;
  Barcode.Params.SetCaption(Text);
  Barcode.Params.Matrix = Options;
  Barcode.Encode();
  return Barcode;
}

// The matrix as a PNG, 4 pixels a module in a quiet zone of 4 modules, read by dmtxread.
std::string ReadWithDmtx(const TLLBarcode& Barcode, const QString& Path) {
  constexpr int Pixels = 4;
  constexpr int Quiet = 4;
  QImage Image((Barcode.ModuleCount + 2 * Quiet) * Pixels, (Barcode.RowCount + 2 * Quiet) * Pixels,
               QImage::Format_Grayscale8);
  Image.fill(255);
  for (int Row = 0; Row < Barcode.RowCount; ++Row) {
    for (int Column = 0; Column < Barcode.ModuleCount; ++Column) {
      if (!Barcode.Modules[static_cast<std::size_t>(Row * Barcode.ModuleCount + Column)]) continue;
      for (int Y = 0; Y < Pixels; ++Y) {
        std::uint8_t* Line = Image.scanLine((Row + Quiet) * Pixels + Y);
        for (int X = 0; X < Pixels; ++X) Line[(Column + Quiet) * Pixels + X] = 0;
      }
    }
  }
  if (!Image.save(Path, "PNG")) return "(not saved)";
  const std::string Command = std::string(DMTXREAD_PROGRAM) + " -N1 -C0 -m 20000 '" + Path.toStdString() + "'";
  const std::unique_ptr<FILE, int (*)(FILE*)> Pipe(popen(Command.c_str(), "r"), pclose);
  std::string Output;
  if (!Pipe) return Output;
  for (int Character; (Character = std::fgetc(Pipe.get())) != EOF;) Output += static_cast<char>(Character);
  return Output;
}

std::string Repeat(std::string_view Part, std::size_t Times) {
  std::string Text;
  for (std::size_t Index = 0; Index < Times; ++Index) Text += Part;
  return Text;
}

struct TDmtxCase {
  const char* Name;
  std::string Text;
  TMatrixOptions Options;
  std::string Expected;  // dmtxread's output: the data bytes; it prints nothing for an FNC1
};

TEST(DataMatrixDmtxRead, EverySchemeAndSwitchReadsBack) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  TMatrixOptions Bytes;
  Bytes.BytesAsGiven = true;
  TMatrixOptions Gs1;
  Gs1.GS1 = true;
  const std::string Binary = std::string("\x00\x01\xFF\x80", 4) + Repeat(std::string("\x00\xC3\x10", 3), 30);
  const TDmtxCase Cases[] = {
      {"digits", "0123456789012345", {}, "0123456789012345"},
      {"C40 ends full", "ABCDEF", {}, "ABCDEF"},
      {"C40 one ASCII at the end", "ABCDEFGHI12", {}, "ABCDEFGHI12"},
      {"C40 ending in two values", "ABCDEFGH", {}, "ABCDEFGH"},
      {"Text", "the quick brown fox jumps over the lazy dog", {}, "the quick brown fox jumps over the lazy dog"},
      {"X12", "A1B2C3*D4E5>F6G7\rH8I9J0K1L2M3", {}, "A1B2C3*D4E5>F6G7\rH8I9J0K1L2M3"},
      {"EDIFACT", "ABC.DEF/GHI=JKL:MNO?PQR@STU^", {}, "ABC.DEF/GHI=JKL:MNO?PQR@STU^"},
      {"EDIFACT, then ASCII without unlatch", "A.B.C.D.12", {}, "A.B.C.D.12"},
      {"switches", "1234567890ABCDEFGHIJabcdefghijklmn12345678*>*>*>*>A.B.C.D.E.F", {},
       "1234567890ABCDEFGHIJabcdefghijklmn12345678*>*>*>*>A.B.C.D.E.F"},
      {"Base 256 with NUL", Binary, Bytes, Binary},
      {"GS1", "(01)09520123456788(10)ABC12345(21)12345678(17)261231", Gs1,
       "0109520123456788" "10ABC12345" "2112345678" "17261231"},
      {"macro 05", "[)>\x1E" "05\x1DHELLO WORLD 123\x1E\x04", {}, "[)>\x1E" "05\x1DHELLO WORLD 123\x1E\x04"},
      // dmtxread writes the ECI designator it meets as one byte, 26, before the data.
      {"UTF-8 behind ECI 26", "\xE2\x82\xAC 12,50 \xE2\x9C\x93", {}, "\x1A\xE2\x82\xAC 12,50 \xE2\x9C\x93"},
      {"digital link", "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231", {},
       "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231"},
      {"macro 06", "[)>\x1E" "06\x1D" "12345\x1E\x04", {}, "[)>\x1E" "06\x1D" "12345\x1E\x04"},
  };
  int Index = 0;
  for (const TDmtxCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TLLBarcode Barcode = EncodeDataMatrix(Case.Text, Case.Options);
    EXPECT_EQ(ReadWithDmtx(Barcode, Folder.filePath(QString("case%1.png").arg(Index++))), Case.Expected);
  }
}

// Every size that libdmtx 0.7.7 knows, half full of a text that mixes schemes. It knows no
// DMRE size, and reads 144 x 144 with the check codewords in the other block order than
// zint, bwip-js and zxing-cpp write (it reads zint's 144 x 144 no more than ours).
TEST(DataMatrixDmtxRead, EverySizeReadsBack) {
  QTemporaryDir Folder;
  ASSERT_TRUE(Folder.isValid());
  for (const datamatrix::TSymbolSize& Size : datamatrix::Sizes) {
    if (Size.Shape == datamatrix::TShape::Extended || Size.Rows == 144) continue;
    const std::string Name = std::to_string(Size.Rows) + "x" + std::to_string(Size.Columns);
    SCOPED_TRACE(Name);
    const std::string Pattern = "DATA matrix 0123456789 ";
    std::string Text;
    for (std::size_t Index = 0; Text.size() < Size.DataCodewords / 2u + 1u; ++Index) Text += Pattern[Index % Pattern.size()];
    TMatrixOptions Options;
    Options.Rows = Size.Rows;
    Options.Columns = Size.Columns;
    const TLLBarcode Barcode = EncodeDataMatrix(Text, Options);
    EXPECT_EQ(ReadWithDmtx(Barcode, Folder.filePath(QString::fromStdString(Name + ".png"))), Text);
  }
}

}  // namespace
