/*
 * Implements the set with bit operations: membership, adding and removing touch one bit, while
 * intersection and union combine whole words into a new set.
 */
#include "components/PropertyIdSet.h"

TPropertyIdSet TPropertyIdSet::FromIds(std::initializer_list<int> ids)
{
    TPropertyIdSet s;
    for (int id : ids)
        s.Include(id);
    return s;
}

bool TPropertyIdSet::Contains(int id) const
{
    // The range test must come first, since an id outside it would index past the words or shift
    // by a negative count.
    if (id < 0 || id > MaxId)
        return false;
    // Id 70 is bit 6 of word 2.
    return (FWords[id / 32] >> (id % 32)) & 1u;
}

void TPropertyIdSet::Include(int id)
{
    if (id >= 0 && id <= MaxId)
        FWords[id / 32] |= 1u << (id % 32);
}

void TPropertyIdSet::Exclude(int id)
{
    if (id >= 0 && id <= MaxId)
        FWords[id / 32] &= ~(1u << (id % 32));
}

QList<int> TPropertyIdSet::Ids() const
{
    QList<int> out;
    // Walking the ids upwards makes the list ascending and free of duplicates.
    for (int id = 0; id <= MaxId; ++id)
        if (Contains(id))
            out.append(id);
    return out;
}

TPropertyIdSet TPropertyIdSet::operator&(const TPropertyIdSet& o) const
{
    return TPropertyIdSet(FWords[0] & o.FWords[0], FWords[1] & o.FWords[1], FWords[2] & o.FWords[2]);
}

TPropertyIdSet TPropertyIdSet::operator|(const TPropertyIdSet& o) const
{
    return TPropertyIdSet(FWords[0] | o.FWords[0], FWords[1] | o.FWords[1], FWords[2] | o.FWords[2]);
}
