#include "LabelStream.h"

#include <exception>
#include <string_view>
#include <utility>

#include "StandardOutput.h"

TLabelStream::TLabelStream(QString Output) : FOutput(std::move(Output)) {}

TLabelStream::~TLabelStream() = default;

void TLabelStream::Put(std::size_t Index, std::size_t Row, QByteArray Label) {
  const std::lock_guard<std::mutex> Lock(FLock);
  FPending[Index] = {Row, std::move(Label)};
  for (auto Next = FPending.find(FNext); Next != FPending.end(); Next = FPending.find(FNext)) {
    if (!Next->second.Label.isEmpty()) Write(Next->second);
    FPending.erase(Next);
    ++FNext;
  }
}

void TLabelStream::Write(const TPending& Label) {
  // After a failure the stream takes nothing more: what is lost is every label from there.
  if (!FOutcome.Error.empty()) return;
  try {
    if (ToStandardOutput()) {
      WriteStandardOutput(
          std::string_view(Label.Label.constData(), static_cast<std::size_t>(Label.Label.size())));
    } else {
      if (!FFile) FFile = std::make_unique<TFileInProgress>(FOutput);
      FFile->Append(Label.Label);
    }
    FOutcome.Rows.Add(Label.Row);
  } catch (const std::exception& Error) {
    FOutcome.Error = Error.what();
  }
}

TLabelStream::TOutcome TLabelStream::Finish() {
  const std::lock_guard<std::mutex> Lock(FLock);
  if (FFile && FOutcome.Error.empty()) {
    try {
      FFile->Commit(TDurability::Deferred);
    } catch (const std::exception& Error) {
      FOutcome.Error = Error.what();
    }
  }
  // A file that failed is removed: none of its labels is anywhere.
  if (FFile && !FOutcome.Error.empty()) FOutcome.Rows = {};
  FFile.reset();
  return std::move(FOutcome);
}
