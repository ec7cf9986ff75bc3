#include "OptionHelp.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace {

// As wide as the widest line of the help's own text, the barcode types' list.
constexpr std::size_t HelpWidth = 88;

constexpr std::string_view UsageLead = "usage: mervane-cli";
constexpr std::string_view FormLead = "       mervane-cli";
// A synopsis goes on under its first option.
constexpr std::size_t SynopsisIndent = UsageLead.size() + 1;
// Descriptions start in this column; an option spelled wider than the column allows
// gets a line of its own.
constexpr std::size_t DescriptionColumn = 21;

// Line with Items after it, a space before each, wrapped to HelpWidth with Indent spaces
// before each further line; an item is never split. Ends with a line break.
std::string Wrapped(std::string Line, const std::vector<std::string>& Items, std::size_t Indent) {
  std::string Text;
  bool Continued = false;  // Line holds nothing but the indent of a further line
  for (const std::string& Item : Items) {
    if (!Continued && Line.size() + 1 + Item.size() > HelpWidth) {
      Text += Line + '\n';
      Line.assign(Indent, ' ');
      Continued = true;
    }
    if (!Continued) Line += ' ';
    Line += Item;
    Continued = false;
  }
  return Text + Line + '\n';
}

std::vector<std::string> Words(std::string_view Text) {
  std::vector<std::string> Result;
  for (std::size_t Start = 0; Start < Text.size();) {
    const std::size_t End = std::min(Text.find(' ', Start), Text.size());
    if (End > Start) Result.emplace_back(Text.substr(Start, End - Start));
    Start = End + 1;
  }
  return Result;
}

// "[--dpi N]", or "--type NAME" for an option its form needs.
std::string Item(const TOptionRow& Option) {
  return Option.Required ? Spelled(Option) : "[" + Spelled(Option) + "]";
}

std::vector<std::string> Items(std::initializer_list<TOptionPlace> Places) {
  std::vector<std::string> Result;
  for (const TOptionRow& Option : OptionRows()) {
    for (const TOptionPlace Place : Places) {
      if (Option.Place == Place) Result.push_back(Item(Option));
    }
  }
  return Result;
}

std::string SpelledAt(TOptionPlace Place, std::string_view Between) {
  std::string Text;
  for (const TOptionRow& Option : OptionRows()) {
    if (Option.Place != Place) continue;
    if (!Text.empty()) Text += Between;
    Text += Spelled(Option);
  }
  return Text;
}

std::vector<std::string> Joined(std::vector<std::string> First,
                                const std::vector<std::string>& Then) {
  First.insert(First.end(), Then.begin(), Then.end());
  return First;
}

}  // namespace

std::string Spelled(const TOptionRow& Option) {
  std::string Text = "--" + std::string(Option.Name);
  if (Option.Kind == TOptionKind::FlagOrValue) return Text + "[=" + std::string(Option.Placeholder) + "]";
  if (!Option.Placeholder.empty()) Text += " " + std::string(Option.Placeholder);
  return Text;
}

std::string UsageSynopsis() {
  using P = TOptionPlace;
  const std::string Usage(UsageLead);
  const std::string Form(FormLead);
  // A batch takes every option of the forms above it but theirs; its output is a name
  // template rather than a file.
  const std::vector<std::string> Batch =
      Joined(Joined({"batch", "FILE|-"}, Items({P::Batch})),
             {"[any option above but " + SpelledAt(P::Dump, ", ") + "]", "--output NAME"});
  // Print takes the options of an image but its file's.
  const std::vector<std::string> Print =
      Joined(Joined({"print", "[batch FILE|-]"}, Items({P::Print})),
             {"[any option of --output but --output, --format]"});
  return Wrapped(Usage, Items({P::Encoding, P::Dump}), SynopsisIndent) +
         Wrapped(Form, Items({P::Encoding, P::Image}), SynopsisIndent) +
         Wrapped(Form, Batch, SynopsisIndent) +
         Wrapped(Form, Print, SynopsisIndent) +
         Wrapped(Form, Joined({"check", "IMAGE"}, Items({P::Check})), SynopsisIndent) +
         Wrapped(Form, Items({P::Anywhere}), SynopsisIndent);
}

std::string OptionDescriptions() {
  std::string Text;
  for (const TOptionRow& Option : OptionRows()) {
    if (Option.Help.empty()) continue;
    std::string Line = "  " + Spelled(Option);
    if (Line.size() + 2 > DescriptionColumn) {
      Text += Line + '\n';
      Line.clear();
    }
    // Wrapped puts a space before the first word.
    Line.resize(DescriptionColumn - 1, ' ');
    Text += Wrapped(Line, Words(Option.Help), DescriptionColumn);
  }
  return Text;
}

std::string CheckOptionsSpelled() { return SpelledAt(TOptionPlace::Check, " and "); }
