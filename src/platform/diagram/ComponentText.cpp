#include "platform/diagram/ComponentText.h"

#include "platform/Rounding.h"
#include "platform/TextCodec.h"
#include "platform/diagram/ColorText.h"

#include <QVarLengthArray>

#include <bit>
#include <cmath>
#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>
#include <string_view>
#include <unordered_map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// in 8 bits is all ASCII here. The key is the low bits of the name's NameKeyHash.
template <class View>
Q_ALWAYS_INLINE uint32_t NameKeyHash(View name)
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
    return h;
}

template <class View>
Q_ALWAYS_INLINE uint32_t NameKey(View name, uint32_t count)
{
    return NameKeyHash(name) & (count - 1);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Typed reader

void TRawStore::Clear()
{
    for (std::vector<TRawProperty>& level : Levels)
        level.clear();
    for (std::vector<TRawRange>& items : Items)
        items.clear();
    Texts.clear();
    Values.clear();
}

TPropertyReader::TPropertyReader(const TRawObject& object)
    : TPropertyReader(*object.Store, 0, TRawRange{0, qsizetype(object.Store->Levels.empty() ? 0 : object.Store->Levels[0].size())})
{
}

TPropertyReader::TPropertyReader(const TRawStore& store, int level, TRawRange range)
    : FRaw(store.Levels.empty() ? nullptr : store.Levels[size_t(level)].data() + range.Begin), FStore(&store),
      FLevel(level), FCount(range.End - range.Begin)
{
}

TPropertyReader TCollectionItems::Item(qsizetype i) const
{
    if (FList)
        return TPropertyReader((*FList)[i].Properties);
    return TPropertyReader(*FStore, FLevel, FStore->Items[size_t(FLevel)][size_t(FFirst + i)]);
}

QStringView TPropertyReader::TFound::Text() const
{
    return Value ? QStringView(Value->Text) : Raw->Index >= 0 ? QStringView() : Raw->Text;
}

void TPropertyReader::Survey()
{
    FSurveyed = true;
    const qsizetype n = FCount;
    if (n <= ScannedUpTo) {
        for (qsizetype i = 1; i < n && !FRepeats; ++i)
            for (qsizetype j = 0; j < i && !FRepeats; ++j)
                FRepeats = SameName(NameAt(j), NameAt(i));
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
            const QStringView name = NameAt(i);
            // A raw property's name brings its key.
            const uint32_t key = FRaw ? FRaw[i].NameKeyHash & (FKeyCount - 1) : NameKey(name, FKeyCount);
            uint64_t& bits = FKeyBits[key / 64];
            const uint64_t bit = uint64_t(1) << (key % 64);
            if ((bits & bit) && !FRepeats) {
                for (qsizetype j = 0; j < i; ++j)
                    if (FKeys[j] == key && SameName(NameAt(j), name))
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
        size_t slot = FoldedNameHash(NameAt(i)) & (tableSize - 1);
        for (; FIndex[slot] != 0; slot = (slot + 1) & (tableSize - 1))
            if (!FRepeats && SameName(NameAt(FIndex[slot] - 1), NameAt(i)))
                FRepeats = true;
        FIndex[slot] = static_cast<int>(i) + 1;
    }
}

template <class View>
qsizetype TPropertyReader::LookUp(View name)
{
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
    if (FCount <= ScannedUpTo) {
        for (qsizetype i = 0; i < FCount; ++i) {
            if (SameName(NameAt(i), name)) {
                FNext = i + 1;
                return i;
            }
        }
        return -1;
    }
    const uint32_t key = NameKey(name, FKeyCount);
    if (!(FKeyBits[key / 64] & (uint64_t(1) << (key % 64))))
        return -1;
    for (qsizetype i = 0; i < FCount; ++i) {
        if (FKeys[i] == key && SameName(NameAt(i), name)) {
            FNext = i + 1;
            return i;
        }
    }
    return -1;
}

qsizetype TPropertyReader::LookUpIndexed(QStringView name)
{
    const size_t mask = FIndex.size() - 1;
    for (size_t slot = FoldedNameHash(name) & mask; FIndex[slot] != 0; slot = (slot + 1) & mask) {
        const qsizetype i = FIndex[slot] - 1;
        if (SameName(NameAt(i), name)) {
            FNext = i + 1;
            return i;
        }
    }
    return -1;
}

namespace {

// Whether a name holds exactly the characters of stored (which is as long): an 8-bit name only where they are
// ASCII. Compared eight at a time, with wide compares where the machine has them. A false answer says nothing:
// the names may still be equal without regard to case.
template <class View>
Q_ALWAYS_INLINE bool SameUnitsExactly(QStringView stored, View name)
{
    const qsizetype n = stored.size();
    const auto* a = reinterpret_cast<const char16_t*>(stored.data());
    if constexpr (std::is_same_v<View, QStringView>) {
        return std::memcmp(a, name.data(), size_t(n) * sizeof(char16_t)) == 0;
    } else {
        const char* b = reinterpret_cast<const char*>(name.data());
#if defined(__SSE2__)
        if (n >= 8) {
            const auto eight = [a, b](qsizetype i) {
                const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + i));
                const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
                const __m128i same = _mm_cmpeq_epi16(_mm_unpacklo_epi8(bytes, _mm_setzero_si128()), units);
                return _mm_movemask_epi8(same) == 0xFFFF && _mm_movemask_epi8(bytes) == 0;
            };
            for (qsizetype i = 0; i + 8 < n; i += 8)
                if (!eight(i))
                    return false;
            return eight(n - 8);
        }
#endif
        for (qsizetype i = 0; i < n; ++i)
            if (static_cast<unsigned char>(b[i]) >= 0x80 || a[i] != static_cast<unsigned char>(b[i]))
                return false;
        return true;
    }
}

} // namespace

