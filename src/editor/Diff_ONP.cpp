/*
 * Computes an edit list between two sequences of integers or characters. Run puts the whole input
 * on a stack of ranges and pops them until none is left; CompareRange trims a range, then either
 * settles it through AddChange or splits it where a forward and a backward search meet. Ranges are
 * settled from the front to the back, because AddChange appends at the end and FLast remembers the
 * last item used of each sequence. Equal items are not reported by CompareRange: AddChange fills
 * them in when a later change, or the final call in Run, passes over them.
 */
#include "editor/Diff_ONP.h"

#include <QScopeGuard>
#include <algorithm>
#include <climits>
#include <stdexcept>
#include <type_traits>

namespace {

// Each sentinel loses against a real position, in the max of the forward search and the min of the
// backward one, and the meeting test stays false while the other side is unset.
constexpr qint32 kForwardUnset = -2147483647;  // 0x80000001
constexpr qint32 kBackwardUnset = 2147483647;  // 0x7FFFFFFF
constexpr int kPassesPerCheck = 1024;

// These overloads let the templates store either item type: integers go to Value1 and Value2,
// characters both go into bytes of Value1.
inline void SetItem1(TDiffRecord& r, qint32 v) { r.Value1 = v; }
inline void SetItem1(TDiffRecord& r, char c) { r.SetChar1(c); }
inline void SetItem2(TDiffRecord& r, qint32 v) { r.Value2 = v; }
inline void SetItem2(TDiffRecord& r, char c) { r.SetChar2(c); }

void CheckArguments(const void* seq1, const void* seq2, int len1, int len2)
{
    if (len1 < 0 || len2 < 0)
        throw std::invalid_argument("TDiff: negative sequence length");
    // Summed in 64 bits so that the test itself cannot overflow; the 3 matches the extra elements
    // of the work arrays in Run.
    if (qint64(len1) + qint64(len2) + 3 > qint64(INT_MAX))
        throw std::invalid_argument("TDiff: sequences too long");
    if ((len1 > 0 && !seq1) || (len2 > 0 && !seq2))
        throw std::invalid_argument("TDiff: missing sequence");
}

} // namespace

TDiff::TDiff()
{
    ResetState();
}

TDiff::~TDiff() = default;

void TDiff::ResetState()
{
    FRecords.clear();
    // Index -1 means nothing is used yet, so the first step lands on item 0. Kind dkEqual keeps
    // the first change from looking for a run to pair with in an empty list.
    FLast = TDiffRecord{dkEqual, -1, -1, 0, 0};
    FMatchCount = FAddCount = FDeleteCount = FModifyCount = 0;
    FInts1 = FInts2 = nullptr;
    FChars1 = FChars2 = nullptr;
}

void TDiff::Clear()
{
    if (FBusy) {
        // The running comparison still reads and appends; it frees its records itself when it stops.
        FCancelled = true;
        return;
    }
    ResetState();
}

void TDiff::GetRecord(int index, TDiffRecord& record) const
{
    // A negative index is turned into the size, which at() rejects just like an index past the
    // end.
    record = FRecords.at(size_t(index < 0 ? FRecords.size() : size_t(index)));
}

TDiffRecord TDiff::Record(int index) const
{
    TDiffRecord r;
    GetRecord(index, r);
    return r;
}

void TDiff::SetRecord(int index, const TDiffRecord& record)
{
    FRecords.at(size_t(index < 0 ? FRecords.size() : size_t(index))) = record;
}

bool TDiff::Execute(const qint32* ints1, const qint32* ints2, int len1, int len2)
{
    // Tested before the arguments, so a nested call from the callback returns false without
    // throwing or disturbing the running comparison.
    if (FBusy)
        return false;
    CheckArguments(ints1, ints2, len1, len2);
    return Run<qint32>(ints1, ints2, len1, len2);
}

bool TDiff::Execute(const quint32* ints1, const quint32* ints2, int len1, int len2)
{
    // Signed and unsigned variants of one type may alias each other.
    return Execute(reinterpret_cast<const qint32*>(ints1), reinterpret_cast<const qint32*>(ints2), len1, len2);
}

