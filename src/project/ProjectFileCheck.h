#pragma once
// The look at a project file's lines before anything is opened: is it a project at all, of which format
// version, and is its outline whole (settings section ended, as many diagrams and screen blocks as the screen
// count says)? A file that fails is reported and not opened; the project open at that moment stays open.
#include <QString>
#include <QStringList>

enum class TProjectFileVerdict { Sound, NotProject, Damaged, Older, Newer };

struct TProjectFileCheck {
    TProjectFileVerdict Verdict = TProjectFileVerdict::Sound;
    int Version = 0;
    QString Problem; // what is wrong, for a damaged file
};

// currentVersion: the format version this program writes. objectLinesBefore: for lines that begin at the screen
// section, the diagrams' text cut before them having been read apart, its lines that begin with "object ".
TProjectFileCheck CheckProjectFileLines(const QStringList& lines, int currentVersion, int objectLinesBefore = 0);
// The error dialog's content for a verdict other than Sound (the file named by its name without folder).
QString ProjectFileCheckMessage(const TProjectFileCheck& check, const QString& fileName, int currentVersion);
