/*
 * Exports a project into another folder and makes the copy refer to its own pictures. The window's
 * edits set two texts and their flags; the button handler checks the paths, runs the export and
 * keeps its result for the message shown afterwards. The export copies the project file first,
 * parses that copy, copies the resource list and code folder, then brings in pictures from
 * elsewhere and rewrites the copy last, once each picture's new path is known. Path comparisons go
 * through one folder-relation helper, which asks the file system before it compares names.
 */
#include "app/ExportProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "app/MainState.h"
#include "app/ProjectLifecycle.h"
#include "editor/BusyCursor.h"
#include "platform/DmDialogs.h"
#include "platform/FileUtils.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ComponentText.h"
#include "project/ProjectNames.h"

namespace {

// Letter case of file names where the file system cannot be asked (an entry that does not exist).
constexpr Qt::CaseSensitivity FileNameCase()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // These systems ignore letter case in file names by default.
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

// The cleaned absolute path; an existing entry by its canonical path (links followed).
QString CleanPath(const QString& path)
{
    // A blank path stays empty instead of turning into a path below the current folder;
    // RelationToFolder takes empty as Apart.
    if (path.trimmed().isEmpty())
        return {};
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Whether two cleaned paths name one entry: the file system decides where both exist.
bool SameEntry(const QString& a, const QString& b)
{
    // The error_code overload reports a missing entry instead of throwing; on an error the
    // decision falls to the names below.
    std::error_code error;
    const bool same = std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                                  std::filesystem::path(QFile::encodeName(b).toStdString()), error);
    if (!error)
        return same;
    return a.compare(b, FileNameCase()) == 0;
}

// The picture path the copy holds for a file below the project's pictures folder: Windows separators, relative
// to the project's folder, as project files hold them.
QString CopyPicturePath(const QString& projectName, const QString& tail)
{
    // For project "Demo" the tail "a/b.bmp" gives ".\Demo_Code\Images\a\b.bmp".
    QString relative = tail;
    relative.replace(u'/', u'\\');
    return QStringLiteral(".\\") + projectName + QStringLiteral("_Code\\Images\\") + relative;
}

// The first property of that name, in any letter case, or null. The pointer leads into the
// object's own list, so it holds only while no property is added or removed.
TStreamValue* FindValue(TStreamObject& object, const QString& name)
{
    for (TStreamProperty& p : object.Properties.Items)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &p.Value;
    return nullptr;
}

const QString PicturePathKey = QStringLiteral("PicturePath");

} // namespace

// -------------------------------------------------------------------------------------------------------------
// Helpers

TFolderRelation RelationToFolder(const QString& path, const QString& folder, QString* tail)
{
    // Cleared before any return, so Apart and Same leave an empty tail.
    if (tail)
        tail->clear();
    const QString p = CleanPath(path);
    const QString f = CleanPath(folder);
    if (p.isEmpty() || f.isEmpty())
        return TFolderRelation::Apart;
    if (SameEntry(p, f))
        return TFolderRelation::Same;
    QStringList below;
    QString up = p;
    // Climbs from the path one folder at a time, collecting the names it leaves. For
    // "/p/Images/a/b.bmp" and folder "/p/Images" the first step keeps "b.bmp" and reaches
    // "/p/Images/a", the second puts "a" in front and reaches the folder: Inside, with tail
    // "a/b.bmp". Comparing whole folders keeps "/p/Images2" from counting as part of "/p/Images".
    for (;;) {
        const QFileInfo info(up);
        const QString parent = info.path();
        // The root is its own parent, which ends the climb.
        if (parent == up || parent.isEmpty() || parent == QLatin1String("."))
            break;
        below.prepend(info.fileName());
        up = parent;
        if (SameEntry(up, f)) {
            if (tail)
                *tail = below.join(u'/');
            return TFolderRelation::Inside;
        }
    }
    return TFolderRelation::Apart;
}

