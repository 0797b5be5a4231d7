#include "editor/HashLine.h"

#include "platform/TextCodec.h"

#include <QHash>
#include <array>

namespace {

// For every option set, what each byte contributes: the byte to hash (lower-cased when asked) or -1 (a blank
// or tab that is skipped).
using TByteMap = std::array<qint16, 256>;

struct TTables {
    std::array<quint32, 256> Crc{};
    std::array<TByteMap, 4> Maps{};      // index: ignoreCase + 2 * ignoreBlanks
    std::array<qint16, 256> Latin1{};     // the byte of the characters U+0000 .. U+00FF (-1 when none)
    QHash<char16_t, quint8> Other;        // the bytes of the other characters of the code page

    TTables()
    {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            Crc[i] = c;
        }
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
        for (int options = 0; options < 4; ++options) {
            const bool ignoreCase = options & 1, ignoreBlanks = options & 2;
            for (int i = 0; i < 256; ++i) {
                qint16 b = qint16(i);
                if (ignoreCase) {
                    const int lower = ByteOf(decoded[i].toLower().unicode());
                    if (lower >= 0)
                        b = qint16(lower);
                }
                if (ignoreBlanks && (i == ' ' || i == '\t'))
                    b = -1;
                Maps[size_t(options)][size_t(i)] = b;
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
};

const TTables& Tables()
{
    static const TTables tables;
    return tables;
}

inline const TByteMap& MapFor(const TTables& t, bool ignoreCase, bool ignoreBlanks)
{
    return t.Maps[size_t((ignoreCase ? 1 : 0) + (ignoreBlanks ? 2 : 0))];
}

inline quint32 Step(const TTables& t, quint32 crc, quint8 b)
{
    return t.Crc[(crc ^ b) & 0xFF] ^ (crc >> 8);
}

} // namespace

quint32 HashLineBytes(const char* data, qsizetype length, bool ignoreCase, bool ignoreBlanks)
{
    const TTables& t = Tables();
    const TByteMap& map = MapFor(t, ignoreCase, ignoreBlanks);
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i) {
        const qint16 b = map[quint8(data[i])];
        if (b >= 0)
            crc = Step(t, crc, quint8(b));
    }
    return ~crc;
}

quint32 HashLine(const QString& text, bool ignoreCase, bool ignoreBlanks)
{
    const TTables& t = Tables();
    const TByteMap& map = MapFor(t, ignoreCase, ignoreBlanks);
    quint32 crc = 0xFFFFFFFFu;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        int byte = u < 0x100 ? t.Latin1[u] : t.ByteOf(u);
        if (byte < 0)
            byte = '?'; // a character the code page cannot hold is written as '?'
        const qint16 b = map[size_t(byte)];
        if (b >= 0)
            crc = Step(t, crc, quint8(b));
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
