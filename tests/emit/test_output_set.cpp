#include "emit/OutputSet.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(OutputSet, CreateEmptiesAndKeepsOrder)
{
    TOutputSet set;
    set.SetBytes("/x/b.c", "old");
    EXPECT_EQ(set.Create("/x/a.c"), "/x/a.c");
    set.Create("/x/b.c");
    EXPECT_EQ(set.Paths(), QStringList({"/x/b.c", "/x/a.c"}));
    EXPECT_TRUE(set.Bytes("/x/b.c").isEmpty());
    EXPECT_TRUE(set.Contains("/x//a.c")); // the same file however the path is spelt
    set.Remove("/x/b.c");
    EXPECT_EQ(set.Count(), 1);
}

TEST(OutputSet, LinesAreWin1252WithCrLf)
{
    TOutputSet set;
    ASSERT_TRUE(set.SetLines("/x/a.c", {QString::fromUtf8("caf\u00e9"), ""}));
    EXPECT_EQ(set.Bytes("/x/a.c"), QByteArray("caf\xe9\r\n\r\n"));
    EXPECT_EQ(set.Lines("/x/a.c"), QStringList({QString::fromUtf8("caf\u00e9"), ""}));
    QString error;
    EXPECT_FALSE(set.SetLines("/x/a.c", {QString::fromUtf8("\u4e2d")}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(set.Bytes("/x/a.c"), QByteArray("caf\xe9\r\n\r\n")); // left as it was
}

TEST(OutputSet, WriteAllWritesEveryFileOrNoneWhenAFolderIsMissing)
{
    QTemporaryDir dir;
    TOutputSet set;
    set.SetBytes(dir.filePath("a.c"), "A");
    set.SetBytes(dir.filePath("missing/b.c"), "B");
    QString error;
    EXPECT_FALSE(set.WriteAll(&error));
    EXPECT_TRUE(error.contains("missing"));
    EXPECT_FALSE(QFile::exists(dir.filePath("a.c")));

    set.Remove(dir.filePath("missing/b.c"));
    set.Create(dir.filePath("empty.h"));
    ASSERT_TRUE(set.WriteAll(&error)) << error.toStdString();
    EXPECT_EQ(ReadAll(dir.filePath("a.c")), "A");
    EXPECT_TRUE(QFile::exists(dir.filePath("empty.h")));
}
