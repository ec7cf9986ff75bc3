// Data Matrix symbols read back by an independent reader (zxing-cpp) from the module matrix
// the library made: every size, every encodation scheme and the switches between them,
// Base 256 with zero bytes, UTF-8 behind ECI, GS1 with ]d2, a Digital Link URI, macro 05/06.
#include <gtest/gtest.h>

#include <string>

#include "BarLL.h"
#include "DataMatrix.h"
#include "Decode.h"

namespace {

TLLBarcode EncodeDataMatrix(std::string_view Text, const TMatrixOptions& Options) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = DATAMATRIX;
  Barcode.Params.SetCaption(Text);
  Barcode.Params.Matrix = Options;
  Barcode.Encode();
  return Barcode;
}

TMatrixScan Scan(const TLLBarcode& Barcode) {
  return ScanDataMatrixModules(Barcode.Modules.data(), Barcode.ModuleCount, Barcode.RowCount);
}

TMatrixOptions Plain() { return {}; }
TMatrixOptions Gs1() {
  TMatrixOptions Options;
  Options.GS1 = true;
  return Options;
}
TMatrixOptions Bytes() {
  TMatrixOptions Options;
  Options.BytesAsGiven = true;
  return Options;
}
TMatrixOptions Sized(int Rows, int Columns) {
  TMatrixOptions Options;
  Options.Rows = Rows;
  Options.Columns = Columns;
  return Options;
}

std::string Repeat(std::string_view Part, std::size_t Times) {
  std::string Text;
  for (std::size_t Index = 0; Index < Times; ++Index) Text += Part;
  return Text;
}

struct TReadCase {
  const char* Name;
  std::string Text;
  TMatrixOptions Options;
  std::string Expected;  // the reader's bytes
  // What zxing-cpp 1.4 reports: "]d1", or "]d2" for GS1; it reports the ECI apart (HasEci)
  // rather than as "]d4".
  std::string Identifier;
  bool Eci;
};

TEST(DataMatrixScan, EverySchemeAndSwitchReadsBack) {
  const std::string Binary = std::string("\x00\x01\xFF\x80", 4) + Repeat(std::string("\x00\xC3\x10", 3), 30);
  const std::string Long256 = Repeat(std::string("\x00\x9F\xE7", 3), 100);  // 300 bytes: two-byte length
  const TReadCase Cases[] = {
      {"digits", "0123456789012345", Plain(), "0123456789012345", "]d1", false},
      {"odd digits", "1234567", Plain(), "1234567", "]d1", false},
      {"C40 capitals", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", Plain(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "]d1", false},
      {"C40 ends full", "ABCDEF", Plain(), "ABCDEF", "]d1", false},
      {"C40 one ASCII at the end", "ABCDEFGHI12", Plain(), "ABCDEFGHI12", "]d1", false},
      {"C40 ending in two values", "ABCDEFGH", Plain(), "ABCDEFGH", "]d1", false},
      {"Text lower case", "the quick brown fox jumps over the lazy dog", Plain(),
       "the quick brown fox jumps over the lazy dog", "]d1", false},
      {"X12", "A1B2C3*D4E5>F6G7\rH8I9J0K1L2M3", Plain(), "A1B2C3*D4E5>F6G7\rH8I9J0K1L2M3", "]d1", false},
      {"EDIFACT", "ABC.DEF/GHI=JKL:MNO?PQR@STU^", Plain(), "ABC.DEF/GHI=JKL:MNO?PQR@STU^", "]d1", false},
      {"EDIFACT then ASCII", "A.B.C.D.E.F.G.H.abcdef", Plain(), "A.B.C.D.E.F.G.H.abcdef", "]d1", false},
      {"switches", "1234567890ABCDEFGHIJabcdefghijklmn12345678*>*>*>*>A.B.C.D.E.F\xC3\xA9", Plain(),
       "1234567890ABCDEFGHIJabcdefghijklmn12345678*>*>*>*>A.B.C.D.E.F\xE9", "]d1", false},
      {"Latin-1 without ECI", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln", Plain(), "Gr\xFC\xDF" "e aus K\xF6ln", "]d1",
       false},
      {"UTF-8 behind ECI 26", "\xE2\x82\xAC 12,50 \xE2\x9C\x93", Plain(), "\xE2\x82\xAC 12,50 \xE2\x9C\x93", "]d1",
       true},
      {"Base 256 with NUL", Binary, Bytes(), Binary, "]d1", false},
      {"Base 256, 300 bytes", Long256, Bytes(), Long256, "]d1", false},
      {"GS1", "(01)09520123456788(10)ABC12345(21)12345678(17)261231", Gs1(),
       "0109520123456788" "10ABC12345\x1D" "2112345678\x1D" "17261231", "]d2", false},
      {"digital link", "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231", Plain(),
       "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231", "]d1", false},
      {"macro 05", "[)>\x1E" "05\x1DHELLO WORLD 123\x1E\x04", Plain(), "[)>\x1E" "05\x1DHELLO WORLD 123\x1E\x04", "]d1",
       false},
      {"macro 06", "[)>\x1E" "06\x1D" "12345\x1E\x04", Plain(), "[)>\x1E" "06\x1D" "12345\x1E\x04", "]d1", false},
      {"rectangular", "RECTANGULAR 123", [] { TMatrixOptions Options; Options.Rectangular = true; return Options; }(),
       "RECTANGULAR 123", "]d1", false},
  };
  for (const TReadCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TLLBarcode Barcode = EncodeDataMatrix(Case.Text, Case.Options);
    const TMatrixScan Read = Scan(Barcode);
    ASSERT_TRUE(Read.Found);
    EXPECT_EQ(Read.Bytes, Case.Expected);
    EXPECT_EQ(Read.SymbologyIdentifier, Case.Identifier);
    EXPECT_EQ(Read.HasEci, Case.Eci);
    // Text given as UTF-8 reads as the same text, whether carried as ISO 8859-1 or behind ECI.
    if (!Case.Options.BytesAsGiven && !Case.Options.GS1) {
      EXPECT_EQ(Read.Text, Case.Text);
    }
  }
}

// Every size, filled to the brim with a text that mixes schemes, and half full (pads).
TEST(DataMatrixScan, EverySizeReadsBack) {
  for (const datamatrix::TSymbolSize& Size : datamatrix::Sizes) {
    for (const std::size_t Share : {2u, 1u}) {
      SCOPED_TRACE(std::to_string(Size.Rows) + "x" + std::to_string(Size.Columns) + " share " + std::to_string(Share));
      const std::string Pattern = "DATA matrix 0123456789 ";
      std::string Text;
      for (std::size_t Index = 0; Text.size() < Size.DataCodewords * Share / 2; ++Index) {
        Text += Pattern[Index % Pattern.size()];
      }
      const TLLBarcode Barcode = EncodeDataMatrix(Text, Sized(Size.Rows, Size.Columns));
      ASSERT_EQ(Barcode.RowCount, Size.Rows);
      ASSERT_EQ(Barcode.ModuleCount, Size.Columns);
      const TMatrixScan Read = Scan(Barcode);
      ASSERT_TRUE(Read.Found);
      EXPECT_EQ(Read.Bytes, Text);
    }
  }
}

}  // namespace
