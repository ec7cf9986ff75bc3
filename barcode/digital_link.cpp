// GS1 Digital Link URIs: an element string in brackets -> its URI, and a URI given as text
// checked and taken apart.
//
// The structure follows the ABNF grammar of GS1 Digital Link Standard: URI Syntax (as of
// release 1.2; the names below are its rules): customURIstem = scheme "://" hostname, with
// a path of the stem's own; scheme "http" or "https", in either case as ABNF strings are;
// port = *DIGIT; the primary key and its key qualifiers as /AI/value pairs (gs1path); data
// attributes as AI=value in the query, split by queryStringDelim, "&" or ";"; parameters
// whose name is not all digits belong to the extension mechanism and carry no AI; no
// fragment. Values carry XCHAR and YCHAR: letters, digits, "-", "." and "_" as they are,
// every other symbol percent-encoded (RFC 3986 section 2.1). The AIs of the path are the
// pairs at its end, so a stem path of its own must not end in what reads as an AI and a
// value.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "BarLL.h"
#include "DigitalLink.h"
#include "GS1.h"

namespace {

using gs1_dl::IsUnreserved;

[[noreturn]] void Fail(const std::string& Message) { throw EOverflow(Message); }

std::string InBrackets(std::string_view AI) { return "(" + std::string(AI) + ")"; }

constexpr bool IsDigit(char Character) { return Character >= '0' && Character <= '9'; }

bool AllDigits(std::string_view Text) {
  return !Text.empty() && std::all_of(Text.begin(), Text.end(), IsDigit);
}

// RFC 3986 section 2.2: the reserved characters, which may stand in a URI as they are.
constexpr std::string_view Reserved = ":/?#[]@!$&'()*+,;=";

bool IsUriCharacter(char Character) {
  return IsUnreserved(Character) || Character == '%' ||
         Reserved.find(Character) != std::string_view::npos;
}

int HexValue(char Character) {
  if (IsDigit(Character)) return Character - '0';
  if (Character >= 'A' && Character <= 'F') return Character - 'A' + 10;
  if (Character >= 'a' && Character <= 'f') return Character - 'a' + 10;
  return -1;
}

std::string DescribeByte(char Character) {
  const unsigned Code = static_cast<unsigned char>(Character);
  if (Code >= 0x20 && Code < 0x7F) return "character \"" + std::string(1, Character) + "\"";
  constexpr char Hex[] = "0123456789ABCDEF";
  return std::string("character 0x") + Hex[Code >> 4] + Hex[Code & 15];
}

// Every byte a URI character and every "%" the start of an escape of two hex digits;
// Prefix leads each message ("stem \"...\": " for a stem).
void CheckUriText(std::string_view Text, const std::string& Prefix) {
  for (std::size_t At = 0; At < Text.size(); ++At) {
    if (!IsUriCharacter(Text[At])) {
      Fail(Prefix + DescribeByte(Text[At]) + " is not allowed in a URI");
    }
    if (Text[At] == '%' &&
        (At + 2 >= Text.size() || HexValue(Text[At + 1]) < 0 || HexValue(Text[At + 2]) < 0)) {
      Fail(Prefix + "bad percent escape \"" + std::string(Text.substr(At, 3)) + "\"");
    }
  }
}

bool StartsWithNoCase(std::string_view Text, std::string_view Prefix) {
  if (Text.size() < Prefix.size()) return false;
  for (std::size_t Index = 0; Index < Prefix.size(); ++Index) {
    char Character = Text[Index];
    if (Character >= 'A' && Character <= 'Z') Character = static_cast<char>(Character - 'A' + 'a');
    if (Character != Prefix[Index]) return false;
  }
  return true;
}

// The length of "http://" or "https://" at the start, in either case.
std::size_t SchemeLength(std::string_view Text, const std::string& Prefix) {
  if (StartsWithNoCase(Text, "https://")) return 8;
  if (StartsWithNoCase(Text, "http://")) return 7;
  Fail(Prefix + "the URI must start with http:// or https://");
}

// A host name or address with an optional port: letters, digits, "-" and ".", then
// ":" and digits (none is allowed). Names with other characters of reg-name and IP
// literals in brackets are refused.
void CheckHost(std::string_view Authority, std::string_view Scheme, const std::string& Prefix) {
  const std::size_t Colon = Authority.find(':');
  const std::string_view Host = Authority.substr(0, Colon);
  if (Host.empty()) Fail(Prefix + "no host after \"" + std::string(Scheme) + "\"");
  const bool NameOk = std::all_of(Host.begin(), Host.end(), [](char Character) {
    return IsUnreserved(Character) && Character != '_' && Character != '~';
  });
  const std::string_view Port =
      Colon == std::string_view::npos ? std::string_view{} : Authority.substr(Colon + 1);
  const bool PortOk = std::all_of(Port.begin(), Port.end(), IsDigit);
  if (!NameOk || !PortOk) Fail(Prefix + "\"" + std::string(Authority) + "\" is not a host name");
}

// The path split at "/" (Path starts with one), none empty; Offsets holds where each
// segment starts within Path.
std::vector<std::string_view> SplitPath(std::string_view Path, const std::string& Prefix,
                                        std::vector<std::size_t>& Offsets) {
  std::vector<std::string_view> Segments;
  Offsets.clear();
  for (std::size_t Start = 1; Start <= Path.size();) {
    const std::size_t End = std::min(Path.find('/', Start), Path.size());
    if (End == Start) {
      Fail(Prefix +
           (End == Path.size() ? "the path must not end with \"/\"" : "empty path segment"));
    }
    const std::string_view Segment = Path.substr(Start, End - Start);
    if (Segment.find_first_of("[]") != std::string_view::npos) {
      Fail(Prefix + DescribeByte(Segment[Segment.find_first_of("[]")]) +
           " is not allowed in a path");
    }
    Segments.push_back(Segment);
    Offsets.push_back(Start);
    Start = End + 1;
  }
  return Segments;
}

// The AI positions of the trailing pairs of Segments, right to left, while they are digits:
// where the primary key and its qualifiers may stand.
std::vector<std::size_t> TrailingPairs(const std::vector<std::string_view>& Segments) {
  std::vector<std::size_t> Pairs;
  for (std::size_t Index = Segments.size(); Index >= 2 && AllDigits(Segments[Index - 2]);
       Index -= 2) {
    Pairs.push_back(Index - 2);
  }
  return Pairs;
}

// Percent-decodes an AI value, which carries unreserved characters and escapes only.
std::string DecodeValue(std::string_view AI, std::string_view Raw) {
  std::string Value;
  Value.reserve(Raw.size());
  for (std::size_t At = 0; At < Raw.size(); ++At) {
    if (Raw[At] == '%') {  // CheckUriText saw two hex digits behind it
      Value += static_cast<char>(HexValue(Raw[At + 1]) * 16 + HexValue(Raw[At + 2]));
      At += 2;
    } else if (IsUnreserved(Raw[At])) {
      Value += Raw[At];
    } else {
      Fail("AI " + InBrackets(AI) + ": " + DescribeByte(Raw[At]) + " must be percent-encoded");
    }
  }
  return Value;
}

bool Contains(const std::vector<std::string_view>& List, std::string_view AI) {
  return std::find(List.begin(), List.end(), AI) != List.end();
}

// The key qualifier sequences of a primary key (gs1_dl::QualifierAlternatives).
using TSequences = std::vector<std::vector<std::string_view>>;

bool InSomeSequence(const TSequences& Sequences, std::string_view AI) {
  return std::any_of(Sequences.begin(), Sequences.end(),
                     [AI](const auto& Sequence) { return Contains(Sequence, AI); });
}

std::size_t PositionIn(const std::vector<std::string_view>& List, std::string_view AI) {
  return static_cast<std::size_t>(std::find(List.begin(), List.end(), AI) - List.begin());
}

// The qualifiers placed so far and AI fit one of the key's sequences.
const std::vector<std::string_view>* FittingSequence(const TSequences& Sequences,
                                                     const std::vector<TGS1Field>& Placed,
                                                     std::string_view AI) {
  for (const auto& Sequence : Sequences) {
    if (!Contains(Sequence, AI)) continue;
    if (std::all_of(Placed.begin(), Placed.end(),
                    [&](const TGS1Field& Field) { return Contains(Sequence, Field.AI); })) {
      return &Sequence;
    }
  }
  return nullptr;
}

// The first qualifier placed that no sequence holding AI has.
std::string_view Incompatible(const TSequences& Sequences, const std::vector<TGS1Field>& Placed,
                              std::string_view AI) {
  for (const TGS1Field& Field : Placed) {
    const bool Together =
        std::any_of(Sequences.begin(), Sequences.end(), [&](const auto& Sequence) {
          return Contains(Sequence, AI) && Contains(Sequence, Field.AI);
        });
    if (!Together) return Field.AI;
  }
  return Placed.empty() ? std::string_view{} : std::string_view(Placed.front().AI);
}

// A qualifier of the path after those placed: one of the key's, not yet seen, in a
// sequence with them and behind them in its order.
void PlaceQualifier(const TGS1Field& Key, const TSequences& Sequences,
                    const std::vector<TGS1Field>& Placed, std::string_view AI) {
  if (!InSomeSequence(Sequences, AI)) {
    Fail("AI " + InBrackets(AI) + " is not a key qualifier of " + InBrackets(Key.AI));
  }
  const std::vector<std::string_view>* Sequence = FittingSequence(Sequences, Placed, AI);
  if (Sequence == nullptr) {
    Fail("qualifier " + InBrackets(AI) + " cannot go with " +
         InBrackets(Incompatible(Sequences, Placed, AI)));
  }
  for (const TGS1Field& Field : Placed) {
    if (PositionIn(*Sequence, Field.AI) > PositionIn(*Sequence, AI)) {
      Fail("qualifier " + InBrackets(AI) + " must come before " + InBrackets(Field.AI));
    }
  }
}

void CheckNotSeen(std::vector<std::string>& Seen, std::string_view AI) {
  if (std::find(Seen.begin(), Seen.end(), AI) != Seen.end()) {
    Fail("AI " + InBrackets(AI) + " appears twice");
  }
  Seen.emplace_back(AI);
}

// A query parameter that is an AI: one the key's path has no room for, allowed as a data
// attribute.
void CheckAttribute(const TDigitalLink& Link, const TSequences& Sequences, std::string_view AI) {
  const bool Qualifier = InSomeSequence(Sequences, AI);
  if (Qualifier) {
    if (FittingSequence(Sequences, Link.Qualifiers, AI) != nullptr) {
      Fail("AI " + InBrackets(AI) + " is a key qualifier of " + InBrackets(Link.Key.AI) +
           ": it belongs in the path");
    }
  }
  const gs1_dl::TAIRelations* Row = gs1_dl::FindRelations(AI);
  if (Row != nullptr && Row->DataAttribute) return;
  if (Qualifier) {
    Fail("qualifier " + InBrackets(AI) + " cannot go with " +
         InBrackets(Incompatible(Sequences, Link.Qualifiers, AI)));
  }
  Fail("AI " + InBrackets(AI) + " is neither a key qualifier of " + InBrackets(Link.Key.AI) +
       " nor a data attribute");
}

void CheckKnown(std::string_view AI) {
  if (gs1_ai::FindAI(AI) == nullptr) Fail("unknown AI " + InBrackets(AI));
}

// Why the trailing pairs of the path hold no primary key, named as precisely as the
// path allows.
[[noreturn]] void FailNoKey(const std::vector<std::string_view>& Segments,
                            const std::vector<std::size_t>& Pairs) {
  for (auto Pair = Pairs.rbegin(); Pair != Pairs.rend(); ++Pair) {
    if (gs1_ai::FindAI(Segments[*Pair]) != nullptr) {
      Fail("AI " + InBrackets(Segments[*Pair]) +
           " is not a primary key: the path must start with one, e.g. /01/");
    }
  }
  const auto Key = std::find_if(Segments.begin(), Segments.end(), gs1_dl::IsPrimaryKey);
  for (auto At = Key; At != Segments.end(); At += 2) {
    if (!AllDigits(*At)) Fail("path segment \"" + std::string(*At) + "\" is not an AI");
    if (At + 1 == Segments.end()) {
      CheckKnown(*At);
      Fail("AI " + InBrackets(*At) + ": no data");
    }
  }
  Fail("no primary key in the path, e.g. /01/ and a GTIN");
}

// The stem as a message shows it: bytes beyond printable ASCII as \xNN, so that none cuts
// the message short or garbles it.
std::string Printable(std::string_view Text) {
  constexpr char Hex[] = "0123456789ABCDEF";
  std::string Shown;
  for (char Character : Text) {
    const unsigned Code = static_cast<unsigned char>(Character);
    if (Code >= 0x20 && Code < 0x7F) {
      Shown += Character;
    } else {
      Shown += "\\x";
      Shown += Hex[Code >> 4];
      Shown += Hex[Code & 15];
    }
  }
  return Shown;
}

// The stem a caller gives: checked as the start of a URI, one trailing slash dropped.
std::string CheckedStem(std::string_view Stem) {
  const std::string Prefix = "stem \"" + Printable(Stem) + "\": ";
  CheckUriText(Stem, Prefix);
  const std::size_t Authority = SchemeLength(Stem, Prefix);
  if (Stem.find_first_of("?#") != std::string_view::npos) {
    Fail(Prefix + "a query or fragment is not allowed");
  }
  if (Stem.size() > Authority && Stem.back() == '/') Stem.remove_suffix(1);
  const std::size_t PathAt = Stem.find('/', Authority);
  CheckHost(Stem.substr(Authority, PathAt - Authority), Stem.substr(0, Authority), Prefix);
  if (PathAt == std::string_view::npos) return std::string(Stem);
  std::vector<std::size_t> Offsets;
  const std::vector<std::string_view> Segments = SplitPath(Stem.substr(PathAt), Prefix, Offsets);
  for (std::size_t AI : TrailingPairs(Segments)) {
    if (gs1_ai::FindAI(Segments[AI]) != nullptr) {
      Fail(Prefix + "its path ends in what reads as AI " + InBrackets(Segments[AI]));
    }
  }
  return std::string(Stem);
}

// How many qualifiers of the key a sequence would leave to the query that cannot be
// data attributes, and how many it takes into the path.
struct TSequenceFit {
  std::size_t Stranded = 0;
  std::size_t Taken = 0;
};

TSequenceFit Fit(const std::vector<std::string_view>& Sequence, const TSequences& Sequences,
                 const TGS1Field& Key, const std::vector<TGS1Field>& Fields) {
  TSequenceFit Result;
  for (const TGS1Field& Field : Fields) {
    if (&Field == &Key || !InSomeSequence(Sequences, Field.AI)) continue;
    if (Contains(Sequence, Field.AI)) {
      ++Result.Taken;
    } else {
      const gs1_dl::TAIRelations* Row = gs1_dl::FindRelations(Field.AI);
      if (Row == nullptr || !Row->DataAttribute) ++Result.Stranded;
    }
  }
  return Result;
}

// The key's sequence for the path: the one that strands fewest qualifiers, then takes
// most, then comes first.
const std::vector<std::string_view>* ChooseSequence(const TSequences& Sequences,
                                                    const TGS1Field& Key,
                                                    const std::vector<TGS1Field>& Fields) {
  const std::vector<std::string_view>* Best = nullptr;
  TSequenceFit BestFit;
  for (const auto& Sequence : Sequences) {
    const TSequenceFit Candidate = Fit(Sequence, Sequences, Key, Fields);
    if (Best == nullptr || Candidate.Stranded < BestFit.Stranded ||
        (Candidate.Stranded == BestFit.Stranded && Candidate.Taken > BestFit.Taken)) {
      Best = &Sequence;
      BestFit = Candidate;
    }
  }
  return Best;
}

void AppendElement(std::string& Text, const TGS1Field& Field) {
  Text += '(';
  Text += Field.AI;
  Text += ')';
  for (char Character : Field.Data) {
    if (Character == '(') Text += '\\';
    Text += Character;
  }
}

}  // namespace

