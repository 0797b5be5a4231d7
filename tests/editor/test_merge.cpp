#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <random>
#include <unistd.h>

#include "editor/HashLine.h"
#include "editor/UnMerge.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestSupport.h"

TEST(HashLine, IgnoresBlanksTabsAndCase)
{
    EXPECT_EQ(HashLine("abc"), 0x352441C2u);
    EXPECT_EQ(HashLine("A B C"), 0x352441C2u);
    EXPECT_EQ(HashLine(""), 0u);
    EXPECT_EQ(HashLine("  \t "), 0u);
    for (const char* line : {"  int x = 1;", "INT X=1;", "\tint\tx=1;"})
        EXPECT_EQ(HashLine(line), 0x4880EE4Bu) << line;
    // Without the options the line is hashed as it stands.
    EXPECT_NE(HashLine("A B C", false, false), 0x352441C2u);
    EXPECT_EQ(HashLine("A B C", false, false), HashLineBytes("A B C", 5, false, false));
    EXPECT_NE(HashLine("ABC", false, true), HashLine("abc", false, true));
    EXPECT_EQ(HashLine("A B C", true, false), HashLine("a b c", false, false));
    // The code page's letters beyond ASCII are lower-cased too; the text hashes as its Windows-1252 bytes.
    EXPECT_EQ(HashLine(QString::fromUtf8("ÀÉŠŽŸ")), HashLine(QString::fromUtf8("àéšžÿ")));
    EXPECT_EQ(HashLine(QString::fromUtf8("é€"), false, false), HashLineBytes("\xE9\x80", 2, false, false));
    EXPECT_EQ(HashLineBytes("\xC9 \x8A", 3), HashLineBytes("\xE9\x9A", 2));
}

namespace {

// The hash as its definition reads, a byte at a time: blanks and tabs removed, letters lower-cased in the code
// page, then the bitwise CRC-32.
quint32 ReferenceHash(const QByteArray& line, bool ignoreCase, bool ignoreBlanks)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : line) {
        if (ignoreBlanks && (byte == ' ' || byte == '\t'))
            continue;
        QByteArray b(1, byte);
        if (ignoreCase) {
            QByteArray lower;
            if (EncodeWin1252(DecodeWin1252(b).toLower(), lower))
                b = lower;
        }
        crc ^= quint8(b[0]);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return ~crc;
}

class HashLineOptions : public testing::TestWithParam<std::pair<bool, bool>> {};

// Lines of every length up to past two of the hash's pieces: of every byte value with runs of blanks, and of
// mostly plain ASCII (whole words of it without a blank) in both letter cases.
TEST_P(HashLineOptions, MatchesTheBytewiseDefinition)
{
    const auto [ignoreCase, ignoreBlanks] = GetParam();
    std::mt19937 rng(7);
    auto pick = [&rng](int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); };
    for (int length = 0; length <= 600; ++length) {
        for (const bool plain : {false, true}) {
            QByteArray line(length, '\0');
            for (char& c : line) {
                const int kind = plain ? pick(0, 31) : pick(0, 3);
                c = kind == 0 ? ' ' : kind == 1 ? '\t' : kind == 2 || !plain ? char(pick(0, 255)) : char(pick(0x21, 0x7E));
            }
            SCOPED_TRACE(std::to_string(length) + (plain ? " plain" : ""));
            const quint32 expected = ReferenceHash(line, ignoreCase, ignoreBlanks);
            ASSERT_EQ(HashLineBytes(line.constData(), line.size(), ignoreCase, ignoreBlanks), expected);
            ASSERT_EQ(HashLine(DecodeWin1252(line), ignoreCase, ignoreBlanks), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HashLine, HashLineOptions,
                         testing::Values(std::pair(false, false), std::pair(true, false), std::pair(false, true),
                                         std::pair(true, true)));

// The bytes of a literal, NUL bytes included.
template <size_t N> QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, qsizetype(N) - 1);
}

// Line ends as the program's text files are read: CR, LF and CR LF each end a line.
struct TSplitCase {
    const char* Name;
    QByteArray Bytes;
};

class MergeLinesSplit : public testing::TestWithParam<TSplitCase> {};

