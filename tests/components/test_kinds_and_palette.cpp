/*
 * Checks the table of component classes and what is built on it: creation by name, the interface
 * mask of each class, palette registration by controller kind, and property id sets by class and
 * family. The table drives several tests, which create a control from each row and compare it with
 * what the row states. The remembered casts are held against dynamic_cast in the same way. Sets of
 * property ids and vertical text splitting are also tested on their own, without a control.
 */
#include <gtest/gtest.h>

#include "ComponentMaking.h"

#include "components/ComponentKinds.h"
#include "components/DgrComponent.h"
#include "components/DgrLine.h"
#include "components/Palette.h"

namespace {

TFactoryContext Classic()
{
    return TFactoryContext{};
}

TFactoryContext Eve()
{
    TFactoryContext c;
    c.IsEveProject = true;
    return c;
}

template <class T = TDgrComponent>
std::unique_ptr<T> Make(const char* className, const TFactoryContext& ctx)
{
    return MakeKind<T>(className, ctx);
}

} // namespace

TEST(ComponentKinds, TableHoldsEveryClassOnce)
{
    const auto& kinds = ComponentKinds();
    ASSERT_EQ(kinds.size(), 29u);
    QStringList names;
    for (const TComponentKind& k : kinds) {
        // The name is looked up before it is appended, so the first occurrence passes and a second
        // one fails.
        EXPECT_FALSE(names.contains(k.ClassName)) << k.ClassName.toStdString();
        names << k.ClassName;
        EXPECT_TRUE(k.ClassName.startsWith("TDgr"));
        EXPECT_GT(k.ObjectKind, 0);
        // Every class can be created and answers its own class name.
        auto c = CreateComponent(k.ClassName, Classic());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->ClassName(), k.ClassName);
    }
    EXPECT_EQ(CreateComponent("TDgrNothing", Classic()), nullptr);
}

TEST(ComponentKinds, InterfaceTableMatchesClassLists)
{
    // A few rows read back from the table: the audio has none; the line has five.
    EXPECT_EQ(FindComponentKind("TDgrAudio")->Interfaces, 0u);
    const TComponentKind* line = FindComponentKind("TDgrLine");
    // Comparing the whole mask also catches an interface too many, which the single Has checks
    // below would not notice.
    EXPECT_EQ(line->Interfaces, KvBit(TKvId::Opacity) | KvBit(TKvId::Static) | KvBit(TKvId::Pen) |
                                    KvBit(TKvId::PropertySet) | KvBit(TKvId::Visible));
    const TComponentKind* circle = FindComponentKind("TDgrCircle");
    EXPECT_TRUE(circle->Has(TKvId::CircleBounds));
    EXPECT_FALSE(circle->Has(TKvId::Bounds));
    const TComponentKind* sketch = FindComponentKind("TDgrEveSketch");
    for (TKvId id : {TKvId::Opacity, TKvId::Clear, TKvId::ColorFormat, TKvId::BackColor, TKvId::DrawColor,
                     TKvId::Colors, TKvId::Pen, TKvId::Bounds, TKvId::Enabled, TKvId::Events, TKvId::PropertySet,
                     TKvId::Visible})
        EXPECT_TRUE(sketch->Has(id)) << int(id);
    EXPECT_FALSE(sketch->Has(TKvId::Static));
    // Counts of implementing classes for some interfaces.
    auto count = [](TKvId id) {
        int n = 0;
        for (const TComponentKind& k : ComponentKinds())
            n += k.Has(id) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count(TKvId::Bounds), 22);
    // That is 28 of the 29 classes: the audio, whose mask is 0, is the only one without this
    // interface.
    EXPECT_EQ(count(TKvId::PropertySet), 28);
    EXPECT_EQ(count(TKvId::Static), 15);
    EXPECT_EQ(count(TKvId::TextProperty), 12);
    EXPECT_EQ(count(TKvId::Picture), 2);
}

