// QR Code against two encoders apart from ours, zint (its program, run here) and bwip-js
// (npm, run by node): with version, level and mask forced and one obvious segmentation the
// matrices are equal module for module; left to choose, our version is never larger than
// theirs at the same level, over a table of generated texts with mode switches.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <memory>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "BarLL.h"
#include "EncoderQR.h"

namespace {

using TRows = std::vector<std::string>;

// Every byte as \xNN, so that nothing of the data reaches the shell but hexadecimal digits.
std::string Escaped(const std::string& Data) {
  std::string Text;
  for (const char Byte : Data) {
    char Code[8];
    std::snprintf(Code, sizeof Code, "\\x%02X", static_cast<unsigned char>(Byte));
    Text += Code;
  }
  return Text;
}

// zint's --dump: each row as hexadecimal bytes, eight modules each, the last filled with
// light modules.
TRows ZintRows(const std::string& Data, const std::string& Options) {
  const std::string Command =
      std::string(ZINT_PROGRAM) + " --barcode=QRCODE --esc --dump " + Options + " --data='" + Escaped(Data) + "'";
  const std::unique_ptr<FILE, int (*)(FILE*)> Pipe(popen(Command.c_str(), "r"), pclose);
  TRows Rows;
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
  for (std::string& Line : Rows) Line.resize(Rows.size());
  return Rows;
}

TRows OurRows(const TLLBarcode& Barcode) {
  TRows Rows;
  for (std::int32_t Row = 0; Row < Barcode.RowCount; ++Row) {
    std::string Line;
    for (std::int32_t Column = 0; Column < Barcode.ModuleCount; ++Column) {
      Line += Barcode.Modules[static_cast<std::size_t>(Row * Barcode.ModuleCount + Column)] ? '1' : '0';
    }
    Rows.push_back(Line);
  }
  return Rows;
}

// One case for bwip-js: its barcode name, the level's letter, a version (0 for the
// smallest) and mask (-1 for its own choice), the data in ISO 8859-1.
struct TBwipCase {
  std::string Bcid;
  char Level;
  int Version;
  int Mask;
  std::string Latin1;
};

// The matrices bwip-js makes of the cases, in one run of node; an empty list of rows where
// it refused.
std::vector<TRows> BwipRows(const std::vector<TBwipCase>& Cases) {
  // A file of the test's own: the tests run side by side.
  const std::string Input = testing::TempDir() + "qr_bwip_" +
                            testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                            std::to_string(getpid()) + ".txt";
  {
    std::ofstream File(Input, std::ios::binary);
    for (const TBwipCase& Case : Cases) {
      File << Case.Bcid << '\t' << Case.Level << '\t' << Case.Version << '\t' << Case.Mask << '\t';
      for (const char Byte : Case.Latin1) {
        char Hex[4];
        std::snprintf(Hex, sizeof Hex, "%02X", static_cast<unsigned char>(Byte));
        File << Hex;
      }
      File << '\n';
    }
  }
  const std::string Command = std::string(NODE_PROGRAM) + " " + BWIP_JS_SCRIPT + " " + BWIP_JS_MODULE + " < " + Input;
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
      std::istringstream Parts(Line);
      for (std::string Row; std::getline(Parts, Row, ',');) Rows.push_back(Row);
    }
    Matrices.push_back(Rows);
    Line.clear();
  }
  std::remove(Input.c_str());
  return Matrices;
}

bool BwipJsInstalled() { return std::ifstream(std::string(BWIP_JS_MODULE) + "/package.json").good(); }
constexpr const char* InstallBwipJs = "bwip-js is not in the build folder: run scripts/peer-bwip-js BUILD";

// Text of ISO 8859-1 characters given as UTF-8, as the bytes the symbol carries.
std::string Latin1Of(const std::string& Utf8) {
  std::string Bytes;
  for (std::size_t At = 0; At < Utf8.size(); ++At) {
    const auto Byte = static_cast<unsigned char>(Utf8[At]);
    if ((Byte == 0xC2 || Byte == 0xC3) && At + 1 < Utf8.size()) {
      Bytes += static_cast<char>(((Byte & 0x03) << 6) | (static_cast<unsigned char>(Utf8[++At]) & 0x3F));
    } else {
      Bytes += static_cast<char>(Byte);
    }
  }
  return Bytes;
}

TLLBarcode Encode(const std::string& Text, const TMatrixOptions& Options) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = QR;
  Barcode.Params.SetCaption(Text);
  Barcode.Params.Matrix = Options;
  Barcode.Encode();
  return Barcode;
}

int SecureOf(TErrorLevel Level) { return static_cast<int>(Level); }  // L 1 .. H 4, as zint counts

struct TForcedCase {
  const char* Name;
  std::string Text;
  int Version;
  TErrorLevel Level;
  int Mask;
  bool GS1;
  bool Utf8;  // beyond ISO 8859-1: zint is told ECI 26, which we add of ourselves
};

