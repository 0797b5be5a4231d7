/*
 * Takes paths and text lines apart, and copies files and folders. The copy functions share
 * CopyOneFile for a single file and TWalkGuard, which keeps a recursive walk from running in
 * circles or into its own target. CopyDirectory copies everything and collects the failures;
 * CopyFolder adds a name mask, a rule for existing files and questions to the user, any of which
 * can end the walk early. TFileMask parses a mask once into parts and then matches each name
 * against them.
 */
#include "platform/FileUtils.h"

#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace {
// Accepts both kinds of separator, even mixed in one path. Gives -1 when there is none, which the
// callers turn into position 0 by adding 1.
qsizetype LastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
}

// An empty name becomes "/", the root folder, so a caller that may get an empty name has to test
// for it first.
QString WithSeparator(QString folder)
{
    folder.replace(u'\\', u'/');
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
} // namespace

// "a/b\c.txt" gives "c.txt"; a path that ends in a separator gives an empty name.
QString FileNameOfPath(const QString& path)
{
    return path.mid(LastSeparator(path) + 1);
}

// The separator stays at the end: "a/b.txt" gives "a/", and "b.txt" gives an empty text.
QString FolderOfPath(const QString& path)
{
    return path.left(LastSeparator(path) + 1);
}

QString ExtensionOfPath(const QString& path)
{
    return ExtractFileExt(path);
}

// Cuts at the first dot, whereas ExtractFileExt starts at the last one: "a/lib.tar.gz" gives "lib"
// here and ".gz" there. A name that begins with a dot gives an empty text.
QString ExtractFileNameWithoutExt(const QString& path)
{
    QString name = FileNameOfPath(path);
    int dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

QString ExtractFileExt(const QString& path)
{
    qsizetype dot = path.lastIndexOf(u'.');
    // The dot has to be in the file name, not in a folder name: in "a.b/c" the dot is at 1 and the
    // separator at 3, so there is no extension. With neither, -1 > -1 is false and the result is
    // empty too.
    return dot > LastSeparator(path) ? path.mid(dot) : QString();
}

// The extension is given with its dot, since it is appended as it stands. The comparison is
// case-sensitive: "x.TXT" with ".txt" becomes "x.txt".
QString ForceExtension(const QString& fileName, const QString& extension)
{
    QString ext = ExtractFileExt(fileName);
    if (ext.isEmpty())
        return fileName + extension;
    if (ext == extension)
        return fileName;
    return fileName.left(fileName.size() - ext.size()) + extension;
}

// Spaces are ignored, so "1 01" gives 5. Any other character than "1" counts as a zero but still
// takes up a place. Digits beyond the lowest 32 are dropped, and 32 ones give -1, because the top
// bit becomes the sign.
int BinStrToInt(const QString& text)
{
    QString digits = text;
    digits.remove(u' ');
    quint32 value = 0;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        const int distance = n - 1 - i;
        if (digits[i] == u'1' && distance < 32)
            value |= quint32(1) << distance;
    }
    return static_cast<int>(value);
}

// The width is a minimum: 7 with width 3 gives "007", 1234 with width 3 stays "1234".
QString IntToStrZeroPad(int value, int width)
{
    QString text = QString::number(value);
    while (text.size() < width)
        text.prepend(u'0');
    return text;
}

// The markers may stand anywhere in a line and are case-sensitive. Neither marker line is copied,
// and the lines are added after what target already holds. Without a start marker nothing is
// copied; without an end marker everything to the last line is.
void CopyLinesBetweenMarkers(const QStringList& source, const QString& startText, const QString& endText,
                             QStringList& target)
{
    int i = 0;
    while (i < source.size() && !source[i].contains(startText))
        ++i;
    if (i >= source.size())
        return;
    // The search for the end begins below the start line, so both markers may be the same text.
    for (++i; i < source.size() && !source[i].contains(endText); ++i)
        target << source[i];
}

