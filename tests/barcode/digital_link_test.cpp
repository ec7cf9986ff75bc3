// GS1 Digital Link URIs: built from bracketed AIs, read back into the element string, and
// the exact message of every kind of mistake in an element string, a URI or a stem.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "BarLL.h"
#include "DigitalLink.h"
#include "GS1.h"

namespace {

// Check digits of these numbers were worked out by hand: GTIN 09520123456788 and
// 09520123456795, GLN 9520123456788 and 5412345000013, SSCC (and GSRN) 106141411234567897,
// GSIN 95201234567890122.

// The Digital Link rows are the AI table's rows, one for one: a row missing or out of step
// in either table would leave an AI without its relations.
TEST(DigitalLinkTable, SameRowsAsTheAITable) {
  ASSERT_EQ(gs1_dl::RelationsCount(), gs1_ai::FormatCount());
  for (std::size_t Index = 0; Index < gs1_ai::FormatCount(); ++Index) {
    const gs1_ai::TAIFormat& Format = gs1_ai::FormatAt(Index);
    const gs1_dl::TAIRelations& Relations = gs1_dl::RelationsAt(Index);
    EXPECT_EQ(Relations.First, Format.First);
    EXPECT_EQ(Relations.Last, Format.Last);
    EXPECT_EQ(gs1_dl::FindRelations(Format.Last), &Relations) << Format.Last;
  }
  EXPECT_EQ(gs1_dl::FindRelations("991"), nullptr);
  EXPECT_EQ(gs1_dl::FindRelations("1"), nullptr);
  EXPECT_EQ(gs1_dl::FindRelations("01a"), nullptr);
}

TEST(DigitalLinkTable, PrimaryKeysAndTheirQualifiers) {
  std::set<std::string> Keys;
  for (std::size_t Index = 0; Index < gs1_ai::FormatCount(); ++Index) {
    std::string AI(gs1_ai::FormatAt(Index).First);
    for (;; ++AI.back()) {
      if (gs1_dl::IsPrimaryKey(AI)) Keys.insert(AI);
      if (AI == gs1_ai::FormatAt(Index).Last) break;
    }
  }
  const std::set<std::string> Expected = {"00",   "01",   "253",  "255",  "401",  "402",
                                          "414",  "415",  "417",  "8003", "8004", "8006",
                                          "8010", "8013", "8017", "8018"};
  EXPECT_EQ(Keys, Expected);

  using TSequences = std::vector<std::vector<std::string_view>>;
  const struct {
    const char* Key;
    TSequences Sequences;
  } Cases[] = {
      {"01", {{"22", "10", "21"}, {"235"}}},
      {"8006", {{"22", "10", "21"}}},
      {"414", {{"254"}, {"7040"}}},
      {"415", {{"8020"}}},
      {"8010", {{"8011"}}},
      {"8018", {{"8019"}}},
      {"00", {}},
      {"10", {}},  // no key at all
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(gs1_dl::QualifierAlternatives(Case.Key), Case.Sequences) << Case.Key;
  }
}

TEST(DigitalLinkTable, DataAttributeFlagAndPatterns) {
  // The "?" column: qualifiers only in the path are not data attributes, nor is (8200).
  const struct {
    const char* AI;
    bool DataAttribute;
  } Flags[] = {
      {"21", false},   {"22", false},   {"235", false},  {"254", false}, {"7040", false},
      {"8011", false}, {"8019", false}, {"8020", false}, {"03", false},  {"8200", false},
      {"00", true},    {"01", true},    {"10", true},    {"17", true},   {"3103", true},
      {"37", true},    {"99", true},
  };
  for (const auto& Flag : Flags) {
    EXPECT_EQ(gs1_dl::FindRelations(Flag.AI)->DataAttribute, Flag.DataAttribute) << Flag.AI;
  }
  const struct {
    const char* Pattern;
    const char* AI;
    bool Matches;
  } Cases[] = {
      {"310n", "3103", true}, {"310n", "3113", false}, {"31nn", "3125", true},
      {"31nn", "312", false}, {"8020", "8020", true},  {"8020", "802", false},
      {"01", "02", false},    {"nn", "1a", false},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(gs1_dl::MatchesPattern(Case.Pattern, Case.AI), Case.Matches)
        << Case.Pattern << " " << Case.AI;
  }
}

struct TBuildCase {
  const char* ElementString;
  const char* Stem;  // nullptr: the default
  const char* Uri;
  const char* ElementStringBack;  // nullptr: the element string itself
};

// clang-format off
const TBuildCase BuildCases[] = {
    {"(01)09520123456788(10)ABC123(17)261231", nullptr,
     "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231", nullptr},
    {"(01)09520123456788", nullptr, "https://id.gs1.org/01/09520123456788", nullptr},
    // Qualifiers move into the dictionary's order behind the key; attributes keep theirs.
    {"(17)261231(21)12345(3103)000195(10)ABC(01)09520123456788(22)V1", nullptr,
     "https://id.gs1.org/01/09520123456788/22/V1/10/ABC/21/12345?17=261231&3103=000195",
     "(01)09520123456788(22)V1(10)ABC(21)12345(17)261231(3103)000195"},
    // (235) is a sequence of its own: the batch, a data attribute too, goes to the query.
    {"(01)09520123456788(235)TPX-1(10)L1", nullptr,
     "https://id.gs1.org/01/09520123456788/235/TPX-1?10=L1", nullptr},
    // The first primary key leads; (02), (37) and (10) are attributes of the SSCC.
    {"(00)106141411234567897(02)09520123456788(37)25(10)ABC", nullptr,
     "https://id.gs1.org/00/106141411234567897?02=09520123456788&37=25&10=ABC", nullptr},
    // Every character but letters, digits and -._~ percent-encoded, "(" escaped back.
    {"(01)09520123456788(10)A/B%C(21)x!y\\(z)'*+,:;=?&\"<>", nullptr,
     "https://id.gs1.org/01/09520123456788/10/A%2FB%25C/21/x%21y%28z%29%27%2A%2B%2C%3A%3B%3D%3F%26%22%3C%3E",
     nullptr},
    {"(01)09520123456788(10)a-b.c_d", nullptr,
     "https://id.gs1.org/01/09520123456788/10/a-b.c_d", nullptr},
    // A stem of one's own: one trailing slash dropped, case and port kept.
    {"(01)09520123456788", "https://example.com/shop/",
     "https://example.com/shop/01/09520123456788", nullptr},
    {"(01)09520123456788", "HTTP://Example.COM:8080",
     "HTTP://Example.COM:8080/01/09520123456788", nullptr},
    {"(01)09520123456788", "https://example.com/2024/x",
     "https://example.com/2024/x/01/09520123456788", nullptr},
    // "00" is no AI's place here: the pairs are counted from the end.
    {"(01)09520123456788", "https://x.org/00/5/shop",
     "https://x.org/00/5/shop/01/09520123456788", nullptr},
    // Each primary key of the dictionary with its qualifiers.
    {"(414)9520123456788(254)32a", nullptr, "https://id.gs1.org/414/9520123456788/254/32a", nullptr},
    {"(414)9520123456788(7040)1ABC", nullptr, "https://id.gs1.org/414/9520123456788/7040/1ABC", nullptr},
    {"(415)5412345000013(8020)REF-1(3902)1250", nullptr,
     "https://id.gs1.org/415/5412345000013/8020/REF-1?3902=1250", nullptr},
    {"(417)9520123456788", nullptr, "https://id.gs1.org/417/9520123456788", nullptr},
    {"(8010)ABC#-/12(8011)12", nullptr, "https://id.gs1.org/8010/ABC%23-%2F12/8011/12", nullptr},
    {"(8017)106141411234567897(8019)5", nullptr,
     "https://id.gs1.org/8017/106141411234567897/8019/5", nullptr},
    {"(8018)106141411234567897(8019)7(7250)19991231", nullptr,
     "https://id.gs1.org/8018/106141411234567897/8019/7?7250=19991231", nullptr},
    {"(253)9520123456788ABC", nullptr, "https://id.gs1.org/253/9520123456788ABC", nullptr},
    {"(255)9520123456788123(3900)500", nullptr, "https://id.gs1.org/255/9520123456788123?3900=500", nullptr},
    {"(401)952012ABC", nullptr, "https://id.gs1.org/401/952012ABC", nullptr},
    {"(402)95201234567890122", nullptr, "https://id.gs1.org/402/95201234567890122", nullptr},
    {"(8003)09520123456788SER", nullptr, "https://id.gs1.org/8003/09520123456788SER", nullptr},
    {"(8004)9520123ABC(7040)1A2B", nullptr, "https://id.gs1.org/8004/9520123ABC/7040/1A2B", nullptr},
    // (22) qualifies (8006) in the path although its req= names (01) alone.
    {"(8006)095201234567880102(22)V(10)L", nullptr,
     "https://id.gs1.org/8006/095201234567880102/22/V/10/L", nullptr},
    {"(8013)ABC123", nullptr, "https://id.gs1.org/8013/ABC123", nullptr},
    // Attributes that need others: (250) needs (21), (427) needs (01) and (422).
    {"(01)09520123456788(21)S(250)X(422)380(427)AB", nullptr,
     "https://id.gs1.org/01/09520123456788/21/S?250=X&422=380&427=AB", nullptr},
    // Far beyond the 48 data characters of GS1-128.
    {"(01)09520123456788(10)ABCDEFGHIJKLMNOPQRST(21)12345678901234567890(17)261231(240)http://a.b/c",
     nullptr,
     "https://id.gs1.org/01/09520123456788/10/ABCDEFGHIJKLMNOPQRST/21/12345678901234567890"
     "?17=261231&240=http%3A%2F%2Fa.b%2Fc", nullptr},
};
// clang-format on

TEST(DigitalLink, BuiltFromAIsAndReadBack) {
  for (const TBuildCase& Case : BuildCases) {
    SCOPED_TRACE(Case.ElementString);
    const std::string Stem = Case.Stem ? Case.Stem : std::string(DefaultDigitalLinkStem);
    const std::string Back = Case.ElementStringBack ? Case.ElementStringBack : Case.ElementString;
    std::string Uri;
    ASSERT_NO_THROW(Uri = DigitalLinkFromElementString(Case.ElementString, Stem));
    EXPECT_EQ(Uri, Case.Uri);
    EXPECT_NO_THROW(CheckDigitalLink(Uri));
    EXPECT_EQ(ElementStringFromDigitalLink(Uri), Back);
    // The element string read back builds the same URI, and parses as ParseGS1 allows.
    EXPECT_EQ(DigitalLinkFromElementString(Back, Stem), Uri);
    EXPECT_EQ(ParseDigitalLink(Uri).Stem,
              Stem.back() == '/' ? Stem.substr(0, Stem.size() - 1) : Stem);
  }
}

// Every character of GS1 set 82 in a value survives the way out and back.
TEST(DigitalLink, EverySet82CharacterRoundTrips) {
  const std::string Set82 =
      "!\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
  for (char Character : Set82) {
    const std::string Data = std::string("A") + Character + "B";
    std::string Escaped = Data;
    if (Character == '(') Escaped = "A\\(B";
    SCOPED_TRACE(Data);
    const std::string Uri = DigitalLinkFromElementString("(01)09520123456788(10)" + Escaped);
    const TDigitalLink Link = ParseDigitalLink(Uri);
    ASSERT_EQ(Link.Qualifiers.size(), 1u);
    EXPECT_EQ(Link.Qualifiers[0].Data, Data);
    const bool Plain = Character == '-' || Character == '.' || Character == '_' ||
                       (Character >= '0' && Character <= '9') ||
                       (Character >= 'A' && Character <= 'Z') ||
                       (Character >= 'a' && Character <= 'z');
    EXPECT_EQ(Uri.size(),
              std::string("https://id.gs1.org/01/09520123456788/10/AB").size() + (Plain ? 1 : 3));
  }
}

// URIs as others write them: lower-case escapes, a path of the stem's own, parameters of the
// resolver's own, which carry no AIs, and ";" between parameters.
TEST(DigitalLink, GivenUrisReadIntoElementStrings) {
  const struct {
    const char* Uri;
    const char* Stem;
    const char* ElementString;
  } Cases[] = {
      {"https://id.gs1.org/01/09520123456788/10/A%2fb%25?17=261231", "https://id.gs1.org",
       "(01)09520123456788(10)A/b%(17)261231"},
      {"https://example.com/products/01/09520123456788?linkType=gs1:pip&3103=000195",
       "https://example.com/products", "(01)09520123456788(3103)000195"},
      {"http://example.com:8080/a/b/c/00/106141411234567897?37=12;02=09520123456788&x=1",
       "http://example.com:8080/a/b/c", "(00)106141411234567897(37)12(02)09520123456788"},
      {"HTTPS://ID.GS1.ORG/01/09520123456788/235/T%28X?&10=L&", "HTTPS://ID.GS1.ORG",
       "(01)09520123456788(235)T\\(X(10)L"},
      {"https://id.gs1.org:/01/09520123456788", "https://id.gs1.org:", "(01)09520123456788"},
      // A numeric segment that is no AI belongs to the stem.
      {"https://example.com/2024/x/414/9520123456788/254/1", "https://example.com/2024/x",
       "(414)9520123456788(254)1"},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Uri);
    EXPECT_EQ(ElementStringFromDigitalLink(Case.Uri), Case.ElementString);
    EXPECT_EQ(ParseDigitalLink(Case.Uri).Stem, Case.Stem);
  }
}

