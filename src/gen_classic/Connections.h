#pragma once
// The board connections of the driver file (display pins, touch pins), the global variables of the touch
// handling and, in C, the set-up routines after them. A connection still empty or holding "Todo" stops the
// generation naming it (SettingText).
#include <QString>

struct TClassicGen;
class TLineFile;

void WriteConnectionsAndGlobals(TClassicGen& gen, TLineFile& out);
void WriteSbitDeclaration(const TClassicGen& gen, QString name, const QString& pin, TLineFile& out);
