// Where an output name leads, as one text for every way of writing it: "x.png", "./x.png",
// "sub/../x.png" and "$PWD/x.png" are one file. The name is made absolute against the
// working folder, its folder is resolved by the system (".", "..", links and all), and a
// link at its end is followed as the writer follows it. What a name is (a file, a link,
// nothing) is what the folder held when the resolver first looked into it (FolderNames.h)
// or, for a name that was there, when the name is resolved.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "FileId.h"
#include "FolderNames.h"

struct TOutputPath {
  std::string Path;             // absolute, as the system's bytes
  std::optional<TFileId> File;  // the file there, when there is one
};

class TOutputResolver {
 public:
  // Names are resolved against the working folder as it is now.
  TOutputResolver();

  TOutputPath Resolve(const QString& Name);

 private:
  // The folder with its links, "." and ".." resolved by the system; the same by text
  // alone when it does not exist (a row writing there fails anyway).
  std::string CanonicalFolder(const std::string& Folder);

  // Whether Name cannot be in the canonical Folder: it was not there when the batch first
  // looked. Only the first few folders are read, where a batch writes many rows each.
  bool KnownAbsent(const std::string& Folder, std::string_view Name);

  std::string FWorkingFolder;
  // Rows write into one folder or few: the last one resolved is kept.
  std::string FLastFolder;
  std::string FLastCanonical;
  // Folders read, or that could not be read (nullopt), by their canonical names.
  std::map<std::string, std::optional<TFolderNames>> FFolderNames;
};

// Path with ".", ".." and repeated "/" resolved as text; Path is absolute.
std::string LexicallyNormal(const std::string& Path);
