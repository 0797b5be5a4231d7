#include "editor/CodeMerge.h"

#include "platform/DmDialogs.h"
#include "platform/Settings.h"
#include "editor/CodeFolders.h"
#include "editor/CompareList.h"
#include "editor/UnMerge.h"
#include "platform/AtomicFile.h"
#include "platform/ContentDigest.h"
#include "platform/KnownFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

QString Join(const QString& folder, const QString& name)
{
    return folder + u'/' + name;
}

QString WithoutTrailingSeparator(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    return folder;
}

// A compiler name becomes one folder name: nothing that could lead out of the code folder.
bool IsPlainFolderName(const QString& name)
{
    return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QChar(0));
}

// Two regular files of the same bytes (false when either cannot be read).
bool SameFileBytes(const QString& a, const QString& b)
{
    const QFileInfo infoA(a), infoB(b);
    if (!infoA.isFile() || !infoB.isFile() || infoA.size() != infoB.size())
        return false;
    QFile fileA(a), fileB(b);
    if (!fileA.open(QIODevice::ReadOnly) || !fileB.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = fileA.readAll();
    return bytes.size() == infoA.size() && fileB.readAll() == bytes;
}

void ReportErrors(const QString& instruction, const QStringList& errors)
{
    if (errors.isEmpty())
        return;
    dmDialogs().ShowError(instruction, errors.join(QStringLiteral("\r\n")), QString());
}

// Asks whether to merge the listed files by hand (or says that the merge went without), as the merge's end.
// Returns the answer (mrYes, mrNo) when files are listed, else 0.
int AskAboutManualMerge(ICompareList& list, bool merged)
{
    if (list.ComparisonCount() > 0) {
        const QString instruction =
            merged ? QStringLiteral("Code has been automatically merged with external modifications.") : QString();
        const QString content =
            QStringLiteral("Part of external modified code need to be merged manually,if you do not merge "
                           "modification will be lost\r\nDo you want to merge it manually?");
        const int answer = AskRememberedQuestion(TRememberedQuestion::MergeManually, instruction, content, QString());
        CommitProgramSettings();
        if (answer == mrYes) {
            list.ShowPanel();
            if (list.ComparisonCount() == 1)
                list.OpenComparison(0);
        }
        return answer;
    }
    if (merged) {
        if (ShowAutoMergeMessage(QStringLiteral("LMDK automatically merged external modifications with fresh generated code."),
                                 QString()))
            CommitProgramSettings();
    }
    list.HidePanel();
    return 0;
}

// What the merge leaves for the next one, in "History/Modified": the compiler whose generation wrote the history
// (the history is that compiler's), the files whose conflicts are still open (with the digest of the merged file
// the output folder got: while it holds those bytes the user has not touched the file since, and the user's
// version of the conflict is the one in "Modified"), the files whose conflicts the user settled (their changes of
// lines the generation leaves as they are stand from then on), and the files whose edits were kept in "Modified"
// while the report that names them has not been shown yet.
struct TMergeState {
    QString Owner;
    QHash<QString, QByteArray> Pending;
    QSet<QString> Settled;
    QStringList Unshown;
    bool Empty() const { return Owner.isEmpty() && Pending.isEmpty() && Settled.isEmpty() && Unshown.isEmpty(); }
};

const QByteArray MergeStateHead = "lumidesk merge state 1";

// The file is outside input: its names are only ever compared with the names of the generation's files.
TMergeState ReadMergeState(const QString& path)
{
    TMergeState state;
    QByteArray text;
    if (!IsRegularFile(path) || !ReadFileBytes(path, text, nullptr, 1024 * 1024))
        return state;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.value(0) != MergeStateHead)
        return state;
    for (const QByteArray& line : lines.mid(1)) {
        const QList<QByteArray> fields = line.split('\t');
        const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.value(1)));
        if (fields.size() == 3 && fields[0] == "pending")
            state.Pending.insert(name, fields[2]);
        else if (fields.size() == 2 && fields[0] == "settled")
            state.Settled.insert(name);
        else if (fields.size() == 2 && fields[0] == "owner")
            state.Owner = name;
        else if (fields.size() == 2 && fields[0] == "unshown" && !state.Unshown.contains(name))
            state.Unshown << name;
    }
    return state;
}

