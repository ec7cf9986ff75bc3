// What the print spooler says about a printer before a job is sent to it.
#pragma once

#include <QString>

// Whether the spooler takes jobs for this printer now. A printer the spooler does not
// know is given the benefit of the doubt: the job itself will tell.
bool PrinterAcceptsJobs(const QString& PrinterName);
