#pragma once
// The one codec for the program's text files: 8-bit Windows-1252, lines read with CR LF or LF and written
// with CR LF after every line.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

QString DecodeWin1252(const QByteArray& bytes);
// The same into out, whose memory is used again where it is large enough (a buffer that many texts are decoded
// into one after the other).
void DecodeWin1252(QByteArrayView bytes, QString& out);
// Encodes text; a character the code page cannot hold makes the result false and is listed in unencodable
// (the bytes then hold '?' in its place, for callers that only want a preview).
bool EncodeWin1252(const QString& text, QByteArray& bytes, QString* unencodable = nullptr);
bool IsWin1252Encodable(const QString& text);
// The byte of a character at or above 0x80 outside 0xA0..0xFF, or -1 when the code page has none.
int Win1252HighByte(char16_t c);
// The Windows-1252 byte of a character, or -1 when the code page has none.
inline int Win1252Byte(char16_t c)
{
    return c < 0x80 || (c >= 0xA0 && c <= 0xFF) ? int(c) : Win1252HighByte(c);
}

// Splits text into lines at CR LF, LF or a lone CR. A final line break does not make an empty last line.
QStringList SplitTextLines(const QString& text);
// Joins lines with CR LF after every line (so the text ends with CR LF when there is any line).
QString JoinLinesCRLF(const QStringList& lines);

bool ReadTextFileLines(const QString& path, QStringList& lines, QString* error = nullptr);
bool ReadTextFile(const QString& path, QString& text, QString* error = nullptr);
// Writes lines (CR LF after each) atomically; fails, writing nothing, when a character cannot be encoded.
bool WriteTextFileLines(const QString& path, const QStringList& lines, QString* error = nullptr);
bool WriteTextFile(const QString& path, const QString& text, QString* error = nullptr);
