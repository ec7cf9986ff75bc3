#include "FolderNames.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "OutputKeys.h"

namespace {

struct TCloseFolder {
  void operator()(DIR* Folder) const { ::closedir(Folder); }
};

}  // namespace

bool TFolderNames::Read(const std::string& Folder) {
  FHashes.clear();
  const std::unique_ptr<DIR, TCloseFolder> Listing(::opendir(Folder.c_str()));
  if (!Listing) return false;
  while (const dirent* Entry = ::readdir(Listing.get())) {
    FHashes.push_back(KeyOf(Entry->d_name).Hash);
  }
  std::sort(FHashes.begin(), FHashes.end());
  return true;
}

bool TFolderNames::MayHold(std::string_view Name) const {
  return std::binary_search(FHashes.begin(), FHashes.end(), KeyOf(Name).Hash);
}
