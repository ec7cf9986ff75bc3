// The Digital Link columns of the GS1 Barcode Syntax Dictionary: for every row of AIs, its
// "?" flag (the AI may be a data attribute of a Digital Link URI) and its attributes, the
// primary keys ("dlpkey", with their key qualifier sequences) and which AIs each needs
// ("req=") or excludes ("ex=").
//
// Transcribed from the GS1 Barcode Syntax Dictionary, "Release: 2026-01-27" (GitHub
// gs1/gs1-syntax-dictionary, gs1-syntax-dictionary.txt at the tag 2026-01-27, commit
// 8ad003f83a4ba6c2179ce15d578fae27d6580909), lines 121 to 344: every row, in its order,
// with the AIs, the "?" flag and the attribute column as printed there; the same rows as
// the AI table (gs1_ai_table.cpp). Its lines 64-86 define the attributes:
//   req=A,B+C      the AI needs one of the groups: A, or B with C; "n" in an AI stands for
//                  any digit; two req= must both hold
//   ex=A,B         the AI cannot go with any of them (an AI does not exclude itself)
//   dlpkey=A,B|C   a primary key; its optional key qualifiers follow it in the path in the
//                  order A, B, or C alone
// The attribute column is read at compile time (CheckAttributes below), so a mistyped
// row stops the build.
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "DigitalLink.h"
#include "GS1.h"

