// A file read once is not read again while its stamp stands; whatever writes it in between is seen.
#include "platform/KnownFiles.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

void Put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

// Reads give the bytes on the disk, through every way of changing a file; a settled file read again shares the
// array of the first reading (it was not read again); a link or a folder is never known by its target's stamp.
TEST(KnownFiles, AReadGivesWhatIsOnTheDisk)
{
    ForgetKnownFiles();
    QTemporaryDir dir;
    const QString a = dir.filePath("a.c"), b = dir.filePath("b.c"), link = dir.filePath("l.c");
    Put(a, "first\r\n");
    Put(b, "other\r\n");
    ASSERT_TRUE(QFile::link(a, link));
    QByteArray bytes, again;
    TFileStamp stamp;
    // Just written: read, and read again the next time.
    ASSERT_TRUE(ReadKnownFile(a, bytes, nullptr, MaxReadBytes, &stamp));
    EXPECT_EQ(bytes, "first\r\n");
    EXPECT_FALSE(stamp.Settled);
    ASSERT_TRUE(ReadKnownFile(a, again));
    EXPECT_NE(again.constData(), bytes.constData());
    QThread::msleep(120);
    ASSERT_TRUE(ReadKnownFile(a, bytes));
    ASSERT_TRUE(ReadKnownFile(a, again));
    EXPECT_EQ(again.constData(), bytes.constData()) << "a settled file is read once";

    Put(a, "FIRST\r\n"); // the same size, at once
    ASSERT_TRUE(ReadKnownFile(a, bytes));
    EXPECT_EQ(bytes, "FIRST\r\n");
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QFile::copy(b, a)); // another file in its place
    ASSERT_TRUE(ReadKnownFile(a, bytes));
    EXPECT_EQ(bytes, "other\r\n");
    ASSERT_TRUE(ReadKnownFile(link, bytes));
    EXPECT_EQ(bytes, "other\r\n");
    EXPECT_FALSE(KnownFileHolds(link, "other\r\n")) << "a link never holds a file's bytes";
    EXPECT_TRUE(KnownFileHolds(a, "other\r\n"));
    EXPECT_FALSE(KnownFileHolds(a, "other\r"));
    EXPECT_FALSE(KnownFileHolds(dir.path(), QByteArray()));
    EXPECT_FALSE(ReadKnownFile(dir.filePath("missing.c"), bytes));
    EXPECT_FALSE(ReadKnownFile(dir.path(), bytes));
    // Past the size asked for, a known file is refused as an unknown one is.
    QString error;
    EXPECT_FALSE(ReadKnownFile(a, bytes, &error, 3));
    EXPECT_FALSE(error.isEmpty());
    ForgetKnownFiles();
}
