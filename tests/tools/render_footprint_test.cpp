// A picture's footprint is known before it is drawn: the bitmap's size to the pixel, and
// at least the bytes of the bitmap itself, whatever the format, turn and sizes.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "CliOptions.h"
#include "Commands.h"
#include "GuiApplication.h"
#include "QtSurface.h"
#include "RenderJob.h"

namespace {

TEST(RenderFootprint, TheBitmapsSizeIsKnownBeforeItIsDrawn) {
  EnsureGuiApplication();
  const std::vector<std::string> Barcode = {"--type", "EAN_13", "--text", "400638133393"};
  const struct {
    const char* Name;
    std::vector<std::string> Options;
    int BytesPerPixel;  // of the bitmap at least
  } Cases[] = {
      {"PNG at 300 dpi", {"--dpi", "300", "--output", "x.png"}, 1},
      {"PNG at the screen's", {"--output", "x.png"}, 1},
      {"BMP turned", {"--dpi", "200", "--rotation", "90", "--output", "x.bmp"}, 4 + 3},
      {"PNG in millimetres", {"--dpi", "600", "--x-dim", "0.5", "--height-mm", "30", "--output", "x.png"}, 1},
      {"PNG without text, quiet zone", {"--dpi", "300", "--no-text", "--quiet-zone", "20", "--output", "x.png"}, 1},
      {"Code 128 upside down", {"--type", "CODE128_B", "--text", "Batch 42", "--rotation", "180", "--dpi", "150", "--output", "x.png"}, 1},
  };
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    std::vector<std::string> Arguments = Barcode;
    Arguments.insert(Arguments.end(), Case.Options.begin(), Case.Options.end());
    const TDrawSettings Settings = ParseCommandLine(Arguments).Settings;
    const TRenderJob Job{Settings.Params, Settings.Dpi, OutputFormat(Settings), Settings.Paper};
    const TRenderFootprint Footprint = EstimateFootprint(Job, DisplayResolution());
    const QImage Drawn = QImage::fromData(RenderBarcode(Job, DisplayResolution()).Bytes);
    ASSERT_FALSE(Drawn.isNull());
    EXPECT_EQ(Footprint.Width, Drawn.width());
    EXPECT_EQ(Footprint.Height, Drawn.height());
    EXPECT_GE(Footprint.Bytes, static_cast<std::uint64_t>(Drawn.width()) * Drawn.height() * Case.BytesPerPixel);
  }
}

TEST(RenderFootprint, AVectorPictureHasNoBitmapUnlessChecked) {
  EnsureGuiApplication();
  const auto Footprint = [](std::vector<std::string> Arguments) {
    const TDrawSettings Settings = ParseCommandLine(Arguments).Settings;
    return EstimateFootprint({Settings.Params, Settings.Dpi, OutputFormat(Settings), Settings.Paper},
                             DisplayResolution());
  };
  const TRenderFootprint Plain =
      Footprint({"--type", "EAN_13", "--text", "400638133393", "--dpi", "300", "--output", "x.svg"});
  EXPECT_EQ(Plain.Bytes, 0u);
  const TRenderFootprint Checked = Footprint(
      {"--type", "EAN_13", "--text", "400638133393", "--dpi", "300", "--check", "--output", "x.svg"});
  const TRenderFootprint Bitmap =
      Footprint({"--type", "EAN_13", "--text", "400638133393", "--dpi", "300", "--output", "x.png"});
  EXPECT_EQ(Checked.Width, Bitmap.Width);
  EXPECT_EQ(Checked.Height, Bitmap.Height);
  EXPECT_GE(Checked.Bytes, static_cast<std::uint64_t>(Bitmap.Width * Bitmap.Height));
}

}  // namespace
