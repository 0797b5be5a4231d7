// What the user typed in the User Code editor stays marked until it is written: a save whose generation fails,
// a save without generation, and a commit of the code folder cut short.
#include <gtest/gtest.h>

#include "LifecycleFixture.h"

#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "editor/CodeViews.h"
#include "editor/UserCodeDocument.h"
#include "emit/OutputSet.h"
#include "gen_classic/ClassicProjectGeneration.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "project_settings/GenerationContext.h"

namespace {

const QString Typed = QStringLiteral("int typedByTheUser;");

struct TUnsavedFixture : TLifecycleTest {
    TClassicProjectGeneration Generation;
    TUserCodeDocument Editor;
    QString Project;

    void SetUp() override
    {
        TLifecycleTest::SetUp();
        Life.Generation = &Generation;
        Life.UserCode = &Editor;
        // As the main window does: after a generation and on opening, the editor loads the events-code file.
        Life.Views.LoadGeneratedCodeView = [this] {
            const TGenerationContext& c = State.Project.Context();
            const TCodeViewFiles files = CodeViewFiles(c.OutputFolder, c.ProjectName, 1);
            if (!files.EventsCode.isEmpty())
                Editor.LoadFromFile(files.EventsCode);
        };
        Life.Views.ClearGeneratedCodeView = [this] { Editor.Clear(); };
        Project = Folder.File(QStringLiteral("Unsaved.lmdk"));
        QFile::copy(FixturePath("../../resources/program/Projects/Thermostat.lmdk"), Project);
        QFile(Project).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(Life.OpenProject(Project));
        ASSERT_EQ(State.Project.Context().SourceFileExt, QStringLiteral(".c"));
    }
    void TearDown() override
    {
        Life.UserCode = nullptr;
        Life.Generation = nullptr;
    }
    QString OutputFolder() const { return State.Project.Context().OutputFolder; }
    QString EventsFile() const { return OutputFolder() + QStringLiteral("Unsaved_events_code.c"); }
    QStringList FileLines(const QString& path) const
    {
        QStringList lines;
        ReadTextFileLines(path, lines);
        return lines;
    }
    // The user types a line into the editor's user-code section.
    void TypeInEditor()
    {
        const int at = Editor.Lines().indexOf(QStringLiteral("//----------------- End of User code ------------------//"));
        ASSERT_GT(at, 0);
        Editor.Insert(at, Typed);
    }
    // Close Project as the user chooses it; true when the project stayed open.
    bool CloseAnswering(int answer)
    {
        Dialogs.Clear();
        Dialogs.Answer(answer);
        return Life.DoCloseProject();
    }
    // Save without generation: the editor's text cannot be written; the user is told and the marks stay.
    void SaveWithoutGenerationIsRefused()
    {
        Dialogs.Clear();
        ASSERT_TRUE(Life.SaveProject(Project, false, false));
        ASSERT_EQ(Dialogs.Shown.size(), 1u);
        EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Cannot save the events code"));
        EXPECT_TRUE(Editor.Modified());
        EXPECT_TRUE(State.Modified);
    }
    bool AskedToSave() const
    {
        for (const TTaskDialogSpec& spec : Dialogs.Shown)
            if (spec.Instruction == QStringLiteral("Save Unsaved ?"))
                return true;
        return false;
    }
};

} // namespace

// A save whose generation fails keeps the marks; Close asks, and a Yes that fails again keeps the project open.
TEST_F(TUnsavedFixture, AFailedGenerationKeepsTheTypedLineMarkedAndCloseAsks)
{
    ASSERT_TRUE(Life.SaveProject(Project, false, true));
    ASSERT_EQ(Editor.FileName, EventsFile());
    TypeInEditor();
    {
        TReadOnlyFolder readOnly(OutputFolder());
        if (!readOnly.Active())
            GTEST_SKIP() << "cannot make a folder read-only here";
        Dialogs.Clear();
        EXPECT_TRUE(Life.SaveProject(Project, false, true)); // the project file was written
        ASSERT_FALSE(Dialogs.Shown.empty());
        EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Code generation failed"));
        EXPECT_FALSE(Life.LastGenerationSucceeded);
        EXPECT_TRUE(State.Modified);
        EXPECT_TRUE(Editor.Modified());
        EXPECT_FALSE(FileLines(EventsFile()).contains(Typed));

        // Close asks; Yes tries the save again, which fails again: the project stays open with the line.
        EXPECT_TRUE(CloseAnswering(mrYes));
        EXPECT_TRUE(AskedToSave());
        EXPECT_EQ(State.ProjectFileName, Project);
        EXPECT_TRUE(Editor.Lines().contains(Typed));
        // Cancel keeps it open as well.
        EXPECT_TRUE(CloseAnswering(mrCancel));
        EXPECT_TRUE(AskedToSave());
    }
    // With the folder writable again, Yes saves the line and closes.
    EXPECT_FALSE(CloseAnswering(mrYes));
    EXPECT_TRUE(AskedToSave());
    EXPECT_TRUE(State.ProjectFileName.isEmpty());
    EXPECT_TRUE(FileLines(EventsFile()).contains(Typed));
}

