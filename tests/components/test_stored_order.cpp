/*
 * Guards the saved form of the components: which properties a kind writes, in what order, and
 * whether a saved diagram loads back to the same text. The order test subtracts the names of a
 * bare diagram block from what a component writes and compares the rest with lists spelled out
 * here. The round trip sends each listed kind through two diagrams that share one factory
 * function. The last two tests cover the name lookup beneath it, which ignores letter case and
 * also serves the property bag.
 */
#include "ComponentFixture.h"
#include "platform/diagram/Diagram.h"

namespace {

// The names a component stores after the diagram block's own properties.
QStringList OwnStoredNames(const TDiagramControl& c)
{
    // A fresh block supplies the names to leave out, so a property added to the block itself needs
    // no change in the lists below.
    TPropertyList block;
    TDiagramBlock().WriteProperties(block);
    QStringList blockNames;
    for (const TStreamProperty& p : block.Items)
        blockNames << p.Name;
    // These two are left out as well, whether or not a fresh block writes them.
    blockNames << "Handles" << "Picture.Data";
    TPropertyList all;
    c.WriteProperties(all);
    // Names are collected in the order they were written, which is the very thing the test
    // compares.
    QStringList own;
    for (const TStreamProperty& p : all.Items)
        if (!blockNames.contains(p.Name))
            own << p.Name;
    return own;
}

const QStringList Handlers = {"OnUp", "OnDown", "OnClick", "OnPress"};
// The order is irregular and has to stay so: among the tones Press comes before Click, among
// pitches, volumes and sounds Click comes before Press.
const QStringList Sounds = {"ToneUp",  "ToneDown",  "TonePress",  "ToneClick",  "PitchUp",     "PitchDown",
                            "PitchClick", "PitchPress", "VolumeUp", "VolumeDown", "VolumeClick", "VolumePress",
                            "SoundUp", "SoundDown", "SoundClick", "SoundPress"};
// BackColor is not part of this run. Kinds that store it between GradientBackup and ColorTo, such
// as the radio button, spell out their own list.
const QStringList Common = {"GradientBackup", "ColorTo", "PressColor", "PressColorTo", "PressColorEnabled", "Static_"};

} // namespace

// The lists are built from shared runs where the kinds agree. A property moved or added in one
// kind shows up as a difference in its list, in both families.
TEST(StoredOrder, OwnPropertiesInTheirOrder)
{
    const QStringList button = Handlers + Common +
                               QStringList{"StartChar", "EndChar", "TextAlign", "TextAlignVertical", "VerticalText",
                                           "SystemFont"} + Sounds;
    QStringList round = button;
    // insert puts the name in front of the one found, so CornerRadius comes just before
    // SystemFont.
    round.insert(round.indexOf("SystemFont"), "CornerRadius");
    const QStringList radio = Handlers + QStringList{"GradientBackup", "BackColor", "ColorTo", "PressColor",
                                                     "PressColorTo", "PressColorEnabled", "Static_", "StartChar",
                                                     "EndChar", "TextAlign", "Checked", "SystemFont"} + Sounds;
    QStringList check = radio;
    // Rounded goes in front of SystemFont first, then CornerRadius in front of Rounded. The result
    // is Checked, CornerRadius, Rounded, SystemFont.
    check.insert(check.indexOf("SystemFont"), "Rounded");
    check.insert(check.indexOf("Rounded"), "CornerRadius");
    // Here Rounded precedes CornerRadius, the reverse of the check box, and no sounds are stored.
    const QStringList progress =
        Handlers + Common +
        QStringList{"StartChar", "EndChar", "TextAlign", "Position", "Orientation", "MinPos", "MaxPos", "BackColor",
                    "Rounded", "CornerRadius", "ShowPercentage", "ShowPosition", "Smooth", "SystemFont"};
    // The EVE progress bar shares neither the event handlers nor the sounds with the other kinds.
    const QStringList eveProgress = {"GradientBackup", "Static_", "Flat", "Value", "Range", "PressColorEnabled",
                                     "ColorTo", "PressColor", "PressColorTo", "BackColor"};
    // The image stores its sounds in the middle: blend colour, original size and rotation centre
    // follow them.
    const QStringList image = Handlers +
                              QStringList{"PictureName", "ColorTo", "PressColor", "PressColorTo", "Ratio",
                                          "PicturePath", "Static_", "PictureWidth", "PictureHeight"} +
                              Sounds +
                              QStringList{"BlendColor", "OriginalWidth", "OriginalHeight", "RotationCenterLeft",
                                          "RotationCenterTop"};
    const std::pair<const char*, QStringList> cases[] = {
        {"TDgrButton", button},         {"TDgrButtonRound", round},         {"TDgrCircleButton", button},
        {"TDgrCheckBox", check},        {"TDgrRadioButton", radio},         {"TDgrProgressBar", progress},
        {"TDgrEveProgressBar", eveProgress}, {"TDgrImage", image},
    };
    // Both families are expected to store the same names in the same order; their differences lie
    // in the values. Joining the names to one text makes a failure print the whole order.
    for (const auto& [name, expected] : cases)
        for (bool eve : {false, true})
            EXPECT_EQ(OwnStoredNames(*MakeBlock(name, eve)).join(' ').toStdString(), expected.join(' ').toStdString()) << name;
}

