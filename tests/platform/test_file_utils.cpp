/*
 * Checks the helpers for file names, number texts, marked lines and file masks, and then the
 * functions that copy files and whole folder trees. The first tests work on strings alone. The
 * copy tests build small trees in a temporary folder, run one copy and read the target back, while
 * scripted dialogs answer the questions and record what was asked. CopyDirectory returns a list of
 * failures, whereas CopyFolder returns whether the walk ran to its end and puts the details in an
 * optional outcome.
 */
#include "platform/FileUtils.h"
#include "platform/Dialogs.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(FileUtils, TextHelpers)
{
    // The name is cut at its first point, so "demo.old.lmdk" gives "demo". Both kinds of slash end
    // the folder part, and a point in a folder name does not count.
    EXPECT_EQ(ExtractFileNameWithoutExt(QStringLiteral("C:\\work\\demo.old.lmdk")), "demo");
    EXPECT_EQ(ExtractFileNameWithoutExt(QStringLiteral("/p/q.r/readme")), "readme");
    EXPECT_EQ(ExtractFileNameWithoutExt(QStringLiteral("C:\\p\\a.b.c")), "a");

    struct {
        const char* Name;
        const char* Ext;
        const char* Result;
    } forceCases[] = {
        {"demo", ".lmdk", "demo.lmdk"},
        {"demo.LMDK", ".lmdk", "demo.lmdk"},
        {"demo.lmdk", ".lmdk", "demo.lmdk"},
        {"C:\\a.b\\demo", ".lmdk", "C:\\a.b\\demo.lmdk"},
        {"/x/demo.old.scr", ".lmdk", "/x/demo.old.lmdk"},
    };
    // The extension begins at the last point of the file name, so "demo.old.scr" keeps "demo.old".
    // An extension in other letter case is rewritten as given, and the point in the folder "a.b"
    // is left alone.
    for (const auto& c : forceCases)
        EXPECT_EQ(ForceExtension(QString::fromLatin1(c.Name), QString::fromLatin1(c.Ext)), c.Result) << c.Name;

    // Blanks are skipped rather than read as digits: "1 0 1" is 101 in binary, which is 5. Another
    // character, like the x below, holds its place as a zero.
    EXPECT_EQ(BinStrToInt(QStringLiteral("1 0 1")), 5);
    EXPECT_EQ(BinStrToInt(QString()), 0);
    EXPECT_EQ(BinStrToInt(QStringLiteral("1x1")), 5);
    EXPECT_EQ(BinStrToInt(QStringLiteral("11111111")), 255);
    EXPECT_EQ(BinStrToInt(QStringLiteral("1") + QString(40, u'0')), 0) << "digits past 32 are dropped, no overflow";

    EXPECT_EQ(IntToStrZeroPad(7, 3), "007");
    // The width is a minimum: a longer number is not cut.
    EXPECT_EQ(IntToStrZeroPad(1234, 3), "1234");
    EXPECT_EQ(IntToStrZeroPad(0, 0), "0");
}

TEST(FileUtils, CopyingMarkedLines)
{
    const QStringList src{"a", "// START x", "one", "two", "// END", "three", "// END"};
    QStringList out;
    // A marker needs just to be contained in a line, and the marker lines themselves are left out.
    // Copying stops at the first end line, so "three" is not taken.
    CopyLinesBetweenMarkers(src, QStringLiteral("START"), QStringLiteral("END"), out);
    EXPECT_EQ(out, (QStringList{"one", "two"}));
    out.clear();
    CopyLinesBetweenMarkers(src, QStringLiteral("start"), QStringLiteral("END"), out);
    EXPECT_TRUE(out.isEmpty()) << "containment is case-sensitive";
    out.clear();
    // "three" serves as the start marker here, and one line follows it.
    CopyLinesBetweenMarkers(src, QStringLiteral("three"), QStringLiteral("nothing"), out);
    EXPECT_EQ(out, QStringList{"// END"}) << "without an end line copying runs to the last line";

    const QStringList sec{"x", "[Begin]", "1", "2", "[end]", "y"};
    out.clear();
    // Unlike the function above, this one compares whole lines and ignores letter case.
    EXPECT_TRUE(CopySectionLines(sec, QStringLiteral("[BEGIN]"), QStringLiteral("[END]"), out));
    EXPECT_EQ(out, (QStringList{"1", "2"}));
    out.clear();
    // The result tells whether both marker lines were found, not whether anything was copied, so
    // it is true with an empty output.
    EXPECT_TRUE(CopySectionLines(sec, QStringLiteral("[end]"), QStringLiteral("[begin]"), out));
    EXPECT_TRUE(out.isEmpty()) << "end before start copies nothing";
    EXPECT_FALSE(CopySectionLines(sec, QStringLiteral("[begin]"), QStringLiteral("[missing]"), out));
    EXPECT_FALSE(CopySectionLines(sec, QStringLiteral(" [begin]"), QStringLiteral("[end]"), out))
        << "whole lines only";
}

