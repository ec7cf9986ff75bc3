// Data Matrix: module for module against zint's encoder (the zint program, run here) where
// the encodation is beyond doubt, the end-of-data rules that decide the symbol size, the
// size choice and its refusals.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BarLL.h"
#include "DataMatrix.h"
#include "DataMatrixLookAhead.h"

namespace {

using datamatrix::Sizes;
using datamatrix::TSymbolSize;

std::string Escaped(const std::string& Data) {
  std::string Result;
  for (const char Byte : Data) {
    char Code[8];
    std::snprintf(Code, sizeof Code, "\\x%02X", static_cast<unsigned char>(Byte));
    Result += Code;
  }
  return Result;
}

// zint's --dump: one line a row, hexadecimal digits of four modules each (spaces between
// bytes), the last digit filled with light modules.
std::vector<std::string> ZintRows(const std::string& Data, const std::string& Options) {
  const std::string Command = std::string(ZINT_PROGRAM) + " --barcode=DATAMATRIX --esc --dump " + Options +
                              " --data='" + Escaped(Data) + "' 2>&1";
  const std::unique_ptr<FILE, int (*)(FILE*)> Pipe(popen(Command.c_str(), "r"), pclose);
  std::vector<std::string> Rows;
  if (!Pipe) return Rows;
  std::string Row;
  for (int Character; (Character = std::fgetc(Pipe.get())) != EOF;) {
    if (Character == '\n') {
      Rows.push_back(Row);
      Row.clear();
      continue;
    }
    const std::string Hex = "0123456789ABCDEF";
    const std::size_t Value = Hex.find(static_cast<char>(Character));
    if (Value == std::string::npos) continue;
    for (int Bit = 3; Bit >= 0; --Bit) Row += (Value >> Bit) & 1 ? '1' : '0';
  }
  return Rows;
}

std::vector<std::string> OurRows(const TLLBarcode& Barcode) {
  std::vector<std::string> Rows;
  for (std::int32_t Row = 0; Row < Barcode.RowCount; ++Row) {
    std::string Line;
    for (std::int32_t Column = 0; Column < Barcode.ModuleCount; ++Column) {
      Line += Barcode.Modules[static_cast<std::size_t>(Row * Barcode.ModuleCount + Column)] ? '1' : '0';
    }
    Rows.push_back(Line);
  }
  return Rows;
}

TLLBarcode Encode(const std::string& Text, const TMatrixOptions& Options = {}) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = DATAMATRIX;
  Barcode.Params.SetCaption(Text);
  Barcode.Params.Matrix = Options;
  Barcode.Encode();
  return Barcode;
}

TMatrixOptions Sized(const TSymbolSize& Size) {
  TMatrixOptions Options;
  Options.Rows = Size.Rows;
  Options.Columns = Size.Columns;
  return Options;
}

std::string Digits(std::size_t Count) {
  std::string Text;
  for (std::size_t Index = 0; Index < Count; ++Index) Text += static_cast<char>('0' + (Index * 7 + Index / 10) % 10);
  return Text;
}

