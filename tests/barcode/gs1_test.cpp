// GS1 application identifiers: the table, the bracketed form parsed into the element
// string and text line, and the exact message of every kind of mistake.
#include "GS1.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "BarLL.h"
#include "Code128Optimal.h"
#include "Code128Values.h"

namespace {

using gs1_ai::FindAI;
using gs1_ai::TAIFormat;
using gs1_ai::TCharset;
using gs1_ai::TLinter;

const std::string F(1, Code128FNC1);

// The GS1 Barcode Syntax Dictionary, Release 2026-01-27, has 224 rows; its ranges
// (3100-3105, 91-99, ...) expand to 541 AIs.
TEST(GS1Table, EveryRowOfTheDictionary) {
  ASSERT_EQ(gs1_ai::FormatCount(), 224u);
  std::size_t AICount = 0;
  for (std::size_t Index = 0; Index < gs1_ai::FormatCount(); ++Index) {
    const TAIFormat& Row = gs1_ai::FormatAt(Index);
    SCOPED_TRACE(std::string(Row.First));
    // Every AI of the range is found, and found in this row.
    std::string AI(Row.First);
    for (;; ++AI.back()) {
      EXPECT_EQ(FindAI(AI), &Row) << AI;
      ++AICount;
      if (AI == Row.Last) break;
      ASSERT_LT(AI.back(), '9');
    }
  }
  EXPECT_EQ(AICount, 541u);
}

TEST(GS1Table, Formats) {
  struct TCase {
    const char* AI;
    std::size_t Components;
    std::size_t MinLength;
    std::size_t MaxLength;
    bool Numeric;
    TCharset FirstCharset;
    TLinter FirstLinter;
    const char* Title;
  };
  // Rows of the dictionary as printed there.
  const TCase Cases[] = {
      {"00", 1, 18, 18, true, TCharset::Numeric, TLinter::CheckDigit, "SSCC"},       // N18,csum
      {"01", 1, 14, 14, true, TCharset::Numeric, TLinter::CheckDigit, "GTIN"},       // N14,csum
      {"10", 1, 1, 20, false, TCharset::Set82, TLinter::None, "BATCH/LOT"},          // X..20
      {"11", 1, 6, 6, true, TCharset::Numeric, TLinter::DateYYMMD0, "PROD DATE"},    // N6,yymmd0
      {"253", 2, 13, 30, false, TCharset::Numeric, TLinter::CheckDigit, "GDTI"},     // N13 [X..17]
      {"3103", 1, 6, 6, true, TCharset::Numeric, TLinter::None, "NET WEIGHT (kg)"},  // N6
      {"3695", 1, 6, 6, true, TCharset::Numeric, TLinter::None, "VOLUME (yd³), log"},
      {"3912", 2, 4, 18, true, TCharset::Numeric, TLinter::None, "AMOUNT"},         // N3 N..15
      {"414", 1, 13, 13, true, TCharset::Numeric, TLinter::CheckDigit, "LOC No."},  // N13,csum
      {"423", 5, 3, 15, true, TCharset::Numeric, TLinter::None, "COUNTRY - INITIAL PROCESS"},
      {"4309", 2, 20, 20, true, TCharset::Numeric, TLinter::None, "SHIP TO GEO"},  // N10 N10
      {"7007", 2, 6, 12, true, TCharset::Numeric, TLinter::DateYYMMDD, "HARVEST DATE"},
      {"7250", 1, 8, 8, true, TCharset::Numeric, TLinter::DateYYYYMMDD, "DOB"},
      {"8008", 4, 8, 12, true, TCharset::Numeric, TLinter::DateYYMMDD, "PROD TIME"},
      {"8010", 1, 1, 30, false, TCharset::Set39, TLinter::None, "CPID"},  // Y..30
      {"8017", 1, 18, 18, true, TCharset::Numeric, TLinter::CheckDigit, "GSRN - PROVIDER"},
      {"8030", 1, 1, 90, false, TCharset::Set64, TLinter::None, "DIGSIG"},  // Z..90
      {"8043", 2, 18, 20, true, TCharset::Numeric, TLinter::None, "PSIM"},  // N18 [N..2]
      {"91", 1, 1, 90, false, TCharset::Set82, TLinter::None, "INTERNAL"},
      {"99", 1, 1, 90, false, TCharset::Set82, TLinter::None, "INTERNAL"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.AI);
    const TAIFormat* Format = FindAI(Case.AI);
    ASSERT_NE(Format, nullptr);
    EXPECT_EQ(Format->ComponentCount, Case.Components);
    EXPECT_EQ(Format->MinLength, Case.MinLength);
    EXPECT_EQ(Format->MaxLength, Case.MaxLength);
    EXPECT_EQ(Format->Numeric, Case.Numeric);
    EXPECT_EQ(Format->Components[0].Charset, Case.FirstCharset);
    EXPECT_EQ(Format->Components[0].Linter, Case.FirstLinter);
    EXPECT_EQ(Format->Title, Case.Title);
  }
  // The parts of (8008) N6,yymmdd N2,hh [N2],mi [N2],ss.
  const TAIFormat& ProdTime = *FindAI("8008");
  EXPECT_EQ(ProdTime.Components[1].Linter, TLinter::Hour);
  EXPECT_FALSE(ProdTime.Components[1].Optional);
  EXPECT_EQ(ProdTime.Components[2].Linter, TLinter::Minute);
  EXPECT_TRUE(ProdTime.Components[2].Optional);
  EXPECT_EQ(ProdTime.Components[3].Linter, TLinter::Second);
  EXPECT_TRUE(ProdTime.Components[3].Optional);
}

TEST(GS1Table, UnknownAIs) {
  // Not AIs: too short or long, not digits, the beginning or continuation of an AI,
  // beyond a range (3106, 3944), withdrawn (23) or never assigned (04, 14, 18, 19).
  for (const char* AI :
       {"",   "0",  "1",  "01234", "0a", "x1",  "31", "310", "31031", "3106", "3944",
        "23", "04", "14", "18",    "19", "991", "9",  "100", "7042",  "8001x"}) {
    SCOPED_TRACE(AI);
    EXPECT_EQ(FindAI(AI), nullptr);
  }
}

// GS1's list of element strings with predefined length (Figure 7.8.5-2): FNC1 follows
// every field except those whose AI begins with one of these two-digit prefixes.
TEST(GS1Table, PredefinedLengths) {
  for (const char* AI : {"00", "01", "02", "03", "11", "12", "13", "15", "16", "17", "20", "3100",
                         "3295", "3305", "3575", "3695", "410", "414", "417"}) {
    SCOPED_TRACE(AI);
    EXPECT_TRUE(gs1_ai::HasPredefinedLength(AI));
  }
  // Fixed formats not in the figure need FNC1 all the same: (4309) N10 N10, (7001) N13,
  // (8017) N18, (3940) N4, (8005) N6.
  for (const char* AI : {"10", "21", "22", "235", "240", "30", "37", "3900", "3940", "402", "4309",
                         "7001", "7003", "8005", "8017", "8020", "90", "99"}) {
    SCOPED_TRACE(AI);
    EXPECT_FALSE(gs1_ai::HasPredefinedLength(AI));
  }
}

struct TParseCase {
  const char* Name;
  std::string Bracketed;
  std::string Encodable;
  std::string HumanReadable;
};

// Check digits worked out by hand with weights 3, 1, 3, ... from the right: GTIN
// 0950110153000|3, SSCC 00950110100000000|1, GLN 950110153000|3.
const TParseCase ParseCases[] = {
    {"GTIN, best before, batch: the batch is last, no FNC1 anywhere",
     "(01)09501101530003(17)250101(10)ABC123", F + "0109501101530003" + "17250101" + "10ABC123",
     "(01)09501101530003(17)250101(10)ABC123"},
    {"batch before a date: FNC1 ends the batch", "(10)ABC123(17)250101",
     F + "10ABC123" + F + "17250101", "(10)ABC123(17)250101"},
    {"SSCC", "(00)009501101000000001", F + "00009501101000000001", "(00)009501101000000001"},
    {"fixed length without predefined length: FNC1 after (4309)", "(4309)12345678901234567890(10)A",
     F + "430912345678901234567890" + F + "10A", "(4309)12345678901234567890(10)A"},
    {"weight, serial, date with day 00", "(3103)000189(21)ABC(15)251200",
     F + "3103000189" + "21ABC" + F + "15251200", "(3103)000189(21)ABC(15)251200"},
    {"29 February of a leap year", "(17)240229", F + "17240229", "(17)240229"},
    {"escaped bracket in data", "(10)AB\\(C)", F + "10AB(C)", "(10)AB(C)"},
    {"48 data characters exactly", "(00)009501101000000001(01)09501101530003(10)ABCDEFGHIJ",
     F + "00009501101000000001" + "0109501101530003" + "10ABCDEFGHIJ",
     "(00)009501101000000001(01)09501101530003(10)ABCDEFGHIJ"},
    {"48 with the separator counted", "(10)ABCDEFGHIJKLMNOPQRST(240)ABCDEFGHIJKLMNOPQRSTUV",
     F + "10ABCDEFGHIJKLMNOPQRST" + F + "240ABCDEFGHIJKLMNOPQRSTUV",
     "(10)ABCDEFGHIJKLMNOPQRST(240)ABCDEFGHIJKLMNOPQRSTUV"},
    {"set 39", "(8010)AB#-/C1", F + "8010AB#-/C1", "(8010)AB#-/C1"},
    // All 20 punctuation characters of set 82, the "(" escaped.
    {"set 82 punctuation", "(10)!\"%&'\\()*+,-./:;<=>?_", F + "10!\"%&'()*+,-./:;<=>?_",
     "(10)!\"%&'()*+,-./:;<=>?_"},
    {"GDTI with its optional serial", "(253)9501101530003ABC", F + "2539501101530003ABC",
     "(253)9501101530003ABC"},
    {"GLN", "(414)9501101530003", F + "4149501101530003", "(414)9501101530003"},
    {"date of birth 29 February 2000", "(7250)20000229", F + "725020000229", "(7250)20000229"},
    {"base64url with padding", "(8030)AB=", F + "8030AB=", "(8030)AB="},
    {"expiry time 23:59", "(7003)2501012359", F + "70032501012359", "(7003)2501012359"},
    {"production time with seconds", "(8008)250101235959", F + "8008250101235959",
     "(8008)250101235959"},
    {"harvest dates from and to", "(7007)250101250228", F + "7007250101250228",
     "(7007)250101250228"},
};

TEST(GS1Parse, ElementStringAndTextLine) {
  for (const TParseCase& Case : ParseCases) {
    SCOPED_TRACE(Case.Name);
    const TGS1Element Element = ParseGS1(Case.Bracketed);
    EXPECT_EQ(Element.Encodable.view(), Case.Encodable);
    EXPECT_EQ(Element.HumanReadable.view(), Case.HumanReadable);
    // What the element string becomes in a symbol reads back the same.
    const TCode128Values Values = EncodeCode128Optimal(Element.Encodable.view());
    const TCode128Reading Reading = ReadCode128(Values);
    EXPECT_TRUE(Reading.Valid) << Reading.Error;
    EXPECT_EQ(Reading.Text, Case.Encodable);
  }
}

struct TErrorCase {
  std::string Bracketed;
  const char* Message;
};

const TErrorCase ErrorCases[] = {
    // Brackets.
    {"", "empty text: expected an AI in brackets, e.g. (01)"},
    {"0109501101530003", "missing \"(\" at the start"},
    {" (01)09501101530003", "missing \"(\" at the start"},
    {"(01", "missing \")\" after \"(01\""},
    {"(01)09501101530003(17", "missing \")\" after \"(17\""},
    {"(01)", "AI (01): no data"},
    {"(01)(17)250101", "AI (01): no data"},
    // AIs.
    {"(991)1", "unknown AI (991)"},
    {"(99x)1", "unknown AI (99x)"},
    {"()1", "unknown AI ()"},
    {"(1)1", "unknown AI (1)"},
    {"(23)1", "unknown AI (23)"},
    {"(3106)000189", "unknown AI (3106)"},
    {"((01)1", "unknown AI ((01)"},
    {"(01)09501101530003(2)1", "unknown AI (2)"},
    // Check digits.
    {"(01)09501101530004", "AI (01): check digit is 4, expected 3"},
    {"(00)009501101000000000", "AI (00): check digit is 0, expected 1"},
    {"(414)9501101530000", "AI (414): check digit is 0, expected 3"},
    {"(253)9501101530009ABC", "AI (253): check digit is 9, expected 3"},
    // Lengths.
    {"(10)ABCDEFGHIJKLMNOPQRSTU", "AI (10): longer than 20 characters"},
    {"(91)" + std::string(200, 'A'), "AI (91): longer than 90 characters"},
    {"(30)123456789", "AI (30): longer than 8 digits"},
    {"(01)0950110153000", "AI (01): 13 digits, expected 14"},
    {"(01)095011015300034", "AI (01): 15 digits, expected 14"},
    {"(20)1", "AI (20): 1 digit, expected 2"},
    {"(4307)D", "AI (4307): 1 character, expected 2"},
    {"(421)12", "AI (421): 2 characters, expected at least 4"},
    {"(421)1234567890123", "AI (421): longer than 12 characters"},
    {"(7007)250101250", "AI (7007): 9 digits, expected 6 or 12"},
    {"(8008)250101235", "AI (8008): 9 digits, expected 8, 10 or 12"},
    {"(423)1234", "AI (423): 4 digits, expected 3, 6, 9, 12 or 15"},
    // Characters.
    {"(10)AB€", "AI (10): character \"€\" is not allowed"},
    {"(01)ABC", "AI (01): character \"A\" is not allowed"},
    {"(01)0950110153000A", "AI (01): character \"A\" is not allowed"},
    {"(10)AB C", "AI (10): character \" \" is not allowed"},
    {"(10)A\x1d"
     "B",
     "AI (10): character 0x1D is not allowed"},
    {"(10)A\xff"
     "B",
     "AI (10): character 0xFF is not allowed"},
    {"(10)A\xe0\x80\x80", "AI (10): character 0xE0 is not allowed"},  // overlong NUL
    {"(10)A\xed\xa0\x80", "AI (10): character 0xED is not allowed"},  // surrogate
    {"(10)A\xe2\x82", "AI (10): character 0xE2 is not allowed"},      // cut short
    {"(10)A\xf0\x9f\x98\x80", "AI (10): character \"\xf0\x9f\x98\x80\" is not allowed"},
    {"(10)\xc3\xa9", "AI (10): character \"é\" is not allowed"},
    {"(10)A\\B", "AI (10): character \"\\\" is not allowed"},
    {"(10)A#B", "AI (10): character \"#\" is not allowed"},
    {"(421)A23ABC", "AI (421): character \"A\" is not allowed"},
    {"(8010)AB_C", "AI (8010): character \"_\" is not allowed"},
    {"(8010)ab", "AI (8010): character \"a\" is not allowed"},
    {"(8030)A=B", "AI (8030): character \"=\" is not allowed"},
    {"(8030)AB==", "AI (8030): character \"=\" is not allowed"},
    // Dates and times.
    {"(17)251301", "AI (17): 251301 is not a date"},
    {"(17)250001", "AI (17): 250001 is not a date"},
    {"(17)250132", "AI (17): 250132 is not a date"},
    {"(17)250431", "AI (17): 250431 is not a date"},
    {"(17)250229", "AI (17): 250229 is not a date"},
    {"(17)250230", "AI (17): 250230 is not a date"},
    {"(7006)251200", "AI (7006): 251200 is not a date"},
    {"(7007)250101250230", "AI (7007): 250230 is not a date"},
    {"(7250)20230229", "AI (7250): 20230229 is not a date"},
    {"(7250)21000229", "AI (7250): 21000229 is not a date"},
    {"(7003)2501012460", "AI (7003): 2460 is not a time"},
    {"(7003)2501012360", "AI (7003): 2360 is not a time"},
    {"(8008)25010125", "AI (8008): 25 is not an hour"},
    {"(8008)2501012360", "AI (8008): 60 is not a minute"},
    {"(8008)250101235960", "AI (8008): 60 is not a second"},
    // The 48 data characters: AIs, data and separating FNC1 count.
    {"(00)009501101000000001(01)09501101530003(10)ABCDEFGHIJKLMN",
     "data has 52 characters, at most 48 fit in a GS1-128 symbol"},
    {"(00)009501101000000001(01)09501101530003(10)ABCDEFGHIJK",
     "data has 49 characters, at most 48 fit in a GS1-128 symbol"},
    {"(10)ABCDEFGHIJKLMNOPQRST(240)ABCDEFGHIJKLMNOPQRSTUVW",
     "data has 49 characters, at most 48 fit in a GS1-128 symbol"},
    {"(91)" + std::string(90, 'A'), "data has 92 characters, at most 48 fit in a GS1-128 symbol"},
    // The first wrong AI is named even when the data is too long as well.
    {"(10)ABCDEFGHIJKLMNOPQRST(21)ABCDEFGHIJKLMNOPQRST(17)251301", "AI (17): 251301 is not a date"},
};

TEST(GS1Parse, ErrorMessages) {
  for (const TErrorCase& Case : ErrorCases) {
    SCOPED_TRACE(Case.Bracketed);
    try {
      const TGS1Element Element = ParseGS1(Case.Bracketed);
      ADD_FAILURE() << "parsed as " << Element.HumanReadable.view();
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), Case.Message);
    }
  }
}

