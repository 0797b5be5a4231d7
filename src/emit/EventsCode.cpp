/*
 * Splits an events-code text into the user's lines and the generator's lines, and prepares what a
 * generation adds back: head lines, empty routines and notes. SplitEventsCode gives the lines a
 * TLineKind in several passes; later passes mostly touch only lines still undecided, so the order
 * of the passes matters, and a last loop deals the lines out by kind. Markers and head lines are
 * recognised line by line, while routines and units come from the token reader of the dialect.
 * HandlersWithoutRoutine, StubPlace and DropEmptyRoutines then deal with handlers whose routine is
 * absent or empty. The note builders and IsEventsCodeNote share the same opening texts.
 */
#include "emit/EventsCode.h"

#include "emit/DialectTokens.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// Every marker either generator writes, in both comment forms; a line that is one of them (blanks around it
// ignored) is the generator's whatever dialect the text is read in.
const char* const KnownMarkers[] = {
    "//--------------------- User code ---------------------//",
    "'--------------------- User code ---------------------'",
    "//----------------- End of User code ------------------//",
    "'----------------- End of User code ------------------'",
    "//-------------- User code declarations ---------------//",
    "'-------------- User code declarations ---------------'",
    "//-------------- End of User code declarations --------//",
    "'----------- End of User code declarations -----------'",
    "'-------------- End of User code declarations --------'",
    "//--------------------- Externals ---------------------//",
    "'--------------------- Externals ---------------------'",
    "//----------------- End of Externals ------------------//",
    "'----------------- End of Externals ------------------'",
    "// Event Handlers",
    "' Event Handlers",
};

