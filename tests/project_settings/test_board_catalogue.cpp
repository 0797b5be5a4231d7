// The split of an old combined board catalogue into one file per board.
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QFileInfo>

#include "project_settings/BoardCatalogue.h"
#include "support/TestSupport.h"

// A.xml is already there, so board A is skipped, while B has no file and gets one. Written holds
// file names with the extension, Skipped holds the bare element names.
TEST(BoardCatalogue, ExistingBoardIsKeptNewOneIsWrittenAsSystemAndCatalogueIsRenamed)
{
    TTempProgramFolder folder;
    folder.WriteFile(QStringLiteral("Board Defs/A.xml"), "<A><KEEP/></A>");
    folder.WriteFile(QStringLiteral("Board Defs/Boards.xml"),
                     "<?xml version=\"1.0\"?>\n<BOARDS><A><NAME>a</NAME></A><B><NAME>b</NAME><PINS n=\"2\"/></B></BOARDS>");
    TBoardSplitResult r = SplitBoardCatalogue(folder.File(QStringLiteral("Board Defs/Boards.xml")));
    EXPECT_EQ(r.Written, QStringList{QStringLiteral("B.xml")});
    EXPECT_EQ(r.Skipped, QStringList{QStringLiteral("A")});
    EXPECT_TRUE(r.Renamed);
    // Compared byte for byte: the catalogue's own version of A must not leak into the existing
    // file.
    EXPECT_EQ(ReadAll(folder.File(QStringLiteral("Board Defs/A.xml"))), QByteArray("<A><KEEP/></A>"));
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("Board Defs/Boards.xml"))));
    EXPECT_TRUE(QFileInfo::exists(folder.File(QStringLiteral("Board Defs/boards.old"))));

    QDomDocument b;
    ASSERT_TRUE(b.setContent(ReadAll(folder.File(QStringLiteral("Board Defs/B.xml")))));
    QDomElement root = b.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("B"));
    EXPECT_EQ(root.firstChildElement(QStringLiteral("NAME")).text(), QStringLiteral("b"));
    EXPECT_EQ(root.firstChildElement(QStringLiteral("PINS")).attribute(QStringLiteral("n")), QStringLiteral("2"));
    // The children of B are copied first and the type is appended after them, so it has to be the
    // last element.
    EXPECT_EQ(root.lastChildElement().tagName(), QStringLiteral("BOARD_TYPE"));
    EXPECT_EQ(root.lastChildElement().text(), QStringLiteral("SYSTEM"));
}

// With boards.old taken the rename cannot go ahead, and the catalogue stays where it was. The
// second run therefore reads the same catalogue again, finds C.xml from the first run and skips it
// instead of writing it twice.
TEST(BoardCatalogue, TakenOldNameLeavesTheCatalogueAndTheNextRunSkipsWrittenBoards)
{
    TTempProgramFolder folder;
    folder.WriteFile(QStringLiteral("Board Defs/boards.old"), "old");
    folder.WriteFile(QStringLiteral("Board Defs/Boards.xml"), "<BOARDS><C/></BOARDS>");
    const QString path = folder.File(QStringLiteral("Board Defs/Boards.xml"));
    TBoardSplitResult first = SplitBoardCatalogue(path);
    EXPECT_FALSE(first.Renamed);
    EXPECT_EQ(first.Written, QStringList{QStringLiteral("C.xml")});
    EXPECT_TRUE(QFileInfo::exists(path));
    TBoardSplitResult second = SplitBoardCatalogue(path);
    EXPECT_TRUE(second.Written.isEmpty());
    EXPECT_EQ(second.Skipped, QStringList{QStringLiteral("C")});
}

TEST(BoardCatalogue, UnsafeElementNamesAreSkipped)
{
    TTempProgramFolder folder;
    folder.WriteFile(QStringLiteral("Board Defs/Boards.xml"),
                     "<BOARDS><x:evil xmlns:x=\"u\"/><a..b/><Good_1.2/><_ok-2/></BOARDS>");
    TBoardSplitResult r = SplitBoardCatalogue(folder.File(QStringLiteral("Board Defs/Boards.xml")));
    // Of the four elements the prefixed name and the one with two dots in a row are refused. The
    // other two are written in document order.
    EXPECT_EQ(r.Written, (QStringList{QStringLiteral("Good_1.2.xml"), QStringLiteral("_ok-2.xml")}));
    EXPECT_EQ(r.Skipped.size(), 2);
    // Counting the files shows that the refused names left nothing behind under some other name
    // either: two boards and the renamed catalogue make three.
    EXPECT_EQ(QDir(folder.File(QStringLiteral("Board Defs"))).entryList(QDir::Files).size(), 3); // + boards.old
}

TEST(BoardCatalogue, SafeNameTable)
{
    // A name starts with a letter or an underscore. Digits, hyphens and single dots may follow, so
    // "b-1.2" passes while "-a", ".a" and "1abc" do not.
    for (const char* ok : {"EasyMx_PRO_v7", "A", "_x", "b-1.2"})
        EXPECT_TRUE(IsSafeBoardFileName(QLatin1String(ok))) << ok;
    for (const char* bad : {"", "..", "a..b", "a/b", "a\\b", "x:y", "1abc", "-a", ".a", "a b"})
        EXPECT_FALSE(IsSafeBoardFileName(QLatin1String(bad))) << bad;
}

// The unclosed elements make the parse fail, so not even the board A that was begun is written.
// The file is renamed all the same, and a later run does not meet it again at this path.
TEST(BoardCatalogue, CorruptCatalogueWritesNothingAndIsMovedAside)
{
    TTempProgramFolder folder;
    folder.WriteFile(QStringLiteral("Board Defs/Boards.xml"), "<BOARDS><A>");
    TBoardSplitResult r = SplitBoardCatalogue(folder.File(QStringLiteral("Board Defs/Boards.xml")));
    EXPECT_TRUE(r.Written.isEmpty());
    EXPECT_TRUE(r.Renamed);
}
