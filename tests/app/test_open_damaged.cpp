// Opening damaged files and files that are no projects through the lifecycle, as a user opens them: each case is a
// small file on disk; it is reported (or opened) and stays as it was, and the project open before stays open.
#include <gtest/gtest.h>

#include "LifecycleFixture.h"

#include "support/ProjectTestSupport.h"

#include <QFile>
#include <QRandomGenerator>

#include "app/MainState.h"
#include "app/ProjectLifecycle.h"
#include "app/ScreenCommands.h"
#include "project_settings/ProjectSettings.h"

namespace {
// One row of the table test: a fixture file under app/open and what opening it must give. Message
// serves as the switch as well as the text: an empty one sends the row down the success branch.
struct TOpenCase {
    // Also the source of the test's name, so the part before the first dot must be unique among
    // the rows and hold only letters, digits and underscores.
    const char* File;
    const char* Message; // a part of the error dialog's content; empty: the file opens
};

const TOpenCase OpenCases[] = {
    {"sound.lmdk", ""},
    {"extra_diagram.lmdk", "is damaged: it holds 3 screen diagrams, but its screen count says 2"},
    {"missing_diagram.lmdk", "is damaged: it holds 1 screen diagrams, but its screen count says 2"},
    {"extra_screen_block.lmdk", "is damaged: its screen section describes 3 screens, but its screen count says 2"},
    {"settings_cut.lmdk", "is damaged: its project settings end before \"PROJECT_INFO_END\""},
    {"empty.lmdk", "\"empty.lmdk\" is not a Lumidesk project file, or it is damaged."},
    {"binary.lmdk", "\"binary.lmdk\" is not a Lumidesk project file, or it is damaged."},
    {"utf16.lmdk", "\"utf16.lmdk\" is not a Lumidesk project file, or it is damaged."},
    {"no_version.lmdk", "\"no_version.lmdk\" is not a Lumidesk project file, or it is damaged."},
    {"version_overflow.lmdk", "is damaged: its version \"99999999999\" is not a valid version number"},
    {"version_newer.lmdk", "was written by a newer version of Lumidesk (file format 7; this version reads format 6)"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TOpenCase. A failing row then prints its file name instead of the raw bytes of two pointers.
void PrintTo(const TOpenCase& c, std::ostream* os)
{
    *os << c.File;
}

struct TOpenDamaged : TLifecycleTest {
    // Puts a fixture into the test's own folder under the same name and returns its path, so that
    // the opens never touch the fixture itself. QFile::copy does not overwrite: a target that
    // exists already keeps its content.
    QString Copy(const QString& name) const
    {
        const QString target = Folder.File(name);
        QFile::copy(FixturePath("app/open/" + name), target);
        // QFile::copy takes the permissions over too; a read-only fixture would give a copy that
        // cannot be written.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return target;
    }
};
} // namespace

// Adds the parameter to the plain fixture, which stays usable for the TEST_F cases below.
struct TOpenDamagedFile : TOpenDamaged, testing::WithParamInterface<TOpenCase> {};

// Opens the sound project first and the row's file second, so a refusal can be told from a
// half-done open by what is left in State.
TEST_P(TOpenDamagedFile, IsReportedOrOpenedAndStaysAsItWas)
{
    const TOpenCase& c = GetParam();
    Dialogs.Clear();
    // The project open before a refused file stays open; the sound file replaces it.
    const QString before = Copy("before.lmdk");
    // Frees the name for the next line, since QFile::copy fails when its target exists.
    QFile::remove(before);
    ASSERT_TRUE(QFile::copy(FixturePath("app/open/sound.lmdk"), before));
    ASSERT_TRUE(Life.OpenProject(before));
    const QString file = Copy(c.File);
    // Taken before the open; the comparison after it stands ahead of the branch and so covers
    // opened and refused files alike.
    const QByteArray bytes = ReadAll(file);
    const bool opened = Life.OpenProject(file);
    EXPECT_EQ(ReadAll(file), bytes);
    if (*c.Message == 0) {
        EXPECT_TRUE(opened);
        EXPECT_TRUE(Dialogs.Shown.empty());
        EXPECT_EQ(State.ProjectFileName, file);
        ASSERT_EQ(State.Screens.size(), 2u);
        EXPECT_EQ(Screens.ScreensCBItems, (QStringList{"Screen1", "Screen2"}));
        TProjectSettings& settings = State.Project.Settings();
        EXPECT_EQ(settings.ControllerKind(), DisplayCtl::_ctSSD1963);
        EXPECT_EQ(settings.SizeCB.Text(), QStringLiteral("480x272"));
    } else {
        EXPECT_FALSE(opened);
        // Exactly one dialog: a refusal must not be reported twice, nor followed by a question.
        ASSERT_EQ(Dialogs.Shown.size(), 1u);
        EXPECT_EQ(Dialogs.Last().Instruction, QStringLiteral("Cannot load project file"));
        EXPECT_TRUE(Dialogs.Last().Content.contains(QLatin1String(c.Message))) << Dialogs.Last().Content.toStdString();
        EXPECT_EQ(Dialogs.Last().ExpandedText, file);
        EXPECT_EQ(State.ProjectFileName, before);
        // The two screens are those of the project open before. Rows such as extra_diagram (3) or
        // missing_diagram (1) would change the count if their screens leaked into State.
        EXPECT_EQ(State.Screens.size(), 2u);
        // value(0) gives an empty string for an empty list, so this holds with no recent files
        // too.
        EXPECT_NE(Life.RecentFiles().value(0), file);
    }
    // Both branches arrive here with a project open: the row's own or the one from before.
    EXPECT_FALSE(Life.DoCloseProject());
}

// Rows are named after their files ("extra_diagram.lmdk": extra_diagram).
INSTANTIATE_TEST_SUITE_P(Files, TOpenDamagedFile, testing::ValuesIn(OpenCases),
                         [](const testing::TestParamInfo<TOpenCase>& info) {
                             // GoogleTest accepts no dot in a parameter name, hence the cut at the
                             // first one.
                             return QString::fromLatin1(info.param.File).section(u'.', 0, 0).toStdString();
                         });

TEST_F(TOpenDamaged, TenMegabytesOfGarbageIsNoProject)
{
    // Left uninitialized because the loop below sets each of the 10485760 bytes.
    QByteArray garbage(10 * 1024 * 1024, Qt::Uninitialized);
    // The fixed seed gives the same garbage in each run, so a failure can be repeated.
    QRandomGenerator random(17);
    for (char& c : garbage)
        c = char(random.bounded(256));
    Folder.WriteFile("garbage.lmdk", garbage);
    const QString file = Folder.File("garbage.lmdk");
    EXPECT_FALSE(Life.OpenProject(file));
    ASSERT_EQ(Dialogs.Shown.size(), 1u);
    EXPECT_EQ(Dialogs.Last().Content,
              QStringLiteral("\"garbage.lmdk\" is not a Lumidesk project file, or it is damaged."));
    EXPECT_EQ(ReadAll(file), garbage);
    // Nothing was open before, so the refused file must leave the name empty.
    EXPECT_TRUE(State.ProjectFileName.isEmpty());
}

TEST_F(TOpenDamaged, AnOpenAskedForWhileAnotherRunsWaitsAndFollowsIt)
{
    const QString first = Copy("sound.lmdk");
    const QString second = Folder.File("second.lmdk");
    ASSERT_TRUE(QFile::copy(first, second));
    // The first open asks a question (an unknown board); while it is asked, a second open is requested.
    const QString unknownBoard = Folder.File("board.lmdk");
    QByteArray bytes = ReadAll(first);
    // If the fixture's line were spelled otherwise, replace would change nothing and no question
    // would come; the check of asked after the open catches that.
    bytes.replace("BOARD         = Custom", "BOARD         = Board Nobody Knows");
    Folder.WriteFile("board.lmdk", bytes);
    const QByteArray firstBytes = ReadAll(unknownBoard);
    const QByteArray secondBytes = ReadAll(second);
    bool asked = false;
    // Runs while the first OpenProject is still waiting for its answer, which makes the inner call
    // a nested one.
    Dialogs.OnShow = [&](const TTaskDialogSpec& spec) {
        if (!spec.Instruction.startsWith(QLatin1String("New Board Definition")) || asked)
            return;
        // Set before the nested open, so the request is made once even if the question is shown
        // again.
        asked = true;
        EXPECT_TRUE(Life.Busy());
        // False here means put off, not refused: the path goes to PendingOpens and no error is
        // expected.
        EXPECT_FALSE(Life.OpenProject(second));
        EXPECT_EQ(Life.PendingOpens(), QStringList{second});
    };
    Life.OpenProject(unknownBoard);
    EXPECT_TRUE(asked);
    // The waiting open ran after the first: the second project alone is open.
    EXPECT_TRUE(Life.PendingOpens().isEmpty());
    // By the time the outer call returns, the queue has been worked off and the second file has
    // replaced the first.
    EXPECT_EQ(State.ProjectFileName, second);
    EXPECT_EQ(State.Screens.size(), 2u);
    EXPECT_EQ(ReadAll(unknownBoard), firstBytes);
    EXPECT_EQ(ReadAll(second), secondBytes);
}