TDigitalLink ParseDigitalLink(std::string_view Uri) {
  if (Uri.empty()) Fail("empty text: expected a URI such as https://id.gs1.org/01/09520123456788");
  const std::string NoPrefix;
  CheckUriText(Uri, NoPrefix);
  const std::size_t Authority = SchemeLength(Uri, NoPrefix);
  if (Uri.find('#') != std::string_view::npos) {
    Fail("a fragment (\"#\") is not part of a Digital Link URI");
  }
  std::string_view Rest = Uri;
  const std::size_t QueryAt = Rest.find('?');
  const std::string_view Query =
      QueryAt == std::string_view::npos ? std::string_view{} : Rest.substr(QueryAt + 1);
  Rest = Rest.substr(0, QueryAt);
  const std::size_t PathAt = Rest.find('/', Authority);
  CheckHost(Rest.substr(Authority, PathAt - Authority), Uri.substr(0, Authority), NoPrefix);
  if (PathAt == std::string_view::npos || PathAt + 1 == Rest.size()) {
    Fail("no primary key in the path, e.g. /01/ and a GTIN");
  }
  std::vector<std::size_t> Offsets;
  const std::vector<std::string_view> Segments = SplitPath(Rest.substr(PathAt), NoPrefix, Offsets);

  // The primary key is the first key among the trailing pairs; pairs before it belong to
  // the stem and must not read as AIs.
  const std::vector<std::size_t> Pairs = TrailingPairs(Segments);
  const auto KeyPair = std::find_if(Pairs.rbegin(), Pairs.rend(), [&](std::size_t Index) {
    return gs1_dl::IsPrimaryKey(Segments[Index]);
  });
  if (KeyPair == Pairs.rend()) FailNoKey(Segments, Pairs);
  const std::size_t KeyIndex = *KeyPair;
  for (auto Pair = Pairs.rbegin(); Pair != KeyPair; ++Pair) {
    if (gs1_ai::FindAI(Segments[*Pair]) != nullptr) {
      Fail("AI " + InBrackets(Segments[*Pair]) + " comes before the primary key " +
           InBrackets(Segments[KeyIndex]));
    }
  }

  TDigitalLink Link;
  Link.Stem = std::string(Rest.substr(0, PathAt + Offsets[KeyIndex] - 1));
  const TSequences Sequences = gs1_dl::QualifierAlternatives(Segments[KeyIndex]);
  std::vector<std::string> Seen;
  for (std::size_t Index = KeyIndex; Index < Segments.size(); Index += 2) {
    const std::string_view AI = Segments[Index];
    CheckKnown(AI);
    CheckNotSeen(Seen, AI);
    if (Index != KeyIndex) PlaceQualifier(Link.Key, Sequences, Link.Qualifiers, AI);
    TGS1Field Field{std::string(AI), DecodeValue(AI, Segments[Index + 1])};
    gs1_ai::CheckAIData(Field.AI, Field.Data);
    if (Index == KeyIndex) {
      Link.Key = std::move(Field);
    } else {
      Link.Qualifiers.push_back(std::move(Field));
    }
  }

  for (std::string_view Parameters = Query; !Parameters.empty();) {
    const std::size_t End = std::min(Parameters.find_first_of("&;"), Parameters.size());
    const std::string_view Parameter = Parameters.substr(0, End);
    Parameters = End == Parameters.size() ? std::string_view{} : Parameters.substr(End + 1);
    const std::size_t Equals = Parameter.find('=');
    const std::string_view AI = Parameter.substr(0, Equals);
    if (!AllDigits(AI)) continue;  // linkType=..., a parameter of the resolver's own
    CheckKnown(AI);
    CheckNotSeen(Seen, AI);
    CheckAttribute(Link, Sequences, AI);
    const std::string_view Raw =
        Equals == std::string_view::npos ? std::string_view{} : Parameter.substr(Equals + 1);
    TGS1Field Field{std::string(AI), DecodeValue(AI, Raw)};
    gs1_ai::CheckAIData(Field.AI, Field.Data);
    Link.Attributes.push_back(std::move(Field));
  }
  gs1_dl::CheckRelations(Link);
  return Link;
}

