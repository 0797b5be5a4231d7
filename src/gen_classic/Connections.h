#pragma once
// The board connections of the driver file (display pins, touch pins), the global variables of the touch
// handling and, in C, the set-up routines after them; the connection fields still empty or holding "Todo" are
// listed for the user in one message of the generation report.
#include <QString>

struct TClassicGen;
class TLineFile;

// The missing connection fields of one generation: five names a line.
struct TMissingConnections {
    bool Found = false;
    QString Names;
    int OnLine = 0;
    void Add(const QString& name);
};

void WriteConnectionsAndGlobals(TClassicGen& gen, TLineFile& out);
void WriteSbitDeclaration(const TClassicGen& gen, QString name, const QString& pin, TLineFile& out);
// Checks the resistive touch settings into the list; the message text when anything is missing, else empty.
QString CheckBoardConnections(const TClassicGen& gen, TMissingConnections& missing);
