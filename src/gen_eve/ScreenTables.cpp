/*
 * Emits the screen data of a generated EVE program in C, Basic or Pascal: identifiers, pointer
 * tables, screen records, event descriptors and the start-up routine that fills the dynamic ones.
 * Static screens and objects are constants whose values stand in the definition, while dynamic
 * ones are declared bare and get their values in the emitted InitObjects. Both routes draw on the
 * same event lookups and the same record writer, so a field is described once. Table order,
 * identifier and the index used by the emitted copy code have to agree. Record lines pass through
 * the generator's FInitInfo, which is set up before a record and reset after it.
 */
#include "gen_eve/ScreenTables.h"

#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/ConstantBlocks.h"
#include "gen_eve/EmittedTypes.h"
#include "gen_eve/ObjectInitialisers.h"

#include "components/KvInterfaces.h"
#include "emit/ComponentKindsOfObjects.h"
#include "emit/ObjectKinds.h"
#include "emit/PictureCode.h"
#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"
#include "platform/diagram/DiagramControl.h"
#include "project/MyScreen.h"
#include "project_settings/GenerationContext.h"

#include <algorithm>

// Rebuilds the static flags in project order and lets ScreenIDOf number the screen among those of
// its own kind. With dynamic A, static B, dynamic C and static D, D is the second static screen
// although it stands fourth in the project. screenIndex counts all screens, not one kind, and must
// be a valid position in the snapshot.
int EveScreenID(const TCodeGeneratorAbstract& gen, int screenIndex)
{
    QVector<bool> statics;
    for (const TScreenSnapshot& s : gen.FSnapshot.Screens)
        statics << s.Static;
    return ScreenIDOf(statics, screenIndex, statics.at(screenIndex));
}

namespace {

// Architectures 2 and 3 add the word far to the code memory qualifier of the C and Pascal tables.
bool Far(const TCodeGeneratorAbstract& gen) { return gen.FArchitecture == 2 || gen.FArchitecture == 3; }

// The 8 is the length of "ScreenID", which is appended to each name. With screens Main and
// Settings the width is 16, so MainScreenID gets four blanks and the values line up.
int IdWidth(const TCodeGeneratorAbstract& gen)
{
    int w = 0;
    for (const TScreenSnapshot& s : gen.FSnapshot.Screens)
        w = std::max(w, int(s.Name.size()) + 8);
    return w;
}

// Turns the separator of the last entry into a blank instead of removing it, so that a comment
// after it stays in its column. It takes the first comma of the line, because the text behind the
// separator may hold others. An empty list is left alone.
void DropLastComma(QStringList& lines)
{
    if (lines.isEmpty())
        return;
    const int at = lines.last().indexOf(u',');
    if (at >= 0)
        lines.last()[at] = u' ';
}

// Only the digits are put in upper case, as toUpper binds to the second string and the prefix
// keeps its small x. The value is padded to four digits, so a converted colour of 0x1f is written
// as 0x001F.
QString Hex565(TColor c)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(ColorToRGB565(uint32_t(c)), 4, 16, QLatin1Char('0')).toUpper();
}

// The kinds of a set in ascending order.
std::vector<int> KindsOf(TObjectKindSet set)
{
    std::vector<int> kinds;
    for (int k = 0; k <= TObjectKindSet::MaxMember; ++k)
        if (set.Contains(k))
            kinds.push_back(k);
    return kinds;
}

// Static and dynamic screens have separate sets of object kinds, and the object lists written for
// a record depend on the set. The initialiser and the copy code both ask here, which keeps their
// lists the same.
TObjectKindSet ScreenKinds(const TCodeGeneratorAbstract& gen, bool isStatic)
{
    return isStatic ? gen.Env.Gen.UsedObjectsTypesStatic : gen.Env.Gen.UsedObjectsTypesDynamic;
}

struct TEventOf {
    const char* Name;
    int Number;
};
// The order here is the order in which the event fields of a screen record are written, so it has
// to follow the record's declaration. Objects have OnClick where screens have OnTagChange.
const TEventOf ScreenEvents[] = {{"OnUp", evUp}, {"OnDown", evDown}, {"OnTagChange", evTagChange}, {"OnPress", evPress}};
const TEventOf ObjectEvents[] = {{"OnUp", evUp}, {"OnDown", evDown}, {"OnClick", evClick}, {"OnPress", evPress}};

