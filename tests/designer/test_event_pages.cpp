// The events pages' "Action" edits: handler-name checks, routines, undo step per event, double click, Enter.
#include "InspectorFixture.h"

#include "components/KvInterfaces.h"
#include "designer/EventPages.h"
#include "platform/Dialogs.h"

namespace {
struct TEventPagesFixture : TInspectorFixture {
    TScriptedDialogs Dialogs;
    TDialogsScope Scope{&Dialogs};
    TMemoryUserCodeLines Lines;
    QStringList Names;
    std::unique_ptr<TEventPages> Pages;
    int Switched = 0;

    void Start()
    {
        Pages.reset();
        Make(false);
        Pages = std::make_unique<TEventPages>(Form, Host);
        Pages->UserCode = [this] { return &Lines; };
        Pages->HandlerNames = [this]() -> QStringList& { return Names; };
        Pages->Switch2UserCode = [this] { ++Switched; };
    }
    TInspectorItem* Action(const char* event)
    {
        TInspectorItem* e = Form.EventsInspector.FindItem(QLatin1String(event));
        return e ? e->FindChild("Action") : nullptr;
    }
};
} // namespace

TEST_F(TEventPagesFixture, DoubleClickOnAnEmptyActionCreatesTheDefaultRoutine)
{
    Start();
    auto* b = Add("TDgrButton", "Button1");
    Inspector->RebuildInspector();
    TInspectorItem* action = Action("OnClick");
    ASSERT_NE(action, nullptr);
    Form.EventsInspector.SelectItem(action);
    Form.EventsInspector.DoubleClick(*action);
    EXPECT_EQ(Kv<IKvEvents>(b)->GetOnClick(), "Button1OnClick");
    EXPECT_EQ(Lines.Lines, QStringList({"", "void Button1OnClick() {", "", "}"}));
    EXPECT_EQ(Lines.CaretLine, 3); // the line after the header, one-based
    EXPECT_EQ(Switched, 1);
    EXPECT_EQ(D().UndoActionName(), "OnClick");
    Form.EventsInspector.KeyUp(Qt::Key_Return);
    EXPECT_EQ(Switched, 2);
}

TEST_F(TEventPagesFixture, RefusedNamesAndLockedLayers)
{
    Start();
    auto* a = Add("TDgrButton", "Button1");
    Kv<IKvEvents>(a)->SetOnClick("Old");
    Names = {"Old"};
    Inspector->RebuildInspector();
    TInspectorItem* action = Action("OnClick");
    Form.EventsInspector.SelectItem(action);
    for (const char* bad : {"1abc", "a b", "a.b", "BUTTON1"}) {
        Form.EventsInspector.ConfirmEntry(*action, QLatin1String(bad));
        EXPECT_EQ(action->Value(), "Old") << bad;
        EXPECT_EQ(Kv<IKvEvents>(a)->GetOnClick(), "Old") << bad;
    }
    auto* b = Add("TDgrButton", "Button2");
    auto* c = Add("TDgrButton", "Button3");
    ASSERT_TRUE(D().AddLayer("Locked"));
    b->LayerNumber = 1;
    D().Layers[1].Editable = false;
    Inspector->RebuildInspector();
    action = Action("OnClick");
    Form.EventsInspector.SelectItem(action);
    Form.EventsInspector.ConfirmEntry(*action, "Fresh");
    EXPECT_EQ(Kv<IKvEvents>(a)->GetOnClick(), "Fresh");
    EXPECT_EQ(Kv<IKvEvents>(b)->GetOnClick(), "");
    EXPECT_EQ(Kv<IKvEvents>(c)->GetOnClick(), "");
}

