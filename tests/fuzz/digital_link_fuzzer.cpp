// Feeds arbitrary text to the Digital Link parser as a URI, and to the builder as an
// element string (behind a stem when the text holds a line break). What must hold
// whatever the input:
//   ParseDigitalLink  only EOverflow, with a message of a known shape; on success the
//                     element string read back builds, on the URI's own stem, a URI that
//                     parses into the same parts, and is the canonical form of the parts.
//   Builder           only EOverflow; on success the URI passes the check and reads back
//                     into an element string that builds the same URI again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "BarLL.h"
#include "DigitalLink.h"
#include "GS1.h"

namespace {

void Require(bool Condition) {
  if (!Condition) std::abort();
}

bool StartsWith(std::string_view Text, std::string_view Prefix) {
  return Text.substr(0, Prefix.size()) == Prefix;
}

bool KnownMessage(std::string_view Message) {
  if (StartsWith(Message, "stem \"")) {
    const std::size_t End = Message.find("\": ", 6);
    if (End == std::string_view::npos) return false;
    Message.remove_prefix(End + 3);
  }
  for (std::string_view Prefix :
       {"AI (", "unknown AI (", "qualifier (", "bad percent escape \"", "character ",
        "the URI must start with http:// or https://", "no host after \"", "\"",
        "no primary key ", "the path must not end with \"/\"", "empty path segment",
        "path segment \"", "empty text: ", "missing \"", "a query or fragment is not allowed",
        "its path ends in what reads as AI ("}) {
    if (StartsWith(Message, Prefix)) return true;
  }
  return false;
}

bool SameFields(const TGS1Field& Left, const TGS1Field& Right) {
  return Left.AI == Right.AI && Left.Data == Right.Data;
}

bool SameFields(const std::vector<TGS1Field>& Left, const std::vector<TGS1Field>& Right) {
  if (Left.size() != Right.size()) return false;
  for (std::size_t Index = 0; Index < Left.size(); ++Index) {
    if (!SameFields(Left[Index], Right[Index])) return false;
  }
  return true;
}

bool SameLink(const TDigitalLink& Left, const TDigitalLink& Right) {
  return Left.Stem == Right.Stem && SameFields(Left.Key, Right.Key) &&
         SameFields(Left.Qualifiers, Right.Qualifiers) &&
         SameFields(Left.Attributes, Right.Attributes);
}

void FuzzUri(std::string_view Input) {
  TDigitalLink Link;
  try {
    Link = ParseDigitalLink(Input);
  } catch (const EOverflow& Error) {
    Require(KnownMessage(Error.what()));
    return;
  }
  const std::string ElementString = ElementStringFromDigitalLink(Input);
  const std::string Built = DigitalLinkFromElementString(ElementString, Link.Stem);
  Require(Built == DigitalLinkUri(Link));
  Require(SameLink(ParseDigitalLink(Built), Link));
  Require(ElementStringFromDigitalLink(Built) == ElementString);
}

void FuzzElementString(std::string_view Input) {
  const std::size_t Break = Input.find('\n');
  const std::string_view Stem =
      Break == std::string_view::npos ? DefaultDigitalLinkStem : Input.substr(0, Break);
  const std::string_view ElementString =
      Break == std::string_view::npos ? Input : Input.substr(Break + 1);
  std::string Uri;
  try {
    Uri = DigitalLinkFromElementString(ElementString, Stem);
  } catch (const EOverflow& Error) {
    Require(KnownMessage(Error.what()));
    return;
  }
  const TDigitalLink Link = ParseDigitalLink(Uri);
  const std::string Back = ElementStringFromDigitalLink(Uri);
  Require(ParseGS1Fields(Back).size() == ParseGS1Fields(ElementString).size());
  Require(DigitalLinkFromElementString(Back, Link.Stem) == Uri);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  FuzzUri(Input);
  FuzzElementString(Input);
  return 0;
}
