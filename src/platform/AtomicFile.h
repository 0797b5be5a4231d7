#pragma once
// Files are written whole or not at all: the data goes to a temporary file beside the target, which then
// replaces it. A failure leaves the old file untouched and says why.
#include <QByteArray>
#include <QByteArrayList>
#include <QtGlobal>
#include <QString>

class QFile;
class QIODevice;

// Writes all of data to the device, piece by piece, checking what each write returns. A device that takes less
// than it was given is asked again for the rest, so the system's reason (such as "No space left on device")
// is what error says, never an empty or unknown text.
bool WriteWhole(QIODevice& device, const QByteArray& data, QString* error = nullptr);
bool WriteFileAtomic(const QString& path, const QByteArray& data, QString* error = nullptr);
// The same with the file's bytes given in parts, written one after the other (a large file built in pieces is
// never joined in memory).
bool WriteFileAtomic(const QString& path, const QByteArrayList& parts, QString* error = nullptr);
// Removes what writes of this file left behind when their process was killed before the final rename (only
// names of the writer's own pattern, never another file). Returns how many went.
int RemoveStaleTemporaries(const QString& path);
// Opens a file from outside for reading, only when it is a regular file (links followed): a pipe would hold the
// thread in the opening until some other program writes to it, and a device may never end. It is checked on
// the opened handle, so it cannot be swapped for a pipe in between. False with the reason otherwise (for a
// folder, a pipe or a device NotRegularFileText()). Paths of the program's embedded resources (":/...") open
// as they are.
bool OpenRegularFile(QFile& file, const QString& path, QString* error = nullptr);
// Whether the path names a regular file (links followed), for readers whose library opens the file itself.
bool IsRegularFile(const QString& path);
// "It is not a regular file (a folder, a pipe or a device is never read)."
QString NotRegularFileText();
// Asks the system to back a large buffer that is about to be filled with large pages: a file of megabytes is then
// read and decoded without a page fault every few kilobytes. Nothing for a small buffer or where there is no such
// advice.
void AdviseLargeBuffer(void* data, qsizetype bytes);
// What tells whether a regular file was written since an earlier look, without reading it: where it lies, its
// size and the times of its last change. Two equal stamps of one path mean nothing replaced or wrote the file in
// between, provided the first was settled: taken when the file's last change lay further back than the file
// system's clock step (a change within the same step could leave the times as they were).
struct TFileStamp {
    quint64 Device = 0, Inode = 0;
    qint64 Size = -1;
    qint64 Modified = 0, Changed = 0; // in nanoseconds
    bool Settled = false;             // when it was taken; not compared
    bool Valid() const { return Size >= 0; }
    bool operator==(const TFileStamp& other) const
    {
        return Device == other.Device && Inode == other.Inode && Size == other.Size && Modified == other.Modified
               && Changed == other.Changed;
    }
};
// The stamp of the path itself; invalid for anything but a regular file (a link is not followed).
TFileStamp FileStampOf(const QString& path);
// Reads a whole regular file (OpenRegularFile); a file larger than maxBytes is refused (untrusted input must not
// exhaust memory). On failure data is left empty. stamp, when given, is the stamp of the file read, taken on the
// opened file before its first byte is read (invalid on failure).
constexpr qint64 MaxReadBytes = 256ll * 1024 * 1024;
bool ReadFileBytes(const QString& path, QByteArray& data, QString* error = nullptr, qint64 maxBytes = MaxReadBytes,
                   TFileStamp* stamp = nullptr);
