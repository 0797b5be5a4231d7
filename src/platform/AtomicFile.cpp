#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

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

bool WriteFileAtomic(const QString& path, const QByteArray& data, QString* error)
{
    QFileInfo info(path);
    if (!info.absoluteDir().exists()) {
        if (error)
            *error = QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(info.absolutePath()));
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!WriteWhole(file, data, error)) {
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        const int systemError = errno;
        if (error)
            *error = WriteFailure(file, systemError);
        return false;
    }
    return true;
}

bool ReadFileBytes(const QString& path, QByteArray& data, QString* error, qint64 maxBytes)
{
    data.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.size() > maxBytes) {
        if (error)
            *error = QStringLiteral("The file is too large.");
        return false;
    }
    // Read in pieces: asking for maxBytes at once would reserve that much memory for every small file.
    // The size is checked again while reading, as a file may grow (or report no size at all).
    constexpr qint64 pieceSize = 64 * 1024;
    data.reserve(qsizetype(qBound<qint64>(0, file.size(), maxBytes)));
    while (true) {
        const QByteArray piece = file.read(qMin(pieceSize, maxBytes + 1 - qint64(data.size())));
        if (piece.isEmpty())
            break;
        data.append(piece);
        if (data.size() > maxBytes) {
            if (error)
                *error = QStringLiteral("The file is too large.");
            data.clear();
            return false;
        }
    }
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        data.clear();
        return false;
    }
    return true;
}
