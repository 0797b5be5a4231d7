/*
 * Saves diagrams of components as text, loads them again and checks that nothing is lost, changed
 * or wrongly accepted. FillDiagram makes one component of each registered kind, and the tests
 * compare the text or the components before and after loading. A diagram gets its control factory
 * before LoadFromText, as the loader needs it to turn class names into components; the family
 * given to that factory decides the constructor defaults onto which the stored values are laid.
 * The last test is about layout: it checks that a diagram runs the layout step of a control
 * without reporting a change.
 */
#include <gtest/gtest.h>

#include "components/ComponentKinds.h"
#include "components/DgrComponent.h"
#include "components/Palette.h"
#include "platform/diagram/Diagram.h"

namespace {

// Sets the family alone; the other fields of the context keep their own defaults.
TFactoryContext Ctx(bool eve)
{
    TFactoryContext c;
    c.IsEveProject = eve;
    return c;
}

// A diagram holding one component of every class, with a few values that test the text form.
void FillDiagram(TDiagram& d, bool eve)
{
    d.SetControlFactory(ComponentControlFactory(Ctx(eve)));
    int n = 0;
    for (const TComponentKind& k : ComponentKinds()) {
        auto c = CreateComponent(k.ClassName, Ctx(eve));
        // Drops the four letters "TDgr" and adds a running number, so that names are unique: the
        // first kind, TDgrBox, becomes Box1. The tests below look for that name, so they depend on
        // the box being first in the list.
        c->Name = k.ClassName.mid(4) + QString::number(++n);
        if (auto* block = dynamic_cast<TDiagramBlock*>(c.get())) {
            block->Left = 10.25 * n;
            // A third has no finite decimal or binary form, so the saved text must carry enough
            // digits to give the same text again after loading.
            block->Top = 1.0 / 3.0;
        }
        // Interfaces are asked for one by one, and a kind that does not offer one is left as it
        // is.
        if (IKvEvents* e = Kv<IKvEvents>(c.get()))
            e->SetOnUp(QStringLiteral("It's_%1").arg(n));
        // Holds a line break and quotes, both of which need special writing in the text form.
        if (IKvTextProperty* t = Kv<IKvTextProperty>(c.get()))
            t->SetText(QStringLiteral("Line 1\r\nLine 'two'"));
        d.AddControl(std::move(c));
    }
}

} // namespace

TEST(ComponentStreaming, WriteReadWriteIsIdenticalInBothFamilies)
{
    for (bool eve : {false, true}) {
        TDiagram first;
        FillDiagram(first, eve);
        const QString text = first.SaveToText();
        EXPECT_TRUE(text.startsWith("object TatDiagram\r\n"));
        EXPECT_TRUE(text.contains("  object Box1: TDgrBox\r\n"));
        EXPECT_TRUE(text.contains("OnUp = 'It''s_1'"));
        // A quote inside a string is doubled, and the line break is written outside the quotes as
        // the character codes #13#10.
        EXPECT_TRUE(text.contains("'Line 1'#13#10'Line ''two'''"));

        TDiagram second;
        second.SetControlFactory(ComponentControlFactory(Ctx(eve)));
        QString error;
        ASSERT_TRUE(second.LoadFromText(text, &error)) << error.toStdString();
        // One control per registered kind, as a fixed number: it has to be raised when a kind is
        // added.
        EXPECT_EQ(second.ControlCount(), 29);
        // Comparing the two texts covers each stored property of each kind at once, without naming
        // them.
        EXPECT_EQ(second.SaveToText(), text) << (eve ? "EVE" : "classic");
    }
}

