#pragma once
// The export of a project into another folder, without a window: the export window's two paths and their
// validity, the checks of its Export button, and the export itself (the project file, its resource list, its
// code folder and every picture its images use), after which the copy refers to its own pictures. Questions
// and messages go through the dialogs interface, so every step runs headless.
#include <QHash>
#include <QString>
#include <QStringList>

class TMainState;
class TProjectLifecycle;
struct TStreamObject;

// How a path lies to a folder: elsewhere, the folder itself, or somewhere below it. Paths are compared as
// cleaned absolute paths by whole components; where both exist the file system decides whether two of them
// are one entry (its own letter-case rule, links followed). tail, when given, gets the part of path below the
// folder ("a/b.bmp") for Inside.
enum class TFolderRelation { Apart, Same, Inside };
TFolderRelation RelationToFolder(const QString& path, const QString& folder, QString* tail = nullptr);

// A file name that is free in the folder: the name as it stands, else an underscore put before its extension
// until no such file exists there (a.bmp, a_.bmp, a__.bmp).
QString FreeFileName(const QString& folder, const QString& fileName);

// The image components of component-text diagrams, in screen and component order.
QList<TStreamObject*> ImageObjects(QList<TStreamObject>& diagrams);

class TExportProject {
public:
    TExportProject(TMainState& state, TProjectLifecycle& lifecycle);

    // The window's two edits (their texts are kept between showings) and what they are worth.
    QString InputPrjText;
    QString OutputFolderText;
    bool SourceValid = false;
    bool DestinationValid = false;

    // A project file: the extension ".lmdk" and an existing file.
    static bool IsValidSource(const QString& fileName);
    // An existing folder.
    static bool IsValidDestination(const QString& folder);

    // Showing: the project edit gets the open project's file, both flags are computed.
    void FormShow();
    void InputPrjEditChange(const QString& text);
    void OutputFolderEditBtnChange(const QString& text);
    // "Export Project" is enabled only while both paths are valid.
    bool UpdateExpPrjBtn() const { return SourceValid && DestinationValid; }

    // The Export button on the edits' trimmed texts: the path checks (their errors shown; the window stays open:
    // mrNone), then the export: mrOk when it succeeded, mrCancel when it failed. The window closes with that
    // result and then calls ShowExportResult.
    int ExportProjectBtnClick();
    // The message of the last export: its error, or its success and then the pictures that were not copied.
    void ShowExportResult();

    // Exports the project file into OutputFolderText: 0 done, 1 the project file (or its resource list) could
    // not be copied or rewritten, 2 the code folder could not be copied. Pictures that could not be copied are
    // kept in PictureFailures (the result stays 0).
    int ExportProject(const QString& sourceFile);
    QStringList PictureFailures;

    // One image of the exported project: its component, the picture path the project file holds, the picture
    // file that path names here, and the path the copy will hold (empty: left as it stands).
    struct TExportImage {
        TStreamObject* Object = nullptr;
        QString OldPath;
        QString File;
        QString NewPath;
    };
    // The images whose picture does not lie in the pictures folder (imagesFolder) of the project's code folder.
    static QList<TExportImage*> FillDislocatedImagesList(QList<TExportImage>& images, const QString& imagesFolder);

private:
    // Copies a picture that lies outside the code folder into the destination's pictures folder, asking about
    // a file of that name already there. Gives the file name used, empty when the copy failed.
    QString CopyDislocatedPicture(const QString& file, const QString& imagesFolder);
    // Rewrites the copied project file so that its images name their pictures in the copy.
    bool RewriteCopiedProject(const QString& copyFile, const QString& diagramsText, QList<TStreamObject>& diagrams,
                              const QStringList& sectionLines, const QList<TExportImage>& images);

    TMainState& FState;
    TProjectLifecycle& FLifecycle;
    // The answer given for every later clash of the running export: 0 none, mrYesToAll or mrNoToAll.
    int FAnswerForAll = 0;
    int FLastResult = 0;
    QString FExportedFile;
};
