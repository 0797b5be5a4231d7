// The source files of an EVE generation per language: objects header (C), types, objects and driver files
// (with their ".inc" files in Basic and Pascal), the events-code file that keeps the user's code and handlers,
// and the main file, created once and afterwards patched.
#include "gen_eve/OutputFiles.h"

#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/ConstantBlocks.h"
#include "gen_eve/Declarations.h"
#include "gen_eve/DriverBody.h"
#include "gen_eve/EmittedTypes.h"
#include "gen_eve/RuntimeConstants.h"
#include "gen_eve/ScreenTables.h"

#include "emit/BoardQuirks.h"
#include "emit/CompilerProject.h"
#include "emit/EventsCode.h"
#include "emit/ObjectKinds.h"
#include "emit/PolledCall.h"
#include "emit/ProjectSnapshot.h"
#include "platform/AtomicFile.h"
#include "platform/FileUtils.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

// Gives the marker lines that are both written into the events-code file and searched for when it
// is read back. Changing a text here means that files written earlier no longer match it and their
// sections are not found by it.
TEveMarkers EveMarkers(TLanguage language)
{
    if (language == TLanguage::Basic)
        return {QStringLiteral("'--------------------- User code ---------------------'"),
                QStringLiteral("'----------------- End of User code ------------------'"),
                QStringLiteral("'-------------- User code declarations ---------------'"),
                QStringLiteral("'-------------- End of User code declarations --------'"), QStringLiteral("' Event Handlers")};
    // C leaves the declarations pair empty, because its file has no section for them:
    // WriteEventsCodeFile puts declarations at the start of the user code instead. Pascal shares
    // the other three texts with C.
    TEveMarkers m{QStringLiteral("//--------------------- User code ---------------------//"),
                  QStringLiteral("//----------------- End of User code ------------------//"), QString(), QString(),
                  QStringLiteral("// Event Handlers")};
    if (language == TLanguage::Pascal) {
        m.DeclStart = QStringLiteral("//-------------- User code declarations ---------------//");
        m.DeclEnd = QStringLiteral("//-------------- End of User code declarations --------//");
    }
    return m;
}

// Appends all lines behind the marker, down to the end of the text and not to a closing marker.
// Without the marker it returns false and leaves the list as it was; with the marker on the last
// line it returns true and adds nothing.
bool CopyUserCodeAfterMarker(const QStringList& editor, QStringList& list, const QString& marker)
{
    const int at = IndexOfLine(editor, marker);
    if (at < 0)
        return false;
    list << editor.mid(at + 1);
    return true;
}

namespace {

// Replaces a call on a line: a line holding only the call becomes whole; elsewhere the call's text alone changes.
void ReplaceCall(QString& line, const QString& call, const QString& wholeLine, const QString& replacement)
{
    // The indent of such a line is not kept, since wholeLine brings its own.
    if (line.trimmed() == call) {
        line = wholeLine;
        return;
    }
    // Only the first occurrence on the line is exchanged, and the text around it stays untouched.
    const int at = line.indexOf(call);
    if (at >= 0)
        line.replace(at, call.size(), replacement);
}

} // namespace

