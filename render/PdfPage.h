// The check command's reading of PDF files, through Qt PDF: kept out of the output layer's
// other users, since loading Qt PDF into a process changes how Qt's font caches are torn
// down at its end (the leak checker then sees them), and only mervane-cli reads PDFs.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "CheckedImage.h"

// The first page of Pdf (its bytes: nothing else is read) at DotsPerInch, in grey on
// white; a refusal when it cannot be read or would be more than MaxPixels.
TPdfPage DrawPdfPage(const QByteArray& Pdf, int DotsPerInch, std::int64_t MaxPixels);
