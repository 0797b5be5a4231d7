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
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

struct TStreamItem;

enum class TStreamValueKind : uint8_t { Integer, Float, Identifier, String, Set, Binary, Collection };

struct TStreamValue {
    TStreamValueKind Kind = TStreamValueKind::Integer;
    int64_t Int = 0;          // Integer (also "$hex" numbers)
    double Float = 0;         // Float
    QString Text;             // Identifier or String
    QStringList Items;        // Set
    QByteArray Bytes;         // Binary
    QList<TStreamItem> Collection;
};

struct TStreamProperty {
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
    const TStreamValue* Find(const QString& name) const;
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

// Made only of implicitly shared Qt values: lists may move them in memory without copying.
Q_DECLARE_TYPEINFO(TStreamValue, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TStreamProperty, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TPropertyList, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TStreamItem, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(TStreamObject, Q_RELOCATABLE_TYPE);

// Typed reading of one object's properties. A property that is absent leaves the value alone; a property
// present with a value of the wrong form is an error (Ok() turns false and Error() names it).
class TPropertyReader {
public:
    explicit TPropertyReader(const TPropertyList& list) : FList(list) {}
    bool Int(const QString& name, int& value);
    bool Int64(const QString& name, int64_t& value);
    bool Float(const QString& name, double& value);
    bool Bool(const QString& name, bool& value);
    bool Ident(const QString& name, QString& value);
    bool String(const QString& name, QString& value);
    bool Color(const QString& name, uint32_t& value);
    bool Set(const QString& name, QStringList& value);
    bool Binary(const QString& name, QByteArray& value);
    const QList<TStreamItem>* Collection(const QString& name);
    // An enumeration stored as one of the given identifiers (index into names); also accepts its number.
    bool Enum(const QString& name, const QStringList& names, int& value);
    bool Ok() const { return FError.isEmpty(); }
    const QString& Error() const { return FError; }
    void Fail(const QString& message);

private:
    const TStreamValue* Get(const QString& name, const char* what, bool (*fits)(const TStreamValue&));
    const TPropertyList& FList;
    QString FError;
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
// Reads the blocks that follow each other in a text, at most maxBlocks (all when negative).
bool ReadComponentTexts(const QString& text, QList<TStreamObject>& objects, QString* error = nullptr,
                        int maxBlocks = -1, const TComponentTextLimits& limits = {});

// The quoted form of a string ('It''s'#13#10'x'); empty text gives ''.
QString QuoteStreamString(const QString& text);
