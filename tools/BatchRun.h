// Drawing and writing a batch's rows on worker threads, each with its own image and
// painter. Rows are taken in order and reported in order, whichever finishes first; each
// file is complete or absent under its name, and all of them reach the disk with one sync
// per file system at the end.
#pragma once

#include <cstddef>
#include <vector>

#include "BatchPlan.h"

struct TBatchCount {
  std::size_t Written = 0;
  std::size_t Failed = 0;
};

// Screen is the resolution of rows without a dpi. Failed rows are reported on standard
// error as "mervane-cli: row N: reason". A row is written only once its file is durably in
// place: a row whose folder's sync failed, or whose folder was moved away before it, has
// failed. A batch that StopSaves interrupted starts no more rows; the rows it never
// started are neither written nor failed.
TBatchCount RunBatch(const std::vector<TBatchRow>& Rows, int Jobs, TResolution Screen);