// Handler, sound action, tone, pitch and volume of a screen's event.
struct TEventData {
    QString Handler, Action, Tone, Pitch;
    int Volume = 0;
};

// Gathers the five settings of one event so that constant and run-time descriptors are written
// from the same data. A number other than the three named cases yields the OnPress settings.
TEventData ScreenEvent(const TMyScreen* s, int event)
{
    switch (event) {
    case evUp: return {s->OnUp, s->SoundUp, s->ToneUp, s->PitchUp, s->VolumeUp};
    case evDown: return {s->OnDown, s->SoundDown, s->ToneDown, s->PitchDown, s->VolumeDown};
    case evTagChange: return {s->OnTagChange, s->SoundTagChange, s->ToneTagChange, s->PitchTagChange, s->VolumeTagChange};
    default: return {s->OnPress, s->SoundPress, s->TonePress, s->PitchPress, s->VolumePress};
    }
}

// The counterpart of ScreenEvent for a component, read through its event interface. The pointer
// must not be null; callers test the result of Kv first.
TEventData ObjectEvent(IKvEvents* e, int event)
{
    switch (event) {
    case evUp: return {e->GetOnUp(), e->GetSoundUp(), e->GetToneUp(), e->GetPitchUp(), e->GetVolumeUp()};
    case evDown: return {e->GetOnDown(), e->GetSoundDown(), e->GetToneDown(), e->GetPitchDown(), e->GetVolumeDown()};
    case evClick: return {e->GetOnClick(), e->GetSoundClick(), e->GetToneClick(), e->GetPitchClick(), e->GetVolumeClick()};
    default: return {e->GetOnPress(), e->GetSoundPress(), e->GetTonePress(), e->GetPitchPress(), e->GetVolumePress()};
    }
}

// Writes either a bare declaration or a full definition with its values. The name is owner,
// underscore and event, for example Button1_OnClick, and the record initialisers and InitObjects
// build the same name to refer to it.
void EmitDescriptorDeclaration(TCodeGeneratorAbstract& gen, TLineFile& file, const QString& owner, bool constant,
                               bool external, const QString& event, const TEventData& data, int& nw, int& tw)
{
    const QString t = constant ? QStringLiteral("TCEvent") : QStringLiteral("TEvent");
    const QString d = owner + u'_' + event;
    // Only a constant defined here carries values. A dynamic descriptor is declared without them
    // and filled by InitObjects, and an external one just names what is defined elsewhere, so data
    // goes unused in both cases.
    const bool definition = constant && !external;
    if (gen.D.C()) {
        if (!definition) {
            file << (external ? QStringLiteral("extern ") : QString()) + PadRight(t, tw) + u' ' + d + u';';
            return;
        }
        file << t + u' ' + d + QStringLiteral(" = ") + gen.D.AggregateOpen();
    } else {
        // The widths grow by reference from call to call, so later declarations line up with the
        // widest one so far. Lines already written are not padded again.
        nw = std::max(nw, int(d.size()));
        tw = std::max(tw, int(t.size()));
        if (gen.D.Basic()) {
            const QString k = constant ? QStringLiteral("const") : QStringLiteral("dim  ");
            if (!definition) {
                file << k + u' ' + PadRight(d + QStringLiteral(" as "), nw + 4) + u' ' + PadRight(t, tw + 1)
                            + (external ? QStringLiteral(" external") : QString());
                return;
            }
            file << k + u' ' + d + QStringLiteral(" as ") + PadRight(t, tw) + QStringLiteral(" = ") + gen.D.AggregateOpen();
        } else {
            const QString k = constant ? QStringLiteral("const") : QStringLiteral("var  ");
            if (!definition) {
                file << k + u' ' + PadRight(d + u':', nw + 1) + u' ' + PadRight(t + u';', tw + 1)
                            + (external ? QStringLiteral(" external;") : QString());
                return;
            }
            file << k + u' ' + PadRight(d + u':', nw + 1) + u' ' + PadRight(t, tw) + QStringLiteral(" = ") + gen.D.AggregateOpen();
        }
    }
    // The last argument selects the constant form, whose values stand between the opening written
    // above and the closing below. InitObjects passes false to get run-time lines without such
    // brackets.
    EmitEventDescriptor(gen, file, d, data.Handler, data.Action, data.Tone, data.Pitch, data.Volume, true);
    file << gen.D.AggregateClose();
}

} // namespace

