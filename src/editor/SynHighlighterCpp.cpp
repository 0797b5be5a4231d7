/*
 * Splits lines of C and C++ into tokens, one per NextToken call, mostly by looking up the
 * character at FRun in a 256-entry table of member functions. FRange, which the editor stores
 * between lines, is consulted first: strings, comments and directives that cross a line end go on
 * in their continuation routines, while assembler text uses the same table as normal code. A
 * scanning routine sets FTokenID, moves FRun past its token and may change FRange for what
 * follows. The base class recolours assembler tokens from FRange and FAsmStart, so both must be
 * right when NextToken returns.
 */
#include "editor/SynHighlighterCpp.h"

namespace {

// Stored in the Effect field of a keyword; KeywordKind acts on effAsm by switching the range to
// assembler.
enum TCppEffect : uint8_t { effNone, effAsm };

// 'A' to 'Z' count 1 to 26, 'a' to 'z' 2 to 27; the word runs over '0'-'9', 'A'-'Z', '_' and 'a'-'z'.
int CppHash(const unsigned char* p, int& length)
{
    // Digits and underscores add nothing to the sum, so "asm", "_asm" and "__asm" all hash to 2 +
    // 20 + 14 = 36 and share a bucket. The length still counts every character, which KeywordKind
    // and IdentProc rely on.
    int hash = 0;
    length = 0;
    for (;; ++length) {
        const unsigned char c = p[length];
        if (c >= 'A' && c <= 'Z')
            hash += c - 'A' + 1;
        else if (c >= 'a' && c <= 'z')
            hash += c - 'a' + 2;
        else if (!((c >= '0' && c <= '9') || c == '_'))
            break;
    }
    return hash;
}

// "reinterpret_cast" sums to 206 and needs the last bucket. A keyword with a larger sum needs a
// larger table, because the table's constructor indexes its buckets with the hash and checks it by
// assertion alone.
constexpr int CppTableSize = 207; // hashes 0 to 206

// Tells which characters keep the loop of NumberProc running. Membership does not mean that the
// character belongs to the number: the loop may still stop at a sign, a point or a letter,
// depending on what came before.
bool InNumberSet(unsigned char c)
{
    switch (c) {
    case '+': case '-': case '.': case 'L': case 'U': case 'X': case 'j': case 'l': case 'u': case 'x':
        return true;
    default:
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    }
}

} // namespace

// The table is built on the first call and then shared by all highlighters of this class. It is
// constant afterwards, so the references handed out stay valid until the program ends.
const TSynCustomHighlighter::TKeywordTable& TSynCppSyn::Keywords()
{
    // The asm spellings stand apart from the plain list because they carry an effect; words in the
    // list get effect 0, which is effNone. A word in both places would be found first with its
    // plain entry, as the list is added before the specials.
    static const TKeywordTable table(
        CppTableSize,
        "absolute at auto __automated bit bool break case catch __cdecl _cdecl cdecl char class __classid "
        "__closure code const const_cast continue data __declspec default delete __dispid do double dynamic_cast "
        "else enum __except explicit __export _export extern false __fastcall _fastcall __finally float for "
        "friend goto ics if __import _import __inline inline int __int16 __int32 __int64 __int8 iv ldm long "
        "mutable namespace operator org __pascal _pascal pascal private __property protected public __published "
        "register reinterpret_cast return __rtti rx sbit sfr short signed sizeof static static_cast __stdcall "
        "_stdcall struct switch template this __thread throw true __try try typedef typeid typename union "
        "unsigned using virtual void volatile while",
        tokKey,
        {{"__asm", tokKey, effAsm}, {"_asm", tokKey, effAsm}, {"asm", tokKey, effAsm}},
        CppHash);
    return table;
}

int TSynCppSyn::KeywordCount()
{
    return Keywords().WordCount();
}

QString TSynCppSyn::BuiltInFilter()
{
    return QStringLiteral("C/C++ Files (*.c;*.cpp;*.h;*.hpp)|*.c;*.cpp;*.h;*.hpp");
}

