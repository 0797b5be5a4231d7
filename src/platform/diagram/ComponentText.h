#pragma once
// The component text: the text form in which diagrams and their controls are stored.
//
//   object TatDiagram                 (a block written with its name empty has only its class)
//     Zoom = 200
//     Font.Name = 'Tahoma'            one property a line; nested records with dotted names
//     Caption = 'A'#13#10'B'          strings quoted with '' doubled, control characters as #nn
//     Restrictions = [crNoRotation]   sets
//     Gradient.Visible = True         Booleans and enumerations as identifiers
//     Color = clSilver                colours as their identifier or $00BBGGRR
//     Members = <                     collections
//       item
//         DControl = __DSOwner___.Box1
//       end>
//     Picture.Data = {                binary data in hexadecimal
//       424D...}
//     object Box1: TDgrBox
//       ...
//     end
//   end
//
// The reader reads names without regard to case, keeps every property it finds (callers skip what they do
// not know), limits depth and size, and gives a clear error with the line for malformed text.
#include <QAnyStringView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <type_traits>
#include <functional>
#include <vector>

struct TStreamItem;

enum class TStreamValueKind : uint8_t { Integer, Float, Identifier, String, Set, Binary, Collection };

struct TStreamValue {
    // Made by its members' own initialisers, with no clearing of the whole record first: lists of properties
    // are made one record at a time.
    TStreamValue() noexcept {}
    TStreamValueKind Kind = TStreamValueKind::Integer;
    int64_t Int = 0;          // Integer (also "$hex" numbers)
    double Float = 0;         // Float
    QString Text;             // Identifier or String
    QStringList Items;        // Set
    QByteArray Bytes;         // Binary
    QList<TStreamItem> Collection;
};

struct TStreamProperty {
    TStreamProperty() noexcept {}
    QString Name;
    TStreamValue Value;
};

// An ordered list of properties with typed adders and typed look-ups.
class TPropertyList {
public:
    QList<TStreamProperty> Items;

    void AddInt(const QString& name, int64_t value);
    void AddFloat(const QString& name, double value);
    void AddBool(const QString& name, bool value);
    void AddIdent(const QString& name, const QString& identifier);
    void AddString(const QString& name, const QString& value);
    void AddColor(const QString& name, uint32_t color);
    void AddSet(const QString& name, const QStringList& items);
    void AddBinary(const QString& name, const QByteArray& bytes);
    void AddCollection(const QString& name, const QList<TStreamItem>& items);

    // The first property of that name (compared without regard to case), or null.
    const TStreamValue* Find(QAnyStringView name) const;
};

struct TStreamItem {
    TPropertyList Properties;
};

struct TStreamObject {
    QString Name;
    QString ClassName;
    TPropertyList Properties;
    QList<TStreamObject> Children;
};

// A property of a control as the reader of a block's controls meets it, before anything is made of it: its
// name, and an identifier's or a one-piece string's characters, are views into the text being read and the
// reader's own names. Such properties last only while the block's child handler runs.
struct TRawProperty {
    QStringView Name;
    QStringView Text;  // Identifier: its text; String written as one quoted piece: its characters
    int64_t Int = 0;   // Integer
    double Float = 0;  // Float
    TStreamValueKind Kind = TStreamValueKind::Integer;
    int Index = -1;    // String of other forms: in TRawStore::Texts; Set, Binary: in Values; Collection: its first item
    int Count = 0;     // Collection: its items
    uint32_t NameKeyHash = 0; // what the typed reader keys the name by
};

// Where a collection item's properties stand in the list of its level.
struct TRawRange {
    qsizetype Begin = 0;
    qsizetype End = 0;
};

// What one control's properties are read into: the property lists of each nesting level (the control's own at
// level 0, the items of its collections at 1, of theirs at 2, ...; a list read while another is open is always a
// level deeper, so each list is one run of its level), each level's collection items, and the values kept whole.
// It is kept from control to control, its room with it.
struct TRawStore {
    std::vector<std::vector<TRawProperty>> Levels;
    std::vector<std::vector<TRawRange>> Items;
    std::vector<QString> Texts;
    std::vector<TStreamValue> Values;
    void Clear();
};

