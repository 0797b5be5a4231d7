// A commit of a code folder cut short at any step is finished by the next commit or by RecoverFolder: the folder
// then holds the old set or the new set, whole, and nothing else.
#include "emit/OutputSet.h"

#include "platform/KnownFiles.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using TFiles = QMap<QString, QByteArray>; // name -> bytes

// The old set in the folder: an events file holding the user's code, a driver, a header. The new set changes
// two of them, keeps one as it was and adds a file.
const TFiles OldSet{{"p_events_code.c", "void Button1OnClick() {\r\n  mine();\r\n}\r\n"},
                    {"p_driver.c", "old driver\r\n"},
                    {"p_objects.h", "same header\r\n"}};
const TFiles NewSet{{"p_events_code.c", "// Event Handlers\r\nvoid Button1OnClick() {\r\n  mine();\r\n}\r\n"},
                    {"p_driver.c", "new driver\r\n"},
                    {"p_objects.h", "same header\r\n"},
                    {"p_resources.c", "new resources\r\n"}};

// Counts the steps that change the disk and cuts the work short at the chosen one (0: never).
struct TCutter {
    int CutAt = 0;
    int Steps = 0;
    QStringList Seen;
    TCutter()
    {
        TOutputSet::InterruptHook = [this](const QString& step, const QString& path) {
            Seen << step + u' ' + QFileInfo(path).fileName();
            return ++Steps == CutAt;
        };
    }
    ~TCutter() { TOutputSet::InterruptHook = nullptr; }
    void CutAtStep(int step)
    {
        CutAt = step;
        Steps = 0;
        Seen.clear();
    }
};

struct TCommitFolder {
    QTemporaryDir Dir;
    QString Path(const QString& name) const { return Dir.filePath(name); }
    void Put(const TFiles& files) const
    {
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QFile file(Path(it.key()));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
    }
    TOutputSet Set(const TFiles& files) const
    {
        TOutputSet set;
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            set.SetBytes(Path(it.key()), it.value());
        return set;
    }
    // Every file of the folder, hidden ones too.
    TFiles Contents() const
    {
        TFiles files;
        const QDir dir(Dir.path());
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            files[name] = ReadAll(Path(name));
        return files;
    }
    bool Journaled() const { return QFileInfo::exists(Path(TOutputSet::JournalName)); }
    // What a cut commit must come to: the new set once its journal stood (it may be cleared already), else the old.
    const TFiles& Expected(const TCutter& cutter) const
    {
        return Journaled() || cutter.Seen.contains(QStringLiteral("clear journal ") + TOutputSet::JournalName) ? NewSet
                                                                                                               : OldSet;
    }
};

std::string Describe(const TFiles& files)
{
    QStringList lines;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        lines << it.key() + QStringLiteral(" = ") + QString::fromLatin1(it.value()).replace(QLatin1String("\r\n"), QLatin1String("|"));
    return lines.join(u'\n').toStdString();
}

} // namespace

// Without a cut the commit replaces the set, syncs, and leaves only the new files.
TEST(OutputCommit, ACommitLeavesTheNewSetAndNothingElse)
{
    TCommitFolder folder;
    folder.Put(OldSet);
    TCutter cutter;
    QString error;
    ASSERT_TRUE(folder.Set(NewSet).WriteAll(&error)) << error.toStdString();
    EXPECT_EQ(folder.Contents(), NewSet) << Describe(folder.Contents());
    // The journal names the set before the first rename and goes last; every file and the folder are synced.
    const QStringList& seen = cutter.Seen;
    const qsizetype journal = seen.indexOf(QStringLiteral("journal ") + TOutputSet::JournalName);
    ASSERT_GE(journal, 0);
    EXPECT_LT(journal, seen.indexOf(QRegularExpression(QStringLiteral("set aside .*"))));
    EXPECT_EQ(seen.last(), QStringLiteral("sync folder ") + QFileInfo(folder.Dir.path()).fileName());
    // Each file written is synced; the header that holds its new bytes already is not written at all.
    EXPECT_EQ(seen.filter(QRegularExpression(QStringLiteral("^sync \\..*\\.tmp$"))).size(), NewSet.size() - 1);
    EXPECT_EQ(seen.filter(QStringLiteral("p_objects.h")), QStringList());
}

