#pragma once
// The files of one generation, built in memory and written together at the end, so that a failed generation
// leaves no half-done files behind.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class TOutputSet {
public:
    void AddFile(const QString& path, const QByteArray& bytes) { FFiles.insert(path, bytes); }
    // Lines as the program's text files are written: Windows-1252, CR LF after every line. False (and
    // nothing added) when a character cannot be encoded.
    bool AddTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);
    bool Contains(const QString& path) const { return FFiles.contains(path); }
    QByteArray File(const QString& path) const { return FFiles.value(path); }
    QStringList Paths() const { return FFiles.keys(); }
    int Count() const { return int(FFiles.size()); }
    void Clear() { FFiles.clear(); }
    // Writes every file atomically; stops at the first failure and says which.
    bool WriteAll(QString* error = nullptr) const;

private:
    QMap<QString, QByteArray> FFiles;
};
