/*
 * Cuts source text into tokens with the editor's syntax scanners and finds routine heads in the
 * token sequence. ScannerOf pairs a dialect's scanner with bit masks over its token kinds,
 * DialectTokens runs it line by line while carrying the scanner's range state along, and
 * RoutineHeads matches short token patterns on the result. Tokens keep their line index, so a head
 * can be traced back to the text. Callers that already hold tokens can use the second RoutineHeads
 * and avoid a second scan.
 */
#include "emit/DialectTokens.h"

#include "editor/SynHighlighterCpp.h"
#include "editor/SynHighlighterPas.h"
#include "editor/SynHighlighterVB.h"

#include <memory>

namespace {

constexpr uint32_t Bit(int kind) { return uint32_t(1) << kind; }

// A dialect's scanner and which of its token kinds are left out and which are words.
struct TScanner {
    std::unique_ptr<TSynCustomHighlighter> Highlighter;
    uint32_t Skipped = 0;
    uint32_t Words = 0;
};

// The token kinds belong to the scanner class that declares them, so both masks must be built from
// the same class as the highlighter. Any language other than Pascal and Basic gets the C scanner.
TScanner ScannerOf(TLanguage language)
{
    TScanner s;
    if (language == TLanguage::Pascal) {
        using P = TSynPasSyn;
        s.Highlighter = std::make_unique<P>();
        s.Skipped = Bit(P::tokComment) | Bit(P::tokSpace) | Bit(P::tokNull) | Bit(P::tokDirective) | Bit(P::tokWebLink)
                    | Bit(P::tokImageLink) | Bit(P::tokActiveComment);
        s.Words = Bit(P::tokIdentifier) | Bit(P::tokKey);
    } else if (language == TLanguage::Basic) {
        using B = TSynVBSyn;
        s.Highlighter = std::make_unique<B>();
        s.Skipped = Bit(B::tokComment) | Bit(B::tokSpace) | Bit(B::tokNull) | Bit(B::tokDirective) | Bit(B::tokWebLink)
                    | Bit(B::tokImageLink) | Bit(B::tokActiveComment);
        s.Words = Bit(B::tokIdentifier) | Bit(B::tokKey);
    } else {
        using C = TSynCppSyn;
        s.Highlighter = std::make_unique<C>();
        s.Skipped = Bit(C::tokComment) | Bit(C::tokSpace) | Bit(C::tokNull) | Bit(C::tokDirective) | Bit(C::tokWebLink)
                    | Bit(C::tokImageLink) | Bit(C::tokActiveComment);
        s.Words = Bit(C::tokIdentifier) | Bit(C::tokKey);
    }
    return s;
}

} // namespace

std::vector<TDialectToken> DialectTokens(const QStringList& lines, TLanguage language)
{
    std::vector<TDialectToken> tokens;
    TScanner scanner = ScannerOf(language);
    TSynCustomHighlighter& h = *scanner.Highlighter;
    h.ClearRange();
    int range = h.CurrentRange();
    QByteArray bytes;
    for (int n = 0; n < int(lines.size()); ++n) {
        // Names are ASCII: a character the scanner's 8-bit text cannot hold only ever stands in a string or comment.
        bytes = lines[n].toLatin1();
        h.RestoreRange(range);
        h.StartLine(bytes.constData(), n);
        int position = 0;
        // A token moves the scan on; the bound only guards against a scanner fault.
        for (int guard = 4 * int(bytes.size()) + 16; !h.AtLineEnd() && guard > 0; --guard) {
            const std::string_view text = h.TokenText();
            // Tokens must join without a gap: after a 4-character token at 0 the next has to start
            // at 4. If it does not, the rest of this line is given up and the scan goes on with
            // the next line.
            if (h.TokenStart() != position)
                break;
            position += int(text.size());
            const int kind = h.TokenKind();
            // Masking with 31 keeps the shift inside the 32-bit mask.
            if (!text.empty() && !(scanner.Skipped & Bit(kind & 31)))
                tokens.push_back({QString::fromLatin1(text.data(), qsizetype(text.size())), n, bool(scanner.Words & Bit(kind & 31))});
            h.NextToken();
        }
        range = h.CurrentRange();
    }
    return tokens;
}

bool IsWord(const TDialectToken& token, QLatin1StringView word, TLanguage language)
{
    return token.Word && token.Text.compare(word, language == TLanguage::C ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

std::vector<TRoutineHead> RoutineHeads(const QStringList& lines, TLanguage language)
{
    return RoutineHeads(DialectTokens(lines, language), language);
}

std::vector<TRoutineHead> RoutineHeads(const std::vector<TDialectToken>& t, TLanguage language)
{
    std::vector<TRoutineHead> heads;
    const size_t n = t.size();
    // These three tests answer false past the last token, so the patterns below can look ahead
    // without bounds checks.
    auto is = [&](size_t i, const char* text) { return i < n && t[i].Text == QLatin1String(text); };
    auto word = [&](size_t i, const char* text) { return i < n && IsWord(t[i], QLatin1StringView(text), language); };
    auto name = [&](size_t i) { return i < n && t[i].Word; };
    if (language == TLanguage::C) {
        int depth = 0;
        for (size_t i = 0; i < n; ++i) {
            // Braces are counted so that text inside a body is not taken for a head. A stray
            // closing brace leaves the depth at 0 instead of making it negative, which would hide
            // the heads after it.
            if (is(i, "{"))
                ++depth;
            else if (is(i, "}"))
                depth = depth > 0 ? depth - 1 : 0;
            else if (depth == 0 && word(i, "void") && name(i + 1) && is(i + 2, "(")) {
                // The parameter list, its parentheses balanced, then the body's brace.
                size_t j = i + 3;
                // For "void F(int (*g)(int)) {" open runs 1, 2, 1, 2, 1, 0, and j then stands on
                // the brace. A prototype has ";" there and is not listed.
                for (int open = 1; j < n && open > 0; ++j)
                    open += is(j, "(") ? 1 : is(j, ")") ? -1 : 0;
                if (is(j, "{"))
                    heads.push_back({t[i + 1].Text, t[i].Line});
            }
        }
    } else if (language == TLanguage::Pascal) {
        for (size_t i = 0; i < n; ++i) {
            // Pascal nesting is not tracked, so a procedure declared inside another is listed too.
            if (!word(i, "procedure") || !name(i + 1))
                continue;
            size_t j = i + 2;
            // Without a parameter list j already stands on the token after the name. With one, the
            // loop moves j just past the matching parenthesis, stepping over semicolons between
            // parameters.
            if (is(j, "("))
                for (int open = 0; j < n; ++j) {
                    open += is(j, "(") ? 1 : is(j, ")") ? -1 : 0;
                    if (open == 0) {
                        ++j;
                        break;
                    }
                }
            if (is(j, ";"))
                ++j;
            // For "procedure P; forward;" j has passed the first semicolon and stands on
            // "forward", so the declaration is dropped and only the later body counts.
            if (!word(j, "forward") && !word(j, "external"))
                heads.push_back({t[i + 1].Text, t[i].Line});
        }
    } else if (language == TLanguage::Basic) {
        // "sub" must be the first token on its line and the name must be on that line too, so "end
        // sub" does not match.
        for (size_t i = 0; i + 2 < n; ++i)
            if ((i == 0 || t[i - 1].Line != t[i].Line) && word(i, "sub") && word(i + 1, "procedure") && name(i + 2)
                && t[i + 2].Line == t[i].Line)
                heads.push_back({t[i + 2].Text, t[i].Line});
    }
    return heads;
}