// Brings an existing main file in line with the touch setting by editing the lines in place: the
// older Start_TP and Check_TP calls become InitLMDKStack and ProcessLMDKStack, and the polled call
// is switched on or off. What could not be switched is returned for the caller's warning.
QStringList PatchEveMainFile(QStringList& lines, TLanguage language, bool touchEnabled)
{
    // Positions of lines that still hold a call which could not be switched. They stay valid
    // because the loop neither adds nor removes lines.
    QList<int> refused;
    const bool basic = language == TLanguage::Basic;
    const QString end = basic ? QString() : QStringLiteral(";");
    const TPolledCall poll = PolledCall(QStringLiteral("ProcessLMDKStack"), language);
    const TPolledCall check = PolledCall(QStringLiteral("Check_TP"), language);
    // newCall is the form the present touch setting asks for and oldCall the opposite one.
    // Comparing with oldCall leaves a line that already has the right form, and its indent, as the
    // user has it.
    const QString newCall = touchEnabled ? poll.On : poll.Line;
    const QString oldCall = touchEnabled ? poll.Line : poll.On;
    // A call sharing its line with other code is switched in place, keeping the statement's shape.
    for (int i = 0; i < int(lines.size()); ++i) {
        QString& line = lines[i];
        if (line.contains(QLatin1String("Start_TP()"))) {
            // The semicolon is taken into the search text only if it follows the call directly,
            // and the replacement gets one in the same case. So "if (a) Start_TP();" turns into
            // "if (a) InitLMDKStack();", with the semicolon neither doubled nor lost.
            const QString start = QStringLiteral("Start_TP()") + (line.contains(QStringLiteral("Start_TP()") + end) ? end : QString());
            ReplaceCall(line, start, QStringLiteral("    InitLMDKStack()") + end, QStringLiteral("InitLMDKStack()") + (start.endsWith(u';') ? end : QString()));
        } else if (line.contains(QLatin1String("Check_TP()"))) {
            // A line made up of the polled call alone is rewritten whole. Otherwise
            // SwitchPolledCall tries to change the call within its line, and the line is noted as
            // refused only if that fails and the call is really there, not merely its text.
            if (IsPolledCallLine(line, check))
                line = QString(7, u' ') + newCall;
            else if (!SwitchPolledCall(line, check, poll, language, touchEnabled) && HasPolledCall(line, check, language))
                refused << i;
        } else if (line.contains(QLatin1String("ProcessLMDKStack()"))) {
            // The same steps for a file that already uses the new name, with one more case: a line
            // holding only the call in the form wanted now passes through unchanged.
            if (line.trimmed() == oldCall)
                line = QStringLiteral("    ") + newCall;
            else if (!IsPolledCallLine(line, poll) && !SwitchPolledCall(line, poll, poll, language, touchEnabled)
                     && HasPolledCall(line, poll, language))
                refused << i;
        }
    }
    // Looks at the lines after patching, under the new and the old call name, and takes the
    // refused positions along.
    return UnswitchedCalls(lines, {QStringLiteral("ProcessLMDKStack"), QStringLiteral("Check_TP")}, touchEnabled, refused,
                           language);
}

namespace {

QString Include(const QString& name) { return QStringLiteral("#include \"") + name + u'"'; }

// The lines of an existing source file of the output folder; throws naming the file when it cannot be read.
QStringList ReadSourceFile(const QString& path)
{
    QStringList lines;
    QString why;
    // The size is tested before reading, so an oversized file is not loaded at all. A file that
    // does not exist has size 0 here and is reported by the read below instead.
    if (QFileInfo(path).size() > MaxEveSourceFileSize)
        throw TGenerationError(QStringLiteral("The file \"%1\" is larger than %2 MiB; it is not read.")
                                   .arg(path)
                                   .arg(MaxEveSourceFileSize >> 20));
    // A failed read must stop the generation. Going on with an empty list would make the callers
    // write the file anew without the user's code.
    if (!ReadTextFileLines(path, lines, &why))
        throw TGenerationError(QStringLiteral("Cannot read the file \"%1\": %2").arg(path, why));
    return lines;
}

bool TouchOn(const TCodeGeneratorAbstract& gen) { return FieldChecked(gen.Env, QStringLiteral("EnableTPCheckBox_FT800")); }

void WriteBody(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    // The callback writes one driver step at a time through WriteDriverRoutine; it captures gen by
    // reference, so it may be used only while gen lives.
    EmitDriverBody(gen, file, [&gen](const TDriverStep& step, TLineFile& f) { WriteDriverRoutine(gen, step, f); });
}

void SetScreenAccessor(TCodeGeneratorAbstract& gen)
{
    // With static screens the current screen is a record reached with a dot, even if dynamic
    // screens exist as well; otherwise it is a pointer and needs the language's dereference. The
    // lookup loops put this text before each list name, for example "CurrentScreen->" in C.
    gen.FScreenAccessor = gen.FHasStaticScreens ? QStringLiteral("CurrentMyScreen.")
                          : gen.D.C()           ? QStringLiteral("CurrentScreen->")
                                                : QStringLiteral("CurrentScreen^.");
}

} // namespace