// A control's block as the child handler gets it; its properties are Store->Levels[0].
struct TRawObject {
    QString Name;
    QString ClassName;
    bool HasChildren = false; // the block holds objects of its own
    const TRawStore* Store = nullptr;
};

// Made only of implicitly shared Qt values: lists may move them in memory without copying.
Q_DECLARE_TYPEINFO(TStreamValue, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TStreamProperty, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TPropertyList, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TStreamItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TStreamObject, Q_RELOCATABLE_TYPE);

// Whether a name equals another of as many code units (the caller has compared the sizes) without regard to
// case: ASCII letters are compared here, anything else by the full case folding. The other name is UTF-16,
// Latin-1 or UTF-8; a UTF-8 name holding a multibyte character is compared whole (a true answer is then exact,
// but a match whose size in bytes differs is never seen here: the caller looks such a name up in UTF-16).
namespace NameCase {
inline char16_t CodeUnit(QChar c) { return c.unicode(); }
inline char16_t CodeUnit(QLatin1Char c) { return c.unicode(); }
inline char16_t CodeUnit(char c) { return static_cast<unsigned char>(c); }
template <class View>
bool Multibyte(View name, qsizetype i)
{
    if constexpr (std::is_same_v<View, QUtf8StringView>)
        return static_cast<unsigned char>(name[i]) >= 0x80;
    else
        return false;
}
} // namespace NameCase

template <class View>
Q_ALWAYS_INLINE bool SameNameOfLength(QStringView stored, View name)
{
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const char16_t a = stored[i].unicode();
        const char16_t b = NameCase::CodeUnit(name[i]);
        if (a == b && !NameCase::Multibyte(name, i))
            continue;
        if (a >= 0x80 || b >= 0x80)
            return QAnyStringView::compare(stored, name, Qt::CaseInsensitive) == 0;
        const char16_t lower = a | 0x20;
        if (lower < u'a' || lower > u'z' || lower != (b | 0x20))
            return false;
    }
    return true;
}

// Whether two names are equal without regard to case, as SameNameOfLength compares them; names of another size
// never are (case folding keeps the length).
template <class View>
Q_ALWAYS_INLINE bool SameName(QStringView stored, View name)
{
    return stored.size() == name.size() && SameNameOfLength(stored, name);
}

// A key of a nested record: its prefix and the part that follows ("Font" + ".Name"), built without allocating.
class TJoinedKey {
public:
    TJoinedKey(QLatin1StringView prefix, QLatin1StringView part)
    {
        if (prefix.size() + part.size() > qsizetype(sizeof FBuffer)) {
            FLong = QString(prefix) + part;
            return;
        }
        std::copy(prefix.begin(), prefix.end(), FBuffer);
        std::copy(part.begin(), part.end(), FBuffer + prefix.size());
        FSize = prefix.size() + part.size();
    }
    TJoinedKey(const TJoinedKey&) = delete;
    TJoinedKey& operator=(const TJoinedKey&) = delete;
    operator QAnyStringView() const
    {
        return FLong.isEmpty() ? QAnyStringView(QLatin1StringView(FBuffer, FSize)) : QAnyStringView(FLong);
    }

private:
    char FBuffer[64];
    qsizetype FSize = 0;
    QString FLong;
};

