/*
 * Builds the text of a project's events-code file and main file as lists of lines and hands it to
 * the generation's output set. For the events code, the user's text is read first, split at marker
 * comments, and written back between a newly generated head and a completed handler section. The
 * main file takes one of two paths: an existing one gets its Check_TP() call updated, a missing
 * one is composed from scratch. An existing file that cannot be read raises TGenerationError
 * before that file is committed. The dialect in g.D selects the C, Pascal or Basic form
 * throughout.
 */
#include "gen_classic/EventsAndMain.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"

#include "emit/CompilerProject.h"
#include "emit/EventsCode.h"
#include "emit/OutputSet.h"
#include "emit/PolledCall.h"
#include "emit/ProjectSnapshot.h"
#include "platform/FileUtils.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

namespace {

// One set of strings serves both to split the old text and to write the new one, so the two
// directions cannot drift apart. Markers fills the fields by position, so a change of field order
// here must be made in both of its lists too.
struct TMarkers {
    QString UserStart, UserEnd, DeclStart, DeclEnd, ExtStart, ExtEnd, Handlers;
};

TMarkers Markers(const TClassicDialect& d)
{
    if (d.Basic())
        return {QStringLiteral("'--------------------- User code ---------------------'"),
                QStringLiteral("'----------------- End of User code ------------------'"),
                QStringLiteral("'-------------- User code declarations ---------------'"),
                QStringLiteral("'----------- End of User code declarations -----------'"),
                QStringLiteral("'--------------------- Externals ---------------------'"),
                QStringLiteral("'----------------- End of Externals ------------------'"), QStringLiteral("' Event Handlers")};
    // C and Pascal both take // as a comment start and share this set; Basic needs the apostrophe
    // form above.
    return {QStringLiteral("//--------------------- User code ---------------------//"),
            QStringLiteral("//----------------- End of User code ------------------//"),
            QStringLiteral("//-------------- User code declarations ---------------//"),
            QStringLiteral("//-------------- End of User code declarations --------//"),
            QStringLiteral("//--------------------- Externals ---------------------//"),
            QStringLiteral("//----------------- End of Externals ------------------//"), QStringLiteral("// Event Handlers")};
}

QString Extension(const TClassicDialect& d)
{
    return d.Pick({.C = ".c", .Pascal = ".kpas", .Basic = ".kbas"});
}

// The folder and the project name are joined without a separator, so OutputFolder must already end
// in one. With folder "out/", project "Demo" and suffix "_main", the C dialect gives
// "out/Demo_main.c" and Pascal "out/Demo_main.kpas".
QString OutputPath(const TClassicGen& g, const char* suffix)
{
    return g.Env.Context.OutputFolder + g.ProjectName() + QLatin1String(suffix) + Extension(g.D);
}

// The events-code text as the user last edited it: the editor's lines, else the file as it stands.
QStringList EditorLines(const TClassicGen& g)
{
    if (g.Snapshot.UserCodeLines)
        return g.Snapshot.UserCodeLines();
    // A file that does not exist yet leaves the list empty, which is the normal first generation.
    // One that exists but cannot be read must stop the run: going on with an empty list would
    // write a new file without the user's code.
    QStringList lines;
    const QString path = OutputPath(g, "_events_code");
    if (QFileInfo::exists(path) && !ReadTextFileLines(path, lines))
        throw TGenerationError(QStringLiteral("Cannot read the file \"%1\".").arg(path));
    return lines;
}

// Matches a case-sensitive part of a line, not the whole line, so indentation, a trailing
// semicolon or a comment sign in front of the call does not prevent a match.
bool HasLine(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines)
        if (line.contains(text))
            return true;
    return false;
}

// Without an output set nothing is written and the composed lines are simply dropped; the messages
// added to the report remain.
void Commit(TClassicGen& g, const TLineFile& file)
{
    if (g.Env.Gen.Output)
        file.Commit(*g.Env.Gen.Output);
}

} // namespace

void WriteEventHandlerStubs(TClassicGen& g, TLineFile& out, const QStringList& names)
{
    const TClassicDialect& d = g.D;
    for (const QString& name : names) {
        // The blank line inside each routine is where the user types. Pascal and Basic also get a
        // blank line after the routine, while C stubs follow one another directly.
        if (d.C())
            out << QStringLiteral("void ") + name + QStringLiteral("() {") << QString() << QStringLiteral("}");
        else if (d.Pascal())
            out << QStringLiteral("procedure ") + name + QStringLiteral("();") << QStringLiteral("  begin") << QString()
                << QStringLiteral("  end;") << QString();
        else if (d.Basic())
            out << QStringLiteral("sub procedure ") + name + QStringLiteral("()") << QString() << QStringLiteral("end sub")
                << QString();
    }
}

