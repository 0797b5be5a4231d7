#include "platform/diagram/ComponentText.h"

#include "platform/Rounding.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ColorText.h"

#include <QVarLengthArray>

#include <cmath>
#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>
#include <string_view>
#include <unordered_map>

// ---------------------------------------------------------------------------------------------------------
// Property lists

namespace {

TStreamProperty MakeProperty(const QString& name, TStreamValueKind kind)
{
    TStreamProperty p;
    p.Name = name;
    p.Value.Kind = kind;
    return p;
}

} // namespace

void TPropertyList::AddInt(const QString& name, int64_t value)
{
    TStreamProperty p = MakeProperty(name, TStreamValueKind::Integer);
    p.Value.Int = value;
    Items.append(std::move(p));
}

void TPropertyList::AddFloat(const QString& name, double value)
{
    TStreamProperty p = MakeProperty(name, TStreamValueKind::Float);
    p.Value.Float = std::isfinite(value) ? value : 0.0;
    Items.append(std::move(p));
}

void TPropertyList::AddBool(const QString& name, bool value)
{
    AddIdent(name, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void TPropertyList::AddIdent(const QString& name, const QString& identifier)
{
    TStreamProperty p = MakeProperty(name, TStreamValueKind::Identifier);
    p.Value.Text = identifier;
    Items.append(std::move(p));
}

void TPropertyList::AddString(const QString& name, const QString& value)
{
    TStreamProperty p = MakeProperty(name, TStreamValueKind::String);
    p.Value.Text = value;
    Items.append(std::move(p));
}

void TPropertyList::AddColor(const QString& name, uint32_t color)
{
    const QString text = ColorToText(color);
    if (text.startsWith(u'$')) {
        TStreamProperty p = MakeProperty(name, TStreamValueKind::Integer);
        p.Value.Int = color;
        p.Value.Text = text; // written as the hexadecimal text
        Items.append(std::move(p));
    } else {
        AddIdent(name, text);
    }
}

void TPropertyList::AddSet(const QString& name, const QStringList& items)
{
    TStreamProperty p = MakeProperty(name, TStreamValueKind::Set);
    p.Value.Items = items;
    Items.append(std::move(p));
}

void TPropertyList::AddBinary(const QString& name, const QByteArray& bytes)
{
    TStreamProperty p = MakeProperty(name, TStreamValueKind::Binary);
    p.Value.Bytes = bytes;
    Items.append(std::move(p));
}

void TPropertyList::AddCollection(const QString& name, const QList<TStreamItem>& items)
{
    TStreamProperty p = MakeProperty(name, TStreamValueKind::Collection);
    p.Value.Collection = items;
    Items.append(std::move(p));
}

namespace {

// A name as UTF-16: an 8-bit ASCII name (a literal) is widened into buffer, anything else copied into fallback.
QStringView Utf16Name(QAnyStringView name, QVarLengthArray<char16_t, 64>& buffer, QString& fallback)
{
    return name.visit([&](auto view) -> QStringView {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            return view;
        } else {
            const char* bytes = reinterpret_cast<const char*>(view.data());
            buffer.resize(view.size());
            for (qsizetype i = 0; i < view.size(); ++i) {
                const auto b = static_cast<unsigned char>(bytes[i]);
                if (b >= 0x80) {
                    fallback = view.toString();
                    return fallback;
                }
                buffer[i] = b;
            }
            return QStringView(buffer.constData(), view.size());
        }
    });
}

} // namespace

const TStreamValue* TPropertyList::Find(QAnyStringView anyName) const
{
    QVarLengthArray<char16_t, 64> buffer;
    QString fallback;
    const QStringView name = Utf16Name(anyName, buffer, fallback);
    for (const TStreamProperty& p : Items)
        if (SameName(p.Name, name))
            return &p.Value;
    return nullptr;
}

namespace {

// A character of a name as the name keys and hashes take it: an ASCII character with its 0x20 bit set (which
// folds the letters' case), a character whose case folding is ASCII (the Kelvin sign, the long s) as that,
// every other character as one value. Names equal without regard to case have equal characters so.
Q_ALWAYS_INLINE uint32_t FoldedUnit(char16_t c)
{
    if (c >= 128) {
        const char16_t folded = QChar(c).toCaseFolded().unicode();
        c = folded < 128 ? folded : char16_t(0xFFFF);
    }
    return c | 0x20u;
}

// A hash of a name that names equal without regard to case share: it takes the length and the characters at a
// few places (names of one record differ at their ends or their middle).
uint32_t FoldedNameHash(QStringView name)
{
    const qsizetype n = name.size();
    uint32_t h = 2166136261u ^ static_cast<uint32_t>(n);
    const qsizetype places[] = {0, 1, n / 4, n / 2, 3 * n / 4, n - 2, n - 1};
    for (const qsizetype i : places) {
        if (i < 0 || i >= n)
            continue;
        h = (h ^ FoldedUnit(name[i].unicode())) * 16777619u;
    }
    return h ^ (h >> 15);
}

// A cheaper key of the same kind, below count (a power of two): the length and three characters. A name given
// in 8 bits is all ASCII here.
template <class View>
Q_ALWAYS_INLINE uint32_t NameKey(View name, uint32_t count)
{
    const qsizetype n = name.size();
    uint32_t h = static_cast<uint32_t>(n);
    if (n > 0) {
        h = h * 31 + FoldedUnit(NameCase::CodeUnit(name[0]));
        h = h * 31 + FoldedUnit(NameCase::CodeUnit(name[n / 2]));
        h = h * 31 + FoldedUnit(NameCase::CodeUnit(name[n - 1]));
    }
    h ^= h >> 10;
    h ^= h >> 20;
    return h & (count - 1);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Typed reader

void TPropertyReader::Survey()
{
    FSurveyed = true;
    const QList<TStreamProperty>& items = FList.Items;
    const qsizetype n = items.size();
    if (n <= ScannedUpTo) {
        for (qsizetype i = 1; i < n && !FRepeats; ++i)
            for (qsizetype j = 0; j < i && !FRepeats; ++j)
                FRepeats = SameName(items[j].Name, QStringView(items[i].Name));
        return;
    }
    if (n <= KeyedUpTo) {
        // About sixteen keys a name: few names share one.
        FKeyCount = 64;
        while (FKeyCount < MaxKeyCount && FKeyCount < uint32_t(n) * 16)
            FKeyCount *= 2;
        std::fill_n(FKeyBits, FKeyCount / 64, 0);
        FKeys.resize(n);
        for (qsizetype i = 0; i < n; ++i) {
            const uint32_t key = NameKey(QStringView(items[i].Name), FKeyCount);
            uint64_t& bits = FKeyBits[key / 64];
            const uint64_t bit = uint64_t(1) << (key % 64);
            if ((bits & bit) && !FRepeats) {
                for (qsizetype j = 0; j < i; ++j)
                    if (FKeys[j] == key && SameName(items[j].Name, QStringView(items[i].Name)))
                        FRepeats = true;
            }
            bits |= bit;
            FKeys[i] = static_cast<uint16_t>(key);
        }
        return;
    }
    size_t tableSize = 32;
    while (tableSize < size_t(n) * 2)
        tableSize *= 2;
    FIndex.assign(tableSize, 0);
    // Linear probing without removal: names of one hash lie along one probe sequence in the order of the list,
    // so the first match met in a look-up is the first property of that name.
    for (qsizetype i = 0; i < n; ++i) {
        size_t slot = FoldedNameHash(items[i].Name) & (tableSize - 1);
        for (; FIndex[slot] != 0; slot = (slot + 1) & (tableSize - 1))
            if (!FRepeats && SameName(items[FIndex[slot] - 1].Name, QStringView(items[i].Name)))
                FRepeats = true;
        FIndex[slot] = static_cast<int>(i) + 1;
    }
}

template <class View>
const TStreamValue* TPropertyReader::LookUp(View name)
{
    const QList<TStreamProperty>& items = FList.Items;
    if (!FIndex.empty()) {
        if constexpr (std::is_same_v<View, QStringView>) {
            return LookUpIndexed(name);
        } else {
            QVarLengthArray<char16_t, 64> wide(name.size());
            for (qsizetype i = 0; i < name.size(); ++i)
                wide[i] = NameCase::CodeUnit(name[i]);
            return LookUpIndexed(QStringView(wide.constData(), wide.size()));
        }
    }
    if (items.size() <= ScannedUpTo) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (SameName(items[i].Name, name)) {
                FNext = i + 1;
                return &items[i].Value;
            }
        }
        return nullptr;
    }
    const uint32_t key = NameKey(name, FKeyCount);
    if (!(FKeyBits[key / 64] & (uint64_t(1) << (key % 64))))
        return nullptr;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (FKeys[i] == key && SameName(items[i].Name, name)) {
            FNext = i + 1;
            return &items[i].Value;
        }
    }
    return nullptr;
}