// What a reader transmits back in brackets: fixed lengths without a separator, variable
// ones ended by one, and nothing for what is no element string.
TEST(GS1Brackets, TransmittedElementStringsReadBackInBrackets) {
  const struct {
    std::string Transmitted;
    std::optional<std::string> Bracketed;
  } Cases[] = {
      {"0109501101530003", "(01)09501101530003"},
      {"010950110153000317250101" "10ABC123", "(01)09501101530003(17)250101(10)ABC123"},
      {"10AB12\x1D" "0109501101530003", "(10)AB12(01)09501101530003"},
      // A separator after a fixed length is not needed, but some encoders write one.
      {"0109501101530003\x1D" "10A", "(01)09501101530003(10)A"},
      {"3103001234", "(3103)001234"},
      {"01095011015300", std::nullopt},            // 12 of its 14 digits
      {"0109501101\x1D" "53000317", std::nullopt},  // a separator inside a fixed length
      {"10ABC\x1D", std::nullopt},                  // a separator at the end
      {"10\x1D" "17250101", std::nullopt},          // a variable field without data
      {"99", std::nullopt},
      {"", std::nullopt},
      {"Hello", std::nullopt},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Transmitted);
    EXPECT_EQ(BracketedElementString(Case.Transmitted), Case.Bracketed);
  }
}

}  // namespace
