/*
 * Composes the line lists of the objects file, which holds types and declarations, and of the
 * driver file, which holds data and routines. Each frame writes the fixed text itself and calls
 * the registered emitters for the rest, in an order that puts types before the variables and
 * routines that use them. The two files have to agree on array sizes, on DrawScreen's parameter
 * and on the screen identifiers, and they do so by consulting the same screen flags and counts in
 * g. WriteObjectsFile refreshes those through CountScreens; WriteDriverFile does not, so they must
 * be up to date before it runs. Committing is left to the caller.
 */
#include "gen_classic/FileFrames.h"

#include "gen_classic/Accessors.h"
#include "gen_classic/ClassicEmitters.h"
#include "gen_classic/ClassicGen.h"
#include "emit/LineFile.h"
#include "gen_classic/RecordTypes.h"

#include "emit/BoardQuirks.h"
#include "emit/CompilerProject.h"
#include "emit/ObjectKinds.h"
#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"

namespace {

// Starts with //, so it is a comment in C and Pascal only; the Basic frame writes its own line
// with a leading apostrophe.
const QString Separator = QStringLiteral("/////////////////////////");

// Pascal and Basic counterpart of the enum types in WriteCTypeHeads, written under the same two
// conditions. D.End() supplies the dialect's statement ending, so one text serves both languages.
void WriteKindConstants(const TClassicGen& g, TLineFile& out)
{
    const QString e = g.D.End();
    if (g.Used().Contains(23))
        out << QStringLiteral("const  _pbsClearSector = 0") + e << QStringLiteral("const  _pbsFillSector  = 1") + e << QString();
    if (UsesTextAlignKinds(g.Env))
        out << QStringLiteral("const  _taLeft   = 2") + e << QStringLiteral("const  _taCenter = 3") + e
            << QStringLiteral("const  _taRight  = 4") + e << QString() << QStringLiteral("const  _tavTop    = 2") + e
            << QStringLiteral("const  _tavMiddle = 3") + e << QStringLiteral("const  _tavBottom = 4") + e << QString();
}

// Must run before WriteObjectTypes and WriteScreenRecords: the typedefs name the screen structs
// before their bodies exist, which allows pointers to them in the declarations that follow.
void WriteCTypeHeads(const TClassicGen& g, TLineFile& out)
{
    if (g.Used().Contains(23))
        out << QStringLiteral("typedef enum {_pbsClearSector, _pbsFillSector} TProgressBarSector;") << QString();
    if (UsesTextAlignKinds(g.Env))
        out << QStringLiteral("typedef enum {_taLeft, _taCenter, _taRight} TTextAlign;")
            << QStringLiteral("typedef enum {_tavTop, _tavMiddle, _tavBottom} TTextAlignVertical;") << QString();
    // The code memory qualifier is part of the TCScreen type itself, so every object declared with
    // that type carries it.
    if (g.HasStaticScreens)
        out << QStringLiteral("typedef ") + CodeMemoryQualifier(g.Env, TLanguage::C) + QStringLiteral(" struct CScreen TCScreen;");
    if (g.HasDynamicScreens)
        out << QStringLiteral("typedef struct Screen TScreen;");
    if (g.HasStaticScreens)
        out << QStringLiteral("typedef struct MyScreen TMyScreen;");
    out.Empty();
    if (g.Env.Settings.ControllerKind() == 20)
        out << QStringLiteral("typedef struct {") << QStringLiteral("  unsigned long  config;")
            << QStringLiteral("  unsigned int   displayWidth;") << QStringLiteral("  unsigned int   displayHeight;")
            << QStringLiteral("  unsigned int   horizontalFrontPorch;") << QStringLiteral("  unsigned int   horizontalBackPorch;")
            << QStringLiteral("  unsigned int   horizontalSyncWidth;") << QStringLiteral("  unsigned short verticalFrontPorch;")
            << QStringLiteral("  unsigned short verticalBackPorch;") << QStringLiteral("  unsigned short verticalSyncWidth;")
            << QStringLiteral("  unsigned short biasLineCount;") << QStringLiteral("} TLCDRasterTiming;") << QString();
    const int touch = g.Env.Settings.TouchControllerKind();
    // These are the same two controller kinds that have a touch check box of their own; the struct
    // is left out for the others.
    if (touch == 2 || touch == 3)
        out << QStringLiteral("typedef struct {") << QStringLiteral("  unsigned int X_Min;")
            << QStringLiteral("  unsigned int X_Max;") << QStringLiteral("  unsigned int Y_Min;")
            << QStringLiteral("  unsigned int Y_Max;") << QStringLiteral("  char         Rotate;")
            << QStringLiteral("} TTPConstants;") << QString();
}

// The screen record types; the head of each is the dialect's.
void WriteScreenRecords(const TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    // Up to three records are written, each with its own set of kinds: static screens use
    // UsedStatic, dynamic ones UsedDynamic, and TMyScreen uses all used kinds. TMyScreen
    // accompanies static screens only. Just the head is written here and WriteScreenType carries
    // on from it, so nothing may come between the two calls.
    if (g.HasStaticScreens) {
        out << d.Pick({.C = " struct  CScreen {", .Pascal = "type TCScreen = record", .Basic = "structure TCScreen"});
        WriteScreenType(g, out, g.UsedStatic(), true);
    }
    if (g.HasDynamicScreens) {
        out << d.Pick({.C = "struct Screen {", .Pascal = "type TScreen = record", .Basic = "structure TScreen"});
        WriteScreenType(g, out, g.UsedDynamic(), false);
    }
    if (g.HasStaticScreens) {
        out << d.Pick({.C = "struct MyScreen {", .Pascal = "type TMyScreen = record", .Basic = "structure TMyScreen"});
        WriteScreenType(g, out, g.Used(), false);
    }
}

// The draw routine declarations (C) or forward declarations (Pascal, Basic) of the used kinds.
void WriteDrawDeclarations(const TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind) {
        if (!g.Used().Contains(kind))
            continue;
        // The result is used without a check, so every kind that can be in Used() within this
        // range needs an entry in the kind table.
        const TClassicKind* k = ClassicKind(kind);
        // For routine R, parameter P and type T the three forms are "void R(T *P);", "procedure
        // R(P : ^T);" and "sub procedure R(dim P as ^T)".
        auto declare = [&](const QString& routine, const QString& param, const QString& type) {
            if (d.C())
                out << QStringLiteral("void ") + routine + u'(' + type + QStringLiteral(" *") + param + QStringLiteral(");");
            else if (d.Pascal())
                out << QStringLiteral("procedure ") + routine + u'(' + param + QStringLiteral(" : ^") + type + QStringLiteral(");");
            else
                out << QStringLiteral("sub procedure ") + routine + QStringLiteral("(dim ") + param + QStringLiteral(" as ^") + type + u')';
        };
        // Basic shares the Pascal names; only C has its own column for the parameter and the
        // routine.
        const QString param = QLatin1String(d.C() ? k->CParam : k->PasParam);
        const QString type = d.C() ? k->TypeName() : QString::fromLatin1(k->PasType);
        declare(QLatin1String(d.C() ? k->DrawRoutine : k->PasRoutine), param, type);
        // The progress bar has further routines beside its draw routine. UpdatePBPosition is
        // declared in all three dialects, the percentage and sector updates in Pascal alone.
        if (kind == 23) {
            if (d.Pascal())
                out << QStringLiteral("procedure Update_Percentage(AProgressBar : ^TProgressBar; locPosition : word);")
                    << QStringLiteral("procedure Update_Sector(AProgressBar : ^TProgressBar; AStartPos, AEndPos : word; "
                                      "ASectorAction : byte);");
            declare(QStringLiteral("UpdatePBPosition"), param, type);
        }
    }
}

