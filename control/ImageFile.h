// Writing a picture to a file without ever leaving a half-written one behind.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes Image to FileName in Format ("bmp", 24 bits per pixel, or "png"); an empty Format
// takes it from the file name's extension. The file is replaced only once the new one is
// complete: on failure an existing file keeps its content and EOverflow carries the
// platform's reason (the file's own, "No space left on device", not the image writer's).
// A name that leads through symbolic links writes the file at their end and keeps the
// links; a name that is, or leads to, anything but a regular file (a pipe, a device, a
// folder, a loop of links) is refused and left as it is.
void WriteImageFile(const QImage& Image, const QString& FileName, const QByteArray& Format = {});

// "bmp" or "png" for a file name with that extension (any case), else empty.
QByteArray ImageFormatOf(const QString& FileName);

// A write past the file-size limit (ulimit -f) kills the process with SIGXFSZ unless the
// signal is ignored; ignored, the write fails with EFBIG and the save reports "File too
// large". Programs that save images call this once at start.
void LetOversizedWritesFail();