TEST(Palette, RegistersByControllerFamily)
{
    TControlRegistry registry;
    // Kind 16 registers 27 entries: 15 EVE ones first, then 12 basic and common ones. The order
    // matters, as the indexes below rely on it: entry 15 is the first after the EVE group and
    // entry 19, the label, opens the common group. The polygon and the audio are in the class
    // table but not in the palette.
    RegisterPaletteComponents(16, registry);
    const QStringList expected16 = {
        "EveClock", "EveGauge", "EveDial", "EveButton", "EveKeys", "EveText", "EveNumber", "EveToggle",
        "EveSlider", "EveScrollBar", "EveProgressBar", "EveGradient", "EveSketch", "EveSpinner", "EveScreenSaver",
        "Box", "Rounded Box", "Circle", "Line", "Label", "Button", "Rounded Button", "Circle Button", "Image",
        "CheckBox", "Radio Button", "ProgressBar"};
    QStringList captions;
    for (const auto& e : registry.Entries())
        captions << e.Caption;
    EXPECT_EQ(captions, expected16);
    EXPECT_EQ(registry.Entries()[0].Category, "EVE");
    EXPECT_EQ(registry.Entries()[15].Category, "Basic");
    EXPECT_EQ(registry.Entries()[19].Category, "Common");
    EXPECT_EQ(registry.Find("TDgrBoxRound")->Caption, "Rounded Box");
    EXPECT_EQ(registry.Find("TDgrPolygon"), nullptr);
    EXPECT_EQ(registry.Find("TDgrAudio"), nullptr);

    // The registry still holds the 27 entries from above, so a size of 12 shows that registering
    // replaces the earlier content instead of adding to it. These kinds get no EVE entries.
    for (uint8_t kind : {15, 20, 0}) {
        RegisterPaletteComponents(kind, registry);
        EXPECT_EQ(registry.Entries().size(), 12) << int(kind);
        EXPECT_EQ(registry.Categories(), QStringList({"Basic", "Common"}));
    }
    // Registering twice keeps one entry per class.
    RegisterPaletteComponents(19, registry);
    RegisterPaletteComponents(19, registry);
    EXPECT_EQ(registry.Entries().size(), 27);
}

TEST(PropertyIdSet, WordsAndBits)
{
    TPropertyIdSet s;
    // An id maps to word id / 32 and bit id % 32. Thus 95 is bit 31 of word 2, the highest id that
    // fits, and 32 is bit 0 of word 1.
    s.Include(95);
    EXPECT_EQ(s.Word(2), 0x80000000u);
    s.Include(32);
    EXPECT_EQ(s.Word(1), 1u);
    s.Include(96); // outside: ignored
    s.Include(-1);
    // Ids come back in ascending order, although 95 was included before 32.
    EXPECT_EQ(s.Ids(), QList<int>({32, 95}));
    s.Exclude(95);
    EXPECT_FALSE(s.Contains(95));
    const TPropertyIdSet box(0xE000001B, 0x07830E06, 0x10000004);
    EXPECT_EQ(box.Ids(), QList<int>({0, 1, 3, 4, 29, 30, 31, 33, 34, 41, 42, 43, 48, 49, 55, 56, 57, 58, 66, 92}));
    // These are the classic and EVE sets of the box used in the next test. They differ in four
    // ids: 41 and 48 are left out, 44 and 50 come in.
    EXPECT_EQ(TPropertyIdSet::FromIds({0, 1, 3, 4, 29, 30, 31, 33, 34, 42, 43, 44, 49, 50, 55, 56, 57, 58, 66, 92}),
              TPropertyIdSet(0xE000001B, 0x07861C06, 0x10000004));
    EXPECT_EQ((box & TPropertyIdSet(0x1, 0, 0)).Ids(), QList<int>({0}));
}