void PrintTo(const TForcedCase& Case, std::ostream* Out) { *Out << Case.Name; }

class QrZint : public ::testing::TestWithParam<TForcedCase> {};

TEST_P(QrZint, ForcedVersionLevelAndMaskGiveZintsMatrix) {
  const TForcedCase& Case = GetParam();
  TMatrixOptions Options;
  Options.Version = Case.Version;
  Options.Level = Case.Level;
  Options.Mask = Case.Mask;
  Options.GS1 = Case.GS1;
  std::string ZintOptions = "--vers=" + std::to_string(Case.Version) + " --secure=" +
                            std::to_string(SecureOf(Case.Level)) + " --mask=" + std::to_string(Case.Mask);
  if (Case.GS1) ZintOptions += " --gs1 --gs1parens";
  if (Case.Utf8) ZintOptions += " --eci=26";
  const TLLBarcode Barcode = Encode(Case.Text, Options);
  ASSERT_EQ(Barcode.MatrixFacts.Version, Case.Version);
  ASSERT_EQ(Barcode.MatrixFacts.Level, "LMQH"[SecureOf(Case.Level) - 1]);
  const TRows Zint = ZintRows(Case.Text, ZintOptions);
  ASSERT_EQ(Zint.size(), static_cast<std::size_t>(qr::SymbolSize(Case.Version)));
  EXPECT_EQ(OurRows(Barcode), Zint);
}

