#pragma once
// The frame that the three dialect highlighters share: attributes (name, colours, font style) in a registered
// order, colour schemes read from INI files, change notification for the editors, and the scan state with the
// routines common to the dialects (end of line, white space, unknown characters, links inside comments, the
// keyword tables).
//
// An editor drives a highlighter line by line: ClearRange before the first line; for each line RestoreRange with
// the range stored at the end of the line before, StartLine, then TokenText/TokenStart/TokenAttribute and
// NextToken until AtLineEnd; CurrentRange at the end of the line is stored for the next one. A line is 8-bit
// text (Windows-1252) ending in NUL, without its line break; no routine reads past the NUL, and nothing is
// allocated while scanning.
#include <QObject>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

// Font style bits of an attribute, as the scheme files store them.
enum TSynFontStyle : int { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

// Colour values as the scheme files store them: 0x00BBGGRR, or 0xFF000000 + the index of a system colour.
constexpr uint32_t clNone = 0x1FFFFFFF;    // no colour: the editor's own
constexpr uint32_t clDefault = 0x20000000; // likewise
constexpr uint32_t clWindow = 0xFF000005;  // the system window colour

// An RGB colour (0x00RRGGBB) for a stored colour value; false for clNone, clDefault and any other value that
// names no colour. System colours are mapped through the program's own table.
bool SynColorToRgb(uint32_t colour, uint32_t& rgb);

class TSynCustomHighlighter;

class TSynHighlighterAttributes {
public:
    TSynHighlighterAttributes(TSynCustomHighlighter* owner, const QString& name, int style);

    const QString& Name() const { return FName; }
    uint32_t Foreground() const { return FForeground; }
    uint32_t Background() const { return FBackground; }
    int Style() const { return FStyle; }
    void SetForeground(uint32_t colour);
    void SetBackground(uint32_t colour);
    void SetStyle(int style);

private:
    void Changed();

    TSynCustomHighlighter* FOwner;
    QString FName;
    uint32_t FForeground = clNone;
    uint32_t FBackground = clNone;
    int FStyle = 0;
};

using TSynIdentChars = std::bitset<256>;

class TSynCustomHighlighter : public QObject {
    Q_OBJECT
public:
    ~TSynCustomHighlighter() override;

    // Attributes in the registered order.
    int AttrCount() const { return int(FAttributes.size()); }
    TSynHighlighterAttributes* Attribute(int index) const;
    TSynHighlighterAttributes* AttributeByName(const QString& name) const;
    int AttributeIndex(const TSynHighlighterAttributes* attribute) const;

    // Reads a scheme file: one section per attribute, named by its stored name, with the keys "Background",
    // "Foreground" (colour values) and "Style" (font style bits). A missing file, section or key leaves the
    // value; the editors are told once when anything changed. False when the file could not be read.
    bool LoadSchemeFile(const QString& path);

    const QString& DefaultFilter() const { return FDefaultFilter; }
    void SetDefaultFilter(const QString& filter) { FDefaultFilter = filter; }

    // Notification bracket: changes inside it are told once at its end.
    void BeginUpdate();
    void EndUpdate();

    // The attribute of a generic kind (0 comment, 1 identifier, 2 reserved word, 3 string, 4 space, 5 symbol,
    // 6 hexadecimal, 7 label, 9 web link, 10 assembler, 11 image link, 12 active comment); none when the
    // dialect has no such attribute.
    TSynHighlighterAttributes* GenericAttribute(int index) const
    {
        return index >= 0 && index < int(FGeneric.size()) ? FGeneric[size_t(index)] : nullptr;
    }
    const TSynIdentChars& IdentifierCharacters() const;
    virtual QString SampleText() const = 0;
    virtual QString LanguageTitle() const = 0;
    bool AtLineEnd() const { return FTokenID == FKinds.Null; }
    int CurrentRange() const { return FRange; }
    std::string_view TokenText() const
    {
        return std::string_view(reinterpret_cast<const char*>(FLine) + FTokenPos, size_t(FRun - FTokenPos));
    }
    // The attribute of the token's kind after the assembler rule; none for the end of the line.
    TSynHighlighterAttributes* TokenAttribute() const { return FKindAttributes[PaintedKind()]; }
    // The token's kind: after the assembler rule in C and Pascal, as scanned in Basic.
    int TokenKind() const { return FTokenKindPainted ? PaintedKind() : FTokenID; }
    int TokenStart() const { return FTokenPos; }
    virtual void NextToken() = 0;
    virtual void StartLine(const char* line, int lineNumber);
    void RestoreRange(int value) { FRange = uint8_t(value); }
    void ClearRange() { FRange = FInitialRange; }
    int InitialRange() const { return FInitialRange; }
    // The attribute that paints characters no rule takes.
    TSynHighlighterAttributes* UnknownAttribute() const { return FKindAttributes[FKinds.Unknown]; }

signals:
    // An attribute changed (or a scheme was loaded): the editors repaint.
    void Changed();

protected:
    // The dialect's numbers of the token kinds the common routines produce.
    struct TCommonKinds {
        uint8_t Null, Space, Unknown, Comment, WebLink, ImageLink, ActiveComment;
    };
    TSynCustomHighlighter(QObject* owner, const TCommonKinds& kinds, uint8_t initialRange);