TEST(PropertyIdSet, SetsByClassAndFamily)
{
    struct Case {
        const char* ClassName;
        bool Eve;
        TPropertyIdSet Expected;
    };
    // Where the families differ, it is by a few bits. EVE drops ids 41 and 42 from the rounded
    // box, id 42 from the circle and id 17 (0x00020000 in the first word) from the label. The line
    // and the sketch have the same set in both.
    const Case cases[] = {
        {"TDgrBox", false, {0xE000001B, 0x07830E06, 0x10000004}},
        {"TDgrBox", true, {0xE000001B, 0x07861C06, 0x10000004}},
        {"TDgrBoxRound", false, {0xE000003B, 0x07830E06, 0x10000004}},
        {"TDgrBoxRound", true, {0xE000003B, 0x07830806, 0x10000004}},
        {"TDgrCircle", false, {0xE0000007, 0x07830E06, 0x10000004}},
        {"TDgrCircle", true, {0xE0000007, 0x07830A06, 0x10000004}},
        {"TDgrPolygon", false, {}},
        {"TDgrPolygon", true, {}},
        {"TDgrLine", false, {0xA0000000, 0x78000800, 0x10000004}},
        {"TDgrLine", true, {0xA0000000, 0x78000800, 0x10000004}},
        {"TDgrLabel", false, {0x9FFA4043, 0x07800006, 0x10000004}},
        {"TDgrLabel", true, {0x9FF84043, 0x07800006, 0x10000004}},
        {"TDgrEveSketch", false, {0xE000001B, 0x07B80207, 0x10000002}},
        {"TDgrEveSketch", true, {0xE000001B, 0x07B80207, 0x10000002}},
    };
    for (const Case& c : cases) {
        auto control = CreateComponent(QLatin1String(c.ClassName), c.Eve ? Eve() : Classic());
        auto* set = Kv<IKvPropertySet>(control.get());
        // The polygon must pass this too: it does offer the interface, and only the set behind it
        // is empty.
        ASSERT_NE(set, nullptr) << c.ClassName;
        EXPECT_EQ(set->GetPropertySet(), c.Expected) << c.ClassName << (c.Eve ? " EVE" : " classic");
    }
    // The audio holds id 76 but no interface exposes it.
    auto audio = Make("TDgrAudio", Classic());
    // Bit 12 of the last word is id 2 * 32 + 12 = 76.
    EXPECT_EQ(audio->PropertySet, TPropertyIdSet(0, 0, 0x00001000));
    EXPECT_EQ(Kv<IKvPropertySet>(audio.get()), nullptr);
}

TEST(SplitTextVertically, Cases)
{
    struct Case {
        QString In;
        bool Vertical;
        QString Out;
    };
    // Vertical splitting puts a CR LF between characters and none after the last, and breaks
    // already present are not doubled. Without it, CR LF pairs are removed but a lone LF stays, as
    // the last case shows.
    const Case cases[] = {
        {"ABC", true, "A\r\nB\r\nC"}, {"AB", true, "A\r\nB"}, {"A\r\nB", false, "AB"}, {"A", true, "A"},
        {"", true, ""}, {"A\r\nB\r\n", true, "A\r\nB"}, {"A\nB", false, "A\nB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitTextVertically(c.In, c.Vertical), c.Out) << c.In.toStdString();
}

// The interface root of a control is found once per class and then by its displacement: every class of the
// table, asked twice and interleaved with other classes and a plain block, answers as dynamic_cast does.
TEST(ComponentKinds, InterfaceRootOfEveryClassMatchesTheCast)
{
    std::vector<std::unique_ptr<TDiagramControl>> controls;
    // Two controls of each class are made so that the second is asked after the first of its
    // class, when the answer may already be remembered.
    for (const TComponentKind& k : ComponentKinds())
        for (int copy = 0; copy < 2; ++copy)
            controls.push_back(CreateComponent(k.ClassName, Eve()));
    TDiagramBlock plain;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : controls) {
            ASSERT_TRUE(c);
            EXPECT_EQ(KvObject(c.get()), dynamic_cast<IKvUnknown*>(c.get())) << c->ClassName().toStdString();
            // The other casts the generators ask, remembered the same way, answer as dynamic_cast does.
            EXPECT_EQ(ControlCast<TKvPropertyBag>(c.get()), dynamic_cast<TKvPropertyBag*>(c.get()));
            EXPECT_EQ(ControlCast<TDiagramBlock>(c.get()), dynamic_cast<TDiagramBlock*>(c.get()));
            EXPECT_EQ(ControlCast<TDiagramLine>(c.get()), dynamic_cast<TDiagramLine*>(c.get()));
            // The mask in the table and the interfaces the object really has are separate
            // statements, so they are compared here for each class.
            EXPECT_EQ(Kv<IKvVisible>(c.get()) != nullptr, FindComponentKind(c->ClassName())->Has(TKvId::Visible));
        }
        // The plain block has no interface root. It is asked in both passes, so its null answer
        // must not spoil those for the component classes in the second pass.
        EXPECT_EQ(KvObject(&plain), nullptr);
        EXPECT_EQ(KvObject(nullptr), nullptr);
        EXPECT_EQ(ControlCast<TKvPropertyBag>(&plain), nullptr);
        EXPECT_EQ(ControlCast<TDiagramBlock>(&plain), &plain);
    }
}