void EmitScreenEventDescriptorDeclarations(TCodeGeneratorAbstract& gen, TLineFile& file, const TScreenSnapshot& screen,
                                           bool external, int& nameWidth, int& typeWidth)
{
    // ScreenEvent reads the live screen object, so a snapshot without one gets no descriptors.
    if (!screen.Screen)
        return;
    for (const TEventOf& e : ScreenEvents)
        if (gen.HasEvents(screen, e.Number))
            EmitDescriptorDeclaration(gen, file, screen.Name, screen.Static, external, QLatin1String(e.Name),
                                      ScreenEvent(screen.Screen, e.Number), nameWidth, typeWidth);
}

void EmitObjectEventDescriptorDeclarations(TCodeGeneratorAbstract& gen, TLineFile& file, TDiagramControl* component,
                                           bool external, int& nameWidth, int& typeWidth)
{
    // A component need not offer the event interface; without it there is nothing to declare.
    IKvEvents* events = Kv<IKvEvents>(component);
    if (!events)
        return;
    for (const TEventOf& e : ObjectEvents)
        if (gen.HasEvents(component, e.Number))
            EmitDescriptorDeclaration(gen, file, component->Name, IsStaticObject(component), external,
                                      QLatin1String(e.Name), ObjectEvent(events, e.Number), nameWidth, typeWidth);
}

// Entries follow project order within one kind, the same order in which EveScreenID numbers the
// screens, so an entry's position is its identifier without bit 15. Sorting or skipping entries
// here would make the emitted code pick the wrong record.
void EmitScreenArrays(TCodeGeneratorAbstract& gen, TLineFile& file, bool isStatic)
{
    int w = 0;
    for (const TScreenSnapshot& s : gen.FSnapshot.Screens)
        if (s.Static == isStatic)
            w = std::max(w, int(s.Name.size()) + 1);
    // The column holds the longest name of this kind plus its comma, and at least 16 characters. A
    // lone screen named Main is thus padded from "Main," to 16 before the comment.
    w = std::max(w, 16);
    const QString x = gen.D.Pascal() ? QStringLiteral(" matching ID: ") : QStringLiteral(" ");
    QStringList lines;
    for (int i = 0; i < int(gen.FSnapshot.Screens.size()); ++i) {
        const TScreenSnapshot& s = gen.FSnapshot.Screens[size_t(i)];
        if (s.Static != isStatic)
            continue;
        lines << QStringLiteral("  ") + gen.D.AddrOf() + PadRight(s.Name + u',', w) + gen.D.Comment() + x + s.Name
                     + QStringLiteral("ScreenID = ") + QString::number(EveScreenID(gen, i));
    }
    DropLastComma(lines);
    file.Append(lines);
}

// The layout depends on whether the project has a static screen. With one, the current screen is a
// record in RAM filled by copying and screens are known by identifier; without one, a plain
// pointer to the current dynamic screen is enough and no tables are needed.
void EmitCScreenTableBlock(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    file << QStringLiteral("/////////////////////////");
    if (gen.FHasStaticScreens) {
        // As an identifier 0xFFFF would mean static entry 32767, so at start it matches no screen
        // of a project of ordinary size.
        file << QStringLiteral("TMyScreen    CurrentMyScreen = {0};") << QStringLiteral("unsigned int CurrentScreenID = 0xFFFF;");
        file.Empty();
        const int w = IdWidth(gen);
        // Identifiers are written for both kinds of screen, since a project with static screens
        // names its dynamic ones by identifier too. They are printed in decimal, so 0x8001 appears
        // as 32769.
        for (int i = 0; i < int(gen.FSnapshot.Screens.size()); ++i)
            file << QStringLiteral("const ") + PadRight(gen.FSnapshot.Screens[size_t(i)].Name + QStringLiteral("ScreenID"), w)
                        + QStringLiteral(" = ") + QString::number(EveScreenID(gen, i)) + u';';
        file.Empty();
        const QString code = Far(gen) ? QStringLiteral("code far") : QStringLiteral("code");
        // DScreens is left out when there are no dynamic screens, which avoids an array of length
        // zero. CScreens needs no such test, because this branch has at least one static screen.
        if (gen.FHasDynamicScreens) {
            file << QStringLiteral("TScreen *const %1 DScreens[%2] = {").arg(code).arg(gen.FDynamicScreenCount);
            EmitScreenArrays(gen, file, false);
            file << QStringLiteral("};");
        }
        file << QStringLiteral("TCScreen *const %1 CScreens[%2] = {").arg(code).arg(gen.FStaticScreenCount);
        EmitScreenArrays(gen, file, true);
        file << QStringLiteral("};");
    } else {
        file << QStringLiteral("TScreen *CurrentScreen = 0;");
    }
    file.Empty();
}

