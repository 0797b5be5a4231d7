/*
 * Cuts a line of Visual Basic text into tokens, choosing the method for each by its first byte
 * through ProcTable. FRange has a single job here, to tell assembler sections from normal code; it
 * changes in KeywordKind and alters how ';' and '#' are read. Comments use no range: NextToken
 * looks at the kind of the token before, so FTokenID must be left untouched between calls. Words
 * are hashed and looked up by KeywordKind, and IdentProc then decides between a keyword, a label,
 * an identifier and a "rem" comment.
 */
#include "editor/SynHighlighterVB.h"

namespace {

// effAsm opens an assembler section unless the word follows "end", and effEnd returns to
// rngNormal; effNone leaves the range alone.
enum TVBEffect : uint8_t { effNone, effAsm, effEnd };

// Letters count their place in the alphabet in either case, '_' counts 31; the word runs over '0'-'9', 'A'-'Z',
// '_' and 'a'-'z'. Shared with the Pascal highlighter's values.
int VBHash(const unsigned char* p, int& length)
{
    int hash = 0;
    length = 0;
    // Digits lengthen the word but add nothing to the sum. "int" and "int64" both hash to 43 and
    // differ only in their lengths, 3 and 5, which is why both results are needed.
    for (;; ++length) {
        const unsigned char c = p[length];
        if (c >= 'A' && c <= 'Z')
            hash += c - 'A' + 1;
        else if (c >= 'a' && c <= 'z')
            hash += c - 'a' + 1;
        else if (c == '_')
            hash += 31;
        else if (!(c >= '0' && c <= '9'))
            break;
    }
    return hash;
}

// "structure" sums to 145, the last index. A keyword with a larger sum would never be found, since
// KeywordKind rejects it before looking in the table.
constexpr int VBTableSize = 146; // hashes 0 to 145

} // namespace

const TSynCustomHighlighter::TKeywordTable& TSynVBSyn::Keywords()
{
    // "rem" is filed under tokComment instead of tokKey; IdentProc recognises it by that kind and
    // hands the rest of the line to CommentProc.
    static const TKeywordTable table(
        VBTableSize,
        "absolute and appactivate array as asc at atn atomic attribute base bdata begin bit boolean byref byte "
        "call case cbool cbyte ccm ccur cdbl char chdir chdrive chr cint circle clear clng close code command "
        "compact compare const createobject csng cstr curdir currency cvar cverr data dateadd datediff datepart "
        "dateserial datevalue ddb deftype dim dir div dma do doevents double each eio else empty environ eof eqv "
        "erase exit explicit extended external far fileattr filecopy filedatetime filelen fix float for form "
        "format forward freefile function fv get getattr getobject gosub goto hex ics idata if iif ilevel imp "
        "implements include input instr int int64 integer io ipmt irr is isarray isdate isempty iserror ismissing "
        "isnull isnumeric isobject iv kill large lbound lcase ldm left let line loc lock lof long longint "
        "longword loop lset mid mirr mkdir mod module msgbox near next not nothing now nper npv object oct on "
        "option or org pdata pmt ppmt print private procedure program property pset psvmem public put pv qbcolor "
        "raise randomize rate redim register resume return rgb right rmdir rnd rset rx sbit seek select sendkeys "
        "set setattr sfr sgn shell short single sln small space spc sqr static step stop strcomp strconv string "
        "structure sub switch syd symbol system tab then timeserial timevalue to typedef typename ubound ucase "
        "uint64 unlock until val variant vartype version volatile weekday wend while with word write xdata xor "
        "ydata",
        tokKey,
        {{"asm", tokKey, effAsm}, {"end", tokKey, effEnd}, {"rem", tokComment, effNone}},
        VBHash);
    return table;
}

int TSynVBSyn::KeywordCount()
{
    return Keywords().WordCount();
}

QString TSynVBSyn::BuiltInFilter()
{
    return QStringLiteral("Visual Basic Files (*.bas)|*.bas");
}