QString FreeFileName(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    QString name = fileName;
    while (QFileInfo::exists(dir.filePath(name))) {
        // Each round adds one character, so a taken name of 255 characters ends the search with an
        // empty result, which the caller treats as a failed copy.
        if (name.size() >= 255)
            return {};
        // Only the last dot counts: "a.b.bmp" becomes "a.b_.bmp", and a name without a dot gets
        // the underscore at its end.
        const qsizetype dot = name.lastIndexOf(u'.');
        name = dot < 0 ? name + u'_' : name.left(dot) + u'_' + name.mid(dot);
    }
    return name;
}

// Looks at the direct children of each diagram. The pointers lead into the given list, so neither
// it nor the children may grow or shrink while they are in use.
QList<TStreamObject*> ImageObjects(QList<TStreamObject>& diagrams)
{
    QList<TStreamObject*> images;
    for (TStreamObject& diagram : diagrams)
        for (TStreamObject& control : diagram.Children)
            if (control.ClassName.compare(QLatin1String("TDgrImage"), Qt::CaseInsensitive) == 0)
                images << &control;
    return images;
}

// -------------------------------------------------------------------------------------------------------------
// The window's state

TExportProject::TExportProject(TMainState& state, TProjectLifecycle& lifecycle) : FState(state), FLifecycle(lifecycle)
{
}

bool TExportProject::IsValidSource(const QString& fileName)
{
    // The extension is compared with its letter case.
    const QString file = fileName.trimmed();
    return file.endsWith(TMainState::ProjectExtension()) && QFileInfo(file).isFile();
}

