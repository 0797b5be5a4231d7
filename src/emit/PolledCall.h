#pragma once
// A call without arguments on a line of a main file that a generation switches on or off (the classic
// Check_TP, the EVE run time's ProcessLMDKStack). A line that holds only the call is rewritten whole by its
// caller; on a line the call shares with other code it is switched in place so that the statement keeps its
// shape: a line comment there would swallow the rest of the line, and "if (ready) //Poll();" would make the
// next statement the body of the if.
#include "emit/Language.h"

#include <QString>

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
