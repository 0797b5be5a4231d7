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

// After a change of compiler or display controller (the cause, as the question names it: "compiler", "display
// controller"): the blocks the user had changed (they differed from their templates) that the change replaced
// are put back, unless the user chooses the new templates when asked.
void KeepUsersCodeBlocks(TProjectSettings& settings, const TCodeBlocks& before,
                         const QString& cause = QStringLiteral("compiler"));

// While one lives, KeepUsersCodeBlocks puts the blocks back without asking (the window putting back its opened
// values restores the blocks after the compiler anyway), and a compiler change takes the board values of the new
// device family without asking.
class TQuietCodeBlocks {
public:
    TQuietCodeBlocks();
    ~TQuietCodeBlocks();
    TQuietCodeBlocks(const TQuietCodeBlocks&) = delete;
    TQuietCodeBlocks& operator=(const TQuietCodeBlocks&) = delete;
};

// Whether the questions about the user's code and pins are answered without asking (a TQuietCodeBlocks lives).
bool QuietSettingsQuestions();
// Whether a board is being applied (a TBoardCodeFollows lives).
bool BoardBeingApplied();

// While one lives (a board being applied), a compiler change leaves the blocks to the board: KeepUsersCodeBlocks
// does nothing.
class TBoardCodeFollows {
public:
    TBoardCodeFollows();
    ~TBoardCodeFollows();
    TBoardCodeFollows(const TBoardCodeFollows&) = delete;
    TBoardCodeFollows& operator=(const TBoardCodeFollows&) = delete;
};
