/*
 * Keeps named window arrangements as one file per name and runs the questions and error messages
 * around saving, loading and deleting them. Text names the layout that a command acts on and Names
 * mirrors the files found by LoadList, so LoadList has to run first for the overwrite question to
 * know the existing layouts. Saves go through WriteLayout, which checks the name and makes the
 * folder. The arrangement bytes are passed on without being looked at, and OnLastLayout is told
 * only after a save or load has succeeded.
 */
#include "app/Layouts.h"

#include <QDir>
#include <QFileInfo>

#include "platform/AtomicFile.h"
#include "platform/DmDialogs.h"
#include "platform/Dialogs.h"

namespace {
const QString Q = QStringLiteral("\"");

QString Quoted(const QString& text)
{
    return Q + text + Q;
}
} // namespace

TLayoutStore::TLayoutStore(QString programFolder) : FProgramFolder(std::move(programFolder)) {}

bool TLayoutStore::IsDefault(const QString& name)
{
    return name.compare(QStringLiteral("Default"), Qt::CaseInsensitive) == 0;
}

bool TLayoutStore::IsSafeName(const QString& name)
{
    // The name is joined straight into a path by FileOf, so anything that could lead to another
    // folder or cut the path short is refused here.
    return !name.trimmed().isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."))
        && !name.contains(QChar(0));
}

QString TLayoutStore::Folder() const
{
    return FProgramFolder + QStringLiteral("/Layouts");
}

QString TLayoutStore::FileOf(const QString& name) const
{
    return Folder() + u'/' + name + QStringLiteral(".dat");
}

void TLayoutStore::LoadList(const QString& lastLayout)
{
    Names.clear();
    const QFileInfoList files = QDir(Folder()).entryInfoList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    for (const QFileInfo& f : files) {
        // Only the last suffix is dropped, so "wide.v2.dat" is listed as "wide.v2" and FileOf
        // leads back to the same file.
        QString name = f.completeBaseName();
        if (!name.isEmpty())
            Names << name;
    }
    // With no last layout given, the present text is kept if it is still listed. When neither the
    // wanted name nor "Default" is in the list, Text stays as it was.
    QString wanted = lastLayout.isEmpty() ? Text : lastLayout;
    if (Names.contains(wanted))
        Text = wanted;
    else if (Names.contains(QStringLiteral("Default")))
        Text = QStringLiteral("Default");
}

void TLayoutStore::RefuseSystemLayout()
{
    dmDialogs().ShowError(QStringLiteral("Cannot delete system section"), QStringLiteral("Cannot delete system section"),
                          QStringLiteral("System section cannot be deleted."));
}

void TLayoutStore::ReportFailure(const QString& verb, const QString& name)
{
    dmDialogs().ShowError(QStringLiteral("File not accessible"), QStringLiteral("Failed to ") + verb + u' ' + Quoted(name),
                          QStringLiteral("Error occured in attempt to ") + verb + u' '
                              + Quoted(QDir::toNativeSeparators(FileOf(name))));
}

// A name that is not in the list passes without a question, since for Save it is a new layout with
// nothing to lose. Remove therefore has to check the list again itself. The verb arrives
// capitalised for the heading and is put in lower case inside the sentence.
bool TLayoutStore::ConfirmChange(const QString& name, const QString& verb, const QString& detail)
{
    if (IsDefault(name)) {
        RefuseSystemLayout();
        return false;
    }
    if (!Names.contains(name))
        return true;
    const int answer = dmDialogs().ShowConfirmation(verb + u' ' + Quoted(name) + u'?',
                                                    QStringLiteral("Do you want to ") + verb.toLower() + u' ' + Quoted(name) + u'?',
                                                    detail);
    return answer == mrYes;
}

// The error pointer may be null: Save passes none because it reports through ReportFailure, while
// SaveOnClose shows the text to the user.
bool TLayoutStore::WriteLayout(const QString& name, const QByteArray& state, QString* error)
{
    if (!IsSafeName(name)) {
        if (error)
            *error = QStringLiteral("The layout name is not a valid file name.");
        return false;
    }
    if (!QDir().mkpath(Folder())) {
        if (error)
            *error = QStringLiteral("The folder could not be created.");
        return false;
    }
    return WriteFileAtomic(FileOf(name), state, error);
}

bool TLayoutStore::Save(const QByteArray& state)
{
    // A copy is taken so that the question, the file and the list entry all concern the same name,
    // even if Text changes while a dialog is open.
    const QString name = Text;
    if (!ConfirmChange(name, QStringLiteral("Overwrite"),
                       QStringLiteral("You are trying to modify an existing layout. If you choose \"Yes\", the old layout "
                                      "will be replaced by the new one. Choose \"No\" to keep the old layout intact.")))
        return false;
    if (!WriteLayout(name, state, nullptr)) {
        ReportFailure(QStringLiteral("save"), name);
        return false;
    }
    if (OnLastLayout)
        OnLastLayout(name);
    if (!Names.contains(name))
        Names << name;
    return true;
}

bool TLayoutStore::Load(const std::function<bool(const QByteArray&)>& apply)
{
    const QString name = Text;
    // An unusable name and a missing file both end quietly here; from this point on a failure is
    // shown to the user. "Default" is not refused, as loading changes no file.
    if (!IsSafeName(name) || !QFileInfo(FileOf(name)).isFile())
        return false;
    QByteArray state;
    if (!ReadFileBytes(FileOf(name), state, nullptr, 16 * 1024 * 1024) || !apply || !apply(state)) {
        ReportFailure(QStringLiteral("load"), name);
        return false;
    }
    if (OnLastLayout)
        OnLastLayout(name);
    return true;
}

bool TLayoutStore::Remove()
{
    const QString name = Text;
    if (!ConfirmChange(name, QStringLiteral("Delete"),
                       QStringLiteral("You are trying to delete existing layout. If you choose \"Yes\", the layout will be "
                                      "permanently deleted. Choose \"No\" to keep the layout.")))
        return false;
    // An unlisted name got through ConfirmChange unasked and ends here as a reported failure. The
    // file is deleted last in the chain, and the list changes only once that has worked.
    if (!Names.contains(name) || !IsSafeName(name) || !QFile::remove(FileOf(name))) {
        ReportFailure(QStringLiteral("delete"), name);
        return false;
    }
    Names.removeAll(name);
    if (!Names.isEmpty())
        Text = Names.first();
    return true;
}

// Overwrites an existing layout without asking, unlike Save, and leaves Names untouched. Returning
// true also covers the cases where there was nothing to write.
bool TLayoutStore::SaveOnClose(const QByteArray& state)
{
    const QString name = Text;
    // No layout chosen (the box is empty where no layout could be laid down): nothing to keep.
    if (IsDefault(name) || name.trimmed().isEmpty())
        return true;
    QString error;
    if (WriteLayout(name, state, &error)) {
        if (OnLastLayout)
            OnLastLayout(name);
        return true;
    }
    dmDialogs().ShowError(QStringLiteral("File not accessible."), Quoted(name) + QStringLiteral(" could not be accessed"),
                          QStringLiteral("IDE attempted to write settings to ") + Quoted(QDir::toNativeSeparators(FileOf(name)))
                              + QStringLiteral(".\r\nThe following error occured: ") + Quoted(error));
    return false;
}
