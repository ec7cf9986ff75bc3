// Writing a picture to a file without ever leaving a half-written one behind.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Writes Image to FileName in Format ("bmp", 24 bits per pixel, or "png"); an empty Format
// takes it from the file name's extension. The file is replaced only once the new one is
// complete: on failure an existing file keeps its content and EOverflow carries the
// platform's reason.
void WriteImageFile(const QImage& Image, const QString& FileName, const QByteArray& Format = {});

// "bmp" or "png" for a file name with that extension (any case), else empty.
QByteArray ImageFormatOf(const QString& FileName);
