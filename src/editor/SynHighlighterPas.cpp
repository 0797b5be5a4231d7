/*
 * Cuts a line of Pascal text into tokens, with the kind left in FTokenID and the text running from
 * FTokenPos up to FRun. FRange carries the state from one token to the next: inside a comment or
 * directive it selects a continuation method, otherwise the byte at FRun selects a method from
 * ProcTable. Words go through IdentProc and KeywordKind, which look them up by a hash of their
 * letters and may change FRange, so a line has to be scanned from left to right. StartLine comes
 * before NextToken, since it sets the line and reads its first token.
 */
#include "editor/SynHighlighterPas.h"

namespace {

// What a keyword does besides having a kind. effAsm, effEnd, effProperty and effExports make
// KeywordKind set FRange; the effIn values change nothing, but make the word a keyword only while
// FRange is in the clause concerned.
enum TPasEffect : uint8_t {
    effNone, effAsm, effEnd, effProperty, effExports, effInProperty, effInPropertyOrExports, effInExports
};

// Letters count their place in the alphabet in either case; the hash sums the letters only, and the length
// counts one more when a digit or '_' follows them (so that "end1" and "end_" are no keywords).
int PasHash(const unsigned char* p, int& length)
{
    int hash = 0;
    length = 0;
    for (;; ++length) {
        const unsigned char c = p[length];
        if (c >= 'A' && c <= 'Z')
            hash += c - 'A' + 1;
        else if (c >= 'a' && c <= 'z')
            hash += c - 'a' + 1;
        else
            break;
    }
    // The scan has stopped at the first character that is no letter, so "end1" keeps the hash 23
    // of "End" but gets length 4 instead of 3. A word that starts with '_' gives hash 0 and length
    // 1.
    const unsigned char after = p[length];
    if ((after >= '0' && after <= '9') || after == '_')
        ++length;
    return hash;
}

// "Resourcestring" and "Stringresource" have the same letters and both sum to 191, the last index.
// KeywordKind turns down larger sums, so a new word with a higher one needs a larger table.
constexpr int PasTableSize = 192; // hashes 0 to 191

bool InNumberSet(unsigned char c)
{
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'X' || c == 'e' ||
           c == 'x';
}

} // namespace

const TSynCustomHighlighter::TKeywordTable& TSynPasSyn::Keywords()
{
    // Built on the first call and then shared by all objects. The words must be filed by PasHash,
    // because KeywordKind picks the bucket with the same function. Words that change the range or
    // depend on it are listed apart with their effect.
    static const TKeywordTable table(
        PasTableSize,
        "Absolute Abstract And Array As Assembler at Atomic Automated bdata Begin Case Ccm Cdecl Class code "
        "compact Const Constructor contains data Default deprecated Destructor Dispid Dispinterface Div dma Do "
        "Downto Dynamic Else Except Export External Far File Final Finalization Finally For Forward Function Goto "
        "Helper ics idata If ilevel Implementation In Inherited Initialization Inline Interface io Is iv Label "
        "large ldm Library Message Mod Near Not Object Of on Operator Or org Out overload Override package Packed "
        "Pascal pdata platform Private Procedure Program Protected psvmem Public Published Raise Record Register "
        "Reintroduce Repeat requires Resourcestring rx Safecall Sealed Set sfr Shl Shr small Stdcall String "
        "Stringresource Then Threadvar To Try Type Unit Until Uses Var Virtual Volatile While With xdata Xor "
        "ydata",
        tokKey,
        {{"Asm", tokKey, effAsm}, {"End", tokKey, effEnd}, {"Exports", tokKey, effExports},
         {"Property", tokKey, effProperty}, {"Read", tokKey, effInProperty}, {"Write", tokKey, effInProperty},
         {"Stored", tokKey, effInProperty}, {"Nodefault", tokKey, effInProperty},
         {"Readonly", tokKey, effInProperty}, {"Writeonly", tokKey, effInProperty},
         {"Implements", tokKey, effInProperty}, {"Index", tokKey, effInPropertyOrExports},
         {"name", tokKey, effInExports}},
        PasHash);
    return table;
}

int TSynPasSyn::KeywordCount()
{
    return Keywords().WordCount();
}

QString TSynPasSyn::BuiltInFilter()
{
    // FilterDiffersFromDefault compares against this exact text, so even a change in the order of
    // the patterns makes a filter with the old text count as different.
    return QStringLiteral("Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc");
}

