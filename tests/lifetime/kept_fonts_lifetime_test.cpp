// The fonts kept per thread (render/KeptFonts) against the lifetimes of their threads and
// of the GUI application, which the other suites create once for the whole run: here two
// applications come and go in turn, and threads draw, end, and outlive an application.
// Destroying a kept font at the wrong moment (on another thread, after its application)
// frees what Qt has freed already, which the sanitizers' build reports; the program must
// also end cleanly, with the main thread's fonts gone before Qt's.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "BarLL.h"
#include "BitmapRender.h"
#include "KeptFonts.h"

namespace {

QImage DrawEan13(const std::string& Text) {
  TLLBarcode Barcode;
  Barcode.Params.CodeType = EAN_13;
  Barcode.Params.ModuleWidth = SC2;
  Barcode.Params.SetCaption(Text);
  return RenderBitmap(
      [&Barcode](TCanvas& Canvas, std::int32_t X, std::int32_t Y, TSize& Size) {
        Barcode.Draw(Canvas, X, Y, Size);
      },
      10, {300, 300}, QImage::Format_Grayscale8);
}

std::unique_ptr<QGuiApplication> StartApplication() {
  static int ArgumentCount = 1;
  static char ProgramName[] = "kept-fonts-lifetime";
  static char* Arguments[] = {ProgramName, nullptr};
  return std::make_unique<QGuiApplication>(ArgumentCount, Arguments);
}

// Lets one thread wait until another says it may go on, step by step.
class TSteps {
 public:
  void Reach(int Step) {
    const std::lock_guard<std::mutex> Lock(FLock);
    FStep = Step;
    FChanged.notify_all();
  }
  void Await(int Step) {
    std::unique_lock<std::mutex> Lock(FLock);
    FChanged.wait(Lock, [&] { return FStep >= Step; });
  }

 private:
  std::mutex FLock;
  std::condition_variable FChanged;
  int FStep = 0;
};

// Whether a drawing has any text: the grey levels glyphs leave between black and white.
bool HasText(const QImage& Image) {
  for (int Y = 0; Y < Image.height(); ++Y) {
    const uchar* const Line = Image.constScanLine(Y);
    for (int X = 0; X < Image.width(); ++X) {
      if (Line[X] != 0 && Line[X] != 255) return true;
    }
  }
  return false;
}

TEST(KeptFonts, LiveWithTheirThreadAndApplication) {
  auto First = StartApplication();
  const QImage Reference = DrawEan13("400638133393");
  ASSERT_EQ(Reference.format(), QImage::Format_Grayscale8);
  ASSERT_TRUE(HasText(Reference));

  // The main thread keeps its fonts: a new text makes none.
  const std::size_t MadeBefore = KeptFontsMade();
  DrawEan13("978020137962");
  EXPECT_EQ(KeptFontsMade(), MadeBefore);

  // A thread that draws and ends while the application lives.
  QImage FromEnded;
  std::size_t MadeByEnded = 0;
  std::thread([&] {
    FromEnded = DrawEan13("400638133393");
    MadeByEnded = KeptFontsMade();
  }).join();
  EXPECT_EQ(FromEnded, Reference);
  EXPECT_GT(MadeByEnded, 0u) << "each thread makes fonts of its own";

  // A thread that outlives the first application and draws under the second.
  TSteps Steps;
  QImage UnderFirst;
  QImage UnderSecond;
  std::size_t MadeUnderFirst = 0;
  std::size_t MadeUnderSecond = 0;
  std::thread Outliving([&] {
    UnderFirst = DrawEan13("400638133393");
    MadeUnderFirst = KeptFontsMade();
    Steps.Reach(1);
    Steps.Await(2);  // the first application has ended, the second begun
    UnderSecond = DrawEan13("400638133393");
    MadeUnderSecond = KeptFontsMade();
    Steps.Reach(3);
    Steps.Await(4);  // the second application has ended too
  });
  Steps.Await(1);
  First.reset();

  auto Second = StartApplication();
  Steps.Reach(2);
  Steps.Await(3);
  EXPECT_EQ(UnderFirst, Reference);
  EXPECT_EQ(UnderSecond, Reference);
  EXPECT_GT(MadeUnderSecond, MadeUnderFirst) << "fonts of an ended application were used again";

  // The main thread's fonts of the first application went with it.
  const std::size_t MadeBeforeSecond = KeptFontsMade();
  EXPECT_EQ(DrawEan13("400638133393"), Reference);
  EXPECT_GT(KeptFontsMade(), MadeBeforeSecond);

  Second.reset();
  Steps.Reach(4);
  Outliving.join();  // ends holding fonts of an ended application

  // A third application, ended as main() ends one, before the main thread's own objects
  // are destroyed at the end of the process.
  auto Third = StartApplication();
  EXPECT_EQ(DrawEan13("400638133393"), Reference);
  std::thread([] { DrawEan13("590123412345"); }).join();
  Third.reset();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
