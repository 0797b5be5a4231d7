/*
 * Supplies lookups and checks that the designer needs around names and edits. Identifier making
 * rests on word sets kept in lower case: a name is tested against the set of its language and a
 * common set, cleaned to ASCII, then tested again. The remaining functions read a screen's diagram
 * to find clashing names, list the selection or fetch a control for editing. The word sets and
 * name lists are built on first use and shared afterwards; only the fetch for editing can change a
 * control.
 */
#include "designer/InspectorSupport.h"

#include "project/MyScreen.h"

#include <QSet>

const QStringList& SpinnerStyleNames()
{
    // Built once on the first call and returned by reference, so callers share one list for the
    // life of the program.
    static const QStringList names{"ssCircle_Dots", "ssLine_Dots", "ssRotating_Clock", "ssOrbiting_Dots"};
    return names;
}

const QStringList& SpinnerScaleNames()
{
    static const QStringList names{"scNone", "scHalf_Screen", "scFull_Screen"};
    return names;
}

QImage LoadStrikeOutGlyph()
{
    // The path points into the resources built into the program. If the picture cannot be loaded,
    // QImage gives a null image and reports no error.
    return QImage(QStringLiteral(":/lumidesk/pictures/STRIKE_OUT_BMP.bmp"));
}

namespace {

// Lowering the words here lets the lists below mix cases, as in "FALSE" or "Start_TP".
// IsReservedWord lowers the word it looks up, so an entry kept with capitals would never be found.
QSet<QString> LowerSet(std::initializer_list<const char*> words)
{
    QSet<QString> set;
    for (const char* w : words)
        set.insert(QString::fromLatin1(w).toLower());
    return set;
}

const QSet<QString>& CWords()
{
    // Matched without regard to letter case although C itself tells cases apart, so "Int" counts
    // as reserved just like "int".
    static const QSet<QString> set = LowerSet(
        {"FALSE", "TRUE", "asm", "at", "auto", "bit", "bool", "break", "case", "catch", "char", "class", "code",
         "const", "continue", "data", "default", "delete", "dma", "do", "double", "else", "enum", "explicit",
         "extern", "far", "float", "for", "friend", "goto", "if", "inline", "int", "iv", "long", "main", "mutable",
         "namespace", "near", "operator", "org", "pascal", "private", "protected", "public", "register", "return",
         "rx", "sfr", "short", "signed", "sizeof", "static", "struct", "switch", "template", "this", "throw", "try",
         "typedef", "typeid", "typename", "union", "unsigned", "using", "virtual", "void"});
    return set;
}

const QSet<QString>& PascalWords()
{
    static const QSet<QString> set = LowerSet(
        {"and", "array", "as", "asm", "assembler", "at", "automated", "bdata", "begin", "bit", "case", "cdecl",
         "class", "code", "compact", "const", "constructor", "contains", "data", "default", "deprecated",
         "destructor", "dispid", "dispinterface", "div", "dma", "do", "downto", "dynamic", "Else", "end", "except",
         "export", "exports", "external", "far", "file", "final", "finalization", "finally", "for", "forward",
         "Function", "goto", "helper", "idata", "if", "ilevel", "implementation", "in", "index", "inherited",
         "initialization", "inline", "interface", "io", "is", "label", "library", "message", "mod", "name", "near",
         "not", "object", "of", "on", "operator", "or", "org", "out", "overload", "override", "package", "packed",
         "pascal", "pdata", "platform", "private", "procedure", "program", "property", "protected", "public",
         "published", "raise", "read", "readonly", "record", "register", "reintroduce", "repeat", "requires", "rx",
         "safecall", "sbit", "sealed", "set", "sfr", "shl", "shr", "small", "stdcall", "stored", "string", "Then",
         "threadvar", "to", "try", "type", "unit", "until", "uses", "var", "virtual", "with", "write", "writeonly",
         "xor"});
    return set;
}

const QSet<QString>& BasicWords()
{
    static const QSet<QString> set = LowerSet(
        {"and", "array", "as", "asm", "at", "bdata", "begin", "bit", "boolean", "byref", "byte", "call", "case",
         "cbool", "cbyte", "cdbl", "char", "cint", "clng", "code", "compact", "const", "csng", "cstr", "data", "dim",
         "div", "dma", "do", "double", "each", "else", "end", "erase", "exit", "external", "far", "for", "forward",
         "function", "get", "gosub", "goto", "idata", "if", "ilevel", "implements", "integer", "io", "is", "iv",
         "let", "long", "loop", "mod", "module", "near", "next", "not", "nothing", "object", "on", "option", "or",
         "org", "pdata", "private", "procedure", "program", "property", "public", "raise", "redim", "register",
         "rem", "resume", "return", "rx", "sbit", "select", "set", "sfr", "short", "single", "small", "static",
         "step", "stop", "string", "structure", "sub", "then", "to", "until", "variant", "wend", "with", "write",
         "xor"});
    return set;
}

const QSet<QString>& CommonWords()
{
    // Checked for every language, including an unknown one, which is why "while" and "volatile"
    // need no entry in the language sets. The names of the generated types, such as "TButton", are
    // reserved here too.
    static const QSet<QString> set = LowerSet(
        {"absolute", "volatile", "while", "xdata", "ydata", "Start_TP", "Check_TP", "Xcoord", "Ycoord", "Calibrate",
         "TButton", "TCButton", "TButton_Round", "TCButton_Round", "TLabel", "TCLabel", "TImage", "TCImage",
         "TCircle", "TCCircle", "TCircleButton", "TCCircleButton", "TBox", "TCBox", "TBox_Round", "TCBox_Round",
         "TLine", "TCLine", "TCheckBox", "TRadioButton", "TProgressBar", "TScreen", "TPointer"});
    return set;
}

// Turns "My Button-1" into "My_Button1": the blank becomes "_" and the hyphen is dropped. The
// result can be empty, which MakeValidIdentifier handles.
QString Cleaned(const QString& name)
{
    QString out;
    for (QChar c : name) {
        // Compares plain character codes because QChar's own letter test would also let accented
        // and other non-ASCII letters through.
        const char16_t u = c.unicode();
        if (u == ' ')
            out += QLatin1Char('_');
        else if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_')
            out += c;
    }
    return out;
}

} // namespace

