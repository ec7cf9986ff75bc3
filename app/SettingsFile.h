// Whether a settings file is one the program could have written: every value text.
#pragma once

#include <QSettings>

// Qt reads a value written as "@Variant(...)" or "@DateTime(...)" through its binary
// stream, where a damaged or foreign file can make it ask for gigabytes and end the
// program. The program writes no such value, so a file holding one is not its own and is
// read as no settings at all. A file that does not exist holds only text.
bool HoldsOnlyText(const QSettings& Settings);
