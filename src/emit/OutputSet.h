#pragma once
// The files of one generation, built in memory and written together at the end. A generator registers a file
// (empty at first), fills it as bytes or as text lines and never touches the disk itself; WriteAll then writes
// every file through the atomic writer. A failed generation simply drops the set, so nothing half-done is
// left on disk.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class TOutputSet {
public:
    // Registers the file empty (an entry already there is emptied) and returns the path.
    QString Create(const QString& path);
    void SetBytes(const QString& path, const QByteArray& bytes);
    // Sets the file to the lines in Windows-1252 with CR LF after every line; false (the entry left as it was)
    // when a character cannot be encoded.
    bool SetLines(const QString& path, const QStringList& lines, QString* error = nullptr);

    bool Contains(const QString& path) const;
    QByteArray Bytes(const QString& path) const;
    QStringList Lines(const QString& path) const;
    // Paths in the order they were first registered.
    QStringList Paths() const;
    int Count() const { return int(FOrder.size()); }
    void Remove(const QString& path);
    void Clear();

    // Writes every file, in registration order, each whole or not at all. The folders are checked first, so a
    // missing folder writes nothing; a write failure stops at that file and says which.
    bool WriteAll(QString* error = nullptr) const;

private:
    static QString Key(const QString& path);
    std::vector<QString> FOrder;
    QHash<QString, QByteArray> FFiles;
};
