#pragma once
// Files are written whole or not at all: the data goes to a temporary file beside the target, which then
// replaces it. A failure leaves the old file untouched and says why.
#include <QByteArray>
#include <QString>

class QIODevice;

// Writes all of data to the device, piece by piece, checking what each write returns. A device that takes less
// than it was given is asked again for the rest, so the system's reason (such as "No space left on device")
// is what error says, never an empty or unknown text.
bool WriteWhole(QIODevice& device, const QByteArray& data, QString* error = nullptr);
bool WriteFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);
// Removes what writes of this file left behind when their process was killed before the final rename (only
// names of the writer's own pattern, never another file). Returns how many went.
int RemoveStaleTemporaries(const QString& path);
// Reads a whole file; a file larger than maxBytes is refused (untrusted input must not exhaust memory).
// On failure data is left empty.
bool ReadFileBytes(const QString& path, QByteArray& data, QString* error = nullptr,
                   qint64 maxBytes = 256ll * 1024 * 1024);