bool TDiff::Execute(const std::vector<quint32>& ints1, const std::vector<quint32>& ints2)
{
    if (ints1.size() > size_t(INT_MAX) || ints2.size() > size_t(INT_MAX))
        throw std::invalid_argument("TDiff: sequences too long");
    return Execute(ints1.data(), ints2.data(), int(ints1.size()), int(ints2.size()));
}

bool TDiff::ExecuteChars(const char* chars1, const char* chars2, int len1, int len2)
{
    if (FBusy)
        return false;
    CheckArguments(chars1, chars2, len1, len2);
    return Run<char>(chars1, chars2, len1, len2);
}

template <typename T>
bool TDiff::Run(const T* seq1, const T* seq2, int len1, int len2)
{
    // A Cancel made before the start is forgotten; only one made during the run counts.
    FCancelled = false;
    FFallbackCount = 0;
    {
        // The busy flag is cleared and the work arrays are released on every way out of a comparison.
        FBusy = true;
        const auto busy = qScopeGuard([this] {
            // Swapping with an empty vector gives the memory back, where clear() would keep the
            // capacity.
            std::vector<qint32>().swap(FForward);
            std::vector<qint32>().swap(FBackward);
            FBusy = false;
        });
        ResetState();
        // A run that ended in an exception can leave ranges behind.
        FRangeStack.clear();
        // The worst case is one record per item, when nothing matches or pairs.
        FRecords.reserve(size_t(len1) + size_t(len2));
        if constexpr (std::is_same_v<T, char>)
            FRangeStack.reserve(1024);
        FIntMode = std::is_same_v<T, qint32>;
        // Diagonals -(len1 + 1) to len2 + 1 need an element each: lengths 2 and 3 use -3 to 4,
        // which is 8 elements.
        const size_t workSize = size_t(len1) + size_t(len2) + 3;
        FForward.assign(workSize, 0);
        FBackward.assign(workSize, 0);
        if constexpr (std::is_same_v<T, char>) {
            FChars1 = seq1;
            FChars2 = seq2;
        } else {
            FInts1 = seq1;
            FInts2 = seq2;
        }

        FRangeStack.push_back(TDiffRange{0, 0, len1, len2});
        while (!FRangeStack.empty()) {
            // Copied and popped first, because CompareRange may push onto the same stack.
            const TDiffRange range = FRangeStack.back();
            FRangeStack.pop_back();
            CompareRange(seq1, seq2, range);
        }
    }
    FRangeStack.clear();

    if (FCancelled) {
        ResetState();
        return false;
    }

    // Pairs whose two items turn out equal are equal steps.
    for (TDiffRecord& r : FRecords) {
        if (r.Kind != dkModify)
            continue;
        // Characters share Value1, so comparing Value1 with Value2 would be wrong for them.
        const bool same = FIntMode ? r.Value1 == r.Value2 : r.Char1() == r.Char2();
        if (same) {
            r.Kind = dkEqual;
            --FModifyCount;
            ++FMatchCount;
        }
    }

    // The trailing equal items.
    AddChange(seq1, seq2, FLast.Index1, len1 - 1 - FLast.Index1, dkEqual);
    return true;
}

template <typename T>
void TDiff::AppendEqual(const T* a, const T* b)
{
    FLast.Kind = dkEqual;
    ++FLast.Index1;
    ++FLast.Index2;
    FLast.Value1 = 0;
    FLast.Value2 = 0;
    SetItem1(FLast, a[FLast.Index1]);
    SetItem2(FLast, b[FLast.Index2]);
    FRecords.push_back(FLast);
    ++FMatchCount;
}

