#pragma once
// What the emission helpers read and write: the project's settings store, its generation values
// (project name, output folder, display size) and the values of one generation that this folder keeps
// (TEmitGeneration). Both code generators hold one TEmitEnv and hand it to every helper.
#include "emit/Language.h"
#include "emit/ObjectKindSet.h"

#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

#include <QString>
#include <cstdint>

class TOutputSet;
class TBoardQuirks;
class TMyImageList;

// The values of one generation besides the generation context. The generator fills the inputs before it
// starts; the helpers set the rest.
struct TEmitGeneration {
    // Inputs.
    bool HasStaticScreens = false;   // the project has static screens (both generators set it)
    TObjectKindSet UsedObjectsTypes; // the kinds present on any screen, filled before each generation
    TObjectKindSet UsedObjectsTypesDynamic; // the kinds on screens that are not static
    TObjectKindSet UsedObjectsTypesStatic;  // the kinds on static screens
    bool ConstantObjectsUsed = false; // a component of a kind with a constant variant has Static_ set
    bool VariableObjectsUsed = false; // a component is kept as a variable object
    TMyImageList* ProjectImages = nullptr; // every image of the project once (not owned)
    TOutputSet* Output = nullptr;    // where CreateOutputFile and the header copy put their files

    // Set by the helpers.
    QString CaptionHeightFieldName;
    QString CaptionLengthFieldName;
    std::uint32_t LibraryFlags = 0;
};

struct TEmitEnv {
    const TProjectSettings& Settings;
    const TGenerationContext& Context;
    TEmitGeneration& Gen;
    const TBoardQuirks* Quirks = nullptr; // none: the program's own board-quirks table
};

// The project's language as the store keeps it; nothing when the stored number names none of the three.
inline std::optional<TLanguage> ProjectLanguage(const TEmitEnv& env) { return LanguageOfNumber(env.Settings.FLanguage); }

// A named field of the store (found without regard to case); a missing field reads as empty and unchecked.
inline QString FieldText(const TEmitEnv& env, const QString& field)
{
    const TSettingsField* f = env.Settings.Form.Find(field);
    return f ? f->Text() : QString();
}
inline bool FieldChecked(const TEmitEnv& env, const QString& field)
{
    const TSettingsField* f = env.Settings.Form.Find(field);
    return f && f->Checked();
}
inline QString FieldLabel(const TEmitEnv& env, const QString& field)
{
    const TSettingsField* f = env.Settings.Form.Find(field);
    return f ? f->LabelCaption() : QString();
}

// A project's settings store and generation context with the values of one generation.
inline TEmitEnv ProjectEmitEnv(const TProjectSettings& settings, TEmitGeneration& gen)
{
    return TEmitEnv{settings, settings.Context(), gen};
}