// Where a control or a diagram writes its properties, in their stored order: into a property list
// (TPropertyListWriter) or straight into component text (TComponentTextWriter). A collection is written as
// BeginCollection, then BeginItem ... EndItem for each item, then EndCollection.
class TPropertyWriter {
public:
    virtual ~TPropertyWriter() = default;
    virtual void AddInt(QAnyStringView name, int64_t value) = 0;
    virtual void AddFloat(QAnyStringView name, double value) = 0;
    virtual void AddIdent(QAnyStringView name, QStringView identifier) = 0;
    virtual void AddString(QAnyStringView name, QStringView value) = 0;
    virtual void AddColor(QAnyStringView name, uint32_t color) = 0;
    virtual void AddSet(QAnyStringView name, const QStringList& items) = 0;
    virtual void AddBinary(QAnyStringView name, const QByteArray& bytes) = 0;
    virtual void BeginCollection(QAnyStringView name) = 0;
    virtual void BeginItem() = 0;
    virtual void EndItem() = 0;
    virtual void EndCollection() = 0;
    void AddBool(QAnyStringView name, bool value) { AddIdent(name, value ? u"True" : u"False"); }
};

// Appends what is written to a property list.
class TPropertyListWriter final : public TPropertyWriter {
public:
    explicit TPropertyListWriter(TPropertyList& list) : FList(list) {}
    void AddInt(QAnyStringView name, int64_t value) override { Target().AddInt(name.toString(), value); }
    void AddFloat(QAnyStringView name, double value) override { Target().AddFloat(name.toString(), value); }
    void AddIdent(QAnyStringView name, QStringView identifier) override
    {
        Target().AddIdent(name.toString(), identifier.toString());
    }
    void AddString(QAnyStringView name, QStringView value) override
    {
        Target().AddString(name.toString(), value.toString());
    }
    void AddColor(QAnyStringView name, uint32_t color) override { Target().AddColor(name.toString(), color); }
    void AddSet(QAnyStringView name, const QStringList& items) override { Target().AddSet(name.toString(), items); }
    void AddBinary(QAnyStringView name, const QByteArray& bytes) override
    {
        Target().AddBinary(name.toString(), bytes);
    }
    void BeginCollection(QAnyStringView name) override;
    void BeginItem() override;
    void EndItem() override;
    void EndCollection() override;

private:
    struct TOpenCollection {
        QString Name;
        QList<TStreamItem> Items;
        bool InItem = false;
    };
    TPropertyList& Target();
    TPropertyList& FList;
    std::vector<TOpenCollection> FOpen;
};

// Writes component text as WriteComponentText does, straight from the writer's calls: into a text, or encoded
// on the way into Windows-1252 bytes. Objects are opened and closed around their properties and children.
class TComponentTextWriter final : public TPropertyWriter {
public:
    explicit TComponentTextWriter(QString& text) : FText(&text) {}
    // The bytes are appended to what bytes holds; they stand complete once the writer is finished or gone.
    explicit TComponentTextWriter(QByteArray& bytes);
    ~TComponentTextWriter() override;
    TComponentTextWriter(const TComponentTextWriter&) = delete;
    TComponentTextWriter& operator=(const TComponentTextWriter&) = delete;
    void Finish();

    // False when a character had no Windows-1252 byte (a '?' was written in its place).
    bool Encodable() const { return FEncodable; }
    // False when a name or a value held a line break of its own (the text is then no longer whole CR LF lines).
    bool WholeLines() const { return FWholeLines; }

    void BeginObject(QStringView name, QStringView className);
    void EndObject();

    void AddInt(QAnyStringView name, int64_t value) override;
    void AddFloat(QAnyStringView name, double value) override;
    void AddIdent(QAnyStringView name, QStringView identifier) override;
    void AddString(QAnyStringView name, QStringView value) override;
    void AddColor(QAnyStringView name, uint32_t color) override;
    void AddSet(QAnyStringView name, const QStringList& items) override;
    void AddBinary(QAnyStringView name, const QByteArray& bytes) override;
    void BeginCollection(QAnyStringView name) override;
    void BeginItem() override;
    void EndItem() override;
    void EndCollection() override;

