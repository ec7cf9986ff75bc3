// The names a folder held when a batch first looked into it, as 64-bit hashes. A row's
// output whose name was not among them did not exist then and needs no look of its own:
// looking up a name a folder lacks takes the folder's lock, which the workers creating the
// batch's new files there hold in turn, so the reader of the table would wait for each of
// them. A name that was there, or shares a hash with one that was, is looked at as before.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TFolderNames {
 public:
  // Reads the names in Folder; false when it cannot be read (then nothing is known of it).
  bool Read(const std::string& Folder);
  // Whether Name may have been in the folder when it was read.
  bool MayHold(std::string_view Name) const;

 private:
  std::vector<std::uint64_t> FHashes;  // sorted
};