struct TErrorCase {
  const char* Text;  // a URI, or an element string when it starts with "("
  const char* Stem;  // for element strings; nullptr: the default
  const char* Message;
};

// clang-format off
const TErrorCase ErrorCases[] = {
    // Values, by the AI table and its messages.
    {"https://id.gs1.org/01/09520123456784", nullptr, "AI (01): check digit is 4, expected 8"},
    {"(01)09520123456784", nullptr, "AI (01): check digit is 4, expected 8"},
    {"https://id.gs1.org/01/9520123456788", nullptr, "AI (01): 13 digits, expected 14"},
    {"https://id.gs1.org/01/09520123456788?17=261331", nullptr, "AI (17): 261331 is not a date"},
    {"(01)09520123456788(17)260230", nullptr, "AI (17): 260230 is not a date"},
    {"https://id.gs1.org/01/09520123456788/10/A%20B", nullptr, "AI (10): character \" \" is not allowed"},
    {"https://id.gs1.org/01/09520123456788/10/%C3%A9", nullptr, "AI (10): character \"\xC3\xA9\" is not allowed"},
    {"https://id.gs1.org/8010/abc", nullptr, "AI (8010): character \"a\" is not allowed"},
    {"https://id.gs1.org/01/09520123456788/10/ABCDEFGHIJKLMNOPQRSTU", nullptr, "AI (10): longer than 20 characters"},
    {"https://id.gs1.org/01/09520123456788?17=", nullptr, "AI (17): no data"},
    {"https://id.gs1.org/01/09520123456788?17", nullptr, "AI (17): no data"},
    {"https://id.gs1.org/01/09520123456788/10", nullptr, "AI (10): no data"},
    // Raw characters and escapes.
    {"https://id.gs1.org/01/09520123456788/10/A!", nullptr, "AI (10): character \"!\" must be percent-encoded"},
    {"https://id.gs1.org/01/09520123456788?10x=1&17=26+231", nullptr, "AI (17): character \"+\" must be percent-encoded"},
    {"https://id.gs1.org/01/09520123456788/10/A%4G", nullptr, "bad percent escape \"%4G\""},
    {"https://id.gs1.org/01/09520123456788/10/A%4", nullptr, "bad percent escape \"%4\""},
    {"https://id.gs1.org/01/09520123456788/10/A%", nullptr, "bad percent escape \"%\""},
    {"https://id.gs1.org/01/09520123456788/10/A B", nullptr, "character \" \" is not allowed in a URI"},
    {"https://id.gs1.org/01/09520123456788/10/\xC3\xA9", nullptr, "character 0xC3 is not allowed in a URI"},
    // Structure of the URI.
    {"", nullptr, "empty text: expected a URI such as https://id.gs1.org/01/09520123456788"},
    {"ftp://id.gs1.org/01/09520123456788", nullptr, "the URI must start with http:// or https://"},
    {"https:/id.gs1.org/01/09520123456788", nullptr, "the URI must start with http:// or https://"},
    {"https:///01/09520123456788", nullptr, "no host after \"https://\""},
    {"https://id_gs1.org/01/09520123456788", nullptr, "\"id_gs1.org\" is not a host name"},
    {"https://id.gs1.org:80a/01/09520123456788", nullptr, "\"id.gs1.org:80a\" is not a host name"},
    {"https://id.gs1.org/01/09520123456788#top", nullptr, "a fragment (\"#\") is not part of a Digital Link URI"},
    {"https://id.gs1.org", nullptr, "no primary key in the path, e.g. /01/ and a GTIN"},
    {"https://id.gs1.org/", nullptr, "no primary key in the path, e.g. /01/ and a GTIN"},
    {"https://id.gs1.org/shop/items", nullptr, "no primary key in the path, e.g. /01/ and a GTIN"},
    {"https://id.gs1.org/01/09520123456788/", nullptr, "the path must not end with \"/\""},
    {"https://id.gs1.org//01/09520123456788", nullptr, "empty path segment"},
    {"https://id.gs1.org/01/09520123456788/foo/bar", nullptr, "path segment \"foo\" is not an AI"},
    {"https://id.gs1.org/[x]/01/09520123456788", nullptr, "character \"[\" is not allowed in a path"},
    // Not a primary key first.
    {"https://id.gs1.org/10/ABC123", nullptr, "AI (10) is not a primary key: the path must start with one, e.g. /01/"},
    {"https://id.gs1.org/10/ABC123/01/09520123456788", nullptr, "AI (10) comes before the primary key (01)"},
    {"(10)ABC(17)261231", nullptr, "no primary key among the AIs: a Digital Link URI needs one such as (01) or (00)"},
    // Key qualifiers: out of order, not of this key, from two sequences, twice.
    {"https://id.gs1.org/01/09520123456788/21/X/10/Y", nullptr, "qualifier (10) must come before (21)"},
    {"https://id.gs1.org/01/09520123456788/21/X/22/Y", nullptr, "qualifier (22) must come before (21)"},
    {"https://id.gs1.org/00/106141411234567897/10/ABC", nullptr, "AI (10) is not a key qualifier of (00)"},
    {"https://id.gs1.org/01/09520123456788/17/261231", nullptr, "AI (17) is not a key qualifier of (01)"},
    {"https://id.gs1.org/414/9520123456788/254/1/7040/1ABC", nullptr, "qualifier (7040) cannot go with (254)"},
    {"https://id.gs1.org/01/09520123456788/22/A/235/B", nullptr, "qualifier (235) cannot go with (22)"},
    {"https://id.gs1.org/01/09520123456788/235/B?21=5", nullptr, "qualifier (21) cannot go with (235)"},
    {"(01)09520123456788(21)S(235)T", nullptr, "qualifier (235) cannot go with (21)"},
    {"https://id.gs1.org/01/09520123456788/10/A/10/B", nullptr, "AI (10) appears twice"},
    {"https://id.gs1.org/01/09520123456788/10/A?10=A", nullptr, "AI (10) appears twice"},
    {"(01)09520123456788(10)A(10)B", nullptr, "AI (10) appears twice"},
    // Data attributes: unknown, in the path's place, not allowed, needing or excluding others.
    {"https://id.gs1.org/01/09520123456788?991=x", nullptr, "unknown AI (991)"},
    {"https://id.gs1.org/01/09520123456788/991/x", nullptr, "unknown AI (991)"},
    {"(01)09520123456788(991)x", nullptr, "unknown AI (991)"},
    {"https://id.gs1.org/01/09520123456788?10=A", nullptr, "AI (10) is a key qualifier of (01): it belongs in the path"},
    {"https://id.gs1.org/00/106141411234567897?21=5", nullptr, "AI (21) is neither a key qualifier of (00) nor a data attribute"},
    {"(01)09520123456788(8200)http://a.b", nullptr, "AI (8200) is neither a key qualifier of (01) nor a data attribute"},
    {"(00)106141411234567897(8011)5", nullptr, "AI (8011) is neither a key qualifier of (00) nor a data attribute"},
    {"https://id.gs1.org/00/106141411234567897?17=261231", nullptr, "AI (17) needs (01), (02), (03), (255), (8006) or (8026)"},
    {"https://id.gs1.org/00/106141411234567897?7004=12", nullptr, "AI (7004) needs (01) with (10)"},
    // Two req= must both hold: (427) has the (01) of the first, not the (422) of the second.
    {"https://id.gs1.org/01/09520123456788?427=AB", nullptr, "AI (427) needs (422)"},
    {"(01)09520123456788(250)X", nullptr, "AI (250) needs (21)"},
    {"https://id.gs1.org/415/5412345000013", nullptr, "AI (415) needs (8020)"},
    {"https://id.gs1.org/01/09520123456788?3102=000500&3103=000050", nullptr, "AI (3103) cannot go with (3102)"},
    {"https://id.gs1.org/255/9520123456788123?01=09520123456788", nullptr, "AI (01) cannot go with (255)"},
    {"(00)106141411234567897(02)09520123456788(37)25(01)09520123456795", nullptr, "AI (01) cannot go with (02)"},
    // Stems.
    {"(01)09520123456788", "ftp://x.org", "stem \"ftp://x.org\": the URI must start with http:// or https://"},
    {"(01)09520123456788", "", "stem \"\": the URI must start with http:// or https://"},
    {"(01)09520123456788", "https://x.org?a=1", "stem \"https://x.org?a=1\": a query or fragment is not allowed"},
    {"(01)09520123456788", "https://x.org/#f", "stem \"https://x.org/#f\": a query or fragment is not allowed"},
    {"(01)09520123456788", "https://", "stem \"https://\": no host after \"https://\""},
    {"(01)09520123456788", "https://exa mple.com", "stem \"https://exa mple.com\": character \" \" is not allowed in a URI"},
    {"(01)09520123456788", "https://x.org/a%2", "stem \"https://x.org/a%2\": bad percent escape \"%2\""},
    {"(01)09520123456788", "https://x\x01.org", "stem \"https://x\\x01.org\": character 0x01 is not allowed in a URI"},
    {"(01)09520123456788", "https://x_y.org", "stem \"https://x_y.org\": \"x_y.org\" is not a host name"},
    {"(01)09520123456788", "https://x.org//", "stem \"https://x.org//\": the path must not end with \"/\""},
    {"(01)09520123456788", "https://x.org/a//b", "stem \"https://x.org/a//b\": empty path segment"},
    {"(01)09520123456788", "https://x.org/10/ABC", "stem \"https://x.org/10/ABC\": its path ends in what reads as AI (10)"},
};
// clang-format on

TEST(DigitalLink, EveryErrorNamed) {
  for (const TErrorCase& Case : ErrorCases) {
    const std::string Text = Case.Text;
    SCOPED_TRACE(Text);
    try {
      if (!Text.empty() && Text.front() == '(') {
        DigitalLinkFromElementString(Text, Case.Stem ? Case.Stem : DefaultDigitalLinkStem);
      } else {
        CheckDigitalLink(Text);
      }
      ADD_FAILURE() << "no error, expected: " << Case.Message;
    } catch (const EOverflow& Error) {
      EXPECT_STREQ(Error.what(), Case.Message);
    }
  }
}

// ElementStringFromDigitalLink and ParseDigitalLink refuse what CheckDigitalLink refuses.
TEST(DigitalLink, ReadingRefusesAsChecking) {
  for (const char* Uri : {"https://id.gs1.org/01/09520123456784", "https://id.gs1.org/10/ABC123",
                          "https://id.gs1.org/01/09520123456788?10=A"}) {
    EXPECT_THROW(ElementStringFromDigitalLink(Uri), EOverflow) << Uri;
    EXPECT_THROW(ParseDigitalLink(Uri), EOverflow) << Uri;
  }
}

}  // namespace