// The token kinds are passed by position and must follow the field order of TCommonKinds. They
// share one type, so a swapped pair would compile and make the common routines report the wrong
// kind.
TSynCppSyn::TSynCppSyn(QObject* owner)
    : TSynCustomHighlighter(owner, {tokNull, tokSpace, tokUnknown, tokComment, tokWebLink, tokImageLink,
                                    tokActiveComment},
                            rngNormal)
{
    using R = TAttributeRow<TSynCppSyn>;
    // The row order is the registered order, so moving a row changes the index under which
    // Attribute and AttributeIndex know it. tokNull has no row, which leaves the end of the line
    // without an attribute; rows without a fifth value have no generic index.
    static const R rows[] = {
        {&TSynCppSyn::AsmAttri, "Assembler", 0, Bit(tokAsm)},
        {&TSynCppSyn::CommentAttri, "Comment", fsItalic, Bit(tokComment), 0},
        {&TSynCppSyn::IdentifierAttri, "Identifier", 0, Bit(tokIdentifier), 1},
        {&TSynCppSyn::InvalidAttri, "Illegal Char", 0, Bit(tokUnknown)},
        {&TSynCppSyn::KeyAttri, "Reserved Word", fsBold, Bit(tokKey), 2},
        {&TSynCppSyn::NumberAttri, "Number", 0, Bit(tokNumber)},
        {&TSynCppSyn::CharAttri, "Character", 0, Bit(tokChar)},
        {&TSynCppSyn::FloatAttri, "Float", 0, Bit(tokFloat)},
        {&TSynCppSyn::HexAttri, "Hexadecimal", 0, Bit(tokHex)},
        {&TSynCppSyn::OctalAttri, "Octal", 0, Bit(tokOctal)},
        {&TSynCppSyn::SpaceAttri, "Space", 0, Bit(tokSpace), 4, clWindow},
        {&TSynCppSyn::StringAttri, "String", 0, Bit(tokString), 3},
        {&TSynCppSyn::SymbolAttri, "Symbol", 0, Bit(tokSymbol), 5},
        {&TSynCppSyn::BinaryAttri, "Binary", 0, Bit(tokBinary)},
        {&TSynCppSyn::DirecAttri, "Preprocessor", 0, Bit(tokDirective)},
        {&TSynCppSyn::HttpAttri, "Web link", fsItalic | fsUnderline, Bit(tokWebLink), 9},
        {&TSynCppSyn::ImgAttri, "Image link", fsItalic | fsUnderline, Bit(tokImageLink), 11},
        {&TSynCppSyn::ACAttri, "Active comment", fsItalic | fsUnderline, Bit(tokActiveComment), 12},
    };
    AddAttributes(this, rows);
    SetDefaultFilter(BuiltInFilter());
    // Inside an assembler statement or block every token but comments, links, white space and the end of the
    // line shows as assembler text.
    SetAssemblerRule(tokAsm, Bit(rngAsm) | Bit(rngAsmBlock),
                     Bit(tokComment) | Bit(tokNull) | Bit(tokSpace) | Bit(tokWebLink) | Bit(tokImageLink) |
                         Bit(tokActiveComment),
                     true);
}

QString TSynCppSyn::SampleText() const
{
    // Apart from the usual tokens the sample holds a hexadecimal, an octal and a floating-point
    // number, an unknown character and an assembler block, so a scheme preview shows those colours
    // too.
    return QStringLiteral(
        "// Syntax Highlighting\r\n"
        "void __fastcall TForm1::Button1Click(TObject *Sender)\r\n"
        "{\r\n"
        "  int number = 123456;\r\n"
        "  char c = 'a';\r\n"
        "  Caption = \"The number is \" + IntToStr(i);\r\n"
        "  for (int i = 0; i <= number; i++)\r\n"
        "  {\r\n"
        "    x -= 0xff;\r\n"
        "    x -= 023;\r\n"
        "    x += 1.0;\r\n"
        "    x += @; /* illegal character */\r\n"
        "  }\r\n"
        "  #ifdef USE_ASM\r\n"
        "    asm {\r\n"
        "      MOV EAX, 0x1234\r\n"
        "      MOV i, EAX\r\n"
        "      NOP\r\n"
        "    }\r\n"
        "  #endif\r\n"
        "}");
}