// Builds the lines of one record in a local list, so that the last comma can be dropped before
// they go to the file. The order of the AddInitElementLine calls is the field order of the record:
// a new field must be added at its declared place and also in EmitCopyScreenToCurrent.
void EmitScreenInit(TCodeGeneratorAbstract& gen, TLineFile& file, const TScreenSnapshot& screen, bool isConst)
{
    const TObjectKindSet set = ScreenKinds(gen, screen.Static);
    const QString name = screen.Name;
    int w = 0;
    // In the constant form the width is measured on values such as &Main_Buttons, hence the screen
    // name plus a few characters for the underscore, the address sign and the comma. In the
    // run-time form below it is measured on member names.
    if (isConst) {
        if (gen.D.Basic())
            w = std::max(16, MaxListNameLength(set) + int(name.size()) + 1);
        else
            w = std::max(16, MaxListNameLength(set) + int(gen.D.AddrOf().size() + name.size()) + 2);
        if (screen.Screen)
            for (const QString& h : {screen.Screen->OnUp, screen.Screen->OnDown, screen.Screen->OnTagChange, screen.Screen->OnPress})
                w = std::max(w, int(h.size()));
    } else {
        // SniffObjectEvents, the longest of the fixed members, has 17 letters, and the 5 covers
        // the word Count appended to a list name.
        w = std::max(17, MaxListNameLength(set) + 5);
    }
    QStringList lines;
    // This state belongs to the generator and is read by AddInitElementLine, so it has to be
    // complete before the first element is added.
    TInitElementBasicInfo& info = gen.FInitInfo;
    info.FLines = &lines;
    info.FObjectName = name;
    info.FIsConst = isConst;
    info.FIndentText = QStringLiteral("  ");
    info.FFieldWidth = w;
    file << QStringLiteral("  ") + gen.D.Comment() + u' ' + name + QStringLiteral(": Init block start");
    const TGenerationContext& ctx = gen.Env.Context;
    // A screen turned against the display swaps the two sizes. On a 480 by 272 display such a
    // screen gets width 272 and height 480.
    const bool same = screen.Portrait == ctx.DisplayOrientation;
    AddInitElementLine(gen, QStringLiteral("Color"), Hex565(screen.Color));
    AddInitElementLine(gen, QStringLiteral("Width"), QString::number(same ? ctx.DisplayWidth : ctx.DisplayHeight));
    AddInitElementLine(gen, QStringLiteral("Height"), QString::number(same ? ctx.DisplayHeight : ctx.DisplayWidth));
    const TObjectKindCounts counts = CountObjectsOfKind(screen.Diagram);
    AddInitElementLine(gen, QStringLiteral("ObjectsCount"), QString::number(CountScreenObjects(gen.Env, counts)));
    // Each kind of the set gets a count and a list even if this screen has no such object, because
    // records of one type share the same fields. An absent list is written as 0. C uses the bare
    // array name, which is already an address, while Basic and Pascal take the address explicitly.
    for (int k : KindsOf(set)) {
        const QString l = ObjectListName(k);
        const int c = k >= 0 && k <= TObjectKindSet::MaxMember ? counts[size_t(k)] : 0;
        AddInitElementLine(gen, l + QStringLiteral("Count"), QString::number(c));
        AddInitElementLine(gen, l, c == 0 ? QStringLiteral("0") : (gen.D.C() ? QString() : gen.D.AddrOf()) + name + u'_' + l);
    }
    // The start computed by the generator for this screen comes first. If the screen has no entry
    // there, the value stored in the screen object is used, and failing that 0.
    const int index = gen.FSnapshot.IndexOfScreen(name);
    const quint32 dyn = index >= 0 && size_t(index) < gen.DynResStart.size() ? gen.DynResStart[size_t(index)]
                        : screen.Screen                                      ? screen.Screen->DynResStart
                                                                             : 0;
    AddInitElementLine(gen, QStringLiteral("DynResStart"), QString::number(dyn));
    AddInitElementLine(gen, QStringLiteral("Active"), screen.Screen && screen.Screen->Active ? QStringLiteral("1") : QStringLiteral("0"));
    if (UsesEveAnimationKinds(gen.Env)) {
        // The index counts all screens, static and dynamic, unlike the identifier, because the
        // animation table has one entry per screen of the project. The third screen gets entry 2
        // whatever its kind.
        int first = 0;
        for (const TScreenSnapshot& s : gen.FSnapshot.Screens) {
            if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
                break;
            ++first;
        }
        AddInitElementLine(gen, QStringLiteral("EveAnimation"),
                           (gen.D.C() ? QStringLiteral("&") : QStringLiteral("@")) + QStringLiteral("ScreensEveAnimationTable[")
                               + QString::number(first) + u']');
    }
    AddInitElementLine(gen, QStringLiteral("SniffObjectEvents"),
                       screen.Screen && screen.Screen->SniffObjectEvents ? QStringLiteral("1") : QStringLiteral("0"));
    // An event without a descriptor is written as 0. The HasEvents test is the one used for the
    // declarations, so no record refers to a descriptor that was never declared.
    for (const TEventOf& e : ScreenEvents)
        AddInitElementLine(gen, QLatin1String(e.Name),
                           gen.HasEvents(screen, e.Number) ? gen.D.AddrOf() + name + u'_' + QLatin1String(e.Name) : QStringLiteral("0"));
    // Only the constant form is a comma-separated list; run-time lines are separate statements.
    if (isConst)
        DropLastComma(lines);
    file.Append(lines);
    // The info holds the address of the local list, so it is reset before that list goes out of
    // scope.
    info.Reset();
}

