// The fonts a thread draws with, kept from one drawing to the next: every picture of a
// batch, or of a window being typed into, asks for the same face at the same few sizes,
// and making a QFont and its QRawFont anew cost a twentieth of drawing a small barcode.
//
// Qt's font objects belong to the thread that made them (their engines hold that thread's
// FreeType data) and to the GUI application whose font database loaded them: a font must
// not be destroyed on another thread, nor once its application is gone. So fonts are kept
// per thread and only while a GUI application exists, and go with it. When the
// application ends, the thread that ends it destroys its own kept fonts first, before Qt
// tears down its font caches; a thread that ends while the application lives destroys its
// own at its end; and the fonts another thread still keeps when its application ends are
// let go without being destroyed (held for the rest of the process), since no moment after
// that would be safe for them.
#pragma once

#include <QFont>
#include <QRawFont>
#include <cstddef>
#include <string>

// A font of Face (UTF-8, empty for the default) with an em of EmPixels (at least 1); made
// afresh every time.
QFont MakeFont(const std::string& Face, int EmPixels);

// The same font, kept on this thread while a GUI application exists.
QFont KeptFont(const std::string& Face, int EmPixels);
// The raw font of that font, kept alike.
QRawFont KeptRawFont(const std::string& Face, int EmPixels);

// How many fonts and raw fonts this thread has made for keeping, for tests of what a
// drawing costs.
std::size_t KeptFontsMade();
