#include "Spooler.h"

#include <cups/cups.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int HundredthsPerMM = 100;
// A media size the queue lists is the label's when it is within this of it, in hundredths
// of a millimetre: a size given in whole points is up to 0.18 mm off its millimetres.
constexpr int MediaToleranceHundredths = 20;

// "a, b and c".
std::string Listed(const std::vector<std::string>& Names) {
  std::string Text;
  for (std::size_t Index = 0; Index < Names.size(); ++Index) {
    if (Index > 0) Text += Index + 1 == Names.size() ? " and " : ", ";
    Text += Names[Index];
  }
  return Text;
}

std::string Quoted(const std::string& Name) { return "\"" + Name + "\""; }

// What the spooler can offer in place of a queue that is not there.
std::string TheQueuesThereAre() {
  const std::vector<std::string> Names = QueueNames();
  if (!Names.empty()) return "the queues are " + Listed(Names);
  if (cupsLastError() > IPP_STATUS_OK_CONFLICTING &&
      cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
    return "the print spooler at " + std::string(cupsServer()) + " cannot be reached (" +
           std::string(cupsLastErrorString()) + ")";
  }
  return "the spooler has no print queues";
}

struct TRequestRelease {
  void operator()(ipp_t* Response) const { ippDelete(Response); }
};
using TResponse = std::unique_ptr<ipp_t, TRequestRelease>;

// The queue's state as the spooler reports it now.
struct TQueueState {
  bool Accepting = true;
  bool Stopped = false;
  std::string Message;  // printer-state-message: why, where an administrator said
};

TQueueState QueueState(const std::string& Name) {
  ipp_t* Request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char Uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, Uri, sizeof Uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", Name.c_str());
  ippAddString(Request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, Uri);
  static const char* const Wanted[] = {"printer-is-accepting-jobs", "printer-state",
                                       "printer-state-message"};
  ippAddStrings(Request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                Wanted);
  const TResponse Response(cupsDoRequest(CUPS_HTTP_DEFAULT, Request, "/"));
  TQueueState State;
  if (!Response) return State;
  if (ipp_attribute_t* Accepting =
          ippFindAttribute(Response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
    State.Accepting = ippGetBoolean(Accepting, 0) != 0;
  }
  if (ipp_attribute_t* Printer = ippFindAttribute(Response.get(), "printer-state", IPP_TAG_ENUM)) {
    State.Stopped = ippGetInteger(Printer, 0) == IPP_PSTATE_STOPPED;
  }
  if (ipp_attribute_t* Message =
          ippFindAttribute(Response.get(), "printer-state-message", IPP_TAG_TEXT)) {
    if (const char* Text = ippGetString(Message, 0, nullptr)) State.Message = Text;
  }
  return State;
}

std::string WithReason(const std::string& Sentence, const std::string& Reason) {
  return Reason.empty() ? Sentence : Sentence + ": " + Reason;
}

std::string Hundredths(long double Millimetres) {
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.2Lf", Millimetres);
  std::string Number = Text;
  while (Number.back() == '0') Number.pop_back();
  if (Number.back() == '.') Number.pop_back();
  return Number;
}

}  // namespace

struct TPrintQueue::TDestination {
  cups_dest_t* Dest = nullptr;
  cups_dinfo_t* Info = nullptr;
  ~TDestination() {
    if (Info) cupsFreeDestInfo(Info);
    if (Dest) cupsFreeDests(1, Dest);
  }
};

std::vector<std::string> QueueNames() {
  cups_dest_t* Dests = nullptr;
  const int Count = cupsGetDests2(CUPS_HTTP_DEFAULT, &Dests);
  std::vector<std::string> Names;
  for (int Index = 0; Index < Count; ++Index) {
    if (Dests[Index].instance == nullptr) Names.emplace_back(Dests[Index].name);
  }
  cupsFreeDests(Count, Dests);
  std::sort(Names.begin(), Names.end());
  return Names;
}

TPrintQueue::TPrintQueue(const std::string& Name) : FDestination(std::make_unique<TDestination>()) {
  FDestination->Dest =
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, Name.empty() ? nullptr : Name.c_str(), nullptr);
  if (!FDestination->Dest) {
    if (Name.empty()) {
      throw EPrintRefused("no default printer: give --printer QUEUE; " + TheQueuesThereAre());
    }
    throw EPrintRefused("no print queue " + Quoted(Name) + ": " + TheQueuesThereAre());
  }
  FName = FDestination->Dest->name;
  FDestination->Info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, FDestination->Dest);
}

TPrintQueue::~TPrintQueue() = default;

std::optional<int> TPrintQueue::Resolution() const {
  if (!FDestination->Info) return std::nullopt;
  ipp_attribute_t* Default = cupsFindDestDefault(CUPS_HTTP_DEFAULT, FDestination->Dest,
                                                 FDestination->Info, "printer-resolution");
  if (!Default || ippGetValueTag(Default) != IPP_TAG_RESOLUTION) return std::nullopt;
  ipp_res_t Units = IPP_RES_PER_INCH;
  int Down = 0;
  const int Across = ippGetResolution(Default, 0, &Down, &Units);
  if (Across <= 0) return std::nullopt;
  return Units == IPP_RES_PER_CM ? static_cast<int>(std::lround(Across * 2.54)) : Across;
}

