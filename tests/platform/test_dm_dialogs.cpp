#include "platform/DmDialogs.h"
#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class DialogsTest : public ::testing::Test {
protected:
    TTempProgramFolder Folder;
    TScriptedDialogs Scripted;
    // Declared after Scripted because it is given its address: members are built in this order and
    // destroyed in reverse, so the scope ends while the script still exists.
    TDialogsScope Scope{&Scripted};
    // Runs before the members are destroyed, so the settings are freed while their folder is still
    // there, and the next test starts with fresh ones.
    void TearDown() override { FreeProgramSettings(); }
};

struct TStyledCase {
    const char* Name;
    // A pointer to the function that builds the dialog description, so the loop below can inspect
    // the style without showing anything.
    TTaskDialogSpec (*Spec)();
    const char* Title;
    TTaskIcon Icon;
    int Buttons;
    bool EscapeCloses;
};

TEST_F(DialogsTest, EveryReadyDialogHasItsStyle)
{
    const TStyledCase cases[] = {
        {"error", &TdmDialogs::ErrorDialog, "Error", TTaskIcon::Error, tbOk, true},
        {"confirm", &TdmDialogs::ConfirmDialog, "Confirmation", TTaskIcon::Question, tbYes | tbNo | tbCancel, true},
        {"info", &TdmDialogs::InfoDialog, "Information", TTaskIcon::Information, tbOk, true},
        {"addremove", &TdmDialogs::AddRemoveDialog, "Warning", TTaskIcon::Warning, tbYes | tbNo, false},
        {"warning", &TdmDialogs::WarningDialog, "Warning", TTaskIcon::Warning, tbYes | tbNo, true},
    };
    // The add/remove warning is the one row that Escape must not close. The icon of a row is
    // expected twice, as main icon and as footer icon.
    for (const TStyledCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTaskDialogSpec s = c.Spec();
        EXPECT_EQ(s.Title, c.Title);
        EXPECT_EQ(s.MainIcon, c.Icon);
        EXPECT_EQ(s.FooterIcon, c.Icon);
        EXPECT_EQ(s.Buttons, c.Buttons);
        EXPECT_EQ(s.EscapeCloses, c.EscapeCloses);
        EXPECT_TRUE(s.ExpandedInFooter);
        EXPECT_EQ(s.ExpandCaption, "Show more info");
        EXPECT_EQ(s.CollapseCaption, "Hide more info");
    }
}

TEST_F(DialogsTest, ReadyDialogsShowTheirTextsAndGiveTheAnswer)
{
    dmDialogs().ShowError(QStringLiteral("Cannot open"), QStringLiteral("content"), QStringLiteral("more"));
    ASSERT_EQ(Scripted.Shown.size(), 1u);
    EXPECT_EQ(Scripted.Last().Title, "Error");
    EXPECT_EQ(Scripted.Last().Instruction, "Cannot open");
    EXPECT_EQ(Scripted.Last().Content, "content");
    EXPECT_EQ(Scripted.Last().ExpandedText, "more");

    // An answer has to be queued before the call, since the call returns with it at once.
    Scripted.Answer(mrNo);
    EXPECT_EQ(dmDialogs().ShowConfirmation(QStringLiteral("Save?"), QString(), QString()), mrNo);
    Scripted.Answer(mrCancel);
    EXPECT_EQ(dmDialogs().ShowWarning(QStringLiteral("Sure?"), QString(), QString()), mrCancel);
    Scripted.Answer(mrCancel); // only Yes or No can close it
    // This dialog offers just Yes and No, so the queued Cancel cannot come back as such and counts
    // as No.
    EXPECT_EQ(dmDialogs().ShowAddRemoveWarning(QStringLiteral("Remove?"), QString(), QString()), mrNo);
    Scripted.Answer(mrYes);
    EXPECT_EQ(dmDialogs().ShowAddRemoveWarning(QStringLiteral("Remove?"), QString(), QString()), mrYes);
    dmDialogs().ShowInformation(QStringLiteral("Done"), QString(), QString());
    EXPECT_EQ(Scripted.Last().Title, "Information");
    // One error, one confirmation, one warning, two add/remove warnings and one information.
    EXPECT_EQ(Scripted.Shown.size(), 6u);
}