template <typename T>
void TDiff::AddChange(const T* a, const T* b, int position1, int count, TDiffKind kind)
{
    // Both indexes advance together over the equal items before the change. With FLast.Index1 at 0
    // and position1 at 3, items 1 and 2 are written.
    while (FLast.Index1 < position1 - 1)
        AppendEqual(a, b);

    switch (kind) {
    case dkEqual:
        for (int i = 0; i < count; ++i)
            AppendEqual(a, b);
        break;
    case dkAdd:
        for (int i = 0; i < count; ++i) {
            // Two deletes followed by three adds become two modifies and one add: each add
            // converts the first delete still left, and once the last is converted FLast.Kind
            // turns to dkModify, so the third add is appended.
            if (FLast.Kind == dkDelete) {
                // Pair with the first delete of the trailing run of deletes.
                size_t first = FRecords.size() - 1;
                while (first > 0 && FRecords[first - 1].Kind == dkDelete)
                    --first;
                TDiffRecord& r = FRecords[first];
                r.Kind = dkModify;
                --FDeleteCount;
                ++FModifyCount;
                ++FLast.Index2;
                r.Index2 = FLast.Index2;
                SetItem2(r, b[FLast.Index2]);
                if (first == FRecords.size() - 1)
                    FLast.Kind = dkModify;
            } else {
                FLast.Kind = dkAdd;
                ++FLast.Index2;
                // FLast still carries the previous record's values; clearing them leaves the
                // missing side at 0.
                FLast.Value1 = 0;
                FLast.Value2 = 0;
                SetItem2(FLast, b[FLast.Index2]);
                FRecords.push_back(FLast);
                ++FAddCount;
            }
        }
        break;
    case dkDelete:
        for (int i = 0; i < count; ++i) {
            // The mirror of the add case: deletes pair with the trailing run of adds, filling in
            // Index1.
            if (FLast.Kind == dkAdd) {
                size_t first = FRecords.size() - 1;
                while (first > 0 && FRecords[first - 1].Kind == dkAdd)
                    --first;
                TDiffRecord& r = FRecords[first];
                r.Kind = dkModify;
                --FAddCount;
                ++FModifyCount;
                ++FLast.Index1;
                r.Index1 = FLast.Index1;
                SetItem1(r, a[FLast.Index1]);
                if (first == FRecords.size() - 1)
                    FLast.Kind = dkModify;
            } else {
                FLast.Kind = dkDelete;
                ++FLast.Index1;
                FLast.Value1 = 0;
                FLast.Value2 = 0;
                SetItem1(FLast, a[FLast.Index1]);
                FRecords.push_back(FLast);
                ++FDeleteCount;
            }
        }
        break;
    // Modifies arise only from the pairing above; CompareRange never passes this kind.
    case dkModify:
        break;
    }
}

