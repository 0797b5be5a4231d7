#pragma once
// The screens and objects of an EVE project as variables of the generated program: screen records, object
// records, caption arrays and the per-screen arrays of object pointers per kind, each in its definition form
// (C driver, Basic and Pascal objects module) and its external form (C objects header, ".inc" file); and the
// declarations and empty bodies of the user's event handlers.
#include <QString>

class TCodeGeneratorAbstract;
class TDiagramControl;
class TLineFile;
struct TControlSnapshot;
struct TScreenSnapshot;

void EmitScreensAndObjects(TCodeGeneratorAbstract& gen, TLineFile& file, bool external);
void EmitScreenDeclaration(TCodeGeneratorAbstract& gen, TLineFile& file, const TScreenSnapshot& screen, bool external);
// typeWidth: C the width of the type column; Basic and Pascal compute their own columns.
void EmitObjectDeclaration(TCodeGeneratorAbstract& gen, TLineFile& file, const TControlSnapshot& control, bool external,
                           int typeWidth, const QString& screenName);
void EmitScreenKindArray(TCodeGeneratorAbstract& gen, TLineFile& file, const TScreenSnapshot& screen, int kind,
                         bool external);
void EmitScreenKindArrayEntries(TCodeGeneratorAbstract& gen, TLineFile& file, const TScreenSnapshot& screen, int kind);
// C: the user handler prototypes, the caption externs and the event descriptor externs of the objects header.
void EmitUserHandlerDeclarations(TCodeGeneratorAbstract& gen, TLineFile& file);
// An empty body per user handler name, in list order.
void EmitEmptyHandler(TCodeGeneratorAbstract& gen, TLineFile& file);
// The same for the names given.
void EmitEmptyHandlers(TCodeGeneratorAbstract& gen, TLineFile& file, const QStringList& names);
// Basic and Pascal: one declaration per user handler name.
void EmitHandlerExternals(TCodeGeneratorAbstract& gen, TLineFile& file);

// The buffer length of a caption: the larger of the maximum length and the text's length (a progress bar's
// text counts at least 4 characters and the digits of its maximum position).
int CaptionBufferLength(TDiagramControl* component, const QString& text);
// A caption's text as a literal of the generator's language; a progress bar showing its percentage gets "\%".
QString CaptionLiteral(const TCodeGeneratorAbstract& gen, TDiagramControl* component, const QString& text);