TEST(ComponentStreaming, HandlesShownAgainSurviveAReload)
{
    // Every kind whose constructor hides handles: with all nine shown again, the reload must not hide them.
    for (bool eve : {false, true}) {
        TDiagram first;
        FillDiagram(first, eve);
        // Controls that are not blocks have no handles here and are skipped. For the rest an empty
        // initialiser puts every handle back to its default, which is shown.
        for (int i = 0; i < first.ControlCount(); ++i) {
            if (auto* block = dynamic_cast<TDiagramBlock*>(first.Control(i)))
                block->Handles = {};
        }
        TDiagram second;
        second.SetControlFactory(ComponentControlFactory(Ctx(eve)));
        QString error;
        ASSERT_TRUE(second.LoadFromText(first.SaveToText(), &error)) << error.toStdString();
        // The whole array is compared, so a handle that differs in another field fails as well.
        const std::array<THandle, BlockHandleCount> shown{};
        for (int i = 0; i < second.ControlCount(); ++i) {
            if (auto* block = dynamic_cast<TDiagramBlock*>(second.Control(i))) {
                EXPECT_TRUE(block->Handles == shown) << block->Name.toStdString() << (eve ? " EVE" : " classic");
            }
        }
    }
}

TEST(ComponentStreaming, BoxStoresItsPropertiesInOrder)
{
    auto box = CreateComponent("TDgrBox", Ctx(true));
    TPropertyList list;
    box->WriteProperties(list);
    QStringList names;
    for (const TStreamProperty& p : list.Items)
        names << p.Name;
    // The names before OnUp are not fixed by this test. From there on the list must match to its
    // very end, so a property that is added, dropped or moved fails it.
    const int onUp = names.indexOf("OnUp");
    ASSERT_GE(onUp, 0);
    const QStringList tail = names.mid(onUp);
    EXPECT_EQ(tail, QStringList({"OnUp", "OnDown", "OnClick", "OnPress", "GradientBackup", "ColorTo", "PressColor",
                                 "PressColorTo", "PressColorEnabled", "Static_", "ToneUp", "ToneDown", "TonePress",
                                 "ToneClick", "PitchUp", "PitchDown", "PitchClick", "PitchPress", "VolumeUp",
                                 "VolumeDown", "VolumeClick", "VolumePress", "SoundUp", "SoundDown", "SoundClick",
                                 "SoundPress"}));
    // The object is put together by hand from the same property list, so the written values can be
    // checked without a diagram around them.
    TStreamObject o;
    o.Name = "Box1";
    o.ClassName = "TDgrBox";
    o.Properties = list;
    const QString text = WriteComponentText(o);
    // Known colours are written by name and not as numbers, and the same holds for the restriction
    // in its set brackets.
    EXPECT_TRUE(text.contains("  ColorTo = clWhite\r\n"));
    EXPECT_TRUE(text.contains("  PressColorTo = clSilver\r\n"));
    EXPECT_TRUE(text.contains("  Shadow.Color = clWhite\r\n"));
    EXPECT_TRUE(text.contains("  Restrictions = [crNoRotation]\r\n"));
    EXPECT_TRUE(text.contains("  VolumeUp = 100\r\n"));
    EXPECT_TRUE(text.contains("  ToneUp = 'XYLOPHONE'\r\n"));
}

TEST(ComponentStreaming, LoadedComponentKeepsItsConstructorsPropertySet)
{
    TDiagram eve;
    eve.SetControlFactory(ComponentControlFactory(Ctx(true)));
    auto box = CreateComponent("TDgrBox", Ctx(true));
    box->Name = "Box1";
    eve.AddControl(std::move(box));
    const QString text = eve.SaveToText();

    TDiagram classic;
    classic.SetControlFactory(ComponentControlFactory(Ctx(false)));
    // Text saved in an EVE project is read by a diagram whose factory makes classic components.
    ASSERT_TRUE(classic.LoadFromText(text));
    auto* set = Kv<IKvPropertySet>(classic.FindControl("Box1"));
    ASSERT_NE(set, nullptr);
    // The property set comes from the family of the factory and is not replaced by loading, unlike
    // the values.
    EXPECT_EQ(set->GetPropertySet(), FindComponentKind("TDgrBox")->ClassicSet);
    // The streamed values replaced the classic defaults.
    EXPECT_EQ(Kv<IKvEvents>(classic.FindControl("Box1"))->GetToneUp(), "XYLOPHONE");
}

