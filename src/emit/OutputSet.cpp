#include "emit/OutputSet.h"

#include "platform/AtomicFile.h"
#include "platform/ContentDigest.h"
#include "platform/KnownFiles.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <thread>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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
    return SetText(path, JoinLinesCRLF(lines), error);
}

bool TOutputSet::SetText(const QString& path, const QString& text, QString* error)
{
    QByteArray bytes;
    QString bad;
    if (!EncodeWin1252(text, bytes, &bad)) {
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
    FRecovered.clear();
}

QString TOutputSet::FolderKey(const QString& folder)
{
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

void TOutputSet::FolderRecovered(const QString& folder)
{
    FRecovered.insert(FolderKey(folder));
}

std::function<bool(const QString&, const QString&)> TOutputSet::FailureHook;
std::function<bool(const QString&, const QString&)> TOutputSet::InterruptHook;
std::function<bool(const QString&, const QString&)> TOutputSet::RefuseHook;
const QString TOutputSet::JournalName = QStringLiteral(".lumidesk-commit");

// How a commit stays recoverable. Each new file is written to ".<name>.tmp" beside its target and synced (a
// target that already holds its new bytes is left untouched and out of the journal). Then the journal (written
// whole, the folder synced) names every other file of the folder's set: the target, its temporary, the name its
// old file is set aside under (".<name>.old"; "-" when there was none), the size and the digest of the new bytes.
// Then each old file is set aside and the new one renamed into its place. When all are in place the folder is
// synced, the set-aside files are removed, the folder is synced again and only then is the journal removed. A
// journal found later means the commit was cut short: when every new file is complete (in its temporary or
// already in place, by size and digest) the commit is finished, else every old file is put back.
namespace {

constexpr qint64 MaxJournalSize = 256 * 1024;
constexpr int MaxJournalEntries = 4096;
const QByteArray JournalHead = "lumidesk commit 1";
const QByteArray JournalEnd = "end";

// Thrown when a test cuts the work short: nothing after that step runs, nothing is tidied.
struct TInterrupted {};

// Called before every step that changes the disk; false (errno set) when a test makes the disk refuse it.
bool Step(const char* step, const QString& path)
{
    if (TOutputSet::InterruptHook && TOutputSet::InterruptHook(QLatin1String(step), path))
        throw TInterrupted{};
    if (TOutputSet::RefuseHook && TOutputSet::RefuseHook(QLatin1String(step), path)) {
        errno = EROFS;
        return false;
    }
    return true;
}

bool Injected(const char* step, const QString& path)
{
    return TOutputSet::FailureHook && TOutputSet::FailureHook(QLatin1String(step), path);
}

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

QString SystemError(int code)
{
    return code != 0 ? qt_error_string(code) : QStringLiteral("unknown error");
}

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Syncs a file or a folder to the disk. A file system that cannot sync a folder is taken at its word.
bool Sync(const QString& path, bool folder, QString* why = nullptr)
{
    const int fd = Step(folder ? "sync folder" : "sync", path)
                       ? ::open(Native(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0))
                       : -1;
    if (fd < 0) {
        if (why)
            *why = SystemError(errno);
        return false;
    }
    const int rc = ::fsync(fd);
    const int code = errno;
    ::close(fd);
    if (rc != 0 && !(folder && (code == EINVAL || code == EROFS))) {
        if (why)
            *why = SystemError(code);
        return false;
    }
    return true;
}

bool RenameFile(const char* step, const QString& from, const QString& to)
{
    return Step(step, to) && ::rename(Native(from).constData(), Native(to).constData()) == 0;
}

bool RemoveFile(const char* step, const QString& path)
{
    return Step(step, path) && (::unlink(Native(path).constData()) == 0 || errno == ENOENT);
}

// A free name beside the target with the given tag: ".<target>.lumidesk.<tag>", maybe with a number. The
// "lumidesk" part keeps the side files apart from every name a user gives a file.
QString SideName(const QString& target, const char* tag)
{
    const QFileInfo info(target);
    for (int n = 0;; ++n) {
        const QString name = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lumidesk.")
                             + QLatin1String(tag) + (n ? QString::number(n) : QString());
        if (!Exists(name))
            return name;
    }
}

// The names commits put beside their targets: ".<target>.lumidesk.tmp" or ".<target>.lumidesk.old", maybe with
// a number. Only these are tidied without a journal.
const QRegularExpression& SidePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.lumidesk\\.(tmp|old)([0-9]{0,6})$"));
    return pattern;
}

// The side names of earlier versions (".<target>.tmp", ".<target>.old"): acted upon only where a journal names
// them, since a user's own file may have that shape.
const QRegularExpression& JournalSidePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\.(.+)\\.(tmp|old)([0-9]{0,6})$"));
    return pattern;
}

// The temporaries of the single-file writes (WriteFileAtomic): "<name>.lumidesk-XXXXXX.tmp".
const QRegularExpression& AtomicTemporaryPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.lumidesk-[A-Za-z0-9]{6}\\.tmp$"));
    return pattern;
}

