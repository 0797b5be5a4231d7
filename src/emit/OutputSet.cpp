#include "emit/OutputSet.h"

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

std::function<bool(const QString&, const QString&)> TOutputSet::FailureHook;

namespace {

bool Injected(const char* step, const QString& path)
{
    return TOutputSet::FailureHook && TOutputSet::FailureHook(QLatin1String(step), path);
}

// A free name beside the target with the given tag.
QString SideName(const QString& target, const char* tag)
{
    const QFileInfo info(target);
    for (int n = 0;; ++n) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + u'.' + QLatin1String(tag)
                             + (n ? QString::number(n) : QString());
        if (!QFileInfo::exists(name))
            return name;
    }
}

bool WriteTemporary(const QString& path, const QByteArray& bytes, QString& why)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        why = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        why = file.errorString();
        file.close();
        return false;
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        why = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool TOutputSet::WriteAll(QString* error) const
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    for (const QString& key : FOrder) {
        const QFileInfo info(key);
        if (!info.absoluteDir().exists())
            return fail(QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(info.absolutePath())));
    }
    struct TStep {
        QString Target, Temporary, Backup;
        bool Replaced = false;
    };
    std::vector<TStep> steps;
    auto removeTemporaries = [&] {
        for (const TStep& s : steps)
            if (!s.Replaced && !s.Temporary.isEmpty())
                QFile::remove(s.Temporary);
    };
    // First phase: every file's bytes beside its target.
    for (const QString& key : FOrder) {
        TStep step;
        step.Target = key;
        step.Temporary = SideName(key, "tmp");
        QString why;
        const bool ok = !Injected("write", key) && WriteTemporary(step.Temporary, FFiles.value(key), why);
        steps.push_back(step);
        if (!ok) {
            removeTemporaries();
            return fail(QStringLiteral("Cannot write \"%1\": %2")
                            .arg(QDir::toNativeSeparators(key), why.isEmpty() ? QStringLiteral("write failed") : why));
        }
    }
    // Second phase: each old file set aside, the new one put in its place; a failure puts every old file back.
    for (TStep& step : steps) {
        bool ok = !Injected("replace", step.Target);
        if (ok && QFileInfo::exists(step.Target)) {
            step.Backup = SideName(step.Target, "old");
            ok = QFile::rename(step.Target, step.Backup);
            if (!ok)
                step.Backup.clear();
        }
        if (ok) {
            ok = QFile::rename(step.Temporary, step.Target);
            if (ok)
                step.Replaced = true;
            else if (!step.Backup.isEmpty() && QFile::rename(step.Backup, step.Target))
                step.Backup.clear();
        }
        if (!ok) {
            for (TStep& done : steps) {
                if (done.Replaced) {
                    QFile::remove(done.Target);
                    done.Replaced = false;
                    done.Temporary.clear();
                }
                if (!done.Backup.isEmpty())
                    QFile::rename(done.Backup, done.Target);
            }
            removeTemporaries();
            return fail(QStringLiteral("Cannot replace \"%1\"; no file of this generation was written.")
                            .arg(QDir::toNativeSeparators(step.Target)));
        }
    }
    for (const TStep& step : steps)
        if (!step.Backup.isEmpty())
            QFile::remove(step.Backup);
    return true;
}