const TStreamValue* TPropertyReader::LookUpIndexed(QStringView name)
{
    const QList<TStreamProperty>& items = FList.Items;
    const size_t mask = FIndex.size() - 1;
    for (size_t slot = FoldedNameHash(name) & mask; FIndex[slot] != 0; slot = (slot + 1) & mask) {
        const qsizetype i = FIndex[slot] - 1;
        if (SameName(items[i].Name, name)) {
            FNext = i + 1;
            return &items[i].Value;
        }
    }
    return nullptr;
}

template <class View>
const TStreamValue* TPropertyReader::FindName(View name)
{
    if (!FSurveyed)
        Survey();
    const QList<TStreamProperty>& items = FList.Items;
    if (!FRepeats && FNext < items.size() && SameName(items[FNext].Name, name))
        return &items[FNext++].Value;
    if constexpr (std::is_same_v<View, QStringView>) {
        return LookUp(name);
    } else {
        // The keys take an 8-bit name's bytes as its characters: only when all are ASCII.
        const char* bytes = reinterpret_cast<const char*>(name.data());
        const QLatin1StringView ascii(bytes, name.size());
        if (std::all_of(ascii.begin(), ascii.end(), [](char c) { return uchar(c) < 0x80; }))
            return LookUp(ascii);
        const QString wide = name.toString();
        return LookUp(QStringView(wide));
    }
}

const TStreamValue* TPropertyReader::Find(QAnyStringView anyName)
{
    return anyName.visit([this](auto view) { return FindName(view); });
}

void TPropertyReader::Fail(const QString& message)
{
    if (FError.isEmpty())
        FError = message;
}

namespace {

void FailNotA(TPropertyReader& reader, QAnyStringView name, const char* what)
{
    reader.Fail(QStringLiteral("Property %1 is not %2.").arg(name.toString(), QLatin1String(what)));
}

} // namespace

const TStreamValue* TPropertyReader::Get(QAnyStringView name, const char* what,
                                         bool (*fits)(const TStreamValue&))
{
    const TStreamValue* v = Find(name);
    if (!v)
        return nullptr;
    if (!fits(*v)) {
        FailNotA(*this, name, what);
        return nullptr;
    }
    return v;
}

bool TPropertyReader::Int64(QAnyStringView name, int64_t& value)
{
    const TStreamValue* v = Get(name, "an integer", [](const TStreamValue& x) {
        return x.Kind == TStreamValueKind::Integer;
    });
    if (v)
        value = v->Int;
    return v != nullptr;
}

bool TPropertyReader::Int(QAnyStringView name, int& value)
{
    int64_t v = 0;
    if (!Int64(name, v))
        return false;
    if (v < INT32_MIN || v > INT32_MAX) {
        Fail(QStringLiteral("Property %1 is out of range.").arg(name.toString()));
        return false;
    }
    value = static_cast<int>(v);
    return true;
}

bool TPropertyReader::Float(QAnyStringView name, double& value)
{
    const TStreamValue* v = Get(name, "a number", [](const TStreamValue& x) {
        return x.Kind == TStreamValueKind::Integer || x.Kind == TStreamValueKind::Float;
    });
    if (v)
        value = v->Kind == TStreamValueKind::Integer ? static_cast<double>(v->Int) : v->Float;
    return v != nullptr;
}

