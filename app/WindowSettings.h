// What the whole application is set up with for the window: its face and how Qt paints.
// Called once, after the QApplication is made and before the window is.
#pragma once

void ApplyWindowSettings();
