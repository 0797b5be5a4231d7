#pragma once
// What a component constructor may ask of the project, passed in instead of read from globals.
#include <QString>
#include <functional>

struct TFactoryContext {
    bool IsEveProject = false;     // the project's controller is of the FT800 family (kinds 16..19) at creation
    bool HasCurrentScreen = false; // a screen is current
    QString ProgramFolder;         // the program folder (pictures and resources beside the executable)
    // The project's family now, for the few members that ask it at call time rather than at creation
    // (GetSystemFont, the gradient links of SetColor and SetColorTo). Unset: the family at creation.
    std::function<bool()> IsEveProjectNow;

    bool EveNow() const { return IsEveProjectNow ? IsEveProjectNow() : IsEveProject; }
};