// Writes the C header that the driver, events-code and main files include. The order follows C's
// need to see a type before its use: core types, then the screen records, then the extern objects,
// and the prototypes last. There is no language test here, so the text is C whatever D says.
void TCodeGeneratorAbstract::WriteObjectsHeader()
{
    TLineFile file = NewFile(QStringLiteral("_objects.h"));
    // A project named demo gets the guard DEMO_OBJECTS.
    const QString guard = (FProjectName + QStringLiteral("_objects")).toUpper();
    file << QStringLiteral("#ifndef ") + guard << QStringLiteral("#define ") + guard;
    file.Empty();
    file << Include(FLibraryPrefix + QStringLiteral("_Types.h"));
    file.Empty();
    QString why;
    // A copy that fails is only reported as a warning; the header is still written with the
    // include above in it.
    if (!CopyControllerTypesHeader(Env, &why))
        Warnings << why;
    if (UsesTextAlignKinds(Env)) {
        file << CTextAlignEnumeration();
        file.Empty();
    }
    file.Append(CScreenForwardDeclarations(*this));
    file.Empty();
    EmitCoreTypes(*this, QStringLiteral("int"), file);
    const TEmitGeneration& g = Env.Gen;
    // Writes one screen record. The set of kinds decides which lists it gets, and the two switches
    // are handed on to EmitScreenStructFields.
    auto record = [&](const char* head, TObjectKindSet kinds, bool withStatic, bool constantEvents) {
        file << QLatin1String(head);
        EmitScreenStructFields(*this, file, kinds, withStatic, constantEvents);
        file << QStringLiteral("};");
        file.Empty();
    };
    // CScreen covers the kinds of static screens, Screen those of dynamic ones. MyScreen is given
    // the full set of used kinds, so it has room for either sort, and exists only where static
    // screens do.
    if (FHasStaticScreens)
        record("struct CScreen {", g.UsedObjectsTypesStatic, false, true);
    if (FHasDynamicScreens)
        record("struct Screen {", g.UsedObjectsTypesDynamic, false, false);
    if (FHasStaticScreens)
        record("struct MyScreen {", g.UsedObjectsTypes, true, false);
    file.Empty();
    EmitRunTimeConstantBlocks(*this, file, true);
    if (UsesEveAnimationKinds(Env))
        EmitAnimationTable(*this, file, true);
    file.Empty();
    EmitDefaultConfiguration(*this, file, true);
    file.Empty();
    file << QStringLiteral("extern TTouchStat TouchS;");
    // Architectures 2 and 3 need "far" added to the code qualifier of the screen tables;
    // WriteTypesFile makes the same distinction for Pascal.
    const bool far = FArchitecture == 2 || FArchitecture == 3;
    // IDs and screen tables are declared only with static screens. With dynamic screens alone, a
    // screen is passed by pointer and needs neither.
    if (FHasStaticScreens) {
        for (const TScreenSnapshot& s : FSnapshot.Screens)
            file << QStringLiteral("extern const ") + s.Name + QStringLiteral("ScreenID;");
        file.Empty();
        const QString code = far ? QStringLiteral("code far") : QStringLiteral("code");
        if (FHasDynamicScreens)
            file << QStringLiteral("extern TScreen  *const %1 DScreens[%2];").arg(code).arg(FDynamicScreenCount);
        file << QStringLiteral("extern TCScreen *const %1 CScreens[%2];").arg(code).arg(FStaticScreenCount);
    }
    EmitScreensAndObjects(*this, file, true);
    EmitUserHandlerDeclarations(*this, file);
    // Screens are drawn by ID, except when all of them are dynamic, in which case DrawScreen takes
    // a TScreen pointer. A project with no screens at all also gets the ID form. The animation
    // prototypes below follow the same choice.
    const bool byId = FHasStaticScreens || !FHasDynamicScreens;
    if (byId)
        file << QStringLiteral("void DrawScreenO(unsigned int aScreenID, char aOptions);")
             << QStringLiteral("void DrawScreen(unsigned int aScreenID);");
    else
        file << QStringLiteral("void DrawScreenO(TScreen *aScreen, char aOptions);") << QStringLiteral("void DrawScreen(TScreen *aScreen);");
    if (UsesEveAnimationKinds(Env)) {
        if (byId)
            file << QStringLiteral("void EnableEveAnimation(unsigned long aScreenID, void * AEveAnimation);")
                 << QStringLiteral("void DisableEveAnimation(unsigned int aScreenID);");
        else
            file << QStringLiteral("void DisableEveAnimation(TScreen *AScreen);")
                 << QStringLiteral("void EnableEveAnimation(TScreen *AScreen, void * AEveAnimation);");
        // Only kind 36 calls for this extra prototype, whose parameter types contain the library
        // prefix.
        if (g.UsedObjectsTypes.Contains(36))
            file << QStringLiteral("void GetEveSketchBmpCfg(TEveSketch *AEveSketch, int *xPos, int *yPos, T") + FLibraryPrefix
                        + QStringLiteral("BmpConfig *bmpCfg);");
    }
    for (int k = 0; k <= TObjectKindSet::MaxMember; ++k) {
        // Polygons and audio objects have no draw routine, so no prototype of one.
        if (!g.UsedObjectsTypes.Contains(k) || !HasDrawHandler(k))
            continue;
        // Kind 34 is the one draw routine that returns a char; the others return nothing.
        file << (k == 34 ? QStringLiteral("char Draw") : QStringLiteral("void Draw")) + ObjectKindName(k) + u'('
                    + ObjectTypeName(k) + QStringLiteral(" *A") + ObjectKindName(k) + QStringLiteral(");");
    }
    file << QStringLiteral("void ProcessLMDKStack();") << QStringLiteral("void InitLMDKStack();");
    file.Empty();
    file << QStringLiteral("#endif");
    Commit(file);
}