QByteArray MergeStateText(const TMergeState& state)
{
    QByteArray text = MergeStateHead + '\n';
    if (!state.Owner.isEmpty())
        text += "owner\t" + state.Owner.toUtf8().toPercentEncoding() + '\n';
    QStringList pending = state.Pending.keys(), settled(state.Settled.begin(), state.Settled.end());
    pending.sort();
    settled.sort();
    for (const QString& name : pending)
        text += "pending\t" + name.toUtf8().toPercentEncoding() + '\t' + state.Pending.value(name) + '\n';
    for (const QString& name : settled)
        text += "settled\t" + name.toUtf8().toPercentEncoding() + '\n';
    for (const QString& name : state.Unshown)
        text += "unshown\t" + name.toUtf8().toPercentEncoding() + '\n';
    return text;
}

enum class TRead { Missing, Read, Failed };

// A file of the history or of the output folder: missing, read, or not readable (a folder, a pipe or a device is
// never read: error says so, naming the file).
TRead ReadIfThere(const QString& path, QByteArray& bytes, QString& error)
{
    bytes.clear();
    if (!QFileInfo(path).exists())
        return TRead::Missing;
    QString why;
    if (ReadKnownFile(path, bytes, &why))
        return TRead::Read;
    error = QStringLiteral("Cannot read \"%1\": %2").arg(QDir::toNativeSeparators(path), why);
    return TRead::Failed;
}

// Equal bytes. The files known to hold the same bytes share one array (KnownFileHolds): those compare at once.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

bool EndsWithAny(const QString& name, const QStringList& endings)
{
    return std::any_of(endings.begin(), endings.end(),
                       [&name](const QString& end) { return name.endsWith(end, Qt::CaseInsensitive); });
}

} // namespace

QStringList CodeMergeFileNames(const QString& projectName, const QString& sourceFileExt, bool mergeResources)
{
    QStringList names;
    names << projectName + QStringLiteral("_main") + sourceFileExt;
    if (mergeResources)
        names << projectName + QStringLiteral("_resources") + sourceFileExt;
    if (sourceFileExt.compare(QLatin1String(".c"), Qt::CaseInsensitive) == 0) {
        names << projectName + QStringLiteral("_objects.h");
        names << projectName + QStringLiteral("_resources.h");
    } else {
        names << projectName + QStringLiteral("_objects") + sourceFileExt;
    }
    names << projectName + QStringLiteral("_driver") + sourceFileExt;
    return names;
}

bool RunCodeMerge(const QString& projectName, const QString& oldFolder, const QString& modifiedFolder,
                  const QString& outputFolder, const TCodeMergeHost& host, QStringList* errors)
{
    TRecordingCompareList unlisted;
    ICompareList& list = host.CompareList ? *host.CompareList : unlisted;
    list.ClearComparisons();
    const QString output = WithoutTrailingSeparator(outputFolder);
    bool anyChanged = false;
    for (const QString& name : CodeMergeFileNames(projectName, host.SourceFileExt, ProgramSettings().GetMergeResources())) {
        const QString modifiedFile = Join(modifiedFolder, name), outputFile = Join(output, name);
        // The user's copy still as the previous generation wrote it: nothing was edited, the fresh file stands.
        if (SameFileBytes(Join(oldFolder, name), modifiedFile))
            continue;
        auto engine = std::make_unique<TfrmMerge>();
        if (host.ProcessMessages)
            engine->SetProcessMessages(host.ProcessMessages);
        bool changed = false;
        const bool merged = engine->MergeThreeWay(Join(oldFolder, name), modifiedFile, outputFile, changed, true);
        if (errors && !engine->LastError().isEmpty())
            errors->append(engine->LastError());
        if (!merged) {
            TDiff* diff = &engine->NewDiff();
            list.AddComparison(modifiedFile, outputFile, diff, std::move(engine));
        }
        if (changed)
            TouchFile(outputFile);
        anyChanged = anyChanged || changed;
    }
    return anyChanged;
}

