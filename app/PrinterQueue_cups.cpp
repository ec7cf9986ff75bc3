#include <cups/cups.h>

#include <cstring>
#include <memory>

#include "PrinterQueue.h"

namespace {

struct TDestinationRelease {
  void operator()(cups_dest_t* Destination) const { cupsFreeDests(1, Destination); }
};

}  // namespace

// Qt opens a job on a queue that refuses jobs without complaint and loses the page, so
// the queue is asked first.
bool PrinterAcceptsJobs(const QString& PrinterName) {
  const std::unique_ptr<cups_dest_t, TDestinationRelease> Destination(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, PrinterName.toUtf8().constData(), nullptr));
  if (!Destination) return true;
  const char* Accepting = cupsGetOption("printer-is-accepting-jobs", Destination->num_options,
                                        Destination->options);
  return Accepting == nullptr || std::strcmp(Accepting, "false") != 0;
}