bool TExportProject::IsValidDestination(const QString& folder)
{
    const QString path = folder.trimmed();
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void TExportProject::FormShow()
{
    // With no project open, the text of the last showing stays. Both flags are computed anew
    // because files and folders may have come or gone since then.
    if (!FState.ProjectFileName.isEmpty() && InputPrjText != FState.ProjectFileName)
        InputPrjText = FState.ProjectFileName;
    SourceValid = IsValidSource(InputPrjText);
    DestinationValid = IsValidDestination(OutputFolderText);
}

void TExportProject::InputPrjEditChange(const QString& text)
{
    InputPrjText = text;
    SourceValid = IsValidSource(text);
}

void TExportProject::OutputFolderEditBtnChange(const QString& text)
{
    OutputFolderText = text;
    DestinationValid = IsValidDestination(text);
}

int TExportProject::ExportProjectBtnClick()
{
    // Checks the texts again instead of relying on the flags, which tell only how things stood at
    // the last edit or showing. Each refusal returns before FLastResult is touched.
    const QString source = InputPrjText.trimmed();
    const QString folder = OutputFolderText.trimmed();
    if (source.isEmpty() || folder.isEmpty()) {
        dmDialogs().ShowError(QStringLiteral("Invalid path."), QStringLiteral("Source/destination path can not be left blank."),
                              QStringLiteral("Source and destination path can not be left blank."));
        return mrNone;
    }
    // The project's own folder first: it would otherwise count as one of its subfolders.
    switch (RelationToFolder(folder, QFileInfo(source).absolutePath())) {
    case TFolderRelation::Same:
        dmDialogs().ShowError(QStringLiteral("Can not export project to same folder destination. Choose another folder"),
                              QStringLiteral("Destination path can not be subfolder of source path."),
                              QStringLiteral("Please specify different destination path"));
        return mrNone;
    case TFolderRelation::Inside:
        dmDialogs().ShowError(QStringLiteral("Invalid path."), QStringLiteral("Destination path can not be subfolder of source path."),
                              QStringLiteral("Please specify different destination path"));
        return mrNone;
    case TFolderRelation::Apart:
        break;
    }
    // The trimmed folder is stored back because the export and the result message both read it
    // from OutputFolderText.
    OutputFolderText = folder;
    FExportedFile = source;
    FLastResult = ExportProject(source);
    // Codes 1 and 2 both close the window with mrCancel; FLastResult keeps the code for
    // ShowExportResult.
    return FLastResult == 0 ? mrOk : mrCancel;
}

void TExportProject::ShowExportResult()
{
    if (FLastResult != 0) {
        dmDialogs().ShowError(QStringLiteral("Exporting project error."), QStringLiteral("Error occured while exporting the project."),
                              QStringLiteral("Error occured while exporting the project \"") + FExportedFile + QStringLiteral("\"."));
        return;
    }
    const QString folder = OutputFolderText;
    dmDialogs().ShowInformation(QStringLiteral("Project successfully exported!"),
                                QStringLiteral("You have successfully exported the project. All files from the project are now "
                                               "copied to \"")
                                    + folder + u'"',
                                QString());
    // Reached only after a successful export: missing pictures do not make it a failure, so they
    // get a message of their own.
    if (!PictureFailures.isEmpty())
        dmDialogs().ShowError(QStringLiteral("Some pictures were not copied."),
                              QStringLiteral("The project was exported, but these pictures could not be copied to \"")
                                  + folder + QStringLiteral("\". The exported project still names them where they were."),
                              PictureFailures.join(u'\n'));
}

// -------------------------------------------------------------------------------------------------------------
// The export

QList<TExportProject::TExportImage*> TExportProject::FillDislocatedImagesList(QList<TExportImage>& images,
                                                                               const QString& imagesFolder)
{
    QList<TExportImage*> list;
    // An image without a picture file is left out; a file elsewhere, or a path that is the folder
    // itself, is taken. The pointers lead into images, which must not be resized while the list is
    // used.
    for (TExportImage& image : images)
        if (!image.File.isEmpty() && RelationToFolder(image.File, imagesFolder) != TFolderRelation::Inside)
            list << &image;
    return list;
}

QString TExportProject::CopyDislocatedPicture(const QString& file, const QString& imagesFolder)
{
    const QString fileName = QFileInfo(file).fileName();
    QString targetName = fileName;
    const QString target = QDir(imagesFolder).filePath(fileName);
    if (QFileInfo::exists(target)) {
        // An earlier "to all" answer of this export stands in for the question. After No to All, a
        // clash on "logo.bmp" goes straight to "logo_.bmp" if that name is free.
        int answer = FAnswerForAll;
        if (answer == 0) {
            TTaskDialogSpec spec;
            spec.Title = QStringLiteral("Confirm");
            spec.MainIcon = TTaskIcon::Question;
            spec.Content = QStringLiteral("File \"") + QDir::toNativeSeparators(target) + QStringLiteral(" already exists.")
                           + u'\n' + QStringLiteral("Do you want to overwrite it?") + u'\n'
                           + QStringLiteral("Selecting 'No' will create new file in the Images folder.");
            spec.Buttons = tbYes | tbNo | tbNoToAll | tbYesToAll;
            answer = Dialogs().ShowTaskDialog(spec).Result;
            if (answer == mrYesToAll || answer == mrNoToAll)
                FAnswerForAll = answer;
        }
        // Only Yes and Yes to All replace the file there; any other way out keeps it.
        if (answer != mrYes && answer != mrYesToAll)
            targetName = FreeFileName(imagesFolder, fileName);
    }
    // No free name was found; the caller lists the picture as not copied.
    if (targetName.isEmpty())
        return {};
    const QString targetPath = QDir(imagesFolder).filePath(targetName);
    // The same file: nothing to copy (a picture already in the export's folder).
    if (QFileInfo::exists(targetPath) && SameEntry(CleanPath(file), CleanPath(targetPath)))
        return targetName;
    if (!CopyFileShell(file, targetPath))
        return {};
    return targetName;
}

bool TExportProject::RewriteCopiedProject(const QString& copyFile, const QString& diagramsText,
                                          QList<TStreamObject>& diagrams, const QStringList& sectionLines,
                                          const QList<TExportImage>& images)
{
    bool changed = false;
    for (const TExportImage& image : images) {
        // An empty new path means the picture has no place in the copy, so its old path stays.
        if (image.NewPath.isEmpty() || image.NewPath == image.OldPath)
            continue;
        changed = true;
        // The image points into diagrams, so the value set here is part of the text written below.
        // The kind is set along with the text because the property may have held something other
        // than a string.
        if (TStreamValue* value = FindValue(*image.Object, PicturePathKey)) {
            value->Kind = TStreamValueKind::String;
            value->Text = image.NewPath;
        } else {
            image.Object->Properties.AddString(PicturePathKey, image.NewPath);
        }
    }
    // Files of the older layout name the pictures of their images in the screen section as well.
    QStringList section = sectionLines;
    for (QString& line : section) {
        const qsizetype at = line.indexOf(QLatin1String("PictureName="), 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        // 12 is the length of "PictureName=". The key and whatever precedes it on the line are
        // kept, and only the value after it is replaced.
        const QString value = line.mid(at + 12).trimmed();
        // Matched against the old path as the project file holds it, not the mapped file; the
        // first image with that path decides.
        for (const TExportImage& image : images)
            if (!image.NewPath.isEmpty() && !image.OldPath.isEmpty()
                && value.compare(image.OldPath, Qt::CaseInsensitive) == 0) {
                line = line.left(at + 12) + image.NewPath;
                changed = true;
                break;
            }
    }
    // With no path to change, the copy stays exactly as it was copied.
    if (!changed)
        return true;
    // The file's order is kept: the diagrams, the lines between them and the screen section, then
    // the section itself.
    QString text;
    for (const TStreamObject& diagram : diagrams)
        text += WriteComponentText(diagram);
    text += diagramsText;
    text += JoinLinesCRLF(section);
    return WriteTextFile(copyFile, text);
}

int TExportProject::ExportProject(const QString& sourceFile)
{
    TBusyCursor busy;
    // Failures and the "to all" answer belong to one export; left over, they would silently decide
    // clashes in the next.
    PictureFailures.clear();
    FAnswerForAll = 0;
    const QFileInfo sourceInfo(sourceFile);
    const QString source = sourceInfo.absoluteFilePath();
    const QString sourceFolder = sourceInfo.absolutePath();
    const QString destination = QDir::cleanPath(QFileInfo(OutputFolderText.trimmed()).absoluteFilePath());
    // Only the last extension is dropped: "Demo.v2.lmdk" gives "Demo.v2", the base of the ".ers"
    // and "_Code" names.
    const QString name = sourceInfo.completeBaseName();

    // 1. The open project with unsaved changes is saved with its code first.
    if (!FState.ProjectFileName.isEmpty() && RelationToFolder(source, FState.ProjectFileName) == TFolderRelation::Same
        && FLifecycle.actSaveProjectUpdate()) {
        // A failed save ends the export before anything is copied, so no outdated project goes
        // out.
        if (!FLifecycle.SaveProject(FState.ProjectFileName, false, true))
            return 1;
    }

    // 3. The project file (never over itself: the destination lies apart from the project's folder).
    if (RelationToFolder(destination, sourceFolder) != TFolderRelation::Apart)
        return 1;
    const QString copyFile = QDir(destination).filePath(sourceInfo.fileName());
    if (!QFileInfo(destination).isDir() || !CopyFileShell(source, copyFile))
        return 1;

    // 2. The images of the copy, in screen and component order, and the files their pictures are.
    QString text;
    // Reads the copy, not the source: everything from here on concerns the file that is rewritten
    // at the end.
    if (!ReadTextFile(copyFile, text))
        return 1;
    const QStringList lines = SplitTextLines(text);
    text.clear();
    int section = IndexOfLine(lines, QStringLiteral("SCREEN_SECTION"), 0, true);
    // Without a screen section the whole file is diagram text and the section part is empty.
    if (section < 0)
        section = static_cast<int>(lines.size());
    QString diagramsText = JoinLinesCRLF(lines.mid(0, section));
    QList<TStreamObject> diagrams;
    qsizetype pos = 0;
    for (;;) {
        // Looks past white space with a second index, since pos must stay where the last diagram
        // ended: the remaining lines are cut from there.
        qsizetype next = pos;
        while (next < diagramsText.size() && diagramsText[next].isSpace())
            ++next;
        if (next >= diagramsText.size())
            break;
        TStreamObject diagram;
        // Text that cannot be parsed ends the export with 1; the project file copied above remains
        // in the destination.
        if (!ReadComponentText(diagramsText, pos, diagram))
            return 1;
        diagrams << diagram;
    }
    // The lines after the last diagram's "end" (the blank line before the screen section).
    const qsizetype lineEnd = diagramsText.indexOf(u'\n', pos);
    diagramsText = lineEnd < 0 ? QString() : diagramsText.mid(lineEnd + 1);
    QList<TExportImage> images;
    // Pointers into diagrams are taken only now that the list is complete, as appending could move
    // its elements.
    for (TStreamObject* object : ImageObjects(diagrams)) {
        TExportImage image;
        image.Object = object;
        // A picture path that is not a string leaves OldPath and File empty, and such an image is
        // passed over by all later steps.
        if (const TStreamValue* value = object->Properties.Find(PicturePathKey);
            value && value->Kind == TStreamValueKind::String)
            image.OldPath = value->Text;
        // Mapped against the source folder, because the paths were written for the project's
        // original place.
        if (!image.OldPath.trimmed().isEmpty())
            image.File = MapProjectPath(image.OldPath, sourceFolder);
        images << image;
    }

    // 5. The resource list.
    const QString resources = QDir(sourceFolder).filePath(name + QStringLiteral(".ers"));
    // A project without a resource list is exported without one; only a failed copy is an error.
    if (QFileInfo(resources).isFile()
        && !CopyFileShell(resources, QDir(destination).filePath(name + QStringLiteral(".ers"))))
        return 1;

    // 6. The code folder.
    const QString codeFolder = QDir(sourceFolder).filePath(name + QStringLiteral("_Code"));
    const QString codeImages = ResolvePathIgnoringCase(QDir(codeFolder).filePath(QStringLiteral("Images")));
    const QString targetCode = QDir(destination).filePath(name + QStringLiteral("_Code"));
    if (QFileInfo(codeFolder).isDir()) {
        // A non-empty result of CopyDirectory counts as failure.
        if (!QDir().mkpath(targetCode) || !CopyDirectory(codeFolder, targetCode).isEmpty())
            return 2;
    }
    // The pictures of the code folder came with it: the copy names them below its own folder.
    for (TExportImage& image : images) {
        // The tail keeps subfolders, so a picture in "Images/icons" is named in "Images\icons" of
        // the copy as well.
        QString tail;
        if (!image.File.isEmpty() && RelationToFolder(image.File, codeImages, &tail) == TFolderRelation::Inside)
            image.NewPath = CopyPicturePath(name, tail);
    }

    // 7., 8. The other pictures go into the pictures folder of the copy's code folder, where the copy names them.
    const QList<TExportImage*> dislocated = FillDislocatedImagesList(images, codeImages);
    if (!dislocated.isEmpty()) {
        const QString targetImages = ResolvePathIgnoringCase(QDir(targetCode).filePath(QStringLiteral("Images")));
        // If the folder cannot be made, every picture meant for it is listed as a failure, yet the
        // export goes on.
        const bool folderReady = QFileInfo(targetImages).isDir() || QDir().mkpath(targetImages);
        QHash<QString, QString> copied; // picture file -> its file name in the copy (each file copied once)
        for (TExportImage* image : dislocated) {
            // The cleaned path as key lets different spellings of one existing file share a single
            // copy, and a single question.
            const QString key = CleanPath(image->File);
            QString targetName = copied.value(key);
            if (targetName.isEmpty() && folderReady && QFileInfo(image->File).isFile())
                targetName = CopyDislocatedPicture(image->File, targetImages);
            if (targetName.isEmpty()) {
                // Several images may use the same missing picture; it is listed once. Their new
                // path stays empty, so they keep the old one.
                if (!PictureFailures.contains(QDir::toNativeSeparators(image->File)))
                    PictureFailures << QDir::toNativeSeparators(image->File);
                continue;
            }
            copied.insert(key, targetName);
            // These pictures land directly in the pictures folder, so the file name alone is the
            // tail: "C:\pics\logo.bmp" becomes ".\Demo_Code\Images\logo.bmp".
            image->NewPath = CopyPicturePath(name, targetName);
        }
    }

    // 4., 8., 9. The copy names its own pictures.
    if (!RewriteCopiedProject(copyFile, diagramsText, diagrams, lines.mid(section), images))
        return 1;
    return 0;
}