// Copies member by member because the current screen and the table entries are records of
// different types. Every field that EmitScreenInit writes needs a copy here, or CurrentMyScreen
// would keep the value of the screen shown before.
void EmitCopyScreenToCurrent(TCodeGeneratorAbstract& gen, TLineFile& file, bool isStatic)
{
    const QString t = isStatic ? QStringLiteral("CScreens") : QStringLiteral("DScreens");
    const TObjectKindSet set = ScreenKinds(gen, isStatic);
    const int w = std::max(17, set.IsEmpty() ? 0 : MaxListNameLength(set) + 5);
    const QString in = QStringLiteral("    ");
    // Clearing bit 15 turns the identifier of a static screen into its index in CScreens, so
    // 0x8001 becomes 1. From here on the emitted aScreenID is an index, and the copies below rely
    // on that. A dynamic identifier has the bit clear and serves as the index unchanged.
    if (isStatic) {
        file << in + gen.D.Pick({.C = QStringLiteral("aScreenID ^= 0x8000;"), .Pascal = QStringLiteral("aScreenID := aScreenID xor 0x8000;"),
                                .Basic = QStringLiteral("aScreenID = aScreenID xor 0x8000")});
        file.Empty();
    }
    const QString flag = isStatic ? QStringLiteral("1") : QStringLiteral("0");
    file << in + QStringLiteral("CurrentMyScreen.") + PadRight(gen.D.Basic() ? QStringLiteral("Static_") : QStringLiteral("Static"), w)
                + u' ' + gen.D.Assign() + u' ' + flag + gen.D.StatementEnd();
    // One emitted line takes the member from the entry and assigns it to the member of the same
    // name. The entry is a pointer, hence the dereference after the index.
    auto copy = [&](const QString& m) {
        file << in + QStringLiteral("CurrentMyScreen.") + PadRight(m, w) + u' ' + gen.D.Assign() + u' ' + t
                    + QStringLiteral("[aScreenID]") + gen.D.Deref() + m + gen.D.StatementEnd();
    };
    for (const char* m : {"Color", "Width", "Height", "ObjectsCount"})
        copy(QLatin1String(m));
    file.Empty();
    // Only lists of kinds in this sort's set are copied, as the table record has no members for
    // the others.
    for (int k : KindsOf(set)) {
        copy(ObjectListName(k));
        copy(ObjectListName(k) + QStringLiteral("Count"));
    }
    copy(QStringLiteral("DynResStart"));
    copy(QStringLiteral("Active"));
    if (UsesEveAnimationKinds(gen.Env))
        copy(QStringLiteral("EveAnimation"));
    for (const char* m : {"SniffObjectEvents", "OnUp", "OnDown", "OnTagChange", "OnPress"})
        copy(QLatin1String(m));
}