template <class View>
qsizetype TPropertyReader::FindName(View name)
{
    if (!FSurveyed)
        Survey();
    // The property after the last one found, most often written with the same letters as it is asked for.
    if (!FRepeats && FNext < FCount) {
        const QStringView next = NameAt(FNext);
        if (next.size() == name.size() && (SameUnitsExactly(next, name) || SameNameOfLength(next, name)))
            return FNext++;
    }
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

Q_ALWAYS_INLINE qsizetype TPropertyReader::Find(QAnyStringView anyName)
{
    return anyName.visit([this](auto view) { return FindName(view); });
}

Q_ALWAYS_INLINE std::optional<TPropertyReader::TFound> TPropertyReader::FindValue(QAnyStringView name)
{
    const qsizetype i = Find(name);
    if (i < 0)
        return std::nullopt;
    if (FRaw)
        return TFound{FRaw[i].Kind, nullptr, &FRaw[i]};
    return TFound{FItems[i].Value.Kind, &FItems[i].Value, nullptr};
}

const TStreamValue& TPropertyReader::Whole(const TFound& found) const
{
    return found.Value ? *found.Value : FStore->Values[size_t(found.Raw->Index)];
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

template <class Fits>
Q_ALWAYS_INLINE std::optional<TPropertyReader::TFound> TPropertyReader::Get(QAnyStringView name, const char* what,
                                                                            Fits fits)
{
    const std::optional<TFound> v = FindValue(name);
    if (v && !fits(v->Kind)) {
        FailNotA(*this, name, what);
        return std::nullopt;
    }
    return v;
}

bool TPropertyReader::Int64(QAnyStringView name, int64_t& value)
{
    const auto v = Get(name, "an integer", [](TStreamValueKind k) { return k == TStreamValueKind::Integer; });
    if (v)
        value = v->Int();
    return v.has_value();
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
    const auto v = Get(name, "a number", [](TStreamValueKind k) {
        return k == TStreamValueKind::Integer || k == TStreamValueKind::Float;
    });
    if (v)
        value = v->Kind == TStreamValueKind::Integer ? static_cast<double>(v->Int()) : v->Float();
    return v.has_value();
}

bool TPropertyReader::Bool(QAnyStringView name, bool& value)
{
    const auto v = FindValue(name);
    if (!v)
        return false;
    const auto is = [&v](QLatin1StringView word) {
        return v->Kind == TStreamValueKind::Identifier && SameName(v->Text(), word);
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
    const auto v = Get(name, "an identifier", [](TStreamValueKind k) { return k == TStreamValueKind::Identifier; });
    if (v)
        value = v->Value ? v->Value->Text : v->Raw->Text.toString();
    return v.has_value();
}

bool TPropertyReader::String(QAnyStringView name, QString& value)
{
    const auto v = Get(name, "a string", [](TStreamValueKind k) { return k == TStreamValueKind::String; });
    if (!v)
        return false;
    if (v->Value)
        value = v->Value->Text;
    else if (v->Raw->Index >= 0)
        value = FStore->Texts[size_t(v->Raw->Index)];
    else // an empty string reads as the null text, as a property list holds it
        value = v->Raw->Text.isEmpty() ? QString() : v->Raw->Text.toString();
    return true;
}

bool TPropertyReader::Color(QAnyStringView name, uint32_t& value)
{
    // The identifier is looked up once: its check and its value are the same reading.
    const auto v = FindValue(name);
    if (!v)
        return false;
    bool ok = false;
    uint32_t color = 0;
    if (v->Kind == TStreamValueKind::Integer) {
        ok = v->Int() >= INT32_MIN && v->Int() <= static_cast<int64_t>(UINT32_MAX);
        color = static_cast<uint32_t>(v->Int());
    } else if (v->Kind == TStreamValueKind::Identifier) {
        color = TextToColor(v->Text(), &ok);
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
    const auto v = Get(name, "a set", [](TStreamValueKind k) { return k == TStreamValueKind::Set; });
    if (v)
        value = Whole(*v).Items;
    return v.has_value();
}

bool TPropertyReader::Binary(QAnyStringView name, QByteArray& value)
{
    const auto v = Get(name, "binary data", [](TStreamValueKind k) { return k == TStreamValueKind::Binary; });
    if (v)
        value = Whole(*v).Bytes;
    return v.has_value();
}

std::optional<TCollectionItems> TPropertyReader::Collection(QAnyStringView name)
{
    const auto v = Get(name, "a collection", [](TStreamValueKind k) { return k == TStreamValueKind::Collection; });
    if (!v)
        return std::nullopt;
    TCollectionItems items;
    if (v->Value) {
        items.FList = &v->Value->Collection;
    } else {
        items.FStore = FStore;
        items.FLevel = FLevel + 1;
        items.FFirst = v->Raw->Index;
        items.FCount = v->Raw->Count;
    }
    return items;
}

bool TPropertyReader::Enum(QAnyStringView name, const QStringList& names, int& value)
{
    const auto v = FindValue(name);
    if (!v)
        return false;
    if (v->Kind == TStreamValueKind::Identifier) {
        // Names of another length never match (case folding keeps the length).
        const QStringView text = v->Text();
        for (int i = 0; i < names.size(); ++i) {
            if (SameName(names[i], text)) {
                value = i;
                return true;
            }
        }
    } else if (v->Kind == TStreamValueKind::Integer && v->Int() >= 0 && v->Int() < names.size()) {
        value = static_cast<int>(v->Int());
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

} // namespace

// Names and identifiers repeat from object to object: each distinct one is kept once, at an index of Names, and
// shared. Objects of a class, and the items of a collection, name their properties in the same order from one to
// the next: what followed each name the last time is noted, and tried first the next time.
struct TComponentTextNames::TTable {
    struct TName {
        QString Text;
        uint32_t Hash = 0;
        uint32_t KeyHash = 0; // as a property's name: its NameKeyHash
        int Next = -1;       // as a property's name: the name that followed it
        int First = -1;      // as a class: its object's first property name; as a collection: its item's
        int Value = -1;      // as a property's name: the identifier it had as value
        qsizetype Room = 0;  // as a class or a collection: how many properties its object or item had
        qsizetype Items = 0; // as a collection: how many items it had
    };
    std::vector<TName> Names;
    // The table that finds a name by its text: open addressed, kept at most half full.
    struct TSlot {
        uint32_t Hash = 0;
        int Name = -1; // -1 when the slot is free
    };
    std::vector<TSlot> Slots;
};

TComponentTextNames::TComponentTextNames() : FTable(std::make_unique<TTable>()) {}

TComponentTextNames::~TComponentTextNames() = default;

namespace {

// Reads component text over the characters of one text; what it learns (the names met, the order they came in)
// it keeps for the block it reads, or in the names the caller gives it, for the blocks read with them.
class TParser {
public:
    TParser(const QString& text, qsizetype pos, const TComponentTextLimits& limits,
            const TChildObjectHandler* onChild = nullptr, TComponentTextNames* names = nullptr)
        : B(reinterpret_cast<const char16_t*>(text.constData())), E(B + text.size()),
          C(B + std::clamp<qsizetype>(pos, 0, text.size())), L(limits), OnChild(onChild),
          FNames((names ? *names : FOwnNames).Table().Names), FSlots((names ? *names : FOwnNames).Table().Slots)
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
    Q_ALWAYS_INLINE void SkipBlanks()
    {
#if defined(__SSE2__)
        // Eight characters are looked at a time: the line break and indent before a name are passed at once,
        // whatever their length, rather than through a branch for each character.
        const __m128i space = _mm_set1_epi16(' '), tab = _mm_set1_epi16('\t');
        const __m128i cr = _mm_set1_epi16('\r'), lf = _mm_set1_epi16('\n');
        while (E - C >= 8) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(C));
            const __m128i blank = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(x, space), _mm_cmpeq_epi16(x, tab)),
                                               _mm_or_si128(_mm_cmpeq_epi16(x, cr), _mm_cmpeq_epi16(x, lf)));
            const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
            if (other != 0) {
                C += std::countr_zero(other) / 2;
                return;
            }
            C += 8;
        }
#endif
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
        return SameName(word, QLatin1StringView(key, N - 1));
    }
    static uint32_t HashStep(uint32_t h, char16_t c) { return (h ^ c) * 16777619u; }
    static constexpr uint32_t HashStart = 2166136261u;

    using TName = TComponentTextNames::TTable::TName;
    using TSlot = TComponentTextNames::TTable::TSlot;
    TComponentTextNames FOwnNames; // when the caller keeps none
    std::vector<TName>& FNames;
    std::vector<TSlot>& FSlots;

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
    // Whether length characters at a and at b are the same: compared four or eight at a time where there are as
    // many.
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
#if defined(__SSE2__)
        // Names are mostly longer than four: eight at a time, the last eight overlapping the ones before.
        if (length >= 8) {
            const auto eight = [a, b](qsizetype i) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
                const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
                return _mm_movemask_epi8(_mm_cmpeq_epi16(x, y)) == 0xFFFF;
            };
            for (qsizetype i = 0; i + 8 < length; i += 8)
                if (!eight(i))
                    return false;
            return eight(length - 8);
        }
        return four(a) == four(b) && four(a + length - 4) == four(b + length - 4);
#else
        for (qsizetype i = 0; i + 4 < length; i += 4)
            if (four(a + i) != four(b + i))
                return false;
        return four(a + length - 4) == four(b + length - 4);
#endif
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
    // The key word "item" (in any case), looked up when it is not plainly there.
    bool TakeItemWord()
    {
        if (TakeItem())
            return true;
        const int word = ReadName(false);
        return word >= 0 && IsWord(FNames[size_t(word)].Text, "item");
    }
    // The identifier that is the value of the property name: the one it had the last time is tried first.
    int ReadIdentValue(int name)
    {
        const int ident = ReadExpectedName(FNames[size_t(name)].Value);
        FNames[size_t(name)].Value = ident;
        return ident;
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
        const QStringView text(start, length);
        FNames.push_back(TName{text.toString(), hash, NameKeyHash(text)});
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
    // A child of the block read raw into the store, for the child handler: one level of lists of the store.
    struct TRawList {
        int Level;
    };
    TRawStore FRaw;
    std::vector<TRawProperty>& RawLevel(int level)
    {
        if (FRaw.Levels.size() <= size_t(level)) {
            FRaw.Levels.resize(size_t(level) + 1);
            FRaw.Items.resize(size_t(level) + 1);
        }
        return FRaw.Levels[size_t(level)];
    }
    static bool IsEmpty(const TPropertyList& list) { return list.Items.isEmpty(); }
    bool IsEmpty(TRawList) const { return false; }
    static qsizetype SizeOf(const TPropertyList& list) { return list.Items.size(); }
    static void Reserve(TPropertyList& list, qsizetype room) { list.Items.reserve(room); }
    static void Reserve(TRawList, qsizetype) {}
    // Reads the value of the property name into the list.
    bool ReadPropertyValue(TPropertyList& list, int name, int depth)
    {
        TStreamProperty& prop = list.Items.emplaceBack();
        prop.Name = NameText(name);
        return ReadValue(prop.Value, depth, name);
    }
    bool ReadPropertyValue(TRawList list, int name, int depth);
    qsizetype SizeOf(TRawList list) const { return qsizetype(FRaw.Levels[size_t(list.Level)].size()); }

    // owner: the class of the object, or the collection of the item, whose properties these are (or -1).
    template <class List>
    bool ReadProperties(List& list, int depth, bool inItem, int owner, bool* endReached = nullptr);
    bool ReadValue(TStreamValue& v, int depth, int name);
    bool ReadString(QString& out);
    // A string written as one quoted piece, and not too long, is passed over and its characters returned; false
    // (the cursor left where it was) for any other form.
    bool TakeOnePieceString(QStringView& text);
    // A number: its kind and value; a hexadecimal one's text (upper case) in hexText when given.
    bool ReadNumber(TStreamValueKind& kind, int64_t& integer, double& real, QString* hexText);
    // An object's head ("object Name: Class"): its name (kept only when given apart from the class) and class.
    bool ReadObjectHead(int depth, QString& objectName, int& className);
    // The objects an object holds, up to its "end"; readOne reads each.
    template <class ReadOne>
    bool ReadChildren(const ReadOne& readOne);
    bool ReadRawObject(TRawObject& object, int depth);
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

bool TParser::ReadNumber(TStreamValueKind& kind, int64_t& integer, double& real, QString* hexText)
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
        kind = TStreamValueKind::Integer;
        integer = static_cast<int64_t>(n);
        // Colours repeat from control to control; the text as written (upper case) is kept once and shared.
        if (hexText)
            *hexText = upper ? FNames[size_t(Intern(start, C - start, hash))].Text : QStringView(start, C).toString().toUpper();
        return true;
    }
    {
        // Most numbers are short decimal integers: read in one pass when the digits end the number.
        const char16_t* p = C;
        const bool negative = *p == u'-';
        if (*p == u'-' || *p == u'+')
            ++p;
        const char16_t* const digits = p;
        int64_t n = 0;
        for (; p < E && p - digits < 18 && unsigned(*p - u'0') < 10; ++p)
            n = n * 10 + (*p - u'0');
        if (p > digits && (p >= E || !(IsDigit(*p) || *p == u'.' || *p == u'e' || *p == u'E'))) {
            C = p;
            kind = TStreamValueKind::Integer;
            integer = negative ? -n : n;
            return true;
        }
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
        kind = TStreamValueKind::Integer;
        ok = DecimalToInt64(text, integer);
    } else {
        kind = TStreamValueKind::Float;
        real = ParseDouble(text.toString(), &ok);
        ok = ok && std::isfinite(real);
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
        return ReadNumber(v.Kind, v.Int, v.Float, &v.Text);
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
            if (!TakeItemWord())
                return Fail(QStringLiteral("'item' expected."));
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
        const int ident = ReadIdentValue(name);
        v.Text = NameText(ident);
        return true;
    }
    return Fail(QStringLiteral("Unexpected character '%1'.").arg(QChar(c)));
}

// Reads "Name = value" lines up to "end" (which is consumed); in an object nested objects stop the list.
template <class List>
bool TParser::ReadProperties(List& list, int depth, bool inItem, int owner, bool* endReached)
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
        if (IsEmpty(list)) {
            const qsizetype room = owner >= 0 ? FNames[size_t(owner)].Room : 0;
            Reserve(list, room > 0 ? room : inItem ? 2 : 64);
        }
        if (!ReadPropertyValue(list, name, depth))
            return false;
    }
    if (owner >= 0)
        FNames[size_t(owner)].Room = inItem ? std::clamp<qsizetype>(SizeOf(list), 1, 64)
                                            : std::clamp<qsizetype>(SizeOf(list), 16, 256);
    return true;
}

