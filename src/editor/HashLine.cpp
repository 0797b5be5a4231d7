#include "editor/HashLine.h"

#include "platform/TextCodec.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// A line is hashed in pieces: its bytes are mapped (lower-cased when asked) and the skipped ones (blanks and tabs
// when asked) dropped into a small buffer, which the CRC then takes eight bytes at a time.
constexpr qsizetype PieceSize = 256;

// What a byte hashes as: the byte (lower-cased when asked) in the low eight bits, and bit 8 set when the byte is
// hashed at all (clear for a skipped blank or tab).
using TByteTable = std::array<quint16, 256>;
constexpr quint16 Kept = 0x100;

constexpr quint64 OneBytes = 0x0101010101010101ull;
constexpr quint64 HighBits = 0x8080808080808080ull;

// The high bit of every byte of a word that is not zero.
inline quint64 NonZeroBytes(quint64 word)
{
    return (((word & ~HighBits) + ~HighBits) | word) & HighBits;
}

struct TTables {
    // Crc[0] is the byte table of the reflected IEEE polynomial; Crc[k] advances a byte by k more zero bytes,
    // so eight table reads take eight bytes at once.
    std::array<std::array<quint32, 256>, 8> Crc{};
    // For every option set (index: ignoreCase + 2 * ignoreBlanks).
    std::array<TByteTable, 4> Map{};
    std::array<qint16, 256> Latin1{}; // the byte of the characters U+0000 .. U+00FF (-1 when none)
    QHash<char16_t, quint8> Other;    // the bytes of the other characters of the code page

    TTables()
    {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            Crc[0][i] = c;
        }
        for (size_t k = 1; k < Crc.size(); ++k)
            for (size_t i = 0; i < 256; ++i)
                Crc[k][i] = (Crc[k - 1][i] >> 8) ^ Crc[0][Crc[k - 1][i] & 0xFF];
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = char(i);
        const QString decoded = DecodeWin1252(all);
        Latin1.fill(-1);
        for (int i = 0; i < 256; ++i) {
            const char16_t u = decoded[i].unicode();
            if (u < 0x100)
                Latin1[u] = qint16(i);
            else
                Other.insert(u, quint8(i));
        }
        for (size_t options = 0; options < 4; ++options) {
            const bool ignoreCase = options & 1, ignoreBlanks = options & 2;
            for (int i = 0; i < 256; ++i) {
                int b = i;
                if (ignoreCase) {
                    const int lower = ByteOf(decoded[i].toLower().unicode());
                    if (lower >= 0)
                        b = lower;
                }
                const bool skipped = ignoreBlanks && (i == ' ' || i == '\t');
                Map[options][size_t(i)] = quint16(b | (skipped ? 0 : Kept));
            }
        }
    }

    // The code-page byte of a character; -1 when the code page has none.
    int ByteOf(char16_t u) const
    {
        if (u < 0x100)
            return Latin1[u];
        const auto it = Other.constFind(u);
        return it == Other.constEnd() ? -1 : int(*it);
    }

    // The CRC advanced over bytes as they stand.
    quint32 Update(quint32 crc, const quint8* p, qsizetype n) const
    {
        for (; n >= 8; p += 8, n -= 8) {
            quint32 lo, hi;
            std::memcpy(&lo, p, 4);
            std::memcpy(&hi, p + 4, 4);
            lo = qFromLittleEndian(lo) ^ crc;
            hi = qFromLittleEndian(hi);
            crc = Crc[7][lo & 0xFF] ^ Crc[6][(lo >> 8) & 0xFF] ^ Crc[5][(lo >> 16) & 0xFF] ^ Crc[4][lo >> 24]
                ^ Crc[3][hi & 0xFF] ^ Crc[2][(hi >> 8) & 0xFF] ^ Crc[1][(hi >> 16) & 0xFF] ^ Crc[0][hi >> 24];
        }
        for (; n > 0; ++p, --n)
            crc = Crc[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
        return crc;
    }

    // The CRC advanced over bytes mapped and filtered by one option set.
    quint32 UpdateMapped(quint32 crc, const quint8* p, qsizetype n, size_t options) const
    {
        const TByteTable& map = Map[options];
        const bool ignoreCase = options & 1, ignoreBlanks = options & 2;
        quint8 piece[PieceSize];
        while (n > 0) {
            const qsizetype take = std::min(n, PieceSize);
            qsizetype kept = 0;
            qsizetype i = 0;
            auto mapBytes = [&](qsizetype to) {
                for (; i < to; ++i) {
                    const quint16 b = map[p[i]];
                    piece[kept] = quint8(b);
                    kept += b >> 8;
                }
            };
            // Eight ASCII bytes at a time (most of a line of code): lower-cased in one go, and kept whole when
            // none is a blank.
            while (i + 8 <= take) {
                quint64 word;
                std::memcpy(&word, p + i, 8);
                word = qFromLittleEndian(word); // byte k of the line in bits 8k to 8k + 7
                if (word & HighBits) {
                    mapBytes(i + 8);
                    continue;
                }
                if (ignoreCase)
                    word |= ((word + 0x3F * OneBytes) & ~(word + 0x25 * OneBytes) & HighBits) >> 2; // 'A'..'Z'
                const quint64 keptBytes =
                    ignoreBlanks ? NonZeroBytes(word ^ (' ' * OneBytes)) & NonZeroBytes(word ^ ('\t' * OneBytes))
                                 : HighBits;
                if (keptBytes == HighBits) {
                    word = qToLittleEndian(word);
                    std::memcpy(piece + kept, &word, 8);
                    kept += 8;
                } else {
                    for (int k = 0; k < 64; k += 8) {
                        piece[kept] = quint8(word >> k);
                        kept += qsizetype((keptBytes >> (k + 7)) & 1);
                    }
                }
                i += 8;
            }
            mapBytes(take);
            crc = Update(crc, piece, kept);
            p += take;
            n -= take;
        }
        return crc;
    }
};

