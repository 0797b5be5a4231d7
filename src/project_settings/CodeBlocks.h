#pragma once
// The code blocks of the project settings (Init_MCU, Init_ADC, ... and the external memory's routines) through a
// change of compiler: a block that differs from the program's template in the old language is the user's, and
// the change replaces it only when the user says so.
#include <QStringList>
#include <cstdint>

class TProjectSettings;

// What the settings give the memo (index into TProjectSettings::CodeMemoNames) for a language: the board's or
// the external memory's code, else the default code.
QStringList CodeTemplate(const TProjectSettings& settings, int memo, uint8_t language);

// The nine blocks' texts and, beside them, their templates in the current language.
struct TCodeBlocks {
    QStringList Lines, Templates;
};
TCodeBlocks CurrentCodeBlocks(const TProjectSettings& settings);

// After a compiler change: the blocks the user had changed (they differed from their templates) that the change
// replaced are put back, unless the user chooses the new templates when asked.
void KeepUsersCodeBlocks(TProjectSettings& settings, const TCodeBlocks& before);

// While one lives, KeepUsersCodeBlocks puts the blocks back without asking (the window putting back its opened
// values restores the blocks after the compiler anyway).
class TQuietCodeBlocks {
public:
    TQuietCodeBlocks();
    ~TQuietCodeBlocks();
    TQuietCodeBlocks(const TQuietCodeBlocks&) = delete;
    TQuietCodeBlocks& operator=(const TQuietCodeBlocks&) = delete;
};

// While one lives (a board being applied), a compiler change leaves the blocks to the board: KeepUsersCodeBlocks
// does nothing.
class TBoardCodeFollows {
public:
    TBoardCodeFollows();
    ~TBoardCodeFollows();
    TBoardCodeFollows(const TBoardCodeFollows&) = delete;
    TBoardCodeFollows& operator=(const TBoardCodeFollows&) = delete;
};
