// The life of the "Project Settings" window on the settings form: snapshot, Cancel, OK and Save As.
#include <gtest/gtest.h>

#include "support/ProjectTestSupport.h"

#include <QDir>
#include <algorithm>

#include "app/MainState.h"
#include "app/ProjectSettingsDialog.h"
#include "platform/Registry.h"
#include "platform/diagram/ControlRegistry.h"
#include "project/MyScreen.h"
#include "project_settings/BoardFiles.h"
#include "project_settings/CodeBlocks.h"

namespace {

// Stands in for the screen inspector. EventsPage keeps each value in call order, so a test can
// tell "not called" (empty) from "called with false".
struct TRecordingInspector : IScreenInspector {
    int Fills = 0;
    std::vector<bool> EventsPage;
    void FillScreenInspector(TMyScreen*) override { ++Fills; }
    void ShowScreenEventsPage(bool shown) override { EventsPage.push_back(shown); }
};

// Dlg holds on to State, so State has to be declared first. The counters are raised by the
// callbacks that SetUp installs, which shows which views an OK click touched.
struct ProjectSettingsDialogTest : TDialogsTest {
    TMainState State;
    TProjectSettingsDialog Dlg{State};
    TRecordingInspector Inspector;
    int CodeViewLoads = 0;
    int Adapted = 0;
    QString AskedName;

    TProjectSettings& S() { return State.Project.Settings(); }
    void SetUp() override
    {
        // The shipped board definitions are copied into the test's own folder before Initialize
        // runs, so the tests that save a board or try to override one leave the resources as they
        // are.
        const QDir boards(FixturePath("../../resources/program/Board Defs"));
        for (const QString& file : boards.entryList(QDir::Files))
            Folder.WriteFile("Board Defs/" + file, ReadAll(boards.filePath(file)));
        S().Initialize(TRegistry(Folder.File("Registry.ini")));
        // Whatever Initialize reported is dropped, so a test counts its own dialogs from zero.
        Dialogs.Clear();
        Dlg.Views.ScreenInspector = &Inspector;
        Dlg.Views.LoadGeneratedCodeView = [this] { ++CodeViewLoads; };
        Dlg.Views.AdaptScreenToController = [this](TMyScreen&) { ++Adapted; };
        // An empty AskedName plays the part of Cancel: the callback then returns false.
        Dlg.Views.AskBoardName = [this](QString& name) {
            name = AskedName;
            return !name.isEmpty();
        };
        State.ProjectFileName = Folder.File("Projects/Demo.lmdk");
        // A classic project on the "Custom" board.
        S().ControllerCB.SetText("HX8347-D");
        // The applied controller and board are made equal to the current choice, so a test starts
        // with nothing pending. OK compares against these two values, and a later choice is what
        // makes them differ.
        S().FAppliedControllerName = "HX8347-D";
        S().FAppliedBoardIndex = S().BoardCB.ItemIndex();
    }
    // The controller chosen (what the rules report about its connections is not looked at here).
    void SelectController(const QString& name)
    {
        // This goes through SetItemIndex, as a choice in the list does. The record of dialogs is
        // emptied afterwards, so queue answers and count dialogs after calling this, not before.
        S().ControllerCB.SetItemIndex(S().ControllerCB.IndexOfItem(name));
        Dialogs.Clear();
    }
};

} // namespace

