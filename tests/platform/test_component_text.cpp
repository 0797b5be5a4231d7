#include <gtest/gtest.h>

#include "platform/diagram/ColorText.h"
#include "platform/diagram/ComponentText.h"

TEST(ComponentText, ValuesRoundTrip)
{
    TStreamObject o;
    o.ClassName = "TThing";
    TPropertyList& l = o.Properties;
    l.AddInt("Count", -42);
    l.AddFloat("Ratio", 0.1);
    l.AddFloat("Whole", 100);
    l.AddFloat("Big", 1e21);
    l.AddBool("Flag", true);
    l.AddIdent("Kind", "bsSolid");
    l.AddString("Text", "It's\r\n\tok");
    l.AddString("Empty", "");
    l.AddColor("Plain", clSilver);
    l.AddColor("Odd", 0x00123456);
    l.AddColor("None", clNone);
    l.AddSet("Styles", {"fsBold", "fsItalic"});
    l.AddSet("NoStyles", {});
    l.AddBinary("Data", QByteArray::fromHex("00FF10") + QByteArray(40, 'x'));
    TStreamItem item;
    item.Properties.AddString("Name", "A");
    item.Properties.AddIdent("DControl", "__DSOwner___.Box1");
    l.AddCollection("Items", {item, item});
    l.AddCollection("NoItems", {});
    TStreamObject child;
    child.Name = "Child1";
    child.ClassName = "TChild";
    child.Properties.AddInt("X", 1);
    o.Children.append(child);

    const QString text = WriteComponentText(o);
    EXPECT_TRUE(text.contains("  Text = 'It''s'#13#10#9'ok'\r\n"));
    EXPECT_TRUE(text.contains("  Ratio = 0.1\r\n"));
    EXPECT_TRUE(text.contains("  Whole = 100\r\n"));
    EXPECT_TRUE(text.contains("  Plain = clSilver\r\n"));
    EXPECT_TRUE(text.contains("  Odd = $00123456\r\n"));
    EXPECT_TRUE(text.contains("  Styles = [fsBold, fsItalic]\r\n"));
    EXPECT_TRUE(text.contains("  NoItems = <>\r\n"));
    EXPECT_TRUE(text.contains("  object Child1: TChild\r\n"));

    TStreamObject back;
    qsizetype pos = 0;
    QString error;
    ASSERT_TRUE(ReadComponentText(text, pos, back, &error)) << error.toStdString();
    EXPECT_EQ(WriteComponentText(back), text);

    TPropertyReader r(back.Properties);
    int count = 0;
    double ratio = 0, whole = 0;
    bool flag = false;
    QString s;
    uint32_t odd = 0, none = 0;
    QByteArray data;
    EXPECT_TRUE(r.Int("count", count)); // names without regard to case
    EXPECT_EQ(count, -42);
    EXPECT_TRUE(r.Float("Ratio", ratio));
    EXPECT_EQ(ratio, 0.1);
    EXPECT_TRUE(r.Float("Whole", whole)); // integers read as doubles
    EXPECT_EQ(whole, 100);
    EXPECT_TRUE(r.Bool("Flag", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(r.String("Text", s));
    EXPECT_EQ(s, "It's\r\n\tok");
    EXPECT_TRUE(r.Color("Odd", odd));
    EXPECT_EQ(odd, 0x00123456u);
    EXPECT_TRUE(r.Color("None", none));
    EXPECT_EQ(none, clNone);
    EXPECT_TRUE(r.Binary("Data", data));
    EXPECT_EQ(data.left(3), QByteArray::fromHex("00FF10"));
    ASSERT_TRUE(r.Collection("Items"));
    EXPECT_EQ(r.Collection("Items")->size(), 2);
    EXPECT_FALSE(r.Int("Missing", count)); // absent: value untouched
    EXPECT_EQ(count, -42);
    EXPECT_TRUE(r.Ok());
    EXPECT_FALSE(r.Int("Text", count)); // wrong form: an error
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Error().contains("Text"));
}

TEST(ComponentText, FindComparesNamesWithoutRegardToCase)
{
    TPropertyList list;
    list.AddInt("Left", 1);
    list.AddInt("Shadow.Color", 2);
    list.AddInt("", 3);
    list.AddInt(QString(QChar(0x212A)) + "ind", 4); // the Kelvin sign folds to 'k'
    list.AddInt("left", 5);                           // a later duplicate is never found
    const struct {
        QString Name;
        int Expected; // 0: not found
    } cases[] = {{"Left", 1},  {"LEFT", 1}, {"lEfT", 1}, {"Lef", 0},          {"Lefts", 0}, {"Teft", 0},
                 {"@eft", 0},  {"", 3},     {"kind", 4}, {"shadow.color", 2}, {"Shadow_Color", 0}};
    for (const auto& c : cases) {
        const TStreamValue* v = list.Find(c.Name);
        EXPECT_EQ(v ? int(v->Int) : 0, c.Expected) << c.Name.toStdString();
    }
    // The typed reader finds the same, on a short list and on a long one (looked up by its index), with fillers
    // before and after the names.
    for (const int fillers : {0, 5, 40, 300}) {
        TPropertyList padded;
        for (int i = 0; i < fillers; ++i)
            padded.AddInt(QStringLiteral("Filler%1").arg(i), 100 + i);
        padded.Items += list.Items;
        for (int i = 0; i < fillers; ++i)
            padded.AddInt(QStringLiteral("After%1").arg(i), 1000 + i);
        TPropertyReader reader(padded);
        for (const auto& c : cases) {
            int64_t value = 0;
            const bool found = reader.Int64(c.Name, value);
            EXPECT_EQ(found, c.Expected != 0) << fillers << " " << c.Name.toStdString();
            EXPECT_EQ(int(value), c.Expected) << fillers << " " << c.Name.toStdString();
        }
        int64_t value = 0;
        EXPECT_EQ(reader.Int64("filler0", value), fillers > 0);
        EXPECT_EQ(reader.Int64(QStringLiteral("AFTER%1").arg(fillers - 1), value), fillers > 0);
        EXPECT_EQ(value, fillers > 0 ? 1000 + fillers - 1 : 0);
        EXPECT_TRUE(reader.Ok());
    }
}

// The typed reader tries the property after the last one it found before looking a name up: whatever the order
// of the look-ups, the size of the list (scanned, keyed or indexed), the form of the name (UTF-16, UTF-8, Latin-1)
// and the names standing twice, it finds what a plain scan of the list finds, the first property of the name.
class TypedReaderLookUp : public testing::TestWithParam<std::tuple<int, bool>> {};

TEST_P(TypedReaderLookUp, FindsWhatAScanFinds)
{
    const auto [fillers, repeats] = GetParam();
    const QString eAcute = QString(QChar(0xE9));
    const QString eAcuteAsLatin1OfUtf8 = QString(QChar(0xC3)) + QChar(0xA9); // what "é" in UTF-8 is in Latin-1
    QStringList stored = {"Left", "Top", "Shadow.Color", "LEFT", "Font.Name", QString(QChar(0x212A)) + "ind",
                          "Font.Size", eAcuteAsLatin1OfUtf8, eAcute, "top", QString(QChar(0xC9)), "Shadow.Colour"};
    if (!repeats)
        stored.removeIf([](const QString& name) { return name == "LEFT" || name == "top" || name == "É"; });
    for (int i = 0; i < fillers; ++i)
        stored.insert(i % 3 == 0 ? 0 : stored.size() / 2, QStringLiteral("Filler%1").arg(i));
    stored = stored.mid(0, std::max<qsizetype>(1, fillers < 0 ? -fillers : stored.size()));
    TPropertyList list;
    for (qsizetype i = 0; i < stored.size(); ++i)
        list.AddInt(stored[i], 100 + i);

    QStringList lookedUp = stored;
    lookedUp += {"left", "kind", "KIND", "Lef", "Lefts", "", "shadow.color", "Fal" + QString(QChar(0x17F)) + "e",
                 "filler0", "FILLER1", "Missing"};
    // One order after another on one reader, and each on a fresh reader: stored, reversed, shuffled, each name
    // twice, and a name after a later property than its first (the hinted property then is its second).
    std::vector<QStringList> orders;
    orders.push_back(lookedUp);
    orders.push_back(QStringList(lookedUp.rbegin(), lookedUp.rend()));
    QStringList shuffled = lookedUp;
    for (qsizetype i = shuffled.size() - 1; i > 0; --i)
        shuffled.swapItemsAt(i, (i * 7919 + 13) % (i + 1));
    orders.push_back(shuffled);
    QStringList twice;
    for (const QString& name : lookedUp)
        twice << name << name;
    orders.push_back(twice);
    // Without fillers: "left" and the second "top" are looked up with their second property hinted (with repeats),
    // "é" with "Ã©" hinted (without: its UTF-8 bytes are those characters in Latin-1).
    orders.push_back({"Shadow.Color", "left", "Font.Name", "top", "Font.Size", eAcute, "top", eAcuteAsLatin1OfUtf8,
                      "É"});

    enum TForm { Utf16, Utf8, Latin1 };
    for (const TForm form : {Utf16, Utf8, Latin1}) {
        TPropertyReader shared(list);
        for (size_t o = 0; o < orders.size(); ++o) {
            TPropertyReader fresh(list);
            for (const QString& name : orders[o]) {
                SCOPED_TRACE(testing::Message() << "form " << form << ", order " << o << ", " << name.toStdString());
                const TStreamValue* expected = list.Find(name);
                const QByteArray utf8 = name.toUtf8();
                const QByteArray latin1 = name.toLatin1();
                if (form == Latin1 && QString::fromLatin1(latin1) != name)
                    continue; // not Latin-1
                for (TPropertyReader* reader : {&shared, &fresh}) {
                    int64_t value = -1;
                    bool found = false;
                    switch (form) {
                    case Utf16: found = reader->Int64(name, value); break;
                    case Utf8: found = reader->Int64(QUtf8StringView(utf8), value); break;
                    case Latin1: found = reader->Int64(QLatin1StringView(latin1), value); break;
                    }
                    EXPECT_EQ(found, expected != nullptr);
                    EXPECT_EQ(value, expected ? expected->Int : -1);
                }
            }
        }
        EXPECT_TRUE(shared.Ok());
    }
}

// The count of fillers added (a keyed list, a longer one, an indexed one), or when negative of the first names
// kept (lists of one, two and eight: scanned); with or without names standing twice.
INSTANTIATE_TEST_SUITE_P(ComponentText, TypedReaderLookUp,
                         testing::Combine(testing::Values(-1, -2, -8, 0, 30, 300), testing::Bool()));

// Booleans and enumerations are read by comparing their identifiers without regard to case: as QString's compare
// does it, non-ASCII characters that fold to ASCII letters included.
TEST(ComponentText, BooleansAndEnumerationsCompareAsQtDoes)
{
    const QStringList names = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear"};
    const QString longS(QChar(0x17F));  // folds to 's'
    const QString kelvin(QChar(0x212A)); // folds to 'k'
    const QStringList identifiers = {"True",        "TRUE",       "true",        "Tru",         "Trues",
                                     "False",       "fALSE",      "Fal" + longS + "e", "Fal" + kelvin + "e",
                                     "Trüe",   "psSolid",    "PSSOLID",     "p" + longS + "Solid",
                                     "psDashDot",   "psdashdotdot", "psDashDo",  "psClea",      "ps@olid",
                                     "ps`olid",     "",           "psDash" + kelvin};
    for (const QString& identifier : identifiers) {
        SCOPED_TRACE(identifier.toStdString());
        TPropertyList list;
        list.AddIdent("B", identifier);
        list.AddIdent("E", identifier);
        TPropertyReader reader(list);
        bool b = false;
        const bool isTrue = identifier.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
        const bool isFalse = identifier.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
        EXPECT_EQ(reader.Bool("B", b), isTrue || isFalse);
        EXPECT_EQ(b, isTrue);
        int expected = -1;
        for (int i = 0; i < names.size() && expected < 0; ++i)
            if (names[i].compare(identifier, Qt::CaseInsensitive) == 0)
                expected = i;
        int value = -1;
        EXPECT_EQ(reader.Enum("E", names, value), expected >= 0);
        EXPECT_EQ(value, expected);
    }
}

// Colours and Booleans are read from each form they are stored in; any other form is an error naming the property,
// and a property that is absent leaves the value alone.
TEST(ComponentText, ColorsAndBooleansReadTheirFormsOnly)
{
    constexpr uint32_t Untouched = 0x12345678;
    const struct {
        const char* Line; // empty: the property is absent
        bool IsColor;     // else Boolean
        bool Found;
        uint32_t Expected; // the colour, or 1/0 for True/False, Untouched when left alone
        const char* Error;
    } cases[] = {
        {"P = clRed", true, true, 0x000000FF, ""},
        {"P = CLBTNFACE", true, true, 0xFF00000F, ""},
        {"P = clMenuBar", true, true, 0xFF00001E, ""},
        {"P = $00ABCDEF", true, true, 0x00ABCDEF, ""},
        {"P = -16777201", true, true, 0xFF00000F, ""},
        {"P = 4294967295", true, true, 0xFFFFFFFF, ""},
        {"P = 4294967296", true, false, Untouched, "Property p is not a colour."},
        {"P = -2147483649", true, false, Untouched, "Property p is not a colour."},
        {"P = clPink", true, false, Untouched, "Property p is not a colour."},
        {"P = clRe", true, false, Untouched, "Property p is not a colour."},
        {"P = 'clRed'", true, false, Untouched, "Property p is not a colour."},
        {"P = 1.5", true, false, Untouched, "Property p is not a colour."},
        {"", true, false, Untouched, ""},
        {"P = True", false, true, 1, ""},
        {"P = false", false, true, 0, ""},
        {"P = TRUE", false, true, 1, ""},
        {"P = Tru", false, false, Untouched, "Property p is not True or False."},
        {"P = Falsely", false, false, Untouched, "Property p is not True or False."},
        {"P = 1", false, false, Untouched, "Property p is not True or False."},
        {"P = 'True'", false, false, Untouched, "Property p is not True or False."},
        {"P = [True]", false, false, Untouched, "Property p is not True or False."},
        {"", false, false, Untouched, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Line) + (c.IsColor ? " (colour)" : " (Boolean)"));
        const QString text = QStringLiteral("object X: TX\r\n  Q = 1\r\n  %1\r\nend\r\n").arg(QLatin1String(c.Line));
        qsizetype pos = 0;
        TStreamObject object;
        QString error;
        ASSERT_TRUE(ReadComponentText(text, pos, object, &error)) << error.toStdString();
        TPropertyReader reader(object.Properties);
        uint32_t value = Untouched;
        bool found = false;
        if (c.IsColor) {
            found = reader.Color("p", value);
        } else {
            bool b = false;
            found = reader.Bool("p", b);
            if (found)
                value = b ? 1 : 0;
        }
        EXPECT_EQ(found, c.Found);
        EXPECT_EQ(value, c.Expected);
        EXPECT_EQ(reader.Error().toStdString(), c.Error);
    }
}