// A plain name of a file in the folder: no folder part, no "." or "..", no control characters.
bool PlainName(const QString& name)
{
    if (name.isEmpty() || name.size() > 255 || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

bool SideNameOf(const QString& name, const QString& target, const char* tag)
{
    const auto of = [&](const QRegularExpression& pattern) {
        const QRegularExpressionMatch m = pattern.match(name);
        return m.hasMatch() && m.captured(1) == target && m.captured(2) == QLatin1String(tag);
    };
    return PlainName(name) && (of(SidePattern()) || of(JournalSidePattern()));
}

// A name relative to the journal's folder: plain names joined by "/", at most a few folders deep.
bool RelativeName(const QString& name)
{
    const QStringList parts = name.split(u'/');
    return parts.size() <= 4 && std::all_of(parts.begin(), parts.end(), [](const QString& p) { return PlainName(p); });
}

QString FolderPart(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(u'/');
    return slash < 0 ? QString() : name.left(slash + 1);
}

QString FilePart(const QString& name)
{
    return name.mid(name.lastIndexOf(u'/') + 1);
}

// A side file of the target: in the target's folder, named as side files of its name are.
bool SideOf(const QString& name, const QString& target, const char* tag)
{
    return FolderPart(name) == FolderPart(target) && SideNameOf(FilePart(name), FilePart(target), tag);
}

struct TEntry {
    QString Target, Temporary, Backup; // names in the folder; no Backup: there was no old file
    qint64 Size = 0;
    QByteArray Hash; // ChangeDigest of the new bytes (SHA-256 in journals of earlier versions)
    // While this process commits:
    QString Key;
    bool SetAside = false, Placed = false;
    bool Unchanged = false; // the target holds the new bytes already: it is left as it is
    bool Failing = false;   // a test makes the write of its temporary fail
};

struct TFolderCommit {
    QString Folder;
    std::vector<TEntry> Entries;
    QString Path(const QString& name) const { return Folder + u'/' + name; }
    // The folder (it holds the journal) and every folder below it where a file is replaced.
    QStringList Folders() const
    {
        QStringList folders{Folder};
        for (const TEntry& e : Entries) {
            const QString sub = FolderPart(e.Target);
            if (e.Unchanged)
                continue;
            if (!sub.isEmpty() && !folders.contains(Path(sub.chopped(1))))
                folders << Path(sub.chopped(1));
        }
        return folders;
    }
    QString Journal() const { return Path(TOutputSet::JournalName); }
    bool Changes() const
    {
        return std::any_of(Entries.begin(), Entries.end(), [](const TEntry& e) { return !e.Unchanged; });
    }
};

// The bytes of a regular file (no link) of the given size; false when it is anything else.
bool ReadOfSize(const QString& path, qint64 size, QByteArray& bytes)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile() && info.size() == size && ReadFileBytes(path, bytes, nullptr, size)
           && bytes.size() == size;
}

// Whether the file (no link) holds the new bytes of the entry.
bool Holds(const QString& path, const TEntry& entry)
{
    QByteArray bytes;
    return ReadOfSize(path, entry.Size, bytes) && MatchesChangeDigest(bytes, entry.Hash);
}

bool IsHash(const QByteArray& text)
{
    return text.size() == 64
           && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

QByteArray JournalText(const std::vector<TEntry>& entries)
{
    const auto field = [](const QString& name) { return name.toUtf8().toPercentEncoding(); };
    QByteArray text = JournalHead + '\n';
    for (const TEntry& e : entries)
        if (!e.Unchanged)
            text += field(e.Target) + '\t' + field(e.Temporary) + '\t' + (e.Backup.isEmpty() ? "-" : field(e.Backup)) + '\t'
                + QByteArray::number(e.Size) + '\t' + e.Hash + '\n';
    return text + JournalEnd + '\n';
}

// Reads a journal; false when the file is not one this program wrote whole (too large, damaged, or naming
// anything but plain names of the folder's files and their side files).
bool ReadJournal(const QString& path, std::vector<TEntry>& entries)
{
    entries.clear();
    if (QFileInfo(path).isSymLink())
        return false;
    QByteArray text;
    if (!ReadFileBytes(path, text, nullptr, MaxJournalSize))
        return false;
    const QList<QByteArray> lines = text.split('\n');
    const qsizetype count = lines.size() - 3;
    if (count < 0 || count > MaxJournalEntries || lines.first() != JournalHead || lines[lines.size() - 2] != JournalEnd
        || !lines.last().isEmpty())
        return false;
    const auto name = [](const QByteArray& field) { return QString::fromUtf8(QByteArray::fromPercentEncoding(field)); };
    QSet<QString> targets;
    for (qsizetype i = 1; i <= count; ++i) {
        const QList<QByteArray> fields = lines[i].split('\t');
        if (fields.size() != 5)
            return false;
        TEntry e;
        e.Target = name(fields[0]);
        e.Temporary = name(fields[1]);
        if (fields[2] != "-")
            e.Backup = name(fields[2]);
        bool number = false;
        e.Size = fields[3].toLongLong(&number);
        e.Hash = fields[4];
        if (!RelativeName(e.Target) || e.Target == TOutputSet::JournalName
            || JournalSidePattern().match(FilePart(e.Target)).hasMatch() || targets.contains(e.Target)
            || !SideOf(e.Temporary, e.Target, "tmp") || (fields[2] != "-" && !SideOf(e.Backup, e.Target, "old"))
            || !number || e.Size < 0
            || !IsHash(e.Hash))
            return false;
        targets.insert(e.Target);
        entries.push_back(e);
    }
    return true;
}

// Syncs the commit's folders.
bool SyncFolders(const TFolderCommit& c, QString* why = nullptr)
{
    bool ok = true;
    for (const QString& folder : c.Folders())
        ok = Sync(folder, true, why) && ok;
    return ok;
}

// Syncs the folders and removes the journal (the last step of a commit or of its recovery).
bool ClearJournal(const TFolderCommit& c, QString& why)
{
    if (!SyncFolders(c, &why))
        return false;
    if (!RemoveFile("clear journal", c.Journal())) {
        why = SystemError(errno);
        return false;
    }
    return Sync(c.Folder, true, &why);
}

// Finishes the commit its journal names: forward when every new file is complete, else back.
bool FinishCommit(const TFolderCommit& c, QString& why)
{
    bool complete = true;
    for (const TEntry& e : c.Entries)
        complete = complete && (Holds(c.Path(e.Temporary), e) || Holds(c.Path(e.Target), e));
    const auto failed = [&why](const QString& name) {
        why = QStringLiteral("\"%1\": %2").arg(name, SystemError(errno));
        return false;
    };
    for (const TEntry& e : c.Entries) {
        const QString target = c.Path(e.Target), temporary = c.Path(e.Temporary), backup = c.Path(e.Backup);
        if (complete) {
            if (Holds(temporary, e) && !RenameFile("put in place", temporary, target))
                return failed(e.Target);
        } else if (!e.Backup.isEmpty() && Exists(backup)) {
            if (!RenameFile("put back", backup, target))
                return failed(e.Target);
        } else if (e.Backup.isEmpty() && Holds(target, e)) {
            if (!RemoveFile("remove", target))
                return failed(e.Target);
        }
    }
    if (!SyncFolders(c, &why))
        return false;
    for (const TEntry& e : c.Entries) {
        for (const QString& side : {e.Temporary, e.Backup})
            if (!side.isEmpty() && Exists(c.Path(side)) && !RemoveFile("remove", c.Path(side)))
                return failed(side);
    }
    return ClearJournal(c, why);
}

// What commits and single-file writes left behind without a journal, in the folder and the folders below it:
// temporaries go; an old file whose target is missing is put back in its place (the newest when there are
// several). An old file beside its target stays: it may hold the only copy of what a user wrote before an
// earlier commit was cut short. Only names the program gives its side files are touched.
bool RemoveLeftoversIn(const QString& folder, QString& why)
{
    const QDir dir(folder);
    QMap<QString, QPair<int, QString>> restore; // target -> (number, side file)
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!name.contains(QLatin1String(".lumidesk")))
            continue; // none of the names below
        if (AtomicTemporaryPattern().match(name).hasMatch() && !QFileInfo(dir.filePath(name)).isSymLink()) {
            if (!RemoveFile("remove", dir.filePath(name))) {
                why = QStringLiteral("\"%1\": %2").arg(name, SystemError(errno));
                return false;
            }
            continue;
        }
        const QRegularExpressionMatch m = SidePattern().match(name);
        if (!m.hasMatch() || !PlainName(m.captured(1)))
            continue;
        if (m.captured(2) == QLatin1String("tmp")) {
            if (!RemoveFile("remove", dir.filePath(name))) {
                why = QStringLiteral("\"%1\": %2").arg(name, SystemError(errno));
                return false;
            }
            continue;
        }
        const QString target = m.captured(1);
        const int number = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
        if (!Exists(dir.filePath(target)) && (!restore.contains(target) || restore[target].first < number))
            restore[target] = {number, name};
    }
    for (auto it = restore.cbegin(); it != restore.cend(); ++it) {
        if (!RenameFile("put back", dir.filePath(it.value().second), dir.filePath(it.key()))) {
            why = QStringLiteral("\"%1\": %2").arg(it.key(), SystemError(errno));
            return false;
        }
    }
    return restore.isEmpty() || Sync(folder, true, &why);
}

