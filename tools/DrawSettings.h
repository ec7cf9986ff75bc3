// What makes one barcode image, gathered option by option: from the command line, where
// each option is "--name", and from a batch row, where the same names head the columns.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "BarLL.h"
#include "PaperSettings.h"
#include "PrintSettings.h"

// An option has a value it cannot take: the message alone says which and why.
class EBadValue : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TDrawSettings {
  std::optional<QString> Type;  // as given; resolved by Resolve
  std::optional<QString> Text;
  bool Escaped = false;
  // --digital-link: the text becomes (or is checked as) a GS1 Digital Link URI with this
  // stem; empty for the default one. Read by the matrix symbologies only.
  std::optional<QString> DigitalLinkStem;
  bool Lenient = false;      // the library's changes to the text drawn and told, not refused
  TBarcodeParams Params;     // everything but the type and the text until resolved
  std::optional<int> Dpi;    // units per inch; the screen's when not given
  QString Output;            // a file name, "-" for standard output, or a name template
  QByteArray Format;         // "png", "bmp", "svg", "pdf" or "zpl"; empty: by the name's extension
  TPaperSettings Paper;
  TPrintSettings Print;  // the print command's
};

// How an option of TDrawSettings takes its value.
enum class TOptionKind {
  Value,  // --dpi 300, a column "dpi" with 300
  Flag,   // --no-text alone; in a column 1/yes/true/on or 0/no/false/off, empty for the default
  // A flag that may take a value after "=" only: --digital-link, --digital-link=STEM,
  // --check, --check=strict; in a column a flag's words or the value itself.
  FlagOrValue,
};

// The kind of the setting called Name ("dpi", "no-text"; without dashes), or nothing when
// the option table (OptionTable.h) has no drawing setting of that name.
std::optional<TOptionKind> SettingKind(std::string_view Name);

// Applies one setting, as its row of the option table does; a name that is no setting
// changes nothing. Value is the option's value (for a flag, "1" sets it and "0" clears
// it; a batch cell's words are read by FlagValue). Shown names the option in messages
// ("--dpi" or "dpi"). Raises EBadValue.
void ApplySetting(TDrawSettings& Settings, std::string_view Name, const QString& Value,
                  std::string_view Shown);

// A batch cell's word for a flag: "1"/"0" as ApplySetting takes them, nothing when empty.
// Raises EBadValue.
std::optional<QString> FlagValue(const QString& Cell, std::string_view Shown);

// Sets Params' type and text from Type and Text, and the sizes of Paper. Prefix comes before the names in messages
// ("--" on the command line, nothing in a batch row). Raises EBadValue; a missing type or
// text is EBadValue too, with "is missing".
void Resolve(TDrawSettings& Settings, std::string_view Prefix);

// The code type alone, as Resolve reads it.
btCodeTypes ResolveType(const TDrawSettings& Settings, std::string_view Prefix);

// The name of a code type as --type takes it, its number for others.
std::string CodeTypeName(btCodeTypes Type);

// "png", "bmp", "svg", "pdf" or "zpl" from a file name's extension (any case), else empty.
QByteArray OutputFormatOf(const QString& FileName);

// Whether Format is one of the output formats.
bool IsOutputFormat(const QByteArray& Format);

// Quotes Value for a message (short, one line).
std::string QuotedValue(const QString& Value);

// Bytes as text when they are UTF-8; raises EBadValue naming Shown otherwise. A byte that
// is not UTF-8 would otherwise turn into U+FFFD silently: a different file name, a
// different barcode.
QString DecodedValue(std::string_view Shown, std::string_view Bytes);

// The output name is one the program can write: "-", a name with a known extension, or any
// name with a format. Raises EBadValue naming Shown.
void CheckOutputName(const TDrawSettings& Settings, std::string_view Shown);
