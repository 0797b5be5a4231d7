#pragma once
// The font engine: turns a font into the source text of a constant array, once per font of a generation.
// The classic generators call FontEngineImport2, the EVE generators FontEngineImport_FT800_2; both return 0
// on success and the text in text.
//
// The text has at least nine lines: lines 0 to 7 are a comment header, line 5 holds ":" followed by the
// font's identifier (family letters and digits, then cell width "x" cell height in pixels), line 8 is the
// array declaration, then the data lines ("0x" and two hex digits per byte, comma-separated) and a closing
// line. See FreeTypeFontEngine.h for the stand-in that renders installed fonts.
#include "emit/Language.h"
#include "platform/diagram/DiagramTypes.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

// The engine's own numbering of the languages. Only FontEngineDialect turns a language into it, so a language
// passed to the engine as it stands does not compile.
enum class TFontEngineDialect { Basic = 0, Pascal = 1, C = 2 };
// The engine's dialect of a project language.
TFontEngineDialect FontEngineDialect(TLanguage language);

class IFontEngine {
public:
    virtual ~IFontEngine() = default;
    // style: 1 italic, 2 bold, 4 underline, 8 strike-out; reserved 0; onePixelSpace 0 or 1.
    virtual int FontEngineImport2(QString& text, TFontEngineDialect dialect, const QString& fontName, int size,
                                  int style, int firstChar, int lastChar, int reserved, int onePixelSpace) = 0;
    // As above; firstChar, when above 0, is one below the first glyph written; eveLayout is 1.
    virtual int FontEngineImport_FT800_2(QString& text, TFontEngineDialect dialect, const QString& fontName,
                                         int size, int style, int firstChar, int lastChar, int reserved,
                                         int onePixelSpace, int eveLayout) = 0;
};

// The engine of the program (the stand-in unless a scope replaces it).
IFontEngine& FontEngine();
// Replaces the engine for its lifetime (tests).
class TFontEngineScope {
public:
    explicit TFontEngineScope(IFontEngine& engine);
    ~TFontEngineScope();
    TFontEngineScope(const TFontEngineScope&) = delete;
    TFontEngineScope& operator=(const TFontEngineScope&) = delete;

private:
    IFontEngine* FPrevious;
};

// The first-character argument of the EVE variant: one below the start character when it is above 0.
int Ft800FirstCharArgument(int startChar);

class TFontNotAssigned : public std::runtime_error {
public:
    TFontNotAssigned() : std::runtime_error("Font not assigned in function GetAttribsForDll(...)") {}
};
// The style mask of a font: 1 italic, 2 bold, 4 underline, 8 strike-out. No font throws TFontNotAssigned.
int GetAttribsForDll(const QFont* font);
// The same for a component's font (the font of its first text cell).
int GetAttribsForDll(const TFontSpec* font);

// A font engine for tests of the generators: answers a fixed, well-shaped text per call and records the
// calls' arguments.
class TFakeFontEngine : public IFontEngine {
public:
    struct TCall {
        bool Eve = false;
        TFontEngineDialect Dialect = TFontEngineDialect::Basic;
        QString FontName;
        int Size = 0, Style = 0, FirstChar = 0, LastChar = 0, Reserved = 0, OnePixelSpace = 0, EveLayout = 0;
    };
    QList<TCall> Calls;
    int Result = 0;           // what every call returns
    int CellWidth = 10;       // the cell in the identifier
    int CellHeight = 11;

    int FontEngineImport2(QString& text, TFontEngineDialect dialect, const QString& fontName, int size, int style, int firstChar,
                          int lastChar, int reserved, int onePixelSpace) override;
    int FontEngineImport_FT800_2(QString& text, TFontEngineDialect dialect, const QString& fontName, int size, int style,
                                 int firstChar, int lastChar, int reserved, int onePixelSpace, int eveLayout) override;
};

// What both engines share: the identifier of a font and the text around its bytes.
QString FontEngineIdentifier(const QString& family, int cellWidth, int cellHeight);
// The whole text: eight header lines (line 5 "... : <identifier>"), the declaration, data lines of 16
// values, the closing line.
QStringList FontEngineText(TFontEngineDialect dialect, const QString& identifier, const QStringList& headerNotes,
                           const QByteArray& bytes);
