/*
 * Parses INI text into a preamble and an ordered list of sections with their entries, and builds
 * the text again from them. Reads look only at memory. Each write or deletion that changes
 * something alters memory first and then calls Flush, which rewrites the whole file unless
 * automatic flushing is off. Lines that are not "key=value" keep their raw text, so comments and
 * blank lines survive the round trip.
 */
#include "platform/IniFile.h"

#include "platform/Rounding.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

// A missing or unreadable file leaves the object empty with FLoaded false; the name is kept, so a
// later write goes to that path.
TIniFile::TIniFile(const QString& fileName)
    : FFileName(fileName)
{
    QString text;
    if (QFileInfo::exists(fileName) && ReadTextFile(fileName, text)) {
        SetText(text);
        FLoaded = true;
    }
}

// Replaces what was held before and writes nothing to disk.
void TIniFile::SetText(const QString& text)
{
    FPreamble.clear();
    FSections.clear();
    const QStringList lines = SplitTextLines(text);
    Section* current = nullptr;
    for (const QString& line : lines) {
        QString t = line.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            QString name = t.mid(1, t.size() - 2).trimmed();
            Section* existing = FindSection(name);
            if (existing) {
                current = existing; // a repeated section adds to the first one
            } else {
                FSections.push_back(Section{name, {}});
                // Growing the vector can move the sections, so current is taken afresh after each
                // push_back.
                current = &FSections.back();
            }
            continue;
        }
        Entry e;
        e.raw = line;
        qsizetype eq = line.indexOf(u'=');
        // Splits at the first "=", so "a=b=c" gives key "a" and value "b=c". A line starting with
        // ";" or "=" keeps an empty key and is later written back from raw.
        if (eq > 0 && !t.startsWith(u';')) {
            e.key = line.left(eq).trimmed();
            e.value = line.mid(eq + 1).trimmed();
        }
        if (current)
            current->entries.push_back(e);
        else
            FPreamble.push_back(line);
    }
    FLoaded = true;
}

// Key lines are rebuilt without the blanks around "=", so "a = 1" comes back as "a=1".
QString TIniFile::Text() const
{
    QStringList lines;
    for (const QString& l : FPreamble)
        lines << l;
    for (const Section& s : FSections) {
        lines << QStringLiteral("[%1]").arg(s.name);
        for (const Entry& e : s.entries)
            lines << (e.key.isEmpty() ? e.raw : e.key + u'=' + e.value);
    }
    return JoinLinesCRLF(lines);
}

// The pointer leads into FSections and holds only until a section is added or erased.
TIniFile::Section* TIniFile::FindSection(const QString& name)
{
    for (Section& s : FSections)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

const TIniFile::Section* TIniFile::FindSection(const QString& name) const
{
    return const_cast<TIniFile*>(this)->FindSection(name);
}

// Without a file name there is nothing to write, which counts as success.
bool TIniFile::UpdateFile()
{
    if (FFileName.isEmpty())
        return true;
    FLastError.clear();
    return WriteTextFile(FFileName, Text(), &FLastError);
}

// With automatic flushing off, FWriteFailed keeps the result of the last real flush.
bool TIniFile::Flush()
{
    if (!FAutoFlush)
        return true;
    bool ok = UpdateFile();
    FWriteFailed = !ok;
    return ok;
}

// The first of duplicate keys wins. A key present with an empty value gives "", not the default.
QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Section* s = FindSection(section);
    if (!s)
        return defaultValue;
    for (const Entry& e : s->entries)
        if (!e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0)
            return e.value;
    return defaultValue;
}

// Takes decimal, "$1F" or "0x1F" (both 31). Missing, empty, malformed or overflowing values give
// the default: "12px" does not give 12.
int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    QString v = ReadString(section, key).trimmed();
    if (v.isEmpty())
        return defaultValue;
    bool ok = false;
    int result;
    if (v.startsWith(u'$'))
        result = v.mid(1).toInt(&ok, 16);
    else if (v.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        result = v.mid(2).toInt(&ok, 16);
    else
        result = v.toInt(&ok, 10);
    return ok ? result : defaultValue;
}

// The default passes through as 1 or 0, so text such as "True", which is no integer, also gives
// the default.
bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const
{
    QString v = ReadString(section, key).trimmed();
    bool ok = false;
    double d = ParseDouble(v, &ok);
    return ok ? d : defaultValue;
}

// An existing key keeps its spelling and place; a missing section is added at the end. If the
// flush fails, the new value still stays in memory.
bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Section* s = FindSection(section);
    if (!s) {
        FSections.push_back(Section{section, {}});
        s = &FSections.back();
    }
    bool found = false;
    for (Entry& e : s->entries) {
        if (!e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0) {
            e.value = value;
            found = true;
            break;
        }
    }
    if (!found) {
        Entry e;
        e.key = key;
        e.value = value;
        // New keys go after the last key line, before trailing blank lines of the section.
        auto it = s->entries.end();
        // Steps back over blank lines only: after "a=1", "", "" the new key lands directly below
        // "a=1", but a trailing comment line stops the search and stays above it.
        while (it != s->entries.begin() && (it - 1)->key.isEmpty() && (it - 1)->raw.trimmed().isEmpty())
            --it;
        s->entries.insert(it, e);
    }
    return Flush();
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    return WriteString(section, key, FormatDouble(value));
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    const Section* s = FindSection(section);
    if (!s)
        return false;
    for (const Entry& e : s->entries)
        if (!e.key.isEmpty() && e.key.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList TIniFile::ReadSections() const
{
    QStringList out;
    for (const Section& s : FSections)
        out << s.name;
    return out;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    QStringList out;
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                out << e.key;
    return out;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    QStringList out;
    if (const Section* s = FindSection(section))
        for (const Entry& e : s->entries)
            if (!e.key.isEmpty())
                out << e.key + u'=' + e.value;
    return out;
}

// Erasing invalidates the iterator, so the loop is left at once. An unknown section gives true
// without a write.
bool TIniFile::EraseSection(const QString& section)
{
    for (auto it = FSections.begin(); it != FSections.end(); ++it) {
        if (it->name.compare(section, Qt::CaseInsensitive) == 0) {
            FSections.erase(it);
            return Flush();
        }
    }
    return true;
}

// Removes the first match only; a later duplicate then becomes the one ReadString finds.
bool TIniFile::DeleteKey(const QString& section, const QString& key)
{
    Section* s = FindSection(section);
    if (!s)
        return true;
    for (auto it = s->entries.begin(); it != s->entries.end(); ++it) {
        if (!it->key.isEmpty() && it->key.compare(key, Qt::CaseInsensitive) == 0) {
            s->entries.erase(it);
            return Flush();
        }
    }
    return true;
}
