/*
 * Derives the names of object kinds from their component classes and answers questions about kinds
 * and sets of them. NamesOf builds the names once, from ObjectKindInfo and two lists of
 * exceptions, and the name and length functions read them there. The predicates rest on fixed
 * lists of numbers instead, so a new kind must be entered in them by hand.
 */
#include "emit/ObjectKinds.h"

#include "emit/ObjectKindTable.h"

#include <array>

namespace {

// Type and list names that do not follow the rules ("T" + kind name; kind name + "s").
const char* TypeNameException(int kind)
{
    switch (kind) {
    case 3: return "TButton_Round";
    case 4: return "TCButton_Round";
    case 15: return "TBox_Round";
    case 16: return "TCBox_Round";
    case 31: return "TEveScrollbar";
    default: return nullptr;
    }
}

const char* ListNameException(int kind)
{
    switch (kind) {
    case 3: return "Buttons_Round";
    case 4: return "CButtons_Round";
    case 13: return "Boxes";
    case 14: return "CBoxes";
    case 15: return "Boxes_Round";
    case 16: return "CBoxes_Round";
    case 21: return "CheckBoxes";
    case 28: return "EveKeys";
    case 29: return "CEveKeys";
    case 36: return "EveSketches";
    default: return nullptr;
    }
}

// A member without a name counts as length 0, so gaps in the numbering need no test.
template <class F>
int MaxLength(TObjectKindSet set, F name)
{
    int longest = 0;
    for (int k = 0; k <= TObjectKindSet::MaxMember; ++k)
        if (set.Contains(k))
            longest = std::max(longest, int(name(k).size()));
    return longest;
}

} // namespace

namespace {

// "TDgrButton" gives "Button", and "CButton" for the constant variant; a class name without the
// prefix is kept whole.
QString MakeKindName(int kind)
{
    const TObjectKindInfo* info = ObjectKindInfo(kind);
    if (!info)
        return {};
    QString name = info->ClassName;
    if (name.startsWith(QLatin1String("TDgr")))
        name.remove(0, 4);
    return info->Constant ? u'C' + name : name;
}

// The three names of every kind, made once: the emitters ask for them per object and per screen.
struct TKindNames {
    QString Kind, Type, List;
};
constexpr int KindNameCount = TObjectKindSet::MaxMember + 1;

const TKindNames& NamesOf(int kind)
{
    // The extra last entry stays empty and serves every number out of range: -1 and 48 both read
    // index 48.
    static const std::array<TKindNames, KindNameCount + 1> table = [] {
        std::array<TKindNames, KindNameCount + 1> t;
        for (int k = 0; k < KindNameCount; ++k) {
            TKindNames& n = t[size_t(k)];
            n.Kind = MakeKindName(k);
            // Exceptions apply even to a kind without a row; the rule needs a kind name, or an
            // unknown kind would become a bare "T".
            if (const char* name = TypeNameException(k))
                n.Type = QLatin1String(name);
            else if (!n.Kind.isEmpty())
                n.Type = u'T' + n.Kind;
            if (const char* name = ListNameException(k))
                n.List = QLatin1String(name);
            else if (!n.Kind.isEmpty())
                n.List = n.Kind + u's';
        }
        return t;
    }();
    return table[kind >= 0 && kind < KindNameCount ? size_t(kind) : size_t(KindNameCount)];
}

} // namespace

QString ObjectKindName(int kind)
{
    return NamesOf(kind).Kind;
}

QString ObjectTypeName(int kind)
{
    return NamesOf(kind).Type;
}

QString ObjectListName(int kind)
{
    return NamesOf(kind).List;
}

QString ObjectTypeConstantName(int kind)
{
    // A kind without a name yields the bare prefix, not an empty string.
    return QStringLiteral("LMDK_OT_") + ObjectKindName(kind).toUpper();
}

int MaxTypeNameLength(TObjectKindSet set)
{
    return MaxLength(set, ObjectTypeName);
}

int MaxListNameLength(TObjectKindSet set)
{
    return MaxLength(set, ObjectListName);
}

int MaxKindNameLength(TObjectKindSet set)
{
    return MaxLength(set, ObjectKindName);
}

// Parity does not decide: 29 is constant, 22 is not. This list must agree with the Constant flag
// that MakeKindName reads.
bool IsConstKind(int kind)
{
    switch (kind) {
    case 2: case 4: case 6: case 8: case 10: case 12: case 14: case 16: case 18: case 20:
    case 29: case 38: case 40: case 42: case 44:
        return true;
    default:
        return false;
    }
}

// Kinds 3, 4, 15 and 16 are not counted, although their type names end in "_Round".
bool IsRoundKind(int kind)
{
    return (kind >= 9 && kind <= 12) || (kind >= 25 && kind <= 27);
}

// Lists the exceptions only: any other number counts as handling touch, 0 included.
bool KindHandlesTouch(int kind)
{
    switch (kind) {
    case 17: case 18: case 23: case 24: case 30: case 34: case 35:
        return false;
    default:
        return true;
    }
}

bool UsedKindsHandleTouch(TObjectKindSet set)
{
    for (int k = 0; k <= TObjectKindSet::MaxMember; ++k)
        if (set.Contains(k) && KindHandlesTouch(k))
            return true;
    return false;
}

bool UsedKindsRepaintOnPress(TObjectKindSet set)
{
    return set.ContainsAny({1, 2, 3, 4, 9, 10, 11, 12, 13, 14, 15, 16, 21, 22});
}

// Reads the set as it stands at the call; kinds added later are not seen.
bool UsesTextAlignKinds(const TEmitEnv& env)
{
    return env.Gen.UsedObjectsTypes.ContainsAny({1, 2, 3, 4, 11, 12, 21, 22, 29, 38, 41, 42, 43, 44});
}

bool UsesEveAnimationKinds(const TEmitEnv& env)
{
    return env.Gen.UsedObjectsTypes.ContainsAny({34, 35, 36});
}
