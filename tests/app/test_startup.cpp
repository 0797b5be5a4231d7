// Single-instance decisions and the hand-over block, without a second process.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/FileUtils.h"
#include "app/StartUp.h"
#include "support/TestSupport.h"

namespace {
// What the running window received; kept by the finder, since the window ends with the decision.
struct TReceived {
    QList<QByteArray> Blocks;
    QList<quint32> Tags;
    int Activations = 0;
};

// Stands in for the running instance's window: it notes what it is sent and replies with the
// answer chosen by the test case.
struct TFakeWindow : IInstanceWindow {
    TFakeWindow(TReceived& received, int answer) : Received(received), AnswerWith(answer) {}
    // A reference into the finder, which therefore has to outlive the window; the test can still
    // read the record after the window is destroyed.
    TReceived& Received;
    int AnswerWith;
    int SendCopyData(quint32 tag, const QByteArray& block) override
    {
        Received.Tags << tag;
        Received.Blocks << block;
        return AnswerWith;
    }
    void SendActivate() override { ++Received.Activations; }
};

// Plays the search for a running instance. With Running false it returns null, as if this process
// were the first; otherwise the caller gets ownership of a new fake window that writes into
// Received.
struct TFakeFinder : IInstanceFinder {
    bool Running = false;
    int AnswerWith = 1;
    bool Found = false;
    TReceived Received;
    QString AskedFor;
    std::unique_ptr<IInstanceWindow> FindWindow(const QString& className) override
    {
        // Noted before the Running check, so the class name can be verified even when no window is
        // found.
        AskedFor = className;
        if (!Running)
            return nullptr;
        Found = true;
        return std::make_unique<TFakeWindow>(Received, AnswerWith);
    }
};
} // namespace

TEST(HandOverBlock, ParametersEachEndWithZeroAndOneMoreZeroCloses)
{
    // The length is given because the text contains zero bytes: "ab", zero, "c", zero and the
    // closing zero make 6. Without it the array would stop after "ab".
    EXPECT_EQ(BuildHandOverBlock({QStringLiteral("ab"), QStringLiteral("c")}), QByteArray("ab\0c\0\0", 6));
    // With no parameters only the closing zero is left.
    EXPECT_EQ(BuildHandOverBlock({}), QByteArray(1, '\0'));
    EXPECT_EQ(FirstHandOverText(QByteArray("ab\0c\0\0", 6)), QStringLiteral("ab"));
    EXPECT_EQ(FirstHandOverText(QByteArray("abc")), QStringLiteral("abc")); // no terminator: whole block
    EXPECT_EQ(FirstHandOverText(QByteArray()), QString());
}

TEST(HandOverBlock, NonAsciiPathSurvivesTheRoundTrip)
{
    // Building and reading must agree on an encoding that can hold these letters, or the receiver
    // would look for a different file.
    QString path = QStringLiteral("/tmp/Pr\u00f6jekt \u00e9t\u00e9/x.lmdk");
    EXPECT_EQ(FirstHandOverText(BuildHandOverBlock({path, QStringLiteral("y")})), path);
}

