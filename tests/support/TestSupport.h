#pragma once
// Helpers shared by every test program.
#include <QMap>
#include <QString>
#include <QStringList>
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

// Compiles a C program for the host with gcc (warnings off, `gccOptions` before the source) and runs it. Its
// output by scenario: a line "== name" opens one, the lines after it belong to it. Sets `error` when the program
// does not compile or does not end normally.
QMap<QString, QStringList> CompileAndRunScenarios(const QStringList& program, const QStringList& gccOptions, QString* error);
// A program's output split into scenarios by its "== name" lines (lines before the first go under "").
QMap<QString, QStringList> SplitScenarios(const QString& output);
