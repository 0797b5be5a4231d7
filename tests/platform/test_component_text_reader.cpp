// The component text reader on the forms it meets: numbers at their edges, and names and identifiers that
// nearly repeat those of the objects read before them.
#include <gtest/gtest.h>

#include "platform/diagram/ComponentText.h"

namespace {

// Feeds small object texts to ReadComponentText and checks what comes back, first number by number
// from a table, then by comparing two readings of the same object. One comparison reads an object
// after similar ones and alone, walking both property trees with SameList and SameValue, which
// call each other for collections. The other reads a block whole and with its children handed to a
// callback, and turns what TPropertyReader gives for each child into text, so that one string
// comparison covers the values, found flags and errors of a child. Between them stands a test that
// repeated names share one buffer, shown by comparing pointers.
struct TNumberCase {
    const char* Text;
    TStreamValueKind Kind;
    int64_t Int;     // Integer
    double Float;    // Float
    const char* Hex; // the text kept for a "$" number
    const char* Error;
};

class ComponentTextNumber : public testing::TestWithParam<TNumberCase> {};

// A row with an error text expects failure, and its Kind, Int, Float and Hex are then not looked
// at; a row with an empty error expects one property holding exactly those values.
TEST_P(ComponentTextNumber, ReadsItsValueOrNamesTheFault)
{
    const TNumberCase& c = GetParam();
    const QString text = QStringLiteral("object A: T\r\n  V = %1\r\nend\r\n").arg(QString::fromUtf8(c.Text));
    TStreamObject o;
    qsizetype pos = 0;
    QString error;
    const bool read = ReadComponentText(text, pos, o, &error);
    // Compared before the branch, so a successful read must also leave the error empty.
    EXPECT_EQ(error.toStdString(), c.Error);
    if (*c.Error) {
        EXPECT_FALSE(read);
        return;
    }
    ASSERT_TRUE(read);
    // Stops the test here if the count is wrong, since the next line takes element 0 without a
    // check.
    ASSERT_EQ(o.Properties.Items.size(), 1);
    const TStreamValue& v = o.Properties.Items[0].Value;
    EXPECT_EQ(v.Kind, c.Kind);
    EXPECT_EQ(v.Int, c.Int);
    // An exact comparison on purpose: "1E-2" must give the same double as the literal 0.01, with
    // no tolerance for rounding.
    EXPECT_EQ(v.Float, c.Float);
    // For a decimal number the expected text is empty. For "$00aBcDeF" it is "$00ABCDEF": the
    // leading zeros stay and the digits become capitals, while Int holds just the value.
    EXPECT_EQ(v.Text.toStdString(), c.Hex);
}

constexpr auto Int = TStreamValueKind::Integer;
constexpr auto Flt = TStreamValueKind::Float;

// The rows stand in pairs about each limit: 9223372036854775807 is read and one more is refused,
// and the same holds below zero. Leading zeros do not count against a decimal number, but a "$"
// number of more than 16 digits is refused even when its value is 1. Sixteen F's fill all 64 bits
// and so read as -1. "--1" is reported as '-', because the number ends at the second sign. 1e400
// has the form of a number but is beyond the range of a double.
INSTANTIATE_TEST_SUITE_P(
    Edges, ComponentTextNumber,
    testing::Values(
        TNumberCase{"0", Int, 0, 0, "", ""}, TNumberCase{"-0", Int, 0, 0, "", ""},
        TNumberCase{"007", Int, 7, 0, "", ""}, TNumberCase{"+12", Int, 12, 0, "", ""},
        TNumberCase{"-480", Int, -480, 0, "", ""},
        TNumberCase{"9223372036854775807", Int, INT64_MAX, 0, "", ""},
        TNumberCase{"-9223372036854775808", Int, INT64_MIN, 0, "", ""},
        TNumberCase{"000000000000000000000000000042", Int, 42, 0, "", ""},
        TNumberCase{"9223372036854775808", Int, 0, 0, "", "Line 2: Bad number '9223372036854775808'."},
        TNumberCase{"-9223372036854775809", Int, 0, 0, "", "Line 2: Bad number '-9223372036854775809'."},
        TNumberCase{"99999999999999999999", Int, 0, 0, "", "Line 2: Bad number '99999999999999999999'."},
        TNumberCase{"-", Int, 0, 0, "", "Line 2: Bad number '-'."},
        TNumberCase{"+", Int, 0, 0, "", "Line 2: Bad number '+'."},
        TNumberCase{"--1", Int, 0, 0, "", "Line 2: Bad number '-'."},
        // Digits of other scripts are taken into the number, which then is not one.
        TNumberCase{"1\u0663", Int, 0, 0, "", "Line 2: Bad number '1\u0663'."},
        TNumberCase{"\u0661", Int, 0, 0, "", "Line 2: Bad number '\u0661'."},
        TNumberCase{"1.5", Flt, 0, 1.5, "", ""}, TNumberCase{"-2.5e3", Flt, 0, -2500, "", ""},
        TNumberCase{"1E-2", Flt, 0, 0.01, "", ""},
        TNumberCase{"1e400", Flt, 0, 0, "", "Line 2: Bad number '1e400'."},
        TNumberCase{"$FF", Int, 255, 0, "$FF", ""}, TNumberCase{"$00aBcDeF", Int, 0xABCDEF, 0, "$00ABCDEF", ""},
        TNumberCase{"$FFFFFFFFFFFFFFFF", Int, -1, 0, "$FFFFFFFFFFFFFFFF", ""},
        TNumberCase{"$0000000000000000001", Int, 0, 0, "", "Line 2: Bad hexadecimal number."},
        TNumberCase{"$", Int, 0, 0, "", "Line 2: Bad hexadecimal number."},
        TNumberCase{"$G", Int, 0, 0, "", "Line 2: Bad hexadecimal number."}));

// Declared ahead because a value may hold a collection, whose items hold property lists, whose
// entries hold values again.
bool SameValue(const TStreamValue& a, const TStreamValue& b);

// Compares position by position and with case, so the same properties in another order, or a name
// spelt "LEFT" instead of "Left", count as different. A name that occurs twice must occur twice in
// both lists.
bool SameList(const TPropertyList& a, const TPropertyList& b)
{
    // The loop below indexes both lists by the size of the first, so unequal sizes must leave
    // here.
    if (a.Items.size() != b.Items.size())
        return false;
    for (qsizetype i = 0; i < a.Items.size(); ++i)
        if (a.Items[i].Name != b.Items[i].Name || !SameValue(a.Items[i].Value, b.Items[i].Value))
            return false;
    return true;
}

bool SameValue(const TStreamValue& a, const TStreamValue& b)
{
    // QString's comparison takes a null string and an empty one as equal, so isNull is compared as
    // well; otherwise a reader that gave null in one case and '' in the other would pass.
    if (a.Kind != b.Kind || a.Int != b.Int || a.Float != b.Float || a.Text != b.Text ||
        a.Text.isNull() != b.Text.isNull() || a.Items != b.Items || a.Bytes != b.Bytes ||
        a.Collection.size() != b.Collection.size())
        return false;
    // Only the properties of the items are compared. The recursion ends at values whose collection
    // is empty.
    for (qsizetype i = 0; i < a.Collection.size(); ++i)
        if (!SameList(a.Collection[i].Properties, b.Collection[i].Properties))
            return false;
    return true;
}

// Reads a block of objects: the error, or empty.
QString ReadBlock(const QString& text, TStreamObject& o)
{
    qsizetype pos = 0;
    QString error;
    // The returned flag is dropped; callers judge success by the error text being empty.
    ReadComponentText(text, pos, o, &error);
    return error;
}

} // namespace

