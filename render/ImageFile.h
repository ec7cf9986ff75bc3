// Writing a picture to a file without ever leaving a half-written one behind.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>
#include <string>
#include <vector>

// When a replaced file reaches the disk: before its name is switched over (one sync per
// file, for a single save), or when SyncFolderOf is called for it (one sync for a whole
// batch of files: each is still complete or absent under its name, never half-written).
enum class TDurability { Synced, Deferred };

// Writes Image to FileName in Format ("bmp", 24 bits per pixel, or "png"); an empty Format
// takes it from the file name's extension. The file is replaced only once the new one is
// complete: on failure an existing file keeps its content and EOverflow carries the
// platform's reason (the file's own, "No space left on device", not the image writer's).
// A name that leads through symbolic links writes the file at their end and keeps the
// links. Refused and left as they are, as a shell's ">" would leave them
// (SaveDestination.h): a name that is, or leads to, anything but a regular file (a pipe, a
// device, a folder, a loop of links), a link another user planted in a sticky
// world-writable folder, a file the user may not write. Safe to call from several threads
// at once for different files.
void WriteImageFile(const QImage& Image, const QString& FileName, const QByteArray& Format = {},
                    TDurability Durability = TDurability::Synced);

// The same for bytes already encoded.
void WriteFileAtomically(const QByteArray& Bytes, const QString& FileName,
                         TDurability Durability = TDurability::Synced);

// A file written piece by piece with the rules of WriteFileAtomically: beside its
// destination, renamed over it by Commit once complete; removed if never committed (an
// error, StopSaves, the object's end). Each call raises EOverflow with the platform's
// reason. One thread at a time.
class TFileInProgress {
 public:
  explicit TFileInProgress(const QString& FileName);
  ~TFileInProgress();
  TFileInProgress(const TFileInProgress&) = delete;
  TFileInProgress& operator=(const TFileInProgress&) = delete;

  void Append(const QByteArray& Bytes);
  void Commit(TDurability Durability);

 private:
  struct TState;
  std::unique_ptr<TState> F;
};

// Image as a file of Format ("bmp" or "png"). A PNG of black and white only has one bit
// per pixel, one of greys only eight: a picture of a barcode needs no colour.
QByteArray EncodeImage(const QImage& Image, const QByteArray& Format);

// Makes every file written with TDurability::Deferred on the file system that holds
// FileName's folder reach the disk; raises EOverflow with the system's reason.
void SyncFolderOf(const QString& FileName);

// The same for the file systems of all Folders, one sync each; for each folder, why its
// files may not have reached the disk ("Cannot sync folder ...": the folder is gone, or
// its file system's sync failed), empty when they did.
std::vector<std::string> SyncFolders(const std::vector<QString>& Folders);

// Stops every save of the process: the files being written beside their destinations are
// removed, and each save still running, or started later, fails with "interrupted"; a file
// already renamed into place stays, complete. For a program that a signal is ending: call
// it from an ordinary thread (it takes a lock), never from a signal handler.
void StopSaves();

// Whether StopSaves has been called: work that would only end in a save can stop early.
bool SavesStopped();

// "bmp" or "png" for a file name with that extension (any case), else empty.
QByteArray ImageFormatOf(const QString& FileName);

// A write past the file-size limit (ulimit -f) kills the process with SIGXFSZ unless the
// signal is ignored; ignored, the write fails with EFBIG and the save reports "File too
// large". Programs that save images call this once at start.
void LetOversizedWritesFail();
