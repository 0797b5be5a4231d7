#pragma once
// The program's task dialogs over the one dialogs interface (platform/Dialogs.h).
//
// dmDialogs() has one ready-styled dialog per purpose (error, confirmation, information, the two warnings);
// each call sets the instruction, the content and the expanded text and shows the dialog modally.
// Dialog() is one freely configured dialog: buttons, icon and every text are chosen per call, and the state
// of its verification box can be read afterwards. It also asks the questions whose answer can be remembered
// in the program settings (Show... and ...Answer keys).
#include "platform/Dialogs.h"

#include <QString>

class TLMDKSettings;
class TSettings;

class TdmDialogs {
public:
    // The dialogs as they are styled (title, icons, buttons, Esc rule); the texts are empty.
    static TTaskDialogSpec ErrorDialog();
    static TTaskDialogSpec ConfirmDialog();
    static TTaskDialogSpec InfoDialog();
    static TTaskDialogSpec AddRemoveDialog();
    static TTaskDialogSpec WarningDialog();

    void ShowError(const QString& instruction, const QString& content, const QString& expandedText);
    // Yes, No or Cancel (Esc and the close box give Cancel).
    int ShowConfirmation(const QString& instruction, const QString& content, const QString& expandedText);
    // Yes or No: Esc and the close box are ignored.
    int ShowAddRemoveWarning(const QString& instruction, const QString& content, const QString& expandedText);
    void ShowInformation(const QString& instruction, const QString& content, const QString& expandedText);
    // Yes, No or Cancel (Esc and the close box give Cancel).
    int ShowWarning(const QString& instruction, const QString& content, const QString& expandedText);

private:
    int Show(TTaskDialogSpec spec, const QString& instruction, const QString& content, const QString& expandedText);
};

TdmDialogs& dmDialogs();

class TDialog {
public:
    // Buttons: bit set 1 Yes, 2 No, 4 OK, 8 Cancel. IconKind: 0 information, 1 error, anything else none.
    // An empty text leaves its part out. The result is the modal result. topLeftAtMainCentre puts the dialog's
    // top-left corner at the centre of the main window.
    int ShowTaskDialog(int buttons, int iconKind, const QString& title, const QString& instruction,
                       const QString& content, const QString& verificationText, const QString& expandedText,
                       const QString& footer, bool topLeftAtMainCentre = false);
    bool VerificationChecked() const { return FVerificationChecked; }

    // The steps of ShowTaskDialog.
    void Reset();
    void SetButtons(int buttons);
    void SetIconKind(int iconKind);
    void SetTitle(const QString& text) { FSpec.Title = text; }
    void SetInstruction(const QString& text) { FSpec.Instruction = text; }
    void SetContent(const QString& text) { FSpec.Content = text; }
    void SetVerificationText(const QString& text) { FSpec.VerificationText = text; }
    void SetExpandedText(const QString& text) { FSpec.ExpandedText = text; }
    void SetFooter(const QString& text) { FSpec.Footer = text; }
    const TTaskDialogSpec& Spec() const { return FSpec; }

private:
    TTaskDialogSpec FSpec;
    bool FVerificationChecked = false;
};

TDialog& Dialog();

// The questions whose answer is remembered, and the message that can be silenced.
enum class TRememberedQuestion { CodeEdit, ExternalChange, MergeManually };

// Footer of the remembered questions.
QString RememberedFooter(); // "You can change this option later in the settings."

// Asks a remembered question (Yes/No, information icon, "Remember the answer.") while its Show... key is
// true; then Show... becomes the negation of the box and the button chosen is the answer. While Show... is
// false the stored ...Answer is the answer and nothing is shown. The answer is written back every time.
// An empty instruction takes the question's own ("You can not edit code here" for CodeEdit).
// writeFailed (optional) tells whether the settings file could not be written.
int AskRememberedQuestion(TRememberedQuestion question, const QString& instruction, const QString& content,
                          const QString& expandedText, bool* writeFailed = nullptr);

// The automatic-merge message: shown (OK, "Don't show this message again.") while ShowAutoMergeMsg is
// true; then ShowAutoMergeMsg becomes the negation of the box. Returns whether it was shown.
bool ShowAutoMergeMessage(const QString& content, const QString& expandedText, bool* writeFailed = nullptr);

// Commits the program settings; when the file cannot be written the error dialog says so (the settings in
// memory stay in effect). Returns whether the file was written.
bool CommitProgramSettings();
// The same for a given settings object.
bool CommitProgramSettings(TSettings& settings);
