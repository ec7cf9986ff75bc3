// A CUPS scheduler of the test's own (private-cups beside this file): started in a folder
// of its own under /tmp, reached by CUPS_SERVER on its socket, stopped by its pid. Nothing
// of the machine's printing setup is read or changed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class TPrivateCups {
 public:
  // The queues private-cups adds: a label printer making PDF, and a raw queue.
  static constexpr const char* PdfQueue = "mervane-pdf";
  static constexpr const char* RawQueue = "mervane-raw";

  // Starts the scheduler and points this process's CUPS_SERVER (and so its children's) at
  // it; Started() says whether that worked, Error() why not.
  TPrivateCups();
  // Stops it by its pid, removes its folder and restores CUPS_SERVER.
  ~TPrivateCups();
  TPrivateCups(const TPrivateCups&) = delete;
  TPrivateCups& operator=(const TPrivateCups&) = delete;

  bool Started() const { return FStarted; }
  const QString& Error() const { return FError; }
  const QString& Folder() const { return FFolder; }
  QString Socket() const { return FFolder + "/cups.sock"; }
  // The pid of its cupsd, 0 when none was recorded.
  long Pid() const;

  // Runs a CUPS client command (lpadmin, cupsreject, cupsdisable, ...) against this
  // scheduler; its standard error when it fails, nothing when it succeeded.
  std::optional<QString> Run(const QString& Program, const QStringList& Arguments) const;

  // The bytes the printer received for job Id of Queue (as "mervane-pdf-7" names it),
  // waited for up to TimeoutMs; empty when none came.
  QByteArray AwaitJob(const QString& Queue, int Id, int TimeoutMs = 60000) const;
  // The jobs the printers have received so far, by name ("mervane-pdf-7").
  QStringList ReceivedJobs() const;

 private:
  QString FFolder;
  bool FStarted = false;
  QString FError;
  std::optional<QByteArray> FEarlierServer;
};
