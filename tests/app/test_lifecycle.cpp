// Opening, saving, closing and creating projects; the recent list.
#include <gtest/gtest.h>

#include "LifecycleFixture.h"

#include "support/ProjectTestSupport.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <sys/stat.h>
#include "platform/AtomicFile.h"

#include "app/MainState.h"
#include "editor/CodeViews.h"
#include "editor/UserCodeDocument.h"
#include "platform/IniFile.h"
#include "app/NewProject.h"
#include "gen_classic/ClassicProjectGeneration.h"
#include "app/ProjectLifecycle.h"
#include "app/ScreenCommands.h"
#include "app/WelcomePage.h"
#include "platform/Shell.h"
#include "emit/BoardQuirks.h"
#include "emit/FontEngine.h"
#include "emit/OutputSet.h"
#include "project_settings/GenerationContext.h"
#include "platform/Settings.h"
#include "project/MyScreen.h"
#include "platform/diagram/Diagram.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ControlRegistry.h"
#include "project/ProjectBackup.h"
#include "project_settings/ProjectSettings.h"

namespace {
struct TLifecycleFixture : TLifecycleTest {
    // The example project copied into the temporary folder under the name.
    QString Example(const QString& name = "Thermostat.lmdk") const
    {
        const QString target = Folder.File(name);
        QFile::copy(FixturePath("../../resources/program/Projects/Thermostat.lmdk"), target);
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
    QString Write(const QString& name, const QStringList& lines) const
    {
        Folder.WriteFile(name, JoinLinesCRLF(lines).toLatin1());
        return Folder.File(name);
    }
    QStringList ExampleLines() const
    {
        QStringList lines;
        ReadTextFileLines(FixturePath("../../resources/program/Projects/Thermostat.lmdk"), lines);
        return lines;
    }
};

struct TThrowingGeneration : IProjectGeneration {
    int Runs = 0;
    bool Throw = false;
    void Generate(const TProjectState&, const TGenerationContext&, TOutputSet&) override
    {
        ++Runs;
        if (Throw)
            throw std::runtime_error("no generator for this family");
    }
};
} // namespace

TEST_F(TLifecycleFixture, OpeningTheExampleShowsItsScreens)
{
    const QString file = Example();
    ASSERT_TRUE(Life.OpenProject(file));
    EXPECT_TRUE(Dialogs.Shown.empty());
    ASSERT_EQ(State.Screens.size(), 2u);
    EXPECT_EQ(State.CurrentScreen, State.Screens[0].get());
    EXPECT_GT(State.CurrentScreen->Diagram()->ControlCount(), 5);
    EXPECT_EQ(Screens.ScreensCBItems, (QStringList{"Screen1", "Screen2"}));
    EXPECT_EQ(Screens.Tabs, Screens.ScreensCBItems);
    EXPECT_EQ(Screens.ScreensCBIndex, 0);
    EXPECT_EQ(Screens.DisplayCaption, QStringLiteral("Display: Screen1"));
    EXPECT_EQ(Life.Caption, QStringLiteral(" Korvanta Lumidesk v.1.0 - Thermostat.lmdk"));
    EXPECT_EQ(State.Project.Settings().ControllerKind(), DisplayCtl::_ctSSD1963); // a classic controller
    EXPECT_FALSE(State.Modified);
    EXPECT_FALSE(State.LoadingProject);
    EXPECT_EQ(Life.RecentFiles().value(0), file);
    ASSERT_EQ(Life.RecentMenuCaptions.size(), 1);
    EXPECT_EQ(Life.RecentMenuCaptions[0], QStringLiteral("&0. ") + file);
    // The palette holds the classic family while the project is open.
    EXPECT_NE(ControlRegistry().Find("TDgrButton"), nullptr);
    EXPECT_EQ(ControlRegistry().Find("TDgrEveGauge"), nullptr);
    EXPECT_FALSE(Life.DoCloseProject());
    EXPECT_TRUE(ControlRegistry().Entries().isEmpty());
}

TEST_F(TLifecycleFixture, OpeningTheExampleSelectsItsCompiler)
{
    // The example sits on the "Custom" board with an ARM compiler and an STM device: the board offers the
    // compilers of every family, the reader selects the project's and the compiler's rules follow it.
    std::vector<uint8_t> editorLanguages;
    State.ProjectSettingsHost.OnEditorsLanguage = [&](uint8_t language) { editorLanguages.push_back(language); };
    ASSERT_TRUE(Life.OpenProject(Example()));
    const TProjectSettings& settings = State.Project.Settings();
    EXPECT_EQ(settings.BoardCB.Text(), QStringLiteral("Custom"));
    EXPECT_EQ(settings.CompilerCB.Text(), QStringLiteral("korvaC PRO for ARM"));
    EXPECT_EQ(settings.CompilerCB.Items().size(), 18);
    EXPECT_EQ(settings.FLanguage, 1);
    // The STM device gives the architecture its picking gives in the window.
    EXPECT_EQ(settings.FArchitecture, Arch::_arARM_ST);
    EXPECT_EQ(State.Project.Context().SourceFileExt, QStringLiteral(".c"));
    EXPECT_EQ(settings.ControllerCB.Text(), QStringLiteral("SSD1963"));
    EXPECT_EQ(settings.SizeCB.Text(), QStringLiteral("480x272"));
    // The code editors take the C highlighter.
    ASSERT_FALSE(editorLanguages.empty());
    EXPECT_EQ(editorLanguages.back(), 1);
    EXPECT_TRUE(Dialogs.Shown.empty());
    State.ProjectSettingsHost.OnEditorsLanguage = nullptr;
}

TEST_F(TLifecycleFixture, RefusalsBeforeReading)
{
    EXPECT_FALSE(Life.OpenProject(QString()));
    EXPECT_FALSE(Life.OpenProject(Folder.File("missing.lmdk")));
    EXPECT_TRUE(Dialogs.Shown.empty());
    // A pipe or a folder under a project's name is refused with its reason, and never read (a pipe would block).
    for (const char* name : {"pipe.lmdk", "folder.lmdk"}) {
        const QString path = Folder.File(name);
        if (QLatin1String(name) == QLatin1String("pipe.lmdk"))
            ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkpath(path));
        EXPECT_FALSE(Life.OpenProject(path));
        ASSERT_EQ(Dialogs.Shown.size(), 1u) << name;
        EXPECT_EQ(Dialogs.Last().Content, NotRegularFileText());
        Dialogs.Shown.clear();
    }
    Folder.WriteFile("caps.LMDK", "x");
    EXPECT_FALSE(Life.OpenProject(Folder.File("caps.LMDK")));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    // Opened (not dragged): the reason, without a word about dragging.
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Cannot load project file"));
    EXPECT_EQ(Dialogs.Last().Content,
              QStringLiteral("\"caps.LMDK\" is not a Lumidesk project file: project files end in \".lmdk\"."));
    // Dropped: the dragging message, and nothing is opened.
    Folder.WriteFile("notes.txt", "x");
    EXPECT_FALSE(Life.DroppedFileIsProject(Folder.File("notes.txt")));
    ASSERT_EQ(Dialogs.Shown.size(), 2u);
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Wrong project file extension"));
    EXPECT_EQ(Dialogs.Last().Content,
              QStringLiteral("You are trying to drag in a file which seems not to be a valid project file."));
    EXPECT_TRUE(Life.DroppedFileIsProject(Folder.File("a.lmdk")));
    EXPECT_EQ(Dialogs.Shown.size(), 2u);
    // A file of an older format is reported, not opened, and left as it was.
    QStringList old = ExampleLines();
    old.replaceInStrings(QStringLiteral("VERSION       = 6"), QStringLiteral("VERSION       = 5"));
    const QString oldFile = Write("old.lmdk", old);
    const QByteArray before = ReadAll(oldFile);
    EXPECT_FALSE(Life.OpenProject(oldFile));
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Cannot load project file"));
    EXPECT_TRUE(State.ProjectFileName.isEmpty());
    EXPECT_EQ(ReadAll(oldFile), before);
}

