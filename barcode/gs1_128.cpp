// GS1-128: a Code 128 symbol (ISO/IEC 15417:2007) that starts with FNC1 and carries GS1
// element strings. The bracketed text is checked against the AI table (GS1.h), the code
// sets are chosen for the fewest symbol characters (Code128Optimal.h), and the modules come
// from the Code 128 table; the line under the bars shows the AIs in brackets.
#include <algorithm>
#include <cstring>
#include <string>

#include "BarLL.h"
#include "Code128.h"
#include "Code128Optimal.h"
#include "GS1.h"
#include "Readout.h"
#include "Symbologies.h"

namespace {

// A valid bracketed text takes at most two typed characters per data character: an AI of
// n >= 2 digits is typed with its two brackets, a data character at most as "\(". The
// code text buffer is sized for the longest.
static_assert(MaxGS1TextLength == 2 * GS1MaxDataLength);

// Each symbol value is kept in Symbol as the character value + 32, as Code 128 keeps it.
// 48 data characters in set B, FNC1, start, check and stop are the most any valid text
// needs, since the optimal choice is never longer than that.
constexpr char FirstSymbolCode = 32;
static_assert(GS1MaxDataLength + 4 < SymbolCapacity);

std::string_view CodeText(const char* Text, std::size_t Length) { return {Text, Length}; }

void PrepareGS1128(char* Text, std::size_t Length, char* Symbol) {
  Symbol[0] = '\0';
  if (Length > MaxGS1TextLength) {
    throw EOverflow("text has more than " + std::to_string(MaxGS1TextLength) +
                    " characters, more than a GS1-128 symbol holds");
  }
  const TGS1Element Element = ParseGS1(CodeText(Text, Length));
  const TCode128Values Values = EncodeCode128Optimal(Element.Encodable.view());
  // Never reached for a text the parser accepted; guards the buffer all the same.
  if (Values.Count >= SymbolCapacity) throw EOverflow("GS1-128: too many symbol characters");
  for (std::size_t Index = 0; Index < Values.Count; ++Index) {
    Symbol[Index] = static_cast<char>(Values.Values[Index] + FirstSymbolCode);
  }
  Symbol[Values.Count] = '\0';
}

// The line under the bars: the AIs in brackets and their data, without escapes. Encode has
// parsed the same text, so it parses again without error.
TShownText ShowGS1Line(const TLLBarcode& Barcode) {
  TShownText Text;
  Text.Append(ParseGS1(Barcode.Params.CodeText(MaxGS1TextLength)).HumanReadable.view());
  return Text;
}
static_assert(GS1HumanReadableCapacity <= ShownTextCapacity);

constexpr TSymbolLayout GS1128Layout = CentredLineLayout(ShowGS1Line);

void EncodeGS1128(TLLBarcode& Barcode) {
  Barcode.EncodeCode128();
  Barcode.Layout = &GS1128Layout;
}

// A scanner reports the element string; the readout shows it with its AIs in brackets.
void ReadGS1128(const TReadoutInput& Input, TReadout& Readout) {
  Readout.Data = std::string(ParseGS1(Input.Typed).HumanReadable.view());
}

}  // namespace

// The GS1 symbol size tables for GS1-128, in millimetres: smallest and largest X, and the
// smallest bar height at the smallest X; quiet zones of 10X on either side (the layout's).
// - General distribution: X from 0.495 to 1.016, bars at least 31.75 high, as GS1 Sweden's
//   size guide (https://gs1.se/en/guides/how-to-guides/size-guide/) gives them from the GS1
//   General Specifications, naming no edition or table; Releases 21 to 26 hold them in
//   section 5.12.3.2, table 2 (general distribution).
// - Regulated healthcare: table 6, for regulated healthcare non-retail consumer trade items
//   not scanned in general distribution (section 5.5.2.7.6, figure 5.5.2.7.6-1, in the
//   edition quoted, which the quote does not name), as the Elsmar Cove forum quotes it
//   (https://elsmar.com/elsmarqualityforum/threads/udi-barcode-datamatrix-verification-solutions.68067/page-2):
//   X from 0.170 to 0.495 (target 0.495), bars at least 12.70 high, 10X and 10X.
constexpr TPrintLimits GS1128PrintLimits[] = {{TApplication::Logistics, 0.495L, 1.016L, 31.75L},
                                            {TApplication::Healthcare, 0.170L, 0.495L, 12.70L}};

extern constexpr TSymbology GS1128Symbology = [] {
  TSymbology Symbology{};
  Symbology.CodeType = GS1_128;
  Symbology.TypeName = "GS1_128";
  Symbology.DisplayName = "GS1-128";
  Symbology.WithArticle = "a GS1-128";
  Symbology.Help =
      "GS1-128: AIs in brackets, (01)09501101530003(17)250101(10)ABC123,\n"
      "checked against the GS1 AI table; at most 48 data characters";
  Symbology.Prepare = PrepareGS1128;
  Symbology.Encode = EncodeGS1128;
  // One character beyond the longest valid text, so that a longer one is refused as such.
  Symbology.CodeTextUsed = MaxGS1TextLength + 1;
  Symbology.MaxTextLength = MaxGS1TextLength;
  Symbology.ReadOut = ReadGS1128;
  Symbology.ReaderFormat = "Code128";
  Symbology.GS1ElementString = true;
  Symbology.PrintLimits = PrintLimitsOf(GS1128PrintLimits);
  return Symbology;
}();
