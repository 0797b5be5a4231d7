#pragma once
// What this process knows of the files it lately read or left as they were: their bytes under the stamp the file
// had then. A file whose stamp has not changed since is not read again (a generation reads and compares the same
// megabytes of code each time). Only settled stamps are kept (see ReadFileBytes): a file changed within the file
// system's clock step before it was read is read again next time. The memory taken is bounded.
#include "platform/AtomicFile.h"

#include <QByteArray>
#include <QString>

// Reads a regular file as ReadFileBytes does, or takes the bytes known for it while its stamp stands. stamp, when
// given, is the stamp the bytes belong to.
bool ReadKnownFile(const QString& path, QByteArray& bytes, QString* error = nullptr, qint64 maxBytes = MaxReadBytes,
                   TFileStamp* stamp = nullptr);
// Whether the path names a regular file, no link, that holds these bytes; read only when its bytes are not known.
bool KnownFileHolds(const QString& path, const QByteArray& bytes);
// The file holds these bytes under this stamp (a stamp that is invalid or not settled forgets the file).
void NoteKnownFile(const QString& path, const QByteArray& bytes, const TFileStamp& stamp);
void ForgetKnownFiles();