TEST_F(ProjectSettingsDialogTest, SwitchingAClassicProjectToTheFt800FamilyAsksFirst)
{
    // FormShow takes the snapshot that a refused OK goes back to, so it has to run before the
    // controller is chosen.
    Dlg.FormShow();
    SelectController("FT810");
    ASSERT_EQ(S().ControllerCB.Text(), "FT810");
    // With "No" the form stays open and the controller text returns to HX8347-D, which is why
    // FT810 is selected again below before "Yes" is tried.
    Dialogs.Answer(mrNo);
    EXPECT_EQ(Dlg.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::KeptOpen);
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Instruction, "FT800 project change");
    EXPECT_EQ(Dialogs.Last().Content,
              "You are about to switch to FT800 controller type project. Please notice that some of the properties of "
              "objects will be changed or lost. Are you sure you want to continue?");
    EXPECT_EQ(Dialogs.Last().ExpandedText, "These changes are permanent. You will not be able to revert the changes.");
    EXPECT_EQ(S().ControllerCB.Text(), "HX8347-D"); // put back

    SelectController("FT810");
    Dialogs.Answer(mrYes);
    EXPECT_EQ(Dlg.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::Closed);
    EXPECT_EQ(S().FAppliedControllerName, "FT810");
    EXPECT_EQ(Adapted, 0); // the board did not change
    EXPECT_TRUE(Inspector.EventsPage.empty());
    // Accepting the switch registers the EVE controls as well, so TDgrEveGauge can now be found.
    EXPECT_NE(ControlRegistry().Find("TDgrEveGauge"), nullptr);
    EXPECT_TRUE(State.Modified);

    // An EVE project refuses a classic controller and stays open with its state put back.
    Dlg.FormShow();
    // The applied controller is FT810 by now, so this is the opposite direction. It is refused
    // with a message instead of a question: no answer is queued, the form stays open and the text
    // goes back to FT810.
    SelectController("ILI9341_8bit");
    Dialogs.Clear();
    EXPECT_EQ(Dlg.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::KeptOpen);
    ASSERT_FALSE(Dialogs.Shown.empty());
    EXPECT_EQ(Dialogs.Shown.front().Content,
              "You can not switch to another project type but FT800. If you still want to do that, please start a New "
              "Project.");
    EXPECT_EQ(S().ControllerCB.Text(), "FT810");
    // The registry is reached through a global function and is not part of the fixture, so the
    // controls registered by an accepted OK are removed here and do not carry over into the next
    // test.
    ControlRegistry().Clear();
}

TEST_F(ProjectSettingsDialogTest, ANewProjectSwitchesWithoutAsking)
{
    // While this flag is set, the change of project type needs no consent. OK clears it on
    // closing, so the waiver covers the setup of the new project and not later visits to the form.
    State.NewProjectSetup = true;
    Dlg.FormShow();
    SelectController("FT800");
    EXPECT_EQ(Dlg.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::Closed);
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_FALSE(State.NewProjectSetup);
    ControlRegistry().Clear();
}

TEST_F(ProjectSettingsDialogTest, CancelPutsBackEveryPageIncludingTheTouchControllerPages)
{
    Dlg.FormShow();
    // These are read after FormShow and before any edit, so they are the values Cancel has to
    // bring back.
    const QString clock = S().Field("ADC_Clock_STMPE610").Text();
    const QString tiva = S().Field("HORIZONTAL_BACK_PORCH_TIVA").Text();
    S().Field("onePixelSpaceCB").SetChecked(true);
    S().Field("ADC_Clock_STMPE610").SetItemIndex(0);
    S().Field("HORIZONTAL_BACK_PORCH_TIVA").SetText("99");
    S().Field("InitMCU_Memo").SetLines({"changed"});
    S().deviceClock.SetText("1234");
    // The argument true selects the Cancel path, which restores the fields from the snapshot
    // FormShow took.
    Dlg.FormClose(true);
    EXPECT_FALSE(S().Field("onePixelSpaceCB").Checked());
    EXPECT_EQ(S().Field("ADC_Clock_STMPE610").Text(), clock);
    EXPECT_EQ(S().Field("HORIZONTAL_BACK_PORCH_TIVA").Text(), tiva);
    EXPECT_NE(S().Field("InitMCU_Memo").Lines(), QStringList{"changed"});
    EXPECT_NE(S().deviceClock.Text(), "1234");
    // The edits above must not leave the board marked as changed, or the next OK would offer to
    // save it.
    EXPECT_FALSE(S().FBoardDefChanged);
}