// A file that holds its new bytes already is left as it is, its time kept: no step of the commit names it and
// the journal leaves it out. A link is never taken for such a file: it is replaced and the file it names stays.
TEST(OutputCommit, AFileHoldingItsNewBytesIsLeftAsItIs)
{
    const struct {
        const char* Name;
        QByteArray Old, New;
        bool Link, Exists, Left;
    } cases[] = {
        {"the same bytes", "abc\r\n", "abc\r\n", false, true, true},
        {"an empty file, empty again", "", "", false, true, true},
        {"other bytes of the same size", "abd\r\n", "abc\r\n", false, true, false},
        {"fewer bytes", "ab\r\n", "abc\r\n", false, true, false},
        {"a link to the same bytes", "abc\r\n", "abc\r\n", true, true, false},
        {"no file", "", "abc\r\n", false, false, false},
    };
    const QDateTime old(QDate(2024, 1, 1), QTime(9, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCommitFolder folder;
        QTemporaryDir elsewhere;
        if (c.Link) {
            QFile linked(elsewhere.filePath("y.c"));
            ASSERT_TRUE(linked.open(QIODevice::WriteOnly));
            linked.write(c.Old);
            linked.close();
            ASSERT_TRUE(QFile::link(elsewhere.filePath("y.c"), folder.Path("x.c")));
        } else if (c.Exists) {
            folder.Put({{"x.c", c.Old}});
            QFile file(folder.Path("x.c"));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        folder.Put({{"z.c", "old z\r\n"}});
        TCutter cutter;
        QString error;
        ASSERT_TRUE(folder.Set({{"x.c", c.New}, {"z.c", "new z\r\n"}}).WriteAll(&error)) << error.toStdString();
        EXPECT_EQ(folder.Contents(), (TFiles{{"x.c", c.New}, {"z.c", "new z\r\n"}})) << Describe(folder.Contents());
        EXPECT_FALSE(QFileInfo(folder.Path("x.c")).isSymLink());
        EXPECT_EQ(cutter.Seen.filter(QStringLiteral("x.c")).isEmpty(), c.Left) << cutter.Seen.join(u',').toStdString();
        if (c.Left) {
            EXPECT_EQ(QFileInfo(folder.Path("x.c")).lastModified(), old);
        }
        if (c.Link) {
            EXPECT_EQ(ReadAll(elsewhere.filePath("y.c")), c.Old);
        }
    }

    // A set of such files alone changes nothing on the disk: not even a journal.
    TCommitFolder folder;
    folder.Put(OldSet);
    TCutter cutter;
    ASSERT_TRUE(folder.Set(OldSet).WriteAll());
    EXPECT_EQ(cutter.Seen, QStringList());
    EXPECT_EQ(folder.Contents(), OldSet);

    // Cut short after the journal: it names the changed files only, and the next open finishes the commit.
    cutter.Seen.clear();
    TOutputSet::InterruptHook = [&cutter](const QString& step, const QString& path) {
        cutter.Seen << step + u' ' + QFileInfo(path).fileName();
        return step == QLatin1String("put in place");
    };
    EXPECT_FALSE(folder.Set(NewSet).WriteAll());
    const QByteArray journal = ReadAll(folder.Path(TOutputSet::JournalName));
    EXPECT_TRUE(journal.contains("p_driver.c")) << journal.toStdString();
    EXPECT_FALSE(journal.contains("p_objects.h")) << journal.toStdString();
    TOutputSet::InterruptHook = nullptr;
    ASSERT_TRUE(TOutputSet::RecoverFolder(folder.Dir.path()));
    EXPECT_EQ(folder.Contents(), NewSet) << Describe(folder.Contents());
}

// The bytes known for a target (from the merge's reading of it, or the commit before) stand for it only while
// nothing has written it since: a target written after it became known (to the same size, or the same bytes),
// put in its place, removed or made a link is compared on the disk again, and so is one known only from just
// after it was written. The known bytes here are not the target's own where that shows which was compared.
TEST(OutputCommit, KnownBytesStandForATargetOnlyWhileNothingWroteIt)
{
    enum TMeanwhile { Nothing, SameSizeOtherBytes, SameBytes, Replaced, Removed, Linked };
    const QByteArray fresh = "abc\r\n";
    const struct {
        const char* Name;
        QByteArray Disk, Known; // on the disk when it became known; the bytes known for it
        TMeanwhile Meanwhile;
        bool KnownJustAfterWriting, Left;
    } cases[] = {
        {"untouched: the known bytes are taken", "abd\r\n", fresh, Nothing, false, true},
        {"untouched, known to hold other bytes", "abc\r\n", "abd\r\n", Nothing, false, false},
        {"written over with other bytes of the size", fresh, fresh, SameSizeOtherBytes, false, false},
        {"written over with the same bytes", fresh, fresh, SameBytes, false, true},
        {"replaced by a file of its bytes", "abd\r\n", fresh, Replaced, false, false},
        {"removed", fresh, fresh, Removed, false, false},
        {"made a link to the new bytes", fresh, fresh, Linked, false, false},
        {"known from just after it was written", "abd\r\n", fresh, Nothing, true, false},
    };
    std::vector<std::unique_ptr<TCommitFolder>> folders;
    for (const auto& c : cases) {
        folders.push_back(std::make_unique<TCommitFolder>());
        folders.back()->Put({{"x.c", c.Disk}, {"z.c", "old z\r\n"}});
    }
    // A file changed within the file system's clock step before it is looked at is not settled: they settle first.
    QThread::msleep(120);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.Name);
        const TCommitFolder& folder = *folders[i];
        const QString x = folder.Path("x.c");
        if (c.KnownJustAfterWriting)
            folder.Put({{"x.c", c.Disk}});
        const TFileStamp stamp = FileStampOf(x);
        ASSERT_TRUE(stamp.Valid());
        EXPECT_EQ(stamp.Settled, !c.KnownJustAfterWriting);
        NoteKnownFile(x, c.Known, stamp);
        QTemporaryDir elsewhere;
        switch (c.Meanwhile) {
        case Nothing: break;
        case SameSizeOtherBytes: folder.Put({{"x.c", "abd\r\n"}}); break;
        case SameBytes: folder.Put({{"x.c", c.Disk}}); break;
        case Replaced:
            folder.Put({{"x.new", c.Disk}});
            ASSERT_TRUE(QFile::remove(x));
            ASSERT_TRUE(QFile::rename(folder.Path("x.new"), x));
            break;
        case Removed: ASSERT_TRUE(QFile::remove(x)); break;
        case Linked: {
            QFile linked(elsewhere.filePath("y.c"));
            ASSERT_TRUE(linked.open(QIODevice::WriteOnly));
            linked.write(fresh);
            linked.close();
            ASSERT_TRUE(QFile::remove(x));
            ASSERT_TRUE(QFile::link(elsewhere.filePath("y.c"), x));
            break;
        }
        }
        TCutter cutter;
        QString error;
        ASSERT_TRUE(folder.Set({{"x.c", fresh}, {"z.c", "new z\r\n"}}).WriteAll(&error)) << error.toStdString();
        EXPECT_EQ(cutter.Seen.filter(QStringLiteral("x.c")).isEmpty(), c.Left) << cutter.Seen.join(u',').toStdString();
        EXPECT_FALSE(QFileInfo(x).isSymLink());
        if (!c.Left) {
            EXPECT_EQ(folder.Contents(), (TFiles{{"x.c", fresh}, {"z.c", "new z\r\n"}})) << Describe(folder.Contents());
        }
    }
    ForgetKnownFiles();
}