// The Pascal and Basic counterpart of the type part of WriteObjectsHeader, with the same three
// records chosen by the same conditions. For C it returns at once, since the header already holds
// the types.
void TCodeGeneratorAbstract::WriteTypesFile()
{
    if (D.C())
        return;
    TLineFile file = NewFile(QStringLiteral("_types") + Env.Context.SourceFileExt);
    const bool basic = D.Basic();
    const QString p = FProjectName + QStringLiteral("_types");
    if (basic) {
        file << QStringLiteral("module ") + p;
        file.Empty();
    } else {
        file << QStringLiteral("unit ") + p + u';';
    }
    file.Empty();
    EmitCoreTypes(*this, QStringLiteral("integer"), file);
    const TEmitGeneration& g = Env.Gen;
    // Writes a record and, right behind it, its pointer type with the ending Ptr. The closing line
    // is a parameter because TCScreen carries a memory qualifier there.
    auto record = [&](const QString& t, TObjectKindSet kinds, bool withStatic, bool constantEvents, const QString& close) {
        file << (basic ? QStringLiteral("structure ") + t : QStringLiteral("type ") + t + QStringLiteral(" = record"));
        EmitScreenStructFields(*this, file, kinds, withStatic, constantEvents);
        file << close;
        file << (basic ? QStringLiteral("typedef ") + t + QStringLiteral("Ptr as ^") + t
                       : QStringLiteral("type ") + t + QStringLiteral("Ptr = ^") + t + u';');
    };
    const bool far = FArchitecture == 2 || FArchitecture == 3;
    // Constant screens belong in code memory: Pascal ends the record with "end; code;", or "end;
    // code; far;" on architectures 2 and 3, and Basic takes its qualifier from CodeQualifier.
    if (FHasStaticScreens)
        record(QStringLiteral("TCScreen"), g.UsedObjectsTypesStatic, false, true,
               basic ? QStringLiteral("end structure ") + CodeQualifier(*this)
                     : (far ? QStringLiteral("end; code; far;") : QStringLiteral("end; code;")));
    if (FHasDynamicScreens)
        record(QStringLiteral("TScreen"), g.UsedObjectsTypesDynamic, false, false,
               basic ? QStringLiteral("end structure") : QStringLiteral("end;"));
    if (FHasStaticScreens)
        record(QStringLiteral("TMyScreen"), g.UsedObjectsTypes, true, false,
               basic ? QStringLiteral("end structure") : QStringLiteral("end;"));
    file.Empty();
    file << (basic ? QStringLiteral("implements") : QStringLiteral("implementation"));
    file.Empty();
    file << QStringLiteral("end.");
    Commit(file);
}