TSynVBSyn::TSynVBSyn(QObject* owner)
    : TSynCustomHighlighter(owner, {tokNull, tokSpace, tokUnknown, tokComment, tokWebLink, tokImageLink,
                                    tokActiveComment},
                            rngNormal)
{
    using R = TAttributeRow<TSynVBSyn>;
    static const R rows[] = {
        {&TSynVBSyn::DirectiveAttri, "Preprocessor", fsItalic, Bit(tokDirective)},
        {&TSynVBSyn::CommentAttri, "Comment", fsItalic, Bit(tokComment), 0},
        {&TSynVBSyn::HttpAttri, "Web link", fsItalic | fsUnderline, Bit(tokWebLink), 9},
        {&TSynVBSyn::AsmAttri, "Assembler", fsBold, Bit(tokAsm), 10},
        {&TSynVBSyn::FImageLinkAttri, "Image link", fsItalic | fsUnderline, Bit(tokImageLink), 11},
        {&TSynVBSyn::FActiveCommentAttri, "Active comment", fsItalic | fsUnderline, Bit(tokActiveComment), 12},
        {&TSynVBSyn::IdentifierAttri, "Identifier", 0, Bit(tokIdentifier) | Bit(tokUnknown), 1},
        {&TSynVBSyn::KeyAttri, "Reserved Word", fsBold, Bit(tokKey), 2},
        {&TSynVBSyn::BinaryAttri, "Binary", 0, Bit(tokBinary)},
        {&TSynVBSyn::NumberAttri, "Number", 0, Bit(tokNumber)},
        {&TSynVBSyn::FloatAttri, "Float", 0, Bit(tokFloat)},
        {&TSynVBSyn::SpaceAttri, "Space", 0, Bit(tokSpace), 4},
        {&TSynVBSyn::StringAttri, "String", 0, Bit(tokString), 3},
        {&TSynVBSyn::SymbolAttri, "Symbol", 0, Bit(tokSymbol), 5},
        {&TSynVBSyn::HexAttri, "Hexadecimal", 0, Bit(tokHex), 6},
        {&TSynVBSyn::LabelAttri, "Label", 0, Bit(tokLabel), 7},
    };
    AddAttributes(this, rows);
    SetDefaultFilter(BuiltInFilter());
    // Inside an assembler section every token but comments, white space, directives and the end of the line
    // shows as assembler text; TokenKind reports the kinds as scanned.
    SetAssemblerRule(tokAsm, Bit(rngAsm), Bit(tokComment) | Bit(tokNull) | Bit(tokSpace) | Bit(tokDirective), false);
}

QString TSynVBSyn::SampleText() const
{
    return QStringLiteral(
        "' Syntax highlighting\r\n"
        "Function PrintNumber\r\n"
        "  Dim I, X As Integer\r\n"
        "  Dim Text As String\r\n"
        "\r\n"
        "  Text = \"Number is\" + \"...\"\r\n"
        "  For I = 0 To 10\r\n"
        "    X = X + &h4c\r\n"
        "    X = X - &o8\r\n"
        "    X = X * 1.0\r\n"
        "  Next I\r\n"
        "\r\n"
        "  I = I + @;  ' illegal character\r\n"
        "  Text = \"\"\r\n"
        "\r\n"
        "End Function");
}

void TSynVBSyn::StartLine(const char* line, int lineNumber)
{
    TSynCustomHighlighter::StartLine(line, lineNumber);
    // Has to stand before the call below, because NextToken takes the old value of FTokenID for
    // the kind of the preceding token.
    FTokenID = tokUnknown; // no comment is pending at the start of a line
    NextToken();
}

void TSynVBSyn::NextToken()
{
    // Comments never span lines: what follows a comment token or a link on the same line is carried by the
    // kind of the token just finished.
    const uint8_t previous = FTokenID;
    FAsmStart = false;
    FTokenPos = FRun;
    const unsigned char c = FLine[FRun];
    // CommentProc stops in front of a link without reading it, so this is where the link becomes a
    // token. Right after a link the test is skipped.
    if (previous == tokComment) {
        const uint8_t link = LinkKindAt(FRun);
        if (link != 0xFF) {
            LinkProc(link);
            return;
        }
    }
    if (previous == tokComment || previous == tokWebLink || previous == tokImageLink ||
        previous == tokActiveComment) {
        if (IsLineEnd(c)) {
            LineEndProc(c);
        } else {
            // After a link the remaining comment text comes out one character per token. Each of
            // them is a tokComment again, so the next call looks for a further link before it
            // takes another character.
            FTokenID = tokComment;
            ++FRun;
        }
        return;
    }
    (this->*ProcTable()[c])();
}