// The commit is cut short at every step in turn; then the open (RecoverFolder) or the next commit finds the
// folder. Once the journal stands every new file is complete, so the commit goes forward; before, back.
TEST(OutputCommit, ACommitCutShortAtAnyStepIsFinishedOrUndone)
{
    for (const bool byNextCommit : {false, true}) {
        bool finished = false;
        for (int cut = 1; !finished && cut < 200; ++cut) {
            SCOPED_TRACE(testing::Message() << (byNextCommit ? "next commit" : "open") << ", cut at step " << cut);
            TCommitFolder folder;
            folder.Put(OldSet);
            TCutter cutter;
            cutter.CutAtStep(cut);
            QString error;
            finished = folder.Set(NewSet).WriteAll(&error);
            if (finished)
                break;
            SCOPED_TRACE(cutter.Seen.last().toStdString());
            const TFiles expected = folder.Expected(cutter);
            cutter.CutAtStep(0);
            if (byNextCommit) {
                // The next generation changes only the driver: the rest is the set the recovery left.
                ASSERT_TRUE(folder.Set({{"p_driver.c", "third\r\n"}}).WriteAll(&error)) << error.toStdString();
                TFiles after = expected;
                after["p_driver.c"] = "third\r\n";
                EXPECT_EQ(folder.Contents(), after) << Describe(folder.Contents());
            } else {
                ASSERT_TRUE(TOutputSet::RecoverFolder(folder.Dir.path(), &error)) << error.toStdString();
                EXPECT_EQ(folder.Contents(), expected) << Describe(folder.Contents());
            }
        }
        EXPECT_TRUE(finished);
    }
}