const TTables& Tables()
{
    static const TTables tables;
    return tables;
}

size_t OptionsIndex(bool ignoreCase, bool ignoreBlanks)
{
    return size_t((ignoreCase ? 1 : 0) + (ignoreBlanks ? 2 : 0));
}

} // namespace

quint32 HashLineBytes(const char* data, qsizetype length, bool ignoreCase, bool ignoreBlanks)
{
    const TTables& t = Tables();
    const auto* bytes = reinterpret_cast<const quint8*>(data);
    if (!ignoreCase && !ignoreBlanks)
        return ~t.Update(0xFFFFFFFFu, bytes, length);
    return ~t.UpdateMapped(0xFFFFFFFFu, bytes, length, OptionsIndex(ignoreCase, ignoreBlanks));
}

quint32 HashLine(const QString& text, bool ignoreCase, bool ignoreBlanks)
{
    // The text as its code-page bytes, a piece at a time.
    const TTables& t = Tables();
    const size_t options = OptionsIndex(ignoreCase, ignoreBlanks);
    quint8 piece[PieceSize];
    quint32 crc = 0xFFFFFFFFu;
    const QChar* chars = text.constData();
    for (qsizetype done = 0; done < text.size();) {
        const qsizetype take = std::min(text.size() - done, PieceSize);
        for (qsizetype i = 0; i < take; ++i) {
            const char16_t u = chars[done + i].unicode();
            const int byte = u < 0x100 ? t.Latin1[u] : t.ByteOf(u);
            piece[i] = quint8(byte < 0 ? '?' : byte); // a character the code page cannot hold is written as '?'
        }
        crc = t.UpdateMapped(crc, piece, take, options);
        done += take;
    }
    return ~crc;
}

std::vector<quint32> HashLines(const QStringList& lines)
{
    std::vector<quint32> hashes;
    hashes.reserve(size_t(lines.size()));
    for (const QString& line : lines)
        hashes.push_back(HashLine(line));
    return hashes;
}
