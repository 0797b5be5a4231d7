#pragma once
// Fonts and images of a classic project: as constant arrays in a resources source file (resources in code),
// or as one external resource file with its declarations. Also fills the generation's font list, which the
// object initialisers read for each text object's font identifier.
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

struct TClassicGen;
class TDiagramControl;

// A text object and the font its caption is drawn in.
struct TTextObject {
    TDiagramControl* Control = nullptr;
    QString Name;
    QString FontName;
    int Size = 0;
    int Style = 0;        // the font's style set (bold, italic, underline, strike-out bits)
    int StyleBits = 0;    // the engine's style bits (1 italic, 2 bold, 4 underline, 8 strike-out)
    int StartChar = 0, EndChar = 0;
    QString Key() const;  // font name, size and style suffix
};

// The project's fonts: every text object in collection order, the sorted font keys with their
// representatives, and the character range of each representative widened to every object of its font.
struct TProjectFonts {
    std::vector<TTextObject> Objects;
    QStringList Keys;                       // sorted without case, no duplicates
    std::map<QString, size_t> Representative; // key -> index into Objects (its first object)
};

// The text objects of every screen, then the collection's labels; fills the generation's font list and merges
// the character ranges of objects that share a font.
TProjectFonts CollectProjectFonts(TClassicGen& gen);
void MergeSharedFontRanges(TProjectFonts& fonts);

// The code lines of one font (its representative's range) into lines; returns the font's identifier and
// rewrites the font list's lines of that font to it. Throws TGenerationError when the engine fails.
QString WriteFontResource(TClassicGen& gen, const TTextObject& object, QStringList& lines);

// The whole resource step: the resources source file (and C header), or the external resource file. Throws
// TGenerationError when a font or the resource file cannot be made.
void GenerateResources(TClassicGen& gen);
