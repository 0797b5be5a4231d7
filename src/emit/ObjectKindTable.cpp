/*
 * Indexes the component rows by object kind, once, on the first lookup; the pointers handed out
 * stay valid from then on.
 */
#include "emit/ObjectKindTable.h"

#include "components/ComponentKinds.h"

#include <array>

namespace {

struct TTable {
    std::array<TObjectKindInfo, 45> Kinds{};

    TTable()
    {
        for (const TComponentKind& row : ComponentKinds()) {
            Add(row.ObjectKind, row, false);
            Add(row.ConstObjectKind, row, true);
        }
    }
    void Add(int kind, const TComponentKind& row, bool constant)
    {
        // Slot 0 is never filled, other numbers are skipped, and a later row with the same kind
        // replaces the earlier.
        if (kind >= 1 && kind <= 44)
            Kinds[kind] = {&row, row.ClassName, constant};
    }
};

const TTable& Table()
{
    static const TTable table;
    return table;
}

} // namespace

const TObjectKindInfo* ObjectKindInfo(int kind)
{
    if (kind < 1 || kind > 44 || !Table().Kinds[kind].Row)
        return nullptr;
    return &Table().Kinds[kind];
}
