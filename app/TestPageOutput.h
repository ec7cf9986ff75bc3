// The test page for a printer chosen in the print dialog: measured and drawn on a sheet
// of a given size, and made into the PDF the spooler is given (the page is the sheet), as
// the print dialog sends its labels.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSizeF>

#include "Surface.h"

// What the test page covers of the sheet at Resolution, in its pixels from the corner.
QRect TestPageCover(TResolution Resolution);
// The sheet of PaperMM with the test page on it, white elsewhere, at Resolution: grey
// pixels, a quarter of the bytes of colour ones for a page in black and white.
QImage TestPagePicture(QSizeF PaperMM, TResolution Resolution);
// One page of PaperMM with the test page drawn at Dpi.
QByteArray TestPagePdf(QSizeF PaperMM, int Dpi);