// The range must have been restored or cleared before this call, since it decides how the first
// token is scanned. That token is already available on return; the caller reads it before it calls
// NextToken.
void TSynCppSyn::StartLine(const char* line, int lineNumber)
{
    if (FRange == rngAsm) // an assembler statement never survives its line
        FRange = rngNormal;
    TSynCustomHighlighter::StartLine(line, lineNumber);
    // The continuation routines for these ranges leave the range alone at a line end, so without
    // this reset an empty line would pass the string, comment or directive on to the line after
    // it. The test needs the new line in FLine and therefore follows the base call.
    if (FLine[0] == 0 && (FRange == rngLineCommentNext || FRange == rngString || FRange == rngDirective))
        FRange = rngNormal;
    NextToken();
}

void TSynCppSyn::NextToken()
{
    // True just for the token that opens an assembler section, so it is cleared before each scan;
    // otherwise the tokens after "asm" would escape the assembler colour.
    FAsmStart = false;
    FTokenPos = FRun;
    switch (FRange) {
    case rngComment:
    case rngAsmComment:
    case rngAsmBlockComment:
    case rngDirectiveComment: {
        // BlockCommentContinuation ends its token right before a link, so the next call finds the
        // link here, at the scan position. The link leaves the choice of range to LinkProc and the
        // comment goes on with the call after it.
        const uint8_t link = LinkKindAt(FRun);
        if (link != 0xFF)
            LinkProc(link);
        else
            BlockCommentContinuation();
        break;
    }
    case rngAsm:
    // Assembler text is scanned like normal code; PaintedKind replaces the kind afterwards, so the
    // routines in the table need no assembler colours of their own.
    case rngAsmBlock:
        CharTable();
        break;
    case rngString:
        StringContinuation();
        break;
    case rngDirective:
        DirectiveContinuation();
        break;
    case rngLineComment:
        LineCommentAfterLink();
        break;
    case rngLineCommentNext:
        ContinuedLineComment();
        break;
    default:
        // RestoreRange accepts any number, so a value that names no range of this dialect falls
        // back to normal code here.
        FRange = rngNormal;
        CharTable();
        break;
    }
}

void TSynCppSyn::CharTable()
{
    (this->*ProcTable()[FLine[FRun]])();
}