std::vector<TForcedCase> ForcedCases() {
  return {
        TForcedCase{"NumericV1L", "01234567890123456789", 1, TErrorLevel::L, 0, false, false},
        TForcedCase{"AlphanumericV1H", "HELLO WORL", 1, TErrorLevel::H, 3, false, false},
        TForcedCase{"ByteV2Q", "hello, world", 2, TErrorLevel::Q, 6, false, false},
        TForcedCase{"Latin1V3M", "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln", 3, TErrorLevel::M, 1, false, false},
        TForcedCase{"Utf8EciV4M", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", 4, TErrorLevel::M, 2, false, true},
        TForcedCase{"VersionInformationV7", "https://example.com/version/seven", 7, TErrorLevel::M, 4, false, false},
        TForcedCase{"CountWidthsV10", std::string(200, 'x'), 10, TErrorLevel::L, 5, false, false},
        TForcedCase{"V26", std::string(400, '9'), 26, TErrorLevel::H, 7, false, false},
        TForcedCase{"CountWidthsV27", std::string(300, 'Q'), 27, TErrorLevel::Q, 0, false, false},
        TForcedCase{"FullV40", std::string(2953, 'z'), 40, TErrorLevel::L, 2, false, false},
        TForcedCase{"Gs1Alphanumeric", "(01)09520123456788(10)ABC%12(21)XY%Z", 3, TErrorLevel::M, 3, true, false},
        TForcedCase{"Gs1Numeric", "(01)09520123456788(17)261231", 2, TErrorLevel::M, 5, true, false}};
}

INSTANTIATE_TEST_SUITE_P(OneSegmentation, QrZint, ::testing::ValuesIn(ForcedCases()),
                         [](const ::testing::TestParamInfo<TForcedCase>& Info) { return std::string(Info.param.Name); });

// The same cases but the one behind an ECI, which bwip-js is given otherwise.
TEST(QrBwipJs, ForcedVersionLevelAndMaskGiveBwipJsMatrix) {
  ASSERT_TRUE(BwipJsInstalled()) << InstallBwipJs;
  std::vector<TForcedCase> Cases;
  std::vector<TBwipCase> Asked;
  for (const TForcedCase& Case : ForcedCases()) {
    if (Case.Utf8) continue;
    Cases.push_back(Case);
    Asked.push_back({Case.GS1 ? "gs1qrcode" : "qrcode", "LMQH"[SecureOf(Case.Level) - 1], Case.Version, Case.Mask,
                     Latin1Of(Case.Text)});
  }
  const std::vector<TRows> Bwip = BwipRows(Asked);
  ASSERT_EQ(Bwip.size(), Cases.size());
  for (std::size_t Index = 0; Index < Cases.size(); ++Index) {
    const TForcedCase& Case = Cases[Index];
    SCOPED_TRACE(Case.Name);
    TMatrixOptions Options;
    Options.Version = Case.Version;
    Options.Level = Case.Level;
    Options.Mask = Case.Mask;
    Options.GS1 = Case.GS1;
    ASSERT_EQ(Bwip[Index].size(), static_cast<std::size_t>(qr::SymbolSize(Case.Version)));
    EXPECT_EQ(OurRows(Encode(Case.Text, Options)), Bwip[Index]);
  }
}

// Texts of every kind with the mode switches a segmentation must weigh: digit runs of
// lengths around the break-even points inside letters and bytes, alphanumeric runs inside
// lower case, Latin-1, URLs, GS1 element strings; every level.
struct TVersionCase {
  std::string Text;
  TErrorLevel Level;
  bool GS1;
};

std::vector<TVersionCase> VersionCases() {
  std::mt19937 Random(18004);
  const auto Pick = [&](std::string_view From, std::size_t Count) {
    std::string Text;
    for (std::size_t Index = 0; Index < Count; ++Index) Text += From[Random() % From.size()];
    return Text;
  };
  const std::string_view Digits = "0123456789";
  const std::string_view Upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";
  const std::string_view Lower = "abcdefghijklmnopqrstuvwxyz!?&=_";
  const TErrorLevel Levels[] = {TErrorLevel::L, TErrorLevel::M, TErrorLevel::Q, TErrorLevel::H};
  std::vector<TVersionCase> Cases;
  for (int Index = 0; Index < 120; ++Index) {
    std::string Text;
    const std::size_t Pieces = 1 + Random() % 12;
    for (std::size_t Piece = 0; Piece < Pieces; ++Piece) {
      const std::size_t Length = 1 + Random() % (Index % 3 == 0 ? 40 : 14);
      switch (Random() % 4) {
        case 0: Text += Pick(Digits, Length); break;
        case 1: Text += Pick(Upper, Length); break;
        case 2: Text += Pick(Lower, Length); break;
        default: Text += Index % 5 == 0 ? "\xC3\xA9\xC3\xBC" : Pick(Digits, 6); break;
      }
    }
    Cases.push_back({Text, Levels[Index % 4], false});
  }
  for (int Index = 0; Index < 10; ++Index) {
    Cases.push_back({"https://id.gs1.org/01/0952012345678" + std::to_string(Index % 10) + "/10/" +
                         Pick(Upper.substr(0, 26), 1 + Random() % 12) + "?17=2612" + std::to_string(10 + Index),
                     Levels[Index % 4], false});
  }
  const char* Elements[] = {"(01)09520123456788(10)ABC123(17)261231", "(01)09520123456788(21)abc%def(10)12345678",
                            "(00)095201234567891235(400)PO%1234", "(01)09520123456788(3103)000250(15)270101"};
  for (int Index = 0; Index < 8; ++Index) Cases.push_back({Elements[Index % 4], Levels[Index % 4], true});
  return Cases;
}

TEST(QrZintVersions, NeverLargerThanZintsAtTheSameLevel) {
  int Smaller = 0;
  for (const TVersionCase& Case : VersionCases()) {
    SCOPED_TRACE(Case.Text);
    TMatrixOptions Options;
    Options.Level = Case.Level;
    Options.GS1 = Case.GS1;
    const TLLBarcode Barcode = Encode(Case.Text, Options);
    const TRows Zint = ZintRows(Case.Text, "--secure=" + std::to_string(SecureOf(Case.Level)) +
                                               (Case.GS1 ? " --gs1 --gs1parens" : ""));
    ASSERT_FALSE(Zint.empty());
    const int ZintVersion = (static_cast<int>(Zint.size()) - 17) / 4;
    EXPECT_LE(Barcode.MatrixFacts.Version, ZintVersion);
    if (Barcode.MatrixFacts.Version < ZintVersion) ++Smaller;
  }
  RecordProperty("SmallerThanZint", Smaller);
}

TEST(QrBwipJsVersions, NeverLargerThanBwipJsAtTheSameLevel) {
  ASSERT_TRUE(BwipJsInstalled()) << InstallBwipJs;
  const std::vector<TVersionCase> Cases = VersionCases();
  std::vector<TBwipCase> Asked;
  for (const TVersionCase& Case : Cases) {
    Asked.push_back({Case.GS1 ? "gs1qrcode" : "qrcode", "LMQH"[SecureOf(Case.Level) - 1], 0, -1, Latin1Of(Case.Text)});
  }
  const std::vector<TRows> Bwip = BwipRows(Asked);
  ASSERT_EQ(Bwip.size(), Cases.size());
  int Smaller = 0;
  for (std::size_t Index = 0; Index < Cases.size(); ++Index) {
    const TVersionCase& Case = Cases[Index];
    SCOPED_TRACE(Case.Text);
    ASSERT_FALSE(Bwip[Index].empty()) << "bwip-js refused it";
    TMatrixOptions Options;
    Options.Level = Case.Level;
    Options.GS1 = Case.GS1;
    const int Ours = Encode(Case.Text, Options).MatrixFacts.Version;
    const int Theirs = (static_cast<int>(Bwip[Index].size()) - 17) / 4;
    EXPECT_LE(Ours, Theirs);
    if (Ours < Theirs) ++Smaller;
  }
  RecordProperty("SmallerThanBwipJs", Smaller);
}

}  // namespace
