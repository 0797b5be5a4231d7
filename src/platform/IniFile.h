#pragma once
// INI files with Windows semantics: sections and keys are found without regard to case, the order of sections
// and keys is kept (unknown ones survive a rewrite), values are taken as they stand (no quoting or escaping).
// Read with CR LF or LF, written with CR LF in Windows-1252, always whole through the atomic writer.
//
// By default every write goes to the file at once (as the classic INI file does); with SetAutoFlush(false)
// the writes stay in memory until UpdateFile().
#include <QString>
#include <QStringList>
#include <vector>

class TIniFile {
public:
    TIniFile() = default; // in memory, no file
    explicit TIniFile(const QString& fileName);

    const QString& FileName() const { return FFileName; }
    // Text of the file when it was read (or of SetText); false when the file could not be read.
    bool Loaded() const { return FLoaded; }
    void SetText(const QString& text);
    QString Text() const;

    void SetAutoFlush(bool on) { FAutoFlush = on; }
    bool AutoFlush() const { return FAutoFlush; }
    // Writes the whole file; false (with LastError) when it could not be written. The old file stays then.
    bool UpdateFile();
    const QString& LastError() const { return FLastError; }
    // Whether the last automatic flush of a write failed.
    bool WriteFailed() const { return FWriteFailed; }

    QString ReadString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    int ReadInteger(const QString& section, const QString& key, int defaultValue = 0) const;
    // Windows semantics: the value is read as an integer, non-zero is true; a bad value gives the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue = false) const;
    double ReadFloat(const QString& section, const QString& key, double defaultValue = 0.0) const;

    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value); // "1" / "0"
    bool WriteFloat(const QString& section, const QString& key, double value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& section) const;       // the keys, in order
    QStringList ReadSectionValues(const QString& section) const; // "key=value" lines, in order
    bool EraseSection(const QString& section);
    bool DeleteKey(const QString& section, const QString& key);

private:
    struct Entry {
        QString key;   // empty for a line that is not "key=value" (kept as it stands)
        QString value;
        QString raw;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    Section* FindSection(const QString& name);
    const Section* FindSection(const QString& name) const;
    bool Flush();

    QString FFileName;
    std::vector<QString> FPreamble; // lines before the first section
    std::vector<Section> FSections;
    bool FLoaded = false;
    bool FAutoFlush = true;
    bool FWriteFailed = false;
    QString FLastError;
};