TEST(ComponentText, ManyDistinctIdentifiersReadBackAsWritten)
{
    // Names and identifiers are kept once per distinct text while a block is read; enough of them to grow that
    // table several times, with colours in either case of hexadecimal digits.
    constexpr int Count = 5000;
    QString text = QStringLiteral("object TThing\r\n");
    for (int i = 0; i < Count; ++i)
        text += QStringLiteral("  P%1 = id%2x\r\n").arg(i).arg(i * 7919 % Count);
    text += QStringLiteral("  Lower = $00abcdef\r\n  Upper = $00ABCDEF\r\n  Again = $00ABCDEF\r\nend\r\n");
    TStreamObject o;
    qsizetype pos = 0;
    QString error;
    ASSERT_TRUE(ReadComponentText(text, pos, o, &error)) << error.toStdString();
    ASSERT_EQ(o.Properties.Items.size(), Count + 3);
    for (int i = 0; i < Count; ++i) {
        const TStreamProperty& p = o.Properties.Items[i];
        ASSERT_EQ(p.Name, QStringLiteral("P%1").arg(i));
        ASSERT_EQ(p.Value.Kind, TStreamValueKind::Identifier);
        ASSERT_EQ(p.Value.Text, QStringLiteral("id%1x").arg(i * 7919 % Count));
    }
    for (const char* name : {"Lower", "Upper", "Again"}) {
        const TStreamValue* v = o.Properties.Find(name);
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(v->Int, 0x00ABCDEF) << name;
        EXPECT_EQ(v->Text, "$00ABCDEF") << name;
    }
    EXPECT_EQ(WriteComponentText(o), QString(text).replace("$00abcdef", "$00ABCDEF"));
}

