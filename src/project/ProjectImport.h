#pragma once
// The import of Lumiglyph projects: the sibling designer's XML project turned into a project file of ours. The
// screens are rebuilt with their objects as screen components, the components get the handler names that the
// Lumiglyph events-code file defines, and the file is written as the project file writes screens, followed by
// the screen section and the project settings section (format version 6). The user then opens the file like
// any project.
//
// TImportProject is the import window's state and behaviour without widgets: the window shows it and feeds it
// the two paths. Messages and dialogs go through the dialogs interface.
#include "project/ProjectState.h"

#include <QDomElement>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TDiagramControl;
class TProjectSettings;

class TImportProject {
public:
    // The components are created with the defaults of the controller family that the settings name when the
    // import runs (the open project's settings).
    explicit TImportProject(const TProjectSettings& settings);
    ~TImportProject();
    TImportProject(const TImportProject&) = delete;
    TImportProject& operator=(const TImportProject&) = delete;

    // The accepted input and the file filter of the project edit's dialog.
    static QString InputExtension() { return QStringLiteral(".lmgl"); }
    static QString InputFilter() { return QStringLiteral("Lumiglyph Project (*.lmgl)|*.lmgl"); }
    // The file the import writes: the input's file name with ".lmdk", in the destination folder.
    static QString OutputFileName(const QString& inputPath, const QString& destinationFolder);
    // Deeper XML than this is refused before it is parsed.
    static constexpr int MaxXmlDepth = 64;

    // --- window state
    bool InputValid = false;
    bool OutputValid = false;
    bool ImportEnabled = false; // "Import Project"
    void FormShow() { ImportEnabled = false; }
    void InputPrjEditChange(const QString& text);
    void OutputFolderEditBtnChange(const QString& text);
    void UpdateExpPrjBtn() { ImportEnabled = InputValid && OutputValid; }
    // "Import Project": the window's result, 1 (OK) after a successful import, 2 (Cancel) after a failed one,
    // 0 when the window stays open (a blank path).
    int ImportProjectBtnClick(const QString& inputPath, const QString& destinationFolder);

    // --- the conversion: 0 on success, non-zero on failure (nothing is written then)
    int LoadForeignProjectXml(const QString& inputPath, const QString& destinationFolder);
    // Why the last conversion failed (empty after a success).
    QString LastError;

    // --- its steps (public for the tests)
    // Collects the handler names of the events-code file beside the project into ImportedHandlerNames.
    void Pokupi_Events(const QDomElement& root);
    // Rebuilds the screens of the document into ImportScreens; false when an object's name is refused.
    bool Create_Diagrams(const QDomElement& root);
    TMyScreen* AddScreen(const QString& name, bool startScreen);
    // One component of an object element on the screen; null for an element of another name (told to the user).
    // False in ok when the object's name is refused.
    TDiagramControl* AddObject(TMyScreen& screen, const QDomElement& object, bool& ok);
    bool CheckObjEvents(const QString& name) const;
    QStringList Screen_Section() const;
    QStringList Project_INFO(const QDomElement& root) const;

    const std::vector<std::unique_ptr<TMyScreen>>& ImportScreens() const { return FWork.Screens; }
    QString InputPath;         // the Lumiglyph project; its folder holds the events file and relative pictures
    QString DestinationFolder;
    QStringList ImportedHandlerNames;
    QString ActiveScreenName;
    QString SourceExtension; // ".c", ".kpas" or ".kbas"; empty when unknown

private:
    void Message(const QString& text) const;
    bool BuildFileLines(const QDomElement& root, QStringList& lines);
    // One message for every object element of an unknown name Create_Diagrams met: "Unknown object." for one;
    // for more, how many and the names of the first few.
    void ReportUnknownObjects();

    int FUnknownObjects = 0;
    QStringList FFirstUnknownNames;

    const TProjectSettings& FSource;
    // The rebuilt screens live in a project of their own, with settings of their own, never in the open one.
    TProjectState FWork;
};
