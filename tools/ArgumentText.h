// The command line's bytes as text: arguments must be UTF-8, and a value quoted in an
// error message is shown short and on one line, whatever it holds.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// The text of Bytes when they are well-formed UTF-8: no stray or truncated sequence, no
// overlong form, no surrogate, nothing past U+10FFFF. A leading U+FEFF is kept as text.
std::optional<QString> DecodeUtf8(std::string_view Bytes);

// Bytes in double quotes for an error message: at most MaxQuotedCharacters characters,
// then "…"; control characters, and every byte that is not ASCII when Bytes are not UTF-8,
// as \xNN.
std::string Quoted(std::string_view Bytes);

constexpr std::size_t MaxQuotedCharacters = 40;
