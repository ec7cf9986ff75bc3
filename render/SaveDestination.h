// Where a save may write. A save writes its file beside the destination and renames it
// over the destination, which asks the folder's permission only; the rules here are what a
// shell's redirection (">") would have asked of the destination itself, so that a save
// goes where ">" goes and is refused where ">" is refused.
#pragma once

#include <sys/types.h>

#include <QString>
#include <string>

struct TSaveDestination {
  std::string Folder;  // the folder of the file at the end of the links, as the system spells it
  std::string Name;    // the file's own name in that folder
  bool Exists = false;
  mode_t Mode = 0;  // the existing file's permissions, which its replacement keeps
};

// The file FileName names once its symbolic links are followed; raises EOverflow naming
// FileName when a save must not write there:
// - a link in a sticky folder anyone may write to (/tmp) is followed only when it is the
//   user's own or the folder owner's: the kernel's rule for such links
//   (fs.protected_symlinks), kept whether or not the system turns it on, for the file's
//   own name and for the folders on the way to it;
// - a loop of links, or an end that is anything but a regular file (a pipe, a device, a
//   folder), is refused and left as it is;
// - an existing file the user may not write (by the effective ids, as ">" opens it) is
//   refused: a read-only file is kept, except for root, whom ">" lets write it.
TSaveDestination SaveDestination(const QString& FileName);

// The first rule alone for the folders on the way to the last name of Path (FileName as the
// system spells it): what a batch asks once of a folder it writes many files into.
void RefusePlantedFolderLinks(const QString& FileName, const std::string& Path);
