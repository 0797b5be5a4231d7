#pragma once
// The project values that picture, image-list, font and resource emission read. The generators fill it from
// the project settings store and the generation values; tests fill it directly.
#include "emit/Language.h"

#include <QString>

struct TEmitEnv;

struct TEmitContext {
    TLanguage Language = TLanguage::C;  // FLanguage
    int Architecture = 0;          // TArhitecture: 0 not set, 1 PIC, 2 dsPIC, 3 AVR, 4 8051, 5 PIC32, 6 ARM, ...
    bool IsFT800Project = false;   // the display controller is of the EVE (FT800) family
    bool Jpeg2Bmp = false;         // Jpeg2BmpCHB: JPEG pictures go into the resource file as bitmaps
    bool FileSystem = false;       // FileSystemCHB: the resource file carries a directory
    bool ExternalResources = false;  // BinaryRB checked (CodeRB unchecked)
    QString ProjectName;
    QString OutputFolder;          // ends with a separator, as the generators keep it
    QString SourceFileExt = QStringLiteral(".c");

    bool IsC() const { return Language == TLanguage::C; }
    bool IsPascal() const { return Language == TLanguage::Pascal; }
    bool IsBasic() const { return Language == TLanguage::Basic; }
    // dsPIC and AVR keep constants in far code memory.
    bool FarCode() const { return Architecture == 2 || Architecture == 3; }
};

// The values from the project settings store and the generation context; whether the project is an EVE
// project is the main window's answer, handed in. A stored language outside the three throws TGenerationError.
TEmitContext EmitContextOf(const TEmitEnv& env, bool isFT800Project);
