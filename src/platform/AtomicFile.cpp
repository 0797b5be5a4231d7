#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <ctime>
#include <unistd.h>

namespace {
QString WriteFailure(const QIODevice& device, int systemError)
{
    const QString text = device.errorString();
    if (!text.isEmpty() && text != QLatin1String("Unknown error"))
        return text;
    if (systemError != 0)
        return qt_error_string(systemError);
    return QStringLiteral("The data could not be written.");
}
} // namespace

bool WriteWhole(QIODevice& device, const QByteArray& data, QString* error)
{
    qint64 done = 0;
    int repeats = 0;
    while (done < data.size()) {
        errno = 0;
        const qint64 written = device.write(data.constData() + done, data.size() - done);
        const int systemError = errno;
        if (written < 0 || (written == 0 && ++repeats > 1)) {
            if (error)
                *error = WriteFailure(device, systemError);
            return false;
        }
        if (written > 0)
            repeats = 0;
        done += written;
    }
    return true;
}

namespace {
// The temporary a write goes through: "<file>.lumidesk-XXXXXX.tmp" beside the target, so that one left by a
// process killed before its rename can be told from every file of the user's.
const QLatin1String TempMiddle(".lumidesk-");
const QLatin1String TempEnd(".tmp");
constexpr int TempRandomLength = 6;

QString RandomTempName(const QString& path)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString random;
    for (int i = 0; i < TempRandomLength; ++i)
        random += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return path + TempMiddle + random + TempEnd;
}

QString SystemError(int code)
{
    return code != 0 ? qt_error_string(code) : QStringLiteral("The data could not be written.");
}
} // namespace

bool WriteFileAtomic(const QString& path, const QByteArray& data, QString* error)
{
    return WriteFileAtomic(path, QByteArrayList{data}, error);
}

bool WriteFileAtomic(const QString& path, const QByteArrayList& parts, QString* error)
{
    QFileInfo info(path);
    if (!info.absoluteDir().exists()) {
        if (error)
            *error = QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    // A link is followed: the file it names is replaced and the link stays.
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    // A name is taken with O_EXCL so that no other file is ever written through; the mode is the usual one for a
    // new file (the umask applies), or the old file's when one is replaced.
    QString temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = RandomTempName(target);
        fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        if (error)
            *error = SystemError(errno);
        return false;
    }
    struct stat old {};
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);
    QFile file;
    bool ok = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    if (!ok && error)
        *error = file.errorString();
    for (const QByteArray& data : parts)
        ok = ok && WriteWhole(file, data, error);
    if (ok && !file.flush()) {
        ok = false;
        if (error)
            *error = WriteFailure(file, errno);
    }
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        if (error)
            *error = SystemError(errno);
    }
    if (file.isOpen())
        file.close();
    else
        ::close(fd);
    if (ok && ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        ok = false;
        if (error)
            *error = SystemError(errno);
    }
    if (!ok)
        ::unlink(QFile::encodeName(temp).constData());
    return ok;
}

int RemoveStaleTemporaries(const QString& path)
{
    const QFileInfo info(path);
    const QRegularExpression pattern(QStringLiteral("^%1%2[A-Za-z0-9]{%3}%4$")
                                         .arg(QRegularExpression::escape(info.fileName()),
                                              QRegularExpression::escape(TempMiddle))
                                         .arg(TempRandomLength)
                                         .arg(QRegularExpression::escape(TempEnd)));
    QDir dir = info.absoluteDir();
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (pattern.match(name).hasMatch() && dir.remove(name))
            ++removed;
    }
    return removed;
}

QString NotRegularFileText()
{
    return QStringLiteral("It is not a regular file (a folder, a pipe or a device is never read).");
}

