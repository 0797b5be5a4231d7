// The event routines of the user code and the handler operations over an in-memory editor.
#include "InspectorFixture.h"

#include "components/KvInterfaces.h"
#include "designer/UserCodeRoutines.h"
#include "platform/Dialogs.h"
#include "project/ProjectNames.h"

// Checks how event routines are written into, found in and removed from user code held as a list
// of lines. The first tests drive TUserCodeRoutines directly: a language number picks the syntax,
// and a routine is addressed by name and located by the index of its header line, with -1 for
// none. The later tests go through TEventHandlers, which must keep the lines, the Names list and
// the event property of a control or screen in step. Scripted answers stand in for the user there,
// so they are queued before the call that asks.
TEST(UserCodeRoutines, NewRoutinesByLanguage)
{
    struct TCase {
        int Language;
        QStringList Before;
        QStringList After;
        int Header;
    };
    const TCase cases[] = {
        {1, {}, {"", "void Button1OnClick() {", "", "}"}, 1},
        {2,
         {"unit u;", "implementation", "end."},
         {"unit u;", "implementation", "procedure Button1OnClick();", "begin", "", "end;", "", "end.", ""},
         2},
        {2, {"implementation"}, {"implementation", "", "procedure Button1OnClick();", "begin", "", "end;"}, 2},
        {3,
         {"module m", "implements", "end."},
         {"module m", "implements", "sub procedure Button1OnClick()", "", "end sub", "", "end.", ""},
         2},
        {0, {"x"}, {"x", ""}, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Language);
        TMemoryUserCodeLines lines;
        lines.Lines = c.Before;
        TUserCodeRoutines r(lines, c.Language);
        EXPECT_EQ(r.AddEventsRoutine("Button1OnClick"), c.Header);
        EXPECT_EQ(lines.Lines, c.After);
        EXPECT_EQ(r.FindEventsRoutine("Button1OnClick"), c.Header);
        // The one blank body line still counts as empty; language 0 gives false because it has no
        // routine at all.
        EXPECT_EQ(r.IsEmptyEventsRoutine("Button1OnClick"), c.Language != 0);
        if (c.Language != 0) {
            EXPECT_TRUE(r.DeleteRoutine("Button1OnClick"));
            EXPECT_EQ(r.FindEventsRoutine("Button1OnClick"), -1);
        }
    }
}

TEST(UserCodeRoutines, NamesReadBackThroughTheProjectReader)
{
    struct TCase {
        int Language;
        bool Eve;
        QStringList Lines;
    };
    const TCase cases[] = {
        {1, false, {"// Event Handlers"}},
        {2, true, {"unit u;", "implementation", "// Event Handlers", "end."}},
        {3, true, {"module m", "implements", "' Event Handlers", "end."}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Language);
        TMemoryUserCodeLines lines;
        lines.Lines = c.Lines;
        TUserCodeRoutines r(lines, c.Language);
        r.AddEventsRoutine("First");
        r.AddEventsRoutine("Second");
        // The rename changes the first routine where it stands, so the names read back in the
        // order Renamed, Second.
        r.RenameRoutine("First", "Renamed");
        EXPECT_EQ(ReadEventHandlerNames(lines.Lines, c.Language, c.Eve), QStringList({"Renamed", "Second"}));
    }
}

