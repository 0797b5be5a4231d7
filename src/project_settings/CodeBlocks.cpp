/*
 * Decides whether code the user changed in the form's memos survives when a new board or
 * controller brings other templates. CurrentCodeBlocks takes a snapshot of texts and templates
 * before the change; afterwards KeepUsersCodeBlocks compares it with the form and puts the user's
 * code back if wanted. Two guard types, living as long as a piece of work, silence the question or
 * switch the keeping off.
 */
#include "project_settings/CodeBlocks.h"

#include "platform/Dialogs.h"
#include "platform/DmDialogs.h"
#include "project_settings/Board.h"
#include "project_settings/ProjectSettings.h"

#include <vector>

namespace {

// Counters, not flags, so guards can be nested: the state ends when the outermost guard is
// destroyed.
int QuietDepth = 0;
int BoardDepth = 0;

// A block's text without the blanks at line ends and the empty lines at its end.
QString CodeText(const QString& text)
{
    // Makes comparisons ignore invisible differences: "a  \nb\n\n" becomes "a\nb". Indentation and
    // empty lines in between still count.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

} // namespace

TQuietCodeBlocks::TQuietCodeBlocks() { ++QuietDepth; }
TQuietCodeBlocks::~TQuietCodeBlocks() { --QuietDepth; }
TBoardCodeFollows::TBoardCodeFollows() { ++BoardDepth; }
TBoardCodeFollows::~TBoardCodeFollows() { --BoardDepth; }
bool QuietSettingsQuestions() { return QuietDepth > 0; }
bool BoardBeingApplied() { return BoardDepth > 0; }

QStringList CodeTemplate(const TProjectSettings& settings, int memo, uint8_t language)
{
    const QStringList& memos = TProjectSettings::CodeMemoNames();
    if (memo < 0 || memo >= memos.size())
        return {};
    const TCodeList* list = nullptr;
    // Memos 0 to 5 come from the board, 6 and up from external memory at memo - 6, so memo 7 is
    // Init. The order must match CodeMemoNames.
    if (memo < 6 && settings.FBoard) {
        const TBoard& b = *settings.FBoard;
        const TCodeList* lists[] = {&b.McuInit, &b.AdcInit, &b.SetIndex, &b.WriteCommand, &b.WriteData, &b.AdditionalCode};
        list = lists[memo];
    } else if (memo >= 6 && settings.FExtMem) {
        const TExtMem& m = *settings.FExtMem;
        const TCodeList* lists[] = {&m.Decl, &m.Init, &m.Read};
        list = lists[memo - 6];
    }
    const QStringList lines = list ? list->LinesOf(language) : QStringList();
    // No board, or no lines in this language, falls back to the built-in default.
    return lines.isEmpty() ? TProjectSettings::DefaultCode(memos[memo], language, settings.FArchitecture) : lines;
}

TCodeBlocks CurrentCodeBlocks(const TProjectSettings& settings)
{
    TCodeBlocks blocks;
    const QStringList& memos = TProjectSettings::CodeMemoNames();
    for (int i = 0; i < memos.size(); ++i) {
        const TSettingsField* memo = settings.Form.Find(memos[i]);
        // A missing memo still adds an empty entry, keeping indices aligned across the lists.
        blocks.Lines << (memo ? memo->Lines().join(u'\n') : QString());
        blocks.Templates << CodeTemplate(settings, i, settings.FLanguage).join(u'\n');
    }
    return blocks;
}

void KeepUsersCodeBlocks(TProjectSettings& settings, const TCodeBlocks& before, const QString& cause)
{
    static const char* const routines[] = {"Init_MCU",       "Init_ADC",      "Set_Index",
                                           "Write_Command",  "Write_Data",    "Auxiliary_Code",
                                           "the global declarations", "Init_Ext_Mem", "TFT_Get_Data"};
    if (BoardDepth > 0)
        return;
    const QStringList& memos = TProjectSettings::CodeMemoNames();
    std::vector<int> changed;
    QStringList names;
    for (int i = 0; i < memos.size() && i < before.Lines.size() && i < before.Templates.size(); ++i) {
        const QString old = CodeText(before.Lines[i]);
        TSettingsField* memo = settings.Form.Find(memos[i]);
        // Only code that was non-empty, differed from its old template and has been replaced since
        // needs a decision.
        if (!memo || old.isEmpty() || old == CodeText(before.Templates[i]) || old == CodeText(memo->Lines().join(u'\n')))
            continue;
        changed.push_back(i);
        names << QLatin1String(routines[i]);
    }
    if (changed.empty())
        return;
    // With a quiet guard the answer stays Yes: the user's code is kept without asking.
    int answer = mrYes;
    if (QuietDepth == 0)
        answer = dmDialogs().ShowConfirmation(
            QStringLiteral("Keep your code?"),
            QStringLiteral("You changed the code of %1. The new %2 comes with its own templates for it.\r\n"
                           "Do you want to keep your code?")
                .arg(names.join(QStringLiteral(", ")), cause),
            QStringLiteral("If you choose \"Yes\" your code stays as it is (change it for the new %1 where it "
                           "needs changes).\r\nChoosing \"No\" replaces it with the templates of the new %1.")
                .arg(cause));
    // Any answer but No keeps the code, so closing the question loses nothing.
    if (answer == mrNo)
        return;
    // Restores the untrimmed snapshot, not the text trimmed for comparing.
    for (int i : changed)
        settings.Form[memos[i]].SetLines(before.Lines[i].split(u'\n'));
}