bool TPropertyReader::Bool(QAnyStringView name, bool& value)
{
    const TStreamValue* v = Find(name);
    if (!v)
        return false;
    const auto is = [v](QLatin1StringView word) {
        return v->Kind == TStreamValueKind::Identifier && SameName(v->Text, word);
    };
    const bool isTrue = is(QLatin1StringView("True"));
    if (!isTrue && !is(QLatin1StringView("False"))) {
        FailNotA(*this, name, "True or False");
        return false;
    }
    value = isTrue;
    return true;
}

bool TPropertyReader::Ident(QAnyStringView name, QString& value)
{
    const TStreamValue* v = Get(name, "an identifier", [](const TStreamValue& x) {
        return x.Kind == TStreamValueKind::Identifier;
    });
    if (v)
        value = v->Text;
    return v != nullptr;
}

bool TPropertyReader::String(QAnyStringView name, QString& value)
{
    const TStreamValue* v = Get(name, "a string", [](const TStreamValue& x) {
        return x.Kind == TStreamValueKind::String;
    });
    if (v)
        value = v->Text;
    return v != nullptr;
}

bool TPropertyReader::Color(QAnyStringView name, uint32_t& value)
{
    // The identifier is looked up once: its check and its value are the same reading.
    const TStreamValue* v = Find(name);
    if (!v)
        return false;
    bool ok = false;
    uint32_t color = 0;
    if (v->Kind == TStreamValueKind::Integer) {
        ok = v->Int >= INT32_MIN && v->Int <= static_cast<int64_t>(UINT32_MAX);
        color = static_cast<uint32_t>(v->Int);
    } else if (v->Kind == TStreamValueKind::Identifier) {
        color = TextToColor(v->Text, &ok);
    }
    if (!ok) {
        FailNotA(*this, name, "a colour");
        return false;
    }
    value = color;
    return true;
}

bool TPropertyReader::Set(QAnyStringView name, QStringList& value)
{
    const TStreamValue* v = Get(name, "a set", [](const TStreamValue& x) { return x.Kind == TStreamValueKind::Set; });
    if (v)
        value = v->Items;
    return v != nullptr;
}

bool TPropertyReader::Binary(QAnyStringView name, QByteArray& value)
{
    const TStreamValue* v = Get(name, "binary data", [](const TStreamValue& x) {
        return x.Kind == TStreamValueKind::Binary;
    });
    if (v)
        value = v->Bytes;
    return v != nullptr;
}

const QList<TStreamItem>* TPropertyReader::Collection(QAnyStringView name)
{
    const TStreamValue* v = Get(name, "a collection", [](const TStreamValue& x) {
        return x.Kind == TStreamValueKind::Collection;
    });
    return v ? &v->Collection : nullptr;
}

bool TPropertyReader::Enum(QAnyStringView name, const QStringList& names, int& value)
{
    const TStreamValue* v = Find(name);
    if (!v)
        return false;
    if (v->Kind == TStreamValueKind::Identifier) {
        // Names of another length never match (case folding keeps the length).
        for (int i = 0; i < names.size(); ++i) {
            if (SameName(names[i], QStringView(v->Text))) {
                value = i;
                return true;
            }
        }
    } else if (v->Kind == TStreamValueKind::Integer && v->Int >= 0 && v->Int < names.size()) {
        value = static_cast<int>(v->Int);
        return true;
    }
    Fail(QStringLiteral("Property %1 has an unknown value.").arg(name.toString()));
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Writers

TPropertyList& TPropertyListWriter::Target()
{
    if (FOpen.empty())
        return FList;
    TOpenCollection& open = FOpen.back();
    if (!open.InItem) // a property between items has no list of its own: it is kept in the last item
        open.Items.append(TStreamItem());
    open.InItem = true;
    return open.Items.last().Properties;
}

void TPropertyListWriter::BeginCollection(QAnyStringView name)
{
    FOpen.push_back({name.toString(), {}, false});
}

void TPropertyListWriter::BeginItem()
{
    FOpen.back().Items.append(TStreamItem());
    FOpen.back().InItem = true;
}

void TPropertyListWriter::EndItem()
{
    FOpen.back().InItem = false;
}

void TPropertyListWriter::EndCollection()
{
    TOpenCollection done = std::move(FOpen.back());
    FOpen.pop_back();
    Target().AddCollection(done.Name, done.Items);
}

TComponentTextWriter::TComponentTextWriter(QByteArray& bytes) : FBytes(&bytes)
{
    FCursor = FLimit = FBytes->data() + FBytes->size();
}

TComponentTextWriter::~TComponentTextWriter()
{
    Finish();
}

void TComponentTextWriter::Finish()
{
    if (FBytes && FLimit != FCursor) {
        FBytes->truncate(FCursor - FBytes->constData());
        FCursor = FLimit = FBytes->data() + FBytes->size();
    }
}

void TComponentTextWriter::Grow(qsizetype size)
{
    const qsizetype used = FCursor - FBytes->constData();
    FBytes->resize(std::max(used + size, FBytes->size() * 2 + 4096));
    FCursor = FBytes->data() + used;
    FLimit = FBytes->data() + FBytes->size();
}

void TComponentTextWriter::Put(QStringView text)
{
    if (FText) {
        FText->append(text);
        return;
    }
    char* out = Room(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        int byte = Win1252Byte(c);
        if (byte < 0) {
            FEncodable = false;
            byte = '?';
        } else if (c == u'\r' || c == u'\n') {
            FWholeLines = false;
        }
        *out++ = static_cast<char>(byte);
    }
}

void TComponentTextWriter::PutAscii(QLatin1StringView text)
{
    if (FText)
        FText->append(text);
    else
        std::memcpy(Room(text.size()), text.data(), size_t(text.size()));
}

void TComponentTextWriter::PutAscii(char c)
{
    if (FText)
        FText->append(QLatin1Char(c));
    else
        *Room(1) = c;
}

const QString& TComponentTextWriter::FloatText(double value)
{
    if (FFloats.empty())
        FFloats.resize(1024, TFloatText{std::numeric_limits<double>::quiet_NaN(), QString()});
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    TFloatText& slot = FFloats[(bits ^ (bits >> 29) ^ (bits >> 47)) % FFloats.size()];
    if (!(slot.Value == value) || std::signbit(slot.Value) != std::signbit(value)) {
        slot.Value = value;
        slot.Text = FormatDouble(value);
    }
    return slot.Text;
}

const QString& TComponentTextWriter::ColorText(uint32_t color)
{
    if (FColors.empty())
        FColors.resize(256, TColorText{0, ColorToText(0)});
    TColorText& slot = FColors[(color ^ (color >> 8) ^ (color >> 16) ^ (color >> 24)) % FColors.size()];
    if (slot.Color != color) {
        slot.Color = color;
        slot.Text = ColorToText(color);
    }
    return slot.Text;
}

void TComponentTextWriter::PutName(QAnyStringView name)
{
    name.visit([this](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            Put(view);
        } else {
            // Names given as 8-bit literals are plain ASCII words: put as they stand.
            const char* bytes = reinterpret_cast<const char*>(view.data());
            for (qsizetype i = 0; i < view.size(); ++i)
                if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
                    Put(view.toString());
                    return;
                }
            PutAscii(QLatin1StringView(bytes, view.size()));
        }
    });
}