// The decision table: running instance, parameters, answer -> this process ends?, block sent?, activation sent?
TEST(StartUpDecision, Table)
{
    struct Case {
        bool running;
        QStringList params;
        int answer;
        bool ends;
        int blocks;
        int activations;
    };
    const QStringList one{QStringLiteral("a.lmdk")};
    // Without parameters there is nothing to hand over, so the running window is only activated.
    // With parameters the block goes first, and just the answer 1 leads to activation and ends
    // this process; after 0 or 2 it carries on by itself, without activating the other window.
    const Case cases[] = {
        {false, {}, 1, false, 0, 0},
        {false, one, 1, false, 0, 0},
        {true, {}, 1, true, 0, 1},
        {true, one, 1, true, 1, 1},
        {true, one, 0, false, 1, 0},
        {true, one, 2, false, 1, 0},
    };
    for (const Case& c : cases) {
        TFakeFinder finder;
        finder.Running = c.running;
        finder.AnswerWith = c.answer;
        bool ends = ActivateRunningInstance(finder, InstanceClassName, c.params);
        SCOPED_TRACE(testing::Message() << "running " << c.running << " params " << c.params.size() << " answer " << c.answer);
        EXPECT_EQ(ends, c.ends);
        // The name is spelled out here instead of using InstanceClassName, so a change to that
        // constant makes the test fail.
        EXPECT_EQ(finder.AskedFor, QStringLiteral("Korvanta.Lumidesk"));
        if (c.running) {
            EXPECT_TRUE(finder.Found);
            EXPECT_EQ(finder.Received.Blocks.size(), c.blocks);
            EXPECT_EQ(finder.Received.Activations, c.activations);
            // front() needs a non-empty list, so tag and content are compared only in the rows
            // that expect a block.
            if (c.blocks) {
                EXPECT_EQ(finder.Received.Tags.front(), HandOverTag);
                EXPECT_EQ(finder.Received.Blocks.front(), BuildHandOverBlock(c.params));
            }
        }
    }
}

// The dot belongs to the result, so a name ending in a dot gives "." and not an empty text. A dot
// in a folder name doesn't count.
TEST(ExtractFileExt, FromTheLastDotOfTheFileName)
{
    EXPECT_EQ(ExtractFileExt(QStringLiteral("/a/b.lmdk")), QStringLiteral(".lmdk"));
    EXPECT_EQ(ExtractFileExt(QStringLiteral("/a/b.tar.lmdk")), QStringLiteral(".lmdk"));
    EXPECT_EQ(ExtractFileExt(QStringLiteral("/a.lmdk/b")), QString());
    EXPECT_EQ(ExtractFileExt(QStringLiteral("noext")), QString());
    EXPECT_EQ(ExtractFileExt(QStringLiteral("b.")), QStringLiteral("."));
}

TEST(ReceiveHandOver, OpensOnlyAnExistingLmdkNamedFirst)
{
    QTemporaryDir dir;
    // Creates a one-byte file and returns its full path; the file is closed when the lambda
    // returns, before ReceiveHandOver looks for it.
    auto make = [&](const QString& name) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return dir.filePath(name);
    };
    const QString project = make(QStringLiteral("p.lmdk"));
    const QString second = make(QStringLiteral("q.lmdk"));
    const QString capitals = make(QStringLiteral("P.LMDK"));
    const QString text = make(QStringLiteral("notes.txt"));
    // A folder with the right ending, to show that existing under that name is not enough.
    QDir(dir.path()).mkdir(QStringLiteral("folder.lmdk"));
    struct Case {
        quint32 tag;
        QStringList params;
        int answer;
        QString opened;
    };
    // The answer depends on the tag alone: a block with HandOverTag gets 1 even if nothing is
    // opened, which in ActivateRunningInstance lets the sender end. An unknown tag gets 0 and its
    // file stays unopened. Only the first parameter counts, and the ending is compared with case,
    // so P.LMDK is not opened.
    const Case cases[] = {
        {HandOverTag, {project}, 1, project},
        {HandOverTag, {project, second}, 1, project},
        {HandOverTag, {capitals}, 1, QString()},
        {HandOverTag, {text}, 1, QString()},
        {HandOverTag, {dir.filePath(QStringLiteral("missing.lmdk"))}, 1, QString()},
        {HandOverTag, {dir.filePath(QStringLiteral("folder.lmdk"))}, 1, QString()},
        {HandOverTag, {}, 1, QString()},
        {0x12345678u, {project}, 0, QString()},
    };
    for (const Case& c : cases) {
        QStringList opened;
        int answer = ReceiveHandOver(c.tag, BuildHandOverBlock(c.params), [&](const QString& f) { opened << f; });
        SCOPED_TRACE(c.params.join(u',').toStdString());
        EXPECT_EQ(answer, c.answer);
        // Comparing whole lists also checks the number of calls: one for an accepted file, none
        // where the case leaves opened empty.
        EXPECT_EQ(opened, c.opened.isEmpty() ? QStringList() : QStringList{c.opened});
    }
}
