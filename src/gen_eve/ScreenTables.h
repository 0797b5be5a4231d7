#pragma once
// Screen identifiers and tables, the screen record initialisers, the copy of a table entry into the current
// screen, InitObjects and the event descriptor declarations of the EVE generator.
#include <QString>

class TCodeGeneratorAbstract;
class TLineFile;
struct TScreenSnapshot;

// A screen's identifier: its number among the screens of its kind, bit 15 set for a static one.
int EveScreenID(const TCodeGeneratorAbstract& gen, int screenIndex);

// C: the screen-table block of the driver (from the line of slashes to the blank line after it).
void EmitCScreenTableBlock(TCodeGeneratorAbstract& gen, TLineFile& file);
// The entries of CScreens (static) or DScreens.
void EmitScreenArrays(TCodeGeneratorAbstract& gen, TLineFile& file, bool isStatic);
// The initialiser of one screen record: constant for a static screen's definition, run-time in InitObjects.
void EmitScreenInit(TCodeGeneratorAbstract& gen, TLineFile& file, const TScreenSnapshot& screen, bool isConst);
// The lines copying CScreens or DScreens[aScreenID] into CurrentMyScreen.
void EmitCopyScreenToCurrent(TCodeGeneratorAbstract& gen, TLineFile& file, bool isStatic);
// The routine InitObjects.
void EmitInitObjects(TCodeGeneratorAbstract& gen, TLineFile& file);
// The event descriptors of one owner (a screen or a component): declarations, and for a constant owner in the
// definition form their initialisers. Basic and Pascal widen nameWidth and typeWidth and hand them back.
void EmitScreenEventDescriptorDeclarations(TCodeGeneratorAbstract& gen, TLineFile& file, const TScreenSnapshot& screen,
                                           bool external, int& nameWidth, int& typeWidth);
void EmitObjectEventDescriptorDeclarations(TCodeGeneratorAbstract& gen, TLineFile& file, class TDiagramControl* component,
                                           bool external, int& nameWidth, int& typeWidth);
// Basic and Pascal: the identifiers, tables, current-screen and touch variables and the routine declarations,
// as definitions or (external) as the declarations of the ".inc" file.
void EmitScreenTables(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