TEST_F(TLifecycleFixture, AFailedOpenClosesThePartialProjectAndKeepsTheFile)
{
    // A block without its end marker.
    QStringList lines = ExampleLines();
    lines.removeAll(QStringLiteral("TFT_CONNECTION_END"));
    const QString file = Write("broken.lmdk", lines);
    const QByteArray before = ReadAll(file);
    EXPECT_FALSE(Life.OpenProject(file));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Cannot load project file"));
    EXPECT_TRUE(State.ProjectFileName.isEmpty());
    EXPECT_TRUE(State.Screens.empty());
    EXPECT_TRUE(Screens.ScreensCBItems.isEmpty());
    EXPECT_FALSE(State.Modified);
    EXPECT_EQ(Life.Caption, QStringLiteral(" Korvanta Lumidesk v.1.0"));
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(Life.RecentFiles().value(0), file); // the closing steps ran
}

TEST_F(TLifecycleFixture, TheCorruptedOlderLayoutIsReportedOnce)
{
    QStringList lines = ExampleLines();
    const int section = int(lines.indexOf(QStringLiteral("SCREEN_SECTION")));
    ASSERT_GT(section, 0);
    lines.insert(section + 1, QStringLiteral("ObjectName=Box1"));
    lines.insert(section + 2, QStringLiteral("OnUp=Box1Up"));
    const QString file = Write("corrupt.lmdk", lines);
    EXPECT_FALSE(Life.OpenProject(file));
    ASSERT_EQ(Dialogs.Shown.size(), 1u); // one message, no second one
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Cannot load project file"));
    EXPECT_EQ(Dialogs.Last().Content, QStringLiteral("File corrupted."));
    EXPECT_EQ(Dialogs.Last().ExpandedText, "Project file \"" + file + "\" is corrupted.");
    EXPECT_TRUE(State.ProjectFileName.isEmpty());
    EXPECT_TRUE(State.Screens.empty());
}

TEST_F(TLifecycleFixture, AFileWithoutScreensIsReportedAndClosed)
{
    QStringList lines = ExampleLines();
    const int first = int(lines.indexOf(QStringLiteral("SCREEN_SECTION")));
    QStringList noScreens{"", "SCREEN_SECTION", "", "ScreenCount=0", "", "SCREEN_SECTION_END"};
    const int info = int(lines.indexOf(QStringLiteral("PROJECT_INFO_START")));
    noScreens << lines.mid(info - 1);
    (void)first;
    const QString file = Write("empty.lmdk", noScreens);
    EXPECT_FALSE(Life.OpenProject(file));
    ASSERT_FALSE(Dialogs.Shown.empty());
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Cannot load project file"));
    EXPECT_TRUE(State.ProjectFileName.isEmpty());
}

