// Data Matrix against two encoders apart from ours, zint (its program, run here) and bwip-js
// (npm, run by node): with the size forced and digits (ASCII pairs for every encoder) the
// matrices are equal module for module, 144 x 144's block order and the DMRE sizes included;
// over a table of inputs built to favour each scheme and the switches between them, our
// symbol is never larger and our data codewords never more than the fewer of theirs, nor
// than the look-ahead of ISO/IEC 16022:2006 Annex P (the tests' reference).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BarLL.h"
#include "DataMatrix.h"
#include "DataMatrixLookAhead.h"

namespace {

using datamatrix::Sizes;
using datamatrix::TSymbolSize;
using TRows = std::vector<std::string>;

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

struct TBwipCase {
  std::string Size;  // RxC, or "0" for bwip-js's choice of a square
  std::string Bytes;
};

// The matrices bwip-js makes of the cases, in one run of node; an empty list of rows where
// it refused. Each test names its own file of cases: the tests run at the same time.
std::vector<TRows> BwipRows(const std::vector<TBwipCase>& Cases, const std::string& Name) {
  const std::string Input = testing::TempDir() + "datamatrix_bwip_" + Name + ".txt";
  {
    std::ofstream File(Input, std::ios::binary);
    for (const TBwipCase& Case : Cases) {
      File << Case.Size << '\t';
      for (const char Byte : Case.Bytes) {
        char Hex[4];
        std::snprintf(Hex, sizeof Hex, "%02X", static_cast<unsigned char>(Byte));
        File << Hex;
      }
      File << '\n';
    }
  }
  const std::string Command =
      std::string(NODE_PROGRAM) + " " + BWIP_JS_DATAMATRIX_SCRIPT + " " + BWIP_JS_MODULE + " < " + Input;
  const std::unique_ptr<FILE, int (*)(FILE*)> Pipe(popen(Command.c_str(), "r"), pclose);
  std::vector<TRows> Matrices;
  if (!Pipe) return Matrices;
  std::string Line;
  for (int Character; (Character = std::fgetc(Pipe.get())) != EOF;) {
    if (Character != '\n') {
      Line += static_cast<char>(Character);
      continue;
    }
    TRows Rows;
    if (Line.rfind("error", 0) != 0) {
      std::istringstream Columns(Line);
      for (std::string Row; std::getline(Columns, Row, ',');) Rows.push_back(Row);
    }
    Matrices.push_back(Rows);
    Line.clear();
  }
  return Matrices;
}

bool BwipJsInstalled() { return std::ifstream(std::string(BWIP_JS_MODULE) + "/package.json").good(); }
constexpr const char* InstallBwipJs = "bwip-js is not in the build folder: run scripts/peer-bwip-js BUILD";

// Digits are ASCII pairs for every encoder; with the size forced, the pads, the Reed-Solomon
// blocks (144 x 144 with its block order), the placement and the finder patterns are all that
// differ. Each size half full (pads) and full.
TEST(DataMatrixPeers, ForcedSizesWithDigitsMatchZintModuleForModule) {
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

TEST(DataMatrixPeers, ForcedSizesWithDigitsMatchBwipJsModuleForModule) {
  ASSERT_TRUE(BwipJsInstalled()) << InstallBwipJs;
  std::vector<TBwipCase> Cases;
  for (const TSymbolSize& Size : Sizes) {
    for (const std::size_t Count : {std::size_t{Size.DataCodewords}, std::size_t{2u * Size.DataCodewords}}) {
      Cases.push_back({std::to_string(Size.Rows) + "x" + std::to_string(Size.Columns), Digits(Count)});
    }
  }
  const std::vector<TRows> Theirs = BwipRows(Cases, "forced_sizes");
  ASSERT_EQ(Theirs.size(), Cases.size());
  for (std::size_t Index = 0; Index < Cases.size(); ++Index) {
    const TSymbolSize& Size = Sizes[Index / 2];
    SCOPED_TRACE(Cases[Index].Size + ", " + std::to_string(Cases[Index].Bytes.size()) + " digits");
    EXPECT_EQ(OurRows(Encode(Cases[Index].Bytes, Sized(Size))), Theirs[Index]);
  }
}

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

// A peer's symbol, from its rows of '0' and '1': its size and its data codewords before the
// pads.
struct TPeerSymbol {
  const TSymbolSize* Size = nullptr;
  std::size_t DataCodewords = 0;
};
TPeerSymbol PeerSymbol(const TRows& Rows, std::size_t Columns) {
  TPeerSymbol Peer;
  Peer.Size = datamatrix::FindSize(static_cast<int>(Rows.size()), static_cast<int>(Columns));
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

TPeerSymbol ZintSymbol(const std::string& Text) {
  const TRows Rows = ZintRows(Text, "--binary --square");
  if (Rows.empty()) return {};
  // zint pads each dump line to whole hexadecimal digits; the top row's timing pattern
  // shows the real width: it ends with a light module after an even count.
  const std::string& Top = Rows.front();
  std::size_t Columns = Top.size();
  while (Columns > 0 && Top[Columns - 1] == '0') --Columns;
  return PeerSymbol(Rows, Columns + 1);
}

TMatrixOptions BytesAsGiven() {
  TMatrixOptions Options;
  Options.BytesAsGiven = true;
  return Options;
}

// Over the table, our symbol is never larger than zint's, bwip-js's nor the look-ahead's, and
// our data codewords never more than the fewest of theirs in the same size.
TEST(DataMatrixPeers, NeverMoreCodewordsThanZintBwipJsOrTheLookAhead) {
  ASSERT_TRUE(BwipJsInstalled()) << InstallBwipJs;
  const std::vector<std::string> Inputs = SchemeInputs();
  ASSERT_GE(Inputs.size(), 150u);
  std::vector<TBwipCase> BwipCases;
  for (const std::string& Text : Inputs) BwipCases.push_back({"0", Text});
  const std::vector<TRows> Bwip = BwipRows(BwipCases, "scheme_inputs");
  ASSERT_EQ(Bwip.size(), Inputs.size());
  int FewerThanZint = 0;
  int FewerThanBwip = 0;
  for (std::size_t Index = 0; Index < Inputs.size(); ++Index) {
    const std::string& Text = Inputs[Index];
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
    ASSERT_FALSE(Bwip[Index].empty());
    const TPeerSymbol BwipJs = PeerSymbol(Bwip[Index], Bwip[Index].front().size());
    ASSERT_NE(BwipJs.Size, nullptr);
    for (const TPeerSymbol* Peer : {&Zint, &BwipJs}) {
      EXPECT_LE(Size->DataCodewords, Peer->Size->DataCodewords);
      if (Size == Peer->Size) {
        EXPECT_LE(Count, Peer->DataCodewords);
      }
    }
    if (Size == Zint.Size && Count < Zint.DataCodewords) ++FewerThanZint;
    if (Size == BwipJs.Size && Count < BwipJs.DataCodewords) ++FewerThanBwip;
  }
  RecordProperty("FewerThanZint", FewerThanZint);
  RecordProperty("FewerThanBwipJs", FewerThanBwip);
}

}  // namespace
