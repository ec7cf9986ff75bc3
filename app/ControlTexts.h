// What each control of the window is called for screen readers and what its tooltip says.
// A tooltip opens with its control's caption, in the caption's words, and then says what
// the control does; names that read the same in every language (symbologies) are not
// marked for translation.
#pragma once

#include <QtGlobal>

struct TControlText {
  const char* Name;            // the control's object name
  const char* AccessibleName;  // English; translated in the context ControlTextsContext
  const char* ToolTip;
};

inline constexpr char ControlTextsContext[] = "ControlTexts";

inline constexpr TControlText ControlTexts[] = {
    {"SpeedButton1", QT_TRANSLATE_NOOP("ControlTexts", "Print"),
     QT_TRANSLATE_NOOP("ControlTexts", "Print: the barcode on the default printer (Ctrl+P)")},
    {"SpeedButton2", QT_TRANSLATE_NOOP("ControlTexts", "Test page"),
     QT_TRANSLATE_NOOP("ControlTexts",
                       "Test: print a page of six symbologies on the default printer (Ctrl+T)")},
    {"SpeedButton3", QT_TRANSLATE_NOOP("ControlTexts", "Copy picture"),
     QT_TRANSLATE_NOOP("ControlTexts",
                       "Copy: the barcode to the clipboard as a picture (Ctrl+Shift+C)")},
    {"SpeedButton4", QT_TRANSLATE_NOOP("ControlTexts", "Save as BMP"),
     QT_TRANSLATE_NOOP("ControlTexts", "Save: the barcode as a BMP file (Ctrl+S)")},
    {"SpeedButton5", QT_TRANSLATE_NOOP("ControlTexts", "Help"),
     QT_TRANSLATE_NOOP("ControlTexts", "Help: open the guide (F1)")},
    {"RGCodetyp", QT_TRANSLATE_NOOP("ControlTexts", "Symbology"),
     QT_TRANSLATE_NOOP("ControlTexts", "Symbology: the kind of barcode the text is encoded as")},
    {"RGCodetyp_0", "EAN-8",
     QT_TRANSLATE_NOOP("ControlTexts",
                       "EAN-8: 7 digits and a check digit, for small retail packs")},
    {"RGCodetyp_1", "EAN-13",
     QT_TRANSLATE_NOOP("ControlTexts",
                       "EAN-13: 12 digits and a check digit, for retail goods; takes an add-on")},
    {"RGCodetyp_2", "UPC-A",
     QT_TRANSLATE_NOOP(
         "ControlTexts",
         "UPC-A: 11 digits and a check digit, retail goods in North America; takes an add-on")},
    {"RGCodetyp_3", "UPC-E",
     QT_TRANSLATE_NOOP("ControlTexts", "UPC-E: the zero-suppressed short form of UPC-A, 6 digits")},
    {"RGCodetyp_4", "Code 39",
     QT_TRANSLATE_NOOP("ControlTexts",
                       "Code 39: capital letters, digits and - . $ / + % and space")},
    {"RGCodetyp_5", QT_TRANSLATE_NOOP("ControlTexts", "Code 2 of 5 interleaved"),
     QT_TRANSLATE_NOOP("ControlTexts", "Code 2/5 interleaved: digits only, in pairs")},
    {"RGCodetyp_6", QT_TRANSLATE_NOOP("ControlTexts", "Code 2 of 5 interleaved, parcel post"),
     QT_TRANSLATE_NOOP("ControlTexts",
                       "Code 2/5i (parcel post): interleaved 2 of 5 as parcel post uses it, 11 or "
                       "13 digits and a "
                       "check digit")},
    {"RGCodetyp_7", "Code 128 A",
     QT_TRANSLATE_NOOP("ControlTexts",
                       "Code 128 A: capital letters, digits, punctuation and control characters")},
    {"RGCodetyp_8", "Code 128 B",
     QT_TRANSLATE_NOOP("ControlTexts",
                       "Code 128 B: letters of both cases, digits and punctuation")},
    {"RGCodetyp_9", "Code 128 C",
     QT_TRANSLATE_NOOP("ControlTexts", "Code 128 C: digits, two to a symbol character")},
    {"Label1", QT_TRANSLATE_NOOP("ControlTexts", "Code text label"),
     QT_TRANSLATE_NOOP("ControlTexts", "Code text: the text the barcode encodes")},
    {"Edit1", QT_TRANSLATE_NOOP("ControlTexts", "Code text"),
     QT_TRANSLATE_NOOP("ControlTexts",
                       "Code text: the text the barcode encodes, at most 50 characters")},
    {"Label3", QT_TRANSLATE_NOOP("ControlTexts", "Add-on label"),
     QT_TRANSLATE_NOOP("ControlTexts",
                       "Add-on: 2 or 5 digits after the barcode, for EAN-13 and UPC-A only")},
    {"Edit2", QT_TRANSLATE_NOOP("ControlTexts", "Add-on digits"),
     QT_TRANSLATE_NOOP(
         "ControlTexts",
         "Add-on: 2 or 5 digits after the barcode, for EAN-13 and UPC-A only; other characters are "
         "left out")},
    {"Label2", QT_TRANSLATE_NOOP("ControlTexts", "Bar height label"),
     QT_TRANSLATE_NOOP("ControlTexts", "Bar height: in percent of the symbology's nominal height")},
    {"SE_HeightPerCent", QT_TRANSLATE_NOOP("ControlTexts", "Bar height in percent"),
     QT_TRANSLATE_NOOP(
         "ControlTexts",
         "Bar height: in percent of the symbology's nominal height, 20 to 200 in steps of 5")},
    {"RGRotation", QT_TRANSLATE_NOOP("ControlTexts", "Rotation"),
     QT_TRANSLATE_NOOP("ControlTexts",
                       "Rotation: the angle the barcode is turned by, counter-clockwise")},
    {"RGRotation_0", QT_TRANSLATE_NOOP("ControlTexts", "Rotation 0 degrees"),
     QT_TRANSLATE_NOOP("ControlTexts", "0°: not turned")},
    {"RGRotation_1", QT_TRANSLATE_NOOP("ControlTexts", "Rotation 90 degrees"),
     QT_TRANSLATE_NOOP("ControlTexts", "90°: a quarter turn")},
    {"RGRotation_2", QT_TRANSLATE_NOOP("ControlTexts", "Rotation 180 degrees"),
     QT_TRANSLATE_NOOP("ControlTexts", "180°: upside down")},
    {"RGRotation_3", QT_TRANSLATE_NOOP("ControlTexts", "Rotation 270 degrees"),
     QT_TRANSLATE_NOOP("ControlTexts", "270°: three quarter turns")},
    {"RGModulewidth", QT_TRANSLATE_NOOP("ControlTexts", "Module width"),
     QT_TRANSLATE_NOOP(
         "ControlTexts",
         "Module width: the width of the narrowest bar, X, from SC0 (0.270 mm) to SC9 (0.660 mm)")},
    {"RGModulewidth_0", QT_TRANSLATE_NOOP("ControlTexts", "Module width SC0"),
     QT_TRANSLATE_NOOP("ControlTexts", "SC0: X = 0.270 mm")},
    {"RGModulewidth_1", QT_TRANSLATE_NOOP("ControlTexts", "Module width SC1"),
     QT_TRANSLATE_NOOP("ControlTexts", "SC1: X = 0.297 mm")},
    {"RGModulewidth_2", QT_TRANSLATE_NOOP("ControlTexts", "Module width SC2"),
     QT_TRANSLATE_NOOP("ControlTexts", "SC2: X = 0.330 mm, the nominal size of EAN and UPC")},
    {"RGModulewidth_3", QT_TRANSLATE_NOOP("ControlTexts", "Module width SC3"),
     QT_TRANSLATE_NOOP("ControlTexts", "SC3: X = 0.363 mm")},
    {"RGModulewidth_4", QT_TRANSLATE_NOOP("ControlTexts", "Module width SC4"),
     QT_TRANSLATE_NOOP("ControlTexts", "SC4: X = 0.396 mm")},
    {"RGModulewidth_5", QT_TRANSLATE_NOOP("ControlTexts", "Module width SC5"),
     QT_TRANSLATE_NOOP("ControlTexts", "SC5: X = 0.445 mm")},
    {"RGModulewidth_6", QT_TRANSLATE_NOOP("ControlTexts", "Module width SC6"),
     QT_TRANSLATE_NOOP("ControlTexts", "SC6: X = 0.495 mm")},
    {"RGModulewidth_7", QT_TRANSLATE_NOOP("ControlTexts", "Module width SC7"),
     QT_TRANSLATE_NOOP("ControlTexts", "SC7: X = 0.544 mm")},
    {"RGModulewidth_8", QT_TRANSLATE_NOOP("ControlTexts", "Module width SC8"),
     QT_TRANSLATE_NOOP("ControlTexts", "SC8: X = 0.610 mm")},
    {"RGModulewidth_9", QT_TRANSLATE_NOOP("ControlTexts", "Module width SC9"),
     QT_TRANSLATE_NOOP("ControlTexts", "SC9: X = 0.660 mm")},
    {"CB_HighDensity", QT_TRANSLATE_NOOP("ControlTexts", "High density"),
     QT_TRANSLATE_NOOP(
         "ControlTexts",
         "High density: twice as many bars to the millimetre, each module half as wide, for "
         "printers that resolve fine bars")},
    {"CB_ZoomSize", QT_TRANSLATE_NOOP("ControlTexts", "True size"),
     QT_TRANSLATE_NOOP(
         "ControlTexts",
         "True size: every bar at its exact place in millimetres rather than on whole device "
         "pixels; on a screen the bars may come out uneven")},
    {"CB_WidthReduce", QT_TRANSLATE_NOOP("ControlTexts", "Thin bars"),
     QT_TRANSLATE_NOOP(
         "ControlTexts",
         "Thin bars: every bar one device pixel narrower where a module is 2 pixels or more, "
         "against ink spread")},
    {"CB_HumanReadable", QT_TRANSLATE_NOOP("ControlTexts", "Human-readable text"),
     QT_TRANSLATE_NOOP("ControlTexts", "Text: the human-readable text printed under the bars")},
    {"Barcode1", QT_TRANSLATE_NOOP("ControlTexts", "Barcode preview"),
     QT_TRANSLATE_NOOP("ControlTexts", "The barcode as it is printed, at the screen's resolution")},
    {"BarcodePanel", QT_TRANSLATE_NOOP("ControlTexts", "Barcode preview area"),
     QT_TRANSLATE_NOOP("ControlTexts", "Scrolls when the barcode is larger than the area")},
    {"ReadoutLabel", QT_TRANSLATE_NOOP("ControlTexts", "What a scanner reads"),
     QT_TRANSLATE_NOOP("ControlTexts", "The data a scanner reports for this barcode")},
    {"ChangesLabel", QT_TRANSLATE_NOOP("ControlTexts", "Changes made to the text"),
     QT_TRANSLATE_NOOP("ControlTexts", "What the symbology changed in the typed text, and why")},
    {"SizeLabel", QT_TRANSLATE_NOOP("ControlTexts", "Printed size"),
     QT_TRANSLATE_NOOP(
         "ControlTexts",
         "The size on paper at the default printer's resolution (600 dpi without one), with the "
         "quiet zones the symbology needs")},
    {"NoticeLabel", QT_TRANSLATE_NOOP("ControlTexts", "Error or warning"),
     QT_TRANSLATE_NOOP("ControlTexts",
                       "A print outside the GS1 table of its use, or preview bars that cannot scan "
                       "on this screen")},
};
