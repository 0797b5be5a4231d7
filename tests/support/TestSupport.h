#pragma once
// Helpers shared by every test program.
#include <QString>
#include <QTemporaryDir>
#include <memory>

// Fixture folder of the source tree (tests/fixtures).
QString FixturePath(const QString& relative);

// A temporary program folder used for the lifetime of the object; the previous one comes back after.
class TTempProgramFolder {
public:
    TTempProgramFolder();
    ~TTempProgramFolder();
    QString Path() const { return FDir.path(); }
    QString File(const QString& relative) const { return FDir.path() + u'/' + relative; }
    // Writes a text file (as given, no conversion) inside the folder, creating folders as needed.
    void WriteFile(const QString& relative, const QByteArray& bytes) const;

private:
    QTemporaryDir FDir;
    QString FPrevious;
};

QByteArray ReadAll(const QString& path);
