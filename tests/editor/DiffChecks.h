/*
 * Turns the records of a finished TDiff into a pass or fail result that names the first broken
 * rule. One template walks the records and asks two callbacks whether a record holds the right
 * item; the wrappers supply those callbacks for integer and for character sequences. The sequences
 * handed in must be the ones that were compared.
 */
#pragma once
// Checks every completed comparison must pass, whatever the input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/Diff_ONP.h"

// Walks the records: every item of sequence 1 in exactly one equal, delete or modify record and every item of
// sequence 2 in exactly one equal, add or modify record, in increasing order; the counts add up; equal
// records hold equal items and every record holds the items at its positions.
template <typename Item1, typename Item2>
::testing::AssertionResult DiffInvariantsHold(const TDiff& diff, int len1, int len2, Item1 item1, Item2 item2)
{
    // The position the next record using each sequence must carry. They start at 0 and grow by one
    // per use, so a skipped, repeated or swapped item fails at the record where it happens.
    int next1 = 0, next2 = 0;
    int counts[4] = {0, 0, 0, 0};
    for (int i = 0; i < diff.Count(); ++i) {
        const TDiffRecord r = diff.Record(i);
        // Tested before the kind is used as an index, because counts has four entries.
        if (r.Kind > dkModify)
            return ::testing::AssertionFailure() << "record " << i << " has kind " << int(r.Kind);
        ++counts[r.Kind];
        // An add uses no item of sequence 1 and a delete none of sequence 2, so the index on that
        // side is not checked.
        const bool uses1 = r.Kind != dkAdd, uses2 = r.Kind != dkDelete;
        if (uses1) {
            if (r.Index1 != next1)
                return ::testing::AssertionFailure() << "record " << i << ": Index1 " << r.Index1 << ", expected " << next1;
            if (!item1(r, r.Index1))
                return ::testing::AssertionFailure() << "record " << i << ": wrong item 1";
            ++next1;
        }
        if (uses2) {
            if (r.Index2 != next2)
                return ::testing::AssertionFailure() << "record " << i << ": Index2 " << r.Index2 << ", expected " << next2;
            if (!item2(r, r.Index2))
                return ::testing::AssertionFailure() << "record " << i << ": wrong item 2";
            ++next2;
        }
    }
    if (next1 != len1 || next2 != len2)
        return ::testing::AssertionFailure() << "covered " << next1 << "/" << len1 << " and " << next2 << "/" << len2;
    if (counts[dkEqual] != diff.MatchCount() || counts[dkAdd] != diff.AddCount()
        || counts[dkDelete] != diff.DeleteCount() || counts[dkModify] != diff.ModifyCount())
        return ::testing::AssertionFailure() << "counts differ from the records";
    // For abcXYZdef against abcPQdef: 6 matches, 1 delete and 2 modifies make 9; 6 matches, 0 adds
    // and 2 modifies make 8.
    if (diff.MatchCount() + diff.DeleteCount() + diff.ModifyCount() != len1
        || diff.MatchCount() + diff.AddCount() + diff.ModifyCount() != len2)
        return ::testing::AssertionFailure() << "counts do not add up to the lengths";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult IntDiffInvariantsHold(const TDiff& diff, const std::vector<quint32>& a,
                                                        const std::vector<quint32>& b)
{
    auto item1 = [&](const TDiffRecord& r, int i) {
        return r.Value1 == qint32(a[size_t(i)]) && (r.Kind != dkEqual || a[size_t(i)] == b[size_t(r.Index2)]);
    };
    auto item2 = [&](const TDiffRecord& r, int i) { return r.Value2 == qint32(b[size_t(i)]); };
    auto result = DiffInvariantsHold(diff, int(a.size()), int(b.size()), item1, item2);
    if (!result)
        return result;
    // Both lengths are needed: "ab" against "abc" has 2 matches, which equals the first length
    // though the sequences differ.
    const bool identical = a == b;
    if (identical != (diff.MatchCount() == int(a.size()) && diff.MatchCount() == int(b.size())))
        return ::testing::AssertionFailure() << "MatchCount does not tell identity";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult CharDiffInvariantsHold(const TDiff& diff, const std::string& a, const std::string& b)
{
    auto item1 = [&](const TDiffRecord& r, int i) { return r.Char1() == a[size_t(i)]; };
    auto item2 = [&](const TDiffRecord& r, int i) { return r.Char2() == b[size_t(i)]; };
    return DiffInvariantsHold(diff, int(a.size()), int(b.size()), item1, item2);
}
