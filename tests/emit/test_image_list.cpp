/*
 * Checks the list that gathers image paths, the components using them and a unique identifier for
 * each path. AddImage either opens an entry or adds the user to the entry its path already has,
 * and the tests read the entries back by index. Users are compared as pointers, so a few plain
 * boxes serve for all tests.
 */
#include <gtest/gtest.h>

#include "components/ComponentKinds.h"
#include "emit/ImageList.h"
#include "platform/diagram/DiagramControl.h"

namespace {
// Components that stand as users (the list only compares them).
std::unique_ptr<TDiagramControl> Box()
{
    return CreateComponent(QStringLiteral("TDgrBox"), TFactoryContext());
}
// The boxes are owned at file scope so that the raw pointers below stay valid in every test. They
// must be defined first, as initialisation follows the order in the file.
const auto BoxA = Box(), BoxB = Box(), BoxC = Box(), BoxD = Box();
TDiagramControl* const A = BoxA.get();
TDiagramControl* const B = BoxB.get();
TDiagramControl* const C = BoxC.get();
TDiagramControl* const D = BoxD.get();
} // namespace

TEST(ImageList, OneEntryPerPathWithItsUsersInOrder)
{
    TMyImageList list;
    EXPECT_EQ(list.AddImage("C:\\img\\logo.bmp", A), 0);
    EXPECT_EQ(list.AddImage("C:\\img\\logo.bmp", B), 0);
    // Paths match regardless of case, and the entry keeps the identifier made from its first
    // spelling.
    EXPECT_EQ(list.AddImage("C:\\IMG\\LOGO.BMP", C), 0);
    EXPECT_EQ(list.AddImage("c:\\img\\logo.bmp", A), 0);  // already a user
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Item(0).Identifier, "logo_bmp");
    EXPECT_EQ(list.Item(0).Users, (QList<TImageUser>{A, B, C}));
    EXPECT_EQ(list.IdentifierOf("C:\\Img\\Logo.bmp"), "logo_bmp");
    EXPECT_EQ(list.IdentifierOf("never.bmp"), "");
}

TEST(ImageList, UsersGoToTheEntryOfTheirPathNotOfTheSortedPlace)
{
    TMyImageList list;
    list.AddImage("z.bmp", A);
    list.AddImage("a.bmp", B);
    list.AddImage("z.bmp", C);
    EXPECT_EQ(list.Item(0).Users, (QList<TImageUser>{A, C}));
    EXPECT_EQ(list.Item(1).Users, (QList<TImageUser>{B}));
}

TEST(ImageList, Identifiers)
{
    struct Case { QStringList paths; QStringList identifiers; };
    // Clashes are also found regardless of case, yet LOGO_BMP_2 keeps its own letters. In the
    // fourth row x_bmp_1 is already taken, so the second x.bmp gets 2.
    const Case cases[] = {
        {{"C:\\img\\logo.bmp", "D:\\other\\logo.bmp", "D:\\third\\LOGO.BMP"}, {"logo_bmp", "logo_bmp_1", "LOGO_BMP_2"}},
        {{"C:\\p\\my logo.bmp"}, {"my_logo_bmp"}},
        {{"/home/u/pic.v2.jpg"}, {"pic_v2_jpg"}},
        {{"x_bmp_1", "a\\x.bmp", "b\\x.bmp"}, {"x_bmp_1", "x_bmp", "x_bmp_2"}},
        {{"C:\\p\\9lives.bmp", "C:\\p\\a-b.bmp"}, {"_9lives_bmp", "a_b_bmp"}},
    };
    for (const Case& c : cases) {
        TMyImageList list;
        for (const QString& p : c.paths)
            list.AddImage(p, D);
        QStringList got;
        for (int i = 0; i < list.Count(); ++i)
            got << list.Item(i).Identifier;
        EXPECT_EQ(got, c.identifiers) << c.paths.join(' ').toStdString();
    }
}

TEST(ImageList, EntriesAreSharedWithCopies)
{
    TMyImageList list;
    list.AddImage("a.bmp", A);
    // The copy is made before the second user is added and still sees both, since it shares the
    // entry.
    const TMyImageList copy = list;
    list.AddImage("a.bmp", B);
    EXPECT_EQ(copy.Entry(0), list.Entry(0));
    EXPECT_EQ(copy.Item(0).Users.size(), 2);
}