// Either the device name decides, by containing P33 or P32 in capitals, or the board name does,
// compared without regard to case. A name such as "P32MX460F512L" is accepted at once and the
// board is not looked at.
bool WritesBuiltInInclude(const TClassicGen& g)
{
    const QString device = g.Env.Settings.DeviceCB.Text();
    if (device.contains(QLatin1String("P33")) || device.contains(QLatin1String("P32")))
        return true;
    // An environment without quirks of its own falls back to the program-wide set.
    const TBoardQuirks& quirks = g.Env.Quirks ? *g.Env.Quirks : TBoardQuirks::Program();
    return quirks.HasName(QLatin1String(TBoardQuirks::BuiltInIncludeBoardName), g.Env.Settings.BoardCB.Text(),
                          Qt::CaseInsensitive);
}

// The number depends on the static flags of the whole screen list, not on the index alone, so the
// full list is collected for each call. The index must be a valid position in Snapshot.Screens.
int ScreenIdOf(const TClassicGen& g, int index)
{
    QVector<bool> statics;
    for (const TScreenSnapshot& s : g.Snapshot.Screens)
        statics << s.Static;
    return ScreenIDOf(statics, index, statics.at(index));
}

} // namespace

void WriteScreenIdConstants(const TClassicGen& g, TLineFile& out)
{
    // Static and dynamic screens both get a constant. The name is padded to 22 characters to line
    // up the equals signs: "Screen1ScreenID" has 15, so 7 spaces are added before " = ".
    for (size_t i = 0; i < g.Snapshot.Screens.size(); ++i)
        out << QStringLiteral("  const ") + PadRight22(g.Snapshot.Screens[i].Name + QStringLiteral("ScreenID"))
                   + QStringLiteral(" = ") + QString::number(ScreenIdOf(g, int(i))) + g.D.End();
}

