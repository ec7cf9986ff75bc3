// The print path's raw jobs: bytes in a printer's own language go to a raw queue as they
// are, through no filter.
#include <gtest/gtest.h>

#include "PrivateCups.h"
#include "Spooler.h"

namespace {

TEST(SpoolerRawJob, EveryByteReachesTheRawQueueAsSentAndTheJobIsNamedByItsId) {
  const TPrivateCups Cups;
  ASSERT_TRUE(Cups.Started()) << Cups.Error().toStdString();
  // Every byte value, line ends of both kinds and a label printer's commands around them:
  // a filter that took it for text would change some of it.
  QByteArray Bytes("^XA^PW406^LL243\r\n");
  for (int Value = 0; Value < 256; ++Value) Bytes.append(static_cast<char>(Value));
  Bytes.append("\n^PQ2^XZ\n");
  const TPrintQueue Queue(TPrivateCups::RawQueue);
  TPrintJob Job;
  Job.Title = "raw bytes";
  Job.Format = TDocumentFormat::Raw;
  const int First = Queue.Submit(Job, Bytes);
  const int Second = Queue.Submit(Job, QByteArray("^XA^XZ"));
  EXPECT_EQ(Second, First + 1);
  EXPECT_EQ(Cups.AwaitJob(TPrivateCups::RawQueue, First), Bytes);
  EXPECT_EQ(Cups.AwaitJob(TPrivateCups::RawQueue, Second), QByteArray("^XA^XZ"));
}

}  // namespace