bool TParser::TakeOnePieceString(QStringView& text)
{
    if (C >= E || *C != u'\'')
        return false;
    const char16_t* const run = C + 1;
    const char16_t* p = run;
    while (p < E && *p != u'\'' && *p != u'\r' && *p != u'\n')
        ++p;
    if (p >= E || *p != u'\'' || (p + 1 < E && p[1] == u'\''))
        return false;
    // What follows on the line must not continue the string.
    const char16_t* after = p + 1;
    while (after < E && IsSpace(*after))
        ++after;
    if (after < E && (*after == u'\'' || *after == u'#'))
        return false;
    if (p - run > qMin(L.MaxTextChars, L.MaxStringChars))
        return false; // read whole, to fail as it does
    text = QStringView(run, p);
    C = after;
    return true;
}

// As ReadValue, into a raw property: numbers, identifiers and one-piece strings are kept as they stand; other
// strings, sets and binary data are read whole into the store, a collection's items into the next level.
bool TParser::ReadPropertyValue(TRawList list, int name, int depth)
{
    std::vector<TRawProperty>& props = FRaw.Levels[size_t(list.Level)]; // made when the list was opened
    props.emplace_back();
    TRawProperty& p = props.back(); // deeper levels grow below, never this one
    p.Name = QStringView(FNames[size_t(name)].Text);
    p.NameKeyHash = FNames[size_t(name)].KeyHash;
    SkipSpacesOnLine();
    if (C >= E)
        return Fail(QStringLiteral("Value expected."));
    const char16_t c = *C;
    if (c == u'\'' || c == u'#') {
        p.Kind = TStreamValueKind::String;
        if (TakeOnePieceString(p.Text))
            return true;
        p.Index = int(FRaw.Texts.size());
        return ReadString(FRaw.Texts.emplace_back());
    }
    if (IsDigit(c) || c == u'-' || c == u'+' || c == u'$')
        return ReadNumber(p.Kind, p.Int, p.Float, nullptr);
    if (IsIdentStart(c)) {
        p.Kind = TStreamValueKind::Identifier;
        const int ident = ReadIdentValue(name);
        if (ident >= 0)
            p.Text = QStringView(FNames[size_t(ident)].Text);
        return true;
    }
    if (c == u'<') {
        ++C;
        p.Kind = TStreamValueKind::Collection;
        if (depth + 1 > L.MaxDepth)
            return Fail(QStringLiteral("Nesting too deep."));
        // The levels may grow while an item is read: they are looked up afresh each time.
        const TRawList itemList{list.Level + 1};
        RawLevel(itemList.Level);
        const auto items = [this, &itemList]() -> std::vector<TRawRange>& { return FRaw.Items[size_t(itemList.Level)]; };
        p.Index = int(items().size());
        for (;;) {
            if (PeekIs(u'>')) {
                ++C;
                p.Count = int(items().size()) - p.Index;
                FNames[size_t(name)].Items = p.Count;
                return true;
            }
            if (!TakeItemWord())
                return Fail(QStringLiteral("'item' expected."));
            const qsizetype begin = SizeOf(itemList);
            if (!ReadProperties(itemList, depth + 1, true, name))
                return false;
            items().push_back(TRawRange{begin, SizeOf(itemList)});
            if (++Objects > L.MaxObjects)
                return Fail(QStringLiteral("Too many items."));
        }
    }
    // Sets and binary data are rare: read as a property list reads them.
    p.Index = int(FRaw.Values.size());
    TStreamValue& v = FRaw.Values.emplace_back();
    const bool ok = ReadValue(v, depth, name);
    p.Kind = v.Kind;
    return ok;
}