// Masks ignore letter case and must cover the whole name. A point in a mask is a real character,
// so "*.*" does not match "README", while "*" does.
TEST(FileUtils, Masks)
{
    struct {
        const char* Mask;
        const char* Name;
        bool Match;
    } cases[] = {
        {"*.*", "a.txt", true},     {"*.*", "README", false},   {"*", "README", true},
        {"*.C", "main.c", true},    {"m?in.c", "main.c", true}, {"m?in.c", "mn.c", false},
        {"[a-c]*", "Bob.h", true},  {"[!a-c]*", "bob.h", false}, {"*_events_code.*", "p_events_code.c", true},
        {"*.h", "a.hpp", false},    {"", "", true},
    };
    for (const auto& c : cases) {
        TFileMask m(QString::fromLatin1(c.Mask));
        EXPECT_TRUE(m.Valid()) << c.Mask;
        EXPECT_EQ(m.Matches(QString::fromLatin1(c.Name)), c.Match) << c.Mask << " " << c.Name;
    }
    // An unclosed set, an empty set and a range running backwards make the mask invalid.
    for (const char* bad : {"[a-", "*.[ch", "[]", "[z-a]"})
        EXPECT_FALSE(TFileMask(QString::fromLatin1(bad)).Valid()) << bad;
}

// A mask with many stars against a long name that almost matches ends at once.
TEST(FileUtils, MasksWithManyStarsEndQuickly)
{
    QElapsedTimer timer;
    timer.start();
    // Twenty stars leave a huge number of ways to divide 200 letters among them. Trying them one
    // after another would take practically forever, because the mismatch shows only at the final
    // b.
    const TFileMask mask(QString("*a").repeated(20) + "b");
    EXPECT_TRUE(mask.Valid());
    EXPECT_FALSE(mask.Matches(QString(200, u'a')));
    EXPECT_TRUE(mask.Matches(QString(200, u'a') + "b"));
    // The question mark needs one character after the c: "cd" has it, while a name ending in "c"
    // does not.
    EXPECT_TRUE(TFileMask("*a*b*c?").Matches("xxaYYbZZcd"));
    EXPECT_FALSE(TFileMask("*a*b*c?").Matches("xxaYYbZZc"));
    EXPECT_LT(timer.elapsed(), 2000);
}