TEST(ComponentStreaming, UnknownPropertiesAreSkippedAndBadValuesRefused)
{
    TDiagram d;
    d.SetControlFactory(ComponentControlFactory(Ctx(false)));
    // The names "left" and "VOLUMEUP" differ in case from the properties they set, and
    // SomethingNew is a property the box does not have. The load must accept all three.
    const QString good = "object TatDiagram\r\n"
                         "  object Box7: TDgrBox\r\n"
                         "    left = 12.5\r\n"
                         "    SomethingNew = 'x'\r\n"
                         "    VOLUMEUP = 42\r\n"
                         "  end\r\n"
                         "end\r\n";
    QString error;
    ASSERT_TRUE(d.LoadFromText(good, &error)) << error.toStdString();
    auto* box = dynamic_cast<TDgrComponent*>(d.FindControl("Box7"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Left, 12.5);
    EXPECT_EQ(box->GetVolumeUp(), 42);
    EXPECT_EQ(box->Width, 50); // constructor default kept

    // Body is placed between the first and last line of a diagram; ErrorPart must appear somewhere
    // in the message.
    struct Case {
        const char* Body;
        const char* ErrorPart;
    };
    // One case for each kind of refusal: a class that is not registered, a number out of range, an
    // unknown enumeration name, a string where a colour is due, and a negative size. Unlike an
    // unknown property, each of these fails the whole load.
    const Case bad[] = {
        {"  object X: TDgrNoSuchClass\r\n  end\r\n", "Unknown class TDgrNoSuchClass"},
        {"  object X: TDgrLabel\r\n    StartChar = 300\r\n  end\r\n", "StartChar"},
        {"  object X: TDgrLabel\r\n    TextAlign = _taSideways\r\n  end\r\n", "TextAlign"},
        {"  object X: TDgrBox\r\n    Color = 'red'\r\n  end\r\n", "Color"},
        {"  object X: TDgrBox\r\n    Width = -5\r\n  end\r\n", "invalid size"},
    };
    for (const Case& c : bad) {
        // A new diagram for each case, so the count of 0 below shows what this load left behind.
        TDiagram other;
        other.SetControlFactory(ComponentControlFactory(Ctx(false)));
        QString err;
        EXPECT_FALSE(other.LoadFromText(QStringLiteral("object TatDiagram\r\n") + c.Body + "end\r\n", &err)) << c.Body;
        EXPECT_TRUE(err.contains(QLatin1String(c.ErrorPart))) << err.toStdString();
        EXPECT_EQ(other.ControlCount(), 0);
    }
}

TEST(ComponentLayout, DiagramRunsTheLayoutStepOfEveryControl)
{
    // A kind row with a layout step of its own (a copy of the box row).
    static TComponentKind kind = *FindComponentKind("TDgrBox");
    // The change is made to the copy, so the registered box row used by other components keeps its
    // own layout.
    kind.Layout = [](TDgrComponent& c) { c.Width = 77; };
    TDiagram d;
    int modified = 0;
    d.OnModified = [&] { ++modified; };
    auto c = std::make_unique<TDgrComponent>(kind);
    // The component is built directly and not through CreateComponent, so the defaults are filled
    // in by hand.
    c->InitDefaults(Ctx(false));
    // Taken before the move, which empties c; the diagram owns the component from then on and
    // outlives this pointer.
    TDgrComponent* raw = c.get();
    d.AddControl(std::move(c));
    // Clears whatever adding the control reported, so that only UpdateLayout is counted.
    modified = 0;
    d.UpdateLayout();
    EXPECT_EQ(raw->Width, 77);
    // The layout step did change the width, to 77, yet this must not count as a modification of
    // the diagram.
    EXPECT_EQ(modified, 0);
}
