/*
 * Connects the classic generator's frames to the routines that write each part of a project. Table
 * fills a structure of function pointers, and ClassicEmitters hands out one shared, read-only copy
 * of it. A caller thus depends on the table and not on the headers of the single units.
 */
#include "gen_classic/ClassicEmitters.h"

#include "gen_classic/CompilerProjectFile.h"
#include "gen_classic/Connections.h"
#include "gen_classic/ControllerConfig.h"
#include "gen_classic/Declarations.h"
#include "gen_classic/DrawRoutines.h"
#include "gen_classic/DrawScreen.h"
#include "gen_classic/EventsAndMain.h"
#include "gen_classic/InitializeObjects.h"
#include "gen_classic/LineFile.h"
#include "gen_classic/Resources.h"
#include "gen_classic/StartUp.h"
#include "gen_classic/TouchHandling.h"

namespace {

// A member not assigned here keeps its null default, so a new emitter has to be entered here to
// take effect.
TClassicEmitters Table()
{
    TClassicEmitters e;
    // Fonts, images, declarations and object values.
    e.GenerateResources = GenerateResources;
    e.ScreensAndObjects = WriteScreensAndObjects;
    e.EventAndCaptionDeclarations = WriteEventAndCaptionDeclarations;
    // WriteEventExternals is passed a third argument, which the two-parameter pointer type cannot
    // carry; the lambda captures nothing and so still converts to that type.
    e.EventExternals = [](TClassicGen& gen, TLineFile& out) { WriteEventExternals(gen, out, true); };
    e.ScreenIdsAndArrays = WriteScreenIdsAndArrays;
    e.InitializeObjects = WriteInitializeObjects;
    // Touch handling, controller configuration, start-up, connections and the other files.
    e.GetObject = WriteGetObject;
    e.ProcessTPPress = WriteProcessTPPress;
    e.ProcessTPUp = WriteProcessTPUp;
    e.ProcessTPDown = WriteProcessTPDown;
    e.CheckTP = WriteCheckTP;
    e.STMPE610Config = WriteSTMPE610Config;
    e.ExtMemInterface = WriteExtMemInterface;
    e.ConnectionsAndGlobals = WriteConnectionsAndGlobals;
    e.InitializeTouchPanel = WriteInitializeTouchPanel;
    e.InitMcuCode = WriteInitMcuCode;
    e.ExtMemInitCode = WriteExtMemInitCode;
    e.StartTP = WriteStartTP;
    e.EventsCodeFile = WriteEventsCodeFile;
    e.MainFile = WriteMainFile;
    e.CompilerProject = WriteCompilerProject;
    e.DeviceConfigFile = WriteClassicDeviceConfigFile;
    // Draw routines, screen switching and DrawScreen.
    e.DrawRoutine = WriteDrawRoutine;
    e.SetCurrentScreen = WriteSetCurrentScreen;
    e.DrawScreen = WriteDrawScreen;
    return e;
}

} // namespace

// The table is built on the first call, and the reference stays valid until the program ends.
const TClassicEmitters& ClassicEmitters()
{
    // Each routine's unit puts its emitter here as it is written.
    static const TClassicEmitters emitters = Table();
    return emitters;
}
