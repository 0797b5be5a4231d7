// Fuzzes the difference engine: any two sequences must give a complete comparison whose records cover every
// item of both sequences once, in order, with counts that add up, and never crash or run on.
// Input: byte 0 picks the mode (integers or characters) and the alphabet; bytes 1-2 where sequence 1 ends.
#include "editor/Diff_ONP.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

template <typename Item1, typename Item2>
void Check(const TDiff& diff, int len1, int len2, bool chars, Item1 item1, Item2 item2)
{
    int next1 = 0, next2 = 0;
    int counts[4] = {0, 0, 0, 0};
    for (const TDiffRecord& r : diff.Records()) {
        if (r.Kind > dkModify)
            std::abort();
        ++counts[r.Kind];
        if (r.Kind != dkAdd) {
            if (r.Index1 != next1++ || !item1(r))
                std::abort();
        }
        if (r.Kind != dkDelete) {
            if (r.Index2 != next2++ || !item2(r))
                std::abort();
        }
        if (r.Kind == dkEqual && (chars ? r.Char1() != r.Char2() : r.Value1 != r.Value2))
            std::abort();
    }
    if (next1 != len1 || next2 != len2 || counts[0] != diff.MatchCount() || counts[1] != diff.AddCount()
        || counts[2] != diff.DeleteCount() || counts[3] != diff.ModifyCount() || diff.FallbackCount() != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const bool chars = data[0] & 1;
    const unsigned alphabet = 1u + ((data[0] >> 1) & 0x3F); // few distinct items: many matches
    const size_t rest = size - 3;
    const size_t split = rest == 0 ? 0 : (size_t(data[1]) << 8 | data[2]) % (rest + 1);
    const uint8_t* items = data + 3;

    TDiff diff;
    if (chars) {
        std::vector<char> a, b;
        for (size_t i = 0; i < rest; ++i)
            (i < split ? a : b).push_back(char('a' + items[i] % alphabet));
        if (!diff.ExecuteChars(a.data(), b.data(), int(a.size()), int(b.size())))
            std::abort();
        Check(diff, int(a.size()), int(b.size()), chars,
              [&](const TDiffRecord& r) { return r.Char1() == a[size_t(r.Index1)]; },
              [&](const TDiffRecord& r) { return r.Char2() == b[size_t(r.Index2)]; });
    } else {
        std::vector<quint32> a, b;
        for (size_t i = 0; i < rest; ++i)
            (i < split ? a : b).push_back(items[i] % alphabet);
        if (!diff.Execute(a, b))
            std::abort();
        Check(diff, int(a.size()), int(b.size()), chars,
              [&](const TDiffRecord& r) { return r.Value1 == qint32(a[size_t(r.Index1)]); },
              [&](const TDiffRecord& r) { return r.Value2 == qint32(b[size_t(r.Index2)]); });
        if ((a == b) != (diff.MatchCount() == int(a.size()) && diff.MatchCount() == int(b.size())))
            std::abort();
    }
    return 0;
}
