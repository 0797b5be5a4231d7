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
