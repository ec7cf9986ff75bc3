// Data Matrix: the placement, the end-of-data rules that decide the symbol size, the size
// choice and its refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarLL.h"
#include "DataMatrix.h"

namespace {

using datamatrix::Sizes;
using datamatrix::TSymbolSize;

TLLBarcode Encode(const std::string& Text, const TMatrixOptions& Options = {}) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = DATAMATRIX;
  Barcode.Params.SetCaption(Text);
  Barcode.Params.Matrix = Options;
  Barcode.Encode();
  return Barcode;
}

std::string Digits(std::size_t Count) {
  std::string Text;
  for (std::size_t Index = 0; Index < Count; ++Index) Text += static_cast<char>('0' + (Index * 7 + Index / 10) % 10);
  return Text;
}

// The codewords the placement puts into the modules come back out in order.
TEST(DataMatrix, PlacementReadsBackEveryCodeword) {
  for (const TSymbolSize& Size : Sizes) {
    SCOPED_TRACE(std::to_string(Size.Rows) + "x" + std::to_string(Size.Columns));
    const std::size_t Total = Size.DataCodewords + Size.ErrorCodewords;
    std::vector<std::uint8_t> Codewords(Total);
    for (std::size_t Index = 0; Index < Total; ++Index) Codewords[Index] = static_cast<std::uint8_t>(Index * 37 + 11);
    std::vector<std::uint8_t> Modules(static_cast<std::size_t>(Size.Rows) * Size.Columns, 7);
    datamatrix::PlaceSymbol(Size, Codewords.data(), Modules.data());
    for (const std::uint8_t Module : Modules) ASSERT_LE(Module, 1);
    std::vector<std::uint8_t> Read(Total);
    datamatrix::ReadCodewords(Size, Modules.data(), Read.data());
    EXPECT_EQ(Read, Codewords);
  }
}

struct TEndCase {
  const char* Name;
  std::string Text;
  int Rows;
  int Columns;
  int DataCodewords;
};

// The symbol sizes follow from the end-of-data rules: a C40 run that fills the symbol needs
// no unlatch, one codeword left after C40 is read in ASCII, up to two codewords left after
// EDIFACT are read in ASCII. The counts are worked out by hand beside each case.
TEST(DataMatrix, EndOfDataRulesDecideTheSize) {
  const TEndCase Cases[] = {
      // latch + 2 pairs = 5 = 12 x 12 full; ASCII would take 6.
      {"C40 fills the symbol", "ABCDEF", 12, 12, 5},
      // latch + 3 pairs (7), the digit pair 12 in the last codeword as ASCII: 8 = 14 x 14.
      // Every other way takes 9: the pair in C40 (two values and a shift), the unlatch, or
      // EDIFACT with I12 in ASCII.
      {"C40, then one ASCII codeword", "ABCDEFGHI12", 14, 14, 8},
      // 7 either way: latch, 2 pairs, G H with shift 1 filling the pair; or A B in ASCII, then
      // the latch and 2 pairs. The one codeword left is read as a pad, without unlatch.
      {"C40 ending in two values", "ABCDEFGH", 14, 14, 7},
      // latch + 2 EDIFACT triples (7), "12" one ASCII codeword without unlatch: 8.
      {"EDIFACT, then ASCII without unlatch", "A.B.C.D.12", 14, 14, 8},
      // 12 digits: 6 pairs, 8 = 14 x 14 with two pads.
      {"digits", "123456789012", 14, 14, 6},
      // ASCII beyond 127 is upper shift and the byte: 2.
      {"extended ASCII", "\xC3\xA9", 10, 10, 2},
  };
  for (const TEndCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    const TLLBarcode Barcode = Encode(Case.Text);
    EXPECT_EQ(Barcode.RowCount, Case.Rows);
    EXPECT_EQ(Barcode.ModuleCount, Case.Columns);
    EXPECT_EQ(Barcode.MatrixFacts.DataCodewords, Case.DataCodewords);
  }
}

TEST(DataMatrix, SizeChoiceAndRefusals) {
  // 24 capitals: C40's latch and 8 pairs, 17 codewords, the unlatch only where two or more
  // are left. Square unless asked: 18 x 18 (18); rectangular 12 x 36 (22, as 12 x 26 holds
  // 16); with the extension 8 x 48 (18).
  const std::string Text = "ABCDEFGHIJKLMNOPQRSTUVWX";
  struct TChoiceCase {
    bool Rectangular;
    bool Extended;
    int Rows;
    int Columns;
    int DataCodewords;
  };
  for (const TChoiceCase& Case : {TChoiceCase{false, false, 18, 18, 17}, TChoiceCase{true, false, 12, 36, 18},
                                  TChoiceCase{true, true, 8, 48, 17}}) {
    TMatrixOptions Options;
    Options.Rectangular = Case.Rectangular;
    Options.Extended = Case.Extended;
    const TLLBarcode Barcode = Encode(Text, Options);
    EXPECT_EQ(Barcode.RowCount, Case.Rows);
    EXPECT_EQ(Barcode.ModuleCount, Case.Columns);
    EXPECT_EQ(Barcode.MatrixFacts.DataCodewords, Case.DataCodewords);
  }

  // A forced size that cannot hold the data is refused, naming the smallest that does.
  TMatrixOptions Small;
  Small.Rows = 10;
  Small.Columns = 10;
  try {
    Encode("1234567890", Small);
    FAIL() << "10x10 cannot hold 5 codewords";
  } catch (const EOverflow& Error) {
    EXPECT_STREQ(Error.what(),
                 "Data Matrix: the data takes 5 codewords, more than 10x10 holds; the smallest size that holds it is 12x12");
  }
  TMatrixOptions NoSuch;
  NoSuch.Rows = 11;
  NoSuch.Columns = 11;
  EXPECT_THROW(Encode("1", NoSuch), EOverflow);
  // More than 144 x 144 holds.
  EXPECT_THROW(Encode(Digits(3117)), EOverflow);
  EXPECT_EQ(Encode(Digits(3116)).RowCount, 144);
}

}  // namespace

