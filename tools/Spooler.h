// Print queues as the CUPS spooler knows them, and jobs sent to them through libcups: a
// label's PDF, or bytes for a raw queue (a printer's own language) that no filter touches.
// The spooler is the one the environment names (CUPS_SERVER, the client configuration).
#pragma once

#include <QByteArray>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "LabelLayout.h"

// The spooler refused, or there is no queue to print to: the message says why, in the
// spooler's words where it gave any.
class EPrintRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a job's document is.
enum class TDocumentFormat {
  Pdf,  // converted by the queue's filters for its printer
  Raw,  // application/vnd.cups-raw: the bytes as sent (ZPL for a label printer)
};

struct TPrintJob {
  std::string Title;
  int Copies = 1;
  // The media the job asks for: the queue's own name for a size it lists, else a custom
  // size ("Custom.50x30mm"); none: the queue's default. A PDF job is never scaled to it.
  std::optional<TMillimetres> Media;
  TDocumentFormat Format = TDocumentFormat::Pdf;
};

// The queues the spooler offers, by name ("mervane-pdf"), sorted.
std::vector<std::string> QueueNames();

class TPrintQueue {
 public:
  // The queue Name, or the default destination when Name is empty. Raises EPrintRefused
  // when there is no such queue or no default, naming the queues there are.
  explicit TPrintQueue(const std::string& Name);
  ~TPrintQueue();
  TPrintQueue(const TPrintQueue&) = delete;
  TPrintQueue& operator=(const TPrintQueue&) = delete;

  const std::string& Name() const { return FName; }
  // The printer's resolution in dots per inch across, where the queue says.
  std::optional<int> Resolution() const;
  // The size of the queue's default media, where the queue says.
  std::optional<TMillimetres> DefaultMedia() const;
  // The name the queue gives a media of Size (within the spooler's tolerance), or a
  // custom size's name.
  std::string MediaName(TMillimetres Size) const;

  // Raises EPrintRefused when the queue takes no jobs now (it rejects them, or it is
  // stopped), with the spooler's reason.
  void CheckAcceptsJobs() const;
  // Sends Document as one job and returns its id. Raises EPrintRefused with the spooler's
  // reason when the job is refused; a job refused after it was created is cancelled.
  int Submit(const TPrintJob& Job, const QByteArray& Document) const;

 private:
  struct TDestination;
  std::string FName;
  std::unique_ptr<TDestination> FDestination;
};