    // One line of text as it stands, CR LF appended (the lines that follow the diagrams in a project file).
    void AddLine(QStringView line);

private:
    void Put(QStringView text);
    void PutAscii(QLatin1StringView text);
    void PutAscii(char c);
    void PutName(QAnyStringView name);
    void Indent(int level);
    void NewLine() { PutAscii(QLatin1StringView("\r\n")); }
    void StartProperty(QAnyStringView name);
    void PutQuoted(QStringView text);
    char* Room(qsizetype size)
    {
        if (FLimit - FCursor < size)
            Grow(size);
        char* at = FCursor;
        FCursor += size;
        return at;
    }
    void Grow(qsizetype size);
    const QString& FloatText(double value);
    const QString& ColorText(uint32_t color);

    QString* FText = nullptr;
    QByteArray* FBytes = nullptr;
    char* FCursor = nullptr;     // where the next byte of FBytes goes; the rest up to FLimit is room
    char* FLimit = nullptr;
    // Numbers and colours repeat from control to control: their texts are kept by value.
    struct TFloatText {
        double Value;
        QString Text;
    };
    struct TColorText {
        uint32_t Color;
        QString Text;
    };
    std::vector<TFloatText> FFloats;
    std::vector<TColorText> FColors;
    bool FEncodable = true;
    bool FWholeLines = true;
    int FDepth = 0;              // objects open
    int FLevel = 0;              // indent level of the properties written now
    std::vector<int> FCollectionLevels;
};

class TPropertyReader;

// The items of a collection property, each read by a reader of its own.
class TCollectionItems {
public:
    qsizetype size() const { return FList ? FList->size() : FCount; }
    TPropertyReader Item(qsizetype i) const;

private:
    friend class TPropertyReader;
    const QList<TStreamItem>* FList = nullptr;
    const TRawStore* FStore = nullptr;
    int FLevel = 0;
    qsizetype FFirst = 0;
    qsizetype FCount = 0;
};

// Typed reading of one object's properties, from a property list or from a control's raw properties. A property
// that is absent leaves the value alone; a property present with a value of the wrong form is an error (Ok()
// turns false and Error() names it).
class TPropertyReader {
public:
    explicit TPropertyReader(const TPropertyList& list) : FItems(list.Items.constData()), FCount(list.Items.size()) {}
    explicit TPropertyReader(const TRawObject& object);
    TPropertyReader(const TRawStore& store, int level, TRawRange range);
    bool Int(QAnyStringView name, int& value);
    bool Int64(QAnyStringView name, int64_t& value);
    bool Float(QAnyStringView name, double& value);
    bool Bool(QAnyStringView name, bool& value);
    bool Ident(QAnyStringView name, QString& value);
    bool String(QAnyStringView name, QString& value);
    bool Color(QAnyStringView name, uint32_t& value);
    bool Set(QAnyStringView name, QStringList& value);
    bool Binary(QAnyStringView name, QByteArray& value);
    std::optional<TCollectionItems> Collection(QAnyStringView name);
    // An enumeration stored as one of the given identifiers (index into names); also accepts its number.
    bool Enum(QAnyStringView name, const QStringList& names, int& value);
    bool Ok() const { return FError.isEmpty(); }
    const QString& Error() const { return FError; }
    void Fail(const QString& message);

private:
    // A property found: its value as either kind of list holds it.
    struct TFound {
        TStreamValueKind Kind;
        const TStreamValue* Value; // a property list's
        const TRawProperty* Raw;   // a raw property's
        int64_t Int() const { return Value ? Value->Int : Raw->Int; }
        double Float() const { return Value ? Value->Float : Raw->Float; }
        QStringView Text() const;  // an identifier's or a string's characters
    };
    template <class Fits>
    std::optional<TFound> Get(QAnyStringView name, const char* what, Fits fits);
    std::optional<TFound> FindValue(QAnyStringView name);
    const TStreamValue& Whole(const TFound& found) const; // a set's or binary data's value
    QStringView NameAt(qsizetype i) const { return FRaw ? FRaw[i].Name : QStringView(FItems[i].Name); }
    // The index of the first property of that name, as TPropertyList::Find finds it, or -1. Objects are read
    // nearly in the order they were written: the property after the last one found is tried first. Otherwise a
    // short list is scanned, a longer one looked up by its names' keys, a long one by a hash index. The first
    // look-up surveys the list (the keys or the index) and learns whether a name stands twice: then the property
    // after the last found is never taken, and the look-up finds the first of the two.
    qsizetype Find(QAnyStringView name);
    template <class View>
    qsizetype FindName(View name);
    template <class View>
    qsizetype LookUp(View name);
    qsizetype LookUpIndexed(QStringView name);
    void Survey();