// With "generate code on save" off, Save writes the editor's text to the events-code file it holds: it is there
// on reopening, and Close asks nothing.
TEST_F(TUnsavedFixture, ASaveWithoutGenerationWritesTheEditorsText)
{
    ASSERT_TRUE(Life.SaveProject(Project, false, true));
    TypeInEditor();
    State.Modified = true; // as the editor's key does
    Dialogs.Clear();
    ASSERT_TRUE(Life.SaveProject(Project, false, false));
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_FALSE(Editor.Modified());
    EXPECT_FALSE(State.Modified);
    EXPECT_EQ(FileLines(EventsFile()), Editor.Lines());
    // The write is the editor's own: the idle check sees no change made by another program.
    EXPECT_EQ(Editor.CheckUserCodeFileChanged(EventsFile(), QStringLiteral("Unsaved")), TUserCodeCheck::Unchanged);

    EXPECT_FALSE(CloseAnswering(mrCancel));
    EXPECT_FALSE(AskedToSave());
    EXPECT_TRUE(Editor.Lines().isEmpty());
    ASSERT_TRUE(Life.OpenProject(Project));
    EXPECT_TRUE(Editor.Lines().contains(Typed));
}

// A project never generated: the editor holds no file yet, only the routine the events page added. Save without
// generation starts the events-code file with it; the next generation keeps it.
TEST_F(TUnsavedFixture, TheFirstSaveWithoutGenerationStartsTheEventsFile)
{
    ASSERT_FALSE(QFileInfo::exists(EventsFile()));
    Editor.Add(QStringLiteral("void Button1OnClick() {"));
    Editor.Add(Typed);
    Editor.Add(QStringLiteral("}"));
    ASSERT_TRUE(Life.SaveProject(Project, false, false));
    EXPECT_FALSE(Editor.Modified());
    EXPECT_EQ(Editor.FileName, EventsFile());
    EXPECT_TRUE(FileLines(EventsFile()).contains(Typed));

    ASSERT_TRUE(Life.SaveProject(Project, false, true));
    ASSERT_TRUE(Life.LastGenerationSucceeded);
    EXPECT_TRUE(FileLines(EventsFile()).contains(Typed));
    EXPECT_TRUE(FileLines(EventsFile()).contains(QStringLiteral("void Button1OnClick() {")));
}

// When the editor's text cannot be written (a file it did not load stands there, or the folder is read-only) the
// user is told, the marks stay, and Close asks.
TEST_F(TUnsavedFixture, AnEditorTextThatCannotBeWrittenStaysMarked)
{
    ASSERT_TRUE(Life.SaveProject(Project, false, true));
    const QStringList generated = FileLines(EventsFile());

    // The editor lost its file (as after it was emptied) and holds other text: the file is not written over.
    Editor.Clear();
    Editor.Add(Typed);
    SaveWithoutGenerationIsRefused();
    EXPECT_EQ(FileLines(EventsFile()), generated);
    EXPECT_TRUE(CloseAnswering(mrCancel));
    EXPECT_TRUE(AskedToSave());

    // A read-only folder: the same.
    ASSERT_TRUE(Editor.LoadFromFile(EventsFile()));
    TypeInEditor();
    TReadOnlyFolder readOnly(OutputFolder());
    if (!readOnly.Active())
        GTEST_SKIP() << "cannot make a folder read-only here";
    SaveWithoutGenerationIsRefused();
}

// A generation cut short between the two renames of the events file (the designer killed): opening the project
// finishes the commit, and the next generation keeps the user's line rather than writing a blank template.
TEST_F(TUnsavedFixture, OpeningFinishesACommitCutShortAndTheUsersCodeStays)
{
    ASSERT_TRUE(Life.SaveProject(Project, false, true));
    TypeInEditor();
    TOutputSet::InterruptHook = [](const QString& step, const QString& path) {
        return step == QLatin1String("put in place") && path.endsWith(QLatin1String("_events_code.c"));
    };
    Life.SaveProject(Project, false, true);
    TOutputSet::InterruptHook = nullptr;
    ASSERT_FALSE(Life.LastGenerationSucceeded);
    ASSERT_FALSE(QFileInfo::exists(EventsFile())); // set aside, not yet replaced

    // The designer is gone: what it held in memory is lost; the project is opened again.
    State.Modified = false;
    Editor.Clear();
    ASSERT_FALSE(CloseAnswering(mrNo));
    Dialogs.Clear();
    ASSERT_TRUE(Life.OpenProject(Project));
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_TRUE(FileLines(EventsFile()).contains(Typed));
    EXPECT_TRUE(Editor.Lines().contains(Typed));
    const QStringList left = QDir(OutputFolder()).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression("^\\."));
    EXPECT_EQ(left, QStringList());

    ASSERT_TRUE(Life.SaveProject(Project, false, true));
    EXPECT_TRUE(FileLines(EventsFile()).contains(Typed));
}
