#pragma once
// A main state with its screen commands and project lifecycle over the temporary program folder, set up as the
// program starts: a 480x272 display, version "1.0", the program paths in place.
#include "support/ProjectTestSupport.h"

#include "app/MainState.h"
#include "app/ProjectLifecycle.h"
#include "app/ScreenCommands.h"
#include "project_settings/ProjectSettings.h"

struct TLifecycleTest : TDialogsTest {
    TMainState State;
    TScreenCommands Screens{State};
    TProjectLifecycle Life{State, Screens};

    void SetUp() override
    {
        Select480x272(State.Project.Settings());
        Life.VersionText = "1.0";
        State.InitProgramPaths();
    }
};
