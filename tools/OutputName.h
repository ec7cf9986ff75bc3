// Output names of a batch: a template with {row}, {text} and {type} in it, filled in for
// each row. Text from a row may hold anything; what goes into a name is made safe first.
#pragma once

#include <QString>
#include <cstddef>

// Text as one file name's worth: no folder separators, no control characters, none of
// the characters other systems refuse in names (\ : * ? " < > |), no leading dot (hidden,
// or "." and ".."), not empty, at most MaxNamePartCharacters characters. Each character
// taken out becomes "_".
QString FileNameSafe(const QString& Text);

// Template with {row} as the row's number, {text} as FileNameSafe(Text) and {type} as
// Type; any other brace stays as it is.
QString ExpandOutputName(const QString& Template, std::size_t Row, const QString& Text,
                         const QString& Type);

constexpr qsizetype MaxNamePartCharacters = 100;