// An object reads the same whether the objects before it had the same names in the same order or not: each of
// these is read after objects of its class and alone (the objects before it then replaced by as many empty
// lines), and must give the same properties, or the same error on the same line.
TEST(ComponentTextReader, ObjectsReadAloneOrAfterLikeOnesAlike)
{
    // Seventeen lines, a count on which the line numbers in the expected errors rest. Its two
    // items carry the same names in the same order, so likeness is met inside a collection too,
    // and one name has letters outside ASCII.
    const QString before = QStringLiteral("  object A1: TBox\r\n"
                                          "    Left = 1\r\n"
                                          "    Font.Name = 'Tahoma'\r\n"
                                          "    Font.Size = 8\r\n"
                                          "    Visible = True\r\n"
                                          "    Style = bsSolid\r\n"
                                          "    Handles = <\r\n"
                                          "      item\r\n"
                                          "        Visible = True\r\n"
                                          "        Style = hsSize\r\n"
                                          "      end\r\n"
                                          "      item\r\n"
                                          "        Visible = True\r\n"
                                          "        Style = hsSize\r\n"
                                          "      end>\r\n"
                                          "    Größe = 3\r\n"
                                          "  end\r\n");
    const struct {
        const char* What;
        QString Object;
        QString Error; // with the line when read after the others
    } cases[] = {
        {"the same", before, ""},
        {"other case", "  OBJECT a2: tbox\r\n    LEFT = 1\r\n    font.name = 'x'\r\n    STYLE = BSSOLID\r\n  END\r\n", ""},
        {"a name that begins the one before",
         "  object A2: TBox\r\n    L = 1\r\n    Font = 2\r\n    Font.Size.Big = 3\r\n    Visible2 = 4\r\n"
         "    Style_ = bsSolid_\r\n    Left.X = 5\r\n  end\r\n",
         ""},
        {"names of other letters", "  object A2: TBox\r\n    Leftä = 1\r\n    Font.Nameß = 2\r\n    Grö = 3\r\n"
                                   "    Größer = 4\r\n    Größe = Größe\r\n  end\r\n",
         ""},
        {"out of order and twice",
         "  object A2: TBox\r\n    Style = hsSize\r\n    Left = 1\r\n    Left = 2\r\n    Font.Size = 8\r\n"
         "    Font.Name = 'Tahoma'\r\n  end\r\n",
         ""},
        {"items of other names", "  object A2: TBox\r\n    Handles = <\r\n      ITEM\r\n        Style = hsSize\r\n"
                                 "        Visible = True\r\n      end\r\n      item\r\n        Other = 1\r\n"
                                 "      end\r\n      item end>\r\n  end\r\n",
         ""},
        {"identifiers that begin the one before",
         "  object A2: TBox\r\n    Visible = Truest\r\n    Style = bsSolid.Dotted\r\n"
         "    Handles = <item Style = hs end>\r\n  end\r\n",
         ""},
        {"end and object as names", "  object A2: TBox\r\n    Left = 1\r\n    End = 2\r\n    Object = 3\r\n  end\r\n", ""},
        {"on one line", "  object A2: TBox Left=1 Font.Name='x'Font.Size=8 end\r\n", ""},
        {"a name that ends in a dot", "  object A2: TBox\r\n    Left.5 = 1\r\n  end\r\n", "Line 37: '=' expected after Left."},
        {"a too long name that begins like one before",
         "  object A2: TBox\r\n    Left" + QString(300, u'x') + " = 1\r\n  end\r\n",
         "Line 37: A name is longer than 255 characters."},
        {"a bad value", "  object A2: TBox\r\n    Left = 1\r\n    Visible = ?\r\n  end\r\n",
         "Line 38: Unexpected character '?'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const QString after = "object R: TRoot\r\n" + before + before + c.Object + "end\r\n";
        // Two times 17 newlines stand in for the two objects, so that a fault is reported on the
        // same line in both texts.
        const QString alone =
            "object R: TRoot\r\n" + QString(before.count(u'\n') * 2, u'\n') + c.Object + "end\r\n";
        TStreamObject afterRead, aloneRead;
        EXPECT_EQ(ReadBlock(after, afterRead).toStdString(), c.Error.toStdString());
        EXPECT_EQ(ReadBlock(alone, aloneRead).toStdString(), c.Error.toStdString());
        // Where an error is expected, the comparison ends with the error; the objects of a failed
        // read are not looked at.
        if (!c.Error.isEmpty())
            continue;
        // Two earlier objects and the tested one, against the tested one alone. The indexes 2 and
        // 0 below depend on these counts.
        ASSERT_EQ(afterRead.Children.size(), 3);
        ASSERT_EQ(aloneRead.Children.size(), 1);
        const TStreamObject& a = afterRead.Children[2];
        const TStreamObject& b = aloneRead.Children[0];
        EXPECT_EQ(a.Name, b.Name);
        // Compared with case: for "tbox" after "TBox", a reader that handed back the earlier
        // spelling would differ from the one that reads it alone.
        EXPECT_EQ(a.ClassName, b.ClassName);
        // SameList tells only that something differs, so both objects are written out as text to
        // show where.
        EXPECT_TRUE(SameList(a.Properties, b.Properties)) << WriteComponentText(a).toStdString() << "\n--\n"
                                                          << WriteComponentText(b).toStdString();
    }
}

// Names and identifiers met again are the same shared text, not copies.
TEST(ComponentTextReader, RepeatedNamesAreShared)
{
    // The second object has its properties in the other order, so sharing must not depend on a
    // name standing at the same position as before.
    const QString text = QStringLiteral("object R: TRoot\r\n"
                                        "  object A: TBox\r\n    Left = 1\r\n    Style = bsSolid\r\n  end\r\n"
                                        "  object B: TBox\r\n    Style = bsSolid\r\n    Left = 2\r\n  end\r\n"
                                        "end\r\n");
    TStreamObject o;
    ASSERT_EQ(ReadBlock(text, o), "");
    ASSERT_EQ(o.Children.size(), 2);
    const TPropertyList& a = o.Children[0].Properties;
    const TPropertyList& b = o.Children[1].Properties;
    // Equal pointers mean one shared buffer; comparing the strings themselves would also pass for
    // separate copies. The indexes cross because Left is first in A and second in B.
    EXPECT_EQ(a.Items[0].Name.constData(), b.Items[1].Name.constData());
    EXPECT_EQ(a.Items[1].Name.constData(), b.Items[0].Name.constData());
    EXPECT_EQ(a.Items[1].Value.Text.constData(), b.Items[0].Value.Text.constData());
    EXPECT_EQ(o.Children[0].ClassName.constData(), o.Children[1].ClassName.constData());
}

namespace {

// Everything the typed reader gives for each name, each reading by a reader of its own (make gives one): the
// value found, or the error. Collections are read item by item, with the names of items.
std::string DescribeReads(const std::function<TPropertyReader()>& make, const QStringList& names, int depth = 0)
{
    // "style" is in small letters though the blocks write "Style", to try a lookup in other case.
    // "Inner" leads into a collection within an item, and "Missing" is in no block, so the answer
    // for an absent name is compared as well.
    static const QStringList itemNames{"Visible", "style", "X", "Text", "Other", "Inner", "Missing"};
    static const QStringList enumNames{"bsSolid", "hsSize", "True", "Größe"};
    std::string out;
    const auto note = [&](const QString& name, const char* what, const TPropertyReader& r, bool found,
                          const QString& value) {
        // The value and the error are filled in by one last call, so a percent sign and digit
        // inside a value is not mistaken for a place still to be filled.
        out += QStringLiteral("%1%2 %3: %4 [%5] %6\n")
                   .arg(QString(depth * 2, u' '), name, QLatin1String(what))
                   .arg(found)
                   .arg(value, r.Error())
                   .toStdString();
    };
    // Keeps a null string apart from an empty one, which would otherwise print alike.
    const auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("<null>") : "'" + s + "'"; };
    // Every kind of reading is tried on every name, whatever the value is, so the answers to
    // unfitting requests, such as a string read as a colour, are compared too.
    for (const QString& name : names) {
        {
            TPropertyReader r = make();
            // A start value that shows in the output if the reader leaves the variable alone, so
            // both ways must also agree on what a failed reading does to it.
            int64_t v = -7;
            const bool f = r.Int64(name, v);
            note(name, "Int64", r, f, QString::number(v));
        }
        {
            TPropertyReader r = make();
            int v = -7;
            const bool f = r.Int(name, v);
            note(name, "Int", r, f, QString::number(v));
        }
        {
            TPropertyReader r = make();
            double v = -7;
            const bool f = r.Float(name, v);
            // Seventeen significant digits tell any two different doubles apart, so a difference
            // in the last bit is seen.
            note(name, "Float", r, f, QString::number(v, 'g', 17));
        }
        {
            TPropertyReader r = make();
            bool v = false;
            const bool f = r.Bool(name, v);
            note(name, "Bool", r, f, QString::number(v));
        }
        {
            TPropertyReader r = make();
            QString v;
            const bool f = r.Ident(name, v);
            note(name, "Ident", r, f, text(v));
        }
        {
            TPropertyReader r = make();
            QString v;
            const bool f = r.String(name, v);
            note(name, "String", r, f, text(v));
        }
        {
            TPropertyReader r = make();
            uint32_t v = 7;
            const bool f = r.Color(name, v);
            note(name, "Color", r, f, QString::number(v));
        }
        {
            TPropertyReader r = make();
            QStringList v;
            const bool f = r.Set(name, v);
            note(name, "Set", r, f, v.join(u'|'));
        }
        {
            TPropertyReader r = make();
            QByteArray v;
            const bool f = r.Binary(name, v);
            note(name, "Binary", r, f, QString::fromLatin1(v.toHex()));
        }
        {
            TPropertyReader r = make();
            int v = -1;
            const bool f = r.Enum(name, enumNames, v);
            note(name, "Enum", r, f, QString::number(v));
        }
        {
            TPropertyReader r = make();
            const std::optional<TCollectionItems> items = r.Collection(name);
            // -1 stands for no collection and 0 for an empty one such as "<>".
            note(name, "Collection", r, items.has_value(), QString::number(items ? items->size() : -1));
            // Each item goes through the same readings one level deeper, indented by two more
            // spaces. The descent ends where no name gives a collection with items.
            for (qsizetype i = 0; items && i < items->size(); ++i)
                out += DescribeReads([&items, i] { return items->Item(i); }, itemNames, depth + 1);
        }
    }
    return out;
}

// The block read whole and with its children handed on raw: the parse's error, and for each child the control's
// readings of the names.
struct TBothReads {
    // Whole[i] and Raw[i] describe the same child, in the order of the block, and the two Nested
    // lists tell whether that child has objects inside it.
    QString WholeError, RawError;
    std::vector<std::string> Whole, Raw;
    std::vector<bool> WholeNested, RawNested;
};

// raw: the names the raw read is made with (what earlier blocks taught), or none.
TBothReads ReadBothWays(const QString& block, const QStringList& names, TComponentTextNames* raw = nullptr)
{
    TBothReads both;
    TStreamObject whole;
    both.WholeError = ReadBlock(block, whole);
    for (const TStreamObject& child : whole.Children) {
        both.Whole.push_back(DescribeReads([&child] { return TPropertyReader(child.Properties); }, names));
        both.WholeNested.push_back(!child.Children.isEmpty());
    }
    qsizetype pos = 0;
    TStreamObject head;
    // The child is described during the call itself, so nothing of the raw object is kept after
    // the callback returns.
    const auto onChild = [&](const TStreamObject&, const TRawObject& child) {
        both.Raw.push_back(DescribeReads([&child] { return TPropertyReader(child); }, names));
        both.RawNested.push_back(child.HasChildren);
    };
    ReadComponentText(block, pos, head, &both.RawError, TComponentTextLimits(), onChild, raw);
    return both;
}

} // namespace

