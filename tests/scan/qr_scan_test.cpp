// QR Codes read back by an independent reader (zxing-cpp) from the module matrix the
// library made: the data, the symbology identifier, the level and the ECI, for every mode,
// level, mask and version.
#include <gtest/gtest.h>

#include <string>

#include "BarLL.h"
#include "Decode.h"
#include "EncoderQR.h"

namespace {

TLLBarcode EncodeQr(std::string_view Text, const TMatrixOptions& Options) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = QR;
  Barcode.Params.SetCaption(Text);
  Barcode.Params.Matrix = Options;
  Barcode.Encode();
  return Barcode;
}

TMatrixScan ScanBarcode(const TLLBarcode& Barcode) {
  return ScanQrMatrix(Barcode.Modules.data(), Barcode.ModuleCount, Barcode.RowCount);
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
TMatrixOptions AtLevel(TErrorLevel Level) {
  TMatrixOptions Options;
  Options.Level = Level;
  return Options;
}

struct TReadCase {
  const char* Name;
  std::string Text;
  TMatrixOptions Options;
  std::string Expected;  // the reader's bytes
  std::string Identifier;
  bool Eci;
};

void PrintTo(const TReadCase& Case, std::ostream* Out) { *Out << Case.Name; }

// A "%" of GS1 data in alphanumeric mode ("%%") is left to the comparison with zint
// (tests/barcode/qr_peer_test.cpp): zxing-cpp 1.4 reads such a symbol only up to the first
// "%", whatever follows.
class QrReadBack : public ::testing::TestWithParam<TReadCase> {};

TEST_P(QrReadBack, ReaderGetsTheDataItsIdentifierAndEci) {
  const TReadCase& Case = GetParam();
  const TLLBarcode Barcode = EncodeQr(Case.Text, Case.Options);
  const TMatrixScan Scan = ScanBarcode(Barcode);
  ASSERT_TRUE(Scan.Found) << "version " << Barcode.MatrixFacts.Version;
  EXPECT_EQ(Scan.Bytes, Case.Expected);
  EXPECT_EQ(Scan.SymbologyIdentifier, Case.Identifier);
  EXPECT_EQ(Scan.HasEci, Case.Eci);
  // Text given as UTF-8 reads as the same text, whether carried as ISO 8859-1 or behind ECI.
  if (!Case.Options.BytesAsGiven && !Case.Options.GS1) {
    EXPECT_EQ(Scan.Text, Case.Text);
  }
}

const std::string Gs1Expected = std::string("010952012345678810ABC123") + '\x1D' + "17261231";

INSTANTIATE_TEST_SUITE_P(
    Modes, QrReadBack,
    ::testing::Values(
        TReadCase{"Numeric", "01234567890123456789", Plain(), "01234567890123456789", "]Q1", false},
        TReadCase{"Alphanumeric", "HELLO WORLD $%*+-./:", Plain(), "HELLO WORLD $%*+-./:", "]Q1", false},
        TReadCase{"Byte", "hello, world!", Plain(), "hello, world!", "]Q1", false},
        TReadCase{"MixedWithSwitches", "abc0123456789012345ABCDEFGHIJ xyz", Plain(),
                  "abc0123456789012345ABCDEFGHIJ xyz", "]Q1", false},
        TReadCase{"DigitsBetweenLetters", "A1234567B8901234567C", Plain(), "A1234567B8901234567C", "]Q1", false},
        TReadCase{"Latin1WithoutEci", "Gr\xC3\xBC\xC3\x9F" "e \xC2\xA9", Plain(), "Gr\xFC\xDF" "e \xA9", "]Q1", false},
        TReadCase{"Utf8BehindEci", "\xD0\x9F\xD1\x80\xD0\xB8 \xE4\xB8\x96 \xE2\x82\xAC", Plain(),
                  "\xD0\x9F\xD1\x80\xD0\xB8 \xE4\xB8\x96 \xE2\x82\xAC", "]Q1", true},
        TReadCase{"BytesAsGiven", std::string("\x00\x01\xFF\x80" "A\xC3\xA9", 7), Bytes(),
                  std::string("\x00\x01\xFF\x80" "A\xC3\xA9", 7), "]Q1", false},
        TReadCase{"Empty", "", Plain(), "", "]Q1", false},
        TReadCase{"Gs1", "(01)09520123456788(10)ABC123(17)261231", Gs1(), Gs1Expected, "]Q3", false},
        TReadCase{"Gs1PercentInBytes", "(10)ab%c(21)x%y", Gs1(), std::string("10ab%c") + '\x1D' + "21x%y", "]Q3",
                  false}),
    [](const ::testing::TestParamInfo<TReadCase>& Info) { return std::string(Info.param.Name); });

// Every version at every level, the data padded out: each block structure and the
// function patterns of every size, read back.
TEST(QrReadBack, EveryVersionAtEveryLevel) {
  const std::string Text = "QR 12345";
  for (int Version = qr::MinVersion; Version <= qr::MaxVersion; ++Version) {
    for (const TErrorLevel Level : {TErrorLevel::L, TErrorLevel::M, TErrorLevel::Q, TErrorLevel::H}) {
      TMatrixOptions Options = AtLevel(Level);
      Options.Version = Version;
      const TLLBarcode Barcode = EncodeQr(Text, Options);
      ASSERT_EQ(Barcode.ModuleCount, qr::SymbolSize(Version));
      const TMatrixScan Scan = ScanBarcode(Barcode);
      ASSERT_TRUE(Scan.Found) << "version " << Version << "-" << Barcode.MatrixFacts.Level;
      EXPECT_EQ(Scan.Bytes, Text);
      EXPECT_EQ(Scan.Level, std::string(1, Barcode.MatrixFacts.Level)) << "version " << Version;
    }
  }
}

// Full symbols: the data fills the largest sizes to the last codeword, in each mode.
TEST(QrReadBack, FullSymbolsOfTheLargestVersions) {
  struct TFull {
    std::size_t Length;
    char Fill;
    TErrorLevel Level;
  };
  for (const TFull Full : {TFull{7089, '7', TErrorLevel::L}, TFull{4296, 'Z', TErrorLevel::L},
                           TFull{2953, 'z', TErrorLevel::L}, TFull{1273, 'q', TErrorLevel::H}}) {
    std::string Text(Full.Length, Full.Fill);
    for (std::size_t At = 0; At < Text.size(); At += 7) Text[At] = Full.Fill == '7' ? '3' : Full.Fill == 'Z' ? 'Q' : 'b';
    const TLLBarcode Barcode = EncodeQr(Text, AtLevel(Full.Level));
    EXPECT_EQ(Barcode.MatrixFacts.Version, 40) << Full.Length;
    const TMatrixScan Scan = ScanBarcode(Barcode);
    ASSERT_TRUE(Scan.Found) << Full.Length;
    EXPECT_EQ(Scan.Bytes, Text);
  }
}

TEST(QrReadBack, EveryMaskReads) {
  for (int Mask = 0; Mask < qr::MaskCount; ++Mask) {
    for (const int Version : {1, 7}) {
      TMatrixOptions Options;
      Options.Mask = Mask;
      Options.Version = Version;
      const TLLBarcode Barcode = EncodeQr("MASK TEST", Options);
      EXPECT_EQ(Barcode.MatrixFacts.Mask, Mask);
      const TMatrixScan Scan = ScanBarcode(Barcode);
      ASSERT_TRUE(Scan.Found) << "mask " << Mask << " version " << Version;
      EXPECT_EQ(Scan.Bytes, "MASK TEST");
    }
  }
}

}  // namespace
