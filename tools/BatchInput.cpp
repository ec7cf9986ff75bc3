#include "BatchInput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "DrawSettings.h"

TBatchInput::TBatchInput(const QString& Name) : FName(Name == "-" ? QString() : Name) {
  if (FName.isEmpty()) {
    FDescriptor = STDIN_FILENO;
  } else {
    FOpened.Descriptor = ::open(QFile::encodeName(FName).constData(), O_RDONLY | O_CLOEXEC);
    if (FOpened.Descriptor < 0) Fail(errno);
    FDescriptor = FOpened.Descriptor;
  }
  struct stat Status {};
  if (::fstat(FDescriptor, &Status) != 0) Fail(errno);
  // A folder opens, but has no bytes to read.
  if (S_ISDIR(Status.st_mode)) Fail(EISDIR);
  if (S_ISREG(Status.st_mode)) {
    FSize = static_cast<std::uint64_t>(Status.st_size);
    FFile = FileIdOf(Status);
  }
}

TBatchInput::TOwnedDescriptor::~TOwnedDescriptor() {
  if (Descriptor >= 0) ::close(Descriptor);
}

std::string TBatchInput::Shown() const {
  return FName.isEmpty() ? std::string("standard input") : "\"" + FName.toStdString() + "\"";
}

void TBatchInput::Fail(int Error) const {
  throw EBadValue("batch: cannot read " + Shown() + ": " + std::strerror(Error));
}

std::size_t TBatchInput::Read(char* Buffer, std::size_t Size) {
  for (;;) {
    const ssize_t Count = ::read(FDescriptor, Buffer, Size);
    if (Count >= 0) return static_cast<std::size_t>(Count);
    if (errno != EINTR) Fail(errno);
  }
}
