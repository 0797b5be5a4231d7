/*
 * Checks the in-memory set of output files and the line-by-line builder that feeds it. Content
 * goes in as bytes, as a list of lines or through a committed builder, is held under its path, and
 * reaches the disk at WriteAll. The cases also pin down what holds after a failure: refused text
 * leaves the earlier content alone, and a missing folder stops the write before the first file
 * appears.
 */
#include "emit/LineFile.h"
#include "emit/OutputSet.h"
#include "emit/ProjectSnapshot.h"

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
    // This path already holds "old", so Create empties it but keeps its place ahead of a.c, which
    // was added later.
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
    // Each list item ends in its own CR LF, so the empty second item still adds a pair after that
    // of the first.
    EXPECT_EQ(set.Bytes("/x/a.c"), QByteArray("caf\xe9\r\n\r\n"));
    EXPECT_EQ(set.Lines("/x/a.c"), QStringList({QString::fromUtf8("caf\u00e9"), ""}));
    QString error;
    EXPECT_FALSE(set.SetLines("/x/a.c", {QString::fromUtf8("\u4e2d")}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(set.Bytes("/x/a.c"), QByteArray("caf\xe9\r\n\r\n")); // left as it was
}

// A generated file built line by line, whole or from pieces, holds the bytes the same lines give as a list; its
// lines read back as they were written; a character Windows-1252 cannot hold stops the commit naming the file.
TEST(OutputSet, LineFileTextIsTheLinesWithCrLf)
{
    TLineFile file(QStringLiteral("/x/gen.c"));
    file << QString::fromUtf8("caf\u00e9");
    file.Empty();
    // Add leaves the line open after 2 + 4 + 1 + 4 = 11 characters; Pad(3) brings it to 14, and
    // Line puts "= 12;" behind them and ends it.
    file.Add(QLatin1String("  "), QStringLiteral("Box1"), u'.', QLatin1String("Left"));
    file.Pad(3);
    file.Pad(-2); // nothing
    file.Line(QLatin1String("="), u' ', QStringView(u"12"), QLatin1String(";"));
    file.Append({QStringLiteral("a"), QString()});
    const QStringList lines{QString::fromUtf8("caf\u00e9"), QString(), QStringLiteral("  Box1.Left   = 12;"),
                            QStringLiteral("a"), QString()};
    EXPECT_EQ(file.Lines(), lines);
    TOutputSet set, expected;
    file.Commit(set);
    ASSERT_TRUE(expected.SetLines("/x/gen.c", lines));
    EXPECT_EQ(set.Bytes("/x/gen.c"), expected.Bytes("/x/gen.c"));
    EXPECT_EQ(set.Bytes("/x/gen.c"), QByteArray("caf\xe9\r\n\r\n  Box1.Left   = 12;\r\na\r\n\r\n"));

    TLineFile empty(QStringLiteral("/x/empty.c"));
    EXPECT_TRUE(empty.Lines().isEmpty());
    empty.Commit(set);
    EXPECT_TRUE(set.Contains("/x/empty.c"));
    EXPECT_TRUE(set.Bytes("/x/empty.c").isEmpty());

    TLineFile bad(QStringLiteral("/x/bad.c"));
    bad.Line(QStringLiteral("ok "), QString::fromUtf8("\u4e2d"));
    try {
        bad.Commit(set);
        ADD_FAILURE() << "an unencodable character was committed";
    } catch (const TGenerationError& e) {
        EXPECT_TRUE(e.Message.contains(QLatin1String("bad.c"))) << e.Message.toStdString();
    }
    EXPECT_FALSE(set.Contains("/x/bad.c"));
}

TEST(OutputSet, WriteAllWritesEveryFileOrNoneWhenAFolderIsMissing)
{
    QTemporaryDir dir;
    TOutputSet set;
    set.SetBytes(dir.filePath("a.c"), "A");
    // The bad path comes second, so writing in order without first looking at the folders would
    // leave a.c behind.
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