    // Lists up to ScannedUpTo long are scanned, up to KeyedUpTo looked up by their keys, longer ones by the hash
    // index.
    static constexpr qsizetype ScannedUpTo = 8;
    static constexpr qsizetype KeyedUpTo = 256;
    static constexpr uint32_t MaxKeyCount = 4096;

    // The properties: a property list's, or raw ones with the store they refer to.
    const TStreamProperty* FItems = nullptr;
    const TRawProperty* FRaw = nullptr;
    const TRawStore* FStore = nullptr;
    int FLevel = 0;
    qsizetype FCount = 0;
    QString FError;
    qsizetype FNext = 0;     // the property tried first: the one after the last found
    bool FSurveyed = false;
    bool FRepeats = false;   // a name stands twice
    uint32_t FKeyCount = 0;                // keys are below this (a keyed list)
    QVarLengthArray<uint16_t, 128> FKeys;  // each property's key
    uint64_t FKeyBits[MaxKeyCount / 64];   // the keys present
    std::vector<int> FIndex; // open addressing over the names' case-folded hashes: item index + 1, 0 when free
};

// What a reader of component text learns of the names it meets: each kept once, with the order they come in.
// Blocks read with the same names are read as they would be alone, only faster when they name their properties
// alike (as a project's screens do). Used by one reader at a time.
class TComponentTextNames {
public:
    TComponentTextNames();
    ~TComponentTextNames();
    TComponentTextNames(const TComponentTextNames&) = delete;
    TComponentTextNames& operator=(const TComponentTextNames&) = delete;
    struct TTable;
    TTable& Table() { return *FTable; }

private:
    std::unique_ptr<TTable> FTable;
};

struct TComponentTextLimits {
    int MaxDepth = 32;
    qsizetype MaxTextChars = 64 * 1024 * 1024;
    // A name or identifier is a short string; a quoted text (caption, path, item) holds far less than a file.
    qsizetype MaxNameChars = 255;
    qsizetype MaxStringChars = 65535;
    int MaxObjects = 200000;
};

// Writes one object block, lines ended with CR LF, indented two blanks per level.
QString WriteComponentText(const TStreamObject& object);
// Reads one object block starting at pos (leading blanks and empty lines skipped); pos moves past it.
bool ReadComponentText(const QString& text, qsizetype& pos, TStreamObject& object, QString* error = nullptr,
                       const TComponentTextLimits& limits = {});
// The same, handing each child object of the block to onChild as soon as it is read, with the block read so far
// (name, class and properties); the block's Children then stay empty. A diagram builds its controls so, one at a
// time, without holding the whole tree of the text nor a copy of each property.
using TChildObjectHandler = std::function<void(const TStreamObject& parent, const TRawObject& child)>;
// names: what earlier blocks taught, kept for the next (none: the block is read alone).
bool ReadComponentText(const QString& text, qsizetype& pos, TStreamObject& object, QString* error,
                       const TComponentTextLimits& limits, const TChildObjectHandler& onChild,
                       TComponentTextNames* names = nullptr);
// Reads the blocks that follow each other in a text, at most maxBlocks (all when negative).
bool ReadComponentTexts(const QString& text, QList<TStreamObject>& objects, QString* error = nullptr,
                        int maxBlocks = -1, const TComponentTextLimits& limits = {});

// The quoted form of a string ('It''s'#13#10'x'); empty text gives ''.
QString QuoteStreamString(const QString& text);