TCodeFolders LocateCodeFolders(const QString& projectFileName, const QString& compilerName)
{
    if (!ProgramSettings().GetCodeMergeEnabled() || projectFileName.isEmpty() || !IsPlainFolderName(compilerName))
        return {};
    const QFileInfo projectFile(projectFileName);
    TCodeFolders folders;
    folders.ProjectName = projectFile.completeBaseName();
    const QString codeFolder = Join(projectFile.absolutePath(), folders.ProjectName + QStringLiteral("_Code"));
    folders.OutputFolder = Join(codeFolder, compilerName) + u'/';
    folders.HistoryFolder = Join(codeFolder, CodeHistory::HistoryName);
    return folders;
}

TCodeFolders PrepareCodeFolders(const QString& projectFileName, const QString& compilerName,
                                const QString& sourceFileExt)
{
    const TCodeFolders folders = LocateCodeFolders(projectFileName, compilerName);
    if (!folders.Valid())
        return {};
    const QString codeFolder = QFileInfo(folders.HistoryFolder).absolutePath();
    const QString modified = Join(folders.HistoryFolder, CodeHistory::ModifiedName);

    if (!QFileInfo(folders.HistoryFolder).isDir()) {
        // The first save with merging on: errors here are ignored.
        if (QDir().mkpath(folders.HistoryFolder) && QFileInfo(folders.OutputFolder).isDir()
            && !QFileInfo::exists(Join(codeFolder, CodeHistory::BackupName)))
            CopyCodeFiles(folders.OutputFolder, modified, sourceFileExt);
    }
    if (QFileInfo(Join(folders.HistoryFolder, CodeHistory::GeneratedName)).isDir()) {
        QStringList errors;
        CopyCodeFiles(folders.OutputFolder, modified, sourceFileExt, &errors);
        ReportErrors(QStringLiteral("The user's code could not be copied into the code history."), errors);
    }
    return folders;
}

bool MergeWithExternalEdits(const TCodeFolders& folders, const TCodeMergeHost& host)
{
    if (!ProgramSettings().GetCodeMergeEnabled() || !folders.Valid())
        return false;
    TRecordingCompareList unlisted;
    ICompareList& list = host.CompareList ? *host.CompareList : unlisted;
    TCodeMergeHost mergeHost = host;
    mergeHost.CompareList = &list;

    const QString generated = Join(folders.HistoryFolder, CodeHistory::GeneratedName);
    const QString oldGenerated = Join(folders.HistoryFolder, CodeHistory::OldGeneratedName);
    const QString modified = Join(folders.HistoryFolder, CodeHistory::ModifiedName);
    QStringList errors;

    if (QFileInfo(generated).isDir())
        CopyCodeFiles(generated, oldGenerated, host.SourceFileExt, &errors);
    CopyCodeFiles(folders.OutputFolder, generated, host.SourceFileExt, &errors);
    if (!QFileInfo(modified).isDir()) {
        ReportErrors(QStringLiteral("The code history could not be updated."), errors);
        return false;
    }

    const bool merged = RunCodeMerge(folders.ProjectName, oldGenerated, modified, folders.OutputFolder, mergeHost,
                                     &errors);
    if (host.LoadGeneratedCodeView)
        host.LoadGeneratedCodeView();

    if (list.ComparisonCount() == 0 && !merged && QFileInfo(generated).isDir())
        CopyCodeFiles(generated, oldGenerated, host.SourceFileExt, &errors);
    AskAboutManualMerge(list, merged);
    ReportErrors(QStringLiteral("The code history could not be updated."), errors);
    return merged;
}

