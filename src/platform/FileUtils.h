#pragma once
// Small text and file helpers used across the program, and the folder copies.
// Paths may use "/" or "\" as separators (project files written on Windows hold "\").
#include <QString>
#include <QStringList>

// The file name: after the last "\" or "/".
QString FileNameOfPath(const QString& path);
// The folder with its final separator ("" when the path has none).
QString FolderOfPath(const QString& path);
// The extension with its dot (".bmp"), "" when the file name has none (the same as ExtractFileExt).
QString ExtensionOfPath(const QString& path);
// The file-name part of a path, cut before its first "." ("C:\p\a.b.c" gives "a").
QString ExtractFileNameWithoutExt(const QString& path);
// The extension of the file-name part, with its point ("" when none): the text from the last ".".
QString ExtractFileExt(const QString& path);
// Appends the extension (with its point) to a name without one, replaces a different one (compared with
// regard to case) and leaves an equal one.
QString ForceExtension(const QString& fileName, const QString& extension);
// Blanks are removed; every "1" adds 2 to the power of its distance from the right end; anything else adds
// nothing ("1 0 1" gives 5, "" gives 0). Digits beyond the 32nd from the right are dropped.
int BinStrToInt(const QString& text);
// The decimal text with "0" put in front until it is at least width characters long (7, 3 gives "007").
QString IntToStrZeroPad(int value, int width);
// Appends the lines after the first line containing startText up to (not including) the first later line
// containing endText, or to the last line when there is none. Nothing without a start line. Case-sensitive.
void CopyLinesBetweenMarkers(const QStringList& source, const QString& startText, const QString& endText,
                             QStringList& target);
// The index of the first line from `from` on that equals text without regard to case, -1 when none. With
// trimmed, blanks around each line are ignored; else the whole line must match.
int IndexOfLine(const QStringList& lines, const QString& text, qsizetype from = 0, bool trimmed = false);
// Finds the first line equal to startLine and the first equal to endLine (whole lines, without regard to
// case); false when either is missing; else appends the lines strictly between them (none when the end line
// does not come after the start line) and gives true.
bool CopySectionLines(const QStringList& source, const QString& startLine, const QString& endLine,
                      QStringList& target);

// Copies a file over the target (keeping its last-write time and permissions), or a folder with its contents
// into the target folder. False when anything could not be copied (error says what).
bool CopyFileShell(const QString& source, const QString& target, QString* error = nullptr);

// Copies every file and folder of source into target (created as needed), deciding file or folder by the
// entry's type. Gives the failures, one line each; empty when everything was copied. A folder that is the
// target itself (or lies in it) is not copied into itself. An empty source or target is refused.
QStringList CopyDirectory(const QString& source, const QString& target);

// Overwrite policies of CopyFolder; any other value never replaces an existing file.
enum TOverwritePolicy : int { opAlwaysReplace = 1, opReplaceIfNewer = 2, opAskUser = 3 };

struct TCopyFolderOutcome {
    QString Error;         // "Cannot create <folder>" when the walk could not start or go on
    QStringList Failures;  // files that could not be copied
};

// Copies the files of source that match the mask into target, with the overwrite policy; recurse enters
// subfolders, flatten puts their files into target itself, clearReadOnly makes copies of read-only files
// writable. Skips names beginning with "." and the recycle folders. True when the walk ran to its end;
// false when it was stopped (Cancel in the question, an invalid mask, a folder that cannot be created).
bool CopyFolder(const QString& source, const QString& target, const QString& mask, int policy, bool recurse,
                bool flatten, bool clearReadOnly, TCopyFolderOutcome* outcome = nullptr);

// File-name masks: "*" any text, "?" one character, "[a-z]" a set (with "!" first: any character not in
// it); without regard to case.
class TFileMask {
public:
    explicit TFileMask(const QString& mask);
    bool Valid() const { return FValid; }
    bool Matches(const QString& name) const;

private:
    struct Part {
        enum Kind { Literal, Any, One, Set } kind;
        QChar ch;
        bool negate = false;
        QList<QPair<QChar, QChar>> ranges;
    };
    bool MatchFrom(int part, const QString& name, int pos) const;
    QList<Part> FParts;
    bool FValid = true;
};
