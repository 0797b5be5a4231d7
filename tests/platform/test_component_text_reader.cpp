// The component text reader on the forms it meets: numbers at their edges, and names and identifiers that
// nearly repeat those of the objects read before them.
#include <gtest/gtest.h>

#include "platform/diagram/ComponentText.h"

namespace {

struct TNumberCase {
    const char* Text;
    TStreamValueKind Kind;
    int64_t Int;     // Integer
    double Float;    // Float
    const char* Hex; // the text kept for a "$" number
    const char* Error;
};

class ComponentTextNumber : public testing::TestWithParam<TNumberCase> {};

TEST_P(ComponentTextNumber, ReadsItsValueOrNamesTheFault)
{
    const TNumberCase& c = GetParam();
    const QString text = QStringLiteral("object A: T\r\n  V = %1\r\nend\r\n").arg(QString::fromUtf8(c.Text));
    TStreamObject o;
    qsizetype pos = 0;
    QString error;
    const bool read = ReadComponentText(text, pos, o, &error);
    EXPECT_EQ(error.toStdString(), c.Error);
    if (*c.Error) {
        EXPECT_FALSE(read);
        return;
    }
    ASSERT_TRUE(read);
    ASSERT_EQ(o.Properties.Items.size(), 1);
    const TStreamValue& v = o.Properties.Items[0].Value;
    EXPECT_EQ(v.Kind, c.Kind);
    EXPECT_EQ(v.Int, c.Int);
    EXPECT_EQ(v.Float, c.Float);
    EXPECT_EQ(v.Text.toStdString(), c.Hex);
}

constexpr auto Int = TStreamValueKind::Integer;
constexpr auto Flt = TStreamValueKind::Float;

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

bool SameValue(const TStreamValue& a, const TStreamValue& b);

bool SameList(const TPropertyList& a, const TPropertyList& b)
{
    if (a.Items.size() != b.Items.size())
        return false;
    for (qsizetype i = 0; i < a.Items.size(); ++i)
        if (a.Items[i].Name != b.Items[i].Name || !SameValue(a.Items[i].Value, b.Items[i].Value))
            return false;
    return true;
}

bool SameValue(const TStreamValue& a, const TStreamValue& b)
{
    if (a.Kind != b.Kind || a.Int != b.Int || a.Float != b.Float || a.Text != b.Text ||
        a.Text.isNull() != b.Text.isNull() || a.Items != b.Items || a.Bytes != b.Bytes ||
        a.Collection.size() != b.Collection.size())
        return false;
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
    ReadComponentText(text, pos, o, &error);
    return error;
}

} // namespace

// An object reads the same whether the objects before it had the same names in the same order or not: each of
// these is read after objects of its class and alone (the objects before it then replaced by as many empty
// lines), and must give the same properties, or the same error on the same line.
TEST(ComponentTextReader, ObjectsReadAloneOrAfterLikeOnesAlike)
{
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
        const QString alone =
            "object R: TRoot\r\n" + QString(before.count(u'\n') * 2, u'\n') + c.Object + "end\r\n";
        TStreamObject afterRead, aloneRead;
        EXPECT_EQ(ReadBlock(after, afterRead).toStdString(), c.Error.toStdString());
        EXPECT_EQ(ReadBlock(alone, aloneRead).toStdString(), c.Error.toStdString());
        if (!c.Error.isEmpty())
            continue;
        ASSERT_EQ(afterRead.Children.size(), 3);
        ASSERT_EQ(aloneRead.Children.size(), 1);
        const TStreamObject& a = afterRead.Children[2];
        const TStreamObject& b = aloneRead.Children[0];
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_EQ(a.ClassName, b.ClassName);
        EXPECT_TRUE(SameList(a.Properties, b.Properties)) << WriteComponentText(a).toStdString() << "\n--\n"
                                                          << WriteComponentText(b).toStdString();
    }
}

// Names and identifiers met again are the same shared text, not copies.
TEST(ComponentTextReader, RepeatedNamesAreShared)
{
    const QString text = QStringLiteral("object R: TRoot\r\n"
                                        "  object A: TBox\r\n    Left = 1\r\n    Style = bsSolid\r\n  end\r\n"
                                        "  object B: TBox\r\n    Style = bsSolid\r\n    Left = 2\r\n  end\r\n"
                                        "end\r\n");
    TStreamObject o;
    ASSERT_EQ(ReadBlock(text, o), "");
    ASSERT_EQ(o.Children.size(), 2);
    const TPropertyList& a = o.Children[0].Properties;
    const TPropertyList& b = o.Children[1].Properties;
    EXPECT_EQ(a.Items[0].Name.constData(), b.Items[1].Name.constData());
    EXPECT_EQ(a.Items[1].Name.constData(), b.Items[0].Name.constData());
    EXPECT_EQ(a.Items[1].Value.Text.constData(), b.Items[0].Value.Text.constData());
    EXPECT_EQ(o.Children[0].ClassName.constData(), o.Children[1].ClassName.constData());
}