TEST(UserCodeRoutines, OneLocateForFindCopyDeleteAndRename)
{
    TMemoryUserCodeLines lines;
    lines.Lines = {"unit u;",   "implementation", "// procedure A();", "implementation",
                   "  procedure A(); // keep", "begin",   "  x := 1;",          "end;",
                   "procedure B();",           "begin", "end."};
    TUserCodeRoutines r(lines, 2);
    // Searched from the later "implementation"; leading blanks allowed; comments do not count.
    EXPECT_EQ(r.FindEventsRoutine("A"), 4);
    EXPECT_FALSE(r.IsEmptyEventsRoutine("A"));
    EXPECT_EQ(r.GetRoutineCode("A"), QStringList({"  procedure A(); // keep", "begin", "  x := 1;", "end;"}));
    // A routine without its end line is none: nothing is deleted.
    EXPECT_EQ(r.FindEventsRoutine("B"), -1);
    EXPECT_FALSE(r.DeleteRoutine("B"));
    EXPECT_EQ(lines.Count(), 11);
    // A rename keeps what follows the header.
    EXPECT_TRUE(r.RenameRoutine("A", "C"));
    EXPECT_EQ(lines.Line(4), "  procedure C(); // keep");
    // Odd texts never fail.
    TMemoryUserCodeLines odd;
    odd.Lines = {"end.", "end.", QString(100000, 'x')};
    TUserCodeRoutines o(odd, 3);
    EXPECT_EQ(o.FindEventsRoutine("X"), -1);
    EXPECT_EQ(o.AddEventsRoutine("X"), 0);
    EXPECT_TRUE(o.IsEmptyEventsRoutine("X"));
}

namespace {
// Member order matters: Scope takes the address of Dialogs, and H works on Lines and Names, so
// those are declared first and outlive their users. H is null until Start has run.
struct THandlersFixture : TInspectorFixture {
    TScriptedDialogs Dialogs;
    TDialogsScope Scope{&Dialogs};
    TMemoryUserCodeLines Lines;
    QStringList Names;
    std::unique_ptr<TEventHandlers> H;
    int Modified = 0;

    void Start(int language)
    {
        Make(false);
        H = std::make_unique<TEventHandlers>(Lines, language, Names);
        H->OnModified = [this] { ++Modified; };
        // Counts the events that name a routine: four on each control that offers IKvEvents and
        // four on the screen. With the screen's OnUp and one button's OnClick both set to "Shared"
        // it gives 2, which marks the routine as one that must survive a change to either event.
        H->UseCount = [this](const QString& name) {
            int n = 0;
            for (int i = 0; i < D().ControlCount(); ++i)
                if (auto* e = Kv<IKvEvents>(D().Control(i)))
                    for (const QString& h : {e->GetOnUp(), e->GetOnDown(), e->GetOnClick(), e->GetOnPress()})
                        n += h == name;
            for (const QString& h : {Screen->OnUp, Screen->OnDown, Screen->OnPress, Screen->OnTagChange})
                n += h == name;
            return n;
        };
    }
    THandlerTarget Click(TDiagramControl* c) { return {c, nullptr, "OnClick"}; }
};
} // namespace

TEST_F(THandlersFixture, AssignRenameAndChooseAnExistingRoutine)
{
    Start(1);
    auto* b = Add("TDgrButton", "Button1");
    H->Assign(Click(b), "Button1OnClick", "");
    EXPECT_EQ(Lines.Lines, QStringList({"", "void Button1OnClick() {", "", "}"}));
    EXPECT_EQ(Names, QStringList{"Button1OnClick"});
    // No other event uses the old name, so the routine is renamed in place and its entry in Names
    // is replaced, not added to.
    H->Assign(Click(b), "Pressed", "Button1OnClick");
    EXPECT_EQ(Lines.Lines, QStringList({"", "void Pressed() {", "", "}"}));
    EXPECT_EQ(Names, QStringList{"Pressed"});
    EXPECT_EQ(Kv<IKvEvents>(b)->GetOnClick(), "Pressed");
    // An existing name: nothing created or renamed.
    Names << "Zeta";
    // Zeta stands only in Names, without a routine in the lines, and that is enough to count as
    // existing.
    H->Assign(Click(b), "Zeta", "Pressed");
    EXPECT_EQ(Lines.Count(), 4);
    EXPECT_EQ(Kv<IKvEvents>(b)->GetOnClick(), "Zeta");
}