void TComponentTextWriter::Indent(int level)
{
    static const QLatin1StringView blanks("                                                                ");
    for (int n = level * 2; n > 0; n -= int(blanks.size()))
        PutAscii(blanks.first(std::min<qsizetype>(n, blanks.size())));
}

void TComponentTextWriter::StartProperty(QAnyStringView name)
{
    Indent(FLevel);
    PutName(name);
    PutAscii(QLatin1StringView(" = "));
}

void TComponentTextWriter::PutQuoted(QStringView text)
{
    if (text.isEmpty()) {
        PutAscii(QLatin1StringView("''"));
        return;
    }
    // Runs of printable characters are put whole; a quote inside is doubled, a control character is #nn.
    bool inQuote = false;
    qsizetype run = 0;
    auto flush = [&](qsizetype end) {
        if (end > run)
            Put(text.sliced(run, end - run));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 32 || c == 127) {
            flush(i);
            if (inQuote) {
                PutAscii('\'');
                inQuote = false;
            }
            char digits[8] = {'#'};
            const auto end = std::to_chars(digits + 1, digits + sizeof digits, unsigned(c)).ptr;
            PutAscii(QLatin1StringView(digits, end - digits));
            run = i + 1;
        } else {
            if (!inQuote) {
                flush(i);
                PutAscii('\'');
                inQuote = true;
                run = i;
            }
            if (c == u'\'') {
                flush(i + 1);
                PutAscii('\'');
                run = i + 1;
            }
        }
    }
    flush(text.size());
    if (inQuote)
        PutAscii('\'');
}

void TComponentTextWriter::BeginObject(QStringView name, QStringView className)
{
    Indent(FDepth);
    PutAscii(QLatin1StringView("object "));
    if (!name.isEmpty()) {
        Put(name);
        PutAscii(QLatin1StringView(": "));
    }
    Put(className);
    NewLine();
    FLevel = ++FDepth;
}

void TComponentTextWriter::EndObject()
{
    --FDepth;
    Indent(FDepth);
    PutAscii(QLatin1StringView("end"));
    NewLine();
    FLevel = FDepth;
}

void TComponentTextWriter::AddInt(QAnyStringView name, int64_t value)
{
    StartProperty(name);
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    PutAscii(QLatin1StringView(digits, end - digits));
    NewLine();
}

void TComponentTextWriter::AddFloat(QAnyStringView name, double value)
{
    StartProperty(name);
    Put(FloatText(std::isfinite(value) ? value : 0.0));
    NewLine();
}

void TComponentTextWriter::AddIdent(QAnyStringView name, QStringView identifier)
{
    StartProperty(name);
    Put(identifier);
    NewLine();
}

void TComponentTextWriter::AddString(QAnyStringView name, QStringView value)
{
    StartProperty(name);
    PutQuoted(value);
    NewLine();
}

void TComponentTextWriter::AddColor(QAnyStringView name, uint32_t color)
{
    StartProperty(name);
    Put(ColorText(color));
    NewLine();
}

void TComponentTextWriter::AddSet(QAnyStringView name, const QStringList& items)
{
    StartProperty(name);
    PutAscii('[');
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            PutAscii(QLatin1StringView(", "));
        Put(items[i]);
    }
    PutAscii(']');
    NewLine();
}

void TComponentTextWriter::AddBinary(QAnyStringView name, const QByteArray& bytes)
{
    StartProperty(name);
    PutAscii('{');
    const QByteArray hex = bytes.toHex().toUpper();
    for (qsizetype i = 0; i < hex.size(); i += 64) {
        NewLine();
        Indent(FLevel + 1);
        PutAscii(QLatin1StringView(hex.mid(i, 64)));
    }
    PutAscii('}');
    NewLine();
}

void TComponentTextWriter::BeginCollection(QAnyStringView name)
{
    StartProperty(name);
    PutAscii('<');
    FCollectionLevels.push_back(FLevel);
}

void TComponentTextWriter::BeginItem()
{
    NewLine();
    Indent(FCollectionLevels.back() + 1);
    PutAscii(QLatin1StringView("item"));
    NewLine();
    FLevel = FCollectionLevels.back() + 2;
}

void TComponentTextWriter::EndItem()
{
    Indent(FCollectionLevels.back() + 1);
    PutAscii(QLatin1StringView("end"));
    FLevel = FCollectionLevels.back();
}

void TComponentTextWriter::EndCollection()
{
    PutAscii('>');
    NewLine();
    FLevel = FCollectionLevels.back();
    FCollectionLevels.pop_back();
}

void TComponentTextWriter::AddLine(QStringView line)
{
    Put(line);
    NewLine();
}

QString QuoteStreamString(const QString& text)
{
    // The quoted form is the value of a string property as the writer puts it.
    QString line;
    TComponentTextWriter writer(line);
    writer.AddString(QLatin1StringView("x"), text);
    return line.sliced(4, line.size() - 6); // "x = " before, CR LF after
}

