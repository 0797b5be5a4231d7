#pragma once
// Source text read as the compiler of its dialect reads it, through the code editor's scanners: comments, blanks
// and directives left out, a comment running over several lines followed from line to line. What the generators
// need to know of the user's code (which routines it defines, which units its head names) is found on these
// tokens, so a comment after a head, a head spread over lines or the letter case of Pascal and Basic change
// nothing.
#include "emit/Language.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TDialectToken {
    QString Text;
    int Line = 0;      // index of its line in the text
    bool Word = false; // an identifier or a reserved word
};

// The tokens of the lines in their order.
std::vector<TDialectToken> DialectTokens(const QStringList& lines, TLanguage language);

// Whether a token is the word, with or without regard to letter case as the language compares names.
bool IsWord(const TDialectToken& token, QLatin1StringView word, TLanguage language);

struct TRoutineHead {
    QString Name;
    int Line = 0; // the line of the head's first word
};

// The routines the lines define, in their order: C "void Name(...)" at the outermost level with its body's "{"
// after the parameter list; Pascal "procedure Name" unless its head ends in "forward" or "external"; Basic
// "sub procedure Name" beginning its line.
std::vector<TRoutineHead> RoutineHeads(const QStringList& lines, TLanguage language);
// The same from the text's tokens.
std::vector<TRoutineHead> RoutineHeads(const std::vector<TDialectToken>& tokens, TLanguage language);
