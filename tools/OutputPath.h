// Where an output name leads, as one text for every way of writing it: "x.png", "./x.png",
// "sub/../x.png" and "$PWD/x.png" are one file. The name is made absolute against the
// working folder, its folder is resolved by the system (".", "..", links and all), and a
// link at its end is followed as the writer follows it.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "FileId.h"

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

  std::string FWorkingFolder;
  // Rows write into one folder or few: the last one resolved is kept.
  std::string FLastFolder;
  std::string FLastCanonical;
};

// Path with ".", ".." and repeated "/" resolved as text; Path is absolute.
std::string LexicallyNormal(const std::string& Path);
