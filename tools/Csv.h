// Comma-separated values as RFC 4180 writes them: fields in double quotes may hold commas,
// line breaks and quotes (doubled); records end with CR LF or LF. Read leniently where no
// meaning is lost (a quote inside an unquoted field is a quote) and strictly where it
// would be (text after a closing quote, a quote never closed): such a record is reported
// and the reader goes on at the next record.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct TCsvRecord {
  std::vector<std::string> Fields;  // bytes as in the file, quotes removed
  std::string Error;                // why the record could not be read; empty when it could
  bool Blank = false;               // a line with nothing on it
};

class TCsvReader {
 public:
  // Text must outlive the reader. A UTF-8 byte order mark at its start is skipped.
  explicit TCsvReader(std::string_view Text);

  // The next record, false at the end of the text.
  bool Next(TCsvRecord& Record);

  // The next line as it stands (without its CR LF or LF), for text that is one value per
  // line; false at the end of the text.
  bool NextLine(std::string& Line);

 private:
  // Reads one field starting at FPosition; false when the record is broken (Error set).
  bool ReadField(std::string& Field, std::string& Error);
  bool AtRecordEnd() const;
  void SkipRecordEnd();
  void SkipToLineEnd();

  std::string_view FText;
  std::size_t FPosition = 0;
};
