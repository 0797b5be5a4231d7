/*
 * Builds task dialog specs and shows them through Dialogs(), in two ways: TdmDialogs fills the
 * texts into a fresh styled spec per call, while the one shared TDialog keeps its spec and the
 * state of its check box between calls. The remembered questions use the shared TDialog and read
 * its check box straight after the answer, then write the outcome to the program settings. The
 * last functions commit settings and report a failure through the error dialog.
 */
#include "platform/DmDialogs.h"

#include "platform/Settings.h"

// ------------------------------------------------------------------------------------------------ dmDialogs

namespace {
// The footer gets the same icon as the main area. The three texts stay empty here; Show fills them
// in.
TTaskDialogSpec Styled(const QString& title, TTaskIcon icon, int buttons, bool escapeCloses)
{
    TTaskDialogSpec spec;
    spec.Title = title;
    spec.MainIcon = icon;
    spec.FooterIcon = icon;
    spec.Buttons = buttons;
    spec.EscapeCloses = escapeCloses;
    spec.ExpandedInFooter = true;
    return spec;
}
} // namespace

TTaskDialogSpec TdmDialogs::ErrorDialog()
{
    return Styled(QStringLiteral("Error"), TTaskIcon::Error, tbOk, true);
}

TTaskDialogSpec TdmDialogs::ConfirmDialog()
{
    return Styled(QStringLiteral("Confirmation"), TTaskIcon::Question, tbYes | tbNo | tbCancel, true);
}

TTaskDialogSpec TdmDialogs::InfoDialog()
{
    return Styled(QStringLiteral("Information"), TTaskIcon::Information, tbOk, true);
}

TTaskDialogSpec TdmDialogs::AddRemoveDialog()
{
    return Styled(QStringLiteral("Warning"), TTaskIcon::Warning, tbYes | tbNo, false);
}

TTaskDialogSpec TdmDialogs::WarningDialog()
{
    return Styled(QStringLiteral("Warning"), TTaskIcon::Warning, tbYes | tbNo, true);
}

// The spec comes by value, so the texts go into this call's own copy. The state of a check box is
// dropped: only the modal result is returned.
int TdmDialogs::Show(TTaskDialogSpec spec, const QString& instruction, const QString& content,
                     const QString& expandedText)
{
    spec.Instruction = instruction;
    spec.Content = content;
    spec.ExpandedText = expandedText;
    return Dialogs().ShowTaskDialog(spec).Result;
}

void TdmDialogs::ShowError(const QString& instruction, const QString& content, const QString& expandedText)
{
    Show(ErrorDialog(), instruction, content, expandedText);
}

int TdmDialogs::ShowConfirmation(const QString& instruction, const QString& content, const QString& expandedText)
{
    return Show(ConfirmDialog(), instruction, content, expandedText);
}

int TdmDialogs::ShowAddRemoveWarning(const QString& instruction, const QString& content,
                                     const QString& expandedText)
{
    // Only Yes or No closes this one; an answer that is neither counts as No.
    int result = Show(AddRemoveDialog(), instruction, content, expandedText);
    // The scripted dialogs answer mrCancel when their queue is empty, for example; callers then
    // get mrNo and need to handle two values only.
    return result == mrYes ? mrYes : mrNo;
}

void TdmDialogs::ShowInformation(const QString& instruction, const QString& content, const QString& expandedText)
{
    Show(InfoDialog(), instruction, content, expandedText);
}

int TdmDialogs::ShowWarning(const QString& instruction, const QString& content, const QString& expandedText)
{
    return Show(WarningDialog(), instruction, content, expandedText);
}

TdmDialogs& dmDialogs()
{
    static TdmDialogs instance;
    return instance;
}

// --------------------------------------------------------------------------------------------------- Dialog

void TDialog::Reset()
{
    // Starts from the defaults and then changes those that differ: a fresh spec would have an OK
    // button and let Esc close it. FVerificationChecked is not touched, so the last answer stays
    // readable.
    FSpec = TTaskDialogSpec();
    FSpec.Buttons = 0;
    FSpec.MainIcon = TTaskIcon::None;
    FSpec.FooterIcon = TTaskIcon::None;
    // No options: neither Esc nor the close box closes it, the expanded text sits in the content area.
    FSpec.EscapeCloses = false;
    FSpec.ExpandedInFooter = false;
}

void TDialog::SetButtons(int buttons)
{
    // Keeps the four lowest bits and drops "to all" buttons: 19 (Yes, No, No to all) becomes 3
    // (Yes, No).
    FSpec.Buttons = buttons & (tbYes | tbNo | tbOk | tbCancel);
}

void TDialog::SetIconKind(int iconKind)
{
    const TTaskIcon icon = iconKind == 0 ? TTaskIcon::Information : iconKind == 1 ? TTaskIcon::Error : TTaskIcon::None;
    FSpec.MainIcon = icon;
    FSpec.FooterIcon = icon;
}