namespace {

void WriteProperties(const TPropertyList& list, TComponentTextWriter& w)
{
    for (const TStreamProperty& p : list.Items) {
        const TStreamValue& v = p.Value;
        switch (v.Kind) {
        case TStreamValueKind::Integer:
            if (v.Text.startsWith(u'$'))
                w.AddIdent(p.Name, v.Text); // the hexadecimal text as it was read or made
            else
                w.AddInt(p.Name, v.Int);
            break;
        case TStreamValueKind::Float: w.AddFloat(p.Name, v.Float); break;
        case TStreamValueKind::Identifier: w.AddIdent(p.Name, v.Text); break;
        case TStreamValueKind::String: w.AddString(p.Name, v.Text); break;
        case TStreamValueKind::Set: w.AddSet(p.Name, v.Items); break;
        case TStreamValueKind::Binary: w.AddBinary(p.Name, v.Bytes); break;
        case TStreamValueKind::Collection:
            w.BeginCollection(p.Name);
            for (const TStreamItem& item : v.Collection) {
                w.BeginItem();
                WriteProperties(item.Properties, w);
                w.EndItem();
            }
            w.EndCollection();
            break;
        }
    }
}

void WriteObject(const TStreamObject& object, TComponentTextWriter& w)
{
    w.BeginObject(object.Name, object.ClassName);
    WriteProperties(object.Properties, w);
    for (const TStreamObject& child : object.Children)
        WriteObject(child, w);
    w.EndObject();
}

} // namespace

