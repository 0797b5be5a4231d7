/*
 * Checks the low-level helpers for numbers, text and files: rounding, number formatting, the
 * Windows-1252 codec, line splitting, atomic writes, bounded reads and INI files. File tests work
 * in a QTemporaryDir, which removes its contents when the test ends, and compare exact bytes
 * because line breaks and encoding are part of the result. Failing calls are checked for their
 * return value, in many cases for an error text too, and for what they leave behind, such as the
 * old file or an emptied buffer.
 */
#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/Rounding.h"
#include "platform/TextCodec.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include <limits>

TEST(Rounding, HalvesGoToEven)
{
    // A tie goes to the even neighbour: 12.5 lies between 12 and 13 and gives 12, 13.5 gives 14.
    // The cases 2.4999 and 2.5001 show that only an exact half is a tie.
    struct Case { double in; int out; };
    const Case cases[] = {{12.5, 12}, {13.5, 14}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                          {2.4999, 2}, {2.5001, 3}, {-7.6, -8}, {0.0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
    // Casting NaN to int is undefined in C++, so the function has to catch it before it converts.
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

TEST(Rounding, DoublesUseDotAndRoundTrip)
{
    // German writes a decimal comma. With it as the default locale, a formatter or parser that
    // followed the user's locale would fail the checks below.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(FormatDouble(12.5), "12.5");
    EXPECT_EQ(FormatDouble(0.1), "0.1");
    EXPECT_EQ(FormatDouble(100), "100");
    // One third has no finite decimal form, so exact equality after the round trip needs enough
    // digits to pick out the same double.
    double third = 1.0 / 3.0;
    bool ok = false;
    EXPECT_EQ(ParseDouble(FormatDouble(third), &ok), third);
    EXPECT_TRUE(ok);
    ParseDouble("1,5", &ok);
    EXPECT_FALSE(ok);
    // The default locale belongs to the whole process and must be put back for later tests. The
    // checks above are EXPECT, not ASSERT, so this line is reached even when one fails.
    QLocale::setDefault(QLocale::c());
}

TEST(TextCodec, Windows1252BothWays)
{
    // The length is given explicitly. Byte 0x80 is the euro sign and 0x9F is U+0178, while 0x81
    // has no character in the code page and passes through as U+0081, so that it can be written
    // back unchanged.
    QByteArray bytes("\x80\x9F\xE9\x41\x81", 5);
    QString text = DecodeWin1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("\u20AC\u0178\u00E9A") + QChar(0x81));
    QByteArray back;
    EXPECT_TRUE(EncodeWin1252(text, back));
    EXPECT_EQ(back, bytes);

    QString bad;
    // U+4E2D has no byte in Windows-1252. The encoder fails instead of substituting a character,
    // and names the offender through the last argument.
    EXPECT_FALSE(EncodeWin1252(QString::fromUtf8("a\u4E2Db"), back, &bad));
    EXPECT_EQ(bad, QString::fromUtf8("\u4E2D"));
}

TEST(TextCodec, HighBytesDecodeWherePlainRunsAreWidenedWhole)
{
    // A byte of the upper half at, before and after the edges of the runs the decoder widens at once.
    const struct {
        char Byte;
        char16_t Character;
    } highs[] = {{'\x80', 0x20AC}, {'\x9D', 0x009D}, {'\xE9', 0x00E9}, {'\xFF', 0x00FF}, {'\x7F', 0x007F}};
    // The sizes lie on and around 32 and 64, so that both full runs and leftover tails are
    // decoded.
    for (const qsizetype size : {1, 31, 32, 33, 64, 65, 100}) {
        for (const qsizetype at : {qsizetype(0), qsizetype(30), qsizetype(31), qsizetype(32), qsizetype(33),
                                   qsizetype(63), qsizetype(64), size - 1}) {
            // Fixed positions beyond a short input are skipped. For size 1 only position 0
            // remains, tried twice because size - 1 is also 0.
            if (at < 0 || at >= size)
                continue;
            for (const auto& high : highs) {
                QByteArray bytes(size, 'a');
                // Cycling letters make a shifted, repeated or lost run visible, which a string of
                // equal letters would hide.
                for (qsizetype i = 0; i < size; ++i)
                    bytes[i] = char('A' + i % 26);
                bytes[at] = high.Byte;
                // Latin-1 maps each byte to the same code point, so only the one high character
                // has to be set by hand.
                QString expected = QString::fromLatin1(bytes);
                expected[at] = QChar(high.Character);
                EXPECT_EQ(DecodeWin1252(bytes), expected) << size << " " << at << " " << int(high.Character);
            }
        }
    }
    EXPECT_EQ(DecodeWin1252(QByteArray()), QString());
}

TEST(TextCodec, LinesReadWithAnyBreakAndWrittenWithCrLf)
{
    EXPECT_EQ(SplitTextLines("a\r\nb\nc"), (QStringList{"a", "b", "c"}));
    // A break ends a line and does not start another after it: the two breaks here give "a" and
    // one empty line, not three lines. JoinLinesCRLF is the inverse and puts a break after the
    // last line too.
    EXPECT_EQ(SplitTextLines("a\r\n\r\n"), (QStringList{"a", ""}));
    EXPECT_EQ(SplitTextLines(""), QStringList{});
    EXPECT_EQ(JoinLinesCRLF({"a", ""}), "a\r\n\r\n");

    QTemporaryDir dir;
    QString path = dir.filePath("t.txt");
    ASSERT_TRUE(WriteTextFileLines(path, {"x", "\u00E9"}));
    EXPECT_EQ(ReadAll(path), QByteArray("x\r\n\xE9\r\n"));
    QString error;
    // The text cannot be encoded, and this has to be found before the existing file is replaced.
    EXPECT_FALSE(WriteTextFileLines(path, {QString::fromUtf8("\u4E2D")}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(path), QByteArray("x\r\n\xE9\r\n")) << "a failed write keeps the old file";
}

TEST(AtomicFile, FailedWriteKeepsOldFile)
{
    QTemporaryDir dir;
    QString path = dir.filePath("f.bin");
    ASSERT_TRUE(WriteFileAtomic(path, "old"));
    QString error;
    // The writer does not create missing parent folders; it fails with an error text.
    EXPECT_FALSE(WriteFileAtomic(dir.filePath("missing/f.bin"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    // A read-only folder refuses the temporary file; the old file stays (root ignores permissions).
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    bool written = WriteFileAtomic(path, "new");
    // Write permission has to come back, or the temporary folder could not delete its contents.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadAll(path), written ? QByteArray("new") : QByteArray("old"));
}

TEST(AtomicFile, ReplacingKeepsModeAndLinksAndLeavesNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.lmdk");
    ASSERT_TRUE(WriteFileAtomic(path, "one"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(WriteFileAtomic(path, "two"));
    // The mask keeps Qt's owner, group and other bits and leaves out 0x0700, the bits for the
    // current user, which repeat rights already covered by the others.
    EXPECT_EQ(int(QFile::permissions(path)) & 0x7077, int(QFile::ReadOwner | QFile::WriteOwner));
    // A link to the project stays a link; the file it names gets the new text.
    const QString link = dir.filePath("link.lmdk");
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(WriteFileAtomic(link, "three"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(path), QByteArray("three"));
    // The two entries are the project and its link. Hidden files are listed as well, so a leftover
    // temporary would raise the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

TEST(AtomicFile, PartsAreWrittenOneAfterTheOther)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.lmdk");
    // At 307203 bytes this part is no round multiple of a block, and it stands between empty
    // parts, which must add nothing.
    const QByteArray large(300 * 1024 + 3, 'L');
    ASSERT_TRUE(WriteFileAtomic(path, QByteArrayList{"one ", {}, large, "", "three"}));
    EXPECT_EQ(ReadAll(path), "one " + large + "three");
    // An empty list still replaces the file and leaves it with no bytes.
    ASSERT_TRUE(WriteFileAtomic(path, QByteArrayList{}));
    EXPECT_EQ(ReadAll(path), QByteArray());
    QString error;
    EXPECT_FALSE(WriteFileAtomic(dir.filePath("missing/p.lmdk"), QByteArrayList{"a", "b"}, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(AtomicFile, OnlyTheWritersOwnStaleTemporariesAreRemoved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.lmdk");
    ASSERT_TRUE(WriteFileAtomic(path, "project"));
    // What a save killed at its rename leaves, beside files of the user's that look alike.
    const QStringList stale = {"p.lmdk.lumidesk-a1B2c3.tmp", "p.lmdk.lumidesk-ZZZZZZ.tmp"};
    // Each name misses the pattern in one way: no marker, three characters in place of six,
    // another file's name, text after .tmp, or an extra letter in front.
    const QStringList kept = {"p.lmdk.backup", "p.lmdk.lumidesk-abc.tmp", "q.lmdk.lumidesk-a1B2c3.tmp",
                              "p.lmdk.lumidesk-a1B2c3.tmp.old", "xp.lmdk.lumidesk-a1B2c3.tmp"};
    for (const QString& name : stale + kept)
        ASSERT_TRUE(WriteFileAtomic(dir.filePath(name), "x"));
    EXPECT_EQ(RemoveStaleTemporaries(path), 2);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList expected = kept + QStringList{"p.lmdk"};
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST(AtomicFile, ReadHoldsToItsLimitWithoutReservingIt)
{
    QTemporaryDir dir;
    const QString small = dir.filePath("small.bin"), big = dir.filePath("big.bin");
    ASSERT_TRUE(WriteFileAtomic(small, "12345"));
    QByteArray bigData(200 * 1024 + 7, 'b');
    // One odd byte in the middle of the 204807 would show pieces joined in the wrong order.
    bigData[100000] = 'x';
    ASSERT_TRUE(WriteFileAtomic(big, bigData));
    QByteArray data;
    QString error;
    // A limit far beyond what memory holds reads a small file as it is (nothing of the limit is reserved).
    ASSERT_TRUE(ReadFileBytes(small, data, &error, std::numeric_limits<qint64>::max() / 2)) << error.toStdString();
    EXPECT_EQ(data, QByteArray("12345"));
    // The limit is inclusive: five bytes pass with 5 and fail with 4. The failed read also empties
    // the buffer, which still held the bytes of the read before.
    EXPECT_TRUE(ReadFileBytes(small, data, &error, 5));
    EXPECT_FALSE(ReadFileBytes(small, data, &error, 4));
    EXPECT_TRUE(data.isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // A file of many pieces comes whole.
    ASSERT_TRUE(ReadFileBytes(big, data));
    EXPECT_EQ(data, bigData);
    // A file that reports no size still honours the limit.
    if (QFile::exists("/proc/self/status")) {
        // Linux reports size 0 for such files, so the reader has to go on to the end of the data
        // and count what really arrives against the limit.
        EXPECT_TRUE(ReadFileBytes("/proc/self/status", data));
        EXPECT_FALSE(data.isEmpty());
        EXPECT_FALSE(ReadFileBytes("/proc/self/status", data, &error, 10));
    }
}

TEST(IniFile, WindowsSemantics)
{
    TIniFile ini;
    // Mixed line breaks, blanks around the equals sign and a trailing blank are all input that the
    // reads below must see through.
    ini.SetText("; comment\r\n[Main]\r\nKey = Value \r\nNum=12\nBad=abc\n[Other]\nx=1\n");
    EXPECT_EQ(ini.ReadString("main", "KEY"), "Value");
    EXPECT_EQ(ini.ReadInteger("MAIN", "num", 0), 12);
    EXPECT_EQ(ini.ReadInteger("Main", "Bad", 7), 7);
    EXPECT_TRUE(ini.ReadBool("Other", "x", false));
    EXPECT_TRUE(ini.ReadBool("Other", "missing", true));
    EXPECT_EQ(ini.ReadString("Main", "none", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadSection("Main"), (QStringList{"Key", "Num", "Bad"}));
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Main", "Other"}));

    ini.WriteString("MAIN", "new", "v=w"); // no quoting or escaping
    ini.WriteBool("Third", "B", true);
    // Writing normalizes the text: breaks become CRLF and the blanks around Key and Value go,
    // while the comment stays. The new key lands at the end of the existing [Main] although it was
    // addressed as MAIN, and a new section goes to the end of the file.
    EXPECT_EQ(ini.Text(), "; comment\r\n[Main]\r\nKey=Value\r\nNum=12\r\nBad=abc\r\nnew=v=w\r\n[Other]\r\nx=1\r\n"
                          "[Third]\r\nB=1\r\n");
    ini.DeleteKey("main", "num");
    ini.EraseSection("other");
    EXPECT_FALSE(ini.ValueExists("Main", "Num"));
    EXPECT_FALSE(ini.SectionExists("Other"));
}

TEST(IniFile, WritesThroughOrOnUpdate)
{
    QTemporaryDir dir;
    QString path = dir.filePath("s.ini");
    {
        TIniFile ini(path);
        // A missing file is no error: Loaded() is false, and the later write creates the file.
        EXPECT_FALSE(ini.Loaded());
        ini.WriteString("S", "a", "1");
    }
    EXPECT_EQ(ReadAll(path), QByteArray("[S]\r\na=1\r\n"));
    TIniFile ini(path);
    // Without automatic flushing a write changes memory only. The file keeps its old bytes until
    // UpdateFile.
    ini.SetAutoFlush(false);
    ini.WriteString("S", "b", "2");
    EXPECT_EQ(ReadAll(path), QByteArray("[S]\r\na=1\r\n"));
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadAll(path), QByteArray("[S]\r\na=1\r\nb=2\r\n"));
}

namespace {
// A device that fills up as a disk does: it takes part of a write, then refuses with the system's error code and
// records no text of its own.
class TFillingDevice : public QIODevice {
public:
    // Opens itself, because QIODevice refuses writes on a device that is not open.
    explicit TFillingDevice(qint64 room) : FRoom(room) { open(QIODevice::WriteOnly); }
    QByteArray Data;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // Takes only what still fits. With room for 1000 and 5000 bytes offered, the first call
        // takes 1000 and the next finds nothing left and fails.
        const qint64 take = qMin(size, FRoom - qint64(Data.size()));
        if (take <= 0) {
            // Set directly before the return, so that the caller finds this code and not one left
            // by an earlier call.
            errno = ENOSPC;
            return -1;
        }
        Data.append(data, take);
        return take;
    }

private:
    // The total capacity, not the remaining room, which is worked out from the size of Data.
    qint64 FRoom;
};
} // namespace

TEST(AtomicFile, ADeviceThatFillsUpGivesTheSystemsReason)
{
    TFillingDevice device(1000);
    QString error;
    // A short write is not yet a failure: WriteWhole has to offer the rest again, and only that
    // attempt brings the error. Its text must come from errno, as the device sets none.
    EXPECT_FALSE(WriteWhole(device, QByteArray(5000, 'x'), &error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    EXPECT_EQ(device.Data.size(), 1000);
    // With room enough every byte arrives, even when the device takes them in pieces.
    TFillingDevice roomy(10000);
    EXPECT_TRUE(WriteWhole(roomy, QByteArray(5000, 'y'), &error));
    EXPECT_EQ(roomy.Data, QByteArray(5000, 'y'));
}
