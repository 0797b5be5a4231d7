#pragma once
// The events-code text as the user-code editor holds it, split into what a generation keeps: the user
// declarations, the user code and the event handlers. Every line of the text lands in exactly one place: the
// generator's own lines (includes, uses and unit lines, markers, the handler declarations of the head, blank
// lines around them) are dropped, since the writer renews them, and the units the user added to the head's uses
// clause or include lines are kept for the writer's head; every other line the user typed outside the kept
// sections is moved into the declarations (the interface part of a Pascal or Basic file) or the user code, in
// its order, and named in Moved so the user can be told. The text is read as its dialect reads it (comments,
// line breaks and letter case as the compiler takes them).
#include "emit/Language.h"

#include <QString>
#include <QStringList>

struct TEventsCodeMarkers {
    QString UserStart, UserEnd, DeclStart, DeclEnd, ExtStart, ExtEnd, Handlers;
};

struct TEventsCodeRules {
    TLanguage Language = TLanguage::C; // the dialect of the text read
    bool Containment = false; // a line holding a marker's text is the marker; else whole lines without regard to case
    bool OpenSections = false; // a start marker without its end runs to the handlers marker (or the end)
    bool Declarations = false; // the declarations block is kept (Pascal and Basic)
    QString ProjectName;      // names the generated head lines
    QStringList HandlerNames; // declared in the head by the writer
};

struct TEventsCodeParts {
    QStringList Declarations, UserCode, Handlers;
    bool HandlersMarker = false;
    QStringList Moved; // the user's lines found outside the kept sections, in their order
    QStringList Units; // Pascal units or Basic modules the user added to the head, in their order
};

// Splits the text. Without the handlers marker, the lines from the first routine after the last generated line
// on are the handlers (the routines the events pages append to an editor that holds no file yet); what stands
// before that routine goes to the user code.
TEventsCodeParts SplitEventsCode(const QStringList& editor, const TEventsCodeMarkers& markers, const TEventsCodeRules& rules);

// The names, in their order, that no routine of the user code or the handlers defines in the language (the
// routine heads of DialectTokens.h; Pascal and Basic names without regard to case).
QStringList HandlersWithoutRoutine(const TEventsCodeParts& parts, const QStringList& names, TLanguage language);

// The lines without the empty routines of the named handlers (a head, nothing but blank lines and the opening
// "{" or "begin", and the routine's end), each with the blank line before it: what a generation adds for a
// handler without a routine.
QStringList DropEmptyRoutines(const QStringList& lines, const QStringList& names, TLanguage language);

// The note of a generation that carried the events code of one language into another's file: empty when nothing
// of the user's was carried.
QString CarriedCodeNote(const TEventsCodeParts& parts, TLanguage from, TLanguage to);

// Where empty routines go among the handlers: before the closing "end." of a Pascal or Basic unit, else at the
// end. separate is set when the line before that place is not blank.
int StubPlace(const QStringList& handlers, bool& separate);

// The head's lines naming the units: Pascal one uses clause, Basic an include line each; none in C.
QStringList HeadUnitLines(TLanguage language, const QStringList& units);

// What the generation tells the user about the events code: the routines added and the lines moved.
QStringList EventsCodeNotes(const QStringList& added, const QStringList& moved);

// Whether a message of a generation's report is one of the notes above (CarriedCodeNote, EventsCodeNotes).
bool IsEventsCodeNote(const QString& message);
