#include "ScanCheck.h"

#include <QLineF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

#include "Code128Optimal.h"
#include "GS1.h"
#include "Readout.h"
#include "ShownText.h"
#include "Symbologies.h"

// The reader's text() is UTF-8 only with this set; it must precede every reader include.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

namespace {

// The reader's format of a code type, as its symbology names it; None where the reader
// knows none (MSI, POSTNET and FIM).
ZXing::BarcodeFormat FormatOf(btCodeTypes CodeType) {
  const TSymbology* Symbology = FindSymbology(CodeType);
  if (Symbology == nullptr || Symbology->ReaderFormat.empty()) return ZXing::BarcodeFormat::None;
  return ZXing::BarcodeFormatFromString(std::string(Symbology->ReaderFormat));
}

ZXing::DecodeHints HintsFor(std::optional<btCodeTypes> Type) {
  ZXing::DecodeHints Hints;
  if (Type) Hints.setFormats(FormatOf(*Type));
  Hints.setTryHarder(true);
  Hints.setTryRotate(true);
  Hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  // As the readout gives them: with start and stop letters where a symbology has them, Code
  // 39 plain, the 2 of 5 texts of an even length without a check digit of the reader's.
  Hints.setReturnCodabarStartEnd(true);
  Hints.setTryCode39ExtendedMode(false);
  Hints.setValidateCode39CheckSum(false);
  Hints.setValidateITFCheckSum(false);
  return Hints;
}

// Dark runs and light runs along the line, from the first dark pixel to the last.
std::vector<double> RunsAlong(const QImage& Grey, QPointF From, QPointF To) {
  // One sample per pixel along the longer axis, so that a level line is read pixel by pixel.
  const QPointF Delta = To - From;
  const int Steps = static_cast<int>(std::ceil(std::max(std::abs(Delta.x()), std::abs(Delta.y()))));
  std::vector<bool> Dark;
  for (int Step = 0; Step <= Steps; ++Step) {
    const QPointF Point = From + (Steps > 0 ? Delta * Step / Steps : QPointF());
    const int X = static_cast<int>(std::floor(Point.x()));
    const int Y = static_cast<int>(std::floor(Point.y()));
    if (X < 0 || Y < 0 || X >= Grey.width() || Y >= Grey.height()) continue;
    Dark.push_back(Grey.constScanLine(Y)[X] < 128);
  }
  const auto First = std::find(Dark.begin(), Dark.end(), true);
  const auto Last = std::find(Dark.rbegin(), Dark.rend(), true).base();
  std::vector<double> Runs;
  for (auto Sample = First; Sample < Last;) {
    const auto End = std::find(Sample, Last, !*Sample);
    Runs.push_back(static_cast<double>(End - Sample));
    Sample = End;
  }
  // Samples are one pixel apart along the longer axis; the line may run aslant.
  const double Scale = Steps > 0 ? std::hypot(Delta.x(), Delta.y()) / Steps : 1;
  for (double& Run : Runs) Run *= Scale;
  return Runs;
}

// The narrow module from the runs of one scan line: the symbol's width over its module
// count where the run count gives it, else the mean of the narrow elements of a two-width
// symbology.
double ModuleFromRuns(const std::vector<double>& Runs, ZXing::BarcodeFormat Format) {
  if (Runs.empty()) return 0;
  double Total = 0;
  for (const double Run : Runs) Total += Run;
  const int Count = static_cast<int>(Runs.size());
  switch (Format) {
    case ZXing::BarcodeFormat::EAN13:
    case ZXing::BarcodeFormat::UPCA:
      if (Count == 59) return Total / 95;
      break;
    case ZXing::BarcodeFormat::EAN8:
      if (Count == 43) return Total / 67;
      break;
    case ZXing::BarcodeFormat::UPCE:
      if (Count == 33) return Total / 51;
      break;
    case ZXing::BarcodeFormat::Code128:
      // Six elements of 11 modules per character, the stop seven of 13.
      if (Count >= 13 && (Count - 7) % 6 == 0) return Total / (11.0 * (Count - 7) / 6 + 13);
      break;
    case ZXing::BarcodeFormat::Code93:
      // Six elements of 9 modules per character and the termination bar.
      if ((Count - 1) % 6 == 0) return Total / (9.0 * (Count - 1) / 6 + 1);
      break;
    default:
      break;
  }
  const auto [Low, High] = std::minmax_element(Runs.begin(), Runs.end());
  const double Threshold = (*Low + *High) / 2;
  double Narrow = 0;
  int NarrowCount = 0;
  for (const double Run : Runs) {
    if (Run <= Threshold) {
      Narrow += Run;
      ++NarrowCount;
    }
  }
  return NarrowCount > 0 ? Narrow / NarrowCount : 0;
}

// A QR Code's position is its outer corners: along its top edge the first dark run is the
// top of the finder pattern, seven modules.
double MeasureQrModule(const QImage& Grey, const ZXing::Position& Position) {
  const QPointF TopLeft(Position.topLeft().x, Position.topLeft().y);
  const QPointF TopRight(Position.topRight().x, Position.topRight().y);
  const QPointF BottomLeft(Position.bottomLeft().x, Position.bottomLeft().y);
  const QLineF Side(TopLeft, BottomLeft);
  if (Side.length() < 1) return 0;
  // Half a pixel inside the top edge, towards the bottom left corner.
  const QPointF Inside = (BottomLeft - TopLeft) / Side.length() * 0.5;
  const std::vector<double> Runs = RunsAlong(Grey, TopLeft + Inside, TopRight + Inside);
  constexpr double FinderModules = 7;
  return Runs.empty() ? 0 : Runs.front() / FinderModules;
}

// The reader's position of a linear symbol: a scan line through the middle of the found
// part, from its start to its end, a little beyond both.
double MeasureModule(const QImage& Grey, const ZXing::Result& Result) {
  const ZXing::Position& Position = Result.position();
  if (Result.format() == ZXing::BarcodeFormat::QRCode) return MeasureQrModule(Grey, Position);
  const QPointF Start((Position.topLeft().x + Position.bottomLeft().x) / 2.0,
                      (Position.topLeft().y + Position.bottomLeft().y) / 2.0);
  const QPointF End((Position.topRight().x + Position.bottomRight().x) / 2.0,
                    (Position.topRight().y + Position.bottomRight().y) / 2.0);
  const QLineF Line(Start, End);
  if (Line.length() < 1) return 0;
  const QPointF Reach = (End - Start) / Line.length() * 3.0;
  return ModuleFromRuns(RunsAlong(Grey, Start - Reach, End + Reach), Result.format());
}

// The group separator a reader transmits for an FNC1 that ends a field of GS1 data.
constexpr char GroupSeparator = '\x1D';

// What a reader transmits for the GS1 element strings Params carry: the AIs and their data
// as the AI table parsed them from the typed text (a "\(" is a bracket of the data, not an
// AI's), a group separator where an FNC1 ends a field, without the leading FNC1 that
// marks the symbol as GS1 (the reader tells that apart). Encode has parsed the same text.
std::string TransmittedElementString(const TBarcodeParams& Params, const TSymbology& Symbology) {
  std::string Text;
  ForEachGS1Field(
      Params.CodeText(Symbology.CodeTextUsed),
      [](void* Context, std::string_view AI, std::string_view Data, bool Separated) {
        std::string& Text = *static_cast<std::string*>(Context);
        if (Separated) Text += GroupSeparator;
        Text += AI;
        Text += Data;
      },
      &Text);
  return Text;
}

// Bytes of the library (8-bit) as UTF-8, as the reader gives 8-bit Code 128 characters.
std::string Utf8Of(const std::string& Bytes) {
  return QString::fromLatin1(Bytes.data(), static_cast<qsizetype>(Bytes.size())).toUtf8().toStdString();
}

}  // namespace