// Digits are ASCII pairs for every encoder; with the size forced, the pads, the Reed-Solomon
// blocks (144 x 144 with its block order), the placement and the finder patterns are all that
// differ. Each size half full (pads) and full.
TEST(DataMatrix, ForcedSizesWithDigitsMatchZintModuleForModule) {
  for (std::size_t Index = 0; Index < Sizes.size(); ++Index) {
    const TSymbolSize& Size = Sizes[Index];
    for (const std::size_t Count : {std::size_t{Size.DataCodewords}, std::size_t{2u * Size.DataCodewords}}) {
      SCOPED_TRACE(std::to_string(Size.Rows) + "x" + std::to_string(Size.Columns) + ", " + std::to_string(Count) +
                   " digits");
      const std::string Text = Digits(Count);
      const std::vector<std::string> Expected =
          ZintRows(Text, "--vers=" + std::to_string(Index + 1) + (Size.Shape == datamatrix::TShape::Extended ? " --dmre" : ""));
      const TLLBarcode Barcode = Encode(Text, Sized(Size));
      std::vector<std::string> Ours = OurRows(Barcode);
      ASSERT_EQ(Ours.size(), Expected.size());
      for (std::size_t Row = 0; Row < Ours.size(); ++Row) {
        ASSERT_EQ(Ours[Row], Expected[Row].substr(0, Ours[Row].size())) << "row " << Row;
      }
      EXPECT_EQ(Barcode.MatrixFacts.DataCodewords, static_cast<int>((Count + 1) / 2));
    }
  }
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
// no unlatch, one codeword left after C40 is read in ASCII, two C40 values are filled with a
// shift, up to two codewords left after EDIFACT are read in ASCII. The counts are worked out
// by hand beside each case.
TEST(DataMatrix, EndOfDataRulesDecideTheSize) {
  const TEndCase Cases[] = {
      // latch + 2 pairs = 5 = 12 x 12 full; ASCII would take 6.
      {"C40 fills the symbol", "ABCDEF", 12, 12, 5},
      // latch + 3 pairs (7), J in the last codeword as ASCII: 8 = 14 x 14.
      {"C40, then one ASCII codeword", "ABCDEFGHIJ", 14, 14, 8},
      // latch + 2 pairs + G H and shift 1 (2): 7, the one codeword left read as a pad.
      {"C40 pair padded with shift 1", "ABCDEFGH", 14, 14, 7},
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

namespace {

// Inputs built to favour each scheme, and each switch between two of them: fragments of
// digits, capitals (C40), lower case (Text), X12's separators, EDIFACT punctuation, bytes
// beyond ASCII (Base 256) and zero bytes, in three lengths alone and in pairs.
std::vector<std::string> SchemeInputs() {
  const std::vector<std::string> Fragments = {
      "0123456789012345678901234567890",
      "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCD",
      "the quick brown fox jumps over ",
      "AB*12>CD\rEF*34>GH\rIJ*56>KL\rMN*",
      "A.B:C;D=E?F/G@H^I.J:K;L=M?N/O@P",
      std::string("\x80\xFF\xC4\x91\xA7\xE9\xB0\xD5\x88\xF3\x9C\xAB\xCD\xEF\x81\x92", 16),
      std::string("\x00\x01\x02\x1F\x00\x7F\x00\x05", 8),
      "Mixed: Lot 12/34-a, EXP 2026!",
  };
  std::vector<std::string> Inputs;
  for (const std::string& Fragment : Fragments) {
    for (const std::size_t Length : {1u, 2u, 3u, 5u, 7u, 11u, 16u, 23u, 31u}) {
      Inputs.push_back(Fragment.substr(0, Length));
    }
  }
  for (const std::string& First : Fragments) {
    for (const std::string& Second : Fragments) {
      if (&First == &Second) continue;
      Inputs.push_back(First.substr(0, 9) + Second.substr(0, 10));
      Inputs.push_back(First.substr(0, 4) + Second.substr(0, 13) + First.substr(4, 3));
    }
  }
  return Inputs;
}

std::vector<datamatrix::TChar> CharsOf(const std::string& Text) {
  std::vector<datamatrix::TChar> Chars;
  for (const char Byte : Text) Chars.push_back(static_cast<unsigned char>(Byte));
  return Chars;
}

// zint's symbol as rows of '0' and '1' to its size and its data codewords before the pads.
struct TPeerSymbol {
  const TSymbolSize* Size = nullptr;
  std::size_t DataCodewords = 0;
};
TPeerSymbol ZintSymbol(const std::string& Text) {
  const std::vector<std::string> Rows = ZintRows(Text, "--binary --square");
  TPeerSymbol Peer;
  if (Rows.empty()) return Peer;
  // zint pads each dump line to whole hexadecimal digits; the top row's timing pattern
  // shows the real width: it ends with a light module after an even count.
  const std::string& Top = Rows.front();
  std::size_t Columns = Top.size();
  while (Columns > 0 && Top[Columns - 1] == '0') --Columns;
  Peer.Size = datamatrix::FindSize(static_cast<int>(Rows.size()), static_cast<int>(Columns + 1));
  if (Peer.Size == nullptr) return Peer;
  std::vector<std::uint8_t> Modules;
  for (const std::string& Row : Rows) {
    for (int Column = 0; Column < Peer.Size->Columns; ++Column) Modules.push_back(Row[static_cast<std::size_t>(Column)] == '1');
  }
  std::vector<std::uint8_t> Codewords(datamatrix::MaxCodewords);
  datamatrix::ReadCodewords(*Peer.Size, Modules.data(), Codewords.data());
  Peer.DataCodewords = datamatrix::DataCodewordsBeforePads(Codewords.data(), Peer.Size->DataCodewords);
  return Peer;
}

TMatrixOptions BytesAsGiven() {
  TMatrixOptions Options;
  Options.BytesAsGiven = true;
  return Options;
}

// Over the table, our symbol is never larger than zint's nor the look-ahead's, and our data
// codewords never more than the fewer of theirs.
TEST(DataMatrixPeers, NeverMoreCodewordsThanZintOrTheLookAhead) {
  const std::vector<std::string> Inputs = SchemeInputs();
  ASSERT_GE(Inputs.size(), 150u);
  int Fewer = 0;
  for (const std::string& Text : Inputs) {
    SCOPED_TRACE(testing::PrintToString(Text));
    const TLLBarcode Ours = Encode(Text, BytesAsGiven());
    const TSymbolSize* Size = datamatrix::FindSize(Ours.RowCount, Ours.ModuleCount);
    ASSERT_NE(Size, nullptr);
    const std::size_t Count = static_cast<std::size_t>(Ours.MatrixFacts.DataCodewords);
    const TLookAheadResult Reference = LookAheadEncodation(CharsOf(Text), 0);
    ASSERT_NE(Reference.Size, nullptr);
    EXPECT_LE(Size->DataCodewords, Reference.Size->DataCodewords);
    if (Size == Reference.Size) {
      EXPECT_LE(Count, Reference.DataCodewords);
    }
    const TPeerSymbol Zint = ZintSymbol(Text);
    ASSERT_NE(Zint.Size, nullptr);
    EXPECT_LE(Size->DataCodewords, Zint.Size->DataCodewords);
    if (Size == Zint.Size) {
      EXPECT_LE(Count, Zint.DataCodewords);
    }
    if (Size == Zint.Size && Count < Zint.DataCodewords) ++Fewer;
  }
  RecordProperty("FewerThanZint", Fewer);
}

}  // namespace