bool PlanCodeMerge(const TCodeFolders& folders, const QString& sourceFileExt, ICodeFileSet& output,
                   TCodeMergePlan& plan, QString* error, const std::function<void()>& processMessages)
{
    plan = {};
    if (!ProgramSettings().GetCodeMergeEnabled() || !folders.Valid())
        return true;
    const QString out = QDir::cleanPath(WithoutTrailingSeparator(folders.OutputFolder));
    const QString codeFolder = QFileInfo(folders.HistoryFolder).absolutePath();
    const QString generated = Join(folders.HistoryFolder, CodeHistory::GeneratedName);
    const QString oldGenerated = Join(folders.HistoryFolder, CodeHistory::OldGeneratedName);
    const QString modified = Join(folders.HistoryFolder, CodeHistory::ModifiedName);
    // After a change of compiler or board the new history starts without the output folder's files: with no
    // previous generation to merge against, an output file that differs from the fresh one is kept in "Modified"
    // and named, never written over unseen.
    const bool noBase =
        !QFileInfo(generated).isDir() && QFileInfo::exists(Join(codeFolder, CodeHistory::BackupName));
    const QStringList mergedNames =
        CodeMergeFileNames(folders.ProjectName, sourceFileExt, ProgramSettings().GetMergeResources());
    const QString eventsName = folders.ProjectName + QStringLiteral("_events_code") + sourceFileExt;
    // The code files, and the generated files a user may edit that no merge covers.
    const QStringList kept{sourceFileExt,           QStringLiteral(".h"),     QStringLiteral(".kcpar"),
                           QStringLiteral(".kppar"), QStringLiteral(".kbpar"), QStringLiteral(".cfg"),
                           QStringLiteral(".kcppi")};
    const TMergeState state = ReadMergeState(Join(modified, MergeStateName));
    TMergeState next;

    struct TFile {
        QString Name, Path;
        QByteArray Fresh, Previous, User, UserCopy, Merged;
        bool HasPrevious = false, HasUser = false, WriteUserCopy = false, IsMerged = false;
    };
    std::vector<TFile> files;
    QString why;
    const auto failed = [&] {
        if (error)
            *error = why;
        plan = {};
        return false;
    };
    for (const QString& path : output.Paths()) {
        if (!path.startsWith(out + u'/'))
            continue;
        TFile f;
        f.Path = path;
        f.Name = path.mid(out.size() + 1);
        if (!EndsWithAny(f.Name, kept))
            continue;
        // The history holds regular files only: anything else under a code file's name is refused, never opened.
        for (const QString& history : {generated, oldGenerated, modified}) {
            const QFileInfo info(Join(history, f.Name));
            if ((info.exists() || info.isSymLink()) && !info.isFile()) {
                why = QStringLiteral("Cannot write \"%1\": %2").arg(QDir::toNativeSeparators(info.filePath()), NotRegularFileText());
                return failed();
            }
        }
        f.Fresh = output.Bytes(path);
        const TRead previous = ReadIfThere(Join(generated, f.Name), f.Previous, why);
        if (previous == TRead::Failed)
            return failed();
        f.HasPrevious = previous == TRead::Read;
        const TRead user = ReadIfThere(path, f.User, why);
        if (user == TRead::Failed)
            return failed();
        f.HasUser = user == TRead::Read;
        files.push_back(std::move(f));
    }

    for (TFile& f : files) {
        f.UserCopy = f.User;
        if (mergedNames.contains(f.Name) && !noBase) {
            f.IsMerged = true;
            // The file as the last generation wrote it: the copy in "Modified" (of kept edits, or of an earlier
            // edit) stays as it is.
            const bool touched = !f.HasPrevious || !SameBytes(f.User, f.Previous);
            // A conflict still open, the file untouched since: the user's version of it is the copy in "Modified".
            const auto pending = state.Pending.constFind(f.Name);
            const bool untouched =
                f.HasUser && pending != state.Pending.cend() && MatchesChangeDigest(f.User, pending.value());
            if (untouched) {
                QByteArray version;
                const TRead read = ReadIfThere(Join(modified, f.Name), version, why);
                if (read == TRead::Failed)
                    return failed();
                if (read == TRead::Read)
                    f.User = version;
            }
            // The file edited while its conflict was open, the user's versions of the conflict not taken into it
            // (as the merge editor saves it once they are): they go into the user's file again and stay a
            // conflict, never dropped.
            bool versionsLeft = false;
            if (f.HasUser && !untouched && f.HasPrevious && state.Pending.contains(f.Name)) {
                QByteArray version;
                const TRead read = ReadIfThere(Join(modified, f.Name), version, why);
                if (read == TRead::Failed)
                    return failed();
                if (read == TRead::Read) {
                    TfrmMerge carry;
                    bool carried = false, merged = false;
                    carry.MergeTexts(&f.Previous, &version, &f.User, carried, merged);
                    if (merged && carry.Out2Bytes() != f.User) {
                        f.User = carry.Out2Bytes();
                        versionsLeft = true;
                    }
                }
            }
            TfrmMerge engine;
            if (processMessages)
                engine.SetProcessMessages(processMessages);
            // The user saved the file after its conflict was listed, or settled it earlier.
            const bool settled = !versionsLeft
                                 && (state.Settled.contains(f.Name)
                                     || (f.HasUser && !untouched && state.Pending.contains(f.Name)));
            engine.SetKeepUserChanges(settled);
            bool changed = false, merged = false;
            // The user's file as the last generation wrote it: the fresh file stands, nothing to merge.
            const bool clean = (f.HasPrevious && f.HasUser && SameBytes(f.User, f.Previous))
                               || engine.MergeTexts(f.HasPrevious ? &f.Previous : nullptr,
                                                    f.HasUser ? &f.User : nullptr, &f.Fresh, changed, merged);
            if (merged) {
                f.Merged = engine.Out1Bytes();
                f.UserCopy = engine.Out2Bytes();
                output.SetBytes(f.Path, f.Merged);
                if (!clean) {
                    plan.Conflicts << f.Path;
                    next.Pending.insert(f.Name, ChangeDigest(f.Merged));
                }
            } else {
                f.UserCopy = f.User;
            }
            if (settled && changed)
                next.Settled.insert(f.Name);
            if (changed) {
                plan.Merged = true;
                plan.Changed << f.Path;
            }
            f.WriteUserCopy = f.HasUser && (touched || untouched);
        } else if (f.HasUser) {
            // No merge covers the file, or there is nothing to merge against: an edit since the last generation
            // (without one, a file that differs from the fresh one) is kept in "Modified" until the next edit.
            const bool edited = !SameBytes(f.User, f.HasPrevious ? f.Previous : f.Fresh);
            if (edited && !SameBytes(f.User, f.Fresh)) {
                f.WriteUserCopy = true;
                if (f.Name != eventsName)
                    plan.Kept << f.Path;
            }
        }
    }
    // Kept edits whose report was never shown (the program ended first) are named again while their copy stands.
    for (const QString& name : state.Unshown) {
        const QString path = out + u'/' + name, copy = Join(modified, name);
        const auto f = std::find_if(files.begin(), files.end(), [&name](const TFile& file) { return file.Name == name; });
        const bool replaced = f != files.end() && f->WriteUserCopy;
        if (!plan.Kept.contains(path) && !replaced && QDir::cleanPath(copy).startsWith(QDir::cleanPath(modified) + u'/')
            && IsRegularFile(copy))
            plan.Kept << path;
    }
    next.Owner = QFileInfo(out).fileName();
    for (const QString& path : plan.Kept)
        next.Unshown << path.mid(out.size() + 1);

    QSet<QString> folderNames;
    for (TFile& f : files) {
        folderNames.insert(QFileInfo(f.Name).path());
        if (f.WriteUserCopy)
            output.SetBytes(Join(modified, f.Name), f.UserCopy);
        // The previous generation is the ancestor of a merge; without user edits the fresh one takes its place.
        if (f.HasPrevious)
            output.SetBytes(Join(oldGenerated, f.Name), plan.Merged || !plan.Conflicts.isEmpty() ? f.Previous : f.Fresh);
        output.SetBytes(Join(generated, f.Name), f.Fresh);
    }
    if (!next.Empty() || QFileInfo::exists(Join(modified, MergeStateName)))
        output.SetBytes(Join(modified, MergeStateName), MergeStateText(next));
    for (const QString& history : {generated, oldGenerated, modified})
        for (const QString& sub : folderNames)
            if (!QDir().mkpath(QDir::cleanPath(Join(history, sub)))) {
                why = QStringLiteral("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(Join(history, sub)));
                return failed();
            }
    plan.CodeFolder = codeFolder;
    plan.Folders = folders;
    plan.SourceFileExt = sourceFileExt;
    return true;
}

bool FinishCodeMerge(const TCodeMergePlan& plan, const TCodeMergeHost& host)
{
    if (!plan.Active())
        return false;
    TRecordingCompareList unlisted;
    ICompareList& list = host.CompareList ? *host.CompareList : unlisted;
    list.ClearComparisons();
    const QString out = QDir::cleanPath(WithoutTrailingSeparator(plan.Folders.OutputFolder));
    const QString modified = Join(plan.Folders.HistoryFolder, CodeHistory::ModifiedName);
    for (const QString& path : plan.Changed)
        TouchFile(path);
    QStringList errors;
    for (const QString& path : plan.Conflicts) {
        auto engine = std::make_unique<TfrmMerge>();
        if (host.ProcessMessages)
            engine->SetProcessMessages(host.ProcessMessages);
        if (!engine->LoadFirstFile(Join(modified, path.mid(out.size() + 1))) || !engine->LoadSecondFile(path))
            errors << engine->LastError();
        engine->NewDiff().Execute(engine->Hashes1(), engine->Hashes2());
        TDiff* diff = &engine->NewDiff();
        const QString left = engine->FileName1(), right = engine->FileName2();
        list.AddComparison(left, right, diff, std::move(engine));
    }
    if (host.LoadGeneratedCodeView)
        host.LoadGeneratedCodeView();
    if (AskAboutManualMerge(list, plan.Merged) == mrNo) {
        // Not merged by hand: the conflicts are given up, as the question says; settled files stay settled.
        TMergeState state = ReadMergeState(Join(modified, MergeStateName));
        if (!state.Pending.isEmpty()) {
            state.Pending.clear();
            QString why;
            if (!WriteFileAtomic(Join(modified, MergeStateName), MergeStateText(state), &why))
                errors << why;
        }
    }
    ReportErrors(QStringLiteral("The code history could not be updated."), errors);
    return plan.Merged;
}

bool KeptEditsShown(const TCodeMergePlan& plan)
{
    if (!plan.Active() || plan.Kept.isEmpty())
        return true;
    const QString path = Join(Join(plan.Folders.HistoryFolder, CodeHistory::ModifiedName), MergeStateName);
    TMergeState state = ReadMergeState(path);
    if (state.Unshown.isEmpty())
        return true;
    state.Unshown.clear();
    return WriteFileAtomic(path, MergeStateText(state));
}

QString RecordedHistoryCompiler(const QString& historyFolder)
{
    return ReadMergeState(Join(Join(historyFolder, CodeHistory::ModifiedName), MergeStateName)).Owner;
}

QStringList KeptEditsReport(const TCodeMergePlan& plan)
{
    QStringList lines;
    const QString out = QDir::cleanPath(WithoutTrailingSeparator(plan.Folders.OutputFolder));
    const QString modified = Join(plan.Folders.HistoryFolder, CodeHistory::ModifiedName);
    for (const QString& path : plan.Kept)
        lines << QStringLiteral("Your edits of \"%1\" are not merged into the fresh file; your copy is kept in \"%2\".")
                     .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(Join(modified, path.mid(out.size() + 1))));
    return lines;
}
