/*
 * Leads the user through the backup and conversion of a project file. UpgradeProjectFile hands the
 * converter a callback that asks about the backup; a yes starts the folder loop, which tries
 * BackupProjectTo until a copy succeeds or the user gives up. Giving up travels back through
 * cancelled and makes the callback return false.
 */
#include "project/ProjectBackup.h"

#include "platform/DmDialogs.h"
#include "platform/FileUtils.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

int MessageBox(const QString& text, TTaskIcon icon, int buttons)
{
    TTaskDialogSpec spec;
    spec.Title = QCoreApplication::applicationName();
    spec.Content = text;
    spec.MainIcon = icon;
    spec.Buttons = buttons;
    return Dialogs().ShowTaskDialog(spec).Result;
}

} // namespace

int BackupProjectTo(const QString& fileName, const QString& folder)
{
    const QFileInfo file(fileName);
    // Cuts only the last suffix: "a.b.lmdk" gives "a.b", and so the code folder "a.b_Code".
    const QString name = file.completeBaseName();
    if (fileName.isEmpty() || name.isEmpty() || folder.isEmpty())
        return 1;
    const QString target = QDir(folder).filePath(file.fileName());
    // Also true when the chosen folder is the project's own, as the target is then the project
    // file itself.
    if (QFileInfo::exists(target)) {
        const int answer = dmDialogs().ShowConfirmation(
            QStringLiteral("File already exists"),
            QStringLiteral("File ") + file.fileName() +
                QStringLiteral(" already exists in folder. Do you want to override it?"),
            QStringLiteral("It is higly recomened to choose diferent desination folder."));
        if (answer != mrYes)
            return 1;
    }
    // A file is not copied onto itself; that case counts as done and goes on to the code folder.
    if (QFileInfo(target).absoluteFilePath() != file.absoluteFilePath() && !CopyFileShell(fileName, target))
        return 1;
    const QString codeFolder = QDir(file.absolutePath()).filePath(name + QStringLiteral("_Code"));
    if (!QFileInfo(codeFolder).isDir())
        return 0; // nothing more to copy
    TCopyFolderOutcome outcome;
    const bool walked = CopyFolder(codeFolder, QDir(folder).filePath(name + QStringLiteral("_Code")),
                                   QStringLiteral("*.*"), opReplaceIfNewer, true, false, true, &outcome);
    // A completed walk is not enough: a single file that failed to copy makes the backup fail. The
    // project file copied before stays in the folder.
    return walked && outcome.Error.isEmpty() && outcome.Failures.isEmpty() ? 0 : 1;
}

// Sets cancelled only to true and leaves it alone on success, so the caller must clear it first.
void BackupOldProject(const QString& fileName, bool& cancelled)
{
    for (;;) {
        const QString folder = Dialogs().GetExistingDirectory(QStringLiteral("Select backup folder"),
                                                              QFileInfo(fileName).absolutePath());
        if (folder.isEmpty()) {
            dmDialogs().ShowInformation(
                QStringLiteral("Backup canceled."),
                QStringLiteral("You have choosed to cancel backup. Importing project will be also canceled. "),
                QStringLiteral("Try to open project again."));
            cancelled = true;
            return;
        }
        // Any failure leads to the same warning and another choice of folder, including a No to
        // replacing the existing file.
        if (BackupProjectTo(fileName, folder) == 0) {
            MessageBox(QStringLiteral("Backup complete successfully."), TTaskIcon::Information, tbOk);
            return;
        }
        MessageBox(QStringLiteral("Can not backup over existing project. Choose another folder."), TTaskIcon::Warning,
                   tbOk);
    }
}

int UpgradeProjectFile(const QString& fileName, bool& cancelled, bool silent, bool offerBackup,
                       const TUpgradeEnv& env, QString* error)
{
    cancelled = false;
    // Returns whether to go on. Answering No to the backup still gives true; only an abandoned
    // folder choice gives false.
    auto offer = [&]() {
        if (silent || !offerBackup || QFileInfo(fileName).suffix() != QLatin1String("lmdk") ||
            !fileName.endsWith(QLatin1String(".lmdk")))
            return true;
        const int answer = MessageBox(QStringLiteral("Lumidesk") + QStringLiteral(" has detected old project file below ") +
                                          QStringLiteral("3.9.0.0") +
                                          QStringLiteral(" version. Would you like to backup the old project before "
                                                         "coverting to new version?"),
                                      TTaskIcon::Warning, tbYes | tbNo);
        if (answer == mrYes)
            BackupOldProject(fileName, cancelled);
        return !cancelled;
    };
    // The callback refers to this function's locals, so it must not be kept beyond this call.
    const TUpgradeOutcome outcome = UpgradeProjectFileLines(fileName, env, offer);
    if (error)
        *error = outcome.Error;
    return outcome.Result;
}