// Emits the routine that gives dynamic screens, dynamic objects and their event descriptors their
// values at start. InitLMDKStack calls it before the library is set up and before the first screen
// is drawn.
void EmitInitObjects(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    file.Empty();
    file << gen.D.Pick({.C = QStringLiteral("static void InitObjects() {"), .Pascal = QStringLiteral("procedure InitObjects();"),
                       .Basic = QStringLiteral("sub procedure InitObjects()")});
    if (gen.D.Pascal())
        file << QStringLiteral("begin");
    if (!gen.D.C() && UsesEveAnimationKinds(gen.Env))
        EmitAnimationTable(gen, file, false);
    for (const TScreenSnapshot& s : gen.FSnapshot.Screens) {
        // A static screen has its values in its constant definition and cannot be assigned at run
        // time.
        if (s.Static)
            continue;
        EmitScreenInit(gen, file, s, false);
        if (s.Screen)
            for (const TEventOf& e : ScreenEvents)
                if (gen.HasEvents(s, e.Number)) {
                    const TEventData d = ScreenEvent(s.Screen, e.Number);
                    EmitEventDescriptor(gen, file, s.Name + u'_' + QLatin1String(e.Name), d.Handler, d.Action, d.Tone, d.Pitch,
                                        d.Volume, false);
                }
        file.Empty();
    }
    // Objects are chosen by their own kind and not by that of their screen, so this loop visits
    // static screens as well. Controls that are not generated are passed over, since no record
    // exists to fill.
    for (const TScreenSnapshot& s : gen.FSnapshot.Screens) {
        for (const TControlSnapshot& c : s.Controls) {
            if (!c.Generated || IsStaticObject(c.Control))
                continue;
            EmitObjectFieldLines(gen, file, s.Name, c, false);
            if (IKvEvents* events = Kv<IKvEvents>(c.Control))
                for (const TEventOf& e : ObjectEvents)
                    if (gen.HasEvents(c.Control, e.Number)) {
                        const TEventData d = ObjectEvent(events, e.Number);
                        EmitEventDescriptor(gen, file, c.Name + u'_' + QLatin1String(e.Name), d.Handler, d.Action, d.Tone,
                                            d.Pitch, d.Volume, false);
                    }
            file.Empty();
        }
    }
    file << gen.D.Pick({.C = QStringLiteral("}"), .Pascal = QStringLiteral("end;"), .Basic = QStringLiteral("end sub")});
}

