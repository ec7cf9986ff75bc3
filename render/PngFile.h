// PNG files of black-and-white and grey pictures, written directly. A barcode's picture is
// black and white but for the antialiased edges of its text, and most of its rows repeat
// the row above: two bits per pixel and a compressor that finds whole repeated rows make
// files a fifth of the size of eight-bit rows packed as runs, in about the same time.
// bench/png_bench.cpp measures every choice below on our own pictures (bench/png_choice.sh
// sums it up); TPngSettings{} is the one it picked: the smallest files of the choices that
// take no longer than the old writer, where zlib and libdeflate took three to ten times as
// long for files a fifth smaller still.
#pragma once

#include <QByteArray>
#include <QImage>

// How each row is predicted before compression (the PNG row filters).
enum class TPngFilter {
  None,      // the row as it is: a repeated row is a repeat of the one before
  Up,        // the difference from the row above: a repeated row is zeros
  Paeth,     // the Paeth predictor of left, above and upper left, per byte
  Adaptive,  // per row the one of none, sub, up, average and Paeth with the least sum
};

enum class TPngCompressor {
  Runs,        // our run-only writer (RunDeflate.h): fixed codes, repeats at distance 1
  Rows,        // our row writer (RowDeflate.h): repeats at distance 1 and one row, own codes
  Zlib,        // zlib at Level (1..9), its default strategy
  ZlibRle,     // zlib at Level with its run-only strategy
  Libdeflate,  // libdeflate at Level (1..12)
};

struct TPngSettings {
  // Bits of grey for a picture with tones between black and white: 2, 4 or 8. Below 8
  // each grey is rounded to the nearest of the 2^GreyBits levels the depth holds (0 and
  // 255 stay exact); a picture of black and white only always takes one bit.
  int GreyBits = 2;
  TPngFilter Filter = TPngFilter::None;
  TPngCompressor Compressor = TPngCompressor::Rows;
  int Level = 0;  // for zlib and libdeflate only
};

// Image is Format_Mono (written with one bit per pixel, 1 white) or Format_Grayscale8
// (one bit per pixel when it holds only black and white, else Settings.GreyBits); its
// dots per metre are kept. Anything else, or settings outside their ranges, raises
// EOverflow.
QByteArray EncodeGreyPng(const QImage& Image, const TPngSettings& Settings = {});

// The grey Level (0..255) becomes at Bits (1, 2, 4 or 8) of depth, as a level of that
// depth: the nearest of its 2^Bits evenly spaced greys.
int QuantisedGrey(int Level, int Bits);
