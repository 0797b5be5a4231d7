#include "platform/ContentDigest.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace {

// Bytes no two pieces of which are alike.
QByteArray Bytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    quint32 x = 12345;
    for (char& c : bytes) {
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    return bytes;
}

// The file's bytes cut where the table says (empty parts among them).
QByteArrayList Parted(const QByteArray& bytes, const std::vector<qsizetype>& cuts)
{
    QByteArrayList parts;
    qsizetype from = 0;
    for (const qsizetype cut : cuts) {
        parts << bytes.mid(from, cut - from);
        from = cut;
    }
    parts << bytes.mid(from);
    return parts;
}

} // namespace

// A file written in parts has the digest of the same file read whole, whatever the parts and however they fall
// about the pieces that are hashed apart.
TEST(ContentDigest, TheSameBytesGiveTheSameDigestHoweverParted)
{
    constexpr qsizetype MiB = qsizetype(1) << 20;
    const QByteArray file = Bytes(3 * MiB + 4321);
    const QByteArray whole = FileDigest(file);
    const struct {
        const char* Name;
        std::vector<qsizetype> Cuts;
    } cases[] = {
        {"one part", {}},
        {"an empty part first and last", {0, 3 * MiB + 4321}},
        {"cut at the pieces' bounds", {MiB, 2 * MiB, 3 * MiB}},
        {"cut just before and after them", {MiB - 1, MiB + 1, 2 * MiB - 1, 3 * MiB + 1}},
        {"empty parts at a bound", {MiB, MiB, MiB, 2 * MiB + 7}},
        {"many small parts", {10, 20, 4096, 70000, 900000, 1500000, 2000000, 2000001, 3000000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QByteArrayList parts = Parted(file, c.Cuts);
        ASSERT_EQ(parts.join(), file);
        EXPECT_EQ(FileDigest(parts), whole);
    }
    // One byte changed in any piece, a byte more or less: another digest.
    for (const qsizetype at : {qsizetype(0), MiB - 1, MiB, 3 * MiB + 4320}) {
        QByteArray changed = file;
        changed[at] = char(changed[at] ^ 1);
        EXPECT_NE(FileDigest(changed), whole) << at;
    }
    EXPECT_NE(FileDigest(file.chopped(1)), whole);
    EXPECT_NE(FileDigest(file + '\0'), whole);
    // Small and empty files too.
    EXPECT_EQ(FileDigest(QByteArrayList{"ab", "", "c"}), FileDigest(QByteArray("abc")));
    EXPECT_NE(FileDigest(QByteArray("abc")), FileDigest(QByteArray("abd")));
    EXPECT_EQ(FileDigest(QByteArrayList()), FileDigest(QByteArray()));
    EXPECT_NE(FileDigest(QByteArray()), FileDigest(QByteArray(1, '\0')));
}

// A stored digest is recognised whether this version wrote it or an earlier one (SHA-256); another file's is not.
TEST(ContentDigest, AStoredDigestMatchesByEitherAlgorithm)
{
    const QByteArray bytes = Bytes(100000);
    EXPECT_EQ(ChangeDigest(bytes).size(), 64);
    EXPECT_TRUE(MatchesChangeDigest(bytes, ChangeDigest(bytes)));
    EXPECT_TRUE(MatchesChangeDigest(bytes, QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    EXPECT_FALSE(MatchesChangeDigest(bytes, ChangeDigest(bytes.chopped(1))));
    EXPECT_FALSE(MatchesChangeDigest(bytes, QByteArray()));
}

// The digests of several files at once are each file's own, whether two files share one buffer, hold equal bytes
// in two buffers, or differ only in their last byte (the one content hashed once must not stand for another).
TEST(ContentDigest, TheDigestsOfSeveralFilesAreEachFilesOwn)
{
    const QByteArray big = Bytes(300000);
    QByteArray lastByteChanged = big;
    lastByteChanged[lastByteChanged.size() - 1] = char(lastByteChanged.back() ^ 1);
    const QByteArray copy(big.constData(), big.size()); // equal bytes, another buffer
    const QByteArrayList contents{big, QByteArray(), lastByteChanged, big, copy, "a", QByteArray(), "b", big.chopped(1)};
    const QByteArrayList digests = ChangeDigests(contents);
    ASSERT_EQ(digests.size(), contents.size());
    for (qsizetype i = 0; i < contents.size(); ++i)
        EXPECT_EQ(digests[i], ChangeDigest(contents[i])) << i;
    EXPECT_TRUE(ChangeDigests({}).isEmpty());
}