// Finishes the commit whose journal lies in the folder, if one does.
bool FinishJournal(const QString& folder, QString& why)
{
    TFolderCommit c;
    c.Folder = folder;
    if (!Exists(c.Journal()))
        return true;
    if (ReadJournal(c.Journal(), c.Entries))
        return FinishCommit(c, why);
    if (!RemoveFile("clear journal", c.Journal())) {
        // Not a journal of this program's: nothing it names is acted upon; the side files are seen to after.
        why = QStringLiteral("\"%1\": %2").arg(TOutputSet::JournalName, SystemError(errno));
        return false;
    }
    return true;
}

bool Recover(const QString& folderPath, QString& why)
{
    const QString folder = QDir::cleanPath(QFileInfo(folderPath).absoluteFilePath());
    if (!QFileInfo(folder).isDir())
        return true;
    // The folder and the folders below it; links are not followed: only the folders of the code folder itself
    // are seen to. Finishing a commit only renames and removes files, so the list stays true throughout.
    QStringList folders{folder};
    QDirIterator it(folder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString sub = QDir::cleanPath(it.next());
        if (!it.fileInfo().isSymLink())
            folders << sub;
    }
    // A folder below may hold a commit of its own (one made per folder of files): every commit is finished before
    // any side files are tidied, or the tidy-up would take its new files for leftovers and put the old ones back.
    for (const QString& each : folders)
        if (!FinishJournal(each, why))
            return false;
    for (const QString& each : folders)
        if (!RemoveLeftoversIn(each, why))
            return false;
    return true;
}

