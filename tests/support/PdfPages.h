// A PDF's pages as the poppler tools read them: each page's size, a page as a grey picture,
// and where the dark pixels of a grey picture lie. The print tests hold what reached a
// printer to what was asked for with these.
#pragma once

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

// What Program writes to its standard output, waited for up to two minutes.
QString ProgramOutput(const QString& Program, const QStringList& Arguments);

// Each page's MediaBox (pdfinfo -box), width and height in millimetres.
std::vector<QSizeF> PdfPageSizesMM(const QString& Pdf);

// Page Number (from 1) rendered by pdftoppm at Dpi, as Format_Grayscale8; the PNG it is
// read from is left in Folder.
QImage PdfPageGrey(const QString& Pdf, int Number, int Dpi, const QString& Folder);

// The smallest rectangle of pixels holding every dark one (below 128) of a
// Format_Grayscale8 image; a null rectangle when there is none.
QRect InkBounds(const QImage& Grey);