// Gives each test an empty temporary folder and scripted dialogs, with helpers that take paths
// relative to that folder.
class CopyTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    TScriptedDialogs Scripted;
    TDialogsScope Scope{&Scripted};

    QString P(const QString& rel) const { return Dir.path() + u'/' + rel; }
    // Creates the missing folders as well, so a test can name a deep file directly. An age above
    // zero puts the time of change that many seconds into the past.
    void Write(const QString& rel, const QByteArray& bytes, int ageSeconds = 0) const
    {
        QDir().mkpath(QFileInfo(P(rel)).absolutePath());
        QFile f(P(rel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        if (ageSeconds) {
            // The time is set after the content has been written and closed, since writing would
            // bring it back to now. ReadWrite is used because WriteOnly would empty the file.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
        }
    }
    QByteArray Read(const QString& rel) const { return ReadAll(P(rel)); }
    bool Exists(const QString& rel) const { return QFileInfo::exists(P(rel)); }
};

TEST_F(CopyTest, CopyDirectoryCopiesEveryFileByItsType)
{
    Write("src/README", "read me");
    Write("src/a.txt", "a");
    Write("src/.hidden", "h");
    Write("src/sub.d/deep/x", "x");
    QDir().mkpath(P("src/empty"));
    // An empty list of failures means success.
    EXPECT_TRUE(CopyDirectory(P("src"), P("dst")).isEmpty());
    EXPECT_EQ(Read("dst/README"), "read me") << "a file without a point is a file";
    EXPECT_TRUE(QFileInfo(P("dst/README")).isFile());
    EXPECT_EQ(Read("dst/a.txt"), "a");
    EXPECT_EQ(Read("dst/.hidden"), "h");
    EXPECT_EQ(Read("dst/sub.d/deep/x"), "x") << "a folder with a point is a folder";
    EXPECT_TRUE(QFileInfo(P("dst/empty")).isDir());
}

TEST_F(CopyTest, CopyDirectoryReportsFailures)
{
    Write("src/a.txt", "a");
    Write("src/b.txt", "b");
    // Just this one file cannot be copied. It is reported once and the walk goes on, so b.txt
    // still arrives.
    QDir().mkpath(P("dst/a.txt")); // a folder stands where the file should go
    QStringList failures = CopyDirectory(P("src"), P("dst"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("a.txt"));
    EXPECT_EQ(Read("dst/b.txt"), "b");

    Write("file", "f");
    // "file" is a plain file, so no folder can be created below it. The single failure names the
    // folder, not each file that would have gone there.
    failures = CopyDirectory(P("src"), P("file/x"));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith("Cannot create "));

    // An empty name is no folder (it would otherwise read as the root): nothing is copied from or into it.
    EXPECT_EQ(CopyDirectory(QString(), P("dst3")).size(), 1);
    EXPECT_FALSE(Exists("dst3"));
    EXPECT_EQ(CopyDirectory(P("src"), QString()).size(), 1);
}

TEST_F(CopyTest, CopyDirectoryIntoItsOwnSubfolderEnds)
{
    Write("src/a.txt", "a");
    Write("src/sub/b.txt", "b");
    // The target lies inside the source, so a walk that followed its own output would find new
    // folders without end. The rest of "sub" is copied, while the target folder itself is left
    // out.
    EXPECT_TRUE(CopyDirectory(P("src"), P("src/sub/copy")).isEmpty());
    EXPECT_EQ(Read("src/sub/copy/a.txt"), "a");
    EXPECT_EQ(Read("src/sub/copy/sub/b.txt"), "b");
    EXPECT_FALSE(Exists("src/sub/copy/sub/copy"));
}

TEST_F(CopyTest, LinksBackIntoTheTreeAreNotFollowedForever)
{
    Write("src/a.txt", "a");
    // The link points back to its own parent folder. Followed, it would lead to src/loop/loop and
    // so on; it is passed over and not counted as a failure.
    ASSERT_TRUE(QFile::link(P("src"), P("src/loop")));
    EXPECT_TRUE(CopyDirectory(P("src"), P("dst")).isEmpty());
    EXPECT_EQ(Read("dst/a.txt"), "a");
    EXPECT_FALSE(Exists("dst/loop/a.txt"));
    EXPECT_TRUE(CopyFolder(P("src"), P("dst2"), "*", opAlwaysReplace, true, false, false));
    EXPECT_FALSE(Exists("dst2/loop/a.txt"));
}

TEST_F(CopyTest, CopyFileShellCopiesFilesAndFolders)
{
    Write("a.txt", "one");
    Write("b.txt", "two");
    // An existing target is overwritten without a question.
    EXPECT_TRUE(CopyFileShell(P("a.txt"), P("b.txt")));
    EXPECT_EQ(Read("b.txt"), "one");
    Write("folder/x/y.c", "y");
    EXPECT_TRUE(CopyFileShell(P("folder"), P("copy")));
    EXPECT_EQ(Read("copy/x/y.c"), "y");
    QString error;
    EXPECT_FALSE(CopyFileShell(P("missing"), P("c.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Ages are in seconds, so the larger one is the older file. For old.c the source is 100 and the
// target 500 seconds old, so the source is newer; for newer.c it is the other way round. Policies
// other than the named ones leave existing files alone.
TEST_F(CopyTest, CopyFolderPoliciesOnExistingFiles)
{
    struct {
        int Policy;
        const char* ExpectOld;   // target older than source
        const char* ExpectNewer; // target newer than source
    } cases[] = {
        {opAlwaysReplace, "new", "new"},
        {opReplaceIfNewer, "new", "target"},
        {0, "target", "target"},
        {7, "target", "target"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Policy);
        // Both trees are removed first, or files copied under the policy before would still be
        // there.
        QDir(P("s")).removeRecursively();
        QDir(P("t")).removeRecursively();
        Write("s/old.c", "new", 100);
        Write("s/newer.c", "new", 500);
        // Has no counterpart in the target, so it must arrive under each policy.
        Write("s/fresh.c", "fresh");
        Write("t/old.c", "target", 500);
        Write("t/newer.c", "target", 100);
        EXPECT_TRUE(CopyFolder(P("s"), P("t"), "*.*", c.Policy, true, false, true));
        EXPECT_EQ(Read("t/old.c"), c.ExpectOld);
        EXPECT_EQ(Read("t/newer.c"), c.ExpectNewer);
        EXPECT_EQ(Read("t/fresh.c"), "fresh");
    }
    EXPECT_TRUE(Scripted.Shown.empty());
}

TEST_F(CopyTest, CopyFolderWithEqualTimesKeepsTheTarget)
{
    Write("s/a.c", "new");
    ASSERT_TRUE(CopyFolder(P("s"), P("t"), "*.c", opReplaceIfNewer, true, false, true));
    // The copy takes over the time of the source. With the current time instead, the target would
    // look newer than the file it came from.
    EXPECT_EQ(QFileInfo(P("t/a.c")).lastModified(), QFileInfo(P("s/a.c")).lastModified()) << "the copy keeps the time";
    QFile(P("t/a.c")).open(QIODevice::ReadWrite); // no change of time
    ASSERT_TRUE(CopyFolder(P("s"), P("t"), "*.c", opReplaceIfNewer, true, false, true));
    EXPECT_EQ(Read("t/a.c"), "new");
}

TEST_F(CopyTest, CopyFolderAskUserRemembersToAllForOneCall)
{
    for (const char* n : {"a.c", "b.c", "c.c"})
        Write(QStringLiteral("s/") + n, "new");
    Write("s/d.c", "fresh");
    for (const char* n : {"a.c", "b.c", "c.c"})
        Write(QStringLiteral("t/") + n, "old");
    // One answer settles all three existing files. The file d.c is new in the target, so no
    // question arises for it.
    Scripted.Answer(mrNoToAll);
    EXPECT_TRUE(CopyFolder(P("s"), P("t"), "*", opAskUser, false, false, false));
    ASSERT_EQ(Scripted.Shown.size(), 1u);
    const TTaskDialogSpec& q = Scripted.Last();
    EXPECT_TRUE(q.Content.startsWith(QStringLiteral("Replace ") + QDir::toNativeSeparators(P("t/a.c")) + " created "));
    EXPECT_TRUE(q.Content.contains(QStringLiteral("\nwith ") + QDir::toNativeSeparators(P("s/a.c")) + " created "));
    EXPECT_EQ(q.Buttons, tbYes | tbNo | tbCancel | tbNoToAll | tbYesToAll);
    EXPECT_EQ(Read("t/a.c"), "old");
    EXPECT_EQ(Read("t/c.c"), "old");
    EXPECT_EQ(Read("t/d.c"), "fresh");

    // A second call asks again: Yes, then Yes to All.
    Scripted.Answer(mrYes);
    Scripted.Answer(mrYesToAll);
    EXPECT_TRUE(CopyFolder(P("s"), P("t"), "*", opAskUser, false, false, false));
    EXPECT_EQ(Scripted.Shown.size(), 3u);
    EXPECT_EQ(Read("t/c.c"), "new");

    // Cancel stops the walk.
    for (const char* n : {"a.c", "b.c", "c.c"})
        Write(QStringLiteral("t/") + n, "old");
    // No keeps a.c, and Cancel at b.c ends the walk with false before c.c is reached.
    Scripted.Answer(mrNo);
    Scripted.Answer(mrCancel);
    EXPECT_FALSE(CopyFolder(P("s"), P("t"), "*", opAskUser, false, false, false));
    EXPECT_EQ(Read("t/a.c"), "old");
    EXPECT_EQ(Read("t/c.c"), "old") << "nothing after Cancel";
}

TEST_F(CopyTest, CopyFolderRecursionFlatteningAndSkippedFolders)
{
    Write("s/a.c", "a");
    Write("s/a.h", "h");
    Write("s/sub/b.c", "b");
    Write("s/.git/c.c", "c");
    Write("s/recycled/d.c", "d");
    Write("s/$RECYCLE/e.c", "e");
    Write("s/.f.c", "f");
    // The first flag after the policy turns on subfolders and the second puts their files straight
    // into the target. Here both are off, so just a.c is copied; the hidden .f.c is left out
    // although it fits the mask.
    ASSERT_TRUE(CopyFolder(P("s"), P("t1"), "*.c", 1, false, false, false));
    EXPECT_TRUE(Exists("t1/a.c"));
    EXPECT_FALSE(Exists("t1/a.h"));
    EXPECT_FALSE(Exists("t1/sub"));
    EXPECT_FALSE(Exists("t1/.f.c"));
    // With subfolders on, "sub" is walked, but the hidden folder and the two recycle folders are
    // still passed over.
    ASSERT_TRUE(CopyFolder(P("s"), P("t2"), "*.c", 1, true, false, false));
    EXPECT_EQ(Read("t2/sub/b.c"), "b");
    EXPECT_FALSE(Exists("t2/.git"));
    EXPECT_FALSE(Exists("t2/recycled"));
    EXPECT_FALSE(Exists("t2/$RECYCLE"));
    // Flattened: b.c lands directly in the target and no "sub" folder is made.
    ASSERT_TRUE(CopyFolder(P("s"), P("t3"), "*.c", 1, true, true, false));
    EXPECT_EQ(Read("t3/b.c"), "b");
    EXPECT_FALSE(Exists("t3/sub"));
}

TEST_F(CopyTest, CopyFolderDoesNotCopyTheTargetIntoItself)
{
    Write("p/a.lmdk", "p");
    Write("p/gen/x.c", "x");
    // The backup folder is part of the tree being copied. It is left out of the walk, or it would
    // be copied into itself.
    ASSERT_TRUE(CopyFolder(P("p"), P("p/backup"), "*.*", opReplaceIfNewer, true, false, true));
    EXPECT_EQ(Read("p/backup/a.lmdk"), "p");
    EXPECT_EQ(Read("p/backup/gen/x.c"), "x");
    EXPECT_FALSE(Exists("p/backup/backup"));
    // Deeper: the target inside a subfolder of the source.
    ASSERT_TRUE(CopyFolder(P("p"), P("p/gen/b"), "*.*", opAlwaysReplace, true, false, true));
    EXPECT_EQ(Read("p/gen/b/gen/x.c"), "x");
    EXPECT_FALSE(Exists("p/gen/b/gen/b"));
}

TEST_F(CopyTest, CopyFolderReadOnlySources)
{
    Write("s/ro.c", "r");
    // Takes away the write permission, so that the two copies below differ just in the last
    // argument.
    QFile::setPermissions(P("s/ro.c"), QFile::ReadOwner | QFile::ReadUser);
    // With the last argument true the copy becomes writable, while false below keeps the read-only
    // state of the source.
    ASSERT_TRUE(CopyFolder(P("s"), P("t"), "*.c", 1, false, false, true));
    EXPECT_TRUE(QFileInfo(P("t/ro.c")).permissions() & QFile::WriteOwner);
    ASSERT_TRUE(CopyFolder(P("s"), P("u"), "*.c", 1, false, false, false));
    EXPECT_FALSE(QFileInfo(P("u/ro.c")).permissions() & QFile::WriteOwner);
    // Makes the files writable again, since Windows refuses to delete read-only files and the
    // temporary folder has to be removed.
    QFile::setPermissions(P("u/ro.c"), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(P("s/ro.c"), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(CopyTest, CopyFolderInvalidMaskAndUncreatableTarget)
{
    Write("s/a.c", "a");
    // A mask that cannot be read is reported in a dialog, and nothing is copied.
    EXPECT_FALSE(CopyFolder(P("s"), P("t"), "[a-", 1, false, false, false));
    ASSERT_EQ(Scripted.Shown.size(), 1u);
    EXPECT_EQ(Scripted.Last().Content, "Invalid mask \"[a-\" entered, see documentation");
    EXPECT_FALSE(Exists("t/a.c"));

    Write("file", "x");
    TCopyFolderOutcome outcome;
    EXPECT_FALSE(CopyFolder(P("s"), P("file/t"), "*", 1, false, false, false, &outcome));
    // The path in the message ends with a slash, because the target is named as a folder.
    EXPECT_EQ(outcome.Error, QStringLiteral("Cannot create ") + P("file/t/"));
}

TEST_F(CopyTest, CopyFolderReportsFilesThatCouldNotBeCopied)
{
    Write("s/a.c", "a");
    Write("s/b.c", "b");
    ASSERT_TRUE(QFile::link(P("s/nowhere"), P("s/c.c"))); // a link to nothing cannot be read
    TCopyFolderOutcome outcome;
    // True although one file failed: the result tells that the walk reached its end, and the files
    // that could not be copied are listed in the outcome.
    EXPECT_TRUE(CopyFolder(P("s"), P("t"), "*.c", opAlwaysReplace, false, false, false, &outcome));
    EXPECT_EQ(Read("t/a.c"), "a");
    EXPECT_EQ(Read("t/b.c"), "b");
    ASSERT_EQ(outcome.Failures.size(), 1);
    EXPECT_TRUE(outcome.Failures[0].contains("c.c"));
    EXPECT_TRUE(CopyDirectory(P("s"), P("u")).join("").contains("c.c"));
}

} // namespace
