// How a batch's rows flow: the picture budget lets a row draw only when its picture fits
// beside the others', in the order the rows asked; the row window reports outcomes in row
// order whatever order the workers finish them in.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PictureBudget.h"
#include "RowWindow.h"

namespace {

// Waits (without a clock) until Done says so: a thread is where the test needs it.
template <typename TDone>
void WaitFor(TDone Done) {
  while (!Done()) std::this_thread::yield();
}

TEST(PictureBudget, ARowThatDoesNotFitWaitsForTheOthers) {
  TPictureBudget Budget(100);
  std::optional<TPictureBudget::TShare> First(Budget.Take(60));
  EXPECT_EQ(Budget.InUse(), 60u);
  std::atomic<bool> Drawn{false};
  std::thread Second([&] {
    const TPictureBudget::TShare Share = Budget.Take(60);
    Drawn = true;
  });
  WaitFor([&] { return Budget.Waiting() == 1 || Drawn; });
  EXPECT_FALSE(Drawn);
  First.reset();
  Second.join();
  EXPECT_TRUE(Drawn);
  EXPECT_EQ(Budget.InUse(), 0u);
}

TEST(PictureBudget, SmallRowsDoNotPassALargeOneWaiting) {
  TPictureBudget Budget(100);
  std::optional<TPictureBudget::TShare> Drawing(Budget.Take(30));
  std::atomic<int> Order{0};
  std::atomic<int> LargeAt{0};
  std::atomic<int> SmallAt{0};
  // Larger than the whole budget: drawn alone, once nothing else is.
  std::thread Large([&] {
    const TPictureBudget::TShare Share = Budget.Take(1000);
    LargeAt = ++Order;
  });
  WaitFor([&] { return Budget.Waiting() == 1; });
  std::thread Small([&] {
    const TPictureBudget::TShare Share = Budget.Take(10);
    SmallAt = ++Order;
  });
  WaitFor([&] { return Budget.Waiting() == 2; });
  // 10 would fit beside the 30 drawing, but the large one asked first.
  EXPECT_EQ(Order, 0);
  Drawing.reset();
  Large.join();
  Small.join();
  EXPECT_EQ(LargeAt, 1);
  EXPECT_EQ(SmallAt, 2);
}

struct TFileCloser {
  void operator()(std::FILE* File) const { std::fclose(File); }
};

std::string Contents(std::FILE* File) {
  std::string Text;
  std::rewind(File);
  for (int Byte; (Byte = std::fgetc(File)) != EOF;) Text.push_back(static_cast<char>(Byte));
  return Text;
}

TEST(RowWindow, OutcomesAreReportedInRowOrder) {
  const std::unique_ptr<std::FILE, TFileCloser> Err(std::tmpfile());
  ASSERT_TRUE(Err);
  TProgress Progress(Err.get(), 0);
  TRowWindow Window(4, 3, Progress);
  for (std::size_t Number = 1; Number <= 3; ++Number) {
    TBatchRow Row;
    Row.Number = Number;
    Window.Push(Row, Number * 10);
  }
  Window.Close();
  std::vector<std::size_t> Taken;
  TBatchRow Row;
  for (std::size_t Index = 0; Window.Take(Row, Index);) {
    EXPECT_EQ(Row.Number, Index + 1);
    Taken.push_back(Index);
  }
  ASSERT_EQ(Taken, (std::vector<std::size_t>{0, 1, 2}));
  Window.Finish(2, {"third\n", true});
  Window.Finish(1, {"", false});
  EXPECT_EQ(Contents(Err.get()), "");
  Window.Finish(0, {"first\n", true});
  EXPECT_EQ(Contents(Err.get()), "first\nthird\n");
  EXPECT_EQ(Window.Written(), 1u);
  EXPECT_EQ(Window.Failed(), 2u);
}

}  // namespace