void WriteObjectsFile(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    const TClassicEmitters& e = ClassicEmitters();
    // Has to come first, since the screen flags and counts read from here on, also inside the
    // helpers, depend on it.
    g.CountScreens();
    const QString name = g.ProjectName();
    if (d.C()) {
        WriteCTypeHeads(g, out);
        WriteObjectTypes(g, out, g.CoordinateType());
        WriteScreenRecords(g, out);
        // Identifiers and screen arrays exist only if there is a static screen. With dynamic
        // screens alone, code refers to a screen by pointer and needs neither.
        if (g.HasStaticScreens) {
            for (const TScreenSnapshot& s : g.Snapshot.Screens)
                out << QStringLiteral("extern const ") + s.Name + QStringLiteral("ScreenID;");
            out.Empty();
            const QString code = g.Far ? QStringLiteral("code far") : QStringLiteral("code");
            // These extern lines must match the definitions in WriteDriverFile in type, memory
            // qualifier and size; with two dynamic and three static screens they declare
            // DScreens[2] and CScreens[3].
            if (g.HasDynamicScreens)
                out << QStringLiteral("extern TScreen  * const %1 DScreens[%2];").arg(code).arg(g.DynamicScreenCount);
            out << QStringLiteral("extern TCScreen * const %1 CScreens[%2];").arg(code).arg(g.StaticScreenCount);
        }
        // The same emitter writes the definitions in the driver file, where it gets an empty
        // prefix instead of "extern ".
        g.Call(e.ScreensAndObjects, "screen and object declarations", out, QStringLiteral("extern "));
        g.Call(e.EventAndCaptionDeclarations, "event and caption declarations", out);
        // An identifier is the parameter as soon as one static screen exists, and also when there
        // are no screens at all; the pointer form is left for projects with dynamic screens only.
        out << (g.HasStaticScreens || !g.HasDynamicScreens ? QStringLiteral("void DrawScreen(unsigned int aScreenID);")
                                                           : QStringLiteral("void DrawScreen(TScreen *aScreen);"));
        WriteDrawDeclarations(g, out);
        // Declared whether or not the touch panel is enabled, because the generated main file
        // calls Start_TP in every case.
        out << QStringLiteral("void Check_TP();") << QStringLiteral("void Start_TP();");
        if (TouchPanelEnabled(g.Env))
            out << QStringLiteral("void Process_TP_Press(unsigned int X, unsigned int Y);")
                << QStringLiteral("void Process_TP_Up(unsigned int X, unsigned int Y);")
                << QStringLiteral("void Process_TP_Down(unsigned int X, unsigned int Y);");
        // The C result is a header and is complete here; what follows builds a Pascal unit or a
        // Basic module.
        return;
    }
    if (d.Pascal())
        out << QStringLiteral("unit ") + name + QStringLiteral("_objects;") << QString()
            << QStringLiteral("type TOnEventPtr = procedure();") << QString() << QStringLiteral("type TBytePtr = ^byte;")
            << QString();
    else
        out << QStringLiteral("module ") + name + QStringLiteral("_objects") << QString()
            << QStringLiteral("typedef TOnEventPtr as procedure()") << QString()
            << QStringLiteral("typedef TBytePtr as ^byte") << QString();
    // The pointer types written just above come first so that the object records can use them for
    // their event and byte pointer fields.
    WriteKindConstants(g, out);
    WriteObjectTypes(g, out, g.CoordinateType());
    WriteScreenRecords(g, out);
    if (d.Pascal()) {
        if (g.HasStaticScreens) {
            out.Empty();
            WriteScreenIdConstants(g, out);
            out.Empty();
        }
        g.Call(e.EventAndCaptionDeclarations, "event and caption declarations", out);
        // The implementation part stays empty, as this unit only declares; the routines are in the
        // driver unit.
        out << QStringLiteral("implementation") << QString() << QStringLiteral("end.");
        return;
    }
    // Basic gets a named pointer type for each used kind, for example "typedef TButtonPtr as
    // ^TButton" for a type TButton. They follow the records because they refer to them.
    for (int kind = FirstClassicKind; kind <= LastClassicKind; ++kind)
        if (g.Used().Contains(kind)) {
            const QString type = ClassicKind(kind)->TypeName();
            out << QStringLiteral("typedef ") + type + QStringLiteral("Ptr as ^") + type;
        }
    if (g.HasDynamicScreens)
        out << QStringLiteral("typedef TScreenPtr as ^TScreen");
    if (g.HasStaticScreens)
        out << QStringLiteral("typedef TCScreenPtr as ^TCScreen");
    g.Call(e.EventAndCaptionDeclarations, "event and caption declarations", out);
    if (g.HasStaticScreens) {
        out.Empty();
        WriteScreenIdConstants(g, out);
        out.Empty();
    }
    out << QStringLiteral("implements") << QString() << QStringLiteral("end.");
}

