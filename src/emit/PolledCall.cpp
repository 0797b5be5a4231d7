/*
 * Builds the spelled forms of a call and finds them on a line by plain text search, using
 * InLineComment to discard hits inside comments and literals. SwitchPolledCall replaces the
 * earliest remaining form, and UnswitchedCalls and its note report what stayed as it was. Each
 * line is judged by itself: no comment state is carried over from the line before.
 */
#include "emit/PolledCall.h"

TPolledCall PolledCall(const QString& name, TLanguage language)
{
    // The inline form stays empty for Basic. Searches must skip an empty form, because indexOf
    // finds an empty text at once.
    if (language == TLanguage::Basic)
        return {name + QStringLiteral("()"), QStringLiteral("'") + name + QStringLiteral("()"), QString()};
    const QString inlineForm = language == TLanguage::Pascal ? QStringLiteral("{") + name + QStringLiteral("()};")
                                             : QStringLiteral("/*") + name + QStringLiteral("()*/;");
    return {name + QStringLiteral("();"), QStringLiteral("//") + name + QStringLiteral("();"), inlineForm};
}

bool IsPolledCallLine(const QString& line, const TPolledCall& call)
{
    const QString text = line.trimmed();
    return text == call.On || text == call.Line;
}

namespace {

// Where a literal that opens at `open` ends (the index of its closing quote); -1 when the line ends first.
// C escapes with a backslash; Pascal and Basic double the quote, which reads as two literals here.
qsizetype LiteralEnd(const QString& line, qsizetype open, bool escapes)
{
    const QChar quote = line[open];
    // In C the character after a backslash is skipped, so an escaped quote does not end the
    // literal. In Pascal 'it''s' ends before the second inner quote, which then opens the next
    // literal; the scan comes out at the same place.
    for (qsizetype i = open + 1; i < line.size(); ++i) {
        if (escapes && line[i] == u'\\')
            ++i;
        else if (line[i] == quote)
            return i;
    }
    return -1;
}

} // namespace

// Scans from the start of the line up to, but not including, position at. A comment that opens
// exactly there does not count: in "//Poll();" position 0 gives false and position 2 gives true.
// This lets the searches find the commented-out form while ignoring the plain call inside it.
bool InLineComment(const QString& line, qsizetype at, TLanguage language)
{
    enum { Code, Block, Brace, Paren } state = Code;
    const qsizetype stop = qMin(at, line.size());
    for (qsizetype i = 0; i < stop; ++i) {
        const QChar c = line[i];
        const QChar next = i + 1 < line.size() ? line[i + 1] : QChar();
        switch (state) {
        case Code:
            if (language == TLanguage::Basic ? c == u'\'' : c == u'/' && next == u'/')
                return true;
            // In Basic the apostrophe was already taken as a comment above, so only the double
            // quote opens a literal there.
            if (c == u'"' || (c == u'\'' && language != TLanguage::Basic)) {
                const qsizetype end = LiteralEnd(line, i, language == TLanguage::C);
                if (end < 0 || end >= at)
                    return true; // inside a literal: no code either
                i = end;
            } else if (language == TLanguage::C && c == u'/' && next == u'*') {
                state = Block;
                ++i;
            } else if (language == TLanguage::Pascal && c == u'{') {
                state = Brace;
            } else if (language == TLanguage::Pascal && c == u'(' && next == u'*') {
                state = Paren;
                ++i;
            }
            break;
        case Block:
            if (c == u'*' && next == u'/') {
                state = Code;
                ++i;
            }
            break;
        case Brace:
            if (c == u'}')
                state = Code;
            break;
        case Paren:
            if (c == u'*' && next == u')') {
                state = Code;
                ++i;
            }
            break;
        }
    }
    return state != Code;
}

namespace {

// Whether the text begins with a comment of the language.
bool StartsWithComment(const QString& text, TLanguage language)
{
    if (language == TLanguage::Basic)
        return text.startsWith(u'\'');
    if (text.startsWith(QLatin1String("//")))
        return true;
    return language == TLanguage::C ? text.startsWith(QLatin1String("/*"))
                         : text.startsWith(u'{') || text.startsWith(QLatin1String("(*"));
}

} // namespace

