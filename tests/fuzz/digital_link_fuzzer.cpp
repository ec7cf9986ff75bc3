// Feeds arbitrary text to the Digital Link parser as a URI, and to the builder as an
// element string (behind a stem when the text holds a line break). What must hold
// whatever the input:
//   ParseDigitalLink  only EOverflow, with a message of a known shape; on success the
//                     element string read back builds, on the URI's own stem, a URI that
//                     parses into the same stem, key, qualifiers and attributes, and is
//                     DigitalLinkUri of them.
//   Builder           only EOverflow; on success the URI passes the check and reads back
//                     into an element string that builds the same URI again.
//   ParseGS1Fields    fails exactly when ParseGS1 fails for another reason than GS1-128's
//                     length, with the same message; else its fields are ParseGS1's text
//                     line, field by field.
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

bool KnownMessage(std::string_view Message);

// "stem \"...\": " and a known message; the stem itself may hold "\": ".
bool KnownStemMessage(std::string_view Message) {
  for (std::size_t End = Message.find("\": ", 6); End != std::string_view::npos;
       End = Message.find("\": ", End + 1)) {
    if (KnownMessage(Message.substr(End + 3))) return true;
  }
  return false;
}

bool KnownMessage(std::string_view Message) {
  if (StartsWith(Message, "stem \"")) return KnownStemMessage(Message);
  for (std::string_view Prefix :
       {"AI (", "unknown AI (", "qualifier (", "bad percent escape \"", "character ",
        "the URI must start with http:// or https://", "no host after \"", "\"", "no primary key ",
        "the path must not end with \"/\"", "empty path segment", "path segment \"",
        "empty text: ", "missing \"", "a query or fragment is not allowed",
        "its path ends in what reads as AI (", "a fragment (\"#\") is not part"}) {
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

void FuzzFields(std::string_view Input) {
  std::vector<TGS1Field> Fields;
  std::string FieldsError;
  try {
    Fields = ParseGS1Fields(Input);
  } catch (const EOverflow& Error) {
    FieldsError = Error.what();
  }
  try {
    const TGS1Element Element = ParseGS1(Input);
    Require(FieldsError.empty());
    std::string Line;
    for (const TGS1Field& Field : Fields) Line += "(" + Field.AI + ")" + Field.Data;
    Require(Line == Element.HumanReadable.view());
  } catch (const EOverflow& Error) {
    const std::string_view Message = Error.what();
    Require(FieldsError.empty() ? StartsWith(Message, "data has ") : Message == FieldsError);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string_view Input(reinterpret_cast<const char*>(Data), Size);
  FuzzUri(Input);
  FuzzElementString(Input);
  FuzzFields(Input);
  return 0;
}