// Maps every byte value to its scanning routine, once for all instances. Entries start as the
// unknown-character routine, so none is null and CharTable can call through the table without a
// check.
const std::array<TSynCppSyn::TProc, 256>& TSynCppSyn::ProcTable()
{
    static const std::array<TProc, 256> table = [] {
        std::array<TProc, 256> t{};
        for (int c = 0; c < 256; ++c) {
            TProc proc = &TSynCppSyn::UnknownCProc;
            // NUL, LF and CR must be tested before the white space branch, whose condition c <= 32
            // would otherwise take them and hide the end of the line.
            if (c == 0)
                proc = &TSynCppSyn::NullCProc;
            else if (c == 10)
                proc = &TSynCppSyn::LFCProc;
            else if (c == 13)
                proc = &TSynCppSyn::CRCProc;
            else if (c <= 32)
                proc = &TSynCppSyn::SpaceCProc;
            else if ((c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z'))
                proc = &TSynCppSyn::IdentProc;
            else if (c >= '0' && c <= '9')
                proc = &TSynCppSyn::NumberProc;
            else {
                switch (c) {
                case '"': proc = &TSynCppSyn::StringProc; break;
                case '\'': proc = &TSynCppSyn::AsciiCharProc; break;
                case '#': proc = &TSynCppSyn::DirectiveProc; break;
                case '/': proc = &TSynCppSyn::SlashProc; break;
                case '.': proc = &TSynCppSyn::PointProc; break;
                case '{': proc = &TSynCppSyn::BraceOpenProc; break;
                case '}': proc = &TSynCppSyn::BraceCloseProc; break;
                case ';': proc = &TSynCppSyn::SemiColonProc; break;
                case '@': proc = &TSynCppSyn::AtProc; break;
                case '!': case '%': case '&': case '(': case ')': case '*': case '+': case ',': case '-': case ':':
                case '<': case '=': case '>': case '?': case '[': case ']': case '^': case '|': case '~':
                    proc = &TSynCppSyn::SymbolProc;
                    break;
                default: // '$', backslash, the backquote, 127 to 255
                    break;
                }
            }
            t[size_t(c)] = proc;
        }
        return t;
    }();
    return table;
}

// Ends a pending assembler statement at the line break, as CRCProc does. An assembler block is
// left alone, because it runs until its closing brace.
void TSynCppSyn::LFCProc()
{
    LFProc();
    if (FRange == rngAsm)
        FRange = rngNormal;
}

void TSynCppSyn::CRCProc()
{
    CRProc();
    if (FRange == rngAsm)
        FRange = rngNormal;
}

void TSynCppSyn::AtProc()
{
    FTokenID = tokUnknown;
    ++FRun;
}

void TSynCppSyn::SymbolProc()
{
    FTokenID = tokSymbol;
    const unsigned char c = FLine[FRun];
    // Read before FRun moves. The current character is not NUL, so the one after it still lies
    // within the line or is its final NUL.
    const unsigned char n = FLine[FRun + 1];
    ++FRun;
    switch (c) {
    case '&': if (n == '&' || n == '=') ++FRun; break;
    case '|': if (n == '|' || n == '=') ++FRun; break;
    case '+': if (n == '+' || n == '=') ++FRun; break;
    case '-': if (n == '-' || n == '=' || n == '>') ++FRun; break;
    case '*': case '%': case '^': case '!': case '=': if (n == '=') ++FRun; break;
    case ':': if (n == ':') ++FRun; break;
    case '<':
    case '>':
        if (n == '=') {
            ++FRun;
        } else if (n == c) {
            ++FRun;
            if (FLine[FRun] == '=')
                ++FRun;
        }
        break;
    default: break;
    }
}

void TSynCppSyn::BraceOpenProc()
{
    FTokenID = tokSymbol;
    ++FRun;
    // Only a brace that follows "asm" while its statement is still open starts a block. FAsmStart
    // keeps the brace itself in the symbol colour although the range is already an assembler one.
    if (FRange == rngAsm) {
        FRange = rngAsmBlock;
        FAsmStart = true;
    }
}

void TSynCppSyn::BraceCloseProc()
{
    FTokenID = tokSymbol;
    ++FRun;
    // Braces are not counted, so the first '}' ends the block. The range is normal again before
    // the token is painted, and the brace therefore shows as a symbol.
    if (FRange == rngAsmBlock)
        FRange = rngNormal;
}

void TSynCppSyn::SemiColonProc()
{
    FTokenID = tokSymbol;
    ++FRun;
    // A semicolon ends a single assembler statement but not a block, where the range is
    // rngAsmBlock. The ending semicolon is painted as a symbol, one inside a block as assembler
    // text.
    if (FRange == rngAsm)
        FRange = rngNormal;
}

void TSynCppSyn::PointProc()
{
    const unsigned char n = FLine[FRun + 1];
    // The third character is read only when the second is a point, so the test cannot pass the
    // NUL. With just two points, each becomes a symbol of its own.
    if (n == '.' && FLine[FRun + 2] == '.') {
        FTokenID = tokSymbol;
        FRun += 3;
    } else if (IsDigit(n)) {
        // FRun still stands on the point, which NumberProc expects for a number such as ".5".
        NumberProc();
    } else {
        FTokenID = tokSymbol;
        ++FRun;
    }
}

// Looks up the word at FRun without moving FRun, but leaves its length in FStringLen for
// IdentProc. It also has a side effect: an asm keyword switches the range to rngAsm.
uint8_t TSynCppSyn::KeywordKind()
{
    const int hash = CppHash(FLine + FRun, FStringLen);
    // Long identifiers can sum to more than 206. They cannot be keywords, and the test must come
    // before Bucket, which indexes without a check.
    if (hash >= CppTableSize)
        return tokIdentifier;
    for (const TKeyword& keyword : Keywords().Bucket(hash)) {
        // Words with equal sums share a bucket, so the text must be compared too. Letter case
        // counts: "While" is an identifier.
        if (KeywordCompare(FLine + FRun, FStringLen, keyword.Word, false)) {
            if (keyword.Effect == effAsm) {
                FRange = rngAsm;
                // The range is already assembler when this token is painted; the flag keeps the
                // keyword itself in the reserved word colour.
                FAsmStart = true;
            }
            return keyword.Kind;
        }
    }
    return tokIdentifier;
}

void TSynCppSyn::IdentProc()
{
    FTokenID = KeywordKind();
    FRun += FStringLen;
    // FStringLen covers just the letters, digits and underscores that the hash accepts. Further
    // characters that IsIdentChar counts as part of a word join the token without changing its
    // kind.
    while (IsIdentChar(FLine[FRun]))
        ++FRun;
}

// A string from the scan position up to and including the next unescaped double quote or to the end of the
// line; a final backslash carries it to the next line.
void TSynCppSyn::StringScan()
{
    for (;;) {
        const unsigned char c = FLine[FRun];
        if (IsLineEnd(c))
            return;
        if (c == '"') {
            ++FRun;
            return;
        }
        if (c == '\\') {
            const unsigned char n = FLine[FRun + 1];
            // The backslash is the last character of the line and belongs to the token. The next
            // call then goes to StringContinuation, which reports the line end and keeps rngString
            // for the following line.
            if (n == 0) {
                ++FRun;
                FRange = rngString;
                return;
            }
            // Takes the escaped character together with its backslash. In "a\\" the second
            // backslash is used up here, so the quote after it closes the string; in "a\"b" the
            // inner quote does not.
            if (n == '"' || n == '\\')
                ++FRun;
        }
        ++FRun;
    }
}

void TSynCppSyn::StringProc()
{
    FTokenID = tokString;
    // Skipped before the scan, which would otherwise take it for the closing quote.
    ++FRun; // the opening quote
    StringScan();
}

void TSynCppSyn::StringContinuation()
{
    const unsigned char c = FLine[FRun];
    // Reached right after a final backslash, on the same line. The range must stay rngString here,
    // because this is the value the editor stores for the next line.
    if (IsLineEnd(c)) {
        LineEndProc(c);
        return;
    }
    FTokenID = tokString;
    // Reset before the scan, since StringScan sets rngString again only if this line too ends in a
    // backslash.
    FRange = rngNormal;
    StringScan();
}

// Takes everything up to the closing quote, however long, and never continues on the next line. In
// '\'' the backslash and the quote after it are passed as a pair, so the last quote closes the
// token.
void TSynCppSyn::AsciiCharProc()
{
    FTokenID = tokChar;
    ++FRun;
    for (;;) {
        const unsigned char c = FLine[FRun];
        if (IsLineEnd(c))
            return;
        if (c == '\'') {
            ++FRun;
            return;
        }
        if (c == '\\' && (FLine[FRun + 1] == '\'' || FLine[FRun + 1] == '\\'))
            ++FRun;
        ++FRun;
    }
}

void TSynCppSyn::DirectiveProc()
{
    // A directive only where the line, without leading white space, begins with '#', and never in assembler.
    int first = 0;
    // The test for NUL is needed because 0 also satisfies the comparison with a blank; without it
    // a line of white space would be read past its end.
    while (FLine[first] != 0 && FLine[first] <= ' ')
        ++first;
    if (FLine[first] != '#' || FRange == rngAsm || FRange == rngAsmBlock) {
        FTokenID = tokUnknown;
        ++FRun;
        return;
    }
    FTokenID = tokDirective;
    ++FRun; // the '#'
    DirectiveScan();
}

// The body of a preprocessor line from the scan position: a line comment or block comment ends the token before
// it, a final backslash carries the directive on, the end of the line ends it.
void TSynCppSyn::DirectiveScan()
{
    for (;;) {
        const unsigned char c = FLine[FRun];
        if (IsLineEnd(c))
            return;
        if (c == '/' && FLine[FRun + 1] == '/') {
            // The token stops before the "//", and the normal range sends the next call through
            // the table to SlashProc, which handles links and a final backslash in the comment.
            FRange = rngNormal;
            return;
        }
        if (c == '/' && FLine[FRun + 1] == '*') {
            FRange = rngDirectiveComment;
            return;
        }
        if (c == '\\' && IsLineEnd(FLine[FRun + 1])) {
            ++FRun;
            // The next call reports the line end through DirectiveContinuation and leaves this
            // range in place, so the following line starts as part of the directive.
            FRange = rngDirective;
            return;
        }
        ++FRun;
    }
}

void TSynCppSyn::DirectiveContinuation()
{
    const unsigned char c = FLine[FRun];
    if (IsLineEnd(c)) {
        LineEndProc(c);
        return;
    }
    FTokenID = tokDirective;
    // Cleared first, so that the directive ends with this line unless DirectiveScan finds a reason
    // to carry it on.
    FRange = rngNormal;
    DirectiveScan();
}

void TSynCppSyn::SlashProc()
{
    const unsigned char n = FLine[FRun + 1];
    if (n == '*') {
        FTokenID = tokComment;
        // Remembers which kind of code surrounds the comment. A comment closed on this line
        // returns to it directly; for one that stays open the surrounding range is encoded in the
        // comment range, from which BlockCommentContinuation restores it.
        const uint8_t outer = FRange == rngAsm || FRange == rngAsmBlock ? FRange : uint8_t(rngNormal);
        FRange = outer == rngAsm ? rngAsmComment : outer == rngAsmBlock ? rngAsmBlockComment : rngComment;
        FRun += 2;
        // No links on the first line of a block comment.
        for (;;) {
            const unsigned char c = FLine[FRun];
            if (IsLineEnd(c))
                return;
            if (c == '*' && FLine[FRun + 1] == '/') {
                FRun += 2;
                FRange = outer;
                return;
            }
            ++FRun;
        }
    }
    if (n == '/') {
        FTokenID = tokComment;
        FRun += 2;
        LineCommentScan();
        return;
    }
    FTokenID = tokSymbol;
    ++FRun;
    if (n == '=')
        ++FRun;
}

// A line comment from the scan position to the end of the line; in normal code a link ends the token before it
// and a final backslash carries the comment to the next line.
void TSynCppSyn::LineCommentScan()
{
    for (;;) {
        const unsigned char c = FLine[FRun];
        if (IsLineEnd(c))
            return;
        // Restricted to normal code because rngLineComment and rngLineCommentNext both end in
        // rngNormal; using them inside an assembler block would lose the block. There the comment
        // is one token up to the line end.
        if (FRange == rngNormal) {
            if (LinkKindAt(FRun) != 0xFF) {
                // The link is not taken here. The next call goes to LineCommentAfterLink, which
                // takes it and then the rest of the comment.
                FRange = rngLineComment;
                return;
            }
            if (c == '\\' && IsLineEnd(FLine[FRun + 1])) {
                ++FRun;
                FRange = rngLineCommentNext;
                return;
            }
        }
        ++FRun;
    }
}

void TSynCppSyn::ContinuedLineComment()
{
    const unsigned char c = FLine[FRun];
    if (IsLineEnd(c)) {
        LineEndProc(c);
        return;
    }
    FTokenID = tokComment;
    // Does two things: it ends the comment with this line unless another final backslash follows,
    // and it enables the tests for links and backslashes, which LineCommentScan makes in the
    // normal range alone.
    FRange = rngNormal;
    LineCommentScan();
}

void TSynCppSyn::LineCommentAfterLink()
{
    const uint8_t link = LinkKindAt(FRun);
    if (link != 0xFF) {
        LinkProc(link);
        // When the link ends the line, the range must be normal at once; otherwise the next call
        // would come back here and answer an empty comment token before the end of the line.
        if (IsLineEnd(FLine[FRun]))
            FRange = rngNormal;
        return;
    }
    FTokenID = tokComment;
    for (;;) {
        if (IsLineEnd(FLine[FRun])) {
            FRange = rngNormal;
            return;
        }
        // Moves on before testing for a link, because the current position was already found to
        // hold none. The token therefore has at least one character.
        ++FRun;
        if (LinkKindAt(FRun) != 0xFF)
            return;
    }
}

// NextToken calls this when no link begins at FRun. At a line end the range stays as it is, which
// carries the comment to the next line.
void TSynCppSyn::BlockCommentContinuation()
{
    const unsigned char c = FLine[FRun];
    if (IsLineEnd(c)) {
        LineEndProc(c);
        return;
    }
    FTokenID = tokComment;
    for (;;) {
        const unsigned char d = FLine[FRun];
        if (IsLineEnd(d))
            return;
        if (d == '*' && FLine[FRun + 1] == '/') {
            FRun += 2;
            switch (FRange) {
            case rngAsmComment: FRange = rngAsm; break;
            case rngAsmBlockComment: FRange = rngAsmBlock; break;
            // Goes back to the directive only if text follows the comment. With rngDirective at
            // the line end, the next line would wrongly count as a continued directive.
            case rngDirectiveComment: FRange = IsLineEnd(FLine[FRun]) ? rngNormal : rngDirective; break;
            default: FRange = rngNormal; break;
            }
            return;
        }
        ++FRun;
        if (d != '*' && LinkKindAt(FRun) != 0xFF)
            return;
    }
}

// FTokenID holds the kind recognised so far and may change with each character. In "08.5" the '8'
// makes it unknown, as it is no octal digit, and the '.' then makes it a float. A following letter
// or underscore can still turn the result into an unknown token at the end.
void TSynCppSyn::NumberProc()
{
    // The reference start: the number's first character, or for a number that begins with '.' the character
    // before it (the '.' itself at the start of the line).
    const int refStart = FLine[FRun] == '.' && FRun > 0 ? FRun - 1 : FRun;
    const unsigned char ref = FLine[refStart];
    FTokenID = tokNumber;
    ++FRun;
    // Whether one of the characters follows the reference start before the scan position.
    auto earlier = [this, refStart](char upper, char lower) {
        for (int i = refStart; i < FRun; ++i)
            if (FLine[i] == upper || FLine[i] == lower)
                return true;
        return false;
    };
    // True when the scan position is the character right after a leading '0', the one place where
    // it decides the base: 'x' for hexadecimal, 'b' for binary, a digit from 0 to 7 for octal.
    auto afterRefZero = [this, refStart, ref]() { return ref == '0' && FRun == refStart + 1; };
    bool stops = true; // false where a rule ends the number without the final letter test
    while (InNumberSet(FLine[FRun])) {
        const unsigned char c = FLine[FRun];
        // At least one character has been taken, so reading backwards stays within the line; c is
        // never NUL here, so reading forwards does too.
        const unsigned char before = FLine[FRun - 1];
        const unsigned char next = FLine[FRun + 1];
        // Both leave the loop. After stop, the character at FRun is tested below and a letter
        // makes the token unknown; after end, the kind just set is final.
        bool stop = false, end = false;
        switch (c) {
        case '.':
            // The points belong to the next token: "1...5" gives the number 1, the symbol "..."
            // and the number 5.
            if (next == '.')
                stop = true;
            else if (FTokenID == tokHex) {
                FTokenID = tokUnknown;
                end = true;
            } else
                FTokenID = tokFloat;
            break;
        case '+':
        case '-':
            // A sign belongs to the number only directly after an exponent letter. "1+2" ends
            // before the '+', while in "1.5e+3" the sign is taken and the float goes on.
            if (!(FTokenID == tokFloat && (before == 'E' || before == 'e')))
                end = true;
            else if (!(IsDigit(next) || next == '+' || next == '-')) {
                ++FRun;
                FTokenID = tokUnknown;
                end = true;
            }
            break;
        case '0':
        case '1':
            // "01" becomes octal by its second character. These two digits stand apart from 2 to 7
            // because they are also valid in a binary number, where "0b12" turns unknown at the
            // '2'.
            if (afterRefZero())
                FTokenID = tokOctal;
            break;
        case '2': case '3': case '4': case '5': case '6': case '7':
            if (afterRefZero())
                FTokenID = tokOctal;
            else if (FTokenID == tokBinary)
                FTokenID = tokUnknown;
            break;
        case '8':
        case '9':
            // "089" is unknown, but "0.9" and "0x9" are not, since the point or the 'x' has
            // already changed the kind.
            if (ref == '0' && FTokenID != tokHex && FTokenID != tokFloat)
                FTokenID = tokUnknown;
            break;
        case 'A': case 'C': case 'D': case 'a': case 'c': case 'd':
            // Outside a hexadecimal number the letter is not taken, and the final test makes the
            // token unknown: "12a" gives an unknown "12" and then the identifier "a".
            if (FTokenID != tokHex)
                stop = true;
            break;
        case 'B':
        case 'b':
            if (FTokenID == tokHex)
                break;
            // Needs a binary digit after the 'b', so that "0b101" becomes binary; otherwise the
            // 'b' is left to the final test.
            if (afterRefZero() && (next == '0' || next == '1'))
                FTokenID = tokBinary;
            else
                stop = true;
            break;
        case 'E':
        case 'e':
            if (FTokenID == tokHex)
                break;
            if (!IsDigit(before))
                stop = true;
            else if (earlier('E', 'e')) {
                FTokenID = tokUnknown;
                end = true;
            } else if (IsDigit(next) || next == '+' || next == '-')
                FTokenID = tokFloat;
            else
                stop = true;
            break;
        case 'F':
        case 'f':
            // Must come before the suffix rules, because in "0xFF" both letters are digits and the
            // second would otherwise count as a repeated suffix.
            if (FTokenID == tokHex)
                break;
            if (earlier('F', 'f')) {
                FTokenID = tokUnknown;
                end = true;
            } else if (FTokenID == tokFloat && (before == 'L' || before == 'l'))
                stop = true;
            else
                FTokenID = tokFloat;
            break;
        case 'L':
        case 'l':
            // The suffix is taken without changing the kind, so "10UL" stays a number and "0xFFUL"
            // stays hexadecimal.
            if (earlier('L', 'l')) {
                FTokenID = tokUnknown;
                end = true;
            } else if (FTokenID == tokFloat && (before == 'F' || before == 'f'))
                stop = true;
            break;
        case 'U':
        case 'u':
            if (FTokenID == tokFloat)
                stop = true;
            else if (earlier('U', 'u')) {
                FTokenID = tokUnknown;
                end = true;
            }
            break;
        case 'X':
        case 'x':
            // The digit after the 'x' is required: "0x1F" turns hexadecimal here, and the later
            // letters are then accepted as digits.
            if (afterRefZero() && IsHexDigit(next))
                FTokenID = tokHex;
            else if (!IsIdentChar(next) && (FLine[refStart + 1] == 'X' || FLine[refStart + 1] == 'x')) {
                ++FRun; // the 'x' is taken, then the final test
                FTokenID = tokUnknown;
                stop = true;
            } else
                stop = true;
            break;
        default: // 'j' and the digits not named above
            break;
        }
        if (end) {
            stops = false;
            break;
        }
        if (stop)
            break;
        ++FRun;
    }
    // A number must not touch a letter or underscore. In "12_3" the underscore leaves the loop and
    // makes "12" unknown; it is not taken itself but begins the next token.
    if (stops) {
        const unsigned char c = FLine[FRun];
        if ((c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z'))
            FTokenID = tokUnknown;
    }
}
