/*
 * Hashes bytes to notice changes and spreads the work over threads. Both threaded functions work
 * alike: the job is cut into numbered items, each thread keeps taking the next number from a
 * shared TWorkItems and writes its result into the slot of that number. The slots exist before the
 * threads start, so no lock is needed and the result does not depend on which thread finishes
 * first.
 */
#include "platform/ContentDigest.h"

#include "platform/Threads.h"

#include <QCryptographicHash>

#include <algorithm>
#include <vector>

namespace {

// Large enough that the threads' start costs little against a piece, small enough that a file of a few
// megabytes is shared out over several threads.
constexpr qsizetype PieceSize = qsizetype(1) << 20;
constexpr int MaxDigestThreads = 8;

} // namespace

QByteArray ChangeDigest(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Blake2b_256).toHex();
}

bool MatchesChangeDigest(const QByteArray& bytes, const QByteArray& digest)
{
    // The SHA-256 is computed only when the first comparison fails. toHex gives lower-case letters
    // and the comparison is byte for byte.
    return ChangeDigest(bytes) == digest || QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() == digest;
}

QByteArray FileDigest(const QByteArrayList& parts)
{
    // Where each part starts in the file.
    std::vector<qsizetype> starts;
    starts.reserve(size_t(parts.size()) + 1);
    qsizetype total = 0;
    for (const QByteArray& part : parts) {
        starts.push_back(total);
        total += part.size();
    }
    // Rounded up: 2.5 MiB gives 3 pieces. Without any bytes there is still one piece, the hash of
    // nothing.
    const qsizetype pieces = std::max<qsizetype>(1, (total + PieceSize - 1) / PieceSize);
    std::vector<QByteArray> digests(static_cast<size_t>(pieces));
    TWorkItems items(pieces);
    RunOnThreads(UsefulThreads(pieces, MaxDigestThreads), [&] {
        for (qsizetype n = 0; items.Take(n);) {
            QCryptographicHash hash(QCryptographicHash::Blake2b_256);
            qsizetype from = n * PieceSize;
            const qsizetype to = std::min(total, from + PieceSize);
            // The last part that starts at or before the piece (empty parts are passed over below).
            size_t p = size_t(std::upper_bound(starts.begin(), starts.end(), from) - starts.begin()) - 1;
            // A piece may span several parts. With parts of 600, 0 and 900 KiB, piece 0 takes 600
            // KiB from the first and 424 from the third; piece 1 starts at 1024 KiB, finds the
            // third part (start 600) and reads from offset 424. Without parts p wraps around, but
            // from equals to and the loop does not run.
            for (; from < to && p < starts.size(); ++p) {
                const QByteArray& part = parts[qsizetype(p)];
                const qsizetype offset = from - starts[p];
                const qsizetype length = std::min(to - from, part.size() - offset);
                if (length > 0) {
                    hash.addData(QByteArrayView(part.constData() + offset, length));
                    from += length;
                }
            }
            digests[size_t(n)] = hash.result();
        }
    });
    // The total length goes in first, as decimal text, then the raw piece digests in file order.
    QCryptographicHash whole(QCryptographicHash::Blake2b_256);
    whole.addData(QByteArray::number(total));
    for (const QByteArray& digest : digests)
        whole.addData(digest);
    return whole.result();
}

QByteArray FileDigest(const QByteArray& bytes)
{
    return FileDigest(QByteArrayList{bytes});
}

QByteArrayList ChangeDigests(const QByteArrayList& contents)
{
    // Each distinct content once: the same bytes (often one buffer) are given to several files.
    std::vector<qsizetype> sameAs(size_t(contents.size()));
    std::vector<qsizetype> distinct;
    for (qsizetype i = 0; i < contents.size(); ++i) {
        const QByteArray& bytes = contents[i];
        const auto first = std::find_if(distinct.begin(), distinct.end(), [&](qsizetype d) {
            const QByteArray& other = contents[d];
            return other.size() == bytes.size() && (other.constData() == bytes.constData() || other == bytes);
        });
        // For contents A, B, A this gives sameAs 0, 1, 0 and distinct 0, 1; the slot of the second
        // A in digests stays empty.
        sameAs[size_t(i)] = first == distinct.end() ? i : *first;
        if (first == distinct.end())
            distinct.push_back(i);
    }
    std::vector<QByteArray> digests(size_t(contents.size()));
    TWorkItems items(qsizetype(distinct.size()));
    RunOnThreads(UsefulThreads(qsizetype(distinct.size()), MaxDigestThreads), [&] {
        for (qsizetype n = 0; items.Take(n);) {
            const qsizetype i = distinct[size_t(n)];
            digests[size_t(i)] = ChangeDigest(contents[i]);
        }
    });
    QByteArrayList result;
    result.reserve(contents.size());
    for (qsizetype i = 0; i < contents.size(); ++i)
        result << digests[size_t(sameAs[size_t(i)])];
    return result;
}
