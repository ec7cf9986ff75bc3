// Drawing and writing a batch's rows on worker threads, each with its own image and
// painter, while this thread reads the table. Rows are taken in order and reported in
// order, whichever finishes first; the rows and pictures in flight are bounded (RowWindow.h,
// PictureBudget.h), whatever the length of the table. Each file is complete or absent
// under its name, and all of them reach the disk with one sync per file system at the end.
#pragma once

#include <cstddef>
#include <functional>

#include "BatchPlan.h"

struct TBatchCount {
  std::size_t Written = 0;
  std::size_t Failed = 0;
  bool Unread = false;  // the input could not be read to its end
  std::size_t NotStarted = 0;  // after an interruption
};

// Screen is the resolution of rows without a dpi. StartFonts is called once, on this
// thread while no row is being drawn, before the first row that needs fonts; Screen is
// then asked again. Failed rows are reported on standard error as "mervane-cli: row N:
// reason". A row is written only once its file is durably in place: a row whose folder's
// sync failed, or whose folder was moved away before it, has failed. An input that cannot
// be read to its end is reported after the rows read before. A batch that StopSaves
// interrupted starts no more rows; the rows it never started are neither written nor
// failed, and are counted as NotStarted (with the rest of a file's rows).
TBatchCount RunBatch(TBatchPlanner& Planner, int Jobs, const std::function<TResolution()>& Screen,
                     const std::function<void()>& StartFonts);