// Writes a pair of files from the same emitters: the module with the definitions and an ".inc"
// with their external declarations, which the events-code file pulls in. C needs neither, as its
// definitions go into the driver file and its declarations into the header.
void TCodeGeneratorAbstract::WriteObjectsFile()
{
    if (D.C())
        return;
    const QString ext = Env.Context.SourceFileExt;
    const QString p = FProjectName;
    TLineFile module = NewFile(QStringLiteral("_objects") + ext);
    TLineFile inc = NewFile(QStringLiteral("_objects.inc"));
    const bool basic = D.Basic();
    if (basic) {
        module << QStringLiteral("module ") + p + QStringLiteral("_objects") << QString() << QStringLiteral("include ") + p + QStringLiteral("_types")
               << QStringLiteral("include ") + p + QStringLiteral("_events_code") << QStringLiteral("include ") + p + QStringLiteral("_resources")
               << QString() << QStringLiteral("#I ") + p + QStringLiteral("_driver.inc") << QString();
    } else {
        module << QStringLiteral("unit ") + p + QStringLiteral("_objects;") << QString()
               << QStringLiteral("uses %1_types, %1_resources, %1_events_code;").arg(p) << QString()
               << QStringLiteral("{$I ") + p + QStringLiteral("_driver.inc}") << QString();
    }
    // Both files are filled by the same calls, differing only in the flag, so a block added here
    // reaches the definitions and the external declarations together.
    for (bool external : {false, true}) {
        TLineFile& f = external ? inc : module;
        EmitScreensAndObjects(*this, f, external);
        EmitDrawHandlerTable(*this, f, external);
    }
    // Only the module gets the closing section and "end."; the ".inc" is text inserted into other
    // modules and must not end them.
    module << QString() << (basic ? QStringLiteral("implements") : QStringLiteral("implementation")) << QString() << QStringLiteral("end.");
    Commit(module);
    Commit(inc);
}

// Writes the driver source: one file in C, a module with its ".inc" in Pascal and Basic.
void TCodeGeneratorAbstract::WriteDriverFile()
{
    // Has to come before WriteBody in both branches, as the generated routines address the current
    // screen through this prefix.
    SetScreenAccessor(*this);
    const QString p = FProjectName;
    // The constant blocks are missing from this branch because the header written by
    // WriteObjectsHeader already holds them.
    if (D.C()) {
        TLineFile file = NewFile(QStringLiteral("_driver.c"));
        file << Include(p + QStringLiteral("_objects.h")) << Include(p + QStringLiteral("_resources.h")) << Include(QStringLiteral("built_in.h"))
             << Include(FLibraryPrefix + QStringLiteral("_Types.h"));
        file.Empty();
        EmitExtMemInterface(file);
        file.Empty();
        EmitConnectionsAndGlobals(*this, file);
        file.Empty();
        file.Empty();
        EmitCScreenTableBlock(*this, file);
        // Here the objects are defined, where the header only declares them extern.
        EmitScreensAndObjects(*this, file, false);
        WriteBody(*this, file);
        Commit(file);
        return;
    }
    const bool basic = D.Basic();
    TLineFile module = NewFile(QStringLiteral("_driver") + Env.Context.SourceFileExt);
    TLineFile inc = NewFile(QStringLiteral("_driver.inc"));
    if (basic)
        module << QStringLiteral("module ") + p + QStringLiteral("_driver") << QString() << QStringLiteral("include ") + p + QStringLiteral("_types")
               << QStringLiteral("include ") + p + QStringLiteral("_objects") << QStringLiteral("include ") + p + QStringLiteral("_resources")
               << QStringLiteral("include ") + p + QStringLiteral("_events_code") << QString();
    else
        module << QStringLiteral("unit ") + p + QStringLiteral("_driver;") << QString()
               << QStringLiteral("uses %1_types, %1_objects, %1_resources, %1_events_code;").arg(p) << QString();
    // The memory interface, the connections and the globals go into the module only; the ".inc"
    // does not repeat them.
    EmitExtMemInterface(module);
    EmitConnectionsAndGlobals(*this, module);
    module.Empty();
    using TBlock = void (*)(TCodeGeneratorAbstract&, TLineFile&, bool);
    // The emitters share one signature, so a plain table can drive both passes and keeps the order
    // of the blocks equal in the module and the ".inc".
    const TBlock blocks[] = {EmitTextAlignConstants,     EmitObjectTypeConstants,      EmitEventTypeConstants,
                             EmitSoundActionConstants,   EmitResourceLoadingConstants, EmitDisplayEffectConstants,
                             EmitStackFlagConstants,     EmitDefaultConfiguration};
    for (bool external : {false, true}) {
        TLineFile& f = external ? inc : module;
        for (TBlock b : blocks) {
            b(*this, f, external);
            f.Empty();
        }
        f.Empty();
        EmitScreenTables(*this, f, external);
        f.Empty();
        if (!basic)
            f.Empty();
    }
    module << (basic ? QStringLiteral("implements") : QStringLiteral("implementation"));
    if (basic)
        module.Empty();
    // The routines belong behind the implementation line just written and ahead of the closing
    // "end.".
    WriteBody(*this, module);
    module << QStringLiteral("end.");
    Commit(module);
    Commit(inc);
}

