#pragma once
// A line writer for the routines of the emitted run time whose text carries its own indentation: each line is
// written as it stands (no current indent), and the few pieces that vary only by language come from the dialect.
#include "emit/LineFile.h"
#include "gen_eve/CodeGeneratorAbstract.h"

#include <QString>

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
    // The text of this language among the three (C, Basic, Pascal).
    QString Pick(const char* c, const char* basic, const char* pascal) const
    {
        return D().Pick(QLatin1String(c), QLatin1String(basic), QLatin1String(pascal));
    }
    void Line(const char* c, const char* basic, const char* pascal) { File << Pick(c, basic, pascal); }
    // The line in C, Basic and Pascal; a null text writes nothing in that language.
    void Lines3(std::initializer_list<const char*> c, std::initializer_list<const char*> basic,
                std::initializer_list<const char*> pascal)
    {
        for (const char* l : D().C() ? c : D().Basic() ? basic : pascal)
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