// Works in two stages: first it finds the leftmost form outside comments, then it picks the
// replacement and refuses where the rest of the line would change its meaning. The line is changed
// only at the very end, so each refusal leaves it untouched.
bool SwitchPolledCall(QString& line, const TPolledCall& from, const TPolledCall& to, TLanguage language, bool on)
{
    qsizetype at = -1;
    const QString* found = nullptr;
    for (const QString* form : {&from.Inline, &from.Line, &from.On}) {
        if (form->isEmpty())
            continue;
        // A hit inside a comment does not end the search, since a later one may be code. The first
        // hit that counts is enough, as only the leftmost of all forms matters.
        for (qsizetype i = line.indexOf(*form); i >= 0; i = line.indexOf(*form, i + 1))
            if (!InLineComment(line, i, language)) {
                if (at < 0 || i < at) {
                    at = i;
                    found = form;
                }
                break;
            }
    }
    if (!found)
        return false;
    // A Basic statement ends with its line: a call after other code on the same line is left as the user wrote it.
    if (language == TLanguage::Basic && !line.left(at).trimmed().isEmpty())
        return false;
    // With different calls the early exit below does not apply: a commented-out old call is
    // rewritten as the commented-out new one.
    const bool sameCall = from.On == to.On;
    if (!on && found != &from.On && sameCall)
        return true; // already off, as the user wrote it
    // For "//Poll(); old note" the rest is "old note", so switching on is refused; for "//Poll();
    // // note" it starts with a comment and the call can be switched on.
    const QString rest = line.mid(at + found->size()).trimmed();
    QString wanted;
    if (found == &from.Line) {
        // What follows a line comment is comment: it may not become code.
        if (on && !rest.isEmpty() && !StartsWithComment(rest, language))
            return false;
        wanted = on ? to.On : to.Line;
    } else if (on) {
        wanted = to.On;
    } else if (!to.Inline.isEmpty()) {
        wanted = to.Inline;
    } else {
        // Basic: a line comment takes the rest of the line, so only a comment may follow the call.
        if (!rest.isEmpty() && !StartsWithComment(rest, language))
            return false;
        wanted = to.Line;
    }
    line.replace(at, found->size(), wanted);
    return true;
}

// True also for a call that is switched off; CallsRoutine is the one to ask whether a call is
// active.
bool HasPolledCall(const QString& line, const TPolledCall& call, TLanguage language)
{
    for (const QString* form : {&call.Inline, &call.Line, &call.On})
        if (!form->isEmpty())
            for (qsizetype i = line.indexOf(*form); i >= 0; i = line.indexOf(*form, i + 1))
                if (!InLineComment(line, i, language))
                    return true;
    return false;
}

// Searches without the semicolon, so a call inside an expression or before a Pascal "end" counts
// too. The character before must not belong to a word: "MyPoll()" is no call of Poll.
bool CallsRoutine(const QString& line, const QString& name, TLanguage language)
{
    const QString call = name + QStringLiteral("()");
    for (qsizetype i = line.indexOf(call); i >= 0; i = line.indexOf(call, i + 1)) {
        const bool wordStart = i == 0 || !(line[i - 1].isLetterOrNumber() || line[i - 1] == u'_');
        if (wordStart && !InLineComment(line, i, language))
            return true;
    }
    return false;
}

QStringList UnswitchedCalls(const QStringList& lines, const QStringList& names, bool on, const QList<int>& refused,
                            TLanguage language)
{
    QStringList unswitched;
    for (int i = 0; i < int(lines.size()); ++i) {
        // Switching on relies on the caller's zero-based refused indexes; switching off searches
        // the text itself. A line that calls several of the names is still listed once.
        bool left = on && refused.contains(i);
        for (const QString& name : names)
            left = left || (!on && CallsRoutine(lines[i], name, language));
        if (left)
            unswitched << QStringLiteral("line %1: %2").arg(i + 1).arg(lines[i].trimmed());
    }
    return unswitched;
}

QStringList UnswitchedCallsNote(const QString& fileName, bool on, const QStringList& unswitched)
{
    if (unswitched.isEmpty())
        return {};
    const QString what = on ? QStringLiteral("Touch is on, but the touch polling call on these lines of \"%1\" stays "
                                             "commented out: the generation left them as they stand.")
                            : QStringLiteral("Touch is off, but these lines of \"%1\" still call the touch polling: the "
                                             "generation left them as they stand.");
    // The file name is filled in before the code lines are joined on, so a "%1" within those lines
    // is left alone. The whole note is one list entry with line breaks in it.
    return {what.arg(fileName) + QStringLiteral(" Change them by hand:\n    ") + unswitched.join(QStringLiteral("\n    "))};
}
