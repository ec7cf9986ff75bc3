#include "PrinterQueue.h"

// Without a spooler to ask, the job itself reports a refusal.
bool PrinterAcceptsJobs(const QString&) { return true; }
