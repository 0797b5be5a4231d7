#pragma once
// The project file ".lmdk": the screens' diagrams as component text, the screen section and the project
// settings section, written whole in memory and saved atomically; the readers of its parts; the exported
// screen file ".scr". Every reader checks what it reads: a bad file gives an error text, never a crash.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class TDiagramControl;
class TMyScreen;
class TProjectState;
struct TGenerationContext;

// The text after the first "=" of a line, at most 255 characters (empty when there is no "=").
QString ValueAfterEquals(const QString& line);
// The control of that screen's diagram whose class name and name equal the texts (case-sensitive), or null.
TDiagramControl* FindControlByClassAndName(const TProjectState& project, const QString& className,
                                           const QString& objectName, int screenIndex);
// Sorts the list and removes duplicates (without regard to case; of equal entries the first stays).
void SortUnique(QStringList& list);

// The lines of one screen's block (an exported screen has the grid lines after the orientation).
QStringList ScreenBlockLines(const TMyScreen& screen, bool exported = false);
// The screen section of the project file: "", "SCREEN_SECTION", "", the blocks, count, active screen, "",
// "SCREEN_SECTION_END". Sets the display values of generation from the start screen.
QStringList ScreenSectionLines(const TProjectState& project);
// The display size for generation from the display size text ("480x272", blanks allowed) and a start
// screen's orientation: width and height swapped for orientation 1.
void SetDisplayValues(TGenerationContext& context, const QString& sizeText, int orientation);
// The display values of generation as a save leaves them: reset (0 x 0, orientation -1), then taken from the
// start screen. A generation that writes no project file (nothing changed) sets them here.
void SetStartScreenDisplayValues(const TProjectState& project);

// Appends each screen's diagram as component text without the diagram's name, as the project file holds them.
// False (with the problem) when a diagram holds characters the file cannot; the diagrams before it are appended.
bool DiagramTextLines(const std::vector<TMyScreen*>& screens, QStringList& lines, QString* problem = nullptr);
// Writes the project file. Needs at least one screen; the file is built in memory and saved atomically.
// A failed diagram step keeps the previous file's diagrams with the new sections; a failed section step the
// new diagrams with the previous sections. On success the project is no longer modified. digest, when given, is
// set to the FileDigest of the bytes written (left empty when they are not at hand: read the file for it).
bool SaveProject(TProjectState& project, const QString& fileName, QString* error = nullptr,
                 QByteArray* digest = nullptr);
// Builds the whole file's lines; false when a step failed (the lines then hold the fall-back result).
// previousLines: the existing file's lines (empty when there is none).
bool BuildProjectLines(TProjectState& project, const QStringList& previousLines, QStringList& lines,
                       QString* error = nullptr);

// Creates one screen per diagram of the file (as many as "ScreenCount=" says) and appends them.
bool LoadDiagramsFromFile(TProjectState& project, const QStringList& fileLines, QString* error = nullptr);
// Reads the screen section and applies it to the screens. importedLines: the lines of an imported screen,
// applied from the last screen on; otherwise the project file's lines, applied from the first screen.
bool LoadScreens(TProjectState& project, const QStringList& lines, bool importedLines, QString* error = nullptr);
// A project file's text as its readers take it. Where the screens' diagrams, most of a large file, can be cut
// from the text as they stand (Cut), they are kept as the file's bytes (one character a byte) and Lines hold the
// lines after them, from the screen section on; otherwise Lines hold the whole file's lines and WholeText the
// text they were split from.
struct TProjectFileText {
    bool Cut = false;
    QByteArray DiagramBytes;            // Cut: the diagrams' part of the file, every line ended by CR LF
    std::vector<qsizetype> BlockStarts; // Cut: where its lines that begin with "object " in any case begin
    QString WholeText;                  // not Cut: the whole text (may be taken over by the diagrams' reader)
    QStringList Lines;
    // Set by LoadProjectDiagrams: the diagrams were read one block at a time, not as one text.
    bool ReadByBlock = false;
    // Cut: how many of the diagrams' lines begin with "object " in any case (until the diagrams are read).
    int DiagramObjectLines() const { return int(BlockStarts.size()); }
    // The whole file's lines, as a split of its whole text gives them.
    QStringList AllLines() const;
};
// The file's bytes (one character a byte) so split.
TProjectFileText SplitProjectFileText(QByteArray bytes);
// Where the diagrams' part of bytes ends (-1: it cannot be cut from the rest) and where its blocks begin, found by
// a scan of the text in the given number of stretches side by side; every number finds the same.
qsizetype DiagramTextEnd(const QByteArray& bytes, std::vector<qsizetype>& blockStarts, int stretches = 1);
// Creates one screen per diagram of the file (as many as its "ScreenCount=" says) and appends them; the diagrams'
// bytes are given up.
bool LoadProjectDiagrams(TProjectState& project, TProjectFileText& file, QString* error = nullptr);
// Reads a whole project file's text into an empty project: diagrams, settings section, screen section.
bool LoadProjectLines(TProjectState& project, const QStringList& fileLines, QString* error = nullptr);
bool LoadProjectFile(TProjectState& project, const QString& fileName, QString* error = nullptr);

// The lines of an exported screen file.
QStringList ExportScreenLines(const TProjectState& project, const TMyScreen& screen);
// The screen export command on the current screen: asks for the file, ".scr" appended when missing, asks
// before overwriting. False when nothing was written (cancelled, refused or failed; failures are shown).
bool actExportScreenExecute(TProjectState& project);
bool actExportScreenUpdate(const TProjectState& project);
