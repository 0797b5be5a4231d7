#pragma once
// The two files that belong to the user: the events-code file, rebuilt on every generation from the text of the
// user-code editor (user code, user declarations and the event handlers kept, the generated parts renewed), and
// the main file, written once and afterwards only its touch-polling line switched on or off.
#include <QStringList>

struct TClassicGen;
struct TEventsCodeParts;
class TLineFile;

void WriteEventsCodeFile(TClassicGen& gen);
void WriteMainFile(TClassicGen& gen);
// The event-handler section: the marker, then the handlers kept from the editor with an empty routine added for
// every handler that has none (or fresh stubs after a change of language).
void WriteEventHandlers(TClassicGen& gen, const TEventsCodeParts& parts, TLineFile& out);
// One empty routine per name.
void WriteEventHandlerStubs(TClassicGen& gen, TLineFile& out, const QStringList& names);
// The touch line of a main file in step with the selected touch controller's check box; gives the lines whose
// call could not be set so (UpdateCheckTPCall).
QStringList ToggleCheckTPLine(const TClassicGen& gen, QStringList& lines);