TEST_P(MergeLinesSplit, AsTheTextReaderSplitsAndWritesBackWithCrLf)
{
    const QByteArray& bytes = GetParam().Bytes;
    TMergeLines lines;
    lines.SetBytes(bytes);
    const QStringList expected = SplitTextLines(DecodeWin1252(bytes));
    EXPECT_EQ(lines.Strings(), expected);
    EXPECT_EQ(lines.Hashes(), HashLines(expected));
    // The lines appended to a new side make exactly the file the text writer makes of them.
    TMergeLines out;
    for (qsizetype i = 0; i < lines.Count(); ++i)
        out.Append(lines.Line(i));
    QByteArray written;
    ASSERT_TRUE(EncodeWin1252(JoinLinesCRLF(expected), written));
    EXPECT_EQ(out.Bytes(), written);
    EXPECT_EQ(out.Strings(), expected);
    TMergeLines fromText;
    fromText.SetLines(expected);
    EXPECT_EQ(fromText.Bytes(), written);
}

INSTANTIATE_TEST_SUITE_P(
    MergeLines, MergeLinesSplit,
    testing::Values(TSplitCase{"Empty", QByteArray()}, TSplitCase{"CrLf", "a\r\nb\r\n"},
                    TSplitCase{"Lf", "a\nb\n"}, TSplitCase{"Cr", "a\rb\r"},
                    TSplitCase{"NoFinalBreak", "a\r\nb"}, TSplitCase{"CrBeforeCrLf", "a\r\r\nb"},
                    TSplitCase{"LfCr", "a\n\rb\n"}, TSplitCase{"OnlyBreaks", "\r\n\n\r\r\n"},
                    TSplitCase{"HighBytesAndNul", Bytes("\x80\x81 \xE9\0x\x9F\r\n\xFF")}),
    [](const testing::TestParamInfo<TSplitCase>& info) { return std::string(info.param.Name); });

QStringList L(const QString& commaSeparated)
{
    return commaSeparated.isEmpty() ? QStringList() : commaSeparated.split(',');
}

// One file's three versions in a temporary folder.
class TMergeFiles {
public:
    QString Old() const { return FDir.filePath("old.c"); }
    QString Modified() const { return FDir.filePath("modified.c"); }
    QString New() const { return FDir.filePath("new.c"); }

    void Write(const QString& path, const QStringList& lines) const { ASSERT_TRUE(WriteTextFileLines(path, lines)); }
    void Set(const char* oldLines, const char* modifiedLines, const char* newLines) const
    {
        if (oldLines)
            Write(Old(), L(oldLines));
        if (modifiedLines)
            Write(Modified(), L(modifiedLines));
        if (newLines)
            Write(New(), L(newLines));
    }
    static QStringList Read(const QString& path)
    {
        QStringList lines;
        EXPECT_TRUE(ReadTextFileLines(path, lines));
        return lines;
    }

private:
    QTemporaryDir FDir;
};

} // namespace