template <typename T>
void TDiff::CompareRange(const T* a, const T* b, TDiffRange range)
{
    int off1 = range.Offset1, off2 = range.Offset2, len1 = range.Length1, len2 = range.Length2;

    // Common head and tail.
    while (len1 > 0 && len2 > 0 && a[off1] == b[off2]) {
        ++off1;
        ++off2;
        --len1;
        --len2;
    }
    while (len1 > 0 && len2 > 0 && a[off1 + len1 - 1] == b[off2 + len2 - 1]) {
        --len1;
        --len2;
    }
    // If both lengths are 0, the count is 0 and only the equal items before off1 are written.
    if (len1 == 0) {
        AddChange(a, b, off1, len2, dkAdd);
        return;
    }
    if (len2 == 0) {
        AddChange(a, b, off1, len1, dkDelete);
        return;
    }
    // AddChange pairs the delete with the add into one modify, unless adds directly before the
    // range take the delete first.
    if (len1 == 1 && len2 == 1) {
        AddChange(a, b, off1, 1, dkDelete);
        AddChange(a, b, off1, 1, dkAdd);
        return;
    }

    // Diagonal k holds the positions with y - x = k, where x indexes the first sequence and y the
    // second; delta is the diagonal of the range's end.
    const int m = len1, n = len2, delta = n - m;
    // The entry of diagonal k is element k + m + 1.
    qint32* fwd = FForward.data() + m + 1;
    qint32* bwd = FBackward.data() + m + 1;
    std::fill(fwd - (m + 1), fwd + n + 2, kForwardUnset);
    std::fill(bwd - (m + 1), bwd + n + 2, kBackwardUnset);
    // Seeds for the first step: diagonal 0 starts at x = y = -1, before the first items, and
    // diagonal delta starts backward at y = n - 1, x = m - 1, the last items.
    fwd[1] = -1;
    bwd[delta + 1] = n;

    const T* const pa = a + off1;
    const T* const pb = b + off2;

    // Pushes the two halves (tail first, so the head is compared first) when the split makes progress.
    auto split = [&](int x, int y) {
        // x and y are the last positions of the head, so x = 1, y = 2 gives head lengths 2 and 3.
        // A head that is empty or the whole range is refused, as pushing the same range again
        // would never end.
        const int headLen1 = x + 1, headLen2 = y + 1;
        const bool valid = headLen1 >= 0 && headLen1 <= m && headLen2 >= 0 && headLen2 <= n
                           && !(headLen1 == 0 && headLen2 == 0) && !(headLen1 == m && headLen2 == n);
        if (!valid)
            return false;
        FRangeStack.push_back(TDiffRange{off1 + headLen1, off2 + headLen2, m - headLen1, n - headLen2});
        FRangeStack.push_back(TDiffRange{off1, off2, headLen1, headLen2});
        return true;
    };
    bool splitFailed = false;

    auto forwardSnake = [&](int k) {
        // Coming from k - 1 uses up an item of the second sequence, from k + 1 one of the first;
        // the larger y is the farther point. Matching items then extend it for free.
        int y = std::max(fwd[k - 1] + 1, fwd[k + 1]);
        int x = y - k;
        while (x < m - 1 && y < n - 1 && pa[x + 1] == pb[y + 1]) {
            ++x;
            ++y;
        }
        fwd[k] = y;
        // The two searches now cover this diagonal between them. True is returned even when the
        // split is refused, so that the search stops and the fallback takes over.
        if (fwd[k] >= bwd[k]) {
            if (!split(x, y))
                splitFailed = true;
            return true;
        }
        return false;
    };
    auto backwardSnake = [&](int k) {
        int y = std::min(bwd[k + 1] - 1, bwd[k - 1]);
        int x = y - k;
        while (x >= 0 && y >= 0 && pa[x] == pb[y]) {
            --x;
            --y;
        }
        bwd[k] = y;
        if (bwd[k] <= fwd[k]) {
            if (!split(x, y))
                splitFailed = true;
            return true;
        }
        return false;
    };

    // The passes always end within min(m, n) + 1 passes; the bound also keeps every diagonal inside the
    // work arrays.
    const int maxPass = std::min(m, n);
    bool met = false;
    for (int p = 0; !met; ++p) {
        // The first check comes at p = 1023, so short searches never run the callback.
        if (p % kPassesPerCheck == kPassesPerCheck - 1) {
            if (FProcessMessages)
                FProcessMessages();
            if (FCancelled)
                return;
        }
        if (p > maxPass)
            break;
        // The forward search works towards delta from both sides and the backward one towards 0,
        // so each step can use the neighbour just updated. With m = 2, n = 3 and p = 1, forward
        // takes -1, 0, 2 and backward 2, 1, -1.
        if (delta >= 0) {
            for (int k = -p; !met && k <= delta - 1; ++k)
                met = forwardSnake(k);
            for (int k = delta + p; !met && k >= delta + 1; --k)
                met = forwardSnake(k);
            for (int k = delta + p; !met && k >= 1; --k)
                met = backwardSnake(k);
            for (int k = -p; !met && k <= -1; ++k)
                met = backwardSnake(k);
        } else {
            for (int k = p; !met && k >= delta + 1; --k)
                met = forwardSnake(k);
            for (int k = delta - p; !met && k <= delta - 1; ++k)
                met = forwardSnake(k);
            for (int k = delta - p; !met && k <= -1; ++k)
                met = backwardSnake(k);
            for (int k = p; !met && k >= 1; --k)
                met = backwardSnake(k);
        }
        // Diagonals delta and 0 come last because each needs both of its neighbours from this
        // pass.
        if (!met)
            met = forwardSnake(delta);
        if (!met)
            met = backwardSnake(0);
    }

    if (!met || splitFailed) {
        // Safeguard: settle the range as a whole so the comparison always ends with consistent records.
        ++FFallbackCount;
        AddChange(a, b, off1, m, dkDelete);
        AddChange(a, b, off1 + m, n, dkAdd);
    }
}
