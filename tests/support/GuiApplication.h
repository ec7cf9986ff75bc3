// Tests that draw text need fonts, and fonts need a GUI application; none needs a display.
#pragma once

// Creates the offscreen GUI application once, unless one already exists.
void EnsureGuiApplication();
