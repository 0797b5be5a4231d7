#pragma once
// A call without arguments on a line of a main file that a generation switches on or off (the classic
// Check_TP, the EVE run time's ProcessLMDKStack). A line that holds only the call is rewritten whole by its
// caller; on a line the call shares with other code it is switched in place so that the statement keeps its
// shape: a line comment there would swallow the rest of the line, and "if (ready) //Poll();" would make the
// next statement the body of the if.
#include "emit/Language.h"

#include <QList>
#include <QString>
#include <QStringList>

struct TPolledCall {
    QString On;     // "Name();" (Basic "Name()")
    QString Line;   // commented out to the end of the line: "//Name();" (Basic "'Name()")
    QString Inline; // commented out in place, an empty statement left: C "/*Name()*/;", Pascal "{Name()};",
                    // Basic none (its statements end with the line; compound ones with their own keyword)
};

// The forms of the call in the language.
TPolledCall PolledCall(const QString& name, TLanguage language);

// Whether the line holds nothing but the call, on or commented out as a line, with blanks around it.
bool IsPolledCallLine(const QString& line, const TPolledCall& call);

// Whether the text at position at lies in a comment that begins earlier on the same line (string and
// character literals skipped).
bool InLineComment(const QString& line, qsizetype at, TLanguage language);

// Rewrites the first form of from found on the line outside comments as to, on or commented out in place.
// Basic: as a line comment, and only a call that begins its line and is followed by nothing but blanks or a
// comment (a Basic line holds one statement; what a comment would leave of a longer one is unknown). A call
// that is already off stays as the user wrote it when from and to are the same call. False (the line
// unchanged) when no form was found, or when switching would turn a comment into code or code into a comment.
bool SwitchPolledCall(QString& line, const TPolledCall& from, const TPolledCall& to, TLanguage language, bool on);

// Whether a form of the call (on, or off as a line or in place) begins on the line outside comments.
bool HasPolledCall(const QString& line, const TPolledCall& call, TLanguage language);

// Whether the line calls the routine: "name()" outside comments and literals.
bool CallsRoutine(const QString& line, const QString& name, TLanguage language);

// The lines of a file whose polling call a switch could not set as wanted, each as "line N: text": switched off,
// every line that still calls one of the names; switched on, the lines in refused (calls it found but had to
// leave off).
QStringList UnswitchedCalls(const QStringList& lines, const QStringList& names, bool on, const QList<int>& refused,
                            TLanguage language);

// What the generation tells the user of them: one note, none when there are none.
QStringList UnswitchedCallsNote(const QString& fileName, bool on, const QStringList& unswitched);
