#include "editor/HashLine.h"

#include "platform/TextCodec.h"

#include <QHash>
#include <array>

namespace {

struct TTables {
    std::array<quint32, 256> Crc{};
    std::array<quint8, 256> Lower{};  // the code page's lower-casing of each byte
    std::array<quint8, 128> Upper80{}; // the byte of the characters U+0080 .. U+00FF (0 when none)
    QHash<char16_t, quint8> Other;     // the bytes of the other characters of the code page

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
        for (int i = 0; i < 256 && i < decoded.size(); ++i) {
            const char16_t u = decoded[i].unicode();
            if (u >= 0x80 && u < 0x100)
                Upper80[u - 0x80] = quint8(i);
            else if (u >= 0x100)
                Other.insert(u, quint8(i));
        }
        for (int i = 0; i < 256; ++i) {
            Lower[size_t(i)] = quint8(i);
            if (i < decoded.size()) {
                const QChar lower = decoded[i].toLower();
                const int b = ByteOf(lower.unicode());
                if (b >= 0)
                    Lower[size_t(i)] = quint8(b);
            }
        }
    }

    // The code-page byte of a character; -1 when the code page has none.
    int ByteOf(char16_t u) const
    {
        if (u < 0x80)
            return int(u);
        if (u < 0x100 && Upper80[u - 0x80] != 0)
            return Upper80[u - 0x80];
        const auto it = Other.constFind(u);
        return it == Other.constEnd() ? -1 : int(*it);
    }
};

const TTables& Tables()
{
    static const TTables tables;
    return tables;
}

inline quint32 Step(const TTables& t, quint32 crc, quint8 b)
{
    return t.Crc[(crc ^ b) & 0xFF] ^ (crc >> 8);
}

} // namespace

quint32 HashLineBytes(const char* data, qsizetype length, bool ignoreCase, bool ignoreBlanks)
{
    const TTables& t = Tables();
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < length; ++i) {
        quint8 b = quint8(data[i]);
        if (ignoreBlanks && (b == ' ' || b == '\t'))
            continue;
        if (ignoreCase)
            b = t.Lower[b];
        crc = Step(t, crc, b);
    }
    return ~crc;
}

quint32 HashLine(const QString& text, bool ignoreCase, bool ignoreBlanks)
{
    const TTables& t = Tables();
    quint32 crc = 0xFFFFFFFFu;
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        int b = t.ByteOf(u);
        if (b < 0)
            b = '?'; // a character the code page cannot hold is written as '?'
        if (ignoreBlanks && (b == ' ' || b == '\t'))
            continue;
        if (ignoreCase)
            b = t.Lower[size_t(b)];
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