QString WriteComponentText(const TStreamObject& object)
{
    QString out;
    TComponentTextWriter writer(out);
    WriteObject(object, writer);
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// Reader

namespace {

// The classes of the ASCII characters for the scanning; every other character is classed by QChar.
class TAsciiClasses {
public:
    enum : uint8_t { Blank = 1, Space = 2, IdentStart = 4, IdentChar = 8, Digit = 16, Hex = 32 };
    constexpr TAsciiClasses()
    {
        for (int c = 0; c < 128; ++c) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            const bool digit = c >= '0' && c <= '9';
            const bool hex = digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            FClass[c] = uint8_t((c == ' ' || c == '\t' || c == '\r' || c == '\n' ? Blank : 0) |
                                (c == ' ' || c == '\t' ? Space : 0) | (letter || c == '_' ? IdentStart : 0) |
                                (letter || digit || c == '_' ? IdentChar : 0) | (digit ? Digit : 0) |
                                (hex ? Hex : 0));
        }
    }
    constexpr bool Is(char16_t c, uint8_t mask) const { return c < 128 && (FClass[c] & mask) != 0; }

private:
    uint8_t FClass[128] = {};
};

// A decimal integer with its sign: up to 18 digits converted here, anything else (more digits, digits of other
// scripts) as the library converts it, which refuses what does not fit.
bool DecimalToInt64(QStringView text, int64_t& value)
{
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    const bool negative = p < end && *p == u'-';
    if (p < end && (*p == u'-' || *p == u'+'))
        ++p;
    if (end - p >= 1 && end - p <= 18) {
        int64_t n = 0;
        for (; p < end && unsigned(*p - u'0') < 10; ++p)
            n = n * 10 + (*p - u'0');
        if (p == end) {
            value = negative ? -n : n;
            return true;
        }
    }
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

// Reads component text over the characters of one text; it keeps what it learns (the names met, the order they
// came in) for the block it reads and shares nothing with other readers.
class TParser {
public:
    TParser(const QString& text, qsizetype pos, const TComponentTextLimits& limits,
            const TChildObjectHandler* onChild = nullptr)
        : B(reinterpret_cast<const char16_t*>(text.constData())), E(B + text.size()),
          C(B + std::clamp<qsizetype>(pos, 0, text.size())), L(limits), OnChild(onChild)
    {
    }

    bool ReadObject(TStreamObject& object, int depth);
    bool AtEnd()
    {
        SkipBlanks();
        return C >= E;
    }
    qsizetype Pos() const { return C - B; }
    QString Error;

private:
    const char16_t* const B; // the text
    const char16_t* const E; // its end
    const char16_t* C;       // the next character to read
    const TComponentTextLimits& L;
    const TChildObjectHandler* OnChild;
    int Objects = 0;

    static constexpr TAsciiClasses Ascii{};
    static bool IsBlank(char16_t c) { return Ascii.Is(c, TAsciiClasses::Blank); }
    static bool IsSpace(char16_t c) { return Ascii.Is(c, TAsciiClasses::Space); }
    static bool IsHexDigit(char16_t c) { return Ascii.Is(c, TAsciiClasses::Hex); }
    static bool IsIdentStart(char16_t c)
    {
        return c < 128 ? Ascii.Is(c, TAsciiClasses::IdentStart) : QChar(c).isLetter();
    }
    static bool IsIdentChar(char16_t c)
    {
        return c < 128 ? Ascii.Is(c, TAsciiClasses::IdentChar) : QChar(c).isLetterOrNumber();
    }
    static bool IsDigit(char16_t c) { return c < 128 ? Ascii.Is(c, TAsciiClasses::Digit) : QChar(c).isDigit(); }

    bool Fail(const QString& message)
    {
        if (Error.isEmpty())
            Error = QStringLiteral("Line %1: %2").arg(1 + std::count(B, C, u'\n')).arg(message);
        return false;
    }
    void SkipBlanks()
    {
        while (C < E && IsBlank(*C))
            ++C;
    }
    void SkipSpacesOnLine()
    {
        while (C < E && IsSpace(*C))
            ++C;
    }
    // A key word, without regard to case; a word of another length is refused before any comparing.
    template <qsizetype N>
    static bool IsWord(const QString& word, const char (&key)[N])
    {
        return word.size() == N - 1 && word.compare(QLatin1StringView(key, N - 1), Qt::CaseInsensitive) == 0;
    }
    static uint32_t HashStep(uint32_t h, char16_t c) { return (h ^ c) * 16777619u; }
    static constexpr uint32_t HashStart = 2166136261u;

    // Names and identifiers repeat from object to object: each distinct one is kept once, at an index of FNames,
    // and shared. Objects of a class, and the items of a collection, name their properties in the same order
    // from one to the next: what followed each name the last time is noted, and tried first the next time.
    struct TName {
        QString Text;
        uint32_t Hash = 0;
        int Next = -1;       // as a property's name: the name that followed it
        int First = -1;      // as a class: its object's first property name; as a collection: its item's
        int Value = -1;      // as a property's name: the identifier it had as value
        qsizetype Room = 0;  // as a class or a collection: how many properties its object or item had
        qsizetype Items = 0; // as a collection: how many items it had
    };
    std::vector<TName> FNames;
    // The table that finds a name by its text: open addressed, kept at most half full.
    struct TSlot {
        uint32_t Hash = 0;
        int Name = -1; // -1 when the slot is free
    };
    std::vector<TSlot> FSlots;

    // Scans an identifier, with dots allowed between parts when dotted is set; its length, or -1 when there is
    // none or it is too long (the error is then noted). The hash of the text is taken on the way.
    qsizetype ScanIdent(bool dotted, bool sameLine, uint32_t& hash)
    {
        if (sameLine)
            SkipSpacesOnLine();
        else
            SkipBlanks();
        if (C >= E || !IsIdentStart(*C))
            return -1;
        const char16_t* const start = C;
        const char16_t* p = C;
        hash = HashStart;
        while (p < E) {
            const char16_t c = *p;
            if (!IsIdentChar(c) && !(dotted && c == u'.' && p + 1 < E && IsIdentStart(p[1])))
                break;
            hash = HashStep(hash, c);
            ++p;
        }
        C = p;
        if (C - start > L.MaxNameChars) {
            Fail(QStringLiteral("A name is longer than %1 characters.").arg(L.MaxNameChars));
            return -1;
        }
        return C - start;
    }
    // An identifier read and kept: the index of its name, or -1.
    int ReadName(bool dotted, bool sameLine = false)
    {
        uint32_t hash = 0;
        const qsizetype length = ScanIdent(dotted, sameLine, hash);
        return length < 0 ? -1 : Intern(C - length, length, hash);
    }
    // The text of a name, a null text for -1.
    QString NameText(int name) const { return name < 0 ? QString() : FNames[size_t(name)].Text; }
    // Whether length characters at a and at b are the same: compared four at a time where there are four.
    static bool SameChars(const char16_t* a, const char16_t* b, qsizetype length)
    {
        if (length < 4) {
            for (qsizetype i = 0; i < length; ++i)
                if (a[i] != b[i])
                    return false;
            return true;
        }
        const auto four = [](const char16_t* p) {
            uint64_t v;
            std::memcpy(&v, p, sizeof v);
            return v;
        };
        for (qsizetype i = 0; i + 4 < length; i += 4)
            if (four(a + i) != four(b + i))
                return false;
        return four(a + length - 4) == four(b + length - 4);
    }
    // When the text at the cursor (blanks skipped) is the dotted identifier name whole, as ReadName(true) would
    // read it there, the cursor moves past it and true is returned.
    bool TakeName(int name)
    {
        if (name < 0 || C >= E || !IsIdentStart(*C))
            return false;
        const QString& text = FNames[size_t(name)].Text;
        const qsizetype length = text.size();
        if (E - C < length)
            return false;
        if (!SameChars(C, reinterpret_cast<const char16_t*>(text.constData()), length))
            return false;
        const char16_t* const after = C + length;
        if (after < E && (IsIdentChar(*after) || (*after == u'.' && after + 1 < E && IsIdentStart(after[1]))))
            return false;
        C = after;
        return true;
    }
    // A dotted identifier: the name expected there when it stands there, else whatever stands there.
    int ReadExpectedName(int expected) { return TakeName(expected) ? expected : ReadName(true); }
    // The key word "item" (in any case) at the cursor is passed without being looked up.
    bool TakeItem()
    {
        if (E - C < 4 || L.MaxNameChars < 4 || (C[0] | 0x20) != u'i' || (C[1] | 0x20) != u't' ||
            (C[2] | 0x20) != u'e' || (C[3] | 0x20) != u'm' || (E - C > 4 && IsIdentChar(C[4])))
            return false;
        C += 4;
        return true;
    }
    int Intern(const char16_t* start, qsizetype length, uint32_t hash)
    {
        if (FSlots.empty()) {
            FSlots.resize(1024);
            FNames.reserve(256);
        }
        size_t mask = FSlots.size() - 1;
        size_t slot = hash & mask;
        for (; FSlots[slot].Name >= 0; slot = (slot + 1) & mask) {
            if (FSlots[slot].Hash != hash)
                continue;
            const QString& text = FNames[size_t(FSlots[slot].Name)].Text;
            if (text.size() == length && std::memcmp(text.constData(), start, size_t(length) * sizeof(char16_t)) == 0)
                return FSlots[slot].Name;
        }
        if (2 * (FNames.size() + 1) > FSlots.size()) {
            std::vector<TSlot> old(FSlots.size() * 2);
            old.swap(FSlots);
            mask = FSlots.size() - 1;
            for (const TSlot& s : old)
                if (s.Name >= 0) {
                    size_t to = s.Hash & mask;
                    while (FSlots[to].Name >= 0)
                        to = (to + 1) & mask;
                    FSlots[to] = s;
                }
            slot = hash & mask;
            while (FSlots[slot].Name >= 0)
                slot = (slot + 1) & mask;
        }
        const int name = int(FNames.size());
        FNames.push_back(TName{QString(reinterpret_cast<const QChar*>(start), length), hash});
        FSlots[slot] = TSlot{hash, name};
        return name;
    }
    bool Expect(QChar c)
    {
        SkipBlanks();
        if (C < E && *C == c.unicode()) {
            ++C;
            return true;
        }
        return Fail(QStringLiteral("'%1' expected.").arg(c));
    }
    bool PeekIs(char16_t c)
    {
        SkipBlanks();
        return C < E && *C == c;
    }
    // owner: the class of the object, or the collection of the item, whose properties these are (or -1).
    bool ReadProperties(TPropertyList& list, int depth, bool inItem, int owner, bool* endReached = nullptr);
    bool ReadValue(TStreamValue& v, int depth, int name);
    bool ReadString(QString& out);
    bool ReadNumber(TStreamValue& v);
};

bool TParser::ReadString(QString& out)
{
    out.clear();
    bool any = false;
    const qsizetype limit = qMin(L.MaxTextChars, L.MaxStringChars);
    for (;;) {
        SkipSpacesOnLine();
        if (C < E && *C == u'\'') {
            ++C;
            for (;;) {
                // A run of plain characters is taken whole.
                const char16_t* const run = C;
                while (C < E && *C != u'\'' && *C != u'\r' && *C != u'\n')
                    ++C;
                out += QStringView(run, C);
                if (C >= E || *C == u'\r' || *C == u'\n')
                    return Fail(QStringLiteral("Unterminated string."));
                if (C + 1 < E && C[1] == u'\'') {
                    out += u'\'';
                    C += 2;
                    continue;
                }
                ++C;
                break;
            }
            any = true;
        } else if (C < E && *C == u'#') {
            ++C;
            const char16_t* const start = C;
            while (C < E && IsDigit(*C) && C - start < 6)
                ++C;
            bool ok = false;
            const uint code = QStringView(start, C).toUInt(&ok);
            if (!ok || code > 0xFFFF)
                return Fail(QStringLiteral("Bad character code in a string."));
            out += QChar(static_cast<char16_t>(code));
            any = true;
        } else {
            break;
        }
        if (out.size() > limit)
            return Fail(QStringLiteral("A text is longer than %1 characters.").arg(limit));
    }
    return any ? true : Fail(QStringLiteral("String expected."));
}

bool TParser::ReadNumber(TStreamValue& v)
{
    const char16_t* const start = C;
    if (*C == u'$') {
        ++C;
        uint64_t n = 0;
        uint32_t hash = HashStep(HashStart, u'$');
        bool upper = true;
        for (; C < E && IsHexDigit(*C); ++C) {
            const char16_t c = *C;
            n = n * 16 + (c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10);
            upper = upper && !(c >= u'a' && c <= u'f');
            hash = HashStep(hash, c);
        }
        const qsizetype digits = C - start - 1;
        if (digits < 1 || digits > 16)
            return Fail(QStringLiteral("Bad hexadecimal number."));
        v.Kind = TStreamValueKind::Integer;
        v.Int = static_cast<int64_t>(n);
        // Colours repeat from control to control; the text as written (upper case) is kept once and shared.
        v.Text = upper ? FNames[size_t(Intern(start, C - start, hash))].Text : QStringView(start, C).toString().toUpper();
        return true;
    }
    if (*C == u'-' || *C == u'+')
        ++C;
    bool isFloat = false;
    while (C < E) {
        const char16_t c = *C;
        if (IsDigit(c)) {
            ++C;
        } else if (c == u'.' || c == u'e' || c == u'E') {
            isFloat = true;
            ++C;
            if ((c == u'e' || c == u'E') && C < E && (*C == u'-' || *C == u'+'))
                ++C;
        } else {
            break;
        }
    }
    const QStringView text(start, C);
    bool ok = false;
    if (!isFloat) {
        v.Kind = TStreamValueKind::Integer;
        ok = DecimalToInt64(text, v.Int);
    } else {
        v.Kind = TStreamValueKind::Float;
        v.Float = ParseDouble(text.toString(), &ok);
        ok = ok && std::isfinite(v.Float);
    }
    return ok ? true : Fail(QStringLiteral("Bad number '%1'.").arg(text));
}

// name: the property's name, whose identifier the last time is tried first.
bool TParser::ReadValue(TStreamValue& v, int depth, int name)
{
    SkipSpacesOnLine();
    if (C >= E)
        return Fail(QStringLiteral("Value expected."));
    const char16_t c = *C;
    if (c == u'\'' || c == u'#') {
        v.Kind = TStreamValueKind::String;
        return ReadString(v.Text);
    }
    if (IsDigit(c) || c == u'-' || c == u'+' || c == u'$')
        return ReadNumber(v);
    if (c == u'[') {
        ++C;
        v.Kind = TStreamValueKind::Set;
        if (PeekIs(u']')) {
            ++C;
            return true;
        }
        for (;;) {
            const int item = ReadName(false);
            if (item < 0)
                return Fail(QStringLiteral("Set element expected."));
            v.Items.append(FNames[size_t(item)].Text);
            if (PeekIs(u',')) {
                ++C;
                continue;
            }
            return Expect(u']');
        }
    }
    if (c == u'{') {
        ++C;
        v.Kind = TStreamValueKind::Binary;
        QByteArray hex;
        for (;;) {
            SkipBlanks();
            if (C >= E)
                return Fail(QStringLiteral("Unterminated binary data."));
            if (*C == u'}') {
                ++C;
                break;
            }
            if (!IsHexDigit(*C))
                return Fail(QStringLiteral("Bad binary data."));
            hex.append(char(*C));
            ++C;
            if (hex.size() > L.MaxTextChars)
                return Fail(QStringLiteral("Binary data too long."));
        }
        if (hex.size() % 2 != 0)
            return Fail(QStringLiteral("Binary data has an odd number of digits."));
        v.Bytes = QByteArray::fromHex(hex);
        return true;
    }
    if (c == u'<') {
        ++C;
        v.Kind = TStreamValueKind::Collection;
        if (depth + 1 > L.MaxDepth)
            return Fail(QStringLiteral("Nesting too deep."));
        v.Collection.reserve(std::min<qsizetype>(FNames[size_t(name)].Items, 64));
        for (;;) {
            if (PeekIs(u'>')) {
                ++C;
                FNames[size_t(name)].Items = v.Collection.size();
                return true;
            }
            if (!TakeItem()) {
                const int word = ReadName(false);
                if (word < 0 || !IsWord(FNames[size_t(word)].Text, "item"))
                    return Fail(QStringLiteral("'item' expected."));
            }
            // Read in place: a collection that fails is given up whole.
            TStreamItem& item = v.Collection.emplaceBack();
            if (!ReadProperties(item.Properties, depth + 1, true, name))
                return false;
            if (++Objects > L.MaxObjects)
                return Fail(QStringLiteral("Too many items."));
        }
    }
    if (IsIdentStart(c)) {
        v.Kind = TStreamValueKind::Identifier;
        const int ident = ReadExpectedName(FNames[size_t(name)].Value);
        FNames[size_t(name)].Value = ident;
        v.Text = NameText(ident);
        return true;
    }
    return Fail(QStringLiteral("Unexpected character '%1'.").arg(QChar(c)));
}

// Reads "Name = value" lines up to "end" (which is consumed); in an object nested objects stop the list.
bool TParser::ReadProperties(TPropertyList& list, int depth, bool inItem, int owner, bool* endReached)
{
    if (endReached)
        *endReached = false;
    int previous = -1;
    for (;;) {
        SkipBlanks();
        const char16_t* const save = C;
        const int expected = previous >= 0 ? FNames[size_t(previous)].Next
                                           : owner >= 0 ? FNames[size_t(owner)].First : -1;
        const int name = ReadExpectedName(expected);
        if (name < 0)
            return Fail(C >= E ? QStringLiteral("Unexpected end of text; 'end' expected.")
                               : QStringLiteral("Property name expected."));
        if (name != expected) {
            if (previous >= 0)
                FNames[size_t(previous)].Next = name;
            else if (owner >= 0)
                FNames[size_t(owner)].First = name;
        }
        previous = name;
        if (IsWord(FNames[size_t(name)].Text, "end") && !PeekIs(u'=')) {
            if (endReached)
                *endReached = true;
            break;
        }
        if (!PeekIs(u'=')) {
            if (!inItem && (IsWord(FNames[size_t(name)].Text, "object") ||
                            IsWord(FNames[size_t(name)].Text, "inherited") ||
                            IsWord(FNames[size_t(name)].Text, "inline"))) {
                C = save;
                break;
            }
            return Fail(QStringLiteral("'=' expected after %1.").arg(FNames[size_t(name)].Text));
        }
        ++C;
        // Read in place: a list that fails is given up whole. Objects, and items, that follow each other are
        // mostly alike: room is made for as many properties as the last one of the class or collection had.
        if (list.Items.isEmpty()) {
            const qsizetype room = owner >= 0 ? FNames[size_t(owner)].Room : 0;
            list.Items.reserve(room > 0 ? room : inItem ? 2 : 64);
        }
        TStreamProperty& prop = list.Items.emplaceBack();
        prop.Name = NameText(name);
        if (!ReadValue(prop.Value, depth, name))
            return false;
    }
    if (owner >= 0)
        FNames[size_t(owner)].Room = inItem ? std::clamp<qsizetype>(list.Items.size(), 1, 64)
                                            : std::clamp<qsizetype>(list.Items.size(), 16, 256);
    return true;
}

bool TParser::ReadObject(TStreamObject& object, int depth)
{
    if (depth > L.MaxDepth)
        return Fail(QStringLiteral("Nesting too deep."));
    if (++Objects > L.MaxObjects)
        return Fail(QStringLiteral("Too many objects."));
    const QString word = NameText(ReadName(false));
    if (!IsWord(word, "object") &&
        !IsWord(word, "inherited") &&
        !IsWord(word, "inline"))
        return Fail(QStringLiteral("'object' expected."));
    // An object's name is its own: it is kept only when it proves not to be the class.
    uint32_t hash = 0;
    const qsizetype firstLength = ScanIdent(false, true, hash);
    const char16_t* const first = C - std::max<qsizetype>(firstLength, 0);
    SkipSpacesOnLine();
    if (firstLength < 0 && !(C < E && *C == u':'))
        return Fail(QStringLiteral("Class name expected."));
    int className = -1;
    if (C < E && *C == u':') {
        if (firstLength >= 0)
            object.Name = QString(reinterpret_cast<const QChar*>(first), firstLength);
        ++C;
        className = ReadName(false, true);
        if (className < 0)
            return Fail(QStringLiteral("Class name expected."));
    } else {
        className = Intern(first, firstLength, hash);
    }
    object.ClassName = FNames[size_t(className)].Text;
    bool ended = false;
    if (!ReadProperties(object.Properties, depth, false, className, &ended))
        return false;
    while (!ended) {
        SkipBlanks();
        const char16_t* const save = C;
        const QString next = NameText(ReadName(false));
        if (IsWord(next, "end"))
            break;
        if (next.isEmpty())
            return Fail(QStringLiteral("Unexpected end of text; 'end' expected."));
        C = save;
        TStreamObject child;
        if (!ReadObject(child, depth + 1))
            return false;
        if (depth == 0 && OnChild && *OnChild)
            (*OnChild)(object, std::move(child));
        else
            object.Children.append(std::move(child));
    }
    return true;
}

} // namespace

bool ReadComponentText(const QString& text, qsizetype& pos, TStreamObject& object, QString* error,
                       const TComponentTextLimits& limits, const TChildObjectHandler& onChild)
{
    object = TStreamObject();
    if (text.size() > limits.MaxTextChars) {
        if (error)
            *error = QStringLiteral("The component text is too large.");
        return false;
    }
    TParser parser(text, pos, limits, &onChild);
    // A failure noted on a path that went on (a name that was too long) still fails the block.
    if (!parser.ReadObject(object, 0) || !parser.Error.isEmpty()) {
        if (error)
            *error = parser.Error;
        object = TStreamObject();
        return false;
    }
    pos = parser.Pos();
    return true;
}

bool ReadComponentText(const QString& text, qsizetype& pos, TStreamObject& object, QString* error,
                       const TComponentTextLimits& limits)
{
    return ReadComponentText(text, pos, object, error, limits, TChildObjectHandler());
}

bool ReadComponentTexts(const QString& text, QList<TStreamObject>& objects, QString* error, int maxBlocks,
                        const TComponentTextLimits& limits)
{
    objects.clear();
    qsizetype pos = 0;
    for (;;) {
        if (maxBlocks >= 0 && objects.size() >= maxBlocks)
            return true;
        TParser probe(text, pos, limits);
        if (probe.AtEnd())
            return true;
        TStreamObject object;
        if (!ReadComponentText(text, pos, object, error, limits))
            return false;
        objects.append(std::move(object));
    }
}
