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
// error as "mervane-cli: row N: reason"; a failed sync counts every file of that file
// system as failed.
TBatchCount RunBatch(const std::vector<TBatchRow>& Rows, int Jobs, TResolution Screen);