TEST(ComponentText, SeveralBlocksReadByCounting)
{
    const QString text = "object TatDiagram\r\n  Zoom = 1\r\nend\r\nobject TatDiagram\r\nend\r\n\r\nSCREEN_SECTION\r\n";
    QList<TStreamObject> objects;
    QString error;
    ASSERT_TRUE(ReadComponentTexts(text, objects, &error, 2)) << error.toStdString();
    EXPECT_EQ(objects.size(), 2);
    EXPECT_EQ(objects[0].Name, "");
    EXPECT_EQ(objects[0].ClassName, "TatDiagram");
    // Reading on past the blocks meets the section and fails cleanly.
    EXPECT_FALSE(ReadComponentTexts(text, objects, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ComponentText, MalformedTextGivesAnErrorWithItsLine)
{
    struct Case {
        QString Text;
        QString ErrorPart;
    };
    const QList<Case> cases = {
        {"", "'object' expected"},
        {"thing X: T\r\nend\r\n", "'object' expected"},
        {"object X: TA\r\n  A = 1\r\n", "end"},
        {"object X: TA\r\n  A = 'open\r\nend\r\n", "Line 2: Unterminated string"},
        {"object X: TA\r\n  A 1\r\nend\r\n", "'=' expected"},
        {"object X: TA\r\n  A = [a, ]\r\nend\r\n", "Set element"},
        {"object X: TA\r\n  A = { 0F1 }\r\nend\r\n", "odd number"},
        {"object X: TA\r\n  A = { 0G }\r\nend\r\n", "Bad binary"},
        {"object X: TA\r\n  A = <\r\n    thing\r\n  end>\r\nend\r\n", "'item' expected"},
        {"object X: TA\r\n  A = 1.2.3e\r\nend\r\n", "Bad number"},
        {"object X: TA\r\n  A = #99999999\r\nend\r\n", "character code"},
        {"object X: TA\r\n  A = %\r\nend\r\n", "Unexpected character"},
        {"object X:\r\nend\r\n", "Class name"},
    };
    for (const Case& c : cases) {
        TStreamObject o;
        qsizetype pos = 0;
        QString error;
        EXPECT_FALSE(ReadComponentText(c.Text, pos, o, &error)) << c.Text.toStdString();
        EXPECT_TRUE(error.contains(c.ErrorPart)) << c.Text.toStdString() << " -> " << error.toStdString();
    }
}

TEST(ComponentText, LimitsStopDeepOrHugeInput)
{
    QString deep;
    for (int i = 0; i < 100; ++i)
        deep += "object A: T\r\n";
    for (int i = 0; i < 100; ++i)
        deep += "end\r\n";
    TStreamObject o;
    qsizetype pos = 0;
    QString error;
    EXPECT_FALSE(ReadComponentText(deep, pos, o, &error));
    EXPECT_TRUE(error.contains("too deep"));

    QString deepItems = "object A: T\r\n  P = ";
    for (int i = 0; i < 100; ++i)
        deepItems += "<item Q = ";
    deepItems += "1";
    TComponentTextLimits limits;
    pos = 0;
    EXPECT_FALSE(ReadComponentText(deepItems, pos, o, &error, limits));
    EXPECT_TRUE(error.contains("too deep"));

    limits.MaxTextChars = 10;
    pos = 0;
    EXPECT_FALSE(ReadComponentText("object A: T\r\nend\r\n", pos, o, &error, limits));
    limits = TComponentTextLimits();
    limits.MaxObjects = 3;
    QString many = "object A: T\r\n";
    for (int i = 0; i < 5; ++i)
        many += "  object B: T\r\n  end\r\n";
    many += "end\r\n";
    pos = 0;
    EXPECT_FALSE(ReadComponentText(many, pos, o, &error, limits));
    EXPECT_TRUE(error.contains("Too many"));
}

TEST(ComponentText, NamesAndTextsAreCappedAtTheirKindsSizes)
{
    // One line each: the block, and the error (empty where the block is read).
    const QString name255(255, u'N'), name256(256, u'N');
    const QString text65535(65535, u'x');
    const struct {
        QString Text;
        QString Error;
    } cases[] = {
        {"object " + name255 + ": T\r\nend\r\n", ""},
        {"object " + name256 + ": T\r\nend\r\n", "Line 1: A name is longer than 255 characters."},
        {"object A: T\r\n  Caption = '" + text65535 + "'\r\nend\r\n", ""},
        {"object A: T\r\n  Caption = '" + text65535 + "x'\r\nend\r\n",
         "Line 2: A text is longer than 65535 characters."},
        // A text joined from pieces is measured whole.
        {"object A: T\r\n  Caption = '" + text65535 + "'#13'y'\r\nend\r\n",
         "Line 2: A text is longer than 65535 characters."},
        {"object A: T\r\n  Options = [a, " + name256 + "]\r\nend\r\n",
         "Line 2: A name is longer than 255 characters."},
    };
    for (const auto& c : cases) {
        TStreamObject o;
        qsizetype pos = 0;
        QString error;
        EXPECT_EQ(ReadComponentText(c.Text, pos, o, &error), c.Error.isEmpty()) << c.Error.toStdString();
        EXPECT_EQ(error, c.Error);
    }
}

TEST(ColorText, NamesAndHex)
{
    EXPECT_EQ(ColorToText(clWhite), "clWhite");
    EXPECT_EQ(ColorToText(0x005C5C5C), "$005C5C5C");
    EXPECT_EQ(ColorToText(0xFF00000F), "clBtnFace");
    EXPECT_EQ(ColorToText(clNone), "clNone");
    bool ok = false;
    EXPECT_EQ(TextToColor(u"CLRED", &ok), clRed);
    EXPECT_TRUE(ok);
    EXPECT_EQ(TextToColor(u"$00abcdef", &ok), 0x00ABCDEFu);
    EXPECT_EQ(TextToColor(u"255", &ok), 255u);
    EXPECT_EQ(TextToColor(u"-16777201", &ok), 0xFF00000Fu);
    TextToColor(u"clPink", &ok);
    EXPECT_FALSE(ok);
    TextToColor(u"$123456789", &ok);
    EXPECT_FALSE(ok);
    // Blanks around the text are ignored; names compare as QString's compare does without regard to case.
    const struct {
        QString Text;
        bool Ok;
        TColor Color;
    } cases[] = {{" clRed\t", true, clRed},
                 {"clRe d", false, 0},
                 {"  $0000ff ", true, 0x000000FFu},
                 {"clBlac" + QString(QChar(0x212A)), true, clBlack}, // the Kelvin sign folds to 'k'
                 {"clBl\u00E4ck", false, 0},
                 {"clWindowText", true, 0xFF000008u},
                 {"clwindowtex", false, 0},
                 {" 42 ", true, 42u},
                 {"", false, 0},
                 {"$", false, 0}};
    for (const auto& c : cases) {
        ok = !c.Ok;
        EXPECT_EQ(TextToColor(c.Text, &ok), c.Color) << c.Text.toStdString();
        EXPECT_EQ(ok, c.Ok) << c.Text.toStdString();
    }
}
