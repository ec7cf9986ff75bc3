// A zlib stream for data made of runs, written directly: a barcode's PNG rows after the
// "up" filter are zeros for every row that repeats the one above, and runs of one byte
// elsewhere. zlib's own run-only strategy still looks at every byte twice (to match and to
// checksum) and took most of a batch's time; here a run costs a few word comparisons and
// one code, and the checksum of a run is computed from its length.
#pragma once

#include <QByteArray>

// Data as a zlib stream (RFC 1950) of one deflate block with the fixed codes (RFC 1951):
// literals, and repeats of the byte before (distance 1) for runs of three bytes or more.
QByteArray DeflateRuns(const QByteArray& Data);