// Saves a diagram holding one component, loads the text into a second diagram and saves again.
// Equal texts mean that no stored property was lost or altered on the way.
TEST(StoredOrder, EachKindSurvivesARoundTrip)
{
    for (const char* name : {"TDgrButton", "TDgrButtonRound", "TDgrCircleButton", "TDgrCheckBox", "TDgrRadioButton",
                             "TDgrProgressBar", "TDgrEveProgressBar", "TDgrImage"}) {
        for (bool eve : {false, true}) {
            // The flag is captured by value and both diagrams get this function, so the loaded
            // component is made in the same family as the saved one.
            auto make = [eve](const QString& n) { return CreateComponent(n, FamilyContext(eve)); };
            TDiagram d;
            d.SetControlFactory(make);
            auto c = MakeBlock(name, eve);
            c->Name = "C1";
            // A fraction, so a position rounded on saving or loading would be noticed.
            c->Left = 12.5;
            c->Tag = 7;
            // Not each kind has text or a value; a null interface just skips the step.
            if (IKvTextProperty* t = Kv<IKvTextProperty>(c.get()))
                t->SetFontStyle(FontStyle(TFontStyle::fsItalic));
            if (IKvValue* v = Kv<IKvValue>(c.get()))
                v->SetValue(33.25);
            // Set on every kind, including those whose stored list above has no such name. There
            // the call must not upset the round trip.
            c->SetIntProp("Position", 20);
            c->SetBoolProp("Checked", false);
            // The diagram takes ownership and c is empty from here on, so later checks look the
            // component up by name.
            d.AddControl(std::move(c));
            // Layout runs before saving here and again after loading, so that both texts are taken
            // from diagrams in the same state.
            d.UpdateLayout();
            const QString text = d.SaveToText();
            TDiagram back;
            back.SetControlFactory(make);
            QString error;
            // Ends the test on a failed load, since comparing the text of a half-filled diagram
            // would only hide the reported error.
            ASSERT_TRUE(back.LoadFromText(text, &error)) << name << error.toStdString();
            back.UpdateLayout();
            EXPECT_EQ(back.SaveToText(), text) << name << (eve ? " EVE" : " classic");
            auto* loaded = dynamic_cast<TDgrComponent*>(back.FindControl("C1"));
            ASSERT_NE(loaded, nullptr);
            EXPECT_EQ(loaded->Left, 12.5);
            EXPECT_EQ(loaded->Tag, 7);
        }
    }
}

