#pragma once
// The emitters that the objects and driver file frames call at fixed places, and the other files of a classic
// project. Each is one routine of its own unit, with its three dialects side by side; the frame calls the ones
// this table holds and notes in the report each place it had to leave empty.
#include <QString>

struct TClassicGen;
class TLineFile;

using TClassicEmitter = void (*)(TClassicGen& gen, TLineFile& out);
using TClassicPrefixEmitter = void (*)(TClassicGen& gen, TLineFile& out, const QString& prefix);
using TClassicScreensEmitter = void (*)(TClassicGen& gen, TLineFile& out, bool staticScreens);
using TClassicKindEmitter = void (*)(TClassicGen& gen, TLineFile& out, int kind);
// A writer of a whole file (resources, events code, main file, compiler project) into the output set.
using TClassicFileWriter = void (*)(TClassicGen& gen);

struct TClassicEmitters {
    // Objects file.
    TClassicPrefixEmitter ScreensAndObjects = nullptr;  // screen and object declarations
    TClassicEmitter EventAndCaptionDeclarations = nullptr;
    // Driver file.
    TClassicEmitter EventExternals = nullptr;           // Pascal and Basic
    TClassicEmitter InitializeTouchPanel = nullptr;     // Pascal and Basic: at the head of the implementation part
    TClassicScreensEmitter ScreenIdsAndArrays = nullptr; // the body after a DScreens or CScreens head (C)
    TClassicEmitter ExtMemInterface = nullptr;
    TClassicEmitter ConnectionsAndGlobals = nullptr;
    TClassicEmitter InitializeObjects = nullptr;
    TClassicKindEmitter DrawRoutine = nullptr;          // one kind's draw routine (progress bar: with support)
    TClassicEmitter SetCurrentScreen = nullptr;
    TClassicEmitter DrawScreen = nullptr;
    TClassicEmitter GetObject = nullptr;
    TClassicEmitter ProcessTPPress = nullptr;
    TClassicEmitter ProcessTPUp = nullptr;
    TClassicEmitter ProcessTPDown = nullptr;
    TClassicEmitter CheckTP = nullptr;
    TClassicEmitter InitMcuCode = nullptr;
    TClassicEmitter ExtMemInitCode = nullptr;
    TClassicEmitter STMPE610Config = nullptr;
    TClassicEmitter StartTP = nullptr;
    // Files.
    TClassicFileWriter GenerateResources = nullptr;
    TClassicFileWriter EventsCodeFile = nullptr;
    TClassicFileWriter MainFile = nullptr;
    TClassicFileWriter CompilerProject = nullptr;
    TClassicFileWriter DeviceConfigFile = nullptr;
};

// The emitters of this program's classic generator.
const TClassicEmitters& ClassicEmitters();