TReadSymbol ReadSymbol(const QImage& Image, std::optional<btCodeTypes> Type) {
  if (Type && FormatOf(*Type) == ZXing::BarcodeFormat::None) return {};
  if (Image.isNull()) throw std::invalid_argument("no image to scan");
  const QImage Grey = Image.convertToFormat(QImage::Format_Grayscale8);
  // A grey copy that could not be made is no image that does not scan.
  if (Grey.isNull()) throw std::bad_alloc();
  const ZXing::ImageView View(Grey.constBits(), Grey.width(), Grey.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(Grey.bytesPerLine()));
  const ZXing::Result Result = ZXing::ReadBarcode(View, HintsFor(Type));
  if (!Result.isValid()) return {};
  TReadSymbol Read;
  Read.Found = true;
  Read.Symbology = ZXing::ToString(Result.format());
  Read.Text = Result.text();
  Read.GS1 = Result.contentType() == ZXing::ContentType::GS1;
  Read.ModulePixels = MeasureModule(Grey, Result);
  return Read;
}

std::vector<std::string> CheckDrawing(const QImage& Image, const TBarcodeParams& Params,
                                      const TQuietZoneShortfall& Zone, const std::string& Where) {
  TLLBarcode Barcode;
  Barcode.Params = Params;
  Barcode.Encode();
  const TReadout Readout = ReadOut(Barcode);
  std::vector<std::string> Warnings;
  if (FormatOf(Params.CodeType) == ZXing::BarcodeFormat::None) {
    Warnings.push_back("warning: not checked for this symbology (" + Readout.Symbology +
                       " is unknown to the reader)");
  } else {
    TReadSymbol Read;
    try {
      Read = ReadSymbol(Image, Params.CodeType);
    } catch (const std::bad_alloc&) {
      throw std::runtime_error("out of memory to scan the drawing for --check");
    }
    if (!Read.Found) throw ECheckFailed("the image does not scan (" + Where + ")");
    std::string Expected = Readout.DataIsUtf8 ? Readout.Data : Utf8Of(Readout.Data);
    if (!Readout.AddOn.empty()) Expected += " " + Readout.AddOn;
    const TSymbology& Symbology = *FindSymbology(Params.CodeType);
    const bool ElementStrings = CarriesElementStrings(Params);
    if (ElementStrings && !Read.GS1) {
      throw ECheckFailed("scans as \"" + ShownText(Read.Text) +
                         "\", not as GS1 element strings, but the data is \"" +
                         ShownText(Expected) + "\"");
    }
    const bool Same = ElementStrings
                          ? Read.Text == TransmittedElementString(Params, Symbology)
                          : Read.Text == Expected;
    if (!Same) {
      throw ECheckFailed("scans as \"" + ShownText(Read.Text) + "\" but the data is \"" +
                         ShownText(Expected) + "\"");
    }
    // Characters made 0 read back as the library encoded them, but not as the user typed them;
    // characters left out after an end character do not read back at all.
    if (Readout.CharactersMadeZero > 0 || Readout.CharactersAfterEnd > 0) {
      const std::string Typed(Params.CodeText(Params.Caption.size()));
      throw ECheckFailed("scans as \"" + ShownText(Read.Text) + "\" but the data is \"" +
                         ShownText(Utf8Of(Typed)) + "\"");
    }
  }
  if (BelowStandard(Zone)) Warnings.push_back("warning: " + QuietZoneSentence(Zone));
  return Warnings;
}