QString RecoveryFailure(const QString& folder, const QString& why)
{
    return QStringLiteral("An interrupted code generation in \"%1\" could not be finished: %2")
        .arg(QDir::toNativeSeparators(folder), why);
}

const QString InterruptedText = QStringLiteral("The writing was interrupted.");

// Writes the bytes to a new file (never through a file or link already there); the commit syncs it with the
// others. The file is added to created as soon as it exists.
bool WriteTemporary(const QString& path, const QByteArray& bytes, QStringList& created, QString& why)
{
    const int fd = Step("create", path) ? ::open(Native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666) : -1;
    if (fd < 0) {
        why = SystemError(errno);
        return false;
    }
    created << path;
    QFile file;
    if (!file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        why = file.errorString();
        ::close(fd);
        return false;
    }
    if (!Step("write", path)) {
        why = SystemError(errno);
        file.close();
        return false;
    }
    const bool ok = WriteWhole(file, bytes, &why) && file.flush();
    if (!ok && why.isEmpty())
        why = file.errorString();
    file.close();
    return ok;
}

// Runs the call on each file on a few threads at once: the file system takes the files' data to the disk (or
// frees it) together rather than one after the other. Each file's step comes first, on this thread; a file whose
// step is refused is left out. The error of each file (0: done).
std::vector<int> OnEachFile(const char* step, const QStringList& paths, int (*call)(const char*))
{
    std::vector<QByteArray> names;
    std::vector<int> errors(size_t(paths.size()), 0);
    std::vector<size_t> allowed;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        names.push_back(Native(paths[i]));
        if (Step(step, paths[i]))
            allowed.push_back(size_t(i));
        else
            errors[size_t(i)] = errno ? errno : EIO;
    }
    std::atomic<size_t> next{0};
    const auto run = [&] {
        for (size_t k = next++; k < allowed.size(); k = next++) {
            const size_t i = allowed[k];
            if (call(names[i].constData()) != 0)
                errors[i] = errno ? errno : EIO;
        }
    };
    std::vector<std::jthread> helpers;
    for (size_t t = 1; t < std::min<size_t>(allowed.size(), 4); ++t)
        helpers.emplace_back(run);
    run();
    return errors;
}

