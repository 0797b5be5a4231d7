#pragma once
// Pieces of generated text that differ by target language, architecture or display controller: string
// literals, padded columns, code-memory qualifiers, coordinate types, constant prefixes and names, font style
// suffixes, screen identifiers, caption field names, and the output files of a generation.
#include "emit/EmitEnv.h"

#include <QChar>
#include <QString>
#include <QVector>

// String literals of the project language.
bool NeedsConcatenation(const TEmitEnv& env, QChar character);
QString QuoteStringLiteral(const TEmitEnv& env, const QString& text);
// The same for an explicit language (a value outside the three gives the text unchanged).
QString QuoteStringLiteralFor(TLanguage language, const QString& text);

// Left-justified and filled with blanks to the width; a longer text comes back whole.
QString PadRight22(const QString& text);
QString PadRight(const QString& text, int width);

QString CodeMemoryQualifier(const TEmitEnv& env, TLanguage language);
QString CoordinateTypeName(const TEmitEnv& env, TLanguage language);
QString ConstPrefix(const TEmitEnv& env, bool constant);

QString GradientConstantName(int direction, const QString& prefix);
QString BitmapFormatConstant(bool flag);
QString FontStyleSuffix(int style);
QString MapDefaultFontName(const TEmitEnv& env, const QString& name);
void SetCaptionFieldNames(const TEmitEnv& env);

// Screen identifier: the number of screens before position whose static flag equals isStatic, with bit 15
// set for a static screen. position -1 (not in the list) counts every screen with that flag.
int ScreenIDOf(const QVector<bool>& screensStatic, int position, bool isStatic);

// The screen's position in the project's screen list (raw or owning pointers to screens with a Static flag),
// -1 when it is not there; and its identifier in generated code.
template <class TScreenList, class TScreen>
int ScreenIndex(const TScreenList& screens, const TScreen* screen)
{
    int index = 0;
    for (const auto& s : screens) {
        if (&*s == screen)
            return index;
        ++index;
    }
    return -1;
}

template <class TScreenList, class TScreen>
int ScreenID(const TScreenList& screens, const TScreen* screen)
{
    QVector<bool> statics;
    for (const auto& s : screens)
        statics << bool(s->Static);
    return ScreenIDOf(statics, ScreenIndex(screens, screen), bool(screen->Static));
}

bool IsPortraitDisplay(const TEmitEnv& env);

// Registers the empty file OutputFolder + ProjectName + suffix in the generation's output set and returns its
// path.
QString CreateOutputFile(const TEmitEnv& env, const QString& suffix);