TEST_F(ProjectSettingsDialogTest, OkAfterABoardOrLanguageChange)
{
    // The starting compiler is set as text, then the opened language and architecture are lined up
    // with it. The choice made after FormShow is then the one difference OK has to act on.
    S().CompilerCB.SetText("korvaC PRO for PIC");
    S().FOpenedLanguage = S().FLanguage;
    S().FOpenedArchitecture = S().FArchitecture;
    Dlg.FormShow();
    // Another language: the output folder follows the compiler and the code view is reloaded.
    S().CompilerCB.SetItemIndex(S().CompilerCB.IndexOfItem("korvaPascal PRO for PIC"));
    ASSERT_EQ(S().FLanguage, 2);
    // With this flag set, OK would first offer to save the board, as the Save As test below shows.
    // It is cleared so that this OK closes with no answer queued.
    S().FBoardDefChanged = false;
    ASSERT_EQ(Dlg.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::Closed);
    EXPECT_EQ(CodeViewLoads, 1);
    // The folder is built from the project's name and the compiler's: Demo.lmdk gives Demo_Code,
    // with a subfolder named after the new compiler.
    EXPECT_EQ(State.Project.Context().OutputFolder,
              QFileInfo(State.ProjectFileName).absolutePath() + "/Demo_Code/korvaPascal PRO for PIC/");
    // A new board in a classic project hides the screen "Events" page.
    S().BoardCB.SetItemIndex(S().BoardCB.IndexOfItem("Korvanta_PIC18_TFT_Board"));
    // The board is chosen before FormShow here, so the snapshot already holds it. The change is
    // still noticed, because it is measured against FAppliedBoardIndex, which still holds the
    // "Custom" board set in SetUp.
    Dlg.FormShow();
    S().FBoardDefChanged = false;
    ASSERT_EQ(Dlg.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::Closed);
    // One entry in total: the first OK, which changed the language and kept the board, did not
    // touch the page.
    EXPECT_EQ(Inspector.EventsPage, std::vector<bool>{false});
    EXPECT_EQ(S().FAppliedBoardIndex, S().BoardCB.ItemIndex());
    ControlRegistry().Clear();
}

TEST_F(ProjectSettingsDialogTest, ChangedBoardValuesOfferSaveAsAndTheSavedBoardIsListed)
{
    Dlg.FormShow();
    // Set by hand in place of an edit to a board value; this flag alone is enough for OK to raise
    // the question.
    S().FBoardDefChanged = true;
    AskedName = "My_Board";
    // "Yes" accepts the offer, after which AskBoardName supplies My_Board as the file name. The
    // new board is in the list straight away, without another Initialize, and the flag is cleared
    // by the save.
    Dialogs.Answer(mrYes);
    ASSERT_EQ(Dlg.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::Closed);
    EXPECT_EQ(Dialogs.Shown.front().Instruction, "Changes to board definitions detected.");
    EXPECT_EQ(Dialogs.Shown.front().Content, "Do you want to save changes?");
    EXPECT_TRUE(Dialogs.Shown.front().ExpandedText.contains("will not save changes made to")) << Dialogs.Shown.front().ExpandedText.toStdString();
    EXPECT_TRUE(QFileInfo::exists(BoardFolder() + "My_Board.xml"));
    EXPECT_GE(S().BoardCB.IndexOfItem("My_Board"), 0);
    EXPECT_FALSE(S().FBoardDefChanged);

    // A SYSTEM board is never overwritten: the error, then the name dialog again (cancelled here).
    Dialogs.Clear();
    int asked = 0;
    // The callback gives the same name each time but accepts it once, so the second round acts as
    // Cancel and ends the loop. The name is in lower case on purpose: it still has to be
    // recognised as the existing Korvanta_PIC18_TFT_Board.
    Dlg.Views.AskBoardName = [&](QString& name) {
        name = "korvanta_pic18_tft_board";
        return ++asked == 1;
    };
    // Taken before the attempt and compared byte for byte afterwards, to show that the file was
    // not rewritten.
    const QByteArray before = ReadAll(BoardFolder() + "Korvanta_PIC18_TFT_Board.xml");
    // This "Yes" agrees to the override, yet a system board is refused all the same. That is why
    // two dialogs are expected: the question, then the error.
    Dialogs.Answer(mrYes);
    EXPECT_FALSE(Dlg.SaveAsBtnClick());
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(Dialogs.Shown.size(), 2u);
    EXPECT_EQ(Dialogs.Shown[0].Instruction, "Override board definition?");
    EXPECT_EQ(Dialogs.Shown[0].Content,
              "korvanta_pic18_tft_board board definition already exists. Do you want to override it?");
    EXPECT_EQ(Dialogs.Shown[1].Instruction, "Cannot override system board definition file");
    EXPECT_EQ(ReadAll(BoardFolder() + "Korvanta_PIC18_TFT_Board.xml"), before);
    ControlRegistry().Clear();
}

