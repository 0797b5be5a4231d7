/*
 * Converts between Windows-1252 bytes and UTF-16 text, and reads and writes whole files on top of
 * that. Reading loads the bytes, decodes them and, if asked, splits them into lines; writing
 * joins, encodes and only then touches the file. One byte stands for one UTF-16 unit in both
 * directions, so buffers are sized once and decoded text encodes back to the same bytes.
 */
#include "platform/TextCodec.h"

#include "platform/AtomicFile.h"

#include <algorithm>


namespace {

// Bytes 0x80..0x9F of Windows-1252; 0 marks the five bytes the code page leaves undefined, which decode to
// the C1 control of the same value (as Windows does) and encode back to that byte.
const char16_t kHighTable[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString DecodeWin1252(const QByteArray& bytes)
{
    QString out;
    DecodeWin1252(QByteArrayView(bytes), out);
    return out;
}

void DecodeWin1252(QByteArrayView bytes, QString& out)
{
    const qsizetype size = bytes.size();
    // The size is final, one unit per byte, and must be set before the data pointer is taken,
    // because resizing may move the memory.
    out.resize(size);
    AdviseLargeBuffer(out.data(), size * qsizetype(sizeof(QChar)));
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const unsigned char*>(bytes.constData());
    // Runs of ASCII, most of any file, are widened a block at a time.
    constexpr qsizetype Block = 32;
    qsizetype i = 0;
    while (i < size) {
        if (size - i >= Block) {
            // ORing the 32 bytes leaves the top bit set if any of them is 0x80 or above, so one
            // test settles the whole block.
            unsigned char high = 0;
            for (qsizetype k = 0; k < Block; ++k)
                high |= src[i + k];
            if (high < 0x80) {
                for (qsizetype k = 0; k < Block; ++k)
                    dst[i + k] = src[i + k];
                i += Block;
                continue;
            }
        }
        // A block with a high byte, or a tail shorter than 32, goes byte by byte; the fast path is
        // tried again afterwards.
        const qsizetype end = std::min(size, i + Block);
        for (; i < end; ++i) {
            const unsigned char b = src[i];
            // Outside 0x80..0x9F the byte equals the character code, so 0xE9 becomes U+00E9.
            dst[i] = (b >= 0x80 && b <= 0x9F) ? kHighTable[b - 0x80] : char16_t(b);
        }
    }
}

int Win1252HighByte(char16_t c)
{
    // The position in the table gives the byte: U+20AC is entry 0 and returns 0x80.
    for (int k = 0; k < 32; ++k)
        if (kHighTable[k] == c)
            return 0x80 + k;
    return -1;
}

bool EncodeWin1252(const QString& text, QByteArray& bytes, QString* unencodable)
{
    const qsizetype n = text.size();
    bytes.resize(n);
    // Through plain pointers: a large generated file is mostly ASCII, one byte per character.
    const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
    char* dst = bytes.data();
    bool ok = true;
    // Works on UTF-16 units, so a character made of a surrogate pair becomes two '?'.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = src[i];
        if (c < 0x80) {
            dst[i] = static_cast<char>(c);
            continue;
        }
        int value = Win1252Byte(c);
        if (value < 0) {
            ok = false;
            // Each unit is listed once however often it occurs. The list is added to, not cleared
            // first.
            if (unencodable && !unencodable->contains(QChar(c)))
                unencodable->append(QChar(c));
            value = '?';
        }
        dst[i] = static_cast<char>(value);
    }
    return ok;
}

bool IsWin1252Encodable(const QString& text)
{
    QByteArray ignored;
    return EncodeWin1252(text, ignored);
}

QStringList SplitTextLines(const QString& text)
{
    QStringList lines;
    // An estimate that saves regrowing; text with lone CRs can hold more lines, and the list then
    // grows.
    lines.reserve(text.count(u'\n') + 1);
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // Steps over the LF of a CR LF pair, which would otherwise count as a second, empty
            // line.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Only text after the last break makes a further line: "a\nb" gives two lines, "a\n" one and
    // an empty text none.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QString JoinLinesCRLF(const QStringList& lines)
{
    QString out;
    qsizetype total = 0;
    // The 2 is for the CR LF added to each line.
    for (const QString& l : lines)
        total += l.size() + 2;
    out.reserve(total);
    for (const QString& l : lines) {
        out += l;
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool ReadTextFile(const QString& path, QString& text, QString* error)
{
    QByteArray bytes;
    // On failure text is left as it was.
    if (!ReadFileBytes(path, bytes, error))
        return false;
    text = DecodeWin1252(bytes);
    return true;
}

bool ReadTextFileLines(const QString& path, QStringList& lines, QString* error)
{
    QString text;
    if (!ReadTextFile(path, text, error))
        return false;
    lines = SplitTextLines(text);
    return true;
}

bool WriteTextFile(const QString& path, const QString& text, QString* error)
{
    QByteArray bytes;
    QString bad;
    if (!EncodeWin1252(text, bytes, &bad)) {
        if (error)
            *error = QStringLiteral("The text holds characters that cannot be saved in this file: %1").arg(bad);
        return false;
    }
    return WriteFileAtomic(path, bytes, error);
}

bool WriteTextFileLines(const QString& path, const QStringList& lines, QString* error)
{
    return WriteTextFile(path, JoinLinesCRLF(lines), error);
}