void WriteDriverFile(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    const TClassicEmitters& e = ClassicEmitters();
    SetCaptionFieldNames(g.Env);
    const QString name = g.ProjectName();
    const QString quote = QStringLiteral("\"");
    if (d.C()) {
        out << QStringLiteral("#include ") + quote + name + QStringLiteral("_objects.h") + quote
            << QStringLiteral("#include ") + quote + name + QStringLiteral("_resources.h") + quote;
        if (WritesBuiltInInclude(g))
            out << QStringLiteral("#include ") + quote + QStringLiteral("built_in.h") + quote;
        out.Empty();
        g.Call(e.ExtMemInterface, "external memory interface", out);
        out.Empty();
        g.Call(e.ConnectionsAndGlobals, "board connections and global variables", out);
        out << QString() << QString() << Separator;
        // Defines the arrays that the objects header declares as extern, so the conditions, the
        // qualifier and the counts here must change together with those in WriteObjectsFile.
        if (g.HasStaticScreens) {
            const QString code = g.Far ? QStringLiteral("code far") : QStringLiteral("code");
            if (g.HasDynamicScreens) {
                out << QStringLiteral(" TScreen  * const %1 DScreens[%2] = ").arg(code).arg(g.DynamicScreenCount);
                // The last argument chooses the array contents: false for the dynamic screens,
                // true for the static ones.
                g.Call(e.ScreenIdsAndArrays, "screen arrays", out, false);
            }
            out << QStringLiteral(" TCScreen * const %1 CScreens[%2] =").arg(code).arg(g.StaticScreenCount);
            g.Call(e.ScreenIdsAndArrays, "screen arrays", out, true);
            out.Empty();
            WriteScreenIdConstants(g, out);
            out.Empty();
        }
        // Follows the choice made for DrawScreen: with static screens the current screen is kept
        // as an identifier, otherwise as a pointer.
        out << (g.HasStaticScreens ? QStringLiteral("  unsigned int CurrentScreenID;") : QStringLiteral("  TScreen*  CurrentScreen;"))
            << QString();
    } else {
        const bool touch = TouchPanelEnabled(g.Env);
        if (d.Pascal())
            out << QStringLiteral("unit ") + name + QStringLiteral("_driver;") << QString()
                << QStringLiteral("uses ") + name + QStringLiteral("_objects, ") + name + QStringLiteral("_resources;")
                << QString() << Separator << QStringLiteral("// External Declarations");
        else
            out << QStringLiteral("module ") + name + QStringLiteral("_driver") << QString()
                << QStringLiteral("include ") + name + QStringLiteral("_objects")
                << QStringLiteral("include ") + name + QStringLiteral("_resources") << QString()
                << QStringLiteral("' External Declarations");
        // Handlers live in the events-code unit, which itself uses the driver unit, so the driver
        // reaches them through external declarations rather than by including that unit.
        g.Call(e.EventExternals, "event handler externals", out);
        out << d.Pick({.C = "", .Pascal = "/////////////////////////", .Basic = "'/////////////////////////"}) << QString();
        if (d.Pascal()) {
            out << (g.HasStaticScreens ? QStringLiteral("procedure DrawScreen(aScreenID : word);")
                                       : QStringLiteral("procedure DrawScreen(aScreen : ^TScreen);"));
            if (touch)
                out << QStringLiteral("procedure Process_TP_Press( X : word; Y : word);") << QStringLiteral("procedure Check_TP();");
            out << QStringLiteral("procedure Start_TP();");
        } else {
            // Basic leaves the DrawScreen declaration out when the project has no screens, and the
            // CurrentScreen variable below as well; Pascal falls back to the pointer form in that
            // case.
            if (g.HasStaticScreens)
                out << QStringLiteral("sub procedure DrawScreen(dim aScreenID as word)");
            else if (g.HasDynamicScreens)
                out << QStringLiteral("sub procedure DrawScreen(dim aScreen as ^TScreen)");
            if (touch)
                out << QStringLiteral("sub procedure Process_TP_Press(dim X as word, dim Y as word)")
                    << QStringLiteral("sub procedure Check_TP()");
            out << QStringLiteral("sub procedure Start_TP()");
        }
        // Announcing the draw routines before any body lets routines further down call them
        // regardless of the order in which they are written.
        WriteDrawDeclarations(g, out);
        out.Empty();
        g.Call(e.ExtMemInterface, "external memory interface", out);
        out.Empty();
        g.Call(e.ConnectionsAndGlobals, "board connections and global variables", out);
        out << QString() << QString();
        if (d.Pascal())
            out << Separator
                << (g.HasStaticScreens ? QStringLiteral("var CurrentScreenID : word;") : QStringLiteral("var CurrentScreen : ^ TScreen;"));
        else if (g.HasStaticScreens)
            out << QStringLiteral("dim CurrentScreenID as word");
        else if (g.HasDynamicScreens)
            out << QStringLiteral("dim CurrentScreen as ^TScreen");
        out.Empty();
    }
    // The empty prefix turns the extern declarations of the C header into definitions. They come
    // before InitializeObjects and the driver body, which work on these variables.
    g.Call(e.ScreensAndObjects, "screen and object declarations", out, QString());
    g.Call(e.InitializeObjects, "InitializeObjects", out);
    WriteDriverBody(g, out);
}