int SyncByName(const char* name)
{
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int rc = ::fsync(fd);
    const int code = errno;
    ::close(fd);
    errno = code;
    return rc;
}

int RemoveByName(const char* name)
{
    return ::unlink(name) == 0 || errno == ENOENT ? 0 : -1;
}

} // namespace

bool TOutputSet::RecoverFolder(const QString& folder, QString* error)
{
    QString why;
    try {
        if (Recover(folder, why))
            return true;
        why = RecoveryFailure(folder, why);
    } catch (const TInterrupted&) {
        why = InterruptedText;
    }
    if (error)
        *error = why;
    return false;
}

bool TOutputSet::WriteAll(QString* error) const
{
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    std::vector<TFolderCommit> commits;
    for (const QString& key : FOrder) {
        const QFileInfo info(key);
        if (!info.absoluteDir().exists())
            return fail(QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(info.absolutePath())));
        QString folder = QDir::cleanPath(info.absolutePath());
        QString target = info.fileName();
        const QString root = FCommitRoot.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(FCommitRoot).absoluteFilePath());
        if (!root.isEmpty() && (folder == root || folder.startsWith(root + u'/'))) {
            target = QDir(root).relativeFilePath(QDir::cleanPath(info.absoluteFilePath()));
            folder = root;
        }
        auto c = std::find_if(commits.begin(), commits.end(), [&](const TFolderCommit& f) { return f.Folder == folder; });
        if (c == commits.end()) {
            commits.push_back({folder, {}});
            c = commits.end() - 1;
        }
        TEntry entry;
        entry.Key = key;
        entry.Target = target;
        c->Entries.push_back(entry);
    }
    QStringList temporaries;
    std::vector<const TFolderCommit*> journaled;
    // Takes back what this commit put on disk, when nothing was renamed yet.
    const auto tidy = [&] {
        for (const QString& path : temporaries)
            RemoveFile("remove", path);
        QString ignored;
        for (const TFolderCommit* c : journaled)
            ClearJournal(*c, ignored);
    };
    try {
        // What an earlier commit left unfinished is finished before anything of this one is written.
        for (const TFolderCommit& c : commits) {
            QString why;
            if (!FRecovered.contains(c.Folder) && !Recover(c.Folder, why))
                return fail(RecoveryFailure(c.Folder, why));
        }
        // First phase: every file's bytes beside its target, synced. A file that holds its new bytes already is
        // neither written nor replaced.
        QByteArrayList changed;
        for (TFolderCommit& c : commits) {
            for (TEntry& e : c.Entries) {
                const QByteArray bytes = FFiles.value(e.Key);
                e.Failing = Injected("write", e.Key);
                e.Unchanged = !e.Failing && KnownFileHolds(c.Path(e.Target), bytes);
                if (!e.Unchanged)
                    changed << bytes;
            }
        }
        // The journal's digests are taken on other threads while the temporaries are written and synced.
        QByteArrayList digests;
        QStringList written, writtenKeys; // the temporaries, and the files they are for
        {
            std::jthread digesting;
            if (!changed.isEmpty())
                digesting = std::jthread([&changed, &digests] {
                    try {
                        digests = ChangeDigests(changed);
                    } catch (...) {
                        digests.clear(); // taken again below
                    }
                });
            for (TFolderCommit& c : commits) {
                for (TEntry& e : c.Entries) {
                    if (e.Unchanged)
                        continue;
                    const QString target = c.Path(e.Target);
                    const QByteArray bytes = FFiles.value(e.Key);
                    e.Temporary = FolderPart(e.Target) + QFileInfo(SideName(target, "tmp")).fileName();
                    if (Exists(target))
                        e.Backup = FolderPart(e.Target) + QFileInfo(SideName(target, "old")).fileName();
                    e.Size = bytes.size();
                    QString why;
                    if (e.Failing || !WriteTemporary(c.Path(e.Temporary), bytes, temporaries, why)) {
                        tidy();
                        return fail(QStringLiteral("Cannot write \"%1\": %2")
                                        .arg(QDir::toNativeSeparators(e.Key), why.isEmpty() ? QStringLiteral("write failed") : why));
                    }
                    written << c.Path(e.Temporary);
                    writtenKeys << e.Key;
                }
            }
            const std::vector<int> errors = OnEachFile("sync", written, SyncByName);
            const auto failed = std::find_if(errors.begin(), errors.end(), [](int code) { return code != 0; });
            if (failed != errors.end()) {
                tidy();
                return fail(QStringLiteral("Cannot write \"%1\": %2")
                                .arg(QDir::toNativeSeparators(writtenKeys[failed - errors.begin()]), SystemError(*failed)));
            }
        }
        if (digests.size() != changed.size())
            digests = ChangeDigests(changed);
        qsizetype next = 0;
        for (TFolderCommit& c : commits)
            for (TEntry& e : c.Entries)
                if (!e.Unchanged)
                    e.Hash = digests[next++];
        // The journal of each folder names its set before the first rename.
        for (const TFolderCommit& c : commits) {
            if (!c.Changes())
                continue;
            QString why;
            const bool allowed = Step("journal", c.Journal());
            if (!allowed)
                why = SystemError(errno);
            const bool written = allowed && WriteFileAtomic(c.Journal(), JournalText(c.Entries), &why);
            if (written)
                journaled.push_back(&c);
            if (!written || !SyncFolders(c, &why)) {
                tidy();
                return fail(QStringLiteral("Cannot write \"%1\": %2")
                                .arg(QDir::toNativeSeparators(c.Journal()), why.isEmpty() ? QStringLiteral("write failed") : why));
            }
        }
        // Second phase: each old file set aside, the new one put in its place; a failure puts every old file back.
        for (TFolderCommit& c : commits) {
            for (TEntry& e : c.Entries) {
                const QString target = c.Path(e.Target), temporary = c.Path(e.Temporary), backup = c.Path(e.Backup);
                const bool injected = Injected("replace", e.Key);
                bool ok = !injected;
                if (ok && e.Unchanged)
                    continue;
                if (ok && !e.Backup.isEmpty() && Exists(target)) {
                    ok = RenameFile("set aside", target, backup);
                    e.SetAside = ok;
                }
                if (ok) {
                    ok = RenameFile("put in place", temporary, target);
                    e.Placed = ok;
                }
                if (ok)
                    continue;
                const int code = errno;
                bool restored = true;
                for (TFolderCommit& done : commits) {
                    for (TEntry& d : done.Entries) {
                        const QString dTarget = done.Path(d.Target);
                        if (d.SetAside)
                            restored = RenameFile("put back", done.Path(d.Backup), dTarget) && restored;
                        else if (d.Placed)
                            restored = RemoveFile("remove", dTarget) && restored;
                        if (d.Placed)
                            temporaries.removeOne(done.Path(d.Temporary));
                    }
                }
                const QString why = injected || code == 0 ? QStringLiteral("the file could not be replaced")
                                                                                  : SystemError(code);
                if (!restored) // the journal stays: the next generation or opening finishes the commit
                    return fail(QStringLiteral("Cannot replace \"%1\": %2. Some files hold this generation and some "
                                               "the one before; the next opening or generation of the project makes "
                                               "them one generation again.")
                                    .arg(QDir::toNativeSeparators(e.Key), why));
                tidy();
                return fail(QStringLiteral("Cannot replace \"%1\": %2. No file of this generation was written.")
                                .arg(QDir::toNativeSeparators(e.Key), why));
            }
        }
        // Every file in place: the renames made lasting, the old files removed, then the journals.
        bool tidied = true;
        for (const TFolderCommit* c : journaled)
            tidied = SyncFolders(*c) && tidied;
        QStringList backups;
        for (const TFolderCommit& c : commits)
            for (const TEntry& e : c.Entries)
                if (e.SetAside)
                    backups << c.Path(e.Backup);
        for (const int code : OnEachFile("remove", backups, RemoveByName))
            tidied = tidied && code == 0;
        // A journal that cannot be cleared yet stays: the next generation or opening clears it.
        if (tidied) {
            QString ignored;
            for (const TFolderCommit* c : journaled)
                ClearJournal(*c, ignored);
        }
        return true;
    } catch (const TInterrupted&) {
        return fail(InterruptedText);
    }
}
