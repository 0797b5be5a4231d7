#pragma once
// The project upgrader: project files of format versions 0 to 5 converted to the current version, one version
// step at a time, on the file's lines in memory. Two steps load the screens into a project of their own (never
// the open one), change them and write the diagram part anew; one step adds the default display routines of
// the board kind and fills them into the project's user board file. Nothing here shows a dialog: the results
// and error texts go to the caller (the backup dialogue is ProjectBackup.h).
#include "project_settings/Board.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TProjectSettings;

// The format version of a project file's lines: the "VERSION" entry on the second line after the whole line
// "PROJECT_INFO_START" (without regard to case); 0 when that line holds no "VERSION" or the marker is missing.
// valid, when given, is false when the version text is no number (the version is then 0).
int ProjectFileVersion(const QStringList& lines, bool* valid = nullptr);

// In every line that contains oldText each occurrence becomes newText (with regard to case).
void ReplaceInLines(QStringList& lines, const QString& oldText, const QString& newText);

// Results of an upgrade.
enum TUpgradeResult : int {
    urNewerVersion = -1, // above the current version: the file is not touched
    urDone = 0,          // converted, or nothing to do
    urNoScreenSection = 1,   // version 0 without the screen section markers: unchanged
    urNoSettingsSection = 2, // version 0 without the project settings markers: unchanged
    urScreenUnreadable = 3,  // a screen's diagram cannot be read: unchanged
    urBadVersion = 4,        // the version text is no number: unchanged
    urWriteFailed = 5,       // the file could not be read or written: unchanged
};

// The board lists the routine kind asks about (the program's board quirks table). Unset: no board is in them.
struct TUpgradeBoards {
    std::function<bool(const QString&)> IsMediaBoard;       // a board with a built-in display
    std::function<bool(const QString&)> IsPortDMediaBoard;  // the media board whose display port is LATD
    std::function<bool(const QString&)> IsOrientationLocked; // the board whose screens are always portrait
};

// The default display routines of a board kind: four code lists and whether the board has routines of its own.
struct TCustomRoutines {
    TCodeList Auxiliary, SetIndex, WriteCommand, WriteData;
    bool CustomRoutines = false; // written to the board file with the set-index routine
};

// The routine kind of a project: 0 none, 1 and 11 a parallel port on two 8-bit latches (11 on LATD), 2 the PMP
// port, 3 a 16-bit data port, 4 two GPIO ports of an STM32 device.
int CustomRoutineKind(const QString& board, const QString& compiler, const QString& device,
                      const QString& controller, const TUpgradeBoards& boards);
// The routines of a kind in all three languages, language selected in the four lists.
TCustomRoutines FillCustomRoutines(int kind, uint8_t language);
// Inserts "CUSTOM_TFT_ROUTINES" and the four routine blocks of the kind from the second line after
// "INIT_MCU_CODE_END"; nothing when that line is missing.
void InsertCustomRoutines(QStringList& lines, int kind, uint8_t language);
// Writes the routines into a board definition document: the flag and the four blocks found or added after
// MCU_INIT. fillOnly: a language element that already holds lines keeps them.
void UpdateBoardRoutines(QDomDocument& document, const TCustomRoutines& routines, bool fillOnly = false);
// The VERSION line (second after "PROJECT_INFO_START", when it holds "VERSION") set to the current version.
void SetVersionLine(QStringList& lines);

// What the upgrade steps read besides the file.
struct TUpgradeEnv {
    // The board list (names and folders) the project's board is looked up in; none: the board folder.
    const TProjectSettings* Settings = nullptr;
    TUpgradeBoards Boards;
};

// A board file the upgrade fills with routines, written once the project file is written.
struct TBoardFileUpdate {
    QString Path;
    QDomDocument Document;
};

struct TUpgradeOutcome {
    int Result = urDone;
    QString Error;                 // for results above 0
    bool Changed = false;          // the lines were converted (the file is to be written)
    std::vector<TBoardFileUpdate> Boards;
};

// Converts the lines of a project file to the current version; on any result but urDone the lines are as
// they were.
TUpgradeOutcome UpgradeProjectLines(QStringList& lines, const TUpgradeEnv& env);

// Reads, converts and writes a project file (one atomic write; the board files after it). beforeConvert, when
// set, runs once a conversion is due, before anything is changed; returning false stops with urDone and the
// file as it was (the backup was cancelled).
TUpgradeOutcome UpgradeProjectFileLines(const QString& fileName, const TUpgradeEnv& env,
                                        const std::function<bool()>& beforeConvert = {});
