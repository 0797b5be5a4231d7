#pragma once
// A line writer for the routines of the emitted run time whose text carries its own indentation: each line is
// written as it stands (no current indent), and the few pieces that vary only by language come from the dialect.
#include "emit/LineFile.h"
#include "gen_eve/CodeGeneratorAbstract.h"

#include <QString>

#include <initializer_list>

// The lines `write` puts into a file of their own, for a block of a routine's text.
template <typename F>
QStringList LinesOf(const TLineFile& file, F write)
{
    TLineFile lines(file.Path());
    write(lines);
    return lines.Lines();
}

struct TRunTimeLines {
    TCodeGeneratorAbstract& Gen;
    TLineFile& File;

    const TEveDialect& D() const { return Gen.D; }
    TRunTimeLines& operator<<(const QString& line)
    {
        File << line;
        return *this;
    }
    TRunTimeLines& operator<<(const char* line) { return *this << QString::fromLatin1(line); }
    void Empty() { File.Empty(); }
    // The text of this language among the three.
    QString Pick(const TLanguageTexts& texts) const { return D().Pick(texts); }
    void Line(const TLanguageTexts& texts) { File << Pick(texts); }
    // The lines of each language, given by name as the texts of Pick are; a null text writes nothing.
    using TLanguageLines = TByLanguage<std::initializer_list<const char*>>;
    void Lines3(const TLanguageLines& lines)
    {
        for (const char* l : D().Of(lines))
            File << QString::fromLatin1(l);
    }
    // The prefix of the controller library ("FT800" or "FT810").
    const QString& P() const { return Gen.FLibraryPrefix; }
    // "DrawScreen(CurrentScreenID)" or "DrawScreen(CurrentScreen)" with the statement end, after `indent`.
    QString DrawScreenLine(const QString& indent) const
    {
        return indent + (Gen.FHasStaticScreens ? QStringLiteral("DrawScreen(CurrentScreenID)") : QStringLiteral("DrawScreen(CurrentScreen)"))
               + D().StatementEnd();
    }
};
