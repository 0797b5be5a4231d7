/*
 * Turns the text typed as a project name into a file path and settles, through message boxes,
 * whether the window may close with it. NewProjectOk works in a fixed order: it refuses a blank
 * name, lets NewProjectFileName build the path, then asks about an existing file or a missing
 * folder. No project file is written here; creating the folder is the one change made on disk.
 */
#include "app/NewProject.h"

#include <QDir>
#include <QFileInfo>

#include "platform/DmDialogs.h"
#include "platform/FileUtils.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

namespace {
int MessageBox(const QString& text, TTaskIcon icon, int buttons)
{
    TTaskDialogSpec spec;
    spec.Title = QStringLiteral("Korvanta Lumidesk");
    spec.Content = text;
    spec.MainIcon = icon;
    spec.Buttons = buttons;
    return Dialogs().ShowTaskDialog(spec).Result;
}
} // namespace

QString NewProjectFileName(const QString& name)
{
    QString file = ForceExtension(name.trimmed(), QStringLiteral(".lmdk"));
    // The name "demo" has become "demo.lmdk" by now and goes into "Projects/"; "sub/demo" contains
    // a slash and keeps its own folder.
    if (!file.contains(u'/') && !file.contains(u'\\'))
        file = TProgramFolder::File(QStringLiteral("Projects/")) + file;
    return file;
}

bool NewProjectOkEnabled(const QString& name)
{
    // Blanks are not trimmed here, so a name of blanks enables OK and is turned away by
    // NewProjectOk.
    return !name.isEmpty() && name.compare(QLatin1String("Custom"), Qt::CaseInsensitive) != 0;
}

int NewProjectOk(QString& name)
{
    if (name.trimmed().isEmpty()) {
        MessageBox(QStringLiteral("Project file not selected"), TTaskIcon::Information, tbOk);
        return mrNone;
    }
    // Written back before the questions, so the caller holds the full path even after mrCancel.
    name = NewProjectFileName(name);
    const QFileInfo info(name);
    if (info.exists()) {
        const int answer = MessageBox(QStringLiteral("Project ") + name + QStringLiteral(" already exists. Do you want to overwrite it?"),
                                      TTaskIcon::Warning, tbYes | tbNo);
        return answer == mrYes ? mrOk : mrCancel;
    }
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir()) {
        const int answer = dmDialogs().ShowConfirmation(
            QStringLiteral("Directory \"") + folder + QStringLiteral("\" does not exist."),
            QStringLiteral("Do you want Lumidesk to create it?"),
            QStringLiteral("Lumidesk will create designated directory and project file."));
        if (answer != mrYes)
            return mrCancel;
        // mkpath also creates missing parent folders.
        if (!QDir().mkpath(folder)) {
            dmDialogs().ShowError(QStringLiteral("Folder not created."),
                                  QStringLiteral("Please check if you have input valid path data."),
                                  QStringLiteral("Some of the common mistakes are wrong drive labeling, use of the invalid path characters (*, /, : ...etc)"));
            return mrCancel;
        }
    }
    return mrOk;
}
