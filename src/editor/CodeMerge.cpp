#include "editor/CodeMerge.h"

#include "platform/DmDialogs.h"
#include "platform/Settings.h"
#include "editor/CodeFolders.h"
#include "editor/CompareList.h"
#include "editor/UnMerge.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

TCodeFolders PrepareCodeFolders(const QString& projectFileName, const QString& compilerName,
                                const QString& sourceFileExt)
{
    if (!ProgramSettings().GetCodeMergeEnabled() || projectFileName.isEmpty() || !IsPlainFolderName(compilerName))
        return {};
    const QFileInfo projectFile(projectFileName);
    TCodeFolders folders;
    folders.ProjectName = projectFile.completeBaseName();
    const QString codeFolder = Join(projectFile.absolutePath(), folders.ProjectName + QStringLiteral("_Code"));
    folders.OutputFolder = Join(codeFolder, compilerName) + u'/';
    folders.HistoryFolder = Join(codeFolder, CodeHistory::HistoryName);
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
    } else {
        if (merged) {
            if (ShowAutoMergeMessage(
                    QStringLiteral("LMDK automatically merged external modifications with fresh generated code."),
                    QString()))
                CommitProgramSettings();
        }
        if (!merged && QFileInfo(generated).isDir())
            CopyCodeFiles(generated, oldGenerated, host.SourceFileExt, &errors);
        list.HidePanel();
    }
    ReportErrors(QStringLiteral("The code history could not be updated."), errors);
    return merged;
}
