// What each control of the window is called for screen readers and what its tooltip says,
// in English beside the Chinese captions, which stay as they are.
#pragma once

struct TControlText {
  const char* Name;            // the control's object name
  const char* AccessibleName;
  const char* ToolTip;
};

inline constexpr TControlText ControlTexts[] = {
    {"SpeedButton1", "Print", "Print the barcode on the default printer (Ctrl+P)"},
    {"SpeedButton2", "Test page", "Print a test page of six symbologies on the default printer (Ctrl+T)"},
    {"SpeedButton3", "Copy picture", "Copy the barcode to the clipboard as a picture (Ctrl+Shift+C)"},
    {"SpeedButton4", "Save as BMP", "Save the barcode as a BMP file (Ctrl+S)"},
    {"SpeedButton5", "Help", "Open the help (F1)"},
    {"RGCodetyp", "Symbology", "The kind of barcode the text is encoded as"},
    {"RGCodetyp_0", "EAN-8", "EAN-8: 7 digits and a check digit, for small retail packs"},
    {"RGCodetyp_1", "EAN-13", "EAN-13: 12 digits and a check digit, for retail goods; takes an add-on"},
    {"RGCodetyp_2", "UPC-A", "UPC-A: 11 digits and a check digit, retail goods in North America; takes an add-on"},
    {"RGCodetyp_3", "UPC-E", "UPC-E: the zero-suppressed short form of UPC-A, 6 digits"},
    {"RGCodetyp_4", "Code 39", "Code 39: capital letters, digits and - . $ / + % and space"},
    {"RGCodetyp_5", "Code 2 of 5 interleaved", "Interleaved 2 of 5: digits only, in pairs"},
    {"RGCodetyp_6", "Code 2 of 5 interleaved, parcel post",
     "Interleaved 2 of 5 as parcel post uses it: 11 or 13 digits and a check digit"},
    {"RGCodetyp_7", "Code 128 A", "Code 128 set A: capital letters, digits, punctuation and control characters"},
    {"RGCodetyp_8", "Code 128 B", "Code 128 set B: letters of both cases, digits and punctuation"},
    {"RGCodetyp_9", "Code 128 C", "Code 128 set C: digits, two to a symbol character"},
    {"Label1", "Code text label", "The text the barcode encodes"},
    {"Edit1", "Code text", "The text the barcode encodes, at most 50 characters"},
    {"Label3", "Add-on label", "The 2- or 5-digit add-on, for EAN-13 and UPC-A only"},
    {"Edit2", "Add-on digits", "The 2- or 5-digit add-on, for EAN-13 and UPC-A only; other characters are left out"},
    {"Label2", "Bar height label", "The bar height in percent of the symbology's nominal height"},
    {"SE_HeightPerCent", "Bar height in percent",
     "The bar height in percent of the symbology's nominal height, 20 to 200 in steps of 5"},
    {"RGRotation", "Rotation", "The angle the barcode is turned by"},
    {"RGRotation_0", "Rotation 0 degrees", "Not turned"},
    {"RGRotation_1", "Rotation 90 degrees", "Turned a quarter turn"},
    {"RGRotation_2", "Rotation 180 degrees", "Turned upside down"},
    {"RGRotation_3", "Rotation 270 degrees", "Turned three quarter turns"},
    {"RGModulewidth", "Module width", "The width of the narrowest bar, X, from SC0 (0.270 mm) to SC9 (0.660 mm)"},
    {"RGModulewidth_0", "Module width SC0", "X = 0.270 mm"},
    {"RGModulewidth_1", "Module width SC1", "X = 0.297 mm"},
    {"RGModulewidth_2", "Module width SC2", "X = 0.330 mm, the nominal size of EAN and UPC"},
    {"RGModulewidth_3", "Module width SC3", "X = 0.363 mm"},
    {"RGModulewidth_4", "Module width SC4", "X = 0.396 mm"},
    {"RGModulewidth_5", "Module width SC5", "X = 0.445 mm"},
    {"RGModulewidth_6", "Module width SC6", "X = 0.495 mm"},
    {"RGModulewidth_7", "Module width SC7", "X = 0.544 mm"},
    {"RGModulewidth_8", "Module width SC8", "X = 0.610 mm"},
    {"RGModulewidth_9", "Module width SC9", "X = 0.660 mm"},
    {"CB_HighDensity", "High density", "Half the module width, for printers that resolve fine bars"},
    {"CB_ZoomSize", "True size",
     "Every bar at its exact place in millimetres rather than on whole device pixels; "
     "on a screen the bars may come out uneven"},
    {"CB_WidthReduce", "Width reduce", "Every bar one device pixel narrower where a module is 2 pixels or more, against ink spread"},
    {"CB_HumanReadable", "Human-readable text", "Print the text under the bars"},
    {"Barcode1", "Barcode preview", "The barcode as it is printed, at the screen's resolution"},
    {"BarcodePanel", "Barcode preview area", "Scrolls when the barcode is larger than the area"},
    {"ReadoutLabel", "What a scanner reads", "The data a scanner reports for this barcode"},
    {"ChangesLabel", "Changes made to the text", "What the symbology changed in the typed text, and why"},
    {"SizeLabel", "Printed size", "The size on paper at the default printer's resolution (600 dpi without one), "
                  "with the quiet zones the symbology needs"},
    {"NoticeLabel", "Error or warning",
     "A print outside the GS1 table of its use, or preview bars that cannot scan on this screen"},
};
