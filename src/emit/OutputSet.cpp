#include "emit/OutputSet.h"

#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString TOutputSet::Key(const QString& path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

QString TOutputSet::Create(const QString& path)
{
    SetBytes(path, QByteArray());
    return path;
}

void TOutputSet::SetBytes(const QString& path, const QByteArray& bytes)
{
    const QString key = Key(path);
    auto it = FFiles.find(key);
    if (it == FFiles.end()) {
        FOrder.push_back(key);
        FFiles.insert(key, bytes);
    } else {
        it.value() = bytes;
    }
}

bool TOutputSet::SetLines(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    QString bad;
    if (!EncodeWin1252(JoinLinesCRLF(lines), bytes, &bad)) {
        if (error)
            *error = QStringLiteral("The file \"%1\" holds characters that cannot be written: %2")
                         .arg(QDir::toNativeSeparators(path), bad);
        return false;
    }
    SetBytes(path, bytes);
    return true;
}

bool TOutputSet::Contains(const QString& path) const
{
    return FFiles.contains(Key(path));
}

QByteArray TOutputSet::Bytes(const QString& path) const
{
    return FFiles.value(Key(path));
}

QStringList TOutputSet::Lines(const QString& path) const
{
    return SplitTextLines(DecodeWin1252(Bytes(path)));
}

QStringList TOutputSet::Paths() const
{
    QStringList paths;
    for (const QString& key : FOrder)
        paths << key;
    return paths;
}

void TOutputSet::Remove(const QString& path)
{
    const QString key = Key(path);
    if (FFiles.remove(key) > 0)
        FOrder.erase(std::remove(FOrder.begin(), FOrder.end(), key), FOrder.end());
}

void TOutputSet::Clear()
{
    FOrder.clear();
    FFiles.clear();
}

bool TOutputSet::WriteAll(QString* error) const
{
    for (const QString& key : FOrder) {
        const QFileInfo info(key);
        if (!info.absoluteDir().exists()) {
            if (error)
                *error = QStringLiteral("The folder \"%1\" does not exist.")
                             .arg(QDir::toNativeSeparators(info.absolutePath()));
            return false;
        }
    }
    for (const QString& key : FOrder) {
        QString why;
        if (!WriteFileAtomic(key, FFiles.value(key), &why)) {
            if (error)
                *error = QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(key), why);
            return false;
        }
    }
    return true;
}
