// The main window's project state and life rules without a window.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "app/Layouts.h"
#include "app/MainState.h"
#include "project_settings/ProjectSettings.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

namespace {
// Each test builds a fresh TMainState, fills its public fields and callback slots by hand, calls
// an operation and checks both the result and the state left behind. Tests that read or write
// files create a TTempProgramFolder first, so that program paths resolve into a temporary folder.
// Two helpers make hidden effects countable: the fake tools panel counts ended drags, and
// AddScreen ties a counter to the lifetime of a screen. In the close tests DoCloseProject returns
// true for a cancelled close, the opposite sense of FormCloseQuery, which returns true when the
// window may close.
struct TFakeTools : IToolsPanel {
    bool Dragging = false;
    int Ended = 0;
    bool IsDragging() const override { return Dragging; }
    void EndDrag() override
    {
        Dragging = false;
        ++Ended;
    }
};
// Adds a screen to the state's project; the counter tells how many of the added screens were freed.
void AddScreen(TMainState& state, int* freed)
{
    TMyScreen* screen = state.Project.AddScreen(state.Project.CreateScreen());
    // Starts from false, so that a later true in the settings test can only come from the settings
    // change.
    screen->ShowHints = false;
    screen->OnRefresh = [] {};
    struct TFreed {
        int* Count = nullptr;
        ~TFreed()
        {
            // The marker exists for a moment before Count is assigned; without a target it counts
            // nothing.
            if (Count)
                ++*Count;
        }
    };
    auto marker = std::make_shared<TFreed>();
    marker->Count = freed;
    // The handler's copy of the pointer is the last owner once this function returns, so the count
    // rises when the screen goes and takes its handler with it. Assigning another handler to this
    // slot would count the screen as freed too early.
    screen->OnPlaceScreenTabs = [marker] {};
}
} // namespace

TEST(MainState, FiltersAndPaths)
{
    TTempProgramFolder folder;
    TMainState state;
    state.InitProgramPaths();
    // The filter holds a label, then "|", then the patterns. The leading blank is part of the
    // expected text here and in the object filter, but not in the picture filter.
    EXPECT_EQ(state.ProjectFileFilter, QStringLiteral(" Lumidesk Project (*.lmdk)|*.lmdk"));
    EXPECT_EQ(state.ObjectFileFilter, QStringLiteral(" Lumidesk Object (*.lmo)|*.lmo"));
    EXPECT_EQ(state.PictureFileFilter, QStringLiteral("Image files (*.bmp, *.jpg, *.jpeg)|*.bmp;*.jpg;*.jpeg"));
    EXPECT_EQ(state.LayoutFileName, folder.File(QStringLiteral("Layouts/Default.dat")));
    EXPECT_TRUE(state.SaveCompleted);
    EXPECT_EQ(state.CurrentZoom, 100);
    EXPECT_TRUE(state.ProjectFileName.isEmpty());
    EXPECT_EQ(state.CurrentScreen, nullptr);
}

TEST(MainState, ControllerFamilies)
{
    TMainState state;
    EXPECT_FALSE(state.IsFT800Project()); // no controller chosen
    EXPECT_FALSE(state.IsTivaProject());
    const QStringList& names = CompatibleControllerNames();
    for (int kind = 0; kind <= 21; ++kind) {
        // Kind 0 stands for no name, and kind k takes entry k - 1, so kind 16 uses index 15. Past
        // the end of the list value() gives an empty string, for which the kind must fall back to
        // 0.
        state.Project.Settings().FControllerName = kind >= 1 ? names.value(kind - 1) : QString();
        // Stops the test at the first mismatch, because the two family checks below rely on the
        // kind being the one intended.
        ASSERT_EQ(int(state.Project.Settings().ControllerKind()), kind <= names.size() ? kind : 0) << kind;
        EXPECT_EQ(state.IsFT800Project(), kind >= 16 && kind <= 19) << kind;
        EXPECT_EQ(state.IsTivaProject(), kind == 20) << kind;
    }
}

