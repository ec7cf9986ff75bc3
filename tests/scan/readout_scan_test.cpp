// The readout's data against an independent reader (zxing-cpp): what the window tells the
// user a scanner will read, and what the command line's scan check expects, must be what a
// scanner reads, texts the library changed included. GS1-128 is left out: the readout gives
// its element string in brackets, the reader the raw fields.
#include <gtest/gtest.h>

#include <string>

#include "BarLL.h"
#include "Decode.h"
#include "Readout.h"

namespace {

struct TCase {
  btCodeTypes CodeType;
  const char* Text;
  const char* AddOn;
};

const TCase Cases[] = {
    {EAN_13, "400638133393", ""},   {EAN_13, "4006381333932", ""}, {EAN_13, "ABC-123", ""},
    {EAN_13, "400638133393", "1a"}, {EAN_8, "1234567012", ""},    {UPC_A, "03600029145", "52495"},
    {UPC_E, "123456", ""},          {UPC_E, "0654321", ""},       {CODE39, "abc-12", ""},
    {CODE39, "A_B", ""},            {CODE128_A, "AB\x7F", ""},    {CODE128_B, "Hello {x}", ""},
    {CODE128_C, "12x45", ""},       {CODE128_C, "123456", ""},    {CODE25i, "12345", ""},
    {CODE25i, "1234a678", ""},      {CODE25iP, "12345678901", ""}, {Codabar, "1B2!34", ""},
    {Codabar, "c1234d", ""},        {ITF_14, "1540014128876", ""}, {CODE93, "Code 93", ""},
};

TEST(ReadoutScan, DataIsWhatAReaderReads) {
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Text) + " + " + Case.AddOn);
    TLLBarcode Barcode;
    Barcode.Params.CodeType = Case.CodeType;
    Barcode.Params.SetCaption(Case.Text);
    Barcode.Params.SetCodeAddon(Case.AddOn);
    Barcode.Encode();
    const TReadout Readout = ReadOut(Barcode);
    const std::string Expected =
        Readout.AddOn.empty() ? Readout.Data : Readout.Data + " " + Readout.AddOn;
    EXPECT_EQ(ScanEncoded(Barcode).Text, Expected);
  }
}

}  // namespace