namespace {

using gs1_dl::TAIRelations;

struct TRow {
  std::string_view AIs;  // "01" or a range "3100-3105"
  bool DataAttribute;    // "?"
  std::string_view Attributes;
};

// clang-format off
constexpr TRow Rows[] = {
    {"00",      true , "dlpkey"},
    {"01",      true , "ex=255,37 dlpkey=22,10,21|235"},
    {"02",      true , "ex=01,03 req=37"},
    {"03",      false, "ex=01,02,37"},
    {"10",      true , "req=01,02,03,8006,8026"},
    {"11",      true , "req=01,02,03,8006,8026"},
    {"12",      true , "req=8020"},
    {"13",      true , "req=01,02,03,8006,8026"},
    {"15",      true , "req=01,02,03,8006,8026"},
    {"16",      true , "req=01,02,03,8006,8026"},
    {"17",      true , "req=01,02,03,255,8006,8026"},
    {"20",      true , "req=01,02,8006,8026"},
    {"21",      false, "req=01,03,8006 ex=235"},
    {"22",      false, "req=01"},
    {"235",     false, "req=01"},
    {"240",     true , "req=01,02,8006,8026"},
    {"241",     true , "req=01,02,8006,8026"},
    {"242",     true , "req=01,02,8006,8026"},
    {"243",     true , "req=01"},
    {"250",     true , "req=01,8006 req=21"},
    {"251",     true , "req=01,8006"},
    {"253",     true , "dlpkey"},
    {"254",     false, "req=414"},
    {"255",     true , "dlpkey ex=01,02,415,8006,8020,8026"},
    {"30",      true , "req=01,02"},
    {"3100-3105", true , "req=01,02 ex=310n"},
    {"3110-3115", true , "req=01,02 ex=311n"},
    {"3120-3125", true , "req=01,02 ex=312n"},
    {"3130-3135", true , "req=01,02 ex=313n"},
    {"3140-3145", true , "req=01,02 ex=314n"},
    {"3150-3155", true , "req=01,02 ex=315n"},
    {"3160-3165", true , "req=01,02 ex=316n"},
    {"3200-3205", true , "req=01,02 ex=320n"},
    {"3210-3215", true , "req=01,02 ex=321n"},
    {"3220-3225", true , "req=01,02 ex=322n"},
    {"3230-3235", true , "req=01,02 ex=323n"},
    {"3240-3245", true , "req=01,02 ex=324n"},
    {"3250-3255", true , "req=01,02 ex=325n"},
    {"3260-3265", true , "req=01,02 ex=326n"},
    {"3270-3275", true , "req=01,02 ex=327n"},
    {"3280-3285", true , "req=01,02 ex=328n"},
    {"3290-3295", true , "req=01,02 ex=329n"},
    {"3300-3305", true , "req=00,01 ex=330n"},
    {"3310-3315", true , "req=00,01 ex=331n"},
    {"3320-3325", true , "req=00,01 ex=332n"},
    {"3330-3335", true , "req=00,01 ex=333n"},
    {"3340-3345", true , "req=00,01 ex=334n"},
    {"3350-3355", true , "req=00,01 ex=335n"},
    {"3360-3365", true , "req=00,01 ex=336n"},
    {"3370-3375", true , "req=01 ex=337n"},
    {"3400-3405", true , "req=00,01 ex=340n"},
    {"3410-3415", true , "req=00,01 ex=341n"},
    {"3420-3425", true , "req=00,01 ex=342n"},
    {"3430-3435", true , "req=00,01 ex=343n"},
    {"3440-3445", true , "req=00,01 ex=344n"},
    {"3450-3455", true , "req=00,01 ex=345n"},
    {"3460-3465", true , "req=00,01 ex=346n"},
    {"3470-3475", true , "req=00,01 ex=347n"},
    {"3480-3485", true , "req=00,01 ex=348n"},
    {"3490-3495", true , "req=00,01 ex=349n"},
    {"3500-3505", true , "req=01,02 ex=350n"},
    {"3510-3515", true , "req=01,02 ex=351n"},
    {"3520-3525", true , "req=01,02 ex=352n"},
    {"3530-3535", true , "req=00,01 ex=353n"},
    {"3540-3545", true , "req=00,01 ex=354n"},
    {"3550-3555", true , "req=00,01 ex=355n"},
    {"3560-3565", true , "req=01,02 ex=356n"},
    {"3570-3575", true , "req=01,02 ex=357n"},
    {"3600-3605", true , "req=01,02 ex=360n"},
    {"3610-3615", true , "req=01,02 ex=361n"},
    {"3620-3625", true , "req=00,01 ex=362n"},
    {"3630-3635", true , "req=00,01 ex=363n"},
    {"3640-3645", true , "req=01,02 ex=364n"},
    {"3650-3655", true , "req=01,02 ex=365n"},
    {"3660-3665", true , "req=01,02 ex=366n"},
    {"3670-3675", true , "req=00,01 ex=367n"},
    {"3680-3685", true , "req=00,01 ex=368n"},
    {"3690-3695", true , "req=00,01 ex=369n"},
    {"37",      true , "req=00 req=02,8026"},
    {"3900-3909", true , "req=255,8020 ex=390n,391n,394n,8111"},
    {"3910-3919", true , "req=8020 ex=391n"},
    {"3920-3929", true , "req=01 req=30,31nn,32nn,35nn,36nn ex=392n,393n"},
    {"3930-3939", true , "req=30,31nn,32nn,35nn,36nn ex=393n"},
    {"3940-3943", true , "req=255 ex=394n,8111"},
    {"3950-3955", true , "req=30,31nn,32nn,35nn,36nn ex=392n,393n,395n,8005"},
    {"400",     true , ""},
    {"401",     true , "dlpkey"},
    {"402",     true , "dlpkey"},
    {"403",     true , "req=00"},
    {"410",     true , ""},
    {"411",     true , ""},
    {"412",     true , ""},
    {"413",     true , ""},
    {"414",     true , "dlpkey=254|7040"},
    {"415",     true , "req=8020 dlpkey=8020"},
    {"416",     true , ""},
    {"417",     true , "dlpkey=7040"},
    {"420",     true , "ex=421"},
    {"421",     true , "ex=4307"},
    {"422",     true , "req=01,02,8006,8026 ex=426"},
    {"423",     true , "req=01,02 ex=426"},
    {"424",     true , "req=01,02 ex=426"},
    {"425",     true , "req=01,02 ex=426"},
    {"426",     true , "req=01,02"},
    {"427",     true , "req=01,02 req=422"},
    {"4300",    true , "req=00"},
    {"4301",    true , "req=00"},
    {"4302",    true , "req=00"},
    {"4303",    true , "req=4302"},
    {"4304",    true , "req=00"},
    {"4305",    true , "req=00"},
    {"4306",    true , "req=00"},
    {"4307",    true , "req=00"},
    {"4308",    true , "req=00"},
    {"4309",    true , "req=00"},
    {"4310",    true , "req=00"},
    {"4311",    true , "req=00"},
    {"4312",    true , "req=00"},
    {"4313",    true , "req=4312"},
    {"4314",    true , "req=00"},
    {"4315",    true , "req=00"},
    {"4316",    true , "req=00"},
    {"4317",    true , "req=00"},
    {"4318",    true , "req=00"},
    {"4319",    true , "req=00"},
    {"4320",    true , "req=00"},
    {"4321",    true , "req=00"},
    {"4322",    true , "req=00"},
    {"4323",    true , "req=00"},
    {"4324",    true , "req=00"},
    {"4325",    true , "req=00"},
    {"4326",    true , "req=00"},
    {"4330",    true , "req=00 ex=4331"},
    {"4331",    true , "req=00 ex=4330"},
    {"4332",    true , "req=00 ex=4333"},
    {"4333",    true , "req=00 ex=4332"},
    {"7001",    true , "req=01,02,8006,8026"},
    {"7002",    true , "req=01,02"},
    {"7003",    true , "req=01,02"},
    {"7004",    true , "req=01+10"},
    {"7005",    true , "req=01,02"},
    {"7006",    true , "req=01,02"},
    {"7007",    true , "req=01,02"},
    {"7008",    true , "req=01,02"},
    {"7009",    true , "req=01,02"},
    {"7010",    true , "req=01,02"},
    {"7011",    true , "req=01,02"},
    {"7020",    true , "req=01,8006 req=416"},
    {"7021",    true , "req=01,8006"},
    {"7022",    true , "req=7021"},
    {"7023",    true , ""},
    {"7030",    true , "req=01,02"},
    {"7031",    true , "req=01,02"},
    {"7032",    true , "req=01,02"},
    {"7033",    true , "req=01,02"},
    {"7034",    true , "req=01,02"},
    {"7035",    true , "req=01,02"},
    {"7036",    true , "req=01,02"},
    {"7037",    true , "req=01,02"},
    {"7038",    true , "req=01,02"},
    {"7039",    true , "req=01,02"},
    {"7040",    false, ""},
    {"7041",    false, "req=00"},
    {"710",     true , "req=01"},
    {"711",     true , "req=01"},
    {"712",     true , "req=01"},
    {"713",     true , "req=01"},
    {"714",     true , "req=01"},
    {"715",     true , "req=01"},
    {"716",     true , "req=01"},
    {"717",     true , "req=01"},
    {"7230",    true , "req=01,8004"},
    {"7231",    true , "req=01,8004"},
    {"7232",    true , "req=01,8004"},
    {"7233",    true , "req=01,8004"},
    {"7234",    true , "req=01,8004"},
    {"7235",    true , "req=01,8004"},
    {"7236",    true , "req=01,8004"},
    {"7237",    true , "req=01,8004"},
    {"7238",    true , "req=01,8004"},
    {"7239",    true , "req=01,8004"},
    {"7240",    true , "req=01,8006"},
    {"7241",    true , "req=8017,8018"},
    {"7242",    true , "req=8017,8018"},
    {"7250",    true , "req=8018 ex=7251"},
    {"7251",    true , "req=8018 ex=7250"},
    {"7252",    true , "req=8018"},
    {"7253",    true , "req=8017,8018 ex=7256,7259"},
    {"7254",    true , "req=8017,8018 ex=7256,7259"},
    {"7255",    true , "req=8017,8018 ex=7256,7259"},
    {"7256",    true , "req=8017,8018"},
    {"7257",    true , "req=8018"},
    {"7258",    true , "req=8018+7259"},
    {"7259",    true , "req=8018 ex=7256"},
    {"8001",    true , "req=01"},
    {"8002",    true , ""},
    {"8003",    true , "dlpkey"},
    {"8004",    true , "dlpkey=7040"},
    {"8005",    true , "req=01,02"},
    {"8006",    true , "ex=01,37 dlpkey=22,10,21"},
    {"8007",    true , "req=415"},
    {"8008",    true , "req=01,02"},
    {"8009",    true , "req=00,01"},
    {"8010",    true , "dlpkey=8011"},
    {"8011",    false, "req=8010"},
    {"8012",    true , "req=01,8006"},
    {"8013",    true , "dlpkey"},
    {"8014",    false, "req=01"},
    {"8017",    true , "ex=8018 dlpkey=8019"},
    {"8018",    true , "ex=8017 dlpkey=8019"},
    {"8019",    false, "req=8017,8018"},
    {"8020",    false, "req=415"},
    {"8026",    true , "req=37 ex=02,8006"},
    {"8030",    true , "req=00,01+21,253,255,8003,8004,8006+21,8010+8011,8017,8018"},
    {"8040",    false, "req=01+21"},
    {"8041",    false, "req=01+21+8040"},
    {"8042",    false, "req=01+21+8040"},
    {"8043",    false, "req=01+21+8040"},
    {"8110",    true , ""},
    {"8111",    true , "req=255"},
    {"8112",    true , ""},
    {"8200",    false, "req=01"},
    {"90",      true , ""},
    {"91-99",   true , ""},
};
// clang-format on

constexpr std::size_t RowCount = std::size(Rows);

constexpr void Require(bool Condition, const char* What) {
  if (!Condition) throw std::logic_error(What);
}

constexpr bool IsDigit(char Character) { return Character >= '0' && Character <= '9'; }

constexpr std::string_view NextPiece(std::string_view& Text, char Separator) {
  const std::size_t End = Text.find(Separator);
  const std::string_view Piece = Text.substr(0, End);
  Text = End == std::string_view::npos ? std::string_view{} : Text.substr(End + 1);
  return Piece;
}

// An AI of 2 to 4 digits, or a pattern of one with "n" for a digit.
constexpr bool IsAIPattern(std::string_view Text, bool PatternAllowed) {
  if (Text.size() < 2 || Text.size() > 4) return false;
  for (char Character : Text) {
    if (!IsDigit(Character) && !(PatternAllowed && Character == 'n')) return false;
  }
  return IsDigit(Text[0]);
}

// "22,10,21|235", "01+21,03+21", "255,37": lists of AIs, joined by Joiner within a group.
constexpr void CheckList(std::string_view List, char Joiner, bool PatternAllowed) {
  Require(!List.empty(), "empty list");
  while (!List.empty()) {
    std::string_view Group = NextPiece(List, Joiner == '|' ? '|' : ',');
    if (Joiner == '|') {
      CheckList(Group, ',', false);
      continue;
    }
    while (!Group.empty()) {
      Require(IsAIPattern(NextPiece(Group, '+'), PatternAllowed), "not an AI");
    }
  }
}

constexpr bool StartsWith(std::string_view Text, std::string_view Prefix) {
  return Text.substr(0, Prefix.size()) == Prefix;
}

constexpr void CheckAttributes(std::string_view Attributes) {
  while (!Attributes.empty()) {
    const std::string_view Attribute = NextPiece(Attributes, ' ');
    if (Attribute.empty()) continue;
    if (StartsWith(Attribute, "req=")) {
      CheckList(Attribute.substr(4), '+', true);
    } else if (StartsWith(Attribute, "ex=")) {
      CheckList(Attribute.substr(3), '+', true);
    } else if (StartsWith(Attribute, "dlpkey=")) {
      CheckList(Attribute.substr(7), '|', false);
    } else {
      Require(Attribute == "dlpkey", "unknown attribute");
    }
  }
}

constexpr TAIRelations MakeRelations(const TRow& Row) {
  TAIRelations Relations;
  std::string_view AIs = Row.AIs;
  Relations.First = NextPiece(AIs, '-');
  Relations.Last = AIs.empty() ? Relations.First : AIs;
  Require(IsAIPattern(Relations.First, false) && IsAIPattern(Relations.Last, false) &&
              Relations.First.size() == Relations.Last.size() && Relations.First <= Relations.Last,
          "AIs of a row");
  Relations.DataAttribute = Row.DataAttribute;
  Relations.Attributes = Row.Attributes;
  CheckAttributes(Row.Attributes);
  return Relations;
}

struct TTable {
  TAIRelations Entries[RowCount];
};

constexpr TTable MakeTable() {
  TTable Table{};
  for (std::size_t Index = 0; Index < RowCount; ++Index) {
    Table.Entries[Index] = MakeRelations(Rows[Index]);
    Require(Index == 0 || Table.Entries[Index - 1].Last < Table.Entries[Index].First,
            "rows in order");
  }
  return Table;
}

constexpr TTable Table = MakeTable();

// The value of the first attribute Key ("dlpkey" in "dlpkey=22,10,21|235") in Attributes;
// Found tells whether there is one, for a key such as "dlpkey" that may stand alone.
constexpr std::string_view AttributeValue(std::string_view Attributes, std::string_view Key,
                                          bool& Found) {
  Found = false;
  while (!Attributes.empty()) {
    const std::string_view Attribute = NextPiece(Attributes, ' ');
    if (Attribute == Key) {
      Found = true;
      return {};
    }
    if (StartsWith(Attribute, Key) && Attribute.size() > Key.size() &&
        Attribute[Key.size()] == '=') {
      Found = true;
      return Attribute.substr(Key.size() + 1);
    }
  }
  return {};
}

}  // namespace