TEST(MainState, UpdateLocationIsReadAndAnEmptyOneBecomesTheDefault)
{
    TTempProgramFolder folder;
    TMainState state;
    state.ReadUpdateUrl();
    EXPECT_TRUE(state.UpdateUrl.isEmpty()); // no file
    folder.WriteFile(QStringLiteral("UpdateVersion.ini"), "[UPDATE_URL]\r\nURL=https://x.example/u\r\n");
    state.ReadUpdateUrl();
    EXPECT_EQ(state.UpdateUrl, QStringLiteral("https://x.example/u"));
    // The key is present but empty, which differs from the missing file above: that left the
    // address empty, this one takes the default and writes it back. The second section is there to
    // show that the write keeps unrelated keys.
    folder.WriteFile(QStringLiteral("UpdateVersion.ini"), "[UPDATE_URL]\r\nURL=\r\n[UPDATE_VERSION]\r\nVersion=3.9.0.0\r\n");
    state.ReadUpdateUrl();
    EXPECT_EQ(state.UpdateUrl, TMainState::DefaultUpdateUrl());
    QByteArray written = ReadAll(folder.File(QStringLiteral("UpdateVersion.ini")));
    EXPECT_TRUE(written.contains("URL=" + TMainState::DefaultUpdateUrl().toLatin1()));
    EXPECT_TRUE(written.contains("Version=3.9.0.0"));
}

TEST(MainState, CloseQueryIsRefusedWhileSaving)
{
    TTempProgramFolder folder;
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    TMainState state;
    TLayoutStore layouts(folder.Path());
    // A layout name other than the default would be written on an ordinary close, so its missing
    // file at the end proves that the refusal comes before the layout is saved.
    layouts.Text = QStringLiteral("Mine");
    int closes = 0;
    state.DoCloseProject = [&] {
        ++closes;
        // Reports "not cancelled", so a refused close cannot be blamed on this callback.
        return false;
    };
    state.SaveCompleted = false;
    EXPECT_FALSE(state.FormCloseQuery(layouts, "s"));
    ASSERT_EQ(dialogs.Shown.size(), 1u);
    EXPECT_EQ(dialogs.Last().Instruction, QStringLiteral("Saving project in progress."));
    EXPECT_EQ(dialogs.Last().Content,
              QStringLiteral("Saving project in progress. Please whait until it finishes and then try to close it again."));
    EXPECT_TRUE(dialogs.Last().ExpandedText.isEmpty());
    EXPECT_EQ(closes, 0);
    EXPECT_FALSE(QFileInfo::exists(layouts.FileOf(QStringLiteral("Mine"))));
}

TEST(MainState, CloseQuerySavesANonDefaultLayoutThenClosesTheProject)
{
    TTempProgramFolder folder;
    TScriptedDialogs dialogs;
    TDialogsScope scope(&dialogs);
    TMainState state;
    TLayoutStore layouts(folder.Path());
    struct Case {
        const char* layout;
        bool cancel;
        bool closes;
        bool written;
    };
    // "default" in lower case shows that the name is compared without regard to case. "Other" is
    // cancelled, so the query returns false, yet its layout file exists: the layout is saved
    // before the project is asked to close.
    const Case cases[] = {{"Default", false, true, false}, {"default", false, true, false},
                          {"Mine", false, true, true}, {"Other", true, false, true}};
    for (const Case& c : cases) {
        layouts.Text = QLatin1String(c.layout);
        state.DoCloseProject = [&] { return c.cancel; };
        EXPECT_EQ(state.FormCloseQuery(layouts, "state"), c.closes) << c.layout;
        EXPECT_EQ(QFileInfo::exists(layouts.FileOf(QLatin1String(c.layout))), c.written) << c.layout;
    }
    EXPECT_TRUE(dialogs.Shown.empty());
}

