// GS1 Digital Link URIs: built from an element string in brackets, and checked when given
// as text. A URI is a stem (scheme, host and any path of its own), the primary key and its
// key qualifiers as /AI/value pairs in the path, and data attributes as AI=value pairs in
// the query: https://id.gs1.org/01/09520123456788/10/ABC123?17=261231.
//
// Every value is checked by the AI table of GS1-128 (GS1.h) with its messages; which AI is
// a primary key, its key qualifiers and their order, which AIs may be data attributes and
// which AIs need or exclude others come from the GS1 Barcode Syntax Dictionary
// (digital_link_table.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "GS1.h"

constexpr std::string_view DefaultDigitalLinkStem = "https://id.gs1.org";

// "(01)09520123456788(10)ABC123(17)261231" ->
// "https://id.gs1.org/01/09520123456788/10/ABC123?17=261231". The first AI that is a primary key
// leads the path; the AIs that qualify it follow in the dictionary's order (for (01): 22, 10, 21,
// or 235 alone); every other AI becomes a query parameter in the order typed, as does a qualifier
// of a sequence not taken when it may be a data attribute: "(01)...(235)T(10)L" ->
// ".../01/.../235/T?10=L". Values are percent-encoded: everything but letters, digits and -._~ as
// %XX. The stem must be an http:// or https:// URI without query or fragment; one trailing slash is
// dropped. Throws EOverflow naming the error.
std::string DigitalLinkFromElementString(std::string_view ElementString,
                                         std::string_view Stem = DefaultDigitalLinkStem);

// Throws EOverflow naming the first error of a Digital Link URI given as the text (a key
// qualifier of the key must stand in the path, not the query; a fragment is refused), e.g.
//   AI (01): check digit is 4, expected 3
//   AI (17): 251301 is not a date
//   unknown AI (991)
//   bad percent escape "%4G"
//   the URI must start with http:// or https://
//   qualifier (10) must come before (21)
//   AI (17) is not a key qualifier of (01)
//   AI (21) is neither a key qualifier of (00) nor a data attribute
//   AI (17) needs (01), (02), (03), (255), (8006) or (8026)
//   AI (3103) cannot go with (3102)
void CheckDigitalLink(std::string_view Uri);

// The element string in brackets a valid URI carries: the primary key, its qualifiers in
// path order, then the attributes in query order ("(" in data escaped as "\("). Query
// parameters that are not AIs (linkType=...) are not part of it. Throws as
// CheckDigitalLink.
std::string ElementStringFromDigitalLink(std::string_view Uri);

// A checked Digital Link URI taken apart, values percent-decoded.
struct TDigitalLink {
  std::string Stem;  // "https://id.gs1.org", no trailing slash
  TGS1Field Key;
  std::vector<TGS1Field> Qualifiers;  // in path order, which is the dictionary's
  std::vector<TGS1Field> Attributes;  // in query order
};

// Checks Uri as CheckDigitalLink does and returns what it holds.
TDigitalLink ParseDigitalLink(std::string_view Uri);

// The URI a checked TDigitalLink stands for: Stem, then the key and qualifiers in the
// path, then the attributes in the query, every value percent-encoded.
std::string DigitalLinkUri(const TDigitalLink& Link);

namespace gs1_dl {

// What the GS1 Barcode Syntax Dictionary says of one row of AIs for Digital Link: whether
// each may be a data attribute (its "?" flag) and its attributes exactly as printed there,
// e.g. "ex=255,37 dlpkey=22,10,21|235" or "req=01,02,03,8006,8026".
struct TAIRelations {
  std::string_view First;  // AIs First..Last, as in gs1_ai::TAIFormat
  std::string_view Last;
  bool DataAttribute = false;
  std::string_view Attributes;
};

// The row of an AI, or nullptr for an AI the dictionary does not have.
const TAIRelations* FindRelations(std::string_view AI);

// The rows in the dictionary's order, for tests.
std::size_t RelationsCount();
const TAIRelations& RelationsAt(std::size_t Index);

// Whether AI is a Digital Link primary key ("dlpkey").
bool IsPrimaryKey(std::string_view AI);

// The key qualifier sequences of a primary key as the dictionary writes them, "22,10,21|235"
// (alternatives split by "|", each in its order); empty for a key without qualifiers or an
// AI that is no key.
std::string_view QualifierSequences(std::string_view Key);

// Whether Pattern, an AI with "n" for any digit ("31nn", "310n", "8020"), matches AI.
bool MatchesPattern(std::string_view Pattern, std::string_view AI);

// The key qualifier sequences of Key, each in its order: {{"22", "10", "21"}, {"235"}}.
std::vector<std::vector<std::string_view>> QualifierAlternatives(std::string_view Key);

// Throws EOverflow when an AI of Link lacks one it needs ("AI (17) needs (01), (02), (03),
// (255), (8006) or (8026)") or meets one it excludes ("AI (37) cannot go with (01)"),
// by the dictionary's req= and ex=.
void CheckRelations(const TDigitalLink& Link);

// The characters a value carries as they are, the unreserved characters of RFC 3986
// section 2.3: letters, digits and -._~. In the ABNF grammar of GS1 Digital Link Standard:
// URI Syntax (release 1.2 on), XCHAR and YCHAR hold the letters, digits, "-", "." and "_"
// as they are and every other symbol of GS1 sets 82 and 39 percent-encoded ("%2F").
constexpr bool IsUnreserved(char Character) {
  return (Character >= 'A' && Character <= 'Z') || (Character >= 'a' && Character <= 'z') ||
         (Character >= '0' && Character <= '9') || Character == '-' || Character == '.' ||
         Character == '_' || Character == '~';
}

// Percent-encoding of a value (RFC 3986 section 2.1): the unreserved characters stay, every
// other byte is %XX with capital hex digits.
std::string PercentEncode(std::string_view Value);

}  // namespace gs1_dl
