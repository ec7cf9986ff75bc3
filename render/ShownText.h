// Text that came from outside (a scanned symbol's data, a file name, an expected text) as
// it may be printed: a terminal must show it as characters, never obey it, and a line of
// output must stay one line.
#pragma once

#include <string>
#include <string_view>

// Utf8 with every control character shown by its code as \xNN (two capital hexadecimal
// digits): C0 (U+0000..U+001F), DEL (U+007F) and C1 (U+0080..U+009F, whose 8-bit forms
// some terminals obey as escape sequences). A backslash is shown as \\, so that a shown
// "\x0A" cannot be mistaken for a line break. A byte that is not part of well-formed UTF-8
// is shown as \xNN too. Everything else passes through unchanged.
std::string ShownText(std::string_view Utf8);
