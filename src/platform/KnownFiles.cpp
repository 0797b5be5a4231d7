#include "platform/KnownFiles.h"

#include <QDir>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

constexpr qint64 MaxKnownBytes = 96ll * 1024 * 1024;

struct TKnown {
    QByteArray Bytes;
    TFileStamp Stamp;
};

struct TKnownFiles {
    QMutex Lock;
    QHash<QString, TKnown> Files;
    qint64 Bytes = 0;
};

TKnownFiles& Known()
{
    static TKnownFiles known;
    return known;
}

QString KeyOf(const QString& path)
{
    return QDir::cleanPath(path);
}

// The bytes known for the file under its present stamp.
bool Lookup(const QString& key, const TFileStamp& now, QByteArray& bytes)
{
    if (!now.Valid())
        return false;
    TKnownFiles& known = Known();
    const QMutexLocker lock(&known.Lock);
    const auto it = known.Files.constFind(key);
    if (it == known.Files.cend() || !(it->Stamp == now))
        return false;
    bytes = it->Bytes;
    return true;
}

} // namespace

void NoteKnownFile(const QString& path, const QByteArray& bytes, const TFileStamp& stamp)
{
    const QString key = KeyOf(path);
    TKnownFiles& known = Known();
    const QMutexLocker lock(&known.Lock);
    const auto it = known.Files.find(key);
    if (it != known.Files.end()) {
        known.Bytes -= it->Bytes.size();
        known.Files.erase(it);
    }
    if (!stamp.Valid() || !stamp.Settled || stamp.Size != bytes.size() || bytes.size() > MaxKnownBytes / 4)
        return;
    // Past the bound everything known is dropped: it is read again, as the first time.
    if (known.Bytes + bytes.size() > MaxKnownBytes) {
        known.Files.clear();
        known.Bytes = 0;
    }
    known.Files.insert(key, {bytes, stamp});
    known.Bytes += bytes.size();
}

void ForgetKnownFiles()
{
    TKnownFiles& known = Known();
    const QMutexLocker lock(&known.Lock);
    known.Files.clear();
    known.Bytes = 0;
}

bool ReadKnownFile(const QString& path, QByteArray& bytes, QString* error, qint64 maxBytes, TFileStamp* stamp)
{
    const QString key = KeyOf(path);
    const TFileStamp now = FileStampOf(path);
    if (now.Size <= maxBytes && Lookup(key, now, bytes)) {
        if (stamp)
            *stamp = now;
        return true;
    }
    TFileStamp read;
    if (!ReadFileBytes(path, bytes, error, maxBytes, &read))
        return false;
    // Kept only when the path itself is the file read (no link) and nothing replaced it in between.
    if (read == now)
        NoteKnownFile(path, bytes, read);
    if (stamp)
        *stamp = read;
    return true;
}

bool KnownFileHolds(const QString& path, const QByteArray& bytes)
{
    const TFileStamp now = FileStampOf(path);
    if (!now.Valid() || now.Size != bytes.size())
        return false;
    QByteArray known;
    if (!Lookup(KeyOf(path), now, known)) {
        TFileStamp read;
        if (!ReadFileBytes(path, known, nullptr, bytes.size(), &read) || !(read == now))
            return false; // not the file looked at: replaced in between, or a link put in its place
        NoteKnownFile(path, known, read);
    }
    if (known.constData() == bytes.constData())
        return true;
    if (known != bytes)
        return false;
    // Every file known to hold these bytes now shares the caller's array: the next file of the same bytes (the
    // history's copy of a code file) compares equal at once.
    TKnownFiles& files = Known();
    const QMutexLocker lock(&files.Lock);
    for (TKnown& each : files.Files)
        if (each.Bytes.constData() == known.constData())
            each.Bytes = bytes;
    return true;
}