TSynPasSyn::TSynPasSyn(QObject* owner)
    : TSynCustomHighlighter(owner, {tokNull, tokSpace, tokUnknown, tokComment, tokWebLink, tokImageLink,
                                    tokActiveComment},
                            rngNormal),
      FSavedRange(rngNormal)
{
    using R = TAttributeRow<TSynPasSyn>;
    static const R rows[] = {
        {&TSynPasSyn::AsmAttri, "Assembler", 0, Bit(tokAsm)},
        {&TSynPasSyn::CommentAttri, "Comment", fsItalic, Bit(tokComment), 0},
        {&TSynPasSyn::HttpAttri, "Web link", fsItalic | fsUnderline, Bit(tokWebLink), 9},
        {&TSynPasSyn::ImgAttri, "Image link", fsItalic | fsUnderline, Bit(tokImageLink), 11},
        {&TSynPasSyn::ACAttri, "Active comment", fsItalic | fsUnderline, Bit(tokActiveComment), 12},
        {&TSynPasSyn::DirectiveAttri, "Preprocessor", fsItalic, Bit(tokDirective)},
        {&TSynPasSyn::IdentifierAttri, "Identifier", 0, Bit(tokIdentifier), 1},
        {&TSynPasSyn::KeyAttri, "Reserved Word", fsBold, Bit(tokKey), 2},
        {&TSynPasSyn::NumberAttri, "Number", 0, Bit(tokNumber)},
        {&TSynPasSyn::FloatAttri, "Float", 0, Bit(tokFloat)},
        {&TSynPasSyn::HexAttri, "Hexadecimal", 0, Bit(tokHex)},
        {&TSynPasSyn::BinaryAttri, "Binary", 0, Bit(tokBinary)},
        {&TSynPasSyn::SpaceAttri, "Space", 0, Bit(tokSpace), 4},
        {&TSynPasSyn::StringAttri, "String", 0, Bit(tokString), 3},
        {&TSynPasSyn::CharAttri, "Character", 0, Bit(tokChar)},
        {&TSynPasSyn::SymbolAttri, "Symbol", 0, Bit(tokSymbol) | Bit(tokUnknown), 5},
        {&TSynPasSyn::LabelAttri, "Label", 0, Bit(tokLabel), 7},
    };
    AddAttributes(this, rows);
    SetDefaultFilter(BuiltInFilter());
    // Inside an assembler section every token but comments, white space, directives and the end of the line
    // shows as assembler text.
    SetAssemblerRule(tokAsm, Bit(rngAsm), Bit(tokComment) | Bit(tokNull) | Bit(tokSpace) | Bit(tokDirective), true);
}

QString TSynPasSyn::SampleText() const
{
    return QStringLiteral(
        "{ Syntax highlighting }\r\n"
        "procedure TForm1.Button1Click(Sender: TObject);\r\n"
        "var\r\n"
        "  Number, I, X: Integer;\r\n"
        "begin\r\n"
        "  Number := 123456;\r\n"
        "  Caption := 'The Number is' + #32 + IntToStr(Number);\r\n"
        "  for I := 0 to Number do\r\n"
        "  begin\r\n"
        "    Inc(X);\r\n"
        "    Dec(X);\r\n"
        "    X := X + 1.0;\r\n"
        "    X := X - $5E;\r\n"
        "  end;\r\n"
        "  {$R+}\r\n"
        "  asm\r\n"
        "    MOV AX, 1234H\r\n"
        "    MOV Number, AX\r\n"
        "  end;\r\n"
        "  {$R-}\r\n"
        "end;");
}

void TSynPasSyn::StartLine(const char* line, int lineNumber)
{
    TSynCustomHighlighter::StartLine(line, lineNumber);
    // The first token is ready when StartLine returns; a caller reads it before calling NextToken,
    // or it is lost.
    NextToken();
}

void TSynPasSyn::NextToken()
{
    // KeywordKind sets this flag again for the word "asm", so it holds for that one token and is
    // gone at the next.
    FAsmStart = false;
    FTokenPos = FRun;
    switch (FRange) {
    // Links are not looked for in these comments, so the rest of the line up to "*)" comes out as
    // one token.
    case rngParenComment:
    case rngParenCommentAsm:
        ParenContinuation();
        break;
    case rngBraceComment:
    case rngBraceCommentAsm:
    case rngBraceDirective:
    case rngBraceDirectiveAsm: {
        // The link test has to come first: BraceContinuation ignores a link that starts exactly at
        // the token start and would take it in as plain comment text.
        const uint8_t link = LinkKindAt(FRun);
        if (link != 0xFF)
            LinkProc(link);
        else
            BraceContinuation();
        break;
    }
    case rngLineComment:
        LineCommentContinuation();
        break;
    default:
        (this->*ProcTable()[FLine[FRun]])();
        break;
    }
}