bool IsReservedWord(const QString& word, int language)
{
    const QString w = word.toLower();
    // An unknown language number gives null, leaving only the common words. "Begin" is reserved
    // for 2 but not for 1, while "TLabel" is reserved for any number.
    const QSet<QString>* lang = language == 1 ? &CWords() : language == 2 ? &PascalWords()
                              : language == 3 ? &BasicWords() : nullptr;
    return (lang && lang->contains(w)) || CommonWords().contains(w);
}

QString MakeValidIdentifier(const QString& name, int language)
{
    QString result = name;
    // Tested on the raw name first: "int" in C becomes "_int", which cleaning leaves as it is.
    if (IsReservedWord(result, language))
        result.prepend(QLatin1Char('_'));
    result = Cleaned(result);
    // Must come before the first character is read below. A name such as "+++" loses everything in
    // cleaning and ends here.
    if (result.isEmpty())
        return QStringLiteral("_");
    // Cleaning can create a reserved word: "i-nt" becomes "int" and needs its "_" now. "1st"
    // becomes "_1st". No listed word starts with "_", so one underscore is enough.
    if (result[0].isDigit() || IsReservedWord(result, language))
        result.prepend(QLatin1Char('_'));
    return result;
}

bool IsNameUsedOnScreen(const QString& name, const TMyScreen* screen)
{
    // Without a screen there is nothing to clash with, so the name counts as free.
    if (!screen)
        return false;
    auto same = [&](const QString& other) { return other.compare(name, Qt::CaseInsensitive) == 0; };
    if (same(screen->Name) || same(screen->Diagram()->Name))
        return true;
    for (int i = 0; i < screen->Diagram()->ControlCount(); ++i)
        if (same(screen->Diagram()->Control(i)->Name))
            return true;
    return false;
}

QStringList SelectedNames(const TMyScreen& screen)
{
    const TDiagram& d = *screen.Diagram();
    QStringList names;
    for (int i = 0; i < d.SelectedCount(); ++i)
        names << d.Selected(i)->Name;
    return names;
}

TDiagramControl* EditableControl(TMyScreen& screen, const QString& name)
{
    TDiagram& d = *screen.Diagram();
    TDiagramControl* c = d.FindControl(name);
    if (!c)
        return nullptr;
    // The group is moved before the layer test, so that test judges the current layer. The move
    // stays even if the layer turns out to be locked and null is returned.
    if (c->IsGroup())
        c->LayerNumber = screen.CurrentLayer;
    // The bounds are checked first because the layer number is then used as an index; a number
    // outside the list refuses the edit.
    if (c->LayerNumber < 0 || c->LayerNumber >= d.Layers.size() || !d.Layers[c->LayerNumber].Editable)
        return nullptr;
    return c;
}