void CheckDigitalLink(std::string_view Uri) { ParseDigitalLink(Uri); }

std::string ElementStringFromDigitalLink(std::string_view Uri) {
  const TDigitalLink Link = ParseDigitalLink(Uri);
  std::string Text;
  AppendElement(Text, Link.Key);
  for (const TGS1Field& Field : Link.Qualifiers) AppendElement(Text, Field);
  for (const TGS1Field& Field : Link.Attributes) AppendElement(Text, Field);
  return Text;
}

std::string DigitalLinkUri(const TDigitalLink& Link) {
  std::string Uri = Link.Stem;
  const auto AppendPair = [&Uri](const TGS1Field& Field) {
    Uri += '/';
    Uri += Field.AI;
    Uri += '/';
    Uri += gs1_dl::PercentEncode(Field.Data);
  };
  AppendPair(Link.Key);
  for (const TGS1Field& Field : Link.Qualifiers) AppendPair(Field);
  char Separator = '?';
  for (const TGS1Field& Field : Link.Attributes) {
    Uri += Separator;
    Uri += Field.AI;
    Uri += '=';
    Uri += gs1_dl::PercentEncode(Field.Data);
    Separator = '&';
  }
  return Uri;
}

std::string DigitalLinkFromElementString(std::string_view ElementString, std::string_view Stem) {
  TDigitalLink Link;
  Link.Stem = CheckedStem(Stem);
  const std::vector<TGS1Field> Fields = ParseGS1Fields(ElementString);
  std::vector<std::string> Seen;
  for (const TGS1Field& Field : Fields) CheckNotSeen(Seen, Field.AI);

  const auto Key = std::find_if(Fields.begin(), Fields.end(), [](const TGS1Field& Field) {
    return gs1_dl::IsPrimaryKey(Field.AI);
  });
  if (Key == Fields.end()) {
    Fail("no primary key among the AIs: a Digital Link URI needs one such as (01) or (00)");
  }
  Link.Key = *Key;

  const TSequences Sequences = gs1_dl::QualifierAlternatives(Key->AI);
  const std::vector<std::string_view>* Sequence = ChooseSequence(Sequences, *Key, Fields);
  for (std::size_t Position = 0; Sequence != nullptr && Position < Sequence->size(); ++Position) {
    for (const TGS1Field& Field : Fields) {
      if (Field.AI == (*Sequence)[Position]) Link.Qualifiers.push_back(Field);
    }
  }
  for (const TGS1Field& Field : Fields) {
    if (&Field == &*Key || (Sequence != nullptr && Contains(*Sequence, Field.AI))) continue;
    CheckAttribute(Link, Sequences, Field.AI);
    Link.Attributes.push_back(Field);
  }
  gs1_dl::CheckRelations(Link);
  return DigitalLinkUri(Link);
}