TEST(MainState, DefaultCloseEmptiesTheProjectAndFreesTheScreens)
{
    TTempProgramFolder folder;
    TMainState state;
    TLayoutStore layouts(folder.Path());
    // The default name keeps layout saving out of this test. DoCloseProject is left unassigned
    // here, so the state's own closing code runs.
    layouts.Text = QStringLiteral("Default");
    int freed = 0;
    AddScreen(state, &freed);
    AddScreen(state, &freed);
    // A plain pointer to a screen that Screens owns; it has to be null after the close, or it
    // would point to freed memory.
    state.CurrentScreen = state.Screens.front().get();
    state.ProjectFileName = QStringLiteral("/p/x.lmdk");
    state.Modified = true;
    EXPECT_TRUE(state.FormCloseQuery(layouts, "s"));
    EXPECT_EQ(freed, 2);
    EXPECT_TRUE(state.Screens.empty());
    EXPECT_EQ(state.CurrentScreen, nullptr);
    EXPECT_TRUE(state.ProjectFileName.isEmpty());
    EXPECT_FALSE(state.Modified);
}

TEST(MainState, EscapeEndsOnlyARunningPlacement)
{
    TMainState state;
    TFakeTools tools;
    state.Tools = &tools;
    EXPECT_FALSE(state.EscapePressed());
    EXPECT_EQ(tools.Ended, 0);
    // Placement alone is enough: the fake panel is not dragging, yet EndDrag is still called once.
    // The second half sets only Dragging and expects the same answer.
    state.PlacingComponent = true;
    EXPECT_TRUE(state.EscapePressed());
    EXPECT_FALSE(state.PlacingComponent);
    EXPECT_EQ(tools.Ended, 1);
    tools.Dragging = true;
    EXPECT_TRUE(state.EscapePressed());
    EXPECT_FALSE(tools.Dragging);
    EXPECT_EQ(tools.Ended, 2);
}

TEST(MainState, CommandLineOpensExistingFilesInOrderAndSkipsTheOthers)
{
    TTempProgramFolder folder;
    folder.WriteFile(QStringLiteral("a.lmdk"), "a");
    folder.WriteFile(QStringLiteral("b.lmdk"), "b");
    TMainState state;
    QStringList opened;
    int after = 0;
    state.OpenProject = [&](const QString& f) { opened << f; };
    EXPECT_TRUE(state.OpenCommandLineProjects({})); // welcome page
    // Three names go in, the middle one has no file, so two are opened. The second argument runs
    // once for each opened file, hence the count of 2.
    EXPECT_FALSE(state.OpenCommandLineProjects(
        {folder.File(QStringLiteral("a.lmdk")), folder.File(QStringLiteral("none.lmdk")), folder.File(QStringLiteral("b.lmdk"))},
        [&] { ++after; }));
    EXPECT_EQ(opened, (QStringList{folder.File(QStringLiteral("a.lmdk")), folder.File(QStringLiteral("b.lmdk"))}));
    EXPECT_EQ(after, 2);
}

TEST(MainState, SettingsChangeReachesEveryScreen)
{
    TTempProgramFolder folder;
    TMainState state;
    int freed = 0;
    AddScreen(state, &freed);
    AddScreen(state, &freed);
    ProgramSettings().SetShowHintOnUselected(true);
    // The observer is attached before Commit, and the screens are checked only after it, since the
    // commit is what passes the new value on.
    ProgramSettings().AttachObserver(&state);
    ProgramSettings().Commit();
    for (auto& s : state.Screens)
        EXPECT_TRUE(s->ShowHints);
    ProgramSettings().SetShowHintOnUselected(false);
    ProgramSettings().Commit();
    for (auto& s : state.Screens)
        EXPECT_FALSE(s->ShowHints);
    // The settings object outlives this test, so it must not keep a pointer to the local state.
    ProgramSettings().DetachObserver(&state);
}

TEST(MainState, OldBoardCatalogueIsSplitAtStart)
{
    TTempProgramFolder folder;
    // The child element's name gives the new file its name: X becomes X.xml, and the old
    // catalogue's content is expected under boards.old.
    folder.WriteFile(QStringLiteral("Board Defs/Boards.xml"), "<BOARDS><X/></BOARDS>");
    TMainState state;
    state.SplitOldBoardCatalogue();
    EXPECT_TRUE(QFileInfo::exists(folder.File(QStringLiteral("Board Defs/X.xml"))));
    EXPECT_TRUE(QFileInfo::exists(folder.File(QStringLiteral("Board Defs/boards.old"))));
}
