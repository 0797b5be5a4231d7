/*
 * Keeps the user's own objects as component text, one ".lmo" file each, in a folder below the
 * library folder; the file's base name is the object's caption. Nothing is cached: Load reads the
 * folder anew on each call, so a change on disk shows at the next Load. Import copies a file in
 * and AddObject writes new text, and both, like Load, accept only what IsObjectText can parse. The
 * two free functions at the end pick the selected group that may become an object and look up a
 * registered one by name.
 */
#include "app/LibraryObjects.h"

#include "app/MainState.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/DmDialogs.h"
#include "platform/Identifiers.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ComponentText.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString TLibraryStore::Folder() const
{
    return QDir(FLibs).filePath(QStringLiteral("dlib_Default"));
}

QString TLibraryStore::FileOf(const QString& caption) const
{
    return QDir(Folder()).filePath(caption + QStringLiteral(".lmo"));
}

bool TLibraryStore::IsObjectText(const QString& text, QString* error)
{
    TStreamObject object;
    qsizetype pos = 0;
    if (!ReadComponentText(text, pos, object, error))
        return false;
    // A diagram is only the wrapper around an object, so one without children parses well but
    // holds nothing to place. A root of another class is accepted even when it has no children.
    if (object.ClassName == TDiagram::ClassName() && object.Children.isEmpty()) {
        if (error)
            *error = QStringLiteral("The file holds no object.");
        return false;
    }
    return true;
}

QList<TLibraryObject> TLibraryStore::Load() const
{
    QList<TLibraryObject> out;
    const QFileInfoList files =
        QDir(Folder()).entryInfoList({QStringLiteral("*.lmo")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& info : files) {
        QString text;
        // Files that cannot be read or parsed are left out without a message, so one bad file does
        // not keep the others from being listed.
        if (!ReadTextFile(info.filePath(), text) || !IsObjectText(text))
            continue;
        out.append({info.completeBaseName(), text});
    }
    return out;
}

bool TLibraryStore::ImportObject(const QString& fileName) const
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return false;
    QString text, error;
    // The checks run in order and stop at the first failure, so the error shown belongs to the
    // step that failed.
    if (!ReadTextFile(fileName, text, &error) || !IsObjectText(text, &error)) {
        ShowMessageBox(QStringLiteral("Import object"),
                       QStringLiteral("\"%1\" is not an object file.\n%2").arg(QDir::toNativeSeparators(fileName), error),
                       TTaskIcon::Error);
        return false;
    }
    const QString target = QDir(Folder()).filePath(QFileInfo(fileName).fileName());
    if (QFileInfo::exists(target)) {
        TTaskDialogSpec spec;
        spec.Title = QStringLiteral("Import object");
        spec.Content = QStringLiteral("There is already object with this name. Would you like to override it?");
        spec.Buttons = tbYes | tbNo;
        spec.MainIcon = TTaskIcon::Warning;
        if (Dialogs().ShowTaskDialog(spec).Result != mrYes)
            return false;
    }
    QByteArray bytes;
    // The text read above served only for checking; the copy is made from the raw bytes, so
    // encoding and line ends stay as they were. The source is read whole before the target is
    // written, which also covers importing a file that already lies in the library folder.
    if (!ReadFileBytes(fileName, bytes, &error) || !QDir().mkpath(Folder()) || !WriteFileAtomic(target, bytes, &error)) {
        ShowMessageBox(QStringLiteral("Import object"),
                       QStringLiteral("The object could not be copied into the library.\n%1").arg(error),
                       TTaskIcon::Error);
        return false;
    }
    ShowMessageBox(QStringLiteral("Import object"),
                   QStringLiteral("Object succesfuly imported into Lumidesk. Find it on Tools palete."),
                   TTaskIcon::Information);
    return true;
}

bool TLibraryStore::DeleteObject(const QString& caption) const
{
    if (caption.isEmpty())
        return false;
    const int answer = dmDialogs().ShowAddRemoveWarning(
        QStringLiteral("Delete custom object"),
        QStringLiteral("Are you sure you want to delete selected object from tool palete?"),
        QStringLiteral("NOTE: OBJECT WILL BE DELETED PERMANENTLY."));
    if (answer != mrYes)
        return false;
    const QString file = FileOf(caption);
    // A file that is already gone counts as deleted. False thus means an empty caption, a declined
    // question or a file that could not be removed.
    return !QFileInfo::exists(file) || QFile::remove(file);
}

bool TLibraryStore::AddObject(const QString& caption, const QString& text) const
{
    const QString title = QStringLiteral("Add New Object");
    // The caption becomes a file name in FileOf, so it is checked before any path is built from
    // it.
    if (!IsIdentifier(caption)) {
        ShowMessageBox(title,
                       QStringLiteral("\"%1\" is not a valid object name. Use letters, digits and \"_\", starting with "
                                      "a letter or \"_\".")
                           .arg(caption),
                       TTaskIcon::Warning);
        return false;
    }
    QString error;
    if (!IsObjectText(text, &error)) {
        ShowMessageBox(title, QStringLiteral("The object could not be kept.\n%1").arg(error), TTaskIcon::Error);
        return false;
    }
    // Captions that differ only in case name one object.
    QString target = FileOf(caption);
    // With "Gauge.lmo" present and the caption "gauge", target becomes "Gauge.lmo" and the
    // question below is asked even where file names are case-sensitive. On Yes the old file is
    // removed and the text goes to "gauge.lmo". Without this search both files could stand side by
    // side there.
    for (const TLibraryObject& object : Load())
        if (object.Caption.compare(caption, Qt::CaseInsensitive) == 0)
            target = FileOf(object.Caption);
    if (QFileInfo::exists(target)) {
        TTaskDialogSpec spec;
        spec.Title = title;
        spec.Content = QStringLiteral("There is already object with this name. Would you like to override it?");
        spec.Buttons = tbYes | tbNo;
        spec.MainIcon = TTaskIcon::Warning;
        if (Dialogs().ShowTaskDialog(spec).Result != mrYes)
            return false;
        if (QFileInfo(target).completeBaseName() != caption)
            QFile::remove(target); // the object takes the caption as now written
        target = FileOf(caption);
    }
    if (!QDir().mkpath(Folder()) || !WriteTextFile(target, text, &error)) {
        ShowMessageBox(title, QStringLiteral("The object could not be written into the library.\n%1").arg(error),
                       TTaskIcon::Error);
        return false;
    }
    return true;
}

// Gives the selected group only when it is the sole selection and not itself inside another group;
// otherwise null. The result points at the control in the diagram and is not a copy.
TGroupBlock* NewObjectGroup(const TMyScreen* screen)
{
    if (!screen)
        return nullptr;
    const TDiagram& d = *screen->Diagram();
    if (d.SelectedCount() != 1)
        return nullptr;
    TDiagramControl* c = d.Selected(0);
    // The cast below relies on IsGroup having been tested here.
    if (!c->IsGroup() || d.GroupOf(c))
        return nullptr;
    return static_cast<TGroupBlock*>(c);
}

// Compares the full registered name with case and returns the first match, or -1 when there is
// none, so callers must test the result before using it as an index.
int FindRegisteredControlIndex(const QList<TLibraryObject>& registered, const QString& registeredName)
{
    for (int i = 0; i < registered.size(); ++i)
        if (registered[i].RegisteredName() == registeredName)
            return i;
    return -1;
}
