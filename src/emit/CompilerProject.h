#pragma once
// The compiler project around the generated sources: its file extension, the controller types header of EVE C
// projects, the library flags, the libraries-changed message, the questions about board, controller and pins
// that the generators ask, the web addresses of the main file's header comment, and the touch-polling call.
#include "emit/EmitEnv.h"
#include "project/ProjectUpgrader.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// Bits of TEmitGeneration::LibraryFlags.
enum TLibraryFlag : std::uint32_t {
    lfTouchPanel = 0x0001,
    lfPortExpander = 0x0004,
    lfStaticScreens = 0x0008,
    lfExternalResources = 0x0010,
    lfTFT = 0x0020,
    lfTFT16bit = 0x0040,
    lfFT800 = 0x0080,
    lfFT810 = 0x0100,
    lfPinSelect = 0x1000,
    lfString = 0x4000,
    lfConversions = 0x8000,
};

QString CompilerProjectExtension(const TEmitEnv& env);
// C projects only: puts "FT800_Types.h" (controller kinds 16, 17) or "FT810_Types.h" (any other kind) from the
// program's "Resources" folder into the output folder. False when the header could not be read or placed (the
// EVE generator warns); true when it is in place or not needed.
bool CopyControllerTypesHeader(const TEmitEnv& env, QString* error = nullptr);
void ComputeLibraryFlags(const TEmitEnv& env);
// Tells the user, through the dialogs, that the library selection of the compiler project changed.
void ShowLibrariesChangedMessage(int controllerKind, bool changed);
extern const char* const LibrariesChangedText;
bool IsLargeAvrDevice(const QString& device);

// Questions on the project settings.
bool IsSpiNoPin(const TEmitEnv& env, const QString& pinEdit);
bool TouchPresetSelected(const TEmitEnv& env);
bool TouchPanelEnabled(const TEmitEnv& env);
bool IsSetActiveChecked(const TEmitEnv& env);
bool IsController16Bit(const TEmitEnv& env);
bool Uses16BitTFTLibrary(const TEmitEnv& env);
bool Uses16BitDataPort(const TEmitEnv& env);
bool IsHX8347DOrILI9341_8bit(int controllerKind);
bool IsSTM32Device(const TEmitEnv& env);
bool UsesSSD1963Backlight(const TEmitEnv& env);
bool IsMediaBoardName(const TEmitEnv& env, const QString& board);
bool IsMediaBoardName(const TBoardQuirks& quirks, const QString& board);
bool IsPinSelectBoard(const TEmitEnv& env, const QString& board);
bool IsOrientationLockedBoardName(const TEmitEnv& env, const QString& board);
bool IsOrientationLockedBoardName(const TBoardQuirks& quirks, const QString& board);
// The board questions of the project upgrader, answered from the table.
TUpgradeBoards UpgradeBoardQuestions(const TBoardQuirks& quirks);
bool BoardForcesOrientation(const TEmitEnv& env);
bool IsCalibrationListBoard(const TEmitEnv& env);

// Web addresses for the main file's header comment; empty when the catalogue has none.
QString CompilerPageUrl(const TEmitEnv& env);
QString McuDatasheetUrl(const TEmitEnv& env);
QString BoardPageUrl(const TEmitEnv& env);
QString EveBoardPageUrl(const TEmitEnv& env);

// Keeps the touch-polling call of an existing main file in step with the touch option: a line holding only the
// call is rewritten whole, a call sharing its line with other code is switched in place (PolledCall.h).
// Nothing without lines. Gives the lines whose call it could not set as wanted (UnswitchedCalls).
QStringList UpdateCheckTPCall(bool checked, TLanguage language, QStringList* lines);

// Folders and files.
bool FolderExists(const QString& path);
bool ForceFolder(const QString& path);
// Replaces every occurrence of oldText (letter case ignored) in the file and writes it back whole; on any
// failure the file stays as it was and the reason is given.
bool ReplaceTextInFile(const QString& path, const QString& oldText, const QString& newText, QString* error = nullptr);