// One routine writes both forms, so definitions and external declarations cannot drift apart in
// name, type or parameters. Any line added here needs its external form as well.
void EmitScreenTables(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    // C gets its tables from EmitCScreenTableBlock.
    if (gen.D.C())
        return;
    const bool basic = gen.D.Basic();
    // Appended to a line, this suffix makes it an external declaration; it is empty for a
    // definition. Constants need more than the suffix, because their external form must also drop
    // the value.
    const QString e = external ? (basic ? QStringLiteral(" external") : QStringLiteral(" external;")) : QString();
    const QString q = CodeQualifier(gen);
    const QString q2 = Far(gen) ? QStringLiteral("code; far;") : QStringLiteral("code;");
    const auto& screens = gen.FSnapshot.Screens;
    if (gen.FHasStaticScreens) {
        const int w = IdWidth(gen);
        for (int i = 0; i < int(screens.size()); ++i) {
            const QString id = PadRight(screens[size_t(i)].Name + QStringLiteral("ScreenID"), w);
            const QString n = QString::number(EveScreenID(gen, i));
            if (basic)
                file << QStringLiteral("const ") + id + (external ? QStringLiteral(" as word external") : QStringLiteral(" as word = ") + n);
            else
                file << QStringLiteral("const ") + id + (external ? QStringLiteral(": word; external;") : QStringLiteral(": word = ") + n + u';');
        }
        // Writes CScreens or DScreens. The external form ends after the type and length, while the
        // definition goes on with the entries from EmitScreenArrays. Both take the length from the
        // generator's screen counts, which must equal the number of entries written.
        auto table = [&](bool isStatic) {
            const QString name = isStatic ? QStringLiteral("CScreens") : QStringLiteral("DScreens");
            const QString type = isStatic ? QStringLiteral("TCScreenPtr") : QStringLiteral("TScreenPtr");
            const QString n = QString::number(isStatic ? gen.FStaticScreenCount : gen.FDynamicScreenCount);
            file.Empty();
            if (basic) {
                if (external) {
                    file << QStringLiteral("const ") + name + QStringLiteral(" as ") + type + u'[' + n + QStringLiteral("] ") + q + QStringLiteral(" external");
                    return;
                }
                file << QStringLiteral("const ") + name + (isStatic ? QStringLiteral(" as  ") : QStringLiteral(" as ")) + type + u'[' + n
                            + (isStatic ? QStringLiteral("] = (") : QStringLiteral("] = ("));
                EmitScreenArrays(gen, file, isStatic);
                file << QStringLiteral(") ") + q;
            } else {
                if (external) {
                    file << QStringLiteral("const ") + name + QStringLiteral(": array[") + n + QStringLiteral("] of ") + type + QStringLiteral("; ")
                                + q2 + QStringLiteral(" external;");
                    return;
                }
                file << QStringLiteral("const ") + name + QStringLiteral(": array[") + n + QStringLiteral("] of ") + type + QStringLiteral(" = (");
                EmitScreenArrays(gen, file, isStatic);
                file << QStringLiteral("); ") + q2;
            }
        };
        if (gen.FHasDynamicScreens)
            table(false);
        table(true);
        file.Empty();
        // These variables have no initial values here; EmitInitStack writes the code that sets
        // them for Basic and Pascal.
        file << (basic ? QStringLiteral("dim CurrentMyScreen as TMyScreen") : QStringLiteral("var CurrentMyScreen: TMyScreen;")) + e;
        file << (basic ? QStringLiteral("dim CurrentScreenID as word") : QStringLiteral("var CurrentScreenID: word;")) + e;
    } else {
        file << (basic ? QStringLiteral("dim CurrentScreen as TScreenPtr") : QStringLiteral("var CurrentScreen: ^TScreen;")) + e;
    }
    file << (basic ? QStringLiteral("dim TouchS as TTouchStat") : QStringLiteral("var TouchS: TTouchStat;")) + e;
    const bool animation = UsesEveAnimationKinds(gen.Env);
    // The animation table is sized by all screens of both kinds, matching the index that
    // EmitScreenInit writes into EveAnimation.
    const QString count = QString::number(screens.size());
    if (animation)
        file << (basic ? QStringLiteral("dim ScreensEveAnimationTable as TBytePtr[") + count + u']'
                       : QStringLiteral("var ScreensEveAnimationTable : array[") + count + QStringLiteral("] of TBytePtr;"))
                    + e;
    file.Empty();
    file << gen.D.Comment() + QStringLiteral(" Routine declarations");
    // Routines take a pointer only if the project has dynamic screens and no static one. Otherwise
    // they take an identifier, as a single pointer type could not stand for both kinds of record.
    const bool byId = gen.FHasStaticScreens || !gen.FHasDynamicScreens;
    if (basic) {
        file << (byId ? QStringLiteral("sub procedure DrawScreenO(dim aScreenID as word, dim aOptions as byte)")
                      : QStringLiteral("sub procedure DrawScreenO(dim aScreen as TScreenPtr, dim aOptions as byte)")) + e;
        file << (byId ? QStringLiteral("sub procedure DrawScreen(dim aScreenID as word)")
                      : QStringLiteral("sub procedure DrawScreen(dim aScreen as TScreenPtr)")) + e;
    } else {
        file << (byId ? QStringLiteral("procedure DrawScreenO(aScreenID: word; aOptions: byte);")
                      : QStringLiteral("procedure DrawScreenO(aScreen: ^TScreen; aOptions: byte);")) + e;
        file << (byId ? QStringLiteral("procedure DrawScreen(aScreenID: word);") : QStringLiteral("procedure DrawScreen(aScreen: ^TScreen);")) + e;
    }
    if (animation) {
        if (basic) {
            if (byId) {
                file << QStringLiteral("sub procedure DisableEveAnimation(dim aScreenID as word)") + e;
                file << QStringLiteral("sub procedure EnableEveAnimation(dim aScreenID as word, dim AEveAnimation as TBytePtr)") + e;
            } else {
                file << QStringLiteral("sub procedure DisableEveAnimation(dim AScreen as ^TScreen)") + e;
                file << QStringLiteral("sub procedure EnableEveAnimation(dim AScreen as ^TScreen, dim AEveAnimation as TBytePtr)") + e;
            }
        } else if (byId) {
            file << QStringLiteral("procedure EnableEveAnimation(aScreenID : dword; AEveAnimation : TBytePtr);") + e;
            file << QStringLiteral("procedure DisableEveAnimation(aScreenID : word);") + e;
        } else {
            file << QStringLiteral("procedure DisableEveAnimation(AScreen : ^TScreen);") + e;
            file << QStringLiteral("procedure EnableEveAnimation(AScreen : ^TScreen; AEveAnimation : TBytePtr);") + e;
        }
        // Only objects of kind 36 need this helper. Its configuration type is named after the
        // library, so with prefix X the parameter is of type ^TXBmpConfig.
        if (gen.Env.Gen.UsedObjectsTypes.Contains(36))
            file << (basic ? QStringLiteral("sub procedure GetEveSketchBmpCfg(dim AEveSketch as ^TEveSketch, dim xPos, yPos as ^integer, dim bmpCfg as ^T")
                                 + gen.FLibraryPrefix + QStringLiteral("BmpConfig)")
                           : QStringLiteral("procedure GetEveSketchBmpCfg(AEveSketch : ^TEveSketch; xPos, yPos : ^integer; bmpCfg : ^T")
                                 + gen.FLibraryPrefix + QStringLiteral("BmpConfig);"))
                        + e;
    }
    for (int k : KindsOf(gen.Env.Gen.UsedObjectsTypes)) {
        // Kinds without a draw routine in the run time get no declaration.
        if (!HasDrawHandler(k))
            continue;
        const QString n = ObjectKindName(k);
        const QString t = ObjectTypeName(k);
        // Kind 34 is the exception among the draw routines: it is a function returning a byte, so
        // its declaration needs a result type where the others are procedures.
        const bool spinner = k == 34;
        if (basic)
            file << (spinner ? QStringLiteral("sub function  Draw") + n + QStringLiteral("(dim A") + n + QStringLiteral(" as ") + t + QStringLiteral("Ptr) as byte")
                             : QStringLiteral("sub procedure Draw") + n + QStringLiteral("(dim A") + n + QStringLiteral(" as ") + t + QStringLiteral("Ptr)"))
                        + e;
        else
            file << (spinner ? QStringLiteral("function  Draw") + n + QStringLiteral("(A") + n + QStringLiteral(": ") + t + QStringLiteral("Ptr) : byte;")
                             : QStringLiteral("procedure Draw") + n + QStringLiteral("(A") + n + QStringLiteral(": ") + t + QStringLiteral("Ptr);"))
                        + e;
    }
    // The touch processing routine is declared only when the touch panel is enabled, while
    // InitLMDKStack is declared in any case.
    if (gen.Env.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).Checked())
        file << (basic ? QStringLiteral("sub procedure ProcessLMDKStack()") : QStringLiteral("procedure ProcessLMDKStack();")) + e;
    file << (basic ? QStringLiteral("sub procedure InitLMDKStack()") : QStringLiteral("procedure InitLMDKStack();")) + e;
    file << gen.D.Comment() + QStringLiteral(" ~Routine declarations");
}
