#pragma once
// Line hashes for comparing source lines: the CRC-32 (IEEE 802.3, reflected, initial value all ones, final
// complement) of the line's Windows-1252 bytes, with blanks and tabs removed and letters lower-cased when asked.
// Two lines that differ only in blanks, tabs or letter case hash alike; an empty line hashes to 0.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

quint32 HashLine(const QString& text, bool ignoreCase = true, bool ignoreBlanks = true);
// The same over the line's bytes as they stand in the file (Windows-1252).
quint32 HashLineBytes(const char* data, qsizetype length, bool ignoreCase = true, bool ignoreBlanks = true);
// One hash per line, both options on (as the merge compares).
std::vector<quint32> HashLines(const QStringList& lines);