// Rewrites the events-code file without losing what the user wrote: the old text is split into
// units, declarations, user code and handlers, and each part is put back between freshly written
// frame lines. Handlers that have no routine yet get an empty one.
void TCodeGeneratorAbstract::WriteEventsCodeFile()
{
    const QString ext = Env.Context.SourceFileExt;
    const QString path = FOutputFolder + FProjectName + QStringLiteral("_events_code") + ext;
    const bool exists = QFileInfo::exists(path);
    // Without the file the editor holds the language's before, or (no language before) the routines the events
    // pages added in this one.
    const std::optional<TLanguage> previous = LanguageOfNumber(Env.Context.PreviousLanguage);
    // The language the old text is read in, which can differ from the one being written. After a
    // change from Pascal to C there is no C file yet, so the text is split by the Pascal markers
    // and written with the C ones.
    const TLanguage dialect = exists || !previous ? D.Language : *previous;
    // The editor's lines when it holds the file, else the file as it stands on disk.
    QStringList editor;
    // The editor comes before the disk, so changes not yet saved are carried into the new file.
    // With neither at hand the list stays empty and the file starts from its frame alone.
    if (FSnapshot.UserCodeLines)
        editor = FSnapshot.UserCodeLines();
    else if (exists)
        editor = ReadSourceFile(path);
    const TEveMarkers read = EveMarkers(dialect);
    TEventsCodeRules rules;
    rules.Language = dialect;
    // Follows EveMarkers, which has no declarations pair for C.
    rules.Declarations = dialect != TLanguage::C;
    rules.ProjectName = FProjectName;
    rules.HandlerNames = GetEventNames();
    TEventsCodeParts parts = SplitEventsCode(
        editor, {read.UserStart, read.UserEnd, read.DeclStart, read.DeclEnd, QString(), QString(), read.Handlers}, rules);
    // The old closing "end." lies at the end of the handler part. It is taken out because new
    // empty handlers are appended there and would land behind it, and because the closing line is
    // written again below.
    const int programEnd = IndexOfLine(parts.Handlers, QStringLiteral("end."), 0, true);
    if (programEnd >= 0)
        parts.Handlers.removeAt(programEnd);
    // Carried into another language: the old language's empty routines are the program's own, and the new
    // language's take their place; what the user wrote is carried as it stands, and the report says so.
    if (dialect != D.Language) {
        parts.Units.clear(); // another language's units name nothing in this one
        // Must run before HandlersWithoutRoutine: a handler dropped here then counts as missing
        // and gets its empty routine in the new language.
        parts.Handlers = DropEmptyRoutines(parts.Handlers, GetEventNames(), dialect);
        const QString note = CarriedCodeNote(parts, dialect, D.Language);
        if (!note.isEmpty())
            Warnings << note;
    }
    const QStringList& declarations = parts.Declarations;
    const QStringList& user = parts.UserCode;
    // Every handler without a routine gets an empty one after the user's, so the program links.
    const QStringList missing = HandlersWithoutRoutine(parts, GetEventNames(), D.Language);
    Warnings << EventsCodeNotes(missing, parts.Moved);
    const TEveMarkers m = EveMarkers(D.Language);
    const QString p = FProjectName;
    TLineFile file = NewFile(QStringLiteral("_events_code") + ext);
    // The user's routines come first in their old order and the new empty ones after them; the C
    // and the Pascal or Basic layout share this step.
    auto writeHandlers = [&] {
        file.Append(parts.Handlers);
        EmitEmptyHandlers(*this, file, missing);
    };
    if (D.C()) {
        file << Include(p + QStringLiteral("_objects.h")) << Include(p + QStringLiteral("_resources.h"));
        file.Empty();
        file << m.UserStart;
        // In C the declarations go inside the user section, ahead of the user code. This matters
        // when code is carried over from Pascal or Basic, which keep them apart.
        file.Append(declarations);
        file.Append(user);
        file << m.UserEnd;
        file.Empty();
        file << m.Handlers;
        writeHandlers();
        Commit(file);
        return;
    }
    const bool basic = D.Basic();
    file << (basic ? QStringLiteral("module ") + p + QStringLiteral("_events_code") : QStringLiteral("unit ") + p + QStringLiteral("_events_code;"))
         << QString();
    // The program's own two units lead the list, and the units found in the old text follow. After
    // a change of language that second part has been emptied above.
    file.Append(HeadUnitLines(D.Language, QStringList{p + QStringLiteral("_types"), p + QStringLiteral("_resources")} + parts.Units));
    // The two ".inc" files bring in the external declarations of the driver's and the screens'
    // data, so handlers can use them.
    if (basic)
        file << QString() << QStringLiteral("#I ") + p + QStringLiteral("_driver.inc") << QStringLiteral("#I ") + p + QStringLiteral("_objects.inc") << QString();
    else
        file << QString() << QStringLiteral("{$I ") + p + QStringLiteral("_driver.inc}") << QStringLiteral("{$I ") + p + QStringLiteral("_objects.inc}")
             << QString();
    EmitHandlerExternals(*this, file);
    file.Empty();
    file << m.DeclStart;
    file.Append(declarations);
    file << m.DeclEnd;
    file.Empty();
    // The user section opens only after the implementation line, while the declarations section
    // has to stand before it.
    file << (basic ? QStringLiteral("implements") : QStringLiteral("implementation")) << m.UserStart;
    file.Append(user);
    file << m.UserEnd;
    file.Empty();
    file << m.Handlers;
    writeHandlers();
    file << QStringLiteral("end.");
    Commit(file);
}