void WriteDriverBody(TClassicGen& g, TLineFile& out)
{
    const TClassicEmitters& e = ClassicEmitters();
    WriteIsInsideObject(g, out);
    // The list fixes which kinds get a routine and in what order, so a new kind has to be added
    // here as well as to the kind table, or it would be declared without a body.
    for (int kind : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 21, 22, 23})
        if (g.Used().Contains(kind))
            g.Call(e.DrawRoutine, "draw routines", out, kind);
    if (g.HasStaticScreens)
        g.Call(e.SetCurrentScreen, "SetCurrentScreen", out);
    g.Call(e.DrawScreen, "DrawScreen", out);
    // State shared with the emitters that follow: from here on they address the screen through the
    // current-screen variable. DrawScreen is emitted before the switch, so moving this line up
    // would change what its emitter sees.
    g.ScreenAccessor = g.CurrentScreenRef();
    const bool touch = TouchPanelEnabled(g.Env);
    if (touch) {
        // The Pascal and Basic frames announce only Process_TP_Press and Check_TP of this group,
        // so the order matters: the object lookup and the press, up and down routines come before
        // Check_TP.
        g.Call(e.GetObject, "touch handling", out);
        g.Call(e.ProcessTPPress, "touch handling", out);
        g.Call(e.ProcessTPUp, "touch handling", out);
        g.Call(e.ProcessTPDown, "touch handling", out);
        g.Call(e.CheckTP, "touch handling", out);
    }
    g.Call(e.InitMcuCode, "MCU initialisation", out);
    g.Call(e.ExtMemInitCode, "external memory initialisation", out);
    // Needs both an enabled touch panel and controller kind 2; the other kinds get no separate
    // configuration routine here.
    if (touch && g.Env.Settings.TouchControllerKind() == 2)
        g.Call(e.STMPE610Config, "touch controller configuration", out);
    // Comes last, after the initialisation and configuration routines, so that Start_TP can call
    // them without further declarations.
    g.Call(e.StartTP, "Start_TP", out);
}
