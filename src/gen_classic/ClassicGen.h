#pragma once
// The values of one classic generation: what it reads (settings through the emission environment, the project
// snapshot) and what it works out once before the files are written (language and architecture, library
// names, screen counters, the current-screen reference). Every emitter of the classic generator receives it.
#include "emit/EmitEnv.h"
#include "emit/Language.h"
#include "emit/ObjectKindSet.h"
#include "project_settings/SettingsValueRules.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct TProjectSnapshot;
struct TClassicGen;
class TLineFile;

// What the generation tells the user after the files are written.
struct TGenerationReport {
    QStringList Files;          // the paths written
    bool LibrariesChanged = false;
    QStringList Messages;
    // What the generation leaves on the project (merged character ranges), applied after a successful commit.
    std::vector<std::function<void()>> WriteBack;
};

// The language of the generation and the pieces that are regular between the three.
struct TClassicDialect : TDialect {
    // ";" after a statement or declaration in C and Pascal, nothing in Basic.
    QString End() const { return Basic() ? QString() : QStringLiteral(";"); }
};

// The classic object kinds 1..23 and their generated names.
struct TClassicKind {
    int Kind;
    const char* Name;        // "Button", "CButton", "Button_Round", ...
    const char* Accessor;    // "GetButton", "GetRoundButton", ...
    const char* ListName;    // "Buttons", "Polygones", ...
    const char* DrawRoutine; // "DrawButton"; Pascal and Basic spell the polygons "DrawPolygone"
    const char* CParam;      // the C draw routine's parameter
    const char* PasRoutine;  // the Pascal and Basic forward declaration: routine, parameter, type
    const char* PasParam;
    const char* PasType;
    QString TypeName() const { return u'T' + QLatin1String(Name); }
    QString Tag() const { return QLatin1String(Name); }
};
constexpr int FirstClassicKind = 1;
constexpr int LastClassicKind = 23;
// Kinds 1..23; null for any other number.
const TClassicKind* ClassicKind(int kind);
// A settings field's text as the generated code takes it. A text that breaks the field's rule (a pin name, a
// number in its range, a name), and a placeholder left empty or still "Todo", is noted in the generation's
// RefusedSettings, which stop it naming each field. The field's empty text stands for an empty one when asked.
QString SettingText(const TClassicGen& g, const QString& field, bool emptyText = false);

// The kinds the classic generator writes objects for: 1..18 and 21..23 (polygons are never generated).
bool IsGeneratedClassicKind(int kind);

struct TClassicGen {
    TClassicGen(const TEmitEnv& env, const TProjectSnapshot& snapshot, TGenerationReport& report);

    const TEmitEnv& Env;
    const TProjectSnapshot& Snapshot;
    TGenerationReport& Report;
    TClassicDialect D;
    int Architecture = 0;
    bool Far = false; // dsPIC and AVR keep constants in far code memory

    // Library names.
    QString DisplayLibPrefix, DisplayLibSuffix, TouchLibPrefix, FontRoutineName, ImageRoutineName;
    // Screen counters.
    bool HasStaticScreens = false, HasDynamicScreens = false;
    int StaticScreenCount = 0, DynamicScreenCount = 0;
    // The current screen as the touch routines reach it.
    QString ScreenAccessor;
    // Fonts and images: one "name,identifier" line per text object (before its font is written
    // "name,font,size,style"); the picture types written; the external resource file's name.
    QStringList ObjectFontList;
    QHash<QString, QString> FontIdentifiers; // object name -> the identifier of its font line (the last wins)
    bool HasBmpImages = false, HasJpegImages = false;
    QString ResourceFileName;

    TObjectKindSet Used() const { return Env.Gen.UsedObjectsTypes; }
    TObjectKindSet UsedDynamic() const { return Env.Gen.UsedObjectsTypesDynamic; }
    TObjectKindSet UsedStatic() const { return Env.Gen.UsedObjectsTypesStatic; }
    const QString& ProjectName() const { return Env.Context.ProjectName; }
    // "char"/"byte" for displays up to 255 pixels, else "unsigned int"/"word".
    QString CoordinateType() const;
    // "CurrentMyScreen." with static screens, else "CurrentScreen->" (C) or "CurrentScreen^.".
    QString CurrentScreenRef() const;
    // " const code " or " const code far ".
    QString ArrayQualifier() const { return Far ? QStringLiteral(" const code far ") : QStringLiteral(" const code "); }

    // The places of the file frames that no emitter filled yet, for the report.
    QStringList NotYetWritten;
    // The settings whose text cannot go into the code, named as the emitters meet them; the generation stops
    // with them once every file is built (so that one message names them all).
    mutable TSettingsValueProblems RefusedSettings;
    // Runs an emitter of the table, or notes its place as not yet written.
    template <class F, class... A>
    void Call(F emitter, const char* place, TLineFile& out, A... args)
    {
        if (emitter)
            emitter(*this, out, args...);
        else if (!NotYetWritten.contains(QLatin1String(place)))
            NotYetWritten << QLatin1String(place);
    }

    // The identifier of the screen at a position of the project's list (bit 15 for a static screen).
    int ScreenIdAt(int index) const;
    // The identifier of the screen of that name; 0 when there is none.
    int ScreenIdOf(const QString& screenName) const;

    void SetLibraryNames();
    void CountScreens();

private:
    mutable std::vector<int> FScreenIds;
    mutable QString FLastScreenName;
    mutable int FLastScreenIndex = -1;
};