TEST_F(TLifecycleFixture, OpeningWhileModifiedAsksFirst)
{
    const QString a = Example("a.lmdk");
    const QString b = Example("b.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    Screens.actNewScreenExecute();
    ASSERT_TRUE(State.Modified);
    Dialogs.Answer(mrCancel);
    EXPECT_FALSE(Life.OpenProject(b));
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Save a ?"));
    EXPECT_EQ(Dialogs.Last().Content, QStringLiteral("Do you want to save changes made to a before close?"));
    EXPECT_EQ(State.ProjectFileName, a);
    EXPECT_EQ(State.Screens.size(), 3u);
    // Yes saves the third screen into a, then b opens.
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(Life.OpenProject(b));
    EXPECT_EQ(State.ProjectFileName, b);
    EXPECT_EQ(State.Screens.size(), 2u);
    ASSERT_TRUE(Life.OpenProject(a));
    EXPECT_EQ(State.Screens.size(), 3u);
}

TEST_F(TLifecycleFixture, CloseWithNoKeepsTheFile)
{
    const QString a = Example("a.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    const QByteArray before = ReadAll(a);
    Screens.actNewScreenExecute();
    EXPECT_TRUE(Life.actCloseProjectUpdate());
    Dialogs.Answer(mrNo);
    EXPECT_FALSE(Life.DoCloseProject());
    EXPECT_TRUE(State.ProjectFileName.isEmpty());
    EXPECT_TRUE(State.Screens.empty());
    EXPECT_EQ(ReadAll(a), before);
    EXPECT_FALSE(Life.actCloseProjectUpdate());
    EXPECT_FALSE(Life.DoCloseProject()); // nothing open: nothing happens
}

TEST_F(TLifecycleFixture, ASaveThatFailsOnClosingKeepsTheProjectOpen)
{
    const QString a = Example("a.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    Screens.actNewScreenExecute();
    // The project file's place is taken by a folder: the save cannot write it.
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QDir().mkpath(a));
    Dialogs.Answer(mrYes);
    EXPECT_TRUE(Life.DoCloseProject()); // as if cancelled
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Cannot save project file"));
    EXPECT_EQ(State.ProjectFileName, a);
    EXPECT_EQ(State.Screens.size(), 3u);
    EXPECT_TRUE(State.Modified);
    EXPECT_TRUE(State.SaveCompleted);
}

TEST_F(TLifecycleFixture, SaveAsForcesTheExtensionAsksBeforeOverwritingAndReopens)
{
    ASSERT_TRUE(Life.OpenProject(Example("a.lmdk")));
    Folder.WriteFile("c.lmdk", "keep");
    Dialogs.AnswerFile(Folder.File("c.txt")); // becomes c.lmdk, which exists
    Dialogs.Answer(mrNo);
    EXPECT_FALSE(Life.actSaveProjectAsExecute());
    EXPECT_EQ(Dialogs.Last().Instruction,
              QStringLiteral("File ") + Folder.File("c.lmdk") + QStringLiteral(" already exists. Do you want to overwrite it?"));
    EXPECT_EQ(ReadAll(Folder.File("c.lmdk")), QByteArray("keep"));
    Dialogs.AnswerFile(Folder.File("my copy"));
    EXPECT_FALSE(Life.actSaveProjectAsExecute()); // an invalid name
    EXPECT_FALSE(QFileInfo::exists(Folder.File("my copy.lmdk")));
    Dialogs.AnswerFile(Folder.File("d"));
    ASSERT_TRUE(Life.actSaveProjectAsExecute());
    EXPECT_EQ(State.ProjectFileName, Folder.File("d.lmdk"));
    EXPECT_EQ(State.Screens.size(), 2u);
    EXPECT_EQ(Life.RecentFiles().value(0), Folder.File("d.lmdk"));
}

TEST_F(TLifecycleFixture, GenerationGetsTheProjectAndItsFilesAreWrittenOnlyWhenItEnds)
{
    struct TWritingGeneration : IProjectGeneration {
        bool Throw = false;
        QString SeenProject;
        QString SeenName;
        void Generate(const TProjectState& project, const TGenerationContext& context, TOutputSet& output) override
        {
            SeenProject = project.ProjectFileName;
            SeenName = context.ProjectName;
            const QString file = QFileInfo(project.ProjectFileName).absolutePath() +
                                 (Throw ? QStringLiteral("/stopped.c") : QStringLiteral("/main.c"));
            output.SetLines(output.Create(file), {QStringLiteral("int x;")});
            if (Throw)
                throw std::runtime_error("stopped");
        }
    } generation;
    Life.Generation = &generation;
    const QString a = Example("a.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    ASSERT_TRUE(Life.SaveProject(a, false, true));
    EXPECT_EQ(generation.SeenProject, a);
    EXPECT_EQ(generation.SeenName, QStringLiteral("a"));
    EXPECT_EQ(ReadAll(Folder.File("main.c")), QByteArray("int x;\r\n"));
    generation.Throw = true;
    EXPECT_TRUE(Life.SaveProject(a, false, true));
    EXPECT_FALSE(QFileInfo::exists(Folder.File("stopped.c"))); // a failed generation leaves nothing behind
}

// Generate Code of a project unchanged since it was opened or this session saved it leaves its file alone (the
// file stays the same inode: a save replaces it by a new one); a change in memory or on disk, or a file gone,
// saves it again.
TEST_F(TLifecycleFixture, GeneratingAnUnchangedProjectDoesNotWriteItsFileAgain)
{
    auto inode = [](const QString& file) {
        struct stat st {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    TThrowingGeneration generation;
    Life.Generation = &generation;
    const QString a = Example("a.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    const ino_t opened = inode(a);
    ASSERT_TRUE(Life.SaveProject(a, false, true));
    EXPECT_EQ(generation.Runs, 1);
    EXPECT_EQ(inode(a), opened) << "opened and unchanged: the file is what a save would write";
    ASSERT_TRUE(Life.SaveProject(a, false, false));
    const ino_t saved = inode(a);
    EXPECT_NE(saved, opened) << "an explicit save always writes";

    ASSERT_TRUE(Life.SaveProject(a, false, true));
    EXPECT_EQ(generation.Runs, 2);
    EXPECT_EQ(inode(a), saved) << "unchanged: not written again";
    EXPECT_FALSE(State.Modified);

    ASSERT_TRUE(Life.SaveProject(a, false, false));
    EXPECT_NE(inode(a), saved) << "an explicit save always writes";

    Screens.actNewScreenExecute();
    ASSERT_TRUE(State.Modified);
    const ino_t beforeChange = inode(a);
    ASSERT_TRUE(Life.SaveProject(a, false, true));
    EXPECT_NE(inode(a), beforeChange);
    EXPECT_TRUE(ReadAll(a).contains("ScreenCount=3"));

    // Changed on disk behind the program's back (the user is asked first, and says overwrite), or removed:
    // written again with what the program holds.
    const QByteArray current = ReadAll(a);
    Folder.WriteFile(QStringLiteral("a.lmdk"), "changed");
    Dialogs.Clear();
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(Life.SaveProject(a, false, true));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Project file changed by another program"));
    EXPECT_EQ(ReadAll(a), current);
    QFile::remove(a);
    ASSERT_TRUE(Life.SaveProject(a, false, true));
    EXPECT_EQ(ReadAll(a), current);
    EXPECT_EQ(generation.Runs, 5);
}

// A value the readers changed while opening is written by the first generation, as the dialog says; so is a file
// changed on disk after it was opened.
TEST_F(TLifecycleFixture, GeneratingAfterAnOpenThatCorrectedValuesWritesTheFile)
{
    TThrowingGeneration generation;
    Life.Generation = &generation;
    QStringList lines = ExampleLines();
    const int at = int(lines.indexOf(QStringLiteral("\t\tCurrentLayer=0")));
    ASSERT_GE(at, 0);
    lines[at] = QStringLiteral("\t\tCurrentLayer=-7");
    const QString file = Write("corrected.lmdk", lines);
    ASSERT_TRUE(Life.OpenProject(file));
    ASSERT_TRUE(Life.SaveProject(file, false, true));
    EXPECT_EQ(generation.Runs, 1);
    const QByteArray written = ReadAll(file);
    EXPECT_TRUE(written.contains("\tCurrentLayer=0\r\n"));
    EXPECT_FALSE(written.contains("CurrentLayer=-7"));

    const QString other = Example("other.lmdk");
    ASSERT_TRUE(Life.OpenProject(other));
    Folder.WriteFile(QStringLiteral("other.lmdk"), "changed");
    Dialogs.Answer(mrYes); // overwrite it
    ASSERT_TRUE(Life.SaveProject(other, false, true));
    EXPECT_EQ(generation.Runs, 2);
    const QByteArray regenerated = ReadAll(other);
    EXPECT_TRUE(regenerated.startsWith("object TatDiagram")) << regenerated.left(40).toStdString();
    ASSERT_TRUE(Life.SaveProject(other, false, false));
    EXPECT_EQ(ReadAll(other), regenerated) << "what the program holds";
}

TEST_F(TLifecycleFixture, SaveRunsTheGenerationAndSurvivesItsFailure)
{
    TThrowingGeneration generation;
    Life.Generation = &generation;
    const QString a = Example("a.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    Screens.actNewScreenExecute();
    EXPECT_TRUE(Life.actSaveProjectUpdate());
    ASSERT_TRUE(Life.SaveProject(a, false, true));
    EXPECT_EQ(generation.Runs, 1);
    EXPECT_FALSE(State.Modified);
    EXPECT_FALSE(Life.actSaveProjectUpdate());
    EXPECT_TRUE(ReadAll(a).contains("ScreenCount=3"));
    generation.Throw = true;
    Dialogs.Clear();
    EXPECT_TRUE(Life.SaveProject(a, false, true));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Content, QStringLiteral("no generator for this family"));
    EXPECT_TRUE(State.SaveCompleted); // closing is allowed again
    EXPECT_TRUE(Life.SaveActionsEnabled);
    ASSERT_TRUE(Life.SaveProject(a, false, false));
    EXPECT_EQ(generation.Runs, 2);
    // Without a file name nothing is written.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(Folder.Path());
    EXPECT_FALSE(Life.SaveProject(QString(), false, false));
    QDir::setCurrent(previous);
    EXPECT_FALSE(QFileInfo::exists(Folder.File(".lmdk")));
    EXPECT_EQ(State.ProjectFileName, a);
}

TEST_F(TLifecycleFixture, RecentListHidesMissingFilesButKeepsThem)
{
    const QString a = Example("a.lmdk");
    const QString b = Example("b.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    ASSERT_TRUE(Life.OpenProject(b));
    EXPECT_EQ(Life.RecentFiles(), (QStringList{b, a}));
    EXPECT_EQ(Life.RecentMenuCaptions, (QStringList{"&0. " + b, "&1. " + a}));
    ASSERT_TRUE(Life.DoCloseProject() == false);
    QFile::remove(b);
    Life.MRUProjectsChange();
    EXPECT_EQ(Life.RecentMenuCaptions, QStringList{"&1. " + a});
    EXPECT_EQ(Life.RecentFiles().size(), 2);
    ASSERT_EQ(Life.RecentProjects.size(), 1u);
    EXPECT_EQ(Life.RecentProjects[0].FileName, QStringLiteral("a.lmdk"));
    EXPECT_TRUE(Life.RecentProjectMenuClicked("&1. " + a));
    EXPECT_EQ(State.ProjectFileName, a);
    Life.RemoveRecentProject(0);
    EXPECT_EQ(Life.RecentFiles(), QStringList{b});
}

TEST_F(TLifecycleFixture, NewProject)
{
    EXPECT_EQ(TProjectLifecycle::NewProjectFileName("demo"), Folder.File("Projects/demo.lmdk"));
    EXPECT_FALSE(NewProjectOkEnabled("custom"));
    EXPECT_FALSE(NewProjectOkEnabled(""));
    EXPECT_TRUE(NewProjectOkEnabled("demo"));
    // OK: a bare name goes into "Projects", which is created after asking.
    QString name = "demo";
    Dialogs.Answer(mrYes);
    EXPECT_EQ(NewProjectOk(name), int(mrOk));
    EXPECT_EQ(name, Folder.File("Projects/demo.lmdk"));
    EXPECT_TRUE(QFileInfo(Folder.File("Projects")).isDir());
    QString empty;
    EXPECT_EQ(NewProjectOk(empty), int(mrNone));
    EXPECT_EQ(Dialogs.Last().Content, QStringLiteral("Project file not selected"));
    Folder.WriteFile("Projects/old.lmdk", "x");
    QString existing = "old";
    Dialogs.Answer(mrNo);
    EXPECT_EQ(NewProjectOk(existing), int(mrCancel));

    // The command: a name with a blank brings the window back.
    QStringList answers{Folder.File("Projects/my demo.lmdk"), Folder.File("Projects/demo.lmdk")};
    ASSERT_TRUE(Life.actNewProjectExecute([&answers] { return answers.isEmpty() ? QString() : answers.takeFirst(); }));
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(State.ProjectFileName, Folder.File("Projects/demo.lmdk"));
    ASSERT_EQ(State.Screens.size(), 1u);
    EXPECT_EQ(State.CurrentScreen->Name, QStringLiteral("Screen1"));
    EXPECT_TRUE(State.CurrentScreen->StartScreen);
    EXPECT_EQ(State.Project.Settings().FControllerName, QStringLiteral("HX8347-D"));
    EXPECT_EQ(State.Project.Settings().BoardCB.Text(), QStringLiteral("Custom"));
    EXPECT_TRUE(State.Modified);
    EXPECT_EQ(Life.RecentFiles().value(0), Folder.File("Projects/demo.lmdk"));
    // It can be saved and opened again.
    Life.actSaveProjectExecute();
    ASSERT_TRUE(Life.DoCloseProject() == false);
    ASSERT_TRUE(Life.OpenProject(Folder.File("Projects/demo.lmdk")));
    EXPECT_EQ(State.Screens.size(), 1u);
}

TEST_F(TLifecycleFixture, EventHandlerNamesComeFromTheEventsCodeFile)
{
    const QString a = Example("a.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    EXPECT_TRUE(State.EventHandlerNames.isEmpty()); // no events-code file yet
    // The compiler the settings chose on this machine names the output folder.
    const QString compiler = State.Project.Settings().CompilerCB.Text();
    Folder.WriteFile("a_Code/" + compiler + "/a_events_code.c",
                     "// Event Handlers\r\nvoid Zeta(void) {\r\n}\r\nvoid Alpha(void) {\r\n}\r\n");
    Life.FillEventsList();
    EXPECT_EQ(State.EventHandlerNames, (QStringList{"Zeta", "Alpha"})); // file order
    EXPECT_FALSE(Life.DoCloseProject());
    EXPECT_TRUE(State.EventHandlerNames.isEmpty());
}

TEST_F(TLifecycleFixture, AnUnknownBoardGetsADefinitionAfterTellingTheUser)
{
    QStringList lines = ExampleLines();
    lines.replaceInStrings(QStringLiteral("BOARD         = Custom"), QStringLiteral("BOARD         = Bench_Board"));
    const QString file = Write("bench.lmdk", lines);
    ASSERT_TRUE(Life.OpenProject(file));
    ASSERT_FALSE(Dialogs.Shown.empty());
    EXPECT_EQ(Dialogs.Shown[0].Instruction, QStringLiteral("New Board Definition \"Bench_Board\" has been detected."));
    EXPECT_TRUE(QFileInfo::exists(Folder.File("Board Defs/Bench_Board.xml")));
    EXPECT_TRUE(State.Project.Settings().BoardCB.Items().contains(QStringLiteral("Bench_Board"))); // read back
    // A board name that is no file name is not written.
    lines.replaceInStrings(QStringLiteral("BOARD         = Bench_Board"), QStringLiteral("BOARD         = ../x"));
    Dialogs.Clear();
    ASSERT_TRUE(Life.OpenProject(Write("evil.lmdk", lines)));
    ASSERT_GE(Dialogs.Shown.size(), 2u);
    EXPECT_EQ(Dialogs.Shown[1].Instruction, QStringLiteral("Board definition not written"));
    EXPECT_FALSE(QFileInfo::exists(Folder.File("x.xml")));
}

TEST_F(TLifecycleFixture, OpenAndExamplesCommands)
{
    const QString a = Example("a.lmdk");
    Dialogs.AnswerFile(QString()); // cancelled
    EXPECT_FALSE(Life.actOpenProjectExecute());
    Dialogs.AnswerFile(a);
    EXPECT_TRUE(Life.actOpenProjectExecute());
    EXPECT_EQ(State.ProjectFileName, a);
    EXPECT_TRUE(Life.DoCloseProject() == false);
    // Examples: nothing without the registry value; else the open dialog starts in its folder.
    Folder.WriteFile("none.ini", "");
    EXPECT_FALSE(Life.actExamplesProjectExecute(TRegistry(Folder.File("none.ini"))));
    EXPECT_TRUE(Dialogs.FileRequests.size() == 2);
    Folder.WriteFile("reg.ini", ("[HKEY_CURRENT_USER\\Software\\Korvanta\\Lumidesk]\r\nProjects=" + Folder.Path() + "\r\n").toUtf8());
    Dialogs.AnswerFile(a);
    EXPECT_TRUE(Life.actExamplesProjectExecute(TRegistry(Folder.File("reg.ini"))));
    EXPECT_EQ(State.ProjectFileName, a);
}

TEST_F(TLifecycleFixture, ARelativeFileNameIsKeptAbsolute)
{
    const QString file = Example();
    const QString previous = QDir::currentPath();
    QDir::setCurrent(Folder.Path());
    const bool opened = Life.OpenProject(QFileInfo(file).fileName());
    QDir::setCurrent(previous);
    ASSERT_TRUE(opened);
    EXPECT_EQ(State.ProjectFileName, QFileInfo(file).absoluteFilePath());
    EXPECT_EQ(Life.RecentFiles().value(0), QFileInfo(file).absoluteFilePath());
}

TEST_F(TLifecycleFixture, GenerateCodeWritesTheClassicFilesAllOrNothing)
{
    TClassicProjectGeneration generation;
    Life.Generation = &generation;
    const QString file = Example("Gen.lmdk");
    ASSERT_TRUE(Life.OpenProject(file));
    EXPECT_TRUE(Life.actGenerateCodeUpdate());
    Dialogs.Clear();
    Dialogs.Answer(7); // no, do not show the code
    Life.GenerateCodeClick();
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Instruction,
              QStringLiteral("Your code has been succesfully generated, Would you like to see your code?"));
    EXPECT_EQ(Dialogs.Last().MainIcon, TTaskIcon::Question);
    const QString out = State.Project.Context().OutputFolder;
    EXPECT_TRUE(out.startsWith(Folder.Path()));
    const QString objects = out + QStringLiteral("Gen_objects.h");
    const QString driver = out + QStringLiteral("Gen_driver.c");
    ASSERT_TRUE(QFileInfo::exists(objects));
    ASSERT_TRUE(QFileInfo::exists(driver));
    EXPECT_TRUE(ReadAll(driver).startsWith("#include \"Gen_objects.h\"\r\n"));
    EXPECT_EQ(State.Project.Context().GenerationCount, 1);

    // A failure while the files replace the old ones leaves the old ones, reports the file and asks nothing.
    const QByteArray before = ReadAll(driver);
    QFile(objects).remove();
    TOutputSet::FailureHook = [](const QString& step, const QString& path) {
        return step == QLatin1String("replace") && path.endsWith(QLatin1String("_driver.c"));
    };
    Dialogs.Clear();
    Life.GenerateCodeClick();
    TOutputSet::FailureHook = nullptr;
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Code generation failed"));
    EXPECT_TRUE(Dialogs.Last().Content.contains(QLatin1String("Gen_driver.c")));
    EXPECT_FALSE(QFileInfo::exists(objects));
    EXPECT_EQ(ReadAll(driver), before);
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).filter(QLatin1String(".tmp")), QStringList());
    EXPECT_TRUE(State.SaveCompleted);
    EXPECT_TRUE(Life.SaveActionsEnabled);

    // A font the engine cannot convert stops the generation naming it; no file changes.
    {
        TFakeFontEngine failing;
        failing.Result = 1;
        TFontEngineScope scope(failing);
        Dialogs.Clear();
        Life.GenerateCodeClick();
        ASSERT_EQ(Dialogs.Shown.size(), 1u);
        EXPECT_TRUE(Dialogs.Last().Content.contains(QLatin1String("could not be converted")));
        EXPECT_EQ(ReadAll(driver), before);
        EXPECT_FALSE(QFileInfo::exists(objects));

        // The same font with resources on external media: the resource file cannot be built.
        State.Project.Settings().Field(QStringLiteral("CodeRB")).SetChecked(false);
        State.Project.Settings().Field(QStringLiteral("BinaryRB")).SetChecked(true);
        Dialogs.Clear();
        Life.GenerateCodeClick();
        ASSERT_EQ(Dialogs.Shown.size(), 1u);
        EXPECT_TRUE(Dialogs.Last().Content.contains(QLatin1String("resource file"))) << Dialogs.Last().Content.toStdString();
        EXPECT_EQ(ReadAll(driver), before);
        EXPECT_FALSE(QFileInfo::exists(objects));
        EXPECT_EQ(QDir(out).entryList(QDir::Files).filter(QLatin1String(".RES")), QStringList());
    }

    // A component name that is no identifier stops the generation naming it; nothing is written.
    State.Screens[0]->Diagram()->Control(0)->Name = QStringLiteral("bad name");
    Dialogs.Clear();
    Life.GenerateCodeClick();
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_TRUE(Dialogs.Last().Content.contains(QLatin1String("bad name")));
    EXPECT_FALSE(QFileInfo::exists(objects));
}

TEST_F(TLifecycleFixture, StartCompilerWithoutAnInstalledCompilerSaysSo)
{
    const QString file = Example("Sc.lmdk");
    ASSERT_TRUE(Life.OpenProject(file));
    Dialogs.Clear();
    Dialogs.Answer(4);
    Life.StartCompiler(TRegistry(Folder.File("none.ini")));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_TRUE(Dialogs.Last().Instruction.startsWith(QLatin1String("Registry entry for compiler not found. Please install ")));
}

// With a download page for the compiler, the question sits with its top-left corner at the main window's centre.
TEST_F(TLifecycleFixture, StartCompilerOffersTheDownloadPage)
{
    const QString file = Example("Dl.lmdk");
    ASSERT_TRUE(Life.OpenProject(file));
    const QString compiler = State.Project.Settings().CompilerCB.Text();
    Folder.WriteFile("BoardQuirks.ini", ("[CompilerPages]\r\n" + compiler + "=https://example.org/compiler\r\n").toUtf8());
    TBoardQuirks::ReloadProgram();
    const auto reload = qScopeGuard([] { TBoardQuirks::ReloadProgram(); });
    Dialogs.Clear();
    Dialogs.Answer(mrNo);
    Life.StartCompiler(TRegistry(Folder.File("none.ini")));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Registry entry for '") + compiler
                                              + QStringLiteral("' not found.\r\nWould you like to download ") + compiler
                                              + QStringLiteral(" ?"));
    EXPECT_EQ(Dialogs.Last().MainIcon, TTaskIcon::Error);
    EXPECT_TRUE(Dialogs.Last().TopLeftAtMainCentre);
}

// While the resource panel is shown, a generation enables its button exactly when the resource file exists.
TEST_F(TLifecycleFixture, GenerationEnablesTheLocateResourceButtonWithTheFile)
{
    TClassicProjectGeneration generation;
    Life.Generation = &generation;
    ASSERT_TRUE(Life.OpenProject(Example("Res.lmdk")));
    std::vector<bool> enabled;
    bool panelShown = false;
    State.ProjectSettingsHost.OnResourcePanelShown = [&] { return panelShown; };
    State.ProjectSettingsHost.OnEnableLocateResource = [&](bool on) { enabled.push_back(on); };
    const auto unhook = qScopeGuard([this] {
        State.ProjectSettingsHost.OnResourcePanelShown = nullptr;
        State.ProjectSettingsHost.OnEnableLocateResource = nullptr;
    });
    TProjectSettings& settings = State.Project.Settings();
    ASSERT_TRUE(Life.SaveProject(State.ProjectFileName, false, true));
    EXPECT_TRUE(enabled.empty()) << "the panel is hidden";
    panelShown = true;
    ASSERT_TRUE(Life.SaveProject(State.ProjectFileName, false, true));
    EXPECT_EQ(enabled, std::vector<bool>{false}); // resources kept in the code: no resource file
    settings.Field(QStringLiteral("CodeRB")).SetChecked(false);
    settings.Field(QStringLiteral("BinaryRB")).SetChecked(true);
    enabled.clear(); // the choice itself sets the button too
    Dialogs.Clear();
    ASSERT_TRUE(Life.SaveProject(State.ProjectFileName, false, true));
    ASSERT_TRUE(Life.LastGenerationSucceeded) << (Dialogs.Shown.empty() ? std::string() : Dialogs.Last().Content.toStdString());
    EXPECT_TRUE(QFileInfo(State.Project.Context().OutputFolder + QStringLiteral("Res_reso.RES")).isFile());
    EXPECT_EQ(enabled, std::vector<bool>{true});
}

// With the upgrader set, an older file is converted and opened; a cancelled backup, a version that is no number
// and a screen that cannot be read stop the opening with the file as it was.
TEST_F(TLifecycleFixture, OpeningRunsTheUpgrader)
{
    Life.UpgradeProjectFile = [](const QString& fileName, bool& cancelled, QString& error) {
        return UpgradeProjectFile(fileName, cancelled, false, true, TUpgradeEnv{}, &error);
    };
    QStringList old = ExampleLines();
    old.replaceInStrings(QStringLiteral("VERSION       = 6"), QStringLiteral("VERSION       = 5"));
    const QString oldFile = Write("old.lmdk", old);
    Dialogs.Answer(mrNo); // no backup
    EXPECT_TRUE(Life.OpenProject(oldFile));
    EXPECT_EQ(State.ProjectFileName, oldFile);
    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(oldFile, lines));
    EXPECT_EQ(ProjectFileVersion(lines), 6);
    Life.CloseProject();

    const QByteArray before = ReadAll(Write("old.lmdk", old));
    Dialogs.Clear();
    Dialogs.Answer(mrYes); // a backup, whose folder choice is cancelled
    EXPECT_FALSE(Life.OpenProject(oldFile));
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Backup canceled."));
    EXPECT_EQ(ReadAll(oldFile), before);

    for (const auto& [from, to] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("VERSION       = 5"), QStringLiteral("VERSION       = 5x")},
             {QStringLiteral("object TatDiagram"), QStringLiteral("object TatDiagram x")}}) {
        QStringList broken = old;
        broken.replaceInStrings(from, to);
        // Step 5 reads the screens of an FT800 project.
        broken.replaceInStrings(QStringLiteral("CONTROLLER    = SSD1963"), QStringLiteral("CONTROLLER    = FT800"));
        const QString file = Write("broken.lmdk", broken);
        const QByteArray kept = ReadAll(file);
        Dialogs.Clear();
        Dialogs.Answer(mrNo);
        EXPECT_FALSE(Life.OpenProject(file)) << to.toStdString();
        EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Cannot load project file"));
        EXPECT_TRUE(State.ProjectFileName.isEmpty());
        EXPECT_EQ(ReadAll(file), kept);
    }
}

TEST_F(TLifecycleFixture, AFailedSaveMakesNoCodeFoldersAndNamesTheFile)
{
    const QString a = Example("a.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    Screens.actNewScreenExecute();
    ASSERT_TRUE(ProgramSettings().GetCodeMergeEnabled());
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QDir().mkpath(a));
    EXPECT_FALSE(Life.SaveProject(a, false, false));
    EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Cannot save project file"));
    EXPECT_TRUE(Dialogs.Last().Content.startsWith(QLatin1String("\"a.lmdk\" could not be written: ")));
    EXPECT_FALSE(QFileInfo::exists(Folder.File("a_Code")));
    // A save that succeeds makes them.
    ASSERT_TRUE(QDir(a).removeRecursively());
    EXPECT_TRUE(Life.SaveProject(a, false, false));
    EXPECT_TRUE(QFileInfo(Folder.File("a_Code/History")).isDir());
}

TEST_F(TLifecycleFixture, ASaveRemovesWhatASaveKilledAtItsRenameLeft)
{
    const QString a = Example("a.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    // A complete project file under the writer's temporary name, as a process killed before the rename leaves it.
    Folder.WriteFile("a.lmdk.lumidesk-Xy12zQ.tmp", ReadAll(a));
    Folder.WriteFile("a.lmdk.bak", "the user's own copy");
    EXPECT_TRUE(Life.SaveProject(a, false, false));
    EXPECT_FALSE(QFileInfo::exists(Folder.File("a.lmdk.lumidesk-Xy12zQ.tmp")));
    EXPECT_EQ(ReadAll(Folder.File("a.lmdk.bak")), QByteArray("the user's own copy"));
}

TEST_F(TLifecycleFixture, ValuesOutOfRangeAreBroughtIntoRangeAndToldOnce)
{
    // One line each: the line of the example that is damaged, what it becomes, and what the message lists.
    const struct {
        QString Line;
        QString Damaged;
        QStringList Told;
    } cases[] = {
        {"\t\tScreenOrientation=0", "\t\tScreenOrientation=99", {"Screen1: ScreenOrientation 99 changed to 0"}},
        {"\t\tCurrentLayer=0", "\t\tCurrentLayer=-7", {"Screen1: CurrentLayer -7 changed to 0"}},
        {"DIMENSIONS    = 480x272", "DIMENSIONS    = 0x0", {"DIMENSIONS \"0x0\" changed to \"480x272\""}},
        {"DIMENSIONS    = 480x272", "DIMENSIONS    = 99999x99999", {"DIMENSIONS \"99999x99999\" changed to \"480x272\""}},
        {"    Font.Size = 8", "    Font.Size = 2147483647", {"Box1: Font.Size 2147483647 changed to 500"}},
        {"    Pen.Width = 1", "    Pen.Width = -3", {"Box1: Pen.Width -3 changed to 0"}},
        {"\t\tStartScreen=False", "\t\tStartScreen=True", {"screens \"Screen1\", \"Screen2\" are all start screens"}},
        {"  object Label1: TDgrLabel", "  object BOX1: TDgrLabel",
         {"component \"Box1\" on screen \"Screen1\" and component \"BOX1\" on screen \"Screen1\" have one name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Damaged.toStdString());
        QStringList lines = ExampleLines();
        const int at = int(lines.indexOf(c.Line));
        ASSERT_GE(at, 0);
        lines[at] = c.Damaged;
        const QString file = Write("damaged.lmdk", lines);
        const QByteArray before = ReadAll(file);
        Dialogs.Clear();
        ASSERT_TRUE(Life.OpenProject(file));
        ASSERT_EQ(Dialogs.Shown.size(), 1u);
        EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Project values corrected"));
        for (const QString& told : c.Told)
            EXPECT_TRUE(Dialogs.Last().Content.contains(told)) << Dialogs.Last().Content.toStdString();
        EXPECT_EQ(ReadAll(file), before);
        Life.CloseProject();
    }
    // The opened values are the corrected ones.
    QStringList lines = ExampleLines();
    lines[int(lines.indexOf(QStringLiteral("\t\tScreenOrientation=0")))] = QStringLiteral("\t\tScreenOrientation=99");
    lines[int(lines.indexOf(QStringLiteral("\t\tCurrentLayer=0")))] = QStringLiteral("\t\tCurrentLayer=-7");
    ASSERT_TRUE(Life.OpenProject(Write("values.lmdk", lines)));
    EXPECT_EQ(State.Screens[0]->Portrait(), 0);
    EXPECT_EQ(State.Screens[0]->CurrentLayer, 0);
    // The example as shipped tells nothing.
    Life.CloseProject();
    Dialogs.Clear();
    ASSERT_TRUE(Life.OpenProject(Example()));
    EXPECT_TRUE(Dialogs.Shown.empty());
}

namespace {
// Writes the events-code file from the lines the save hands over (the editor's), as the generators do.
struct TEventsGeneration : IProjectGeneration {
    QStringList Seen;
    bool HadLines = false;
    void Generate(const TProjectState& project, const TGenerationContext& context, TOutputSet& output) override
    {
        QDir().mkpath(context.OutputFolder);
        HadLines = bool(project.UserCodeLines);
        Seen = HadLines ? project.UserCodeLines() : QStringList();
        output.SetLines(output.Create(context.OutputFolder + context.ProjectName + QStringLiteral("_events_code")
                                      + context.SourceFileExt),
                        HadLines ? Seen : QStringList{QStringLiteral("// fresh")});
    }
};
} // namespace

TEST_F(TLifecycleFixture, TheSaveKeepsTheUserCodeEditorsTextCaretAndFlag)
{
    TEventsGeneration generation;
    TUserCodeDocument doc;
    Life.Generation = &generation;
    Life.UserCode = &doc;
    Life.Views.LoadGeneratedCodeView = [this, &doc] {
        const TGenerationContext& c = State.Project.Context();
        const int language = c.SourceFileExt == ".c" ? 1 : c.SourceFileExt == ".kpas" ? 2 : 3;
        const TCodeViewFiles files = CodeViewFiles(c.OutputFolder, c.ProjectName, language);
        if (!files.EventsCode.isEmpty() && doc.LoadFromFile(files.EventsCode))
            doc.RestoreCaret(UserCodePositionFile(files.EventsCode));
    };
    const QString a = Example("a.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    // The first generation writes the file; the view loads it into the editor.
    ASSERT_TRUE(Life.SaveProject(a, false, true));
    EXPECT_FALSE(generation.HadLines); // the editor held no file of this project yet
    EXPECT_FALSE(State.Project.Context().EventsFileExisted);
    const QString events = State.Project.Context().OutputFolder + QStringLiteral("a_events_code")
                           + State.Project.Context().SourceFileExt;
    ASSERT_EQ(doc.FileName, events);
    EXPECT_EQ(doc.Lines(), QStringList{QStringLiteral("// fresh")});

    // The user types; the next generation takes the editor's lines and keeps the caret in the position file.
    doc.Add(QStringLiteral("void Typed() {}"));
    doc.Buffer().SetCaret(1, 5);
    ASSERT_TRUE(Life.SaveProject(a, false, true));
    EXPECT_TRUE(State.Project.Context().EventsFileExisted);
    EXPECT_EQ(generation.Seen, (QStringList{QStringLiteral("// fresh"), QStringLiteral("void Typed() {}")}));
    EXPECT_FALSE(doc.Modified());
    const QString ini = UserCodePositionFile(events);
    EXPECT_EQ(TIniFile(ini).ReadInteger(QStringLiteral("POSITION"), QStringLiteral("Line")), 2);
    EXPECT_EQ(TIniFile(ini).ReadInteger(QStringLiteral("POSITION"), QStringLiteral("Column")), 6);
    EXPECT_EQ(doc.Buffer().CaretLine(), 1); // restored from it by the view

    // A save without generation writes the editor's text to its file, clears the flag and leaves the position
    // file alone.
    QFile::remove(ini);
    doc.Add(QStringLiteral("x"));
    ASSERT_TRUE(Life.SaveProject(a, false, false));
    EXPECT_FALSE(doc.Modified());
    EXPECT_FALSE(QFileInfo::exists(ini));
    QStringList onDisk;
    ASSERT_TRUE(ReadTextFileLines(events, onDisk));
    EXPECT_EQ(onDisk, doc.Lines());
    // Asked to, the save loads the file into the editor again.
    doc.Replace(2, QStringLiteral("y"));
    doc.SetModified(false);
    ASSERT_TRUE(Life.SaveProject(a, true, false));
    EXPECT_EQ(doc.Lines(), onDisk);
    Life.UserCode = nullptr;
}

TEST_F(TLifecycleFixture, WelcomeRecentListFollowsOpeningClosingAndRemoving)
{
    TWelcomeRecentList welcome(Life);
    Life.Views.RecentChanged = [&] { welcome.RefreshProjectlist(); };
    const QString a = Example("a.lmdk");
    const QString b = Example("b.lmdk");
    const auto captions = [&] {
        QStringList result;
        for (const TWelcomeRecentItem& item : welcome.Items)
            result << item.Caption;
        return result;
    };
    ASSERT_TRUE(Life.OpenProject(a));
    EXPECT_EQ(captions(), QStringList{"a.lmdk"});
    ASSERT_TRUE(Life.OpenProject(b));
    EXPECT_EQ(captions(), (QStringList{"b.lmdk", "a.lmdk"}));
    ASSERT_FALSE(Life.DoCloseProject());
    EXPECT_EQ(captions(), (QStringList{"b.lmdk", "a.lmdk"}));

    // The hint names the place and the file date, two blanks before the year.
    QFile file(a);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 7), QTime(14, 5, 9)), QFileDevice::FileModificationTime));
    file.close();
    Life.MRUProjectsChange();
    EXPECT_EQ(welcome.Items[1].Hint, "Location: " + a + "\r\nDate: Monday, December 7,  2026 14:05:09");

    // A file deleted since is left out; the others keep their order.
    const QString c = Example("c.lmdk");
    ASSERT_TRUE(Life.OpenProject(c));
    ASSERT_FALSE(Life.DoCloseProject());
    QFile::remove(b);
    welcome.RefreshProjectlist();
    EXPECT_EQ(captions(), (QStringList{"c.lmdk", "a.lmdk"}));

    // The menu's commands work on the entry chosen with the right button.
    EXPECT_FALSE(welcome.CommandsEnabled());
    EXPECT_EQ(welcome.ItemClicked(1, true), TWelcomeRecentList::TClick::ShowMenu);
    ASSERT_TRUE(welcome.CommandsEnabled());
    TRecordingShell shell;
    EXPECT_TRUE(welcome.actOpenContainingFolderExecute(shell));
    EXPECT_EQ(shell.Calls, QStringList{"open:" + QFileInfo(a).absolutePath()});
    EXPECT_FALSE(welcome.CommandsEnabled());
    welcome.ItemClicked(1, true);
    welcome.actRemoveRecentProjectExecute();
    EXPECT_EQ(captions(), QStringList{"c.lmdk"});
    EXPECT_FALSE(Life.RecentFiles().contains(a));

    // A left click opens the project; a file gone since the list was made is marked instead.
    EXPECT_EQ(welcome.ItemClicked(0, false), TWelcomeRecentList::TClick::Opened);
    EXPECT_EQ(State.ProjectFileName, c);
    ASSERT_FALSE(Life.DoCloseProject());
    QFile::remove(c);
    EXPECT_EQ(welcome.ItemClicked(0, false), TWelcomeRecentList::TClick::Missing);
    EXPECT_TRUE(welcome.Items[0].Missing);
    EXPECT_TRUE(State.ProjectFileName.isEmpty());
}

TEST_F(TLifecycleFixture, ANewLanguagesEveEventsCodeTakesTheEditorsFile)
{
    TEventsGeneration generation;
    TUserCodeDocument doc;
    Life.Generation = &generation;
    Life.UserCode = &doc;
    const QString a = Example("b.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    // The editor holds the events code of the language before (another output folder); the new file is not there.
    QTemporaryDir old;
    const QString oldEvents = old.filePath(QStringLiteral("b_events_code.c"));
    ASSERT_TRUE(WriteTextFileLines(oldEvents, {QStringLiteral("int carried;")}));
    for (const char* controller : {"SSD1963", "FT810"}) {
        SCOPED_TRACE(controller);
        ASSERT_TRUE(doc.LoadFromFile(oldEvents));
        State.Project.Settings().SetControllerName(QLatin1String(controller));
        QDir(State.Project.Context().OutputFolder).removeRecursively();
        ASSERT_TRUE(Life.SaveProject(a, false, true));
        const bool eve = QLatin1String(controller) == QLatin1String("FT810");
        EXPECT_EQ(generation.HadLines, eve);
        if (eve) {
            EXPECT_EQ(generation.Seen, QStringList{QStringLiteral("int carried;")});
        }
    }
    Life.UserCode = nullptr;
}

// What a save wrote is known by its digest, taken of the bytes in memory: the same file only touched after the save
// is no change, the file changed after it is (a file large enough to be hashed in several pieces).
TEST_F(TLifecycleFixture, AFileTouchedAfterASaveIsNoChangeAndAChangedOneAsks)
{
    const QString a = Example("a.lmdk");
    ASSERT_TRUE(Life.OpenProject(a));
    TDiagram& d = *State.CurrentScreen->Diagram();
    for (int c = 0; c < 1500; ++c) {
        auto box = d.CreateControl(QStringLiteral("TDgrBox"));
        box->Name = QStringLiteral("Box%1").arg(c);
        d.AddControl(std::move(box));
    }
    State.Modified = true;
    ASSERT_TRUE(Life.SaveProject(a, false, false));
    ASSERT_GT(QFileInfo(a).size(), 1 << 20);
    auto asked = [this] {
        return std::any_of(Dialogs.Shown.begin(), Dialogs.Shown.end(), [](const TTaskDialogSpec& spec) {
            return spec.Instruction == QLatin1String("Project file changed by another program");
        });
    };
    QFile(a).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    Screens.actNewScreenExecute();
    Dialogs.Clear();
    ASSERT_TRUE(Life.SaveProject(a, false, false));
    EXPECT_FALSE(asked());

    QByteArray changed = ReadAll(a);
    changed[changed.size() / 2] = changed[changed.size() / 2] == 'x' ? 'y' : 'x';
    ASSERT_TRUE(WriteFileAtomic(a, changed));
    QFile(a).setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
    Screens.actNewScreenExecute();
    Dialogs.Clear();
    Dialogs.Answer(mrCancel);
    EXPECT_FALSE(Life.SaveProject(a, false, false));
    EXPECT_TRUE(asked());
    EXPECT_EQ(ReadAll(a), changed);
}

// Two designers on one project file: each save over the file that the other changed since it was read asks first
// (Cancel writes nothing, No saves under another name, Yes overwrites); a file only touched, or written by this
// designer itself, asks nothing.
TEST_F(TLifecycleFixture, ASaveOverAFileAnotherDesignerChangedAsksFirst)
{
    const QString a = Example("a.lmdk");
    TMainState otherState;
    Select480x272(otherState.Project.Settings());
    otherState.InitProgramPaths();
    TScreenCommands otherScreens{otherState};
    TProjectLifecycle other{otherState, otherScreens};
    ASSERT_TRUE(Life.OpenProject(a));
    ASSERT_TRUE(other.OpenProject(a));
    auto asked = [this] {
        for (const TTaskDialogSpec& spec : Dialogs.Shown)
            if (spec.Instruction == QLatin1String("Project file changed by another program"))
                return true;
        return false;
    };

    // A touch alone is no change; the other designer saves over its own read.
    QFile(a).setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    otherScreens.actNewScreenExecute();
    Dialogs.Clear();
    ASSERT_TRUE(other.SaveProject(a, false, false));
    EXPECT_FALSE(asked());
    const QByteArray others = ReadAll(a);

    Screens.actNewScreenExecute();
    Screens.actNewScreenExecute();
    Dialogs.Clear();
    Dialogs.Answer(mrCancel);
    EXPECT_FALSE(Life.SaveProject(a, false, false));
    EXPECT_TRUE(asked());
    EXPECT_EQ(Dialogs.Last().Buttons, tbYes | tbNo | tbCancel);
    EXPECT_EQ(ReadAll(a), others);
    EXPECT_TRUE(State.Modified);

    Dialogs.Clear();
    Dialogs.Answer(mrYes);
    EXPECT_TRUE(Life.SaveProject(a, false, false));
    EXPECT_TRUE(asked());
    EXPECT_NE(ReadAll(a), others);
    // Saved again by this designer: nothing to ask.
    Screens.actNewScreenExecute();
    Dialogs.Clear();
    EXPECT_TRUE(Life.SaveProject(a, false, false));
    EXPECT_FALSE(asked());

    // The other designer's next save asks; No saves its project under another name and leaves the file alone.
    const QByteArray latest = ReadAll(a);
    otherScreens.actNewScreenExecute();
    Dialogs.Clear();
    Dialogs.Answer(mrNo);
    Dialogs.AnswerFile(Folder.File("b"));
    EXPECT_FALSE(other.SaveProject(a, false, false));
    EXPECT_TRUE(asked());
    EXPECT_EQ(ReadAll(a), latest);
    EXPECT_EQ(otherState.ProjectFileName, Folder.File("b.lmdk"));
    EXPECT_EQ(otherState.Screens.size(), 4u);
}