bool BelowStandard(const TQuietZoneShortfall& Zone) {
  const TSides& Drawn = Zone.Drawn;
  const TSides& Standard = Zone.Standard;
  return Zone.Known && (Drawn.Left < Standard.Left || Drawn.Right < Standard.Right ||
                        Drawn.Top < Standard.Top || Drawn.Bottom < Standard.Bottom);
}

std::string QuietZoneSentence(const TQuietZoneShortfall& Zone) {
  const TSides& Drawn = Zone.Drawn;
  const TSides& Standard = Zone.Standard;
  const auto Number = [](std::int32_t Modules) { return std::to_string(Modules); };
  // A linear symbol has its zones before and after it, a matrix on all four sides.
  return Standard.Top == 0 && Standard.Bottom == 0
             ? "quiet zones of " + Number(Drawn.Left) + " and " + Number(Drawn.Right) +
                   " modules, below the standard's " + Number(Standard.Left) + " and " +
                   Number(Standard.Right)
             : "quiet zones of " + Number(Drawn.Left) + ", " + Number(Drawn.Top) + ", " +
                   Number(Drawn.Right) + " and " + Number(Drawn.Bottom) +
                   " modules (left, top, right, bottom), below the standard's " +
                   Number(Standard.Left) + ", " + Number(Standard.Top) + ", " +
                   Number(Standard.Right) + " and " + Number(Standard.Bottom);
}