namespace {

struct TMergeCase {
    const char* Name;
    const char* Old; // nullptr: no old file
    const char* Modified;
    const char* New;
    const char* Output;         // the fresh file after the merge
    const char* ModifiedResult; // the user's copy after the merge
    bool Result;
    bool Changed;
};

const TMergeCase MergeCases[] = {
    // The user added a line where the fresh file kept the old lines.
    {"UserAddedALine", "a,b,c", "a,b,X,c", "a,b,c", "a,b,X,c", "a,b,X,c", true, true},
    // The user changed a line the fresh generation changed too: the file goes to the manual merge.
    {"BothChangedALine", "a,b,c", "a,b2,c", "a,n,c", "a,n,c", "a,b2,c", false, true},
    // The user changed a line the fresh generation left: still a manual merge.
    {"UserChangedAGeneratedLine", "a,b,c", "a,b2,c", "a,b,c", "a,b,c", "a,b2,c", false, true},
    // A deleted generated line comes back.
    {"DeletedGeneratedLineComesBack", "a,b,c", "a,c", "a,b,c", "a,b,c", "a,b,c", true, true},
    // No common ancestor: every differing line is the user's change.
    {"NoCommonAncestor", nullptr, "a,x,c", "a,b,c", "a,b,c", "a,x,c", false, false},
    // An added line at the end survives a change elsewhere.
    {"AddedLineAtTheEndSurvives", "a,b,c", "a,b,c,U", "a,n,c", "a,n,c,U", "a,n,c,U", true, true},
    // A line the previous generation had, the user kept and the fresh one dropped disappears.
    {"LineTheFreshGenerationDroppedGoes", "a,b,c", "a,b,c,U", "a,c", "a,c,U", "a,c,U", true, true},
    // A line the user added where the fresh generation added one: kept in the user's copy for the manual
    // merge (not dropped).
    {"BothAddedALineInOnePlace", "a,c", "a,X,c", "a,Y,c", "a,Y,c", "a,X,c", false, true},
    // A line the user changed whose generated line was dropped: kept in the user's copy likewise.
    {"UserChangedADroppedLine", "a,b,c", "a,X,c", "a,c", "a,c", "a,X,c", false, true},
    // Letter case and blanks are no change: the fresh line wins and nothing is written.
    {"CaseAndBlanksAreNoChange", "a,int x,c", "a,  INT X,c", "a,int y,c", "a,int y,c", "a,  INT X,c", true, false},
    // An empty previous generation: every line of the user's copy is the user's (here against fresh lines).
    {"EmptyPreviousGeneration", "", "X,Y", "a,n", "a,n", "X,Y", false, true},
    // The user changed nothing: nothing is written.
    {"UserChangedNothing", "a,b,c", "a,b,c", "a,n,c", "a,n,c", "a,b,c", true, false},
};

void PrintTo(const TMergeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class MergeThreeWayTable : public testing::TestWithParam<TMergeCase> {};

} // namespace

TEST_P(MergeThreeWayTable, MergesAsTheRowSays)
{
    const TMergeCase& c = GetParam();
    TMergeFiles files;
    files.Set(c.Old, c.Modified, c.New);
    TfrmMerge merge;
    bool changed = false;
    EXPECT_EQ(merge.MergeThreeWay(files.Old(), files.Modified(), files.New(), changed), c.Result);
    EXPECT_EQ(changed, c.Changed);
    EXPECT_EQ(TMergeFiles::Read(files.New()), L(c.Output));
    EXPECT_EQ(TMergeFiles::Read(files.Modified()), L(c.ModifiedResult));
    EXPECT_TRUE(merge.LastError().isEmpty());
    // After a conflict NewDiff compares the user's copy with the fresh file, as the compare list shows it.
    if (!c.Result) {
        EXPECT_GT(merge.NewDiff().Count(), 0);
        EXPECT_LT(merge.NewDiff().MatchCount(), merge.NewDiff().Count());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, MergeThreeWayTable, testing::ValuesIn(MergeCases),
                         [](const testing::TestParamInfo<TMergeCase>& info) { return std::string(info.param.Name); });

// The merged files hold the lines' bytes as they were read (every byte value, the undefined ones of the code page
// too), each line ended by CR LF whatever ended it before.
TEST(MergeThreeWay, WritesTheLinesBytesAsReadWithCrLf)
{
    TMergeFiles files;
    auto write = [](const QString& path, const QByteArray& bytes) { ASSERT_TRUE(WriteFileAtomic(path, bytes)); };
    write(files.Old(), "a\r\n\xE9t\xE9\r\nc\r\n");
    write(files.Modified(), Bytes("a\n\xE9t\xE9\nU \x81\x9F\0z\rc"));
    write(files.New(), "N\xC0\r\na\r\n\xE9t\xE9\r\nc\r\n");
    TfrmMerge merge;
    bool changed = false;
    EXPECT_TRUE(merge.MergeThreeWay(files.Old(), files.Modified(), files.New(), changed));
    EXPECT_TRUE(changed);
    const QByteArray expected = Bytes("N\xC0\r\na\r\n\xE9t\xE9\r\nU \x81\x9F\0z\r\nc\r\n");
    EXPECT_EQ(ReadAll(files.New()), expected);
    EXPECT_EQ(ReadAll(files.Modified()), expected);
    EXPECT_EQ(merge.Out1(), SplitTextLines(DecodeWin1252(expected)));
    EXPECT_EQ(merge.Lines1(), merge.Lines2());
}

TEST(MergeThreeWay, WritesNothingWhenThereIsNothingToMerge)
{
    struct TCase {
        const char* Old;
        const char* Modified;
        const char* New;
    };
    const TCase cases[] = {
        {"a,b", "a,b", "a,n"},  // no user change
        {"a,b", "", "a,n"},     // empty user's copy
        {"a,b", nullptr, "a,n"} // no user's copy
    };
    for (const TCase& c : cases) {
        TMergeFiles files;
        files.Set(c.Old, c.Modified, c.New);
        const QByteArray newBefore = ReadAll(files.New());
        const QByteArray modifiedBefore = QFileInfo::exists(files.Modified()) ? ReadAll(files.Modified()) : "";
        TfrmMerge merge;
        bool changed = false;
        EXPECT_TRUE(merge.MergeThreeWay(files.Old(), files.Modified(), files.New(), changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(ReadAll(files.New()), newBefore);
        if (c.Modified) {
            EXPECT_EQ(ReadAll(files.Modified()), modifiedBefore);
        } else {
            EXPECT_FALSE(QFileInfo::exists(files.Modified()));
        }
    }
}

TEST(MergeThreeWay, MissingFreshFileIsNotCreated)
{
    TMergeFiles files;
    files.Set(nullptr, "a,b", nullptr);
    TfrmMerge merge;
    bool changed = false;
    EXPECT_TRUE(merge.MergeThreeWay(files.Old(), files.Modified(), files.New(), changed));
    EXPECT_FALSE(QFileInfo::exists(files.New()));
    EXPECT_EQ(TMergeFiles::Read(files.Modified()), L("a,b"));
}

TEST(MergeThreeWay, AFailedWriteIsReportedAndLosesNothing)
{
    TMergeFiles files;
    files.Set("a,b,c", "a,b,X,c", "a,b,c");
    bool result = true;
    TfrmMerge merge;
    {
        TReadOnlyFolder readOnly(QFileInfo(files.New()).absolutePath());
        if (!readOnly.Active())
            GTEST_SKIP() << "cannot make a folder read-only here";
        bool changed = false;
        result = merge.MergeThreeWay(files.Old(), files.Modified(), files.New(), changed);
    }
    EXPECT_FALSE(merge.LastError().isEmpty());
    // Nothing was replaced; the user's line is still in the user's copy and the file goes to the manual merge.
    EXPECT_EQ(TMergeFiles::Read(files.Modified()), L("a,b,X,c"));
    EXPECT_EQ(TMergeFiles::Read(files.New()), L("a,b,c"));
    EXPECT_FALSE(result);
}

TEST(MergeThreeWay, ACancelledComparisonWritesNothing)
{
    // Two copies without a common line need thousands of passes, so the callback runs and cancels.
    QStringList user, fresh;
    for (int i = 0; i < 6000; ++i) {
        user << "U" + QString::number(i);
        fresh << "N" + QString::number(i);
    }
    for (const bool withOld : {false, true}) {
        TMergeFiles files;
        if (withOld)
            files.Write(files.Old(), fresh);
        files.Write(files.Modified(), user);
        files.Write(files.New(), fresh);
        const QByteArray modifiedBefore = ReadAll(files.Modified()), newBefore = ReadAll(files.New());
        TfrmMerge merge;
        int calls = 0;
        merge.SetProcessMessages([&] {
            ++calls;
            merge.OldDiff().Cancel();
            merge.NewDiff().Cancel();
        });
        bool changed = false;
        EXPECT_TRUE(merge.MergeThreeWay(files.Old(), files.Modified(), files.New(), changed));
        EXPECT_GT(calls, 0);
        EXPECT_FALSE(changed);
        EXPECT_EQ(ReadAll(files.Modified()), modifiedBefore);
        EXPECT_EQ(ReadAll(files.New()), newBefore);
    }
}

TEST(MergeEngine, CompareStringsAndLoading)
{
    TfrmMerge merge;
    merge.CompareStrings(L("a,b,c"), L("a,B ,d"));
    ASSERT_EQ(merge.NewDiff().Count(), 3);
    EXPECT_EQ(merge.NewDiff().MatchCount(), 2);
    EXPECT_EQ(merge.NewDiff().Record(2).Kind, dkModify);
    merge.CompareStrings(L("a"), QStringList());
    EXPECT_EQ(merge.NewDiff().Count(), 0);

    TMergeFiles files;
    files.Set("x,y", nullptr, nullptr);
    EXPECT_TRUE(merge.LoadFirstFile(files.Old()));
    EXPECT_EQ(merge.Lines1(), L("x,y"));
    EXPECT_EQ(merge.Hashes1(), HashLines(L("x,y")));
    EXPECT_EQ(merge.FileName1(), files.Old());
    // A missing file changes nothing.
    EXPECT_TRUE(merge.LoadFirstFile(files.Modified()));
    EXPECT_EQ(merge.Lines1(), L("x,y"));
    EXPECT_EQ(merge.FileName1(), files.Old());
}

namespace {

// Random edits of the generated lines: user lines are "U<n>", fresh generated lines "N<n>", never repeated.
QStringList Edit(std::mt19937& rng, const QStringList& base, const QString& prefix, int& serial, bool allowAdds)
{
    QStringList out = base;
    const int edits = std::uniform_int_distribution<int>(0, 6)(rng);
    for (int e = 0; e < edits; ++e) {
        const int op = std::uniform_int_distribution<int>(0, allowAdds ? 2 : 0)(rng);
        const int at = std::uniform_int_distribution<int>(0, int(out.size()))(rng);
        if (op == 0 && !out.isEmpty())
            out.removeAt(std::min(at, int(out.size()) - 1));
        else if (op == 1)
            out.insert(at, prefix + QString::number(++serial));
        else if (op == 2 && !out.isEmpty())
            out[std::min(at, int(out.size()) - 1)] = prefix + QString::number(++serial);
    }
    return out;
}

bool IsSubsequence(const QStringList& part, const QStringList& whole)
{
    qsizetype j = 0;
    for (const QString& line : whole) {
        if (j < part.size() && part[j] == line)
            ++j;
    }
    return j == part.size();
}

} // namespace

TEST(MergeThreeWay, NeverLosesAUserLine)
{
    std::mt19937 rng(4242);
    QTemporaryDir dir;
    const QString oldPath = dir.filePath("o.c"), modifiedPath = dir.filePath("m.c"), newPath = dir.filePath("n.c");
    int serial = 0;
    for (int round = 0; round < 600; ++round) {
        QStringList old;
        const int length = std::uniform_int_distribution<int>(0, 14)(rng);
        for (int i = 0; i < length; ++i) {
            const int pick = std::uniform_int_distribution<int>(0, 9)(rng);
            old << (pick == 0 ? QString("}") : pick == 1 ? QString() : "g" + QString::number(i));
        }
        const QStringList user = Edit(rng, old, "U", serial, true);
        const QStringList fresh = Edit(rng, old, "N", serial, true);
        const bool withOld = round % 5 != 0;
        QFile::remove(oldPath);
        if (withOld) {
            ASSERT_TRUE(WriteTextFileLines(oldPath, old));
        }
        ASSERT_TRUE(WriteTextFileLines(modifiedPath, user));
        ASSERT_TRUE(WriteTextFileLines(newPath, fresh));

        TfrmMerge merge;
        bool changed = false;
        const bool merged = merge.MergeThreeWay(oldPath, modifiedPath, newPath, changed);
        const QStringList output = TMergeFiles::Read(newPath);
        const QStringList userCopy = TMergeFiles::Read(modifiedPath);
        SCOPED_TRACE(("round " + QString::number(round) + " old " + old.join('|') + " user " + user.join('|')
                      + " new " + fresh.join('|') + " out " + output.join('|') + " copy " + userCopy.join('|'))
                         .toStdString());
        ASSERT_TRUE(merge.LastError().isEmpty());
        // Every line the user added or changed is in the output, or in the user's copy with the file
        // listed for the manual merge.
        for (const QString& line : user) {
            if (!line.startsWith('U'))
                continue;
            ASSERT_TRUE(output.contains(line) || (!merged && userCopy.contains(line))) << line.toStdString();
        }
        // The fresh code is all there, in order (the user's lines only come in between).
        const bool untouched = withOld && !changed;
        ASSERT_TRUE(IsSubsequence(fresh, output));
        // A merge reported complete leaves both files alike (as lines are compared).
        if (merged && !untouched) {
            ASSERT_EQ(HashLines(output), HashLines(userCopy));
        }
    }
}