// The sound of an event in an EVE project, chosen from the lists: "Play" adds Tone, Volume and Pitch, a DTMF tone
// or "CLICK" takes Pitch away, "Stop" or the empty line every child; the components and the screen keep the
// chosen values in the fields of that event only.
TEST_F(TEventPagesFixture, SoundToneAndPitchChosenFromTheLists)
{
    Pages.reset();
    Make(true);
    Pages = std::make_unique<TEventPages>(Form, Host);
    Pages->HandlerNames = [this]() -> QStringList& { return Names; };
    Pages->Bind(*Inspector);
    Inspector->SoundEffectNames = {"CHIMES", "DTMF_1", "CLICK"};
    Inspector->PitchNames = {"C5", "D5"};
    auto* a = Add("TDgrEveButton", "Button1");
    auto* b = Add("TDgrEveButton", "Button2");
    ASSERT_TRUE(a && b);
    Inspector->RebuildInspector();
    TInspectorItem* click = Form.EventsInspector.FindItem("OnClick");
    ASSERT_NE(click, nullptr);
    TInspectorItem* sound = click->FindChild("Sound");
    ASSERT_NE(sound, nullptr);
    auto children = [](const TInspectorItem* item) {
        QStringList out;
        for (int i = 0; i < item->ChildCount(); ++i)
            out << item->Child(i)->Caption();
        return out;
    };
    const int modified = Host.Modified;
    ASSERT_TRUE(Form.EventsInspector.ChooseLine(*sound, 1)); // "Play"
    EXPECT_EQ(children(sound), QStringList({"Tone", "Volume", "Pitch"}));
    for (auto* c : {a, b}) {
        EXPECT_EQ(Kv<IKvEvents>(c)->GetSoundClick(), "Play");
        EXPECT_EQ(Kv<IKvEvents>(c)->GetSoundUp(), "");
    }
    EXPECT_GE(Host.Modified, modified + 2);
    ASSERT_TRUE(Form.EventsInspector.ChooseLine(*sound->FindChild("Pitch"), 1));
    EXPECT_EQ(Kv<IKvEvents>(b)->GetPitchClick(), "D5");
    ASSERT_TRUE(Form.EventsInspector.ChooseLine(*sound->FindChild("Tone"), 1)); // "DTMF_1"
    EXPECT_EQ(children(sound), QStringList({"Tone", "Volume"}));
    EXPECT_EQ(Kv<IKvEvents>(a)->GetToneClick(), "DTMF_1");
    ASSERT_TRUE(Form.EventsInspector.ChooseLine(*sound, 2)); // "Stop"
    EXPECT_TRUE(children(sound).isEmpty());
    EXPECT_EQ(Kv<IKvEvents>(a)->GetSoundClick(), "Stop");

    // The screen page: OnTagChange's values go to the TagChange fields.
    Inspector->AddScreenEventItems(&Form.ScrEventsInspector.Root(), Screen.get(), "OnTagChange");
    TInspectorItem* tagSound = Form.ScrEventsInspector.FindItem("OnTagChange")->FindChild("Sound");
    ASSERT_NE(tagSound, nullptr);
    ASSERT_TRUE(Form.ScrEventsInspector.ChooseLine(*tagSound, 1));
    EXPECT_EQ(Screen->SoundTagChange, "Play");
    EXPECT_EQ(children(tagSound), QStringList({"Tone", "Volume", "Pitch"}));
    ASSERT_TRUE(Form.ScrEventsInspector.ChooseLine(*tagSound->FindChild("Tone"), 2)); // "CLICK"
    EXPECT_EQ(Screen->ToneTagChange, "CLICK");
    EXPECT_EQ(children(tagSound), QStringList({"Tone", "Volume"}));
    Form.ScrEventsInspector.ConfirmEntry(*tagSound, "Stop"); // typed: the edit event applies it
    EXPECT_EQ(Screen->SoundTagChange, "Stop");
    EXPECT_TRUE(children(tagSound).isEmpty());
    EXPECT_TRUE(Screen->SoundUp.isEmpty() && Screen->SoundPress.isEmpty() && Screen->ToneUp.isEmpty());
}

// The screen page's "Action": the edit event puts the typed name into the screen's handler of the event (cut to
// the handler length), and the change event checks and assigns it as on the object page: a refused name leaves
// the screen's handler as it was, a routine another event shares keeps its name for that event.
TEST_F(TEventPagesFixture, ScreenActionEditThenChangeAsOnTheObjectPage)
{
    Start();
    Pages->Bind(*Inspector);
    Pages->HandlerUseCount = [this](const QString& name) {
        return int(QStringList{Screen->OnUp, Screen->OnDown, Screen->OnPress, Screen->OnTagChange}.count(name));
    };
    Screen->OnPress = QStringLiteral("Shared");
    Screen->OnUp = QStringLiteral("Shared");
    Names = {"Shared"};
    Lines.Lines = QStringList{"", "void Shared() {", "", "}"};
    Inspector->AddScreenEventItems(&Form.ScrEventsInspector.Root(), Screen.get(), "OnPress");
    TInspectorItem* action = Form.ScrEventsInspector.FindItem("OnPress")->FindChild("Action");
    ASSERT_NE(action, nullptr);
    {
        TDetachHandler detach(Form.ScrEventsInspector.OnChange);
        action->SetValue("Shared");
    }
    Form.ScrEventsInspector.SelectItem(action);

    Pages->ScrEventsInspectorEdit(*action, QString(300, u'x'));
    EXPECT_EQ(Screen->OnPress, QString(TMyScreen::MaxTextLength, u'x'));
    Pages->ScrEventsInspectorChange(*action, QStringLiteral("1bad"));
    EXPECT_EQ(Screen->OnPress, "Shared");
    EXPECT_EQ(action->Value(), "Shared");

    for (const char* bad : {"a b", "a.b", "Screen1"}) {
        Form.ScrEventsInspector.ConfirmEntry(*action, QLatin1String(bad));
        EXPECT_EQ(Screen->OnPress, "Shared") << bad;
    }
    Form.ScrEventsInspector.ConfirmEntry(*action, "Mine");
    EXPECT_EQ(Screen->OnPress, "Mine");
    EXPECT_EQ(Screen->OnUp, "Shared");
    EXPECT_TRUE(Lines.Lines.contains("void Shared() {"));
    EXPECT_TRUE(Lines.Lines.contains("void Mine() {"));
    EXPECT_EQ(D().UndoActionName(), "OnPress");
}
