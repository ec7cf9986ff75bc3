// PNG files of black-and-white and grey pictures, written directly: the
// general writer tries five row filters per row and compresses hard, which took most of
// the time of a barcode's whole output. Barcode rows repeat their predecessor for most of
// the picture, so each row is stored as its difference from the one above ("up" filter),
// which makes a run of equal rows a run of zeros, and a compression of runs does the rest:
// a row equal to the one above is given to it as that run, without being filtered or read.
#pragma once

#include <QByteArray>
#include <QImage>

// Image is Format_Mono (written with one bit per pixel, 1 white) or Format_Grayscale8
// (written with one bit per pixel when it holds only black and white, else eight); its
// dots per metre are kept. Anything else raises EOverflow.
QByteArray EncodeGreyPng(const QImage& Image);