// A recovery cut short is itself finished by the next one, whatever step either was cut at.
TEST(OutputCommit, ARecoveryCutShortIsFinishedByTheNext)
{
    for (int cut = 1;; ++cut) {
        TCommitFolder folder;
        folder.Put(OldSet);
        TCutter cutter;
        cutter.CutAtStep(cut);
        if (folder.Set(NewSet).WriteAll())
            break;
        const TFiles expected = folder.Expected(cutter);
        const TFiles cutState = folder.Contents();
        for (int again = 1;; ++again) {
            SCOPED_TRACE(testing::Message() << "commit cut at " << cut << ", recovery cut at " << again);
            // Each round starts from the folder as the cut commit left it.
            for (const QString& name : folder.Contents().keys())
                QFile::remove(folder.Path(name));
            folder.Put(cutState);
            cutter.CutAtStep(again);
            if (TOutputSet::RecoverFolder(folder.Dir.path()))
                break;
            cutter.CutAtStep(0);
            QString error;
            ASSERT_TRUE(TOutputSet::RecoverFolder(folder.Dir.path(), &error)) << error.toStdString();
            EXPECT_EQ(folder.Contents(), expected) << Describe(folder.Contents());
            ASSERT_LT(again, 100);
        }
        ASSERT_LT(cut, 200);
    }
}

// A failure (not a cut) at any write or replace puts every old file back and leaves nothing behind.
TEST(OutputCommit, AFailureAtAnyFilePutsTheOldSetBack)
{
    for (const char* step : {"write", "replace"}) {
        for (const QString& failing : NewSet.keys()) {
            SCOPED_TRACE(std::string(step) + " " + failing.toStdString());
            TCommitFolder folder;
            folder.Put(OldSet);
            TOutputSet::FailureHook = [&](const QString& s, const QString& path) {
                return s == QLatin1String(step) && path.endsWith(failing);
            };
            QString error;
            EXPECT_FALSE(folder.Set(NewSet).WriteAll(&error));
            TOutputSet::FailureHook = nullptr;
            EXPECT_TRUE(error.contains(failing)) << error.toStdString();
            EXPECT_EQ(folder.Contents(), OldSet) << Describe(folder.Contents());
        }
    }
}

