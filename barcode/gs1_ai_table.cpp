// The table of GS1 application identifiers and the format of their data.
//
// Transcribed from GS1 General Specifications, section 3.2, and the GS1 Barcode Syntax
// Dictionary, "Release: 2026-01-27": every row of the dictionary, in its order, with
// the AIs, the "*" flag (predefined length), the format column as printed there and the
// title. The format column is read at compile time (MakeFormat below), so a row here
// reads exactly like the dictionary's row.
//
// Format: parts separated by spaces. "N14" is 14 digits, "X..20" 1 to 20 characters of
// set 82, "Y" set 39, "Z" set 64; "[N6]" is a part that may be left out at the end;
// ",name" after a part names a check of its content.
//
// Checked: length, character set, csum (check digit), yymmd0, yymmdd, yyyymmdd (dates),
// hhmi, hh, mi, ss (times).
// Not checked, named here so that a misspelt name cannot slip through: gcppos1 and
// gcppos2 (position of the GS1 Company Prefix), iso3166, iso3166999, iso3166alpha2,
// iso4217, iso5218 (country, currency and sex codes), iban, pcenc (percent encoding),
// yesno, zero, nonzero, hyphen, winding, pieceoftotal, importeridx, packagetype,
// mediatype, posinseqslash, nozeroprefix, csumalpha, hasnondigit, couponcode,
// couponposoffer, latitude, longitude. The dictionary's attributes are not checked
// either: which AIs require or exclude which others (req=, ex=), Digital Link keys.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "GS1.h"