// An existing main file is patched for the touch setting and nothing else, so its header and the
// user's own code stay. The full text further down is written only when there is no such file.
void TCodeGeneratorAbstract::WriteMainFile()
{
    const QString ext = Env.Context.SourceFileExt;
    const QString path = FOutputFolder + FProjectName + QStringLiteral("_main") + ext;
    TLineFile file = NewFile(QStringLiteral("_main") + ext);
    const bool touch = TouchOn(*this);
    if (QFileInfo::exists(path)) {
        QStringList lines = ReadSourceFile(path);
        // PatchEveMainFile changes the lines while the warning is being made, so this statement
        // has to stand before the lines are appended to the file.
        Warnings << UnswitchedCallsNote(FProjectName + QStringLiteral("_main") + ext, touch, PatchEveMainFile(lines, D.Language, touch));
        file.Append(lines);
        Commit(file);
        return;
    }
    const bool basic = D.Basic();
    // Basic marks each header line as a comment with its own apostrophe. C and Pascal open one
    // block comment on the first line and close it just before the code.
    const QString b = basic ? QStringLiteral("'") : QString();
    const TBoardQuirks& quirks = Env.Quirks ? *Env.Quirks : TBoardQuirks::Program();
    // Writes an address line under the entry above it, indented by 22 blanks, or no line if there
    // is none for it.
    auto address = [&](const QString& url) {
        if (!url.isEmpty())
            file << b + QString(22, u' ') + url;
    };
    file << D.Pick({.C = QStringLiteral("/*"), .Pascal = QStringLiteral("{*"), .Basic = QStringLiteral("'")}) << b + QStringLiteral(" * Project name:")
         << b + QStringLiteral("     ") + FProjectName << b + QStringLiteral(" * Generated by:") << b + QStringLiteral("     Lumidesk")
         << b + QStringLiteral(" * Date of creation") << b + QStringLiteral("     ") + Env.Context.GenerationDate
         << b + QStringLiteral(" * Time of creation") << b + QStringLiteral("     ") + Env.Context.GenerationTime
         << b + QStringLiteral(" * Test configuration:") << b + QStringLiteral("     MCU:             ") + Env.Settings.DeviceCB.Text()
         << b + QStringLiteral("     Dev.Board:       ") + Env.Settings.BoardCB.Text();
    address(EveBoardPageUrl(Env));
    file << b + QStringLiteral("     Oscillator:      ") + Env.Settings.deviceClock.Text() + QStringLiteral(" Hz")
         << b + QStringLiteral("     SW:              ") + Env.Settings.CompilerCB.Text();
    address(CompilerPageUrl(Env));
    file << b + QStringLiteral("     Note:            Download ") + FLibraryPrefix + QStringLiteral(" library at");
    const QString library = quirks.Value(QLatin1String(TBoardQuirks::DownloadPages), QStringLiteral("EveLibrary"));
    // An empty base stays empty, so the address is skipped; adding the prefix regardless would
    // print the bare library name as if it were an address.
    address(library.isEmpty() ? library : library + FLibraryPrefix);
    file << b + QStringLiteral("                      Download (if using external memory storage) FAT32 library at");
    address(quirks.Value(QLatin1String(TBoardQuirks::DownloadPages), QStringLiteral("Fat32Library")));
    // With touch off the call is written as a comment and not left out, so its line remains in the
    // file for PatchEveMainFile to switch on when touch is enabled later.
    const QString poll = touch ? QString() : D.Comment();
    // The three variants have the same shape: InitLMDKStack runs once, then an endless loop holds
    // the polled call. With touch off the loop is still written, with just the comment inside.
    if (basic) {
        file << QString() << QStringLiteral("program ") + FProjectName + QStringLiteral("_main") << QString() << QStringLiteral("  main:") << QString()
             << QStringLiteral("  InitLMDKStack()") << QString() << QStringLiteral("  while (True)")
             << QStringLiteral("    ") + poll + QStringLiteral("ProcessLMDKStack()") << QStringLiteral("  wend") << QString()
             << QStringLiteral("  end.");
    } else if (D.Pascal()) {
        file << QStringLiteral(" *}") << QString() << QStringLiteral("program ") + FProjectName + QStringLiteral("_main;") << QString()
             << QStringLiteral("begin") << QString() << QStringLiteral("  InitLMDKStack();") << QString() << QStringLiteral("  while (True) do")
             << QStringLiteral("  begin") << QStringLiteral("    ") + poll + QStringLiteral("ProcessLMDKStack();") << QStringLiteral("  end;")
             << QString() << QStringLiteral("end.");
    } else {
        file << QStringLiteral(" */") << QString() << Include(FProjectName + QStringLiteral("_objects.h")) << QString()
             << QStringLiteral("void main() {") << QString() << QStringLiteral("  InitLMDKStack();") << QString()
             << QStringLiteral("  while (1) {") << QStringLiteral("    ") + poll + QStringLiteral("ProcessLMDKStack();")
             << QStringLiteral("  }") << QString() << QStringLiteral("}");
    }
    Commit(file);
}