namespace gs1_dl {

const TAIRelations* FindRelations(std::string_view AI) {
  // The rows are the AI table's, one for one, so its lookup finds the row; the search
  // below only runs should the tables ever fall out of step.
  const gs1_ai::TAIFormat* Format = gs1_ai::FindAI(AI);
  if (Format == nullptr) return nullptr;
  const std::size_t Index = static_cast<std::size_t>(Format - &gs1_ai::FormatAt(0));
  if (Index < RowCount && Table.Entries[Index].First == Format->First) {
    return &Table.Entries[Index];
  }
  for (const TAIRelations& Row : Table.Entries) {
    if (Row.First.size() == AI.size() && Row.First <= AI && AI <= Row.Last) return &Row;
  }
  return nullptr;
}

std::size_t RelationsCount() { return RowCount; }

const TAIRelations& RelationsAt(std::size_t Index) {
  if (Index >= RowCount) throw std::out_of_range("Digital Link relations row");
  return Table.Entries[Index];
}

bool IsPrimaryKey(std::string_view AI) {
  const TAIRelations* Row = FindRelations(AI);
  bool Found = false;
  if (Row != nullptr) AttributeValue(Row->Attributes, "dlpkey", Found);
  return Found;
}

std::string_view QualifierSequences(std::string_view Key) {
  const TAIRelations* Row = FindRelations(Key);
  bool Found = false;
  return Row == nullptr ? std::string_view{} : AttributeValue(Row->Attributes, "dlpkey", Found);
}

bool MatchesPattern(std::string_view Pattern, std::string_view AI) {
  if (Pattern.size() != AI.size()) return false;
  for (std::size_t Index = 0; Index < AI.size(); ++Index) {
    if (!IsDigit(AI[Index])) return false;
    if (Pattern[Index] != 'n' && Pattern[Index] != AI[Index]) return false;
  }
  return true;
}

}  // namespace gs1_dl
