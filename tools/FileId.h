// A file as the system knows it, whatever name leads to it: two names that give the same
// device and inode name one file.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

struct TFileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  nlink_t Links = 0;  // names the file has in folders
};

inline TFileId FileIdOf(const struct stat& Status) {
  return {Status.st_dev, Status.st_ino, Status.st_nlink};
}