void WriteEventHandlers(TClassicGen& g, const TEventsCodeParts& parts, TLineFile& out)
{
    out << Markers(g.D).Handlers;
    const TGenerationContext& context = g.Env.Context;
    // All three conditions must hold before the kept handlers are dropped: no events file was
    // there, the previous language differs from the present one, and this is not the first
    // generation. Handlers in another language would not compile, so every name gets a fresh stub
    // and no notes are reported.
    if (!context.EventsFileExisted && LanguageOfNumber(context.PreviousLanguage) != g.D.Language && context.GenerationCount != 0) {
        WriteEventHandlerStubs(g, out, g.Snapshot.EventHandlerNames);
        return;
    }
    // Every handler without a routine gets an empty one after the user's, so the program links.
    QStringList handlers = parts.Handlers;
    const QStringList missing = HandlersWithoutRoutine(parts, g.Snapshot.EventHandlerNames, g.D.Language);
    if (!missing.isEmpty()) {
        bool separate = false;
        // StubPlace gives the index for the insertion and sets separate when a blank line has to
        // come before the first stub.
        const int at = StubPlace(handlers, separate);
        // A buffer that is never committed, hence the empty path; it lets the stub writer be
        // reused for lines that go into the middle of the list.
        TLineFile stubs{QString()};
        if (separate)
            stubs.Empty();
        WriteEventHandlerStubs(g, stubs, missing);
        const QStringList stubLines = stubs.Lines();
        // Adding i to the start index keeps the stubs in order; inserting each line at the same
        // index would reverse them.
        for (int i = 0; i < stubLines.size(); ++i)
            handlers.insert(at + i, stubLines[i]);
    }
    // Reported even when no routine is missing, because parts.Moved can still hold something to
    // tell the user.
    g.Report.Messages << EventsCodeNotes(missing, parts.Moved);
    out.Append(handlers);
}

void WriteEventsCodeFile(TClassicGen& g)
{
    const TClassicDialect& d = g.D;
    const TMarkers m = Markers(d);
    const QString name = g.ProjectName();
    TEventsCodeRules rules;
    rules.Language = d.Language;
    rules.Containment = true;
    rules.OpenSections = true;
    // The C file has no user declarations section, as the branch below shows, so the splitter is
    // told to look for one only in Pascal and Basic.
    rules.Declarations = !d.C();
    rules.ProjectName = name;
    rules.HandlerNames = g.Snapshot.EventHandlerNames;
    const TEventsCodeParts parts =
        SplitEventsCode(EditorLines(g), {m.UserStart, m.UserEnd, m.DeclStart, m.DeclEnd, m.ExtStart, m.ExtEnd, m.Handlers}, rules);
    // An empty user section still gets one blank line, so there is room to type between the two
    // markers.
    QStringList user = parts.UserCode;
    if (user.isEmpty())
        user << QString();
    TLineFile out(OutputPath(g, "_events_code"));
    if (d.C()) {
        out << QStringLiteral("#include \"") + name + QStringLiteral("_objects.h\"")
            << QStringLiteral("#include \"") + name + QStringLiteral("_resources.h\"");
    } else {
        // The project's own units come first and the ones kept from the user's text follow. For a
        // project "Demo" the list starts with Demo_objects, Demo_resources and Demo_driver.
        const QStringList units = QStringList{name + QStringLiteral("_objects"), name + QStringLiteral("_resources"),
                                              name + QStringLiteral("_driver")}
                                  + parts.Units;
        out << d.Pick({.C = "", .Pascal = "unit %1_events_code;", .Basic = "module %1_events_code"}).arg(name) << QString();
        out.Append(HeadUnitLines(d.Language, units));
        out.Empty();
        // Pascal and Basic announce the handlers in the interface part, which makes the routines
        // written further down visible to other units.
        for (const QString& handler : g.Snapshot.EventHandlerNames)
            out << (d.Pascal() ? QStringLiteral("procedure ") + handler + QStringLiteral("();")
                               : QStringLiteral("sub procedure ") + handler + QStringLiteral("()"));
        out << m.ExtStart << m.ExtEnd << QString() << m.DeclStart;
        out.Append(parts.Declarations);
        out << m.DeclEnd << QString() << d.Pick({.C = "", .Pascal = "implementation", .Basic = "implements"});
    }
    out << QString() << m.UserStart;
    out.Append(user);
    out << m.UserEnd << QString();
    WriteEventHandlers(g, parts, out);
    // The kept handlers may already carry the closing line, so it is added only if the finished
    // text has none; a second one would be left after the end of the unit.
    if (!d.C() && IndexOfLine(out.Lines(), QStringLiteral("end.")) < 0)
        out << QStringLiteral("end.");
    Commit(g, out);
}