// The second call passes mostly empty texts and another icon kind, so anything left over from the
// first dialog would show up in its description.
TEST_F(DialogsTest, TaskDialogSetsEveryPartAnew)
{
    // The second argument stands for the tick in the verification box.
    Scripted.Answer(mrOk, true);
    EXPECT_EQ(Dialog().ShowTaskDialog(tbOk, 1, QStringLiteral("T"), QStringLiteral("I"), QStringLiteral("C"),
                                      QStringLiteral("V"), QStringLiteral("E"), QStringLiteral("F")),
              mrOk);
    EXPECT_TRUE(Dialog().VerificationChecked());
    // Copied, because the script moves on to another dialog further down.
    const TTaskDialogSpec first = Scripted.Last();
    EXPECT_EQ(first.MainIcon, TTaskIcon::Error);
    EXPECT_EQ(first.FooterIcon, TTaskIcon::Error);
    // Unlike most of the ready-made dialogs, this one is not closed by Escape.
    EXPECT_FALSE(first.EscapeCloses);
    EXPECT_FALSE(first.ExpandedInFooter);
    EXPECT_EQ(Scripted.RestoreCount, 1);

    Scripted.Answer(mrYes, false);
    EXPECT_EQ(Dialog().ShowTaskDialog(tbYes | tbNo, 2, QStringLiteral("T2"), QString(), QString(), QString(),
                                      QString(), QString()),
              mrYes);
    const TTaskDialogSpec& second = Scripted.Last();
    EXPECT_EQ(second.MainIcon, TTaskIcon::None) << "icon kind 2 leaves no icon of the dialog before";
    EXPECT_EQ(second.FooterIcon, TTaskIcon::None);
    EXPECT_EQ(second.Buttons, tbYes | tbNo);
    EXPECT_TRUE(second.VerificationText.isEmpty());
    EXPECT_TRUE(second.Footer.isEmpty());
    EXPECT_TRUE(second.ExpandedText.isEmpty());
    // The tick belongs to the latest dialog, so the one set in the first call is gone.
    EXPECT_FALSE(Dialog().VerificationChecked());

    // Every kind but 0 and 1 shows no icon.
    for (const int kind : {0, 3, 255}) {
        Scripted.Answer(mrOk);
        Dialog().ShowTaskDialog(tbOk, kind, QString(), QString(), QString(), QString(), QString(), QString());
        EXPECT_EQ(Scripted.Last().MainIcon, kind == 0 ? TTaskIcon::Information : TTaskIcon::None) << kind;
    }
}

TEST_F(DialogsTest, RememberedQuestionAskedUntilTheAnswerIsRemembered)
{
    // Two things are stored when the box is ticked: that the question is no longer shown, and the
    // answer to give in its place.
    Scripted.Answer(mrNo, true); // "Remember the answer." ticked, No
    EXPECT_EQ(AskRememberedQuestion(TRememberedQuestion::CodeEdit, QString(), QStringLiteral("Compile?"), QString()),
              mrNo);
    ASSERT_EQ(Scripted.Shown.size(), 1u);
    const TTaskDialogSpec& s = Scripted.Last();
    EXPECT_EQ(s.Title, "Code edit.");
    EXPECT_EQ(s.Instruction, "You can not edit code here");
    EXPECT_EQ(s.Content, "Compile?");
    EXPECT_EQ(s.VerificationText, "Remember the answer.");
    EXPECT_EQ(s.Footer, "You can change this option later in the settings.");
    EXPECT_EQ(s.Buttons, tbYes | tbNo);
    EXPECT_EQ(s.MainIcon, TTaskIcon::Information);
    EXPECT_FALSE(ProgramSettings().GetShowCodeEditMsg());
    EXPECT_EQ(ProgramSettings().GetCodeEditMsgAnswer(), mrNo);

    // Next time: no window, the stored answer, written back unchanged.
    EXPECT_EQ(AskRememberedQuestion(TRememberedQuestion::CodeEdit, QString(), QString(), QString()), mrNo);
    EXPECT_EQ(Scripted.Shown.size(), 1u);
    // Reads the file itself rather than the settings in memory, which shows that the answer has
    // already been saved; 7 is the value of mrNo.
    EXPECT_EQ(TIniFile(Folder.File("Settings.ini")).ReadString("Settings", "CodeEditMsgAnswer"), "7");
}