// Compares whole lines, ignoring case. Trimming applies to the lines only, so text must come
// without outer spaces when trimmed is set. A negative from starts at the top.
int IndexOfLine(const QStringList& lines, const QString& text, qsizetype from, bool trimmed)
{
    for (qsizetype i = std::max<qsizetype>(from, 0); i < lines.size(); ++i) {
        const QStringView line = trimmed ? QStringView(lines[i]).trimmed() : QStringView(lines[i]);
        if (line.size() == text.size() && line.compare(text, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

// Both lines are looked up from the top and must exist before target is touched. True means that
// both were found, not that lines were copied: with the end line above the start line the loop
// does not run.
bool CopySectionLines(const QStringList& source, const QString& startLine, const QString& endLine,
                      QStringList& target)
{
    const int start = IndexOfLine(source, startLine);
    const int end = IndexOfLine(source, endLine);
    if (start < 0 || end < 0)
        return false;
    for (int i = start + 1; i < end; ++i)
        target << source[i];
    return true;
}

// ------------------------------------------------------------------------------------------------- copies

namespace {
// One file over another, written whole; keeps the source's last-write time and permissions.
bool CopyOneFile(const QString& source, const QString& target, bool clearReadOnly, QString* error)
{
    QByteArray data;
    QString why;
    // The whole file is read into memory first, so a failed read leaves the target as it was.
    // Either failure puts its reason into why.
    if (!ReadFileBytes(source, data, &why) || !WriteFileAtomic(target, data, &why)) {
        if (error)
            *error = QStringLiteral("Cannot copy %1 to %2: %3").arg(source, target, why);
        return false;
    }
    QFileInfo info(source);
    QFile copy(target);
    // The owner, group and other bits (the "user" bits describe the running user, not the file).
    QFile::Permissions permissions =
        info.permissions() & ~QFile::Permissions(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    if (clearReadOnly)
        permissions |= QFile::WriteOwner;
    copy.setPermissions(permissions);
    // setFileTime needs an open file. ReadWrite with ExistingOnly neither empties the file nor
    // creates one.
    if (copy.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        copy.setFileTime(info.lastModified(), QFileDevice::FileModificationTime);
        copy.close();
    }
    return true;
}

// The folders being walked, by their canonical path: a link back into one of them is not entered again, and
// when the target lies inside the source, the target (and what is inside it) is not copied into itself.
class TWalkGuard {
public:
    // Both folders exist. The source is the first folder of the walk.
    TWalkGuard(const QString& source, const QString& target)
    {
        const QString from = QFileInfo(source).canonicalFilePath();
        const QString to = QFileInfo(target).canonicalFilePath();
        // Copying /a to /a/b guards /a/b, so the walk through /a skips it. Copying /a/b to /a sets
        // no guard: the source lies inside the target, and every folder of the walk would be
        // refused.
        if (!Inside(from, to))
            FTarget = to;
        Enter(source);
    }
    // Whether folder may be entered: not on the walk already, not the guarded target or inside it.
    bool Enter(const QString& folder)
    {
        // Canonical paths resolve links, so one folder reached by two names compares equal. The
        // path is empty when the folder does not exist, as with a broken link.
        QString canonical = QFileInfo(folder).canonicalFilePath();
        if (canonical.isEmpty() || FOpen.count(canonical) || (!FTarget.isEmpty() && Inside(canonical, FTarget)))
            return false;
        FOpen.insert(canonical);
        FStack.push_back(canonical);
        return true;
    }
    // Must follow each Enter that returned true, and no other. Once left, a folder can be entered
    // again, so two links to one folder outside the walk are both copied.
    void Leave()
    {
        FOpen.erase(FStack.back());
        FStack.pop_back();
    }

private:
    static bool Inside(const QString& path, const QString& folder)
    {
        // The added separator keeps "/a/bc" from counting as inside "/a/b".
        return path == folder || path.startsWith(folder + u'/');
    }
    QString FTarget;
    std::set<QString> FOpen;
    std::vector<QString> FStack;
};

// The list is complete before the caller copies anything, so entries created meanwhile in that
// folder do not show up in its loop.
QFileInfoList Entries(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

// Both folder names must end with a separator, because entry names are simply appended. A folder
// that cannot be created costs its own subtree only; the rest of the walk goes on.
void CopyTree(const QString& source, const QString& target, TWalkGuard& guard, QStringList& failures)
{
    if (!QFileInfo(target).isDir() && !QDir().mkpath(target)) {
        failures << QStringLiteral("Cannot create ") + target;
        return;
    }
    for (const QFileInfo& entry : Entries(source)) {
        const QString from = source + entry.fileName();
        const QString to = target + entry.fileName();
        // isDir follows links, so a linked folder is copied as a real one. That is why the guard
        // is asked before going in; a refused folder is passed over without a failure entry.
        if (entry.isDir()) {
            if (!guard.Enter(from))
                continue;
            CopyTree(from + u'/', to + u'/', guard, failures);
            guard.Leave();
        } else {
            QString error;
            if (!CopyOneFile(from, to, false, &error))
                failures << error;
        }
    }
}
} // namespace

// Handles a file or a whole folder. For a folder, error receives all failures, one per line, and
// is emptied on success; a file copy sets it only on failure.
bool CopyFileShell(const QString& source, const QString& target, QString* error)
{
    QFileInfo info(source);
    if (!info.exists()) {
        if (error)
            *error = QStringLiteral("Cannot copy %1: it does not exist.").arg(source);
        return false;
    }
    if (!info.isDir())
        return CopyOneFile(source, target, false, error);
    QStringList failures = CopyDirectory(source, target);
    if (error)
        *error = failures.join(u'\n');
    return failures.isEmpty();
}

QStringList CopyDirectory(const QString& source, const QString& target)
{
    // An empty name would read as the root folder once its separator is added: never a folder to copy.
    if (source.isEmpty() || target.isEmpty())
        return {QStringLiteral("Cannot copy a folder without a name.")};
    const QString from = WithSeparator(source);
    const QString to = WithSeparator(target);
    QStringList failures;
    if (!QFileInfo(from).isDir())
        return {QStringLiteral("Cannot copy %1: it is not a folder.").arg(source)};
    // The target has to exist before the guard is built, because the canonical path of a missing
    // folder is empty.
    if (!QFileInfo(to).isDir() && !QDir().mkpath(to))
        return {QStringLiteral("Cannot create ") + to};
    TWalkGuard guard(from, to);
    CopyTree(from, to, guard, failures);
    return failures;
}

// ------------------------------------------------------------------------------------------------ masks

TFileMask::TFileMask(const QString& mask)
{
    // Parses the mask from left to right into parts, all in lower case. "A*[0-9]" becomes the
    // literal "a", an Any and a Set with one range. On an error FValid turns false and parsing
    // stops, leaving an incomplete list that Matches does not use.
    for (int i = 0; i < mask.size(); ++i) {
        QChar c = mask[i];
        if (c == u'*') {
            // Several stars in a row mean the same as one, so they share one part.
            if (FParts.isEmpty() || FParts.back().kind != Part::Any)
                FParts.push_back({Part::Any, {}, false, {}});
        } else if (c == u'?') {
            FParts.push_back({Part::One, {}, false, {}});
        } else if (c == u'[') {
            Part p{Part::Set, {}, false, {}};
            int j = i + 1;
            if (j < mask.size() && mask[j] == u'!') {
                p.negate = true;
                ++j;
            }
            bool closed = false;
            while (j < mask.size()) {
                QChar a = mask[j];
                if (a == u']') {
                    closed = true;
                    break;
                }
                // A "-" makes a range only with a character after it that is not "]". "[a-]"
                // therefore holds the two single characters "a" and "-".
                if (j + 2 < mask.size() && mask[j + 1] == u'-' && mask[j + 2] != u']') {
                    QChar b = mask[j + 2];
                    // A range that runs backwards, such as "[9-0]", makes the whole mask invalid.
                    if (b.toLower() < a.toLower()) {
                        FValid = false;
                        return;
                    }
                    p.ranges.push_back({a.toLower(), b.toLower()});
                    j += 3;
                } else {
                    p.ranges.push_back({a.toLower(), a.toLower()});
                    ++j;
                }
            }
            // "[abc" is never closed and "[]" is empty; both are invalid.
            if (!closed || p.ranges.isEmpty()) {
                FValid = false;
                return;
            }
            FParts.push_back(p);
            // Moves to the "]"; the loop's own step then goes past it.
            i = j;
        } else {
            FParts.push_back({Part::Literal, c.toLower(), false, {}});
        }
    }
}

bool TFileMask::MatchFrom(int part, const QString& name, int pos) const
{
    // The positions of the name the parts so far can end at, walked part by part: time grows with parts times
    // name length, whatever the mask (trying every split at each "*" in turn grows exponentially).
    const int n = int(name.size());
    // reach[k] is set when the parts so far can match exactly the first k characters, hence one
    // entry more than the name has. For "a*c" and "abc" the set goes from 0 to 1, then to 1, 2, 3,
    // and last to 3, the full length.
    std::vector<char> reach(size_t(n) + 1, 0), next(size_t(n) + 1, 0);
    if (pos < 0 || pos > n)
        return false;
    reach[size_t(pos)] = 1;
    for (; part < FParts.size(); ++part) {
        const Part& p = FParts[part];
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        if (p.kind == Part::Any) {
            // Every position from the first reachable one on.
            bool on = false;
            for (int k = 0; k <= n; ++k) {
                on = on || reach[size_t(k)];
                next[size_t(k)] = on;
                any = any || on;
            }
        } else {
            // The other kinds use up exactly one character, so a reachable k leads to k + 1, and k
            // = n has nothing left to use up.
            for (int k = 0; k < n; ++k) {
                if (!reach[size_t(k)])
                    continue;
                const QChar c = name[k].toLower();
                bool ok = true;
                if (p.kind == Part::Literal) {
                    ok = c == p.ch;
                } else if (p.kind == Part::Set) {
                    bool in = false;
                    for (const auto& r : p.ranges)
                        in = in || (c >= r.first && c <= r.second);
                    // For a negated set, being in a range is what rules the character out.
                    ok = in != p.negate;
                }
                if (ok) {
                    next[size_t(k) + 1] = 1;
                    any = true;
                }
            }
        }
        // No position is left, so later parts cannot match either.
        if (!any)
            return false;
        reach.swap(next);
    }
    // The mask has to cover the whole name, not just its beginning.
    return reach[size_t(n)] != 0;
}

bool TFileMask::Matches(const QString& name) const
{
    return FValid && MatchFrom(0, name, 0);
}

// ------------------------------------------------------------------------------------------- CopyFolder

namespace {
// One walk of CopyFolder. The object lives for a single call, so the "to all" answers, the guard
// and the stop flag are shared by all levels of the recursion and forgotten afterwards.
class TCopyFolderWalk {
public:
    TCopyFolderWalk(const QString& mask, int policy, bool recurse, bool flatten, bool clearReadOnly,
                    TCopyFolderOutcome& outcome)
        : FMask(mask)
        , FMaskText(mask)
        , FPolicy(policy)
        , FRecurse(recurse)
        , FFlatten(flatten)
        , FClearReadOnly(clearReadOnly)
        , FOutcome(outcome)
    {
    }

    // Copies one folder and calls itself for subfolders. False means that the walk was stopped;
    // failures of single files go to FOutcome and do not change the result. Here a folder that
    // cannot be created ends the whole walk.
    bool Walk(const QString& sourceFolder, const QString& targetFolder)
    {
        const QString source = WithSeparator(sourceFolder);
        const QString target = WithSeparator(targetFolder);
        if (!QFileInfo(target).isDir() && !QDir().mkpath(target)) {
            FOutcome.Error = QStringLiteral("Cannot create ") + target;
            return false;
        }
        // Only the outermost call builds the guard, after the target exists. Deeper folders are
        // entered through it one by one.
        if (!FGuard)
            FGuard = std::make_unique<TWalkGuard>(source, target);
        bool result = true;
        for (const QFileInfo& entry : Entries(source)) {
            if (FStopped)
                break;
            const QString name = entry.fileName();
            // These names are skipped for files as well as folders, whatever the mask says.
            if (name.startsWith(u'.') || name.compare(QStringLiteral("RECYCLED"), Qt::CaseInsensitive) == 0
                || name.compare(QStringLiteral("$RECYCLE"), Qt::CaseInsensitive) == 0)
                continue;
            if (entry.isDir()) {
                const QString sub = source + name + u'/';
                if (!FRecurse || sub == target || !FGuard->Enter(sub))
                    continue;
                // When flattening, all files land in the one target folder: "s/x/f.txt" goes to
                // "t/f.txt". Files of the same name from different folders then meet there, and
                // the policy decides.
                result = Walk(sub, FFlatten ? target : target + name + u'/');
                FGuard->Leave();
                if (!result)
                    FStopped = true;
            } else if (!CopyFile(source + name, target + name, name)) {
                FStopped = true;
                result = false;
            }
        }
        return result;
    }

private:
    // False when the walk must stop.
    bool CopyFile(const QString& from, const QString& to, const QString& name)
    {
        // The mask is tested here, not up front, so the message appears at the first file reached.
        // Returning false stops the walk, so it appears once.
        if (!FMask.Valid()) {
            TTaskDialogSpec spec;
            spec.Title = QCoreApplication::applicationName();
            spec.Content = QStringLiteral("Invalid mask \"") + FMaskText + QStringLiteral("\" entered, see documentation");
            spec.Buttons = tbOk;
            Dialogs().ShowTaskDialog(spec);
            return false;
        }
        if (!FMask.Matches(name))
            return true;
        QFileInfo existing(to);
        if (existing.exists()) {
            // Never a plain open: a pipe would hold the walk until some other program writes to it.
            QFile probe;
            QString why;
            if (!OpenRegularFile(probe, to, &why)) {
                // A regular file that cannot be opened is skipped without an entry; anything else
                // at that place is reported.
                if (!IsRegularFile(to))
                    FOutcome.Failures << QStringLiteral("Cannot copy %1 to %2: %3").arg(from, to, why);
                return true; // a file that cannot be opened is left alone
            }
            probe.close();
            const QDateTime targetTime = existing.lastModified();
            const QDateTime sourceTime = QFileInfo(from).lastModified();
            bool replace = false;
            if (FPolicy == opAlwaysReplace) {
                replace = true;
            } else if (FPolicy == opReplaceIfNewer) {
                // Equal times keep the existing file. A policy that is none of the three keeps it
                // as well.
                replace = sourceTime > targetTime;
            } else if (FPolicy == opAskUser) {
                if (FYesToAll)
                    replace = true;
                else if (FNoToAll)
                    replace = false;
                else {
                    switch (Ask(from, sourceTime, to, targetTime)) {
                    case mrYesToAll: FYesToAll = true; replace = true; break;
                    case mrNoToAll: FNoToAll = true; break;
                    case mrYes: replace = true; break;
                    case mrNo: break;
                    default: return false; // Cancel stops the walk
                    }
                }
            }
            // Keeping the existing file is a normal outcome, so the walk continues.
            if (!replace)
                return true;
        }
        QString error;
        // The owner's write bit is added only when the caller asked for it and the source lacks
        // it.
        if (!CopyOneFile(from, to, FClearReadOnly && !(QFileInfo(from).permissions() & QFile::WriteOwner), &error))
            FOutcome.Failures << error;
        return true;
    }

    // Local time in the short format of the default locale, for the question to the user.
    static QString Stamp(const QDateTime& time)
    {
        QLocale locale;
        const QDateTime local = time.toLocalTime();
        return locale.toString(local.date(), QLocale::ShortFormat) + u' '
               + locale.toString(local.time(), QLocale::ShortFormat);
    }

    int Ask(const QString& from, const QDateTime& sourceTime, const QString& to, const QDateTime& targetTime)
    {
        TTaskDialogSpec spec;
        spec.Title = QStringLiteral("Confirm");
        spec.MainIcon = TTaskIcon::Question;
        spec.Content = QStringLiteral("Replace ") + QDir::toNativeSeparators(to) + QStringLiteral(" created ")
                       + Stamp(targetTime) + QStringLiteral("\nwith ") + QDir::toNativeSeparators(from)
                       + QStringLiteral(" created ") + Stamp(sourceTime);
        spec.Buttons = tbYes | tbNo | tbCancel | tbNoToAll | tbYesToAll;
        return Dialogs().ShowTaskDialog(spec).Result;
    }

    // FMask is the parsed mask; FMaskText keeps its wording for the error message.
    TFileMask FMask;
    QString FMaskText;
    int FPolicy;
    bool FRecurse, FFlatten, FClearReadOnly;
    std::unique_ptr<TWalkGuard> FGuard;
    // A reference to the caller's object, which must outlive the walk.
    TCopyFolderOutcome& FOutcome;
    // Set at the level where the walk ends; each outer level sees false from its inner call and
    // sets it too.
    bool FStopped = false;
    bool FYesToAll = false; // the answers live for one call
    bool FNoToAll = false;
};
} // namespace

bool CopyFolder(const QString& source, const QString& target, const QString& mask, int policy, bool recurse,
                bool flatten, bool clearReadOnly, TCopyFolderOutcome* outcome)
{
    TCopyFolderOutcome local;
    TCopyFolderOutcome& out = outcome ? *outcome : local;
    // Clears what an earlier call left in the caller's object.
    out = {};
    TCopyFolderWalk walk(mask, policy, recurse, flatten, clearReadOnly, out);
    // The result is false after Cancel, an invalid mask or a folder that could not be created. It
    // can be true although single files failed, so a caller has to look at Failures as well.
    return walk.Walk(source, target);
}