// Compares the whole trimmed line, so a marker text with anything else beside it on the line does
// not count here. Marker texts configured by the caller are tested separately in SplitEventsCode.
bool IsKnownMarker(const QString& line)
{
    const QString t = line.trimmed();
    for (const char* m : KnownMarkers)
        if (t.compare(QLatin1String(m), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The head lines the writers of both families put before the user's sections, in the three languages.
QRegularExpression GeneratedHeadLines(const QString& projectName)
{
    // The pattern is anchored at both ends and expects a trimmed line: for a project Demo, the
    // line uses Demo_objects, Demo_types; matches, but uses Demo_objects, Foo; does not, and
    // neither does a head line with a trailing comment. The project name is escaped so that a
    // character such as a dot or a plus in it is matched literally.
    return QRegularExpression(QStringLiteral("^(#include\\s+\"%1_(objects|resources)\\.h\""
                                             "|unit\\s+%1_events_code\\s*;"
                                             "|module\\s+%1_events_code"
                                             "|uses\\s+%1_\\w+(\\s*,\\s*%1_\\w+)*\\s*;"
                                             "|include\\s+%1_(types|objects|resources|driver)"
                                             "|#I\\s+%1_(driver|objects)\\.inc"
                                             "|\\{\\$I\\s+%1_(driver|objects)\\.inc\\}"
                                             "|implementation|implements)$")
                                  .arg(QRegularExpression::escape(projectName)),
                              QRegularExpression::CaseInsensitiveOption);
}

bool IsImplementationLine(const QString& line)
{
    const QString t = line.trimmed();
    return t.compare(QLatin1String("implementation"), Qt::CaseInsensitive) == 0
           || t.compare(QLatin1String("implements"), Qt::CaseInsensitive) == 0;
}

// The closing line of a unit stands after the routines, so SplitEventsCode must not count it as a
// head line when it looks for the first handler, and StubPlace must insert in front of it.
bool IsUnitEnd(const QString& line)
{
    return line.trimmed().compare(QLatin1String("end."), Qt::CaseInsensitive) == 0;
}

// The name a head declaration of the writer declares ("procedure X();", "sub procedure X()"); empty otherwise.
QString DeclaredHandler(const QString& line, TLanguage language)
{
    // Both patterns accept only an empty parameter list and nothing after the declaration. A
    // declaration with parameters gives an empty name and is therefore treated as the user's own
    // line. Being static, the patterns are built once and not again for each line.
    static const QRegularExpression pascal(QStringLiteral("^procedure\\s+([A-Za-z_]\\w*)\\s*\\(\\s*\\)\\s*;$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression basic(QStringLiteral("^sub\\s+procedure\\s+([A-Za-z_]\\w*)\\s*\\(\\s*\\)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (language != TLanguage::Pascal && language != TLanguage::Basic)
        return {};
    const QRegularExpressionMatch m = (language == TLanguage::Pascal ? pascal : basic).match(line.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

// Names are compared through this key wherever they are looked up in a set, so both sides of a
// lookup must pass through it: Btn1Click and BTN1CLICK are one name in Pascal and Basic, but two
// in C.
QString NameKey(const QString& name, TLanguage language)
{
    return language == TLanguage::C ? name : name.toLower();
}

// None means not decided yet. Declaration is provisional as well: it marks a head declaration
// whose owner is known only once the defined routines have been collected, and it then turns into
// Generated or Stray. Stray lines are moved and reported, while Generated and Blank lines are
// dropped.
enum class TLineKind : uint8_t { None, Generated, Blank, Declarations, User, Handler, Stray, Declaration };

// A unit of the head is the generator's when it is named after the project.
bool IsGeneratedUnit(const QString& unit, const QString& projectName)
{
    // The underscore belongs to the prefix: with the project Demo, Demo_objects is the generator's
    // unit, but Demo2_objects and Demo itself are the user's.
    return unit.startsWith(projectName + u'_', Qt::CaseInsensitive);
}

// Takes the units the head's uses clause (Pascal) or include lines (Basic), standing on lines of their own before
// line end, name beyond the generator's: their lines become the generator's, the units are kept in their order.
void TakeHeadUnits(const std::vector<TDialectToken>& t, int end, const TEventsCodeRules& rules,
                   std::vector<TLineKind>& kind, QStringList& units)
{
    // The helpers compare the lines of neighbouring tokens, which relies on the tokens standing in
    // text order. A line is free while it lies in the head and has no kind yet, so lines of a
    // section or a marker are never taken.
    const size_t n = t.size();
    auto lineStart = [&](size_t i) { return i == 0 || t[i - 1].Line != t[i].Line; };
    auto lineEnd = [&](size_t i) { return i + 1 >= n || t[i + 1].Line != t[i].Line; };
    auto free = [&](size_t i) { return t[i].Line < end && kind[size_t(t[i].Line)] == TLineKind::None; };
    // Project units are left out because the writer names them itself, and a unit named twice, in
    // whatever letter case, is kept once so that the new head does not list it twice.
    auto keep = [&](const QString& unit) {
        if (!IsGeneratedUnit(unit, rules.ProjectName) && !units.contains(unit, Qt::CaseInsensitive))
            units << unit;
    };
    for (size_t i = 0; i < n && t[i].Line < end; ++i) {
        if (!lineStart(i) || !free(i))
            continue;
        // The include line must hold exactly two tokens, the keyword and one name. With more on
        // the line it stays undecided, and the later pass treats it like other typed text.
        if (rules.Language == TLanguage::Basic && IsWord(t[i], QLatin1StringView("include"), rules.Language) && i + 1 < n
            && t[i + 1].Word && t[i + 1].Line == t[i].Line && lineEnd(i + 1)) {
            keep(t[i + 1].Text);
            kind[size_t(t[i].Line)] = TLineKind::Generated;
        } else if (rules.Language == TLanguage::Pascal && IsWord(t[i], QLatin1StringView("uses"), rules.Language)) {
            // "uses" name {"," name} ";", over as many lines as it takes, nothing else on them.
            QStringList names;
            size_t j = i + 1;
            bool whole = false;
            // Each round reads one name and the token after it: a comma steps on to the next name,
            // a semicolon ends the clause, and anything else gives up. For "uses Demo_objects,
            // Foo," followed by "Bar;" on the next line, the result is Foo and Bar, and both lines
            // become Generated.
            while (j + 1 < n && t[j].Word && free(j)) {
                names << t[j].Text;
                if (t[j + 1].Text == QLatin1String(";")) {
                    whole = lineEnd(j + 1) && free(j + 1);
                    j += 1;
                    break;
                }
                if (t[j + 1].Text != QLatin1String(","))
                    break;
                j += 2;
            }
            // Units are stored only after the whole clause has been read. Storing them earlier
            // would keep a unit twice when the clause fails, once in Units and once in the line
            // that is moved as it stands.
            if (!whole)
                continue;
            for (const QString& name : names)
                keep(name);
            for (int line = t[i].Line; line <= t[j].Line; ++line)
                kind[size_t(line)] = TLineKind::Generated;
            // Goes on behind the semicolon, since the names in between have been dealt with.
            i = j;
        }
    }
}

struct TSection {
    // Start is -1 when the section was not found. Comparing a line index with it then never
    // matches, so the callers can test against Start and End without asking Found first.
    int Start = -1, End = -1; // marker lines; lines strictly between are kept
    bool Found() const { return Start >= 0; }
};

} // namespace

TEventsCodeParts SplitEventsCode(const QStringList& editor, const TEventsCodeMarkers& m, const TEventsCodeRules& rules)
{
    TEventsCodeParts parts;
    const int n = int(editor.size());
    // An empty marker must match nothing: in the containment mode every line contains the empty
    // text, and in the other mode every empty line would equal it. The comparison by whole lines
    // does not trim, unlike IsKnownMarker.
    auto is = [&](const QString& line, const QString& marker) {
        if (marker.isEmpty())
            return false;
        return rules.Containment ? line.contains(marker) : line.compare(marker, Qt::CaseInsensitive) == 0;
    };
    // The first handlers marker wins and bounds the search for everything else. Sections are
    // looked for only above it, so a marker text inside a handler cannot open or close one.
    int handlers = -1;
    for (int i = 0; i < n && handlers < 0; ++i)
        if (is(editor[i], m.Handlers))
            handlers = i;
    parts.HandlersMarker = handlers >= 0;
    const int limit = handlers >= 0 ? handlers : n;
    auto find = [&](const QString& start, const QString& end) {
        TSection s;
        if (start.isEmpty() || end.isEmpty())
            return s;
        if (rules.Containment) {
            for (int i = 0; i < limit && s.Start < 0; ++i)
                if (is(editor[i], start))
                    s.Start = i;
            if (s.Start < 0)
                return s;
            for (int i = s.Start + 1; i < limit && s.End < 0; ++i)
                if (is(editor[i], end))
                    s.End = i;
            if (s.End < 0)
                s.End = rules.OpenSections ? limit : s.Start + 1;
            return s;
        }
        // In this mode the first start and the first end are found independently, and both must be
        // present for the section to count.
        int a = -1, b = -1;
        for (int i = 0; i < limit; ++i) {
            if (a < 0 && is(editor[i], start))
                a = i;
            if (b < 0 && is(editor[i], end))
                b = i;
        }
        if (a < 0 || b < 0)
            return s;
        s.Start = a;
        s.End = std::max(b, a + 1); // an end before the start keeps nothing
        return s;
    };
    const TSection user = find(m.UserStart, m.UserEnd);
    const TSection declarations = rules.Declarations ? find(m.DeclStart, m.DeclEnd) : TSection();

    const QRegularExpression head = GeneratedHeadLines(rules.ProjectName);
    std::vector<TLineKind> kind(size_t(n), TLineKind::None);
    for (int i = handlers + 1; handlers >= 0 && i < n; ++i)
        kind[size_t(i)] = TLineKind::Handler;
    // The user section is marked first and only undecided lines are marked, so a line inside both
    // sections counts as user code.
    for (const auto& [section, as] : {std::pair{user, TLineKind::User}, std::pair{declarations, TLineKind::Declarations}})
        if (section.Found())
            for (int i = section.Start + 1; i < section.End && i < limit; ++i)
                if (kind[size_t(i)] == TLineKind::None)
                    kind[size_t(i)] = as;
    // Only undecided lines are considered, so the same word inside a kept section does not split
    // the text. The value stays -1 for a text without such a line, and then no line can count as a
    // head declaration.
    int implementation = -1;
    for (int i = 0; i < limit && implementation < 0; ++i)
        if (kind[size_t(i)] == TLineKind::None && IsImplementationLine(editor[i]))
            implementation = i;
    auto isMarker = [&](int i) {
        const QString& line = editor[i];
        return i == user.Start || i == user.End || i == declarations.Start || i == declarations.End
               || is(line, m.UserStart) || is(line, m.UserEnd) || is(line, m.DeclStart) || is(line, m.DeclEnd)
               || is(line, m.ExtStart) || is(line, m.ExtEnd) || IsKnownMarker(line);
    };
    // The text read as its dialect reads it: the routines it defines, and the units its head names.
    const std::vector<TDialectToken> tokens = DialectTokens(editor, rules.Language);
    const std::vector<TRoutineHead> routines = RoutineHeads(tokens, rules.Language);
    // The head ends at the first line that already has a kind, is a marker or splits the unit, or
    // at the first routine if that comes earlier. A uses or include line below that point is not
    // taken into Units.
    int headEnd = limit;
    for (int i = 0; i < headEnd; ++i)
        if (kind[size_t(i)] != TLineKind::None || i == implementation || isMarker(i))
            headEnd = i;
    if (!routines.empty())
        headEnd = std::min(headEnd, routines.front().Line);
    // Must run before the lines are classified, because it takes only undecided lines. A clause
    // mixing project units with the user's does not match the head pattern and would otherwise be
    // moved as a stray line, while the writer makes a clause of its own.
    TakeHeadUnits(tokens, headEnd, rules, kind, parts.Units);
    for (int i = 0; i < limit; ++i) {
        TLineKind& k = kind[size_t(i)];
        if (k != TLineKind::None)
            continue;
        const QString& line = editor[i];
        if (isMarker(i) || head.match(line.trimmed()).hasMatch() || IsUnitEnd(line))
            k = TLineKind::Generated;
        else if (line.trimmed().isEmpty())
            k = TLineKind::Blank;
        else if (i < implementation && !DeclaredHandler(line, rules.Language).isEmpty())
            k = TLineKind::Declaration;
        else
            k = TLineKind::Stray;
    }
    // Without the handlers marker the handlers begin with the first routine after the last line of the generator
    // or of a section; what stands before it is the user's code (a global typed above the first routine).
    if (handlers < 0) {
        int last = -1;
        for (int i = 0; i < n; ++i) {
            const TLineKind k = kind[size_t(i)];
            // The "end." line is left out here, as it would put the last line behind every routine
            // and leave no handlers at all.
            if ((k == TLineKind::Generated && !IsUnitEnd(editor[i])) || k == TLineKind::User || k == TLineKind::Declarations
                || k == TLineKind::Declaration)
                last = i;
        }
        // Stays at n when no routine follows, and then no line becomes a handler. Otherwise
        // everything from the routine on is overwritten, even lines already classified, so a
        // closing "end." travels with the handlers, where StubPlace finds it.
        int first = n;
        for (const TRoutineHead& routine : routines)
            if (routine.Line > last) {
                first = routine.Line;
                break;
            }
        for (int i = first; i < n; ++i)
            kind[size_t(i)] = TLineKind::Handler;
    }
    // A head declaration is the writer's when it names a handler or a routine that is not there (one renamed or
    // deleted); a declaration of a routine of the user's own is theirs.
    QSet<QString> defined;
    for (const TRoutineHead& routine : routines) {
        const TLineKind k = kind[size_t(routine.Line)];
        if (k == TLineKind::User || k == TLineKind::Handler || (k == TLineKind::Stray && routine.Line > implementation))
            defined.insert(NameKey(routine.Name, rules.Language));
    }
    QSet<QString> handlerNames;
    for (const QString& name : rules.HandlerNames)
        handlerNames.insert(NameKey(name, rules.Language));
    for (int i = 0; i < n; ++i) {
        if (kind[size_t(i)] != TLineKind::Declaration)
            continue;
        const QString key = NameKey(DeclaredHandler(editor[i], rules.Language), rules.Language);
        // With Btn1Click as a handler and Helper defined in the user code, the declaration of
        // Btn1Click is dropped, that of Helper is moved and kept, and that of Old, which no
        // routine defines, is dropped too.
        kind[size_t(i)] = handlerNames.contains(key) || !defined.contains(key) ? TLineKind::Generated : TLineKind::Stray;
    }

    // The strays in the interface part of a Pascal or Basic text go to the declarations, the others to the user
    // code; before or after the section's own lines as they stood before or after it.
    const bool toDeclarations = rules.Declarations && (rules.Language == TLanguage::Pascal || rules.Language == TLanguage::Basic);
    const int interfaceEnd = implementation >= 0 ? implementation : declarations.Found() ? declarations.End : -1;
    QStringList declBefore, declAfter, userBefore, userAfter;
    for (int i = 0; i < n; ++i) {
        const QString& line = editor[i];
        switch (kind[size_t(i)]) {
        case TLineKind::Declarations: parts.Declarations << line; break;
        case TLineKind::User: parts.UserCode << line; break;
        case TLineKind::Handler: parts.Handlers << line; break;
        case TLineKind::Stray:
            parts.Moved << line;
            // A section that was not found has Start -1, so its strays all land in the second list
            // and keep their order.
            if (toDeclarations && i < interfaceEnd)
                (i < declarations.Start ? declBefore : declAfter) << line;
            else
                (i < user.Start ? userBefore : userAfter) << line;
            break;
        default: break;
        }
    }
    parts.Declarations = declBefore + parts.Declarations + declAfter;
    parts.UserCode = userBefore + parts.UserCode + userAfter;
    return parts;
}

QStringList HandlersWithoutRoutine(const TEventsCodeParts& parts, const QStringList& names, TLanguage language)
{
    // Declarations are not searched, since a declared name alone does not give the handler a
    // routine.
    QSet<QString> defined;
    for (const QStringList* lines : {&parts.UserCode, &parts.Handlers})
        for (const TRoutineHead& routine : RoutineHeads(*lines, language))
            defined.insert(NameKey(routine.Name, language));
    QStringList missing;
    QSet<QString> seen;
    for (const QString& name : names) {
        const QString key = NameKey(name, language);
        // A name that is listed twice is reported once, in its first spelling, so the caller does
        // not add the same routine twice.
        if (name.isEmpty() || defined.contains(key) || seen.contains(key))
            continue;
        seen.insert(key);
        missing << name;
    }
    return missing;
}

QStringList DropEmptyRoutines(const QStringList& lines, const QStringList& names, TLanguage language)
{
    QSet<QString> handlerNames;
    for (const QString& name : names)
        handlerNames.insert(NameKey(name, language));
    auto is = [](const QString& line, const char* text) {
        return line.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0;
    };
    // The routines' heads as the dialect reads them (not in comments or strings), by the line they begin.
    QHash<int, QString> heads;
    for (const TRoutineHead& head : RoutineHeads(lines, language))
        heads.insert(head.Line, head.Name);
    QStringList kept;
    for (int i = 0; i < int(lines.size()); ++i) {
        const QString name = heads.value(i);
        // Stays -1 unless the routine proves empty; any other line found before the routine's end
        // keeps the whole routine.
        int end = -1;
        if (!name.isEmpty() && handlerNames.contains(NameKey(name, language))) {
            // Only blank lines (and the opening "{" or "begin") up to the routine's end: the program's empty routine.
            bool opened = language != TLanguage::C || lines[i].contains(u'{');
            for (int j = i + 1; j < int(lines.size()); ++j) {
                const QString& line = lines[j];
                if (line.trimmed().isEmpty())
                    continue;
                if (!opened && is(line, "{")) {
                    opened = true;
                    continue;
                }
                if (language == TLanguage::Pascal && is(line, "begin"))
                    continue;
                const bool closes = language == TLanguage::C ? opened && is(line, "}")
                                    : language == TLanguage::Pascal ? is(line, "end;")
                                                                 : is(line, "end sub");
                // The first line that is neither blank nor an opening decides, whether it closes
                // the routine or holds code.
                if (closes)
                    end = j;
                break;
            }
        }
        if (end < 0) {
            kept << lines[i];
            continue;
        }
        // The blank line the program put before it goes with it.
        if (!kept.isEmpty() && kept.last().trimmed().isEmpty())
            kept.removeLast();
        i = end;
    }
    return kept;
}

int StubPlace(const QStringList& handlers, bool& separate)
{
    int at = int(handlers.size());
    for (int i = 0; i < int(handlers.size()); ++i)
        if (IsUnitEnd(handlers[i])) {
            at = i;
            break;
        }
    // An empty list gives place 0 and no separator, as there is no line before it to stand apart
    // from.
    separate = at > 0 && !handlers[at - 1].trimmed().isEmpty();
    return at;
}

QStringList HeadUnitLines(TLanguage language, const QStringList& units)
{
    QStringList lines;
    // An empty list must give no line at all, because a uses clause without names is not valid
    // Pascal. C falls through both branches.
    if (language == TLanguage::Pascal && !units.isEmpty())
        lines << QStringLiteral("uses ") + units.join(QStringLiteral(", ")) + u';';
    else if (language == TLanguage::Basic)
        for (const QString& unit : units)
            lines << QStringLiteral("include ") + unit;
    return lines;
}

namespace {
// How the notes about the events code begin (the moved lines' note after its count).
const QString CarriedNoteStart = QStringLiteral("The events code holds code written for ");
// IsEventsCodeNote recognises the notes by these texts alone, so the builders have to begin with
// them and a changed wording must be changed here.
const QString AddedNoteStart = QStringLiteral("Empty routines were added to the events code");
const QString MovedNoteStart = QStringLiteral(" line(s) of the events code");
} // namespace

QString CarriedCodeNote(const TEventsCodeParts& parts, TLanguage from, TLanguage to)
{
    bool any = false;
    for (const QStringList* lines : {&parts.Declarations, &parts.UserCode, &parts.Handlers})
        for (const QString& line : *lines)
            any = any || !line.trimmed().isEmpty();
    // Blank lines do not count as carried code, so an untouched text gives no note even when the
    // language changes.
    if (!any || from == to)
        return {};
    static constexpr TByLanguage<const char*> names{.C = "C", .Pascal = "Pascal", .Basic = "Basic"};
    return (CarriedNoteStart + QStringLiteral("%1: the user code and the routines of the %1 "
                                              "events code were carried over as they stood. Rewrite them in %2 before compiling."))
        .arg(QLatin1String(names.Of(from)), QLatin1String(names.Of(to)));
}

QStringList EventsCodeNotes(const QStringList& added, const QStringList& moved)
{
    QStringList notes;
    if (!added.isEmpty())
        notes << (AddedNoteStart + QStringLiteral(" for the handlers that had none: %1.")).arg(added.join(QStringLiteral(", ")));
    if (!moved.isEmpty()) {
        QStringList shown;
        // At most five lines are quoted, and a sixth or later one is replaced by a row of dots;
        // the count in the note still covers them all.
        for (const QString& line : moved.mid(0, 5))
            shown << QStringLiteral("    ") + line.trimmed();
        if (moved.size() > 5)
            shown << QStringLiteral("    ...");
        // The count is filled in first and the user's lines last. A text such as %1 inside a
        // quoted line is thus never taken for a place to fill.
        notes << (QStringLiteral("%1") + MovedNoteStart
                  + QStringLiteral(" stood outside the sections kept by the generator and were moved into the user code "
                                   "sections:\n%2"))
                     .arg(moved.size())
                     .arg(shown.join(u'\n'));
    }
    return notes;
}

bool IsEventsCodeNote(const QString& message)
{
    if (message.startsWith(CarriedNoteStart) || message.startsWith(AddedNoteStart))
        return true;
    // The moved lines' note begins with its count, as in "3 line(s) of the events code", so the
    // digits are skipped before the fixed text is compared. Without a digit in front the message
    // is not one of these notes.
    int digits = 0;
    while (digits < message.size() && message[digits].isDigit())
        ++digits;
    return digits > 0 && QStringView(message).mid(digits).startsWith(MovedNoteStart);
}