TEST_F(THandlersFixture, SharedRoutineStaysForTheOtherEvent)
{
    Start(1);
    auto* a = Add("TDgrButton", "Button1");
    Screen->OnUp = "Shared";
    Kv<IKvEvents>(a)->SetOnClick("Shared");
    TUserCodeRoutines(Lines, 1).AddEventsRoutine("Shared");
    Names = {"Shared"};
    // The screen's OnUp still names Shared, so renaming the routine would leave that event without
    // its code; a second routine is created instead.
    H->Assign(Click(a), "Mine", "Shared");
    EXPECT_GE(H->Routines.FindEventsRoutine("Shared"), 0);
    EXPECT_GE(H->Routines.FindEventsRoutine("Mine"), 0);
    // Clearing a shared handler clears only this event.
    Kv<IKvEvents>(a)->SetOnClick("Shared");
    EXPECT_TRUE(H->Remove(Click(a), "Shared"));
    EXPECT_EQ(Kv<IKvEvents>(a)->GetOnClick(), "");
    EXPECT_GE(H->Routines.FindEventsRoutine("Shared"), 0);
    EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(THandlersFixture, RemoveAsksWhenTheRoutineHasCode)
{
    Start(1);
    auto* a = Add("TDgrButton", "Button1");
    H->Assign(Click(a), "Go", "");
    // Untouched: deleted unasked.
    EXPECT_TRUE(H->Remove(Click(a), "Go"));
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_EQ(H->Routines.FindEventsRoutine("Go"), -1);
    EXPECT_TRUE(Names.isEmpty());

    H->Assign(Click(a), "Go", "");
    // The line after the header is the blank body line; filling it makes the routine non-empty, so
    // Remove has to ask.
    Lines.Replace(H->Routines.FindEventsRoutine("Go") + 1, "  work();");
    Dialogs.Answer(mrCancel);
    EXPECT_FALSE(H->Remove(Click(a), "Go"));
    EXPECT_EQ(Dialogs.Last().Content, "Do you want to delete Go code from User Code file ?");
    EXPECT_EQ(Kv<IKvEvents>(a)->GetOnClick(), "Go");
    // Cancel above left everything as it was. No clears the event but keeps the routine and its
    // name, and KeptCodePending records that.
    Dialogs.Answer(mrNo);
    EXPECT_TRUE(H->Remove(Click(a), "Go"));
    EXPECT_EQ(Kv<IKvEvents>(a)->GetOnClick(), "");
    EXPECT_TRUE(H->KeptCodePending);
    EXPECT_EQ(Names, QStringList{"Go"});
    EXPECT_GE(H->Routines.FindEventsRoutine("Go"), 0);
    // The answer No cleared the event, so it is set again by hand before Yes, which deletes the
    // routine and resets KeptCodePending.
    Kv<IKvEvents>(a)->SetOnClick("Go");
    Dialogs.Answer(mrYes);
    EXPECT_TRUE(H->Remove(Click(a), "Go"));
    EXPECT_FALSE(H->KeptCodePending);
    EXPECT_EQ(H->Routines.FindEventsRoutine("Go"), -1);
}

TEST_F(THandlersFixture, ScreenEventsAndActionLists)
{
    Start(3);
    Lines.Lines = {"module m", "implements", "' Event Handlers", "end."};
    // A screen event is addressed by a null control with the screen in second place.
    H->Assign({nullptr, Screen.get(), "OnTagChange"}, "TagChanged", "");
    EXPECT_EQ(Screen->OnTagChange, "TagChanged");
    EXPECT_EQ(ReadEventHandlerNames(Lines.Lines, 3, true), QStringList{"TagChanged"});
    TInspectorGrid page;
    TInspectorItem* ev = page.AddItem(nullptr, TInspectorItemKind::Category, "OnUp");
    TInspectorItem* action = page.AddItem(ev, TInspectorItemKind::Combo, "Action");
    FillActionCombos(page, Names);
    EXPECT_EQ(action->Lines, QStringList{"TagChanged"});
}