// A control read from its raw properties reads exactly as from its property list: every kind of value, every
// kind of reading, the same errors; and a block that is not sound fails with the same error either way. So it
// does too when the raw read keeps the names an earlier block taught (a block like it, and one of the same names
// in another order with other values).
TEST(ComponentTextReader, RawChildrenReadAsTheirPropertyLists)
{
    // P0 to P299, every third a string: P0 is 's0', P7 is 7, P299 is 299. The closing "p7" repeats
    // a name in other case, far from its first place, so both ways must settle on the same one of
    // the two values.
    QString many = "  object M: TBox\r\n";
    for (int i = 0; i < 300; ++i)
        many += QStringLiteral("    P%1 = %2\r\n").arg(i).arg(i % 3 == 0 ? QStringLiteral("'s%1'").arg(i) : QString::number(i));
    many += "    p7 = 'again'\r\n  end\r\n";
    const struct {
        const char* What;
        QString Children;
        QString Error;
    } cases[] = {
        {"numbers",
         "  object A: TBox\r\n    I = 5\r\n    N = -3\r\n    H = $00aBcDeF\r\n    F = 1.5\r\n    E = -2.5e3\r\n"
         "    Big = 99999999999\r\n    U = $FFFFFFFF\r\n  end\r\n", ""},
        {"strings",
         "  object A: TBox\r\n    Empty = ''\r\n    Plain = 'Tahoma'\r\n    Quote = 'It''s'\r\n"
         "    Codes = 'a'#13#10'b'\r\n    Code = #65\r\n    Pieces = 'x'  'y'\r\n    Spaced = 'z'   \r\n"
         "    Lone = ''''\r\n    Wide = 'Grüße €'\r\n  end\r\n", ""},
        {"identifiers",
         "  object A: TBox\r\n    T = True\r\n    F = false\r\n    C = clRed\r\n    S = BSSOLID\r\n"
         "    G = Größe\r\n    D = a.b\r\n    X = Truest\r\n  end\r\n", ""},
        {"sets and binary data",
         "  object A: TBox\r\n    Empty = []\r\n    Two = [a, b]\r\n    Lines = [ a ,\r\n b ]\r\n"
         "    Bin = {0A0B}\r\n    Bins = {\r\n      0102\r\n      FF}\r\n  end\r\n", ""},
        {"collections",
         "  object A: TBox\r\n    None = <>\r\n    Handles = <\r\n      item\r\n        Visible = True\r\n"
         "        Style = hsSize\r\n      end\r\n      ITEM\r\n        X = 'x'\r\n        Inner = <\r\n"
         "          item\r\n            X = 2\r\n          end\r\n          item end>\r\n        Other = 3\r\n"
         "      end\r\n      item Style = bsSolid end>\r\n    After = <item X = 1 end>\r\n  end\r\n", ""},
        {"names twice, out of order, in other case and letters",
         "  object A: TBox\r\n    style = hsSize\r\n    LEFT = 1\r\n    Left = 2\r\n    Größe = 3\r\n"
         "    GRÖSSE = 4\r\n    Visible = True\r\n  end\r\n", ""},
        {"on one line", "  object A: TBox Left=1 Font.Name='x'Font.Size=8 T=True end\r\n", ""},
        {"two controls, the second with an object inside",
         "  object A: TBox\r\n    Left = 1\r\n  end\r\n  object B: TBox\r\n    Left = 2\r\n"
         "    object C: TInner\r\n      Left = 3\r\n    end\r\n  end\r\n", ""},
        {"a long list, a name again at its end", many, ""},
        {"an unterminated string", "  object A: TBox\r\n    S = 'abc\r\n  end\r\n", "Line 3: Unterminated string."},
        {"a string too long", "  object A: TBox\r\n    S = '" + QString(65536, u'x') + "'\r\n  end\r\n",
         "Line 3: A text is longer than 65535 characters."},
        {"a bad value in an item", "  object A: TBox\r\n    H = <item X = ? end>\r\n  end\r\n",
         "Line 3: Unexpected character '?'."},
        {"a name too long", "  object A: TBox\r\n    S = " + QString(300, u'y') + "\r\n  end\r\n",
         "Line 3: A name is longer than 255 characters."},
        {"no end", "  object A: TBox\r\n    S = 1\r\n", "Line 5: Unexpected end of text; 'end' expected."},
    };
    // Asked of every control in every case, so most names are absent from most controls. "n",
    // "p150" and others are spelt in other case than in the blocks.
    const QStringList names{"I", "n", "H", "F", "E", "Big", "U", "Empty", "Plain", "Quote", "Codes", "Code",
                            "Pieces", "Spaced", "Lone", "Wide", "T", "C", "S", "G", "D", "X", "Two", "Lines",
                            "Bin", "Bins", "None", "Handles", "After", "Style", "Left", "GRÖSSE", "Visible",
                            "Font.Name", "Font.Size", "P0", "P7", "p150", "P299", "Missing"};
    const QString teacher = "object R: TRoot\r\n  object T: TBox\r\n    H = $FF\r\n    I = 1\r\n    style = bsSolid\r\n"
                            "    T = False\r\n    Left = 'x'\r\n    Handles = <item Visible = False end>\r\n"
                            "    X = Truest\r\n  end\r\nend\r\n";
    for (const auto& c : cases) {
        for (const bool taught : {false, true}) {
            SCOPED_TRACE(std::string(c.What) + (taught ? ", after other blocks" : ""));
            const QString block = "object R: TRoot\r\n" + c.Children + "end\r\n";
            // Made anew for each pass, so one case teaches nothing to the next.
            TComponentTextNames learnt;
            if (taught) {
                // The block itself comes first and the teacher last, so the names most recently
                // met stand in another order than in the block about to be read.
                for (const QString& before : {block, teacher}) {
                    qsizetype pos = 0;
                    TStreamObject o;
                    // Errors are not asked for here: an unsound block fails in this reading as
                    // well, and the names learnt from it are used all the same.
                    ReadComponentText(before, pos, o, nullptr, TComponentTextLimits(), {}, &learnt);
                }
            }
            const TBothReads both = ReadBothWays(block, names, taught ? &learnt : nullptr);
            EXPECT_EQ(both.WholeError.toStdString(), c.Error.toStdString());
            EXPECT_EQ(both.RawError.toStdString(), c.Error.toStdString());
            // For an unsound block only the errors must agree; what was read of the children
            // before the fault is not compared.
            if (!c.Error.isEmpty())
                continue;
            // Must hold before the loop, which indexes the raw lists by the size of the whole
            // ones.
            ASSERT_EQ(both.Whole.size(), both.Raw.size());
            for (size_t i = 0; i < both.Whole.size(); ++i) {
                EXPECT_EQ(both.Whole[i], both.Raw[i]);
                EXPECT_EQ(both.WholeNested[i], both.RawNested[i]);
            }
        }
    }
}