// A stored property is found by its name without regard to case, and only by a name of its own letters.
TEST(StoredOrder, AStoredPropertyIsFoundByItsNameWithoutRegardToCase)
{
    const TComponentKind* button = FindComponentKind(QStringLiteral("TDgrButton"));
    ASSERT_TRUE(button);
    // The index found for the exact spelling is the yardstick: the other spellings must give this
    // same index, not just some valid one.
    const int onClick = button->StoredIndex(QStringLiteral("OnClick"));
    ASSERT_GE(onClick, 0);
    EXPECT_EQ(button->Stored[size_t(onClick)].Name, QStringLiteral("OnClick"));
    // Found says whether the spelling must match. For the Kelvin sign it is computed with Qt's own
    // comparison, so the lookup is held to whatever that comparison decides.
    const struct {
        const char* Name;
        QString Asked;
        bool Found;
    } cases[] = {
        {"all small", QStringLiteral("onclick"), true},
        {"all capitals", QStringLiteral("ONCLICK"), true},
        {"mixed", QStringLiteral("oNcLiCk"), true},
        {"one letter other", QStringLiteral("OnClicx"), false},
        {"a sign in place of a letter", QStringLiteral("On@lick"), false},
        {"shorter", QStringLiteral("OnClic"), false},
        {"longer", QStringLiteral("OnClick_"), false},
        // The Kelvin sign is a capital K by the full rules of case.
        {"a letter outside ASCII", QStringLiteral("OnClic\u212A"),
         QStringLiteral("OnClic\u212A").compare(QStringLiteral("OnClick"), Qt::CaseInsensitive) == 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(button->StoredIndex(c.Asked), c.Found ? onClick : -1);
    }
    // Only letters have a case: DEL is not a capital of the underscore.
    EXPECT_GE(button->StoredIndex(QStringLiteral("STATIC_")), 0);
    // DEL (0x7F) and the underscore (0x5F) differ by the bit 0x20, the same one that separates
    // small from capital letters. A lookup that merely ignored this bit would match them.
    EXPECT_EQ(button->StoredIndex(QStringLiteral("Static\x7f")), -1);
}

// A stored property is found by its name in any letter case, whether the name is a QString, an 8-bit literal of
// the code or Latin-1 text; a name of another length, or 8-bit text that only shares its byte count, is none.
TEST(StoredOrder, StoredIndexFindsANameInEveryForm)
{
    const TComponentKind* kind = FindComponentKind(QStringLiteral("TDgrEveButton"));
    ASSERT_TRUE(kind);
    const int onUp = kind->StoredIndex(QStringLiteral("OnUp"));
    const int staticIndex = kind->StoredIndex(QStringLiteral("Static_"));
    ASSERT_GE(onUp, 0);
    ASSERT_GE(staticIndex, 0);
    EXPECT_EQ(kind->StoredIndex("OnUp"), onUp);
    EXPECT_EQ(kind->StoredIndex("onup"), onUp);
    EXPECT_EQ(kind->StoredIndex(QLatin1String("ONUP")), onUp);
    EXPECT_EQ(kind->StoredIndex(u"oNuP"), onUp);
    EXPECT_EQ(kind->StoredIndex("static_"), staticIndex);
    // One character short, one too many and empty text: each must give -1, not the nearest name.
    EXPECT_EQ(kind->StoredIndex("OnU"), -1);
    EXPECT_EQ(kind->StoredIndex("OnUpX"), -1);
    EXPECT_EQ(kind->StoredIndex(""), -1);
    // The Kelvin sign folds to "k": in UTF-8 the name is longer in bytes than in characters, yet it matches as
    // the same name given as a QString does.
    const int backup = kind->StoredIndex(QStringLiteral("GradientBackup"));
    ASSERT_GE(backup, 0);
    EXPECT_EQ(kind->StoredIndex(QString::fromUtf8("GradientBac\u212Aup")), backup);
    // The sign takes three bytes in UTF-8, so this literal has 16 bytes for the 14 characters of
    // GradientBackup. A lookup that compared byte lengths first would turn it away.
    EXPECT_EQ(kind->StoredIndex("GradientBac\u212Aup"), backup);
    // Five bytes that decode to four characters, as many as OnUp has, but the third is another
    // letter.
    EXPECT_EQ(kind->StoredIndex("On\xC3\x9Cp"), -1);

    // The bag reads and writes through the same lookup.
    auto control = CreateComponent(QStringLiteral("TDgrEveButton"), TFactoryContext());
    auto* bag = dynamic_cast<TKvPropertyBag*>(control.get());
    ASSERT_TRUE(bag);
    // Written under one spelling and read under two others: the bag must reach a single entry, not
    // create one for each spelling.
    bag->SetStrProp("onclick", QStringLiteral("Clicked"));
    EXPECT_EQ(bag->StrProp(QStringLiteral("OnClick")), QStringLiteral("Clicked"));
    EXPECT_EQ(bag->StrProp("ONCLICK"), QStringLiteral("Clicked"));
    EXPECT_TRUE(bag->HasProp("OnPress"));
    // A prefix of a stored name is not that name.
    EXPECT_FALSE(bag->HasProp("OnPres"));
}