TEST_F(DialogsTest, RememberedQuestionWithoutTheBoxKeepsAsking)
{
    ProgramSettings().SetShowMergeManuallyMsg(false);
    EXPECT_EQ(AskRememberedQuestion(TRememberedQuestion::MergeManually, QString(), QString(), QString()), mrYes)
        << "the default answer 6 while it is not shown";
    EXPECT_TRUE(Scripted.Shown.empty());

    ProgramSettings().SetShowWarningOnExtChange(true);
    Scripted.Answer(mrYes, false);
    EXPECT_EQ(AskRememberedQuestion(TRememberedQuestion::ExternalChange, QStringLiteral("File \"demo\" has changed."),
                                    QString(), QString()),
              mrYes);
    EXPECT_EQ(Scripted.Last().Title, "File changed");
    EXPECT_EQ(Scripted.Last().Instruction, "File \"demo\" has changed.");
    // Without the tick the question stays switched on, so the next change of the file asks again.
    EXPECT_TRUE(ProgramSettings().GetShowWarningOnExtChange());
    EXPECT_EQ(ProgramSettings().GetWarnExtChangeAnswer(), mrYes);
}

TEST_F(DialogsTest, AutoMergeMessageCanBeSilenced)
{
    Scripted.Answer(mrOk, true);
    // The result tells whether the message was shown: true here, and false once the tick has
    // silenced it.
    EXPECT_TRUE(ShowAutoMergeMessage(QString(), QString()));
    EXPECT_EQ(Scripted.Last().Title, "Code merged.");
    EXPECT_EQ(Scripted.Last().Instruction, "Code merged");
    EXPECT_EQ(Scripted.Last().VerificationText, "Don't show this message again.");
    EXPECT_EQ(Scripted.Last().Buttons, tbOk);
    EXPECT_FALSE(ProgramSettings().GetShowAutoMergeMsg());
    EXPECT_FALSE(ShowAutoMergeMessage(QString(), QString()));
    EXPECT_EQ(Scripted.Shown.size(), 1u);
}

TEST_F(DialogsTest, FailedCommitShowsTheErrorAndKeepsTheSettings)
{
    // A folder with the name of the settings file makes opening it for writing fail, whatever
    // rights the user running the test has.
    QDir().mkpath(Folder.File("Settings.ini")); // the file's place is taken: nothing can be written
    ProgramSettings().SetFontSize(14);
    EXPECT_FALSE(CommitProgramSettings());
    ASSERT_EQ(Scripted.Shown.size(), 1u);
    EXPECT_EQ(Scripted.Last().Title, "Error");
    EXPECT_EQ(Scripted.Last().Instruction, QStringLiteral("Unable to write to ") + Folder.File("Settings.ini"));
    // The failed write does not roll back the value in memory, so a later commit can still save
    // it.
    EXPECT_EQ(ProgramSettings().GetFontSize(), 14);

    // Another temporary program folder gives the same settings a place where they can be written.
    // The commit succeeds and adds no second error dialog.
    TTempProgramFolder writable;
    EXPECT_TRUE(CommitProgramSettings());
    EXPECT_EQ(Scripted.Shown.size(), 1u);
}

} // namespace