const std::array<TSynVBSyn::TProc, 256>& TSynVBSyn::ProcTable()
{
    static const std::array<TProc, 256> table = [] {
        std::array<TProc, 256> t{};
        // The tests for 0, 10 and 13 come before the one for white space, which would cover them
        // too. Bytes that no branch claims keep UnknownVProc.
        for (int c = 0; c < 256; ++c) {
            TProc proc = &TSynVBSyn::UnknownVProc;
            if (c == 0)
                proc = &TSynVBSyn::NullVProc;
            else if (c == 10)
                proc = &TSynVBSyn::LFVProc;
            else if (c == 13)
                proc = &TSynVBSyn::CRVProc;
            else if (c <= 32)
                proc = &TSynVBSyn::SpaceVProc;
            else if ((c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z'))
                proc = &TSynVBSyn::IdentProc;
            else if ((c >= '0' && c <= '9') || c == '$')
                proc = &TSynVBSyn::NumberProc;
            else {
                switch (c) {
                case '\'': proc = &TSynVBSyn::ApostropheProc; break;
                case '"': proc = &TSynVBSyn::StringProc; break;
                case '#': proc = &TSynVBSyn::HashProc; break;
                case '%': proc = &TSynVBSyn::BinaryProc; break;
                case '<': proc = &TSynVBSyn::LowerProc; break;
                case '>': proc = &TSynVBSyn::GreaterProc; break;
                case ';': proc = &TSynVBSyn::SemiColonProc; break;
                case '&': case '(': case ')': case '*': case '+': case ',': case '-': case '.': case '/': case ':':
                case '=': case '[': case ']': case '^': case '{': case '}':
                    proc = &TSynVBSyn::SymbolProc;
                    break;
                default: // '!', '?', '@', backslash, the backquote, the vertical bar, '~', 127 to 255
                    break;
                }
            }
            t[size_t(c)] = proc;
        }
        return t;
    }();
    return table;
}

// A comment from the scan position: it stops before a link (the next token gives it) or at the end of the line.
void TSynVBSyn::CommentProc()
{
    FTokenID = tokComment;
    for (;;) {
        // The step comes before the test, so the character that opened the comment is always part
        // of the token and a lone apostrophe at the end of a line still gives one. FRange is not
        // changed, so a comment inside an assembler section does not end it.
        ++FRun;
        if (IsLineEnd(FLine[FRun]) || LinkKindAt(FRun) != 0xFF)
            return;
    }
}

void TSynVBSyn::ApostropheProc()
{
    CommentProc();
}

void TSynVBSyn::SemiColonProc()
{
    // Outside an assembler section the semicolon is an ordinary symbol.
    if (FRange == rngAsm) { // an assembler comment
        CommentProc();
        return;
    }
    SymbolProc();
}

void TSynVBSyn::SymbolProc()
{
    FTokenID = tokSymbol;
    ++FRun;
}

void TSynVBSyn::LowerProc()
{
    FTokenID = tokSymbol;
    ++FRun;
    // Joins "<=" and "<>" into one token; the test after it does the same for "<<".
    if (FLine[FRun] == '=' || FLine[FRun] == '>')
        ++FRun;
    if (FLine[FRun] == '<')
        ++FRun;
}

void TSynVBSyn::GreaterProc()
{
    FTokenID = tokSymbol;
    ++FRun;
    // Joins ">=", and the test below joins ">>".
    if (FLine[FRun] == '=')
        ++FRun;
    if (FLine[FRun] == '>')
        ++FRun;
}

void TSynVBSyn::StringProc()
{
    FTokenID = tokString;
    // Handles a string that starts with a doubled quote. In """a" the scan jumps to 2, stops at
    // the quote at 4 and ends at 5, one token in all. The empty string "" fails this test, since
    // no third quote follows, and is closed by the loop below after two characters.
    if (FLine[FRun + 1] == '"' && FLine[FRun + 2] == '"')
        FRun += 2;
    do
        ++FRun;
    while (!IsLineEnd(FLine[FRun]) && FLine[FRun] != '"');
    // A quote ends the token even if another follows, so "a""b" comes out as two string tokens
    // side by side. At the end of the line there is no quote to take, and the string simply stops.
    if (FLine[FRun] == '"')
        ++FRun;
}

void TSynVBSyn::HashProc()
{
    if (FRange == rngAsm) { // an immediate value of the assembler
        NumberProc();
        return;
    }
    FTokenID = tokDirective;
    // The directive runs to the next '#', which it includes, or to the end of the line. An
    // apostrophe stops it without being read, so the next token can be the comment.
    do
        ++FRun;
    while (!IsLineEnd(FLine[FRun]) && FLine[FRun] != '#' && FLine[FRun] != '\'');
    if (FLine[FRun] == '#')
        ++FRun;
}

void TSynVBSyn::NumberProc()
{
    const unsigned char first = FLine[FRun];
    const unsigned char second = FLine[FRun + 1];
    // If the number is the last character of the line, the byte after the terminating 0 must not
    // be read.
    const unsigned char third = second == 0 ? 0 : FLine[FRun + 2];
    auto hexChar = [](unsigned char c) { return IsHexDigit(c) || c == 'X' || c == 'x'; };
    // Without a hexadecimal digit after the 'x' the prefix does not count, and "0x" is read as the
    // number 0 followed by a word.
    if (first == '$' || (first == '0' && (second == 'X' || second == 'x') && IsHexDigit(third))) {
        FTokenID = tokHex;
        ++FRun;
        // The scan starts on the 'x' of "0x1F", which is why hexChar accepts that letter as well
        // as the digits.
        while (hexChar(FLine[FRun]))
            ++FRun;
        return;
    }
    if (first == '0' && (second == 'B' || second == 'b') && (third == '0' || third == '1')) {
        FTokenID = tokHex; // binary with a 0b prefix shows as hexadecimal
        ++FRun;
        // Here too the prefix letter is still ahead when the loop begins, so 'b' has to be
        // accepted for "0b101" to stay in one piece.
        while (FLine[FRun] == '0' || FLine[FRun] == '1' || FLine[FRun] == 'B' || FLine[FRun] == 'b')
            ++FRun;
        return;
    }
    FTokenID = tokNumber;
    ++FRun;
    // "2.5e-3" is a single float: the '.' and the 'e' set the kind, and the '-' is taken because
    // it follows the 'e'. In "1-2" the number ends before the sign, and in "1..5" before the first
    // point.
    for (;;) {
        const unsigned char c = FLine[FRun];
        if (c == '.') {
            if (FLine[FRun + 1] == '.')
                return;
            FTokenID = tokFloat;
        } else if (c == 'E' || c == 'e') {
            FTokenID = tokFloat;
        } else if (c == '+' || c == '-') {
            const unsigned char before = FLine[FRun - 1];
            if (!(FTokenID == tokFloat && (before == 'E' || before == 'e')))
                return;
        } else if (!IsDigit(c)) {
            return;
        }
        ++FRun;
    }
}

void TSynVBSyn::BinaryProc()
{
    FTokenID = tokBinary;
    // A '%' with no binary digit behind it is still a token of its own, one character long.
    ++FRun;
    while (FLine[FRun] == '0' || FLine[FRun] == '1')
        ++FRun;
}

uint8_t TSynVBSyn::KeywordKind()
{
    const int start = FRun;
    // Sets FStringLen for IdentProc on every path, while FRun stays on the first letter of the
    // word.
    const int hash = VBHash(FLine + start, FStringLen);
    if (hash >= VBTableSize)
        return tokIdentifier;
    for (const TKeyword& keyword : Keywords().Bucket(hash)) {
        if (!KeywordCompare(FLine + start, FStringLen, keyword.Word, true))
            continue;
        // The word "end" alone returns to normal code, whatever follows it.
        if (keyword.Effect == effEnd) {
            FRange = rngNormal;
        } else if (keyword.Effect == effAsm) {
            // "End Asm" closes a section: "end" and one more character right before the word.
            auto up = [](unsigned char c) { return c >= 'a' && c <= 'z' ? uchar(c - 32) : c; };
            // In "End Asm" the word starts at 4, so positions 0 to 2 are compared with E, N and D.
            // By then "End" has already set rngNormal, and without this check "Asm" would open a
            // new section. The test start >= 4 also keeps the index from going below 0.
            const bool afterEnd = start >= 4 && up(FLine[start - 4]) == 'E' && up(FLine[start - 3]) == 'N' &&
                                  up(FLine[start - 2]) == 'D';
            if (!afterEnd) {
                FRange = rngAsm;
                FAsmStart = true;
            }
        }
        return keyword.Kind;
    }
    return tokIdentifier;
}

void TSynVBSyn::IdentProc()
{
    const uint8_t kind = KeywordKind();
    // Has to come before FRun is moved: CommentProc then starts on the 'r', and the word "rem" is
    // part of the comment token.
    if (kind == tokComment) { // "rem": the rest of the line is a comment
        CommentProc();
        return;
    }
    FTokenID = kind;
    FRun += FStringLen;
    while (IsIdentChar(FLine[FRun]))
        ++FRun;
    // The colon need not close the line, and it is not part of the label: "Retry:" gives the label
    // "Retry" and then a symbol. A keyword in front of a colon becomes a label as well.
    if (FLine[FRun] == ':')
        FTokenID = tokLabel;
}