// A compiler change on the "Custom" board keeps what does not depend on the language: the pins the user typed stay
// while the architecture does, and a code block the user changed is replaced only when the user says so (the
// untouched ones follow the new language's template without a question).
TEST_F(ProjectSettingsDialogTest, ACompilerChangeOnTheCustomBoardKeepsPinsAndAsksAboutChangedCode)
{
    S().BoardCB.SetItemIndex(S().BoardCB.IndexOfItem("Custom"));
    ASSERT_TRUE(S().CustomBoardSelected());
    S().CompilerCB.SetItemIndex(S().CompilerCB.IndexOfItem("korvaC PRO for PIC"));
    ASSERT_EQ(S().CompilerCB.Text(), "korvaC PRO for PIC");
    std::vector<TSettingsField*> pins;
    // Collects the visible edit fields of both connection groups, the ones a user could type a pin
    // into. The same pointers are read again after each compiler change.
    for (const char* group : {"TFT_Connections_GB", "TP_Connections_GB"})
        for (TSettingsField* f : S().Field(QLatin1String(group)).Children())
            if (f->Visible() && (f->Kind() == TFieldKind::LabeledEdit || f->Kind() == TFieldKind::Edit))
                pins.push_back(f);
    // With no fields found, the comparison of pin texts below would be empty against empty and
    // prove nothing.
    ASSERT_GE(pins.size(), 8u);
    QStringList typed;
    for (size_t i = 0; i < pins.size(); ++i) {
        pins[i]->SetText(QStringLiteral("RB%1").arg(i));
        // The text is read back from the field, so later comparisons use what the field really
        // holds after RB0, RB1 and so on were set.
        typed << pins[i]->Text();
    }
    auto pinTexts = [&pins] {
        QStringList texts;
        for (const TSettingsField* f : pins)
            texts << f->Text();
        return texts;
    };
    const QStringList mine{"void Init_MCU() {", "  ANSEL = 0;", "}"};
    S().Field("InitMCU_Memo").SetLines(mine);

    // The steps run in order and each starts from what the one before left. Step one keeps the
    // user's code, so step two can ask about it again; "No" there puts in the template, so step
    // three finds no changed code and asks about the pins alone, because the architecture changes.
    const struct {
        const char* Compiler;
        int Answer;           // to the question about the changed code; mrNone: no question
        int PinsAnswer;       // to the question about the typed pins; mrNone: no question
        bool PinsKept;
        bool MineKept;        // Init_MCU holds the user's code, else the new language's template
    } steps[] = {
        {"korvaPascal PRO for PIC", mrYes, mrNone, true, true},
        {"korvaBasic PRO for PIC", mrNo, mrNone, true, false},
        {"korvaC PRO for ARM", mrNone, mrNo, false, false}, // another family: the catalogue's lines when the user says so
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Compiler);
        // Makes the current compiler the opened one, so each step is a single change from the
        // previous step and not from the first compiler.
        S().FOpenedLanguage = S().FLanguage;
        S().FOpenedArchitecture = S().FArchitecture;
        Dlg.FormShow();
        Dialogs.Clear();
        // Answers have to be queued before SetItemIndex, since the questions come up during that
        // call and not at OK.
        if (step.PinsAnswer != mrNone)
            Dialogs.Answer(step.PinsAnswer);
        if (step.Answer != mrNone)
            Dialogs.Answer(step.Answer);
        S().CompilerCB.SetItemIndex(S().CompilerCB.IndexOfItem(QLatin1String(step.Compiler)));
        ASSERT_EQ(S().CompilerCB.Text(), QLatin1String(step.Compiler));
        auto asked = [this](const char* question) {
            return std::count_if(Dialogs.Shown.begin(), Dialogs.Shown.end(), [question](const TTaskDialogSpec& d) {
                return d.Instruction == QLatin1String(question);
            });
        };
        const auto questions = asked("Keep your code?");
        EXPECT_EQ(questions, step.Answer == mrNone ? 0 : 1);
        EXPECT_EQ(asked("Keep your pins?"), step.PinsAnswer == mrNone ? 0 : 1);
        if (questions == 1) {
            EXPECT_TRUE(Dialogs.Last().Content.contains(QLatin1String("Init_MCU"))) << Dialogs.Last().Content.toStdString();
            EXPECT_FALSE(Dialogs.Last().Content.contains(QLatin1String("Init_ADC"))); // never touched
        }
        // Comparing two booleans covers both outcomes: where PinsKept is false, the texts must
        // differ from the typed ones.
        EXPECT_EQ(pinTexts() == typed, step.PinsKept) << pinTexts().join(u' ').toStdString();
        EXPECT_EQ(S().Field("InitMCU_Memo").Lines() == mine, step.MineKept);
        if (!step.MineKept) {
            EXPECT_EQ(S().Field("InitMCU_Memo").Lines(), CodeTemplate(S(), 0, S().FLanguage));
        }
        // The ADC block was not edited, so it takes the new language's template in each step, even
        // in the first, where the edited Init_MCU stays. Template 0 belongs to Init_MCU and
        // template 1 to this block.
        EXPECT_EQ(S().Field("ADC_CODE_Memo").Lines(), CodeTemplate(S(), 1, S().FLanguage));
        ASSERT_EQ(Dlg.Ok_BtnClick(), TProjectSettingsDialog::TOkResult::Closed);
    }
    ControlRegistry().Clear();
}