bool IsRegularFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool OpenRegularFile(QFile& file, const QString& path, QString* error)
{
    file.setFileName(path);
    if (path.startsWith(u':')) {
        if (file.open(QIODevice::ReadOnly))
            return true;
        if (error)
            *error = file.errorString();
        return false;
    }
    // Opened without waiting (a pipe's opening would wait for a writer), checked, then read as usual.
    const QByteArray native = QFile::encodeName(path);
    const int fd = path.isEmpty() ? -1 : ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (error)
            *error = path.isEmpty() ? QStringLiteral("No file name.") : qt_error_string(errno);
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (error)
            *error = NotRegularFileText();
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void AdviseLargeBuffer(void* data, qsizetype bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t Large = 2 * 1024 * 1024;
    if (bytes < qsizetype(2 * Large))
        return;
    const auto from = (reinterpret_cast<uintptr_t>(data) + Large - 1) & ~(Large - 1);
    const auto to = (reinterpret_cast<uintptr_t>(data) + uintptr_t(bytes)) & ~(Large - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE); // advice only: a refusal changes nothing
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

namespace {

// Whether the file's last change lies far enough behind to tell a later one from it by its times: a file written
// within the file system's clock step before it is looked at could be written again, to the same size, within
// that same step. Whole seconds in both times mean a file system that keeps no finer times.
bool Settled(const struct stat& info)
{
    struct timespec now;
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return false;
    const bool coarse = info.st_mtim.tv_nsec == 0 && info.st_ctim.tv_nsec == 0;
    const qint64 step = coarse ? 2000000000 : 50000000;
    const qint64 changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return changed < qint64(now.tv_sec) * 1000000000 + now.tv_nsec - step;
}

TFileStamp StampFrom(const struct stat& info)
{
    TFileStamp stamp;
    if (!S_ISREG(info.st_mode))
        return stamp;
    stamp.Device = quint64(info.st_dev);
    stamp.Inode = quint64(info.st_ino);
    stamp.Size = qint64(info.st_size);
    stamp.Modified = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.Changed = qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    stamp.Settled = Settled(info);
    return stamp;
}

} // namespace

TFileStamp FileStampOf(const QString& path)
{
    struct stat info;
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return StampFrom(info);
}

bool ReadFileBytes(const QString& path, QByteArray& data, QString* error, qint64 maxBytes, TFileStamp* stamp)
{
    data.clear();
    if (stamp)
        *stamp = {};
    QFile file;
    if (!OpenRegularFile(file, path, error))
        return false;
    TFileStamp seen;
    if (stamp) {
        struct stat info;
        if (::fstat(file.handle(), &info) == 0)
            seen = StampFrom(info);
    }
    if (file.size() > maxBytes) {
        if (error)
            *error = QStringLiteral("The file is too large.");
        return false;
    }
    // Read straight into the array, as much as the file's size says; then whatever follows in pieces, as a file
    // may grow (or report no size at all, as the system's own files do): asking for maxBytes at once would
    // reserve that much memory for every small file. A file read from the disk is read by its handle, past the
    // device's buffer.
    const int handle = file.handle();
    const auto readSome = [&file, handle](char* to, qint64 room) -> qint64 {
        if (handle < 0)
            return file.read(to, room);
        ssize_t got;
        do
            got = ::read(handle, to, size_t(room));
        while (got < 0 && errno == EINTR);
        return got;
    };
    const auto failed = [&](const QString& why) {
        if (error)
            *error = why;
        data.clear();
        return false;
    };
    const auto readError = [&] {
        return handle < 0 ? file.errorString() : qt_error_string(errno);
    };
    data.resize(qsizetype(qBound<qint64>(0, file.size(), maxBytes)));
    AdviseLargeBuffer(data.data(), data.size());
    qsizetype used = 0;
    bool ended = false;
    while (used < data.size() && !ended) {
        const qint64 got = readSome(data.data() + used, data.size() - used);
        if (got < 0)
            return failed(readError());
        ended = got == 0;
        used += qsizetype(got);
    }
    data.truncate(used);
    if (!ended) {
        char piece[16 * 1024];
        while (true) {
            const qint64 got = readSome(piece, qint64(sizeof piece));
            if (got < 0)
                return failed(readError());
            if (got == 0)
                break;
            if (qint64(used) + got > maxBytes)
                return failed(QStringLiteral("The file is too large."));
            data.append(piece, qsizetype(got));
            used += qsizetype(got);
        }
    }
    if (handle < 0 && file.error() != QFileDevice::NoError)
        return failed(file.errorString());
    if (stamp)
        *stamp = seen;
    return true;
}
