// The rules of a Digital Link URI that involve more than one AI, read from the dictionary's
// attributes (digital_link_table.cpp): the key qualifier sequences of a primary key and
// which AIs need or exclude which others; and the percent-encoding of values.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "BarLL.h"
#include "DigitalLink.h"

namespace {

std::string_view NextPiece(std::string_view& Text, char Separator) {
  const std::size_t End = Text.find(Separator);
  const std::string_view Piece = Text.substr(0, End);
  Text = End == std::string_view::npos ? std::string_view{} : Text.substr(End + 1);
  return Piece;
}

std::string InBrackets(std::string_view AI) { return "(" + std::string(AI) + ")"; }

// "01+21" -> "(01) with (21)".
std::string DescribeGroup(std::string_view Group) {
  std::string Text;
  while (!Group.empty()) {
    if (!Text.empty()) Text += " with ";
    Text += InBrackets(NextPiece(Group, '+'));
  }
  return Text;
}

// "01,02+37,8006" -> "(01), (02) with (37) or (8006)".
std::string DescribeAlternatives(std::string_view List) {
  std::vector<std::string> Groups;
  while (!List.empty()) Groups.push_back(DescribeGroup(NextPiece(List, ',')));
  std::string Text;
  for (std::size_t Index = 0; Index < Groups.size(); ++Index) {
    if (Index > 0) Text += Index + 1 == Groups.size() ? " or " : ", ";
    Text += Groups[Index];
  }
  return Text;
}

// Whether an AI of Fields other than Self matches Pattern.
bool Present(const std::vector<const TGS1Field*>& Fields, std::string_view Pattern,
             const TGS1Field* Self) {
  for (const TGS1Field* Field : Fields) {
    if (Field != Self && gs1_dl::MatchesPattern(Pattern, Field->AI)) return true;
  }
  return false;
}

// "req=01,02+37": some group has all its AIs among Fields.
bool Satisfied(const std::vector<const TGS1Field*>& Fields, std::string_view List,
               const TGS1Field* Self) {
  while (!List.empty()) {
    std::string_view Group = NextPiece(List, ',');
    bool All = true;
    while (All && !Group.empty()) All = Present(Fields, NextPiece(Group, '+'), Self);
    if (All) return true;
  }
  return false;
}

bool Excludes(const TGS1Field& Field, std::string_view Other) {
  const gs1_dl::TAIRelations* Row = gs1_dl::FindRelations(Field.AI);
  std::string_view Attributes = Row == nullptr ? std::string_view{} : Row->Attributes;
  while (!Attributes.empty()) {
    const std::string_view Attribute = NextPiece(Attributes, ' ');
    if (Attribute.substr(0, 3) != "ex=") continue;
    std::string_view List = Attribute.substr(3);
    while (!List.empty()) {
      if (gs1_dl::MatchesPattern(NextPiece(List, ','), Other)) return true;
    }
  }
  return false;
}

void CheckNeeds(const std::vector<const TGS1Field*>& Fields, const TGS1Field& Field) {
  const gs1_dl::TAIRelations* Row = gs1_dl::FindRelations(Field.AI);
  std::string_view Attributes = Row == nullptr ? std::string_view{} : Row->Attributes;
  while (!Attributes.empty()) {
    const std::string_view Attribute = NextPiece(Attributes, ' ');
    if (Attribute.substr(0, 4) != "req=") continue;
    const std::string_view List = Attribute.substr(4);
    if (!Satisfied(Fields, List, &Field)) {
      throw EOverflow("AI " + InBrackets(Field.AI) + " needs " + DescribeAlternatives(List));
    }
  }
}

}  // namespace

namespace gs1_dl {

std::vector<std::vector<std::string_view>> QualifierAlternatives(std::string_view Key) {
  std::vector<std::vector<std::string_view>> Alternatives;
  std::string_view Sequences = QualifierSequences(Key);
  while (!Sequences.empty()) {
    std::string_view Sequence = NextPiece(Sequences, '|');
    Alternatives.emplace_back();
    while (!Sequence.empty()) Alternatives.back().push_back(NextPiece(Sequence, ','));
  }
  return Alternatives;
}

// The dictionary's req= and ex= hold for the AIs of the whole URI. The req= of the key
// qualifiers are not applied: their place is given by the key's qualifier sequences, and
// the dictionary lets (8006) take (22) in the path although (22) names (01) alone.
void CheckRelations(const TDigitalLink& Link) {
  std::vector<const TGS1Field*> Fields;
  Fields.push_back(&Link.Key);
  for (const TGS1Field& Field : Link.Qualifiers) Fields.push_back(&Field);
  for (const TGS1Field& Field : Link.Attributes) Fields.push_back(&Field);
  const std::size_t QualifierEnd = 1 + Link.Qualifiers.size();
  for (std::size_t Later = 0; Later < Fields.size(); ++Later) {
    if (Later == 0 || Later >= QualifierEnd) CheckNeeds(Fields, *Fields[Later]);
    for (std::size_t Earlier = 0; Earlier < Later; ++Earlier) {
      if (Excludes(*Fields[Earlier], Fields[Later]->AI) ||
          Excludes(*Fields[Later], Fields[Earlier]->AI)) {
        throw EOverflow("AI " + InBrackets(Fields[Later]->AI) + " cannot go with " +
                        InBrackets(Fields[Earlier]->AI));
      }
    }
  }
}

std::string PercentEncode(std::string_view Value) {
  constexpr char Hex[] = "0123456789ABCDEF";
  std::string Encoded;
  Encoded.reserve(Value.size());
  for (char Character : Value) {
    if (IsUnreserved(Character)) {
      Encoded += Character;
      continue;
    }
    const unsigned Code = static_cast<unsigned char>(Character);
    Encoded += '%';
    Encoded += Hex[Code >> 4];
    Encoded += Hex[Code & 15];
  }
  return Encoded;
}

}  // namespace gs1_dl