// What a commit left when it was killed between its two renames: the events file set aside and missing,
// temporaries beside, and the temporaries of single writes. The old file goes back in its place; temporaries go;
// an old file beside its target stays (it may be the only copy of what the user wrote). Names of that shape
// without the program's mark are the user's: never touched, in the folder or below it.
TEST(OutputCommit, LeftoversWithoutAJournalAreTidiedAndAMissingFileComesBack)
{
    TCommitFolder folder;
    folder.Put({{"p_driver.c", "new driver\r\n"},
                {".p_driver.c.lumidesk.old", "old driver\r\n"},
                {".p_events_code.c.lumidesk.old", "mine\r\n"},
                {".p_events_code.c.lumidesk.old1", "mine, later\r\n"},
                {".p_events_code.c.lumidesk.tmp", "// Event Handlers\r\n"},
                {".p_main.c.lumidesk.tmp1", "x"},
                {"p_main.c.lumidesk-Ab12Cd.tmp", "x"},
                {".tmp", "not a side file"},
                {"notes.tmp", "the user's"},
                {".notes.tmp", "the user's"},
                {".config.old", "the user's"},
                {".p_driver.c.old", "the user's"}});
    ASSERT_TRUE(QDir().mkpath(folder.Path("History/Modified")));
    for (const char* name : {"History/Modified/.p_main.c.lumidesk.tmp", "History/Modified/p_main.c.lumidesk-Zz99zz.tmp",
                             "History/Modified/.notes.tmp", "History/Modified/.config.old"}) {
        QFile file(folder.Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    ASSERT_TRUE(TOutputSet::RecoverFolder(folder.Dir.path()));
    EXPECT_EQ(folder.Contents(), (TFiles{{"p_driver.c", "new driver\r\n"},
                                         {".p_driver.c.lumidesk.old", "old driver\r\n"},
                                         {"p_events_code.c", "mine, later\r\n"},
                                         {".p_events_code.c.lumidesk.old", "mine\r\n"},
                                         {".tmp", "not a side file"},
                                         {"notes.tmp", "the user's"},
                                         {".notes.tmp", "the user's"},
                                         {".config.old", "the user's"},
                                         {".p_driver.c.old", "the user's"}}))
        << Describe(folder.Contents());
    EXPECT_EQ(QDir(folder.Path("History/Modified")).entryList(QDir::Files | QDir::Hidden),
              (QStringList{".config.old", ".notes.tmp"}));
    EXPECT_FALSE(QFileInfo::exists(folder.Path("config")));
    // A folder that is not there is nothing to do.
    EXPECT_TRUE(TOutputSet::RecoverFolder(folder.Path("missing")));
}

// The journal is outside input: one that does not read whole, or names anything but the folder's own files and
// their side files, is set aside and nothing it names is touched.
TEST(OutputCommit, AJournalThatIsNotOneOfOursActsOnNothing)
{
    const QByteArray hash(64, 'a');
    const auto line = [&](const QByteArray& target, const QByteArray& temporary, const QByteArray& backup) {
        return target + '\t' + temporary + '\t' + backup + "\t3\t" + hash + '\n';
    };
    const struct {
        const char* Name;
        QByteArray Text;
    } cases[] = {
        {"no head", "end\n"},
        {"no end", "lumidesk commit 1\n" + line("a.c", ".a.c.tmp", ".a.c.old")},
        {"path in target", "lumidesk commit 1\n" + line("..%2Fout.c", "...%2Fout.c.tmp", "-") + "end\n"},
        {"dot dot", "lumidesk commit 1\n" + line("..", "....tmp", "-") + "end\n"},
        {"foreign temporary", "lumidesk commit 1\n" + line("a.c", "b.c", "-") + "end\n"},
        {"foreign backup", "lumidesk commit 1\n" + line("a.c", ".a.c.tmp", "b.c") + "end\n"},
        {"backslash", "lumidesk commit 1\n" + line("x%5Ca.c", ".x%5Ca.c.tmp", "-") + "end\n"},
        {"bad hash", "lumidesk commit 1\na.c\t.a.c.tmp\t-\t3\tzz\nend\n"},
        {"too large", "lumidesk commit 1\n" + QByteArray(300 * 1024, 'x') + "\nend\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir outer;
        const QString inner = outer.filePath("code");
        ASSERT_TRUE(QDir().mkpath(inner));
        {
            QFile out(outer.filePath("out.c"));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("outside");
        }
        const TFiles inside{{"a.c", "aaa"}, {"b.c", "bbb"}};
        for (auto it = inside.cbegin(); it != inside.cend(); ++it) {
            QFile file(inner + u'/' + it.key());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
        {
            QFile journal(inner + u'/' + TOutputSet::JournalName);
            ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
            journal.write(c.Text);
        }
        ASSERT_TRUE(TOutputSet::RecoverFolder(inner));
        EXPECT_FALSE(QFileInfo::exists(inner + u'/' + TOutputSet::JournalName));
        EXPECT_EQ(ReadAll(inner + "/a.c"), "aaa");
        EXPECT_EQ(ReadAll(inner + "/b.c"), "bbb");
        EXPECT_EQ(ReadAll(outer.filePath("out.c")), "outside");
    }
}

// A commit cut after its journal stood is finished forward when the new file matches the journal's digest, the
// digest of this version (BLAKE2b) or of journals left by earlier ones (SHA-256); any other digest takes it back.
TEST(OutputCommit, AJournalIsFinishedByEitherDigestOfTheNewFile)
{
    const QByteArray fresh = "new driver\r\n";
    const struct {
        const char* Name;
        QByteArray Digest;
        QByteArray Expected;
    } cases[] = {
        {"BLAKE2b", QCryptographicHash::hash(fresh, QCryptographicHash::Blake2b_256).toHex(), fresh},
        {"SHA-256", QCryptographicHash::hash(fresh, QCryptographicHash::Sha256).toHex(), fresh},
        {"another file's", QCryptographicHash::hash("old driver\r\n", QCryptographicHash::Sha256).toHex(), "old driver\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCommitFolder folder;
        folder.Put({{"p_driver.c", "old driver\r\n"}, {".p_driver.c.tmp", fresh}});
        QFile journal(folder.Path(TOutputSet::JournalName));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write("lumidesk commit 1\np_driver.c\t.p_driver.c.tmp\t.p_driver.c.old\t" + QByteArray::number(fresh.size())
                      + '\t' + c.Digest + "\nend\n");
        journal.close();
        ASSERT_TRUE(TOutputSet::RecoverFolder(folder.Dir.path()));
        EXPECT_EQ(folder.Contents(), TFiles({{"p_driver.c", c.Expected}})) << Describe(folder.Contents());
    }
}

// Files of several folders committed together under one: a cut at any step leaves every folder old or every
// folder new, never some of each, once the next opening (RecoverFolder of the common folder) has run.
TEST(OutputCommit, AJointCommitIsWholeAcrossItsFolders)
{
    const QStringList names{"out/p_driver.c", "History/Modified/p_driver.c", "History/Generated/p_driver.c"};
    for (int cut = 1;; ++cut) {
        SCOPED_TRACE(cut);
        QTemporaryDir dir;
        for (const QString& name : names) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(dir.filePath(name)).absolutePath()));
            QFile file(dir.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old " + name.toLatin1());
        }
        TOutputSet set;
        for (const QString& name : names)
            set.SetBytes(dir.filePath(name), "new " + name.toLatin1());
        set.CommitTogetherUnder(dir.path());
        TCutter cutter;
        cutter.CutAtStep(cut);
        const bool done = set.WriteAll();
        cutter.CutAtStep(0);
        QString error;
        ASSERT_TRUE(TOutputSet::RecoverFolder(dir.path(), &error)) << error.toStdString();
        QSet<QByteArray> ages;
        for (const QString& name : names)
            ages.insert(ReadAll(dir.filePath(name)).left(4));
        EXPECT_EQ(ages.size(), 1) << cutter.Seen.join(u'\n').toStdString();
        if (done) {
            EXPECT_EQ(ages, QSet<QByteArray>{"new "});
            break;
        }
        ASSERT_LT(cut, 200);
    }
}