namespace {

using gs1_ai::TAIFormat;
using gs1_ai::TCharset;
using gs1_ai::TComponent;
using gs1_ai::TLinter;

struct TRow {
  std::string_view AIs;  // "01" or a range "3100-3105"
  bool Predefined;       // "*": predefined length, no FNC1 behind the data
  std::string_view Format;
  std::string_view Title;
};

// clang-format off
constexpr TRow Rows[] = {
    {"00",        true,  "N18,csum,gcppos2",                 "SSCC"},
    {"01",        true,  "N14,csum,gcppos2",                 "GTIN"},
    {"02",        true,  "N14,csum,gcppos2",                 "CONTENT"},
    {"03",        true,  "N14,csum,gcppos2",                 "MTO GTIN"},
    {"10",        false, "X..20",                            "BATCH/LOT"},
    {"11",        true,  "N6,yymmd0",                        "PROD DATE"},
    {"12",        true,  "N6,yymmd0",                        "DUE DATE"},
    {"13",        true,  "N6,yymmd0",                        "PACK DATE"},
    {"15",        true,  "N6,yymmd0",                        "BEST BEFORE or BEST BY"},
    {"16",        true,  "N6,yymmd0",                        "SELL BY"},
    {"17",        true,  "N6,yymmd0",                        "USE BY or EXPIRY"},
    {"20",        true,  "N2",                               "VARIANT"},
    {"21",        false, "X..20",                            "SERIAL"},
    {"22",        false, "X..20",                            "CPV"},
    {"235",       false, "X..28",                            "TPX"},
    {"240",       false, "X..30",                            "ADDITIONAL ID"},
    {"241",       false, "X..30",                            "CUST. PART No."},
    {"242",       false, "N..6",                             "MTO VARIANT"},
    {"243",       false, "X..20",                            "PCN"},
    {"250",       false, "X..30",                            "SECONDARY SERIAL"},
    {"251",       false, "X..30",                            "REF. TO SOURCE"},
    {"253",       false, "N13,csum,gcppos1 [X..17]",         "GDTI"},
    {"254",       false, "X..20",                            "GLN EXTENSION COMPONENT"},
    {"255",       false, "N13,csum,gcppos1 [N..12]",         "GCN"},
    {"30",        false, "N..8",                             "VAR. COUNT"},
    {"3100-3105", true,  "N6",                               "NET WEIGHT (kg)"},
    {"3110-3115", true,  "N6",                               "LENGTH (m)"},
    {"3120-3125", true,  "N6",                               "WIDTH (m)"},
    {"3130-3135", true,  "N6",                               "HEIGHT (m)"},
    {"3140-3145", true,  "N6",                               "AREA (m²)"},
    {"3150-3155", true,  "N6",                               "NET VOLUME (l)"},
    {"3160-3165", true,  "N6",                               "NET VOLUME (m³)"},
    {"3200-3205", true,  "N6",                               "NET WEIGHT (lb)"},
    {"3210-3215", true,  "N6",                               "LENGTH (in)"},
    {"3220-3225", true,  "N6",                               "LENGTH (ft)"},
    {"3230-3235", true,  "N6",                               "LENGTH (yd)"},
    {"3240-3245", true,  "N6",                               "WIDTH (in)"},
    {"3250-3255", true,  "N6",                               "WIDTH (ft)"},
    {"3260-3265", true,  "N6",                               "WIDTH (yd)"},
    {"3270-3275", true,  "N6",                               "HEIGHT (in)"},
    {"3280-3285", true,  "N6",                               "HEIGHT (ft)"},
    {"3290-3295", true,  "N6",                               "HEIGHT (yd)"},
    {"3300-3305", true,  "N6",                               "GROSS WEIGHT (kg)"},
    {"3310-3315", true,  "N6",                               "LENGTH (m), log"},
    {"3320-3325", true,  "N6",                               "WIDTH (m), log"},
    {"3330-3335", true,  "N6",                               "HEIGHT (m), log"},
    {"3340-3345", true,  "N6",                               "AREA (m²), log"},
    {"3350-3355", true,  "N6",                               "VOLUME (l), log"},
    {"3360-3365", true,  "N6",                               "VOLUME (m³), log"},
    {"3370-3375", true,  "N6",                               "KG PER m²"},
    {"3400-3405", true,  "N6",                               "GROSS WEIGHT (lb)"},
    {"3410-3415", true,  "N6",                               "LENGTH (in), log"},
    {"3420-3425", true,  "N6",                               "LENGTH (ft), log"},
    {"3430-3435", true,  "N6",                               "LENGTH (yd), log"},
    {"3440-3445", true,  "N6",                               "WIDTH (in), log"},
    {"3450-3455", true,  "N6",                               "WIDTH (ft), log"},
    {"3460-3465", true,  "N6",                               "WIDTH (yd), log"},
    {"3470-3475", true,  "N6",                               "HEIGHT (in), log"},
    {"3480-3485", true,  "N6",                               "HEIGHT (ft), log"},
    {"3490-3495", true,  "N6",                               "HEIGHT (yd), log"},
    {"3500-3505", true,  "N6",                               "AREA (in²)"},
    {"3510-3515", true,  "N6",                               "AREA (ft²)"},
    {"3520-3525", true,  "N6",                               "AREA (yd²)"},
    {"3530-3535", true,  "N6",                               "AREA (in²), log"},
    {"3540-3545", true,  "N6",                               "AREA (ft²), log"},
    {"3550-3555", true,  "N6",                               "AREA (yd²), log"},
    {"3560-3565", true,  "N6",                               "NET WEIGHT (tr oz)"},
    {"3570-3575", true,  "N6",                               "NET VOLUME (oz)"},
    {"3600-3605", true,  "N6",                               "NET VOLUME (qt (US))"},
    {"3610-3615", true,  "N6",                               "NET VOLUME (gal.)"},
    {"3620-3625", true,  "N6",                               "VOLUME (qt (US)), log"},
    {"3630-3635", true,  "N6",                               "VOLUME (gal (US)), log"},
    {"3640-3645", true,  "N6",                               "NET VOLUME (in³)"},
    {"3650-3655", true,  "N6",                               "NET VOLUME (ft³)"},
    {"3660-3665", true,  "N6",                               "NET VOLUME (yd³)"},
    {"3670-3675", true,  "N6",                               "VOLUME (in³), log"},
    {"3680-3685", true,  "N6",                               "VOLUME (ft³), log"},
    {"3690-3695", true,  "N6",                               "VOLUME (yd³), log"},
    {"37",        false, "N..8",                             "COUNT"},
    {"3900-3909", false, "N..15",                            "AMOUNT"},
    {"3910-3919", false, "N3,iso4217 N..15",                 "AMOUNT"},
    {"3920-3929", false, "N..15",                            "PRICE"},
    {"3930-3939", false, "N3,iso4217 N..15",                 "PRICE"},
    {"3940-3943", false, "N4",                               "PRCNT OFF"},
    {"3950-3955", false, "N6",                               "PRICE/UoM"},
    {"400",       false, "X..30",                            "ORDER NUMBER"},
    {"401",       false, "X..30,gcppos1",                    "GINC"},
    {"402",       false, "N17,csum,gcppos1",                 "GSIN"},
    {"403",       false, "X..30",                            "ROUTE"},
    {"410",       true,  "N13,csum,gcppos1",                 "SHIP TO LOC"},
    {"411",       true,  "N13,csum,gcppos1",                 "BILL TO"},
    {"412",       true,  "N13,csum,gcppos1",                 "PURCHASE FROM"},
    {"413",       true,  "N13,csum,gcppos1",                 "SHIP FOR LOC"},
    {"414",       true,  "N13,csum,gcppos1",                 "LOC No."},
    {"415",       true,  "N13,csum,gcppos1",                 "PAY TO"},
    {"416",       true,  "N13,csum,gcppos1",                 "PROD/SERV LOC"},
    {"417",       true,  "N13,csum,gcppos1",                 "PARTY"},
    {"420",       false, "X..20",                            "SHIP TO POST"},
    {"421",       false, "N3,iso3166 X..9",                  "SHIP TO POST"},
    {"422",       false, "N3,iso3166",                       "ORIGIN"},
    {"423",       false, "N3,iso3166 [N3],iso3166 [N3],iso3166 [N3],iso3166 [N3],iso3166",
     "COUNTRY - INITIAL PROCESS"},
    {"424",       false, "N3,iso3166",                       "COUNTRY - PROCESS"},
    {"425",       false, "N3,iso3166 [N3],iso3166 [N3],iso3166 [N3],iso3166 [N3],iso3166",
     "COUNTRY - DISASSEMBLY"},
    {"426",       false, "N3,iso3166",                       "COUNTRY - FULL PROCESS"},
    {"427",       false, "X..3",                             "ORIGIN SUBDIVISION"},
    {"4300",      false, "X..35,pcenc",                      "SHIP TO COMP"},
    {"4301",      false, "X..35,pcenc",                      "SHIP TO NAME"},
    {"4302",      false, "X..70,pcenc",                      "SHIP TO ADD1"},
    {"4303",      false, "X..70,pcenc",                      "SHIP TO ADD2"},
    {"4304",      false, "X..70,pcenc",                      "SHIP TO SUB"},
    {"4305",      false, "X..70,pcenc",                      "SHIP TO LOC"},
    {"4306",      false, "X..70,pcenc",                      "SHIP TO REG"},
    {"4307",      false, "X2,iso3166alpha2",                 "SHIP TO COUNTRY"},
    {"4308",      false, "X..30",                            "SHIP TO PHONE"},
    {"4309",      false, "N10,latitude N10,longitude",       "SHIP TO GEO"},
    {"4310",      false, "X..35,pcenc",                      "RTN TO COMP"},
    {"4311",      false, "X..35,pcenc",                      "RTN TO NAME"},
    {"4312",      false, "X..70,pcenc",                      "RTN TO ADD1"},
    {"4313",      false, "X..70,pcenc",                      "RTN TO ADD2"},
    {"4314",      false, "X..70,pcenc",                      "RTN TO SUB"},
    {"4315",      false, "X..70,pcenc",                      "RTN TO LOC"},
    {"4316",      false, "X..70,pcenc",                      "RTN TO REG"},
    {"4317",      false, "X2,iso3166alpha2",                 "RTN TO COUNTRY"},
    {"4318",      false, "X..20",                            "RTN TO POST"},
    {"4319",      false, "X..30",                            "RTN TO PHONE"},
    {"4320",      false, "X..35,pcenc",                      "SRV DESCRIPTION"},
    {"4321",      false, "N1,yesno",                         "DANGEROUS GOODS"},
    {"4322",      false, "N1,yesno",                         "AUTH TO LEAVE"},
    {"4323",      false, "N1,yesno",                         "SIG REQUIRED"},
    {"4324",      false, "N6,yymmd0 N4,hhmi",                "NOT BEF DEL DT"},
    {"4325",      false, "N6,yymmd0 N4,hhmi",                "NOT AFT DEL DT"},
    {"4326",      false, "N6,yymmdd",                        "REL DATE"},
    {"4330",      false, "N6 [X1],hyphen",                   "MAX TEMP F."},
    {"4331",      false, "N6 [X1],hyphen",                   "MAX TEMP C."},
    {"4332",      false, "N6 [X1],hyphen",                   "MIN TEMP F."},
    {"4333",      false, "N6 [X1],hyphen",                   "MIN TEMP C."},
    {"7001",      false, "N13",                              "NSN"},
    {"7002",      false, "X..30",                            "MEAT CUT"},
    {"7003",      false, "N6,yymmdd N4,hhmi",                "EXPIRY TIME"},
    {"7004",      false, "N..4",                             "ACTIVE POTENCY"},
    {"7005",      false, "X..12",                            "CATCH AREA"},
    {"7006",      false, "N6,yymmdd",                        "FIRST FREEZE DATE"},
    {"7007",      false, "N6,yymmdd [N6],yymmdd",            "HARVEST DATE"},
    {"7008",      false, "X..3",                             "AQUATIC SPECIES"},
    {"7009",      false, "X..10",                            "FISHING GEAR TYPE"},
    {"7010",      false, "X..2",                             "PROD METHOD"},
    {"7011",      false, "N6,yymmdd [N4],hhmi",              "TEST BY DATE"},
    {"7020",      false, "X..20",                            "REFURB LOT"},
    {"7021",      false, "X..20",                            "FUNC STAT"},
    {"7022",      false, "X..20",                            "REV STAT"},
    {"7023",      false, "X..30,gcppos1",                    "GIAI - ASSEMBLY"},
    {"7030",      false, "N3,iso3166999 X..27",              "PROCESSOR # 0"},
    {"7031",      false, "N3,iso3166999 X..27",              "PROCESSOR # 1"},
    {"7032",      false, "N3,iso3166999 X..27",              "PROCESSOR # 2"},
    {"7033",      false, "N3,iso3166999 X..27",              "PROCESSOR # 3"},
    {"7034",      false, "N3,iso3166999 X..27",              "PROCESSOR # 4"},
    {"7035",      false, "N3,iso3166999 X..27",              "PROCESSOR # 5"},
    {"7036",      false, "N3,iso3166999 X..27",              "PROCESSOR # 6"},
    {"7037",      false, "N3,iso3166999 X..27",              "PROCESSOR # 7"},
    {"7038",      false, "N3,iso3166999 X..27",              "PROCESSOR # 8"},
    {"7039",      false, "N3,iso3166999 X..27",              "PROCESSOR # 9"},
    {"7040",      false, "N1 X1 X1 X1,importeridx",          "UIC+EXT"},
    {"7041",      false, "X..4,packagetype",                 "UFRGT UNIT TYPE"},
    {"710",       false, "X..20",                            "NHRN PZN"},
    {"711",       false, "X..20",                            "NHRN CIP"},
    {"712",       false, "X..20",                            "NHRN CN"},
    {"713",       false, "X..20",                            "NHRN DRN"},
    {"714",       false, "X..20",                            "NHRN AIM"},
    {"715",       false, "X..20",                            "NHRN NDC"},
    {"716",       false, "X..20",                            "NHRN AIC"},
    {"717",       false, "X..20",                            "NHRN SRN"},
    {"7230",      false, "X2 X..28",                         "CERT # 1"},
    {"7231",      false, "X2 X..28",                         "CERT # 2"},
    {"7232",      false, "X2 X..28",                         "CERT # 3"},
    {"7233",      false, "X2 X..28",                         "CERT # 4"},
    {"7234",      false, "X2 X..28",                         "CERT # 5"},
    {"7235",      false, "X2 X..28",                         "CERT # 6"},
    {"7236",      false, "X2 X..28",                         "CERT # 7"},
    {"7237",      false, "X2 X..28",                         "CERT # 8"},
    {"7238",      false, "X2 X..28",                         "CERT # 9"},
    {"7239",      false, "X2 X..28",                         "CERT # 10"},
    {"7240",      false, "X..20",                            "PROTOCOL"},
    {"7241",      false, "N2,mediatype",                     "AIDC MEDIA TYPE"},
    {"7242",      false, "X..25",                            "VCN"},
    {"7250",      false, "N8,yyyymmdd",                      "DOB"},
    {"7251",      false, "N8,yyyymmdd N4,hhmi",              "DOB TIME"},
    {"7252",      false, "N1,iso5218",                       "BIO SEX"},
    {"7253",      false, "X..40,pcenc",                      "FAMILY NAME"},
    {"7254",      false, "X..40,pcenc",                      "GIVEN NAME"},
    {"7255",      false, "X..10",                            "SUFFIX"},
    {"7256",      false, "X..90,pcenc",                      "FULL NAME"},
    {"7257",      false, "X..70,pcenc",                      "PERSON ADDR"},
    {"7258",      false, "X3,posinseqslash",                 "BIRTH SEQUENCE"},
    {"7259",      false, "X..40,pcenc",                      "BABY"},
    {"8001",      false, "N4,nonzero N5,nonzero N3,nonzero N1,winding N1","DIMENSIONS"},
    {"8002",      false, "X..20",                            "CMT No."},
    {"8003",      false, "N1,zero N13,csum,gcppos1 [X..16]", "GRAI"},
    {"8004",      false, "X..30,gcppos1",                    "GIAI"},
    {"8005",      false, "N6",                               "PRICE PER UNIT"},
    {"8006",      false, "N14,csum,gcppos2 N4,pieceoftotal", "ITIP"},
    {"8007",      false, "X..34,iban",                       "IBAN"},
    {"8008",      false, "N6,yymmdd N2,hh [N2],mi [N2],ss",  "PROD TIME"},
    {"8009",      false, "X..50",                            "OPTSEN"},
    {"8010",      false, "Y..30,gcppos1",                    "CPID"},
    {"8011",      false, "N..12,nozeroprefix",               "CPID SERIAL"},
    {"8012",      false, "X..20",                            "VERSION"},
    {"8013",      false, "X..25,csumalpha,gcppos1",          "GMN"},
    {"8014",      false, "X..25,csumalpha,gcppos1,hasnondigit","MUDI"},
    {"8017",      false, "N18,csum,gcppos1",                 "GSRN - PROVIDER"},
    {"8018",      false, "N18,csum,gcppos1",                 "GSRN - RECIPIENT"},
    {"8019",      false, "N..10",                            "SRIN"},
    {"8020",      false, "X..25",                            "REF No."},
    {"8026",      false, "N14,csum,gcppos2 N4,pieceoftotal", "ITIP CONTENT"},
    {"8030",      false, "Z..90",                            "DIGSIG"},
    {"8040",      false, "N15",                              "IMEI"},
    {"8041",      false, "N15",                              "IMEI2"},
    {"8042",      false, "N32",                              "ESIM"},
    {"8043",      false, "N18 [N..2]",                       "PSIM"},
    {"8110",      false, "X..70,couponcode",                 ""},
    {"8111",      false, "N4",                               "POINTS"},
    {"8112",      false, "X..70,couponposoffer",             ""},
    {"8200",      false, "X..70",                            "PRODUCT URL"},
    {"90",        false, "X..30",                            "INTERNAL"},
    {"91-99",     false, "X..90",                            "INTERNAL"},
};
// clang-format on

constexpr std::size_t RowCount = std::size(Rows);

// Element strings with a predefined length, by the first two digits of the AI, with
// the length of AI and data together (GS1 General Specifications, section 7.8.5,
// Figure 7.8.5-2). Whether an FNC1 must follow a field depends on this list only, not
// on whether the AI's own format happens to be fixed: (4309), for one, has a fixed
// length but is not listed, so an FNC1 follows it.
struct TPredefinedLength {
  std::string_view Prefix;
  std::size_t Length;
};
constexpr TPredefinedLength PredefinedLengths[] = {
    {"00", 20}, {"01", 16}, {"02", 16}, {"03", 16}, {"04", 18}, {"11", 8},  {"12", 8}, {"13", 8},
    {"14", 8},  {"15", 8},  {"16", 8},  {"17", 8},  {"18", 8},  {"19", 8},  {"20", 4}, {"31", 10},
    {"32", 10}, {"33", 10}, {"34", 10}, {"35", 10}, {"36", 10}, {"41", 16},
};

constexpr const TPredefinedLength* FindPredefined(std::string_view AI) {
  for (const TPredefinedLength& Entry : PredefinedLengths) {
    if (AI.substr(0, 2) == Entry.Prefix) return &Entry;
  }
  return nullptr;
}

// A mistake in a row stops the build: a throw cannot be evaluated at compile time.
constexpr void Require(bool Condition, const char* What) {
  if (!Condition) throw std::logic_error(What);
}

constexpr bool IsDigit(char Character) { return Character >= '0' && Character <= '9'; }

struct TLinterName {
  std::string_view Name;
  TLinter Linter;
  bool Checked;
};
constexpr TLinterName LinterNames[] = {
    {"csum", TLinter::CheckDigit, true},     {"yymmd0", TLinter::DateYYMMD0, true},
    {"yymmdd", TLinter::DateYYMMDD, true},   {"yyyymmdd", TLinter::DateYYYYMMDD, true},
    {"hhmi", TLinter::TimeHHMM, true},       {"hh", TLinter::Hour, true},
    {"mi", TLinter::Minute, true},           {"ss", TLinter::Second, true},
    {"gcppos1", TLinter::None, false},       {"gcppos2", TLinter::None, false},
    {"iso3166", TLinter::None, false},       {"iso3166999", TLinter::None, false},
    {"iso3166alpha2", TLinter::None, false}, {"iso4217", TLinter::None, false},
    {"iso5218", TLinter::None, false},       {"iban", TLinter::None, false},
    {"pcenc", TLinter::None, false},         {"yesno", TLinter::None, false},
    {"zero", TLinter::None, false},          {"nonzero", TLinter::None, false},
    {"hyphen", TLinter::None, false},        {"winding", TLinter::None, false},
    {"pieceoftotal", TLinter::None, false},  {"importeridx", TLinter::None, false},
    {"packagetype", TLinter::None, false},   {"mediatype", TLinter::None, false},
    {"posinseqslash", TLinter::None, false}, {"nozeroprefix", TLinter::None, false},
    {"csumalpha", TLinter::None, false},     {"hasnondigit", TLinter::None, false},
    {"couponcode", TLinter::None, false},    {"couponposoffer", TLinter::None, false},
    {"latitude", TLinter::None, false},      {"longitude", TLinter::None, false},
};

// The part of the text up to the next Separator (or all of it); Text keeps the rest.
constexpr std::string_view NextPiece(std::string_view& Text, char Separator) {
  const std::size_t End = Text.find(Separator);
  const std::string_view Piece = Text.substr(0, End);
  Text = End == std::string_view::npos ? std::string_view{} : Text.substr(End + 1);
  return Piece;
}

// One part of a format: "N14,csum", "[X..17]", "[N6],yymmdd".
constexpr TComponent MakeComponent(std::string_view Text) {
  TComponent Component;
  std::string_view Type = NextPiece(Text, ',');
  if (!Type.empty() && Type.front() == '[') {
    Require(Type.back() == ']', "unclosed optional part");
    Component.Optional = true;
    Type = Type.substr(1, Type.size() - 2);
  }
  Require(!Type.empty(), "empty part");
  switch (Type.front()) {
    case 'N':
      Component.Charset = TCharset::Numeric;
      break;
    case 'X':
      Component.Charset = TCharset::Set82;
      break;
    case 'Y':
      Component.Charset = TCharset::Set39;
      break;
    case 'Z':
      Component.Charset = TCharset::Set64;
      break;
    default:
      Require(false, "unknown character set");
  }
  Type.remove_prefix(1);
  if (Type.substr(0, 2) == "..") {
    Component.Variable = true;
    Type.remove_prefix(2);
  }
  Require(!Type.empty() && Type.size() <= 2, "length of a part");
  unsigned Length = 0;
  for (char Digit : Type) {
    Require(IsDigit(Digit), "length of a part");
    Length = Length * 10 + static_cast<unsigned>(Digit - '0');
  }
  Require(Length > 0, "length of a part");
  Component.Length = static_cast<std::uint8_t>(Length);
  while (!Text.empty()) {
    const std::string_view Name = NextPiece(Text, ',');
    bool Known = false;
    for (const TLinterName& Entry : LinterNames) {
      if (Entry.Name != Name) continue;
      Known = true;
      if (Entry.Checked) {
        Require(Component.Linter == TLinter::None, "two checked linters on one part");
        Component.Linter = Entry.Linter;
      }
    }
    Require(Known, "unknown linter");
  }
  return Component;
}

constexpr TAIFormat MakeFormat(const TRow& Row) {
  TAIFormat Format;
  std::string_view AIs = Row.AIs;
  Format.First = NextPiece(AIs, '-');
  Format.Last = AIs.empty() ? Format.First : AIs;
  Format.Title = Row.Title;
  std::string_view Parts = Row.Format;
  bool SeenOptional = false;
  while (!Parts.empty()) {
    const std::string_view Part = NextPiece(Parts, ' ');
    if (Part.empty()) continue;
    Require(Format.ComponentCount < gs1_ai::MaxComponents, "too many parts");
    const TComponent Component = MakeComponent(Part);
    Require(Component.Optional || !SeenOptional, "a required part after an optional one");
    SeenOptional = SeenOptional || Component.Optional;
    Require(Format.ComponentCount == 0 || !Format.Components[Format.ComponentCount - 1].Variable,
            "a part after a variable one");
    Format.Components[Format.ComponentCount++] = Component;
    if (!Component.Optional) Format.MinLength += Component.Variable ? 1 : Component.Length;
    Format.MaxLength += Component.Length;
    Format.Numeric = Format.Numeric && Component.Charset == TCharset::Numeric;
  }
  Require(Format.ComponentCount > 0, "no format");
  return Format;
}

constexpr std::array<TAIFormat, RowCount> MakeTable() {
  std::array<TAIFormat, RowCount> Table{};
  for (std::size_t Index = 0; Index < RowCount; ++Index) Table[Index] = MakeFormat(Rows[Index]);
  return Table;
}

constexpr std::array<TAIFormat, RowCount> Table = MakeTable();

constexpr bool FitsDataBuffer() {
  std::size_t Longest = 0;
  for (const TAIFormat& Row : Table) Longest = std::max(Longest, Row.MaxLength);
  return Longest == gs1_ai::MaxDataLength;
}
static_assert(FitsDataBuffer(), "the longest AI data must be gs1_ai::MaxDataLength");

constexpr bool AllDigits(std::string_view Text) {
  for (char Character : Text) {
    if (!IsDigit(Character)) return false;
  }
  return true;
}

// The lookup below relies on this: AIs of 2 to 4 digits, rows in lexical order without
// overlap, a range varying in its last digit only, and no AI the beginning of another
// (the GS1 system keeps AIs prefix-free, so that a reader can tell where one ends).
constexpr bool WellOrdered() {
  for (std::size_t Index = 0; Index < RowCount; ++Index) {
    const TAIFormat& Row = Table[Index];
    if (Row.First.size() < 2 || Row.First.size() > 4 || Row.Last.size() != Row.First.size()) {
      return false;
    }
    if (!AllDigits(Row.First) || !AllDigits(Row.Last) || Row.Last < Row.First) return false;
    const std::size_t Stem = Row.First.size() - 1;
    if (Row.First.substr(0, Stem) != Row.Last.substr(0, Stem)) return false;
    if (Index + 1 == RowCount) continue;
    const std::string_view Next = Table[Index + 1].First;
    if (!(Row.Last < Next)) return false;
    // In lexical order an AI beginning with one of this row's AIs could only begin with
    // its last one and would come next.
    if (Next.substr(0, Row.Last.size()) == Row.Last) return false;
  }
  return true;
}
static_assert(WellOrdered(), "GS1 AI table out of order or overlapping");

// The "*" flag of the dictionary and the list of predefined lengths agree, and an AI
// with a predefined length has exactly that length: a mistyped row or list entry breaks
// this.
constexpr bool PredefinedLengthsAgree() {
  for (std::size_t Index = 0; Index < RowCount; ++Index) {
    const TAIFormat& Row = Table[Index];
    const TPredefinedLength* Entry = FindPredefined(Row.First);
    if ((Entry != nullptr) != Rows[Index].Predefined) return false;
    if (Entry != nullptr &&
        (Row.MinLength != Row.MaxLength || Row.First.size() + Row.MaxLength != Entry->Length)) {
      return false;
    }
  }
  return true;
}
static_assert(PredefinedLengthsAgree(), "predefined lengths and the AI table disagree");

// The lookup by the first two digits: rows are in lexical order, so the rows whose AIs
// begin with one two-digit prefix follow each other (a range of two-digit AIs such as
// 91-99 belongs to each of its prefixes), from Buckets[Prefix].Begin up to .End. An AI
// is then found among the few rows of its prefix by comparing numbers, without a search
// over the whole table and without comparing strings.
constexpr std::size_t PrefixCount = 100;

constexpr unsigned NumberOf(std::string_view Digits) {
  unsigned Number = 0;
  for (char Digit : Digits) Number = Number * 10 + static_cast<unsigned>(Digit - '0');
  return Number;
}

constexpr std::size_t PrefixOf(std::string_view AI) { return NumberOf(AI.substr(0, 2)); }

// A row's AIs as numbers, with their count of digits.
struct TAIRange {
  std::uint16_t First = 0;
  std::uint16_t Last = 0;
  std::uint8_t Digits = 0;
};

constexpr std::array<TAIRange, RowCount> MakeRanges() {
  std::array<TAIRange, RowCount> Ranges{};
  for (std::size_t Index = 0; Index < RowCount; ++Index) {
    Ranges[Index].First = static_cast<std::uint16_t>(NumberOf(Table[Index].First));
    Ranges[Index].Last = static_cast<std::uint16_t>(NumberOf(Table[Index].Last));
    Ranges[Index].Digits = static_cast<std::uint8_t>(Table[Index].First.size());
  }
  return Ranges;
}

constexpr std::array<TAIRange, RowCount> Ranges = MakeRanges();

struct TBucket {
  std::uint16_t Begin = 0;
  std::uint16_t End = 0;
};

// Begin: the first row whose last AI has the prefix or a later one; End: the first row
// whose first AI has a later prefix.
constexpr std::array<TBucket, PrefixCount> MakeBuckets() {
  std::array<TBucket, PrefixCount> Buckets{};
  for (std::size_t Prefix = 0; Prefix < PrefixCount; ++Prefix) {
    std::size_t Begin = 0;
    while (Begin < RowCount && PrefixOf(Table[Begin].Last) < Prefix) ++Begin;
    std::size_t End = Begin;
    while (End < RowCount && PrefixOf(Table[End].First) <= Prefix) ++End;
    Buckets[Prefix] = {static_cast<std::uint16_t>(Begin), static_cast<std::uint16_t>(End)};
  }
  return Buckets;
}

constexpr std::array<TBucket, PrefixCount> Buckets = MakeBuckets();

constexpr std::array<bool, PrefixCount> MakePredefinedByPrefix() {
  std::array<bool, PrefixCount> Predefined{};
  for (const TPredefinedLength& Entry : PredefinedLengths) {
    Require(Entry.Prefix.size() == 2 && AllDigits(Entry.Prefix), "prefix of two digits");
    Predefined[PrefixOf(Entry.Prefix)] = true;
  }
  return Predefined;
}

constexpr std::array<bool, PrefixCount> PredefinedByPrefix = MakePredefinedByPrefix();

// The first two characters of AI as a prefix 0..99, or PrefixCount when they are not
// two digits.
constexpr std::size_t PrefixIndex(std::string_view AI) {
  if (AI.size() < 2 || !IsDigit(AI[0]) || !IsDigit(AI[1])) return PrefixCount;
  return PrefixOf(AI);
}

}  // namespace

namespace gs1_ai {

const TAIFormat* FindAI(std::string_view AI) {
  if (AI.size() < 2 || AI.size() > 4 || !AllDigits(AI)) return nullptr;
  const std::size_t Prefix = PrefixOf(AI);
  const unsigned Number = NumberOf(AI);
  for (std::size_t Row = Buckets[Prefix].Begin; Row < Buckets[Prefix].End; ++Row) {
    const TAIRange& Range = Ranges[Row];
    if (Range.Digits == AI.size() && Number >= Range.First && Number <= Range.Last) {
      return &Table[Row];
    }
  }
  return nullptr;
}

bool HasPredefinedLength(std::string_view AI) {
  const std::size_t Prefix = PrefixIndex(AI);
  return Prefix < PrefixCount && PredefinedByPrefix[Prefix];
}

std::size_t FormatCount() { return RowCount; }

const TAIFormat& FormatAt(std::size_t Index) { return Table.at(Index); }

}  // namespace gs1_ai
