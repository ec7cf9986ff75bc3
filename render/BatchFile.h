// A batch's files: thousands of new files in one folder or a few, which the batch makes
// durable with one sync at its end (SyncFolders in ImageFile.h).
#pragma once

#include <QByteArray>
#include <QString>

// Writes Bytes to FileName for a batch row. A name that does not exist yet is created under
// that name, written and closed; should any of that fail (or the saves be stopped), the
// file is removed again before the error is raised, so a row that failed leaves no file.
// Nothing of the user's can be lost that way, and it costs the file system one new name
// instead of a temporary, a rename and the search for both. A name that exists (a file, a
// link, anything) is written as WriteFileAtomically writes it, with the same refusals: an
// existing file is replaced whole or not at all. While the row runs, and after a crash
// before the batch's sync, a new file may be seen part-written; once the batch has synced
// and counted the row, it is whole on the disk.
//
// Each thread keeps the folder it wrote into last open, with the checks of its path
// (RefusePlantedFolderLinks) made when it opened it; a row into the same folder only
// checks that its path still leads to that folder, and opens it again, checked, when not.
// EOverflow carries the reason, as for WriteFileAtomically.
//
// With EarlyWriteback the new file's writeback starts as soon as it is written, so that
// the batch's one sync at the end finds most of the batch on the disk already instead of
// writing all of it then: worth it where other workers go on drawing and creating files
// meanwhile; a single worker would wait for each file's start instead.
void WriteBatchFile(const QByteArray& Bytes, const QString& FileName, bool EarlyWriteback);