int TDialog::ShowTaskDialog(int buttons, int iconKind, const QString& title, const QString& instruction,
                            const QString& content, const QString& verificationText, const QString& expandedText,
                            const QString& footer, bool topLeftAtMainCentre)
{
    // Must come first, as it wipes whatever an earlier call or the single setters left in FSpec.
    Reset();
    FSpec.TopLeftAtMainCentre = topLeftAtMainCentre;
    SetButtons(buttons);
    SetIconKind(iconKind);
    SetTitle(title);
    SetInstruction(instruction);
    SetContent(content);
    SetVerificationText(verificationText);
    SetExpandedText(expandedText);
    SetFooter(footer);
    // The main window is brought up before the modal call, which returns only once there is an
    // answer.
    Dialogs().RestoreApplication();
    TTaskDialogAnswer answer = Dialogs().ShowTaskDialog(FSpec);
    // Holds until the next ShowTaskDialog on this object overwrites it.
    FVerificationChecked = answer.VerificationChecked;
    return answer.Result;
}

// One instance for all callers, so VerificationChecked must be read before anything else shows a
// dialog through it.
TDialog& Dialog()
{
    static TDialog instance;
    return instance;
}

// -------------------------------------------------------------------------------------- remembered answers

namespace {
// What differs between the remembered questions: the fixed texts and the settings accessors as
// member pointers, so that one function can ask them all. The setters return whether the write
// succeeded.
struct TQuestionInfo {
    const char* Title;
    const char* Instruction;
    bool (TLMDKSettings::*GetShow)() const;
    bool (TLMDKSettings::*SetShow)(bool);
    int (TLMDKSettings::*GetAnswer)() const;
    bool (TLMDKSettings::*SetAnswer)(int);
};

// The enum value is the index into the table, without a range check. The rows must stay in the
// order of TRememberedQuestion: CodeEdit 0, ExternalChange 1, MergeManually 2. A new question
// needs its row at the same place.
const TQuestionInfo& Info(TRememberedQuestion question)
{
    static const TQuestionInfo table[] = {
        {"Code edit.", "You can not edit code here", &TLMDKSettings::GetShowCodeEditMsg,
         &TLMDKSettings::SetShowCodeEditMsg, &TLMDKSettings::GetCodeEditMsgAnswer,
         &TLMDKSettings::SetCodeEditMsgAnswer},
        {"File changed", "", &TLMDKSettings::GetShowWarningOnExtChange, &TLMDKSettings::SetShowWarningOnExtChange,
         &TLMDKSettings::GetWarnExtChangeAnswer, &TLMDKSettings::SetWarnExtChangeAnswer},
        {"Code merging.", "", &TLMDKSettings::GetShowMergeManuallyMsg, &TLMDKSettings::SetShowMergeManuallyMsg,
         &TLMDKSettings::GetMergeManuallyAnswer, &TLMDKSettings::SetMergeManuallyAnswer},
    };
    return table[static_cast<int>(question)];
}
} // namespace

QString RememberedFooter()
{
    return QStringLiteral("You can change this option later in the settings.");
}

// Either asks or takes the stored answer, and in both cases stores the answer again. The box and
// the answer are saved separately: without the tick the answer is stored too, but the question is
// asked again next time.
int AskRememberedQuestion(TRememberedQuestion question, const QString& instruction, const QString& content,
                          const QString& expandedText, bool* writeFailed)
{
    const TQuestionInfo& info = Info(question);
    TLMDKSettings& settings = ProgramSettings();
    bool ok = true;
    int answer;
    if ((settings.*info.GetShow)()) {
        answer = Dialog().ShowTaskDialog(tbYes | tbNo, 0, QString::fromLatin1(info.Title),
                                         instruction.isEmpty() ? QString::fromLatin1(info.Instruction) : instruction,
                                         content, QStringLiteral("Remember the answer."), expandedText,
                                         RememberedFooter());
        // A ticked box turns the question off; an unticked one writes true again.
        ok = (settings.*info.SetShow)(!Dialog().VerificationChecked());
    } else {
        answer = (settings.*info.GetAnswer)();
    }
    // The setter stands before "&& ok" on purpose of evaluation: the other way round, a failed
    // first write would skip storing the answer.
    ok = (settings.*info.SetAnswer)(answer) && ok;
    if (writeFailed)
        *writeFailed = !ok;
    return answer;
}

// Only the box matters here, so the button pressed is ignored and no answer is stored. When the
// message is silenced nothing is written and writeFailed becomes false.
bool ShowAutoMergeMessage(const QString& content, const QString& expandedText, bool* writeFailed)
{
    TLMDKSettings& settings = ProgramSettings();
    bool ok = true;
    bool shown = settings.GetShowAutoMergeMsg();
    if (shown) {
        Dialog().ShowTaskDialog(tbOk, 0, QStringLiteral("Code merged."), QStringLiteral("Code merged"), content,
                                QStringLiteral("Don't show this message again."), expandedText, RememberedFooter());
        ok = settings.SetShowAutoMergeMsg(!Dialog().VerificationChecked());
    }
    if (writeFailed)
        *writeFailed = !ok;
    return shown;
}

bool CommitProgramSettings()
{
    return CommitProgramSettings(ProgramSettings());
}

bool CommitProgramSettings(TSettings& settings)
{
    if (settings.Commit())
        return true;
    // The instruction is the settings' own error text, the content that of the underlying ini
    // file.
    dmDialogs().ShowError(settings.LastError(), settings.IniFile().LastError(), QString());
    return false;
}