std::optional<TMillimetres> TPrintQueue::DefaultMedia() const {
  if (!FDestination->Info) return std::nullopt;
  // By its name: cupsGetDestMediaDefault answers with the first size that has no margins.
  ipp_attribute_t* Default =
      cupsFindDestDefault(CUPS_HTTP_DEFAULT, FDestination->Dest, FDestination->Info, "media");
  const char* Name = Default ? ippGetString(Default, 0, nullptr) : nullptr;
  const pwg_media_t* Media = Name ? pwgMediaForPWG(Name) : nullptr;
  if (!Media || Media->width <= 0 || Media->length <= 0) return std::nullopt;
  return TMillimetres{static_cast<long double>(Media->width) / HundredthsPerMM,
                      static_cast<long double>(Media->length) / HundredthsPerMM};
}

std::string TPrintQueue::MediaName(TMillimetres Size) const {
  if (FDestination->Info) {
    // The spooler answers with the smallest of its sizes that holds the one asked for:
    // its own name only for the same size, give or take what it rounds of its points.
    const int Width = static_cast<int>(std::lround(Size.Width * HundredthsPerMM));
    const int Length = static_cast<int>(std::lround(Size.Height * HundredthsPerMM));
    cups_size_t Found{};
    if (cupsGetDestMediaBySize(CUPS_HTTP_DEFAULT, FDestination->Dest, FDestination->Info, Width,
                               Length, CUPS_MEDIA_FLAGS_DEFAULT, &Found) &&
        std::abs(Found.width - Width) <= MediaToleranceHundredths &&
        std::abs(Found.length - Length) <= MediaToleranceHundredths) {
      return Found.media;
    }
  }
  return "Custom." + Hundredths(Size.Width) + "x" + Hundredths(Size.Height) + "mm";
}

void TPrintQueue::CheckAcceptsJobs() const {
  const TQueueState State = QueueState(FName);
  if (!State.Accepting) {
    throw EPrintRefused(
        WithReason("the printer queue " + Quoted(FName) + " does not accept jobs", State.Message) +
        "; nothing was printed");
  }
  if (State.Stopped) {
    throw EPrintRefused(
        WithReason("the printer queue " + Quoted(FName) + " is stopped", State.Message) +
        "; nothing was printed");
  }
}

int TPrintQueue::Submit(const TPrintJob& Job, const QByteArray& Document) const {
  CheckAcceptsJobs();
  cups_option_t* Options = nullptr;
  int OptionCount = 0;
  OptionCount = cupsAddIntegerOption("copies", Job.Copies, OptionCount, &Options);
  if (Job.Format == TDocumentFormat::Pdf) {
    if (Job.Media)
      OptionCount = cupsAddOption("media", MediaName(*Job.Media).c_str(), OptionCount, &Options);
    // The page is the label: the filters must not fit it to what they think the media is.
    OptionCount = cupsAddOption("print-scaling", "none", OptionCount, &Options);
  }
  const char* Format = Job.Format == TDocumentFormat::Pdf ? CUPS_FORMAT_PDF : CUPS_FORMAT_RAW;
  const int Id =
      cupsCreateJob(CUPS_HTTP_DEFAULT, FName.c_str(), Job.Title.c_str(), OptionCount, Options);
  cupsFreeOptions(OptionCount, Options);
  const auto Refused = [this](const std::string& Reason) {
    const TQueueState State = QueueState(FName);
    return EPrintRefused("the printer queue " + Quoted(FName) + " refused the job: " +
                         (State.Message.empty() ? Reason : State.Message + " (" + Reason + ")") +
                         "; nothing was printed");
  };
  if (Id == 0) throw Refused(cupsLastErrorString());
  const auto Cancel = [&] { cupsCancelJob2(CUPS_HTTP_DEFAULT, FName.c_str(), Id, 1); };
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, FName.c_str(), Id, Job.Title.c_str(), Format, 1) !=
      HTTP_STATUS_CONTINUE) {
    const std::string Reason = cupsLastErrorString();
    Cancel();
    throw Refused(Reason);
  }
  const bool Written =
      cupsWriteRequestData(CUPS_HTTP_DEFAULT, Document.constData(),
                           static_cast<std::size_t>(Document.size())) == HTTP_STATUS_CONTINUE;
  const ipp_status_t Status = cupsFinishDocument(CUPS_HTTP_DEFAULT, FName.c_str());
  if (!Written || Status > IPP_STATUS_OK_CONFLICTING) {
    const std::string Reason = cupsLastErrorString();
    Cancel();
    throw Refused(Reason);
  }
  return Id;
}