bool TParser::ReadObjectHead(int depth, QString& objectName, int& className)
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
    if (C < E && *C == u':') {
        if (firstLength >= 0)
            objectName = QString(reinterpret_cast<const QChar*>(first), firstLength);
        ++C;
        className = ReadName(false, true);
        if (className < 0)
            return Fail(QStringLiteral("Class name expected."));
    } else {
        className = Intern(first, firstLength, hash);
    }
    return true;
}

template <class ReadOne>
bool TParser::ReadChildren(const ReadOne& readOne)
{
    for (;;) {
        SkipBlanks();
        const char16_t* const save = C;
        const QString next = NameText(ReadName(false));
        if (IsWord(next, "end"))
            return true;
        if (next.isEmpty())
            return Fail(QStringLiteral("Unexpected end of text; 'end' expected."));
        C = save;
        if (!readOne())
            return false;
    }
}

bool TParser::ReadObject(TStreamObject& object, int depth)
{
    int className = -1;
    if (!ReadObjectHead(depth, object.Name, className))
        return false;
    object.ClassName = FNames[size_t(className)].Text;
    bool ended = false;
    if (!ReadProperties(object.Properties, depth, false, className, &ended))
        return false;
    if (ended)
        return true;
    if (depth == 0 && OnChild && *OnChild) {
        // The block's children are read raw and handed on one at a time.
        return ReadChildren([&] {
            TRawObject child;
            if (!ReadRawObject(child, depth + 1))
                return false;
            (*OnChild)(object, child);
            return true;
        });
    }
    return ReadChildren([&] {
        TStreamObject child;
        if (!ReadObject(child, depth + 1))
            return false;
        object.Children.append(std::move(child));
        return true;
    });
}

bool TParser::ReadRawObject(TRawObject& object, int depth)
{
    FRaw.Clear();
    int className = -1;
    if (!ReadObjectHead(depth, object.Name, className))
        return false;
    object.ClassName = FNames[size_t(className)].Text;
    object.Store = &FRaw;
    RawLevel(0);
    bool ended = false;
    TRawList list{0};
    if (!ReadProperties(list, depth, false, className, &ended))
        return false;
    if (ended)
        return true;
    // Objects inside a control are read (the text must be sound) and only noted.
    return ReadChildren([&] {
        TStreamObject child;
        if (!ReadObject(child, depth + 1))
            return false;
        object.HasChildren = true;
        return true;
    });
}

} // namespace

bool ReadComponentText(const QString& text, qsizetype& pos, TStreamObject& object, QString* error,
                       const TComponentTextLimits& limits, const TChildObjectHandler& onChild,
                       TComponentTextNames* names)
{
    object = TStreamObject();
    if (text.size() > limits.MaxTextChars) {
        if (error)
            *error = QStringLiteral("The component text is too large.");
        return false;
    }
    TParser parser(text, pos, limits, &onChild, names);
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
