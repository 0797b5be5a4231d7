#pragma once
// What the emission helpers read and write: the project settings (through IEmitSettings) and the values of
// one generation (TEmitGeneration). Both code generators hold one TEmitEnv and hand it to every helper.
#include "emit/ObjectKindSet.h"

#include <QString>
#include <cstdint>

class TOutputSet;
class TBoardQuirks;

// The project settings as the emission helpers see them. Fields are the store's named controls, found
// without regard to case; a field the store does not have reads as empty and unchecked.
class IEmitSettings {
public:
    virtual ~IEmitSettings() = default;
    virtual int Language() const = 0;            // 1 C, 2 Pascal, 3 Basic, 0 none yet
    virtual int Architecture() const = 0;        // 0 not set, 1 PIC ... 8 FT90x
    virtual int ControllerKind() const = 0;      // 0..20
    virtual int TouchControllerKind() const = 0; // 1..3
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    virtual QString FieldText(const QString& field) const = 0;     // combo, edit: the current text
    virtual bool FieldChecked(const QString& field) const = 0;     // check box, radio button
    virtual QString FieldLabel(const QString& field) const = 0;    // labelled edit: the label's caption
};

// The values of one generation. The generator fills the inputs before it starts; the helpers set the rest.
struct TEmitGeneration {
    // Inputs.
    QString OutputFolder; // ends with a separator
    QString ProjectName;
    int DisplayWidth = 0;
    int DisplayHeight = 0;
    bool HasStaticScreens = false;
    TObjectKindSet UsedObjectsTypes;
    TOutputSet* Output = nullptr; // where CreateOutputFile registers files

    // Set by the helpers.
    QString CaptionHeightFieldName;
    QString CaptionLengthFieldName;
    std::uint32_t LibraryFlags = 0;
};

struct TEmitEnv {
    const IEmitSettings& Settings;
    TEmitGeneration& Gen;
    const TBoardQuirks* Quirks = nullptr; // none: the program's own board-quirks table
};
