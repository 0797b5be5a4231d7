#pragma once
// Every message, warning and question of the program goes through one dialogs interface. The window
// library installs a real task dialog; tests install TScriptedDialogs, which answers from a queue and records
// what was asked.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// Modal results used by every dialog.
enum TModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7, mrNoToAll = 9, mrYesToAll = 10 };

// Common buttons as a bit set.
enum TTaskButton : int { tbYes = 1, tbNo = 2, tbOk = 4, tbCancel = 8, tbNoToAll = 16, tbYesToAll = 32 };

enum class TTaskIcon { None, Information, Error, Warning, Question };

struct TTaskDialogSpec {
    QString Title;
    QString Instruction;
    QString Content;
    QString ExpandedText;
    QString VerificationText; // empty: no check box
    QString Footer;
    int Buttons = tbOk;
    TTaskIcon MainIcon = TTaskIcon::None;
    TTaskIcon FooterIcon = TTaskIcon::None;
    bool EscapeCloses = true;      // Esc and the close box give Cancel
    bool ExpandedInFooter = true;  // expander in the footer area ("Show more info" / "Hide more info")
    bool TopLeftAtMainCentre = false; // the dialog's top-left corner at the main window's centre (else centred)
    QString ExpandCaption = QStringLiteral("Show more info");
    QString CollapseCaption = QStringLiteral("Hide more info");
};

struct TTaskDialogAnswer {
    int Result = mrCancel;
    bool VerificationChecked = false;
};

class IDialogs {
public:
    virtual ~IDialogs() = default;
    virtual TTaskDialogAnswer ShowTaskDialog(const TTaskDialogSpec& spec) = 0;
    // File choices; an empty result means the user cancelled.
    virtual QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString GetSaveFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString GetExistingDirectory(const QString& caption, const QString& folder) = 0;
    // Brings the program's main window to the front (restoring it when minimised), so a question is seen.
    virtual void RestoreApplication() {}
};

// The installed implementation; never null (a scripted one that answers Cancel stands in until one is set).
IDialogs& Dialogs();
void SetDialogs(IDialogs* dialogs);

// A message box: the text under a title with a sign and one OK button.
void ShowMessageBox(const QString& title, const QString& text, TTaskIcon icon);

// Scripted dialogs for tests and headless runs: answers are taken from a queue (Cancel when it is empty)
// and every dialog is recorded.
class TScriptedDialogs : public IDialogs {
public:
    std::deque<TTaskDialogAnswer> Answers;
    std::deque<QString> FileAnswers;
    std::vector<TTaskDialogSpec> Shown;
    QStringList FileRequests;
    int RestoreCount = 0;
    // Runs while a task dialog is up (as a user's other actions may, behind a modal question).
    std::function<void(const TTaskDialogSpec&)> OnShow;

    void Answer(int result, bool verificationChecked = false) { Answers.push_back({result, verificationChecked}); }
    void AnswerFile(const QString& path) { FileAnswers.push_back(path); }
    const TTaskDialogSpec& Last() const { return Shown.back(); }
    void Clear() { Answers.clear(); FileAnswers.clear(); Shown.clear(); FileRequests.clear(); }

    TTaskDialogAnswer ShowTaskDialog(const TTaskDialogSpec& spec) override;
    QString GetOpenFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString GetSaveFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString GetExistingDirectory(const QString& caption, const QString& folder) override;
    void RestoreApplication() override { ++RestoreCount; }

private:
    QString NextFile(const QString& request);
};

// Installs a dialogs implementation for the lifetime of this object and restores the previous one after.
class TDialogsScope {
public:
    explicit TDialogsScope(IDialogs* dialogs);
    ~TDialogsScope();
    TDialogsScope(const TDialogsScope&) = delete;
    TDialogsScope& operator=(const TDialogsScope&) = delete;

private:
    IDialogs* FPrevious;
};
