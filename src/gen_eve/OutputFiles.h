#pragma once
// Helpers of the EVE output files that tests reach directly: the marker lines of the events-code file, the
// copy of the editor's lines after a marker and the patch of an existing main file.
#include "emit/Language.h"

#include <QString>
#include <QStringList>

struct TEveMarkers {
    QString UserStart, UserEnd, DeclStart, DeclEnd, Handlers;
};
// The markers of a language; C has no declaration markers.
TEveMarkers EveMarkers(TLanguage language);

// Appends every line after the first line equal to marker (letter case ignored); false when there is none.
bool CopyUserCodeAfterMarker(const QStringList& editor, QStringList& list, const QString& marker);

// Turns a classic main file into one that starts and polls the EVE run time, or switches its polling call in or
// out with the touch option. A line holding only a call (and blanks) becomes the whole new line; on a line with
// more code only the call's text changes, commented out in place so the statement keeps its shape (C
// "/*ProcessLMDKStack()*/;", Pascal "{ProcessLMDKStack()};"; in Basic only a call that begins its line and is
// followed by nothing but a comment, else the line stays as it is). Gives the lines whose call it could not set
// as wanted (UnswitchedCalls, PolledCall.h).
QStringList PatchEveMainFile(QStringList& lines, TLanguage language, bool touchEnabled);

// Largest existing events-code or main file a generation reads.
constexpr qint64 MaxEveSourceFileSize = 16ll * 1024 * 1024;
