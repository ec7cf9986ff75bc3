// The byte notation of the command line: \xNN for any byte and \\ for a backslash, both in
// code texts given with --esc and in the symbol text that --dump prints.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The bytes of Text with every \xNN (two hexadecimal digits, either case) and \\ replaced
// by the byte it stands for; nothing when a backslash starts anything else.
std::optional<std::string> UnescapeBytes(std::string_view Text);

// Printable ASCII as it is, a backslash as \\, every other byte as \xNN (capital digits).
std::string EscapeBytes(std::string_view Bytes);
