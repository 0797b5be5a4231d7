#pragma once
// The two files that belong to the user: the events-code file, rebuilt on every generation from the text of the
// user-code editor (user code, user declarations and the event handlers kept, the generated parts renewed), and
// the main file, written once and afterwards only its touch-polling line switched on or off.
#include <QStringList>

struct TClassicGen;
class TLineFile;

void WriteEventsCodeFile(TClassicGen& gen);
void WriteMainFile(TClassicGen& gen);
// The event-handler section: the marker, then the editor's lines after it (or fresh stubs after a change of
// language).
void WriteEventHandlers(TClassicGen& gen, const QStringList& editor, TLineFile& out);
void WriteEventHandlerStubs(TClassicGen& gen, TLineFile& out);
// The touch line of a main file in step with the selected touch controller's check box.
void ToggleCheckTPLine(const TClassicGen& gen, QStringList& lines);