const std::array<TSynPasSyn::TProc, 256>& TSynPasSyn::ProcTable()
{
    static const std::array<TProc, 256> table = [] {
        std::array<TProc, 256> t{};
        // The order of the tests matters: 0, 10 and 13 are also below 33 and would otherwise be
        // taken for white space, and '|' has to be caught before the symbols, whose default is
        // SymbolProc.
        for (int c = 0; c < 256; ++c) {
            TProc proc = &TSynPasSyn::SymbolProc;
            if (c == 0)
                proc = &TSynPasSyn::NullPProc;
            else if (c == 10)
                proc = &TSynPasSyn::LFPProc;
            else if (c == 13)
                proc = &TSynPasSyn::CRPProc;
            else if (c <= 32)
                proc = &TSynPasSyn::SpacePProc;
            else if (c >= 127 || c == '|')
                proc = &TSynPasSyn::UnknownPProc;
            else if ((c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z'))
                proc = &TSynPasSyn::IdentProc;
            else if (c >= '0' && c <= '9')
                proc = &TSynPasSyn::NumberProc;
            else {
                switch (c) {
                case '{': proc = &TSynPasSyn::BraceProc; break;
                case '(': proc = &TSynPasSyn::RoundOpenProc; break;
                case '/': proc = &TSynPasSyn::SlashProc; break;
                case '\'': proc = &TSynPasSyn::StringProc; break;
                case '#': proc = &TSynPasSyn::CharProc; break;
                case '$': proc = &TSynPasSyn::HexProc; break;
                case '%': proc = &TSynPasSyn::BinaryProc; break;
                case '.': proc = &TSynPasSyn::PointProc; break;
                case ':': case '>': proc = &TSynPasSyn::ColonOrGreaterProc; break;
                case '<': proc = &TSynPasSyn::LowerProc; break;
                case '@': proc = &TSynPasSyn::AtSymbolProc; break;
                case ';': proc = &TSynPasSyn::SemiColonProc; break;
                default: break; // one-character symbols
                }
            }
            t[size_t(c)] = proc;
        }
        return t;
    }();
    return table;
}

void TSynPasSyn::BraceProc()
{
    // The range chosen here also records whether the comment began in an assembler section, which
    // is how BraceContinuation knows what to return to at the '}'.
    const bool inAsm = FRange == rngAsm;
    if (FLine[FRun + 1] == '$')
        FRange = inAsm ? rngBraceDirectiveAsm : rngBraceDirective;
    else
        FRange = inAsm ? rngBraceCommentAsm : rngBraceComment;
    BraceContinuation();
}

// A brace comment or directive from the scan position up to its '}': a link ends the token before it, the end
// of the line ends it with the range kept.
void TSynPasSyn::BraceContinuation()
{
    // Holds when a comment opened earlier meets an empty line or has used up the current one.
    // FRange stays as it is, so the next line goes on inside the comment.
    const unsigned char c = FLine[FRun];
    if (IsLineEnd(c)) {
        LineEndProc(c);
        return;
    }
    FTokenID = FRange == rngBraceDirective || FRange == rngBraceDirectiveAsm ? tokDirective : tokComment;
    while (FLine[FRun] != '}') {
        // The first condition keeps the token from being empty: at least one character is taken
        // before a link can end it, so the scan always moves forward.
        if (FRun > FTokenPos && LinkKindAt(FRun) != 0xFF)
            return;
        ++FRun;
        if (IsLineEnd(FLine[FRun]))
            return;
    }
    // The '}' belongs to the token. For "{$R+}" the scan moves from 0 to 5 and gives one
    // tokDirective, after which FRange is back to rngNormal or rngAsm.
    ++FRun;
    FRange = FRange == rngBraceCommentAsm || FRange == rngBraceDirectiveAsm ? rngAsm : rngNormal;
}

void TSynPasSyn::RoundOpenProc()
{
    const unsigned char n = FLine[FRun + 1];
    if (n == '*') {
        FTokenID = tokComment;
        FRange = FRange == rngAsm ? rngParenCommentAsm : rngParenComment;
        // Both characters are passed before the search for the end begins, so the '*' of the
        // opening cannot close the comment: "(*)" stays open.
        FRun += 2;
        // At the end of the line ParenContinuation would produce the line end token instead, and
        // the "(*" just read would lose its kind.
        if (!IsLineEnd(FLine[FRun]))
            ParenContinuation();
        return;
    }
    FTokenID = tokSymbol;
    ++FRun;
    // "(." is the Pascal spelling of '[' and makes one symbol, as ".)" does in PointProc.
    if (n == '.')
        ++FRun;
}

void TSynPasSyn::ParenContinuation()
{
    const unsigned char c = FLine[FRun];
    if (IsLineEnd(c)) {
        LineEndProc(c);
        return;
    }
    FTokenID = tokComment;
    // Without a "*)" the token runs to the end of the line and FRange is kept, so the comment goes
    // on in the next line.
    while (!IsLineEnd(FLine[FRun])) {
        if (FLine[FRun] == '*' && FLine[FRun + 1] == ')') {
            FRun += 2;
            FRange = FRange == rngParenCommentAsm ? rngAsm : rngNormal;
            return;
        }
        ++FRun;
    }
}

void TSynPasSyn::SlashProc()
{
    if (FLine[FRun + 1] != '/') {
        FTokenID = tokSymbol;
        ++FRun;
        return;
    }
    // The first token of a line comment ends before the line's last character; that character comes through
    // the continuation, which restores the range the comment began in.
    FSavedRange = FRange;
    FRange = rngLineComment;
    FTokenID = tokComment;
    ++FRun; // on the second '/'
    // In "// ab" FRun goes from 1 to 4 and stops on 'b', because a 0 follows it. The token is "//
    // a", and 'b' is left for LineCommentContinuation. For a bare "//" the loop does not run and
    // each slash becomes a token of its own.
    while (FLine[FRun + 1] != 0) {
        ++FRun;
        if (LinkKindAt(FRun) != 0xFF || FLine[FRun] == 10 || FLine[FRun] == 13)
            return;
    }
}

void TSynPasSyn::LineCommentContinuation()
{
    const uint8_t link = LinkKindAt(FRun);
    if (link == tokWebLink) {
        LinkProc(link);
        return;
    }
    if (link != 0xFF) {
        LinkProc(link);
        if (IsLineEnd(FLine[FRun]))
            FRange = rngNormal;
        return;
    }
    FTokenID = tokComment;
    for (;;) {
        // Tested before the first step, so a call that starts at the line end gives a comment
        // token of no length and just restores the range. The line end itself is then read by the
        // next call.
        if (IsLineEnd(FLine[FRun])) {
            // Going back to rngLineComment would keep the scan in the comment for good, so that
            // value is replaced by rngNormal.
            FRange = FSavedRange == rngLineComment ? uint8_t(rngNormal) : FSavedRange;
            return;
        }
        ++FRun;
        if (LinkKindAt(FRun) != 0xFF)
            return;
    }
}

void TSynPasSyn::StringProc()
{
    FTokenID = tokString;
    ++FRun;
    // A string without a closing apostrophe ends with its line and leaves no state behind. For
    // 'It''s' the apostrophe at 3 is followed by another, both are skipped, and the one at 6
    // closes the token at length 7.
    while (!IsLineEnd(FLine[FRun])) {
        if (FLine[FRun] == '\'') {
            if (FLine[FRun + 1] != '\'') {
                ++FRun;
                return;
            }
            ++FRun; // two apostrophes stand for one
        }
        ++FRun;
    }
}

void TSynPasSyn::CharProc()
{
    FTokenID = tokChar;
    ++FRun;
    // Takes decimal and hexadecimal codes alike, so #32 and #$0D are one token each.
    while (FLine[FRun] == '$' || IsHexDigit(FLine[FRun]))
        ++FRun;
}

void TSynPasSyn::HexProc()
{
    FTokenID = tokHex;
    ++FRun;
    while (IsHexDigit(FLine[FRun]))
        ++FRun;
}

void TSynPasSyn::BinaryProc()
{
    FTokenID = tokBinary;
    ++FRun;
    while (FLine[FRun] == '0' || FLine[FRun] == '1')
        ++FRun;
}

void TSynPasSyn::NumberProc()
{
    FTokenID = tokNumber;
    ++FRun;
    while (InNumberSet(FLine[FRun])) {
        const unsigned char c = FLine[FRun];
        switch (c) {
        case '.':
            // A range such as 1..10 has to split: the number ends as "1" and PointProc reads the
            // "..".
            if (FLine[FRun + 1] == '.')
                return;
            FTokenID = tokFloat;
            break;
        case 'E':
        case 'e':
            FTokenID = tokFloat;
            break;
        case '+':
        case '-':
            // A sign belongs to the number only right after the exponent letter. "1.5e+3" is one
            // float, while "1+2" stops before the '+'.
            if (!(FTokenID == tokFloat && (FLine[FRun - 1] == 'E' || FLine[FRun - 1] == 'e')))
                return;
            break;
        case 'X':
        case 'x':
            // For "0x1F" the scan steps over the 'x' and takes hexadecimal digits to the end; in
            // "1x" the number ends before the 'x'.
            if (FLine[FRun - 1] != '0')
                return;
            FTokenID = tokHex;
            ++FRun;
            while (IsHexDigit(FLine[FRun]))
                ++FRun;
            return;
        default:
            break;
        }
        ++FRun;
    }
}

uint8_t TSynPasSyn::KeywordKind()
{
    // FStringLen is filled in here even when the word turns out to be an identifier, and IdentProc
    // relies on it to move on. FRun itself is not touched.
    const int hash = PasHash(FLine + FRun, FStringLen);
    if (hash >= PasTableSize)
        return tokIdentifier;
    for (const TKeyword& keyword : Keywords().Bucket(hash)) {
        // The sum ignores the order of letters, so different words share a bucket: "Asm" and
        // "name" both give 33. Only the comparison tells them apart.
        if (!KeywordCompare(FLine + FRun, FStringLen, keyword.Word, true))
            continue;
        switch (keyword.Effect) {
        case effAsm:
            FRange = rngAsm;
            FAsmStart = true;
            break;
        case effEnd: FRange = rngNormal; break;
        case effProperty: FRange = rngProperty; break;
        case effExports: FRange = rngExports; break;
        case effInProperty:
            // Outside a property clause words such as "Read" and "Index" are ordinary names.
            // SemiColonProc closes the clause, after which they are identifiers again.
            if (FRange != rngProperty)
                return tokIdentifier;
            break;
        case effInPropertyOrExports:
            if (FRange != rngProperty && FRange != rngExports)
                return tokIdentifier;
            break;
        case effInExports:
            if (FRange != rngExports)
                return tokIdentifier;
            break;
        default: break;
        }
        return keyword.Kind;
    }
    return tokIdentifier;
}

void TSynPasSyn::IdentProc()
{
    FTokenID = KeywordKind();
    FRun += FStringLen;
    while (IsIdentChar(FLine[FRun]))
        ++FRun;
    // A label: a colon right after the word that closes the line; the colon belongs to the label.
    if (FLine[FRun] == ':' && IsLineEnd(FLine[FRun + 1])) {
        // Replaces whatever kind the lookup gave. "Again:" at the end of a line becomes one label
        // token of six characters, but in "X: Integer" the colon is left to ColonOrGreaterProc.
        FTokenID = tokLabel;
        ++FRun;
    }
}

void TSynPasSyn::PointProc()
{
    FTokenID = tokSymbol;
    ++FRun;
    if (FLine[FRun] == ')' || FLine[FRun] == '.')
        ++FRun;
}

void TSynPasSyn::ColonOrGreaterProc()
{
    FTokenID = tokSymbol;
    ++FRun;
    if (FLine[FRun] == '=')
        ++FRun;
}

void TSynPasSyn::LowerProc()
{
    FTokenID = tokSymbol;
    ++FRun;
    if (FLine[FRun] == '=' || FLine[FRun] == '>')
        ++FRun;
}

void TSynPasSyn::AtSymbolProc()
{
    FTokenID = tokSymbol;
    ++FRun;
    if (FLine[FRun] == '@')
        ++FRun;
}

void TSynPasSyn::SemiColonProc()
{
    FTokenID = tokSymbol;
    ++FRun;
    // A semicolon ends only the property and exports clauses; an assembler section runs over it
    // until "end".
    if (FRange == rngProperty || FRange == rngExports)
        FRange = rngNormal;
}

void TSynPasSyn::SymbolProc()
{
    FTokenID = tokSymbol;
    ++FRun;
}