// Choosing the display controller of a "Custom" board gives the code blocks their templates again: one the user
// changed is asked about first ("Yes" keeps it, "No" takes the template); unchanged blocks ask nothing. Cancel
// brings the typed code back without asking.
TEST_F(ProjectSettingsDialogTest, AControllerChangeAsksBeforeItReplacesChangedCode)
{
    S().BoardCB.SetItemIndex(S().BoardCB.IndexOfItem("Custom"));
    ASSERT_TRUE(S().CustomBoardSelected());
    auto questions = [this] {
        return std::count_if(Dialogs.Shown.begin(), Dialogs.Shown.end(),
                             [](const TTaskDialogSpec& d) { return d.Instruction == QLatin1String("Keep your code?"); });
    };
    Dialogs.Clear();
    SelectController("ILI9341_8bit");
    SelectController("HX8347-D");
    EXPECT_EQ(questions(), 0);
    for (const int answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer == mrYes ? "Yes" : "No");
        // The template with one line inserted at index 1: a single extra line must be enough to
        // count as the user's change.
        QStringList mine = CodeTemplate(S(), 0, S().FLanguage);
        mine.insert(1, QStringLiteral("  GPIO_Digital_Output(&GPIOD_BASE, _GPIO_PINMASK_ALL);"));
        S().Field("InitMCU_Memo").SetLines(mine);
        // The controller in use becomes the applied one, so the choice below is a plain change
        // from HX8347-D.
        S().FAppliedControllerName = S().ControllerCB.Text();
        Dlg.FormShow();
        Dialogs.Clear();
        Dialogs.Answer(answer);
        // Set directly and not through SelectController, because that helper empties the record of
        // dialogs and the question has to be counted here.
        S().ControllerCB.SetItemIndex(S().ControllerCB.IndexOfItem("ILI9341_8bit"));
        ASSERT_EQ(questions(), 1);
        EXPECT_TRUE(Dialogs.Last().Content.contains(QLatin1String("Init_MCU"))) << Dialogs.Last().Content.toStdString();
        EXPECT_TRUE(Dialogs.Last().Content.contains(QLatin1String("display controller")));
        EXPECT_EQ(S().Field("InitMCU_Memo").Lines() == mine, answer == mrYes);
        if (answer == mrNo) {
            EXPECT_EQ(S().Field("InitMCU_Memo").Lines(), CodeTemplate(S(), 0, S().FLanguage));
        }
        Dialogs.Clear();
        // Cancel has to undo both the controller and the code. In the "No" round the template has
        // already replaced the code, so the user's lines can come back only from the snapshot.
        Dlg.FormClose(true);
        EXPECT_EQ(questions(), 0);
        EXPECT_EQ(S().ControllerCB.Text(), "HX8347-D");
        EXPECT_EQ(S().Field("InitMCU_Memo").Lines(), mine);
    }
    ControlRegistry().Clear();
}