    // One attribute of a dialect, in the order the dialect registers them: the member of the highlighter that
    // holds it, its stored name, its default font style, the token kinds it paints (a bit per kind), its generic
    // index (-1: none) and its default foreground.
    template <typename T> struct TAttributeRow {
        TSynHighlighterAttributes* T::*Member;
        const char* Name;
        int Style;
        uint32_t Kinds;
        int Generic = -1;
        uint32_t Foreground = clNone;
    };
    // Creates and registers the attributes of a dialect's table, in its order.
    template <typename T, size_t N> void AddAttributes(T* highlighter, const TAttributeRow<T> (&rows)[N])
    {
        for (const TAttributeRow<T>& row : rows)
            highlighter->*row.Member = AddAttribute(row.Name, row.Style, row.Kinds, row.Generic, row.Foreground);
    }
    // The assembler rule: while the range is one of the assembler ranges (a bit per range number) and the token
    // does not open the section, every kind but the kept ones (a bit per kind) shows as the assembler kind.
    void SetAssemblerRule(uint8_t asmKind, uint32_t asmRanges, uint32_t keptKinds, bool tokenKindPainted)
    {
        FAsmKind = asmKind;
        FAsmRanges = asmRanges;
        FAsmKeptKinds = keptKinds;
        FTokenKindPainted = tokenKindPainted;
    }
    static constexpr uint32_t Bit(int n) { return uint32_t(1) << n; }
    uint8_t PaintedKind() const
    {
        const uint8_t kind = FTokenID & 31;
        if (!FAsmStart && FRange < 32 && (FAsmRanges & Bit(FRange)) && !(FAsmKeptKinds & Bit(kind)))
            return FAsmKind;
        return kind;
    }
    static bool IsLineEnd(unsigned char c) { return c == 0 || c == 10 || c == 13; }
    static bool IsIdentChar(unsigned char c);
    static bool IsHexDigit(unsigned char c);
    static bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

    // The link (web link, image link, active comment) beginning at a position: its token kind, or 0xFF.
    uint8_t LinkKindAt(int pos) const;
    // Takes the link at the scan position as the token (kind from LinkKindAt).
    void LinkProc(uint8_t kind);

    // Routines common to the character tables.
    void NullProc() { FTokenID = FKinds.Null; }
    void LFProc();
    void CRProc();
    void SpaceProc();
    void UnknownProc();
    // NUL, LF or CR at the scan position: its routine.
    void LineEndProc(unsigned char c);

    // Keyword tables: one bucket of words per hash value.
    struct TKeyword {
        std::string_view Word;
        uint8_t Kind;
        uint8_t Effect; // dialect's own
    };
    class TKeywordTable {
    public:
        // The words of a blank-separated list answer their kind without side effect; the special ones give
        // their own kind and effect.
        template <typename Hash>
        TKeywordTable(int size, std::string_view words, uint8_t kind, std::initializer_list<TKeyword> specials,
                      Hash hash)
            : FBuckets(size)
        {
            auto add = [&](const TKeyword& word) {
                int length = 0;
                const int h = hash(reinterpret_cast<const unsigned char*>(word.Word.data()), length);
                Q_ASSERT(h >= 0 && h < size && length == int(word.Word.size()));
                FBuckets[size_t(h)].push_back(word);
            };
            while (!words.empty()) {
                const size_t blank = words.find(' ');
                const std::string_view word = words.substr(0, blank);
                if (!word.empty())
                    add({word, kind, 0});
                words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
            }
            for (const TKeyword& word : specials)
                add(word);
        }
        int Size() const { return int(FBuckets.size()); }
        const std::vector<TKeyword>& Bucket(int hash) const { return FBuckets[size_t(hash)]; }
        int WordCount() const;

    private:
        std::vector<std::vector<TKeyword>> FBuckets;
    };
    // Compares a word of the line with a keyword, exactly or without regard to (ASCII) letter case.
    static bool KeywordCompare(const unsigned char* word, int length, std::string_view keyword, bool ignoreCase);

    // Scan state.
    const unsigned char* FLine = reinterpret_cast<const unsigned char*>("");
    int FRun = 0;
    int FTokenPos = 0;
    uint8_t FTokenID = 0;
    uint8_t FRange = 0;
    bool FAsmStart = false;
    int FLineNumber = 0;
    int FStringLen = 0; // length of the word measured by the last keyword hash

    const TCommonKinds FKinds;
    const uint8_t FInitialRange;

private:
    TSynHighlighterAttributes* AddAttribute(const char* name, int style, uint32_t kinds, int generic,
                                            uint32_t foreground);

    std::array<TSynHighlighterAttributes*, 32> FKindAttributes{};
    std::array<TSynHighlighterAttributes*, 13> FGeneric{};
    uint8_t FAsmKind = 0;
    uint32_t FAsmRanges = 0;
    uint32_t FAsmKeptKinds = 0;
    bool FTokenKindPainted = true;

    void AttributeChanged();
    friend class TSynHighlighterAttributes;

    std::vector<std::unique_ptr<TSynHighlighterAttributes>> FOwned;
    std::vector<TSynHighlighterAttributes*> FAttributes;
    QString FDefaultFilter;
    int FUpdateCount = 0;
    bool FChangedInUpdate = false;
};