namespace {
// The touch check box of the selected touch controller.
bool TouchChecked(const TClassicGen& g)
{
    // Kinds 2 and 3 have check boxes of their own; every other kind uses the general one.
    const char* box = "EnableTPCheckBox";
    switch (g.Env.Settings.TouchControllerKind()) {
    case 2: box = "EnableTPCheckBox_STMPE610"; break;
    case 3: box = "EnableTPCheckBox_TIVA"; break;
    default: break;
    }
    return FieldChecked(g.Env, QLatin1String(box));
}
} // namespace

QStringList ToggleCheckTPLine(const TClassicGen& g, QStringList& lines)
{
    return UpdateCheckTPCall(TouchChecked(g), g.D.Language, &lines);
}

void WriteMainFile(TClassicGen& g)
{
    const TClassicDialect& d = g.D;
    const TEmitEnv& env = g.Env;
    const QString path = OutputPath(g, "_main");
    TLineFile out(path);
    if (QFileInfo::exists(path)) {
        QStringList lines;
        if (!ReadTextFileLines(path, lines))
            throw TGenerationError(QStringLiteral("Cannot read the file \"%1\".").arg(path));
        // A main file the user made without the polling line stays as it is.
        if (!HasLine(lines, QStringLiteral("Check_TP()")))
            return;
        // The toggle changes lines in place while the note's arguments are evaluated, so Append
        // has to stay after this statement or the old text would be written back.
        g.Report.Messages << UnswitchedCallsNote(QFileInfo(path).fileName(), TouchChecked(g), ToggleCheckTPLine(g, lines));
        out.Append(lines);
        Commit(g, out);
        return;
    }
    // C and Pascal wrap the header in one block comment, but Basic has no such block here and
    // needs an apostrophe on every line.
    const QString body = d.Basic() ? QStringLiteral("'") : QString();
    // An empty address adds no line. The 22 spaces set the address under the values above it: the
    // label "Dev.Board:" takes 5 spaces, 10 characters and 7 spaces, which also makes 22.
    auto link = [&](const QString& url) {
        if (!url.isEmpty())
            out << body + QString(22, u' ') + url;
    };
    out << d.Pick({.C = "/*", .Pascal = "{*", .Basic = "' *"}) << body + QStringLiteral(" * Project name:")
        << body + QStringLiteral("     ") + g.ProjectName() + QStringLiteral(".lmdk") << body + QStringLiteral(" * Generated by:")
        << body + QStringLiteral("     Lumidesk") << body + QStringLiteral(" * Date of creation")
        << body + QStringLiteral("     ") + env.Context.GenerationDate << body + QStringLiteral(" * Time of creation")
        << body + QStringLiteral("     ") + env.Context.GenerationTime << body + QStringLiteral(" * Test configuration:")
        << body + QStringLiteral("     MCU:             ") + SettingText(g, QStringLiteral("DeviceCB"));
    link(McuDatasheetUrl(env));
    out << body + QStringLiteral("     Dev.Board:       ") + env.Settings.BoardCB.Text();
    link(BoardPageUrl(env));
    out << body + QStringLiteral("     Oscillator:      ") + SettingText(g, QStringLiteral("deviceClock")) + QStringLiteral(" Hz")
        << body + QStringLiteral("     SW:              ") + env.Settings.CompilerCB.Text();
    link(CompilerPageUrl(env));
    out << d.Pick({.C = " */", .Pascal = " *}", .Basic = "' *"}) << QString();
    const QString name = g.ProjectName();
    if (d.C())
        out << QStringLiteral("#include \"") + name + QStringLiteral("_objects.h\"") << QString() << QStringLiteral("void main() {")
            << QString() << QStringLiteral("  Start_TP();") << QString() << QStringLiteral("  while (1) {");
    else if (d.Pascal())
        out << QStringLiteral("program ") + name + QStringLiteral("_main;") << QString() << QStringLiteral("  begin") << QString()
            << QStringLiteral("    Start_TP();") << QString() << QStringLiteral("    while (TRUE) do") << QStringLiteral("       begin");
    else
        out << QStringLiteral("program ") + name + QStringLiteral("_main") << QString() << QStringLiteral("  main:")
            << QStringLiteral("    Start_TP()") << QString() << QStringLiteral("    while TRUE");
    // The call is set while the text still ends inside the open endless loop. The lines that close
    // the loop and the program are added afterwards, so they are not part of what the toggle sees.
    QStringList lines = out.Lines();
    ToggleCheckTPLine(g, lines);
    TLineFile file(path);
    file.Append(lines);
    file << d.Pick({.C = "  }", .Pascal = "       end;", .Basic = "    wend"}) << d.Pick({.C = "}", .Pascal = "  end.", .Basic = "  end."});
    Commit(g, file);
}
