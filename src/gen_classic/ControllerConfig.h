#pragma once
// The configuration routines of the internal raster controller (TFTIntern_Config) and of the TSC2006 and
// STMPE610 touch controllers, written from their settings pages in one pass for the three dialects.
#include "emit/Language.h"

#include <QString>

struct TClassicGen;
class TLineFile;
struct TEmitEnv;

// The pieces of text the configuration routines differ by between the dialects.
struct TLanguageTokens {
    QString Indent, BlockBegin, BlockEnd, Terminator, Or, Assign, Then, Comment, AddressOf, LongPointerCast,
        WordPointerCast, EndIf, RoutineHead, RoutineHeadEnd, Result, NotEquals;
};
// The tokens of a language; the routine heads have no result with the TSC2006 (touch controller kind 3).
TLanguageTokens SetLanguageTokens(TLanguage language, int touchControllerKind);

// The library constant of a choice box's selected item; an index with no entry in the table (nothing
// selected, an item the table lacks) gives the table's first entry.
QString OptionConstant(const TEmitEnv& env, const char* field, const char* const* table, int count);
template <int N>
QString OptionConstant(const TEmitEnv& env, const char* field, const char* const (&table)[N])
{
    return OptionConstant(env, field, table, N);
}

void WriteInternalControllerConfig(TClassicGen& gen, TLineFile& out);
void WriteTSC2006Config(TClassicGen& gen, TLineFile& out);
void WriteSTMPE610Config(TClassicGen& gen, TLineFile& out);
