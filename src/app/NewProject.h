#pragma once
// The rules of the new-project window without the window: when OK is enabled, and what OK does with the name.
#include <QString>

// The project file of a name: ".lmdk" forced, a name without folder put into "Projects" beside the program.
QString NewProjectFileName(const QString& name);

// OK is enabled for a name that is not empty and is not "Custom" (without regard to case).
bool NewProjectOkEnabled(const QString& name);

// The OK checks on the file-name edit's text: ".lmdk" forced, a name without folder put into "Projects" beside
// the program, the overwrite question, the creation of a missing folder. The result is mrOk or mrCancel (the
// window closes with it) or mrNone (the window stays open); name gets the text written back into the edit.
int NewProjectOk(QString& name);
