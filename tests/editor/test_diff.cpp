/*
 * Tests the comparison engine on integer and character sequences: exact records for small cases,
 * counts and values, bad arguments, cancelling and re-entry from the callback, and random input.
 * Small cases are written as strings, compared, and reduced to kind and positions for the expected
 * lists. Where several results would be valid, the shared invariant checks judge the records
 * instead of a fixed list. TDiff objects are reused on purpose in several tests, as a comparison
 * must not depend on the state an earlier one left.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/DiffChecks.h"
#include "editor/Diff_ONP.h"

namespace {

// One item per character, so cases read as strings.
std::vector<quint32> Items(const std::string& text)
{
    // Each char is converted to quint32 by itself. The texts used here are ASCII; where char is
    // signed, a negative one would become a very large item.
    return std::vector<quint32>(text.begin(), text.end());
}

// A record without its values, so that expected lists stay short. Compare has the invariant checks
// look at the values.
struct TStep {
    TDiffKind Kind;
    int Index1;
    int Index2;
    bool operator==(const TStep&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TStep& s)
{
    // Indexed by the kind, so the order must follow the values of dkEqual, dkAdd, dkDelete and
    // dkModify. GoogleTest uses this operator to print a failed comparison.
    static const char* names[] = {"eq", "add", "del", "mod"};
    return os << names[s.Kind] << "(" << s.Index1 << "," << s.Index2 << ")";
}

std::vector<TStep> Steps(const TDiff& diff)
{
    std::vector<TStep> steps;
    for (const TDiffRecord& r : diff.Records())
        steps.push_back({r.Kind, r.Index1, r.Index2});
    return steps;
}

// Runs the invariant checks on each case too, so a wrong expected list cannot hide a broken
// result.
std::vector<TStep> Compare(const std::string& a, const std::string& b)
{
    TDiff diff;
    const auto ia = Items(a), ib = Items(b);
    EXPECT_TRUE(diff.Execute(ia, ib));
    EXPECT_TRUE(IntDiffInvariantsHold(diff, ia, ib));
    return Steps(diff);
}

constexpr TDiffKind eq = dkEqual, add = dkAdd, del = dkDelete, mod = dkModify;

} // namespace

TEST(Diff, TableOfCases)
{
    struct TCase {
        std::string A, B;
        std::vector<TStep> Expected;
    };
    // The index on the unused side is no running position. An add before the first item of
    // sequence 1 carries -1, and in abcXYZdef against abcPQdef the delete of item 5 carries Index2
    // 3 although the record before used 4. In that case three deletes meet two adds, which gives
    // two modifies and one delete left over.
    const std::vector<TCase> cases = {
        {"", "", {}},
        {"", "xyz", {{add, -1, 0}, {add, -1, 1}, {add, -1, 2}}},
        {"xyz", "", {{del, 0, -1}, {del, 1, -1}, {del, 2, -1}}},
        {"abcd", "abcd", {{eq, 0, 0}, {eq, 1, 1}, {eq, 2, 2}, {eq, 3, 3}}},
        {"abXcd", "abYcd", {{eq, 0, 0}, {eq, 1, 1}, {mod, 2, 2}, {eq, 3, 3}, {eq, 4, 4}}},
        {"ab", "xy", {{mod, 0, 0}, {mod, 1, 1}}},
        {"abcXYZdef", "abcPQdef",
         {{eq, 0, 0}, {eq, 1, 1}, {eq, 2, 2}, {mod, 3, 3}, {mod, 4, 4}, {del, 5, 3}, {eq, 6, 5}, {eq, 7, 6},
          {eq, 8, 7}}},
        // Not minimal: the common b is not found.
        {"aaab", "bdc", {{mod, 0, 0}, {mod, 1, 1}, {mod, 2, 2}, {del, 3, 2}}},
        // Adds followed by deletes pair the same way.
        {"aXb", "aPQRb", {{eq, 0, 0}, {mod, 1, 1}, {add, 1, 2}, {add, 1, 3}, {eq, 2, 4}}},
        {"abc", "abcd", {{eq, 0, 0}, {eq, 1, 1}, {eq, 2, 2}, {add, 2, 3}}},
        {"abcd", "bcd", {{del, 0, -1}, {eq, 1, 0}, {eq, 2, 1}, {eq, 3, 2}}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Compare(c.A, c.B), c.Expected) << c.A << " vs " << c.B;
}

TEST(Diff, RecordValuesAndCounts)
{
    TDiff diff;
    const auto a = Items("abcXYZdef"), b = Items("abcPQdef");
    ASSERT_TRUE(diff.Execute(a, b));
    EXPECT_EQ(diff.Count(), 9);
    EXPECT_EQ(diff.MatchCount(), 6);
    EXPECT_EQ(diff.ModifyCount(), 2);
    EXPECT_EQ(diff.DeleteCount(), 1);
    EXPECT_EQ(diff.AddCount(), 0);
    TDiffRecord r;
    diff.GetRecord(3, r);
    EXPECT_EQ(r.Value1, 'X');
    EXPECT_EQ(r.Value2, 'P');
    diff.GetRecord(5, r);
    EXPECT_EQ(r.Value1, 'Z');
    // A delete has no item in sequence 2, so its value there is 0.
    EXPECT_EQ(r.Value2, 0);
    // There are nine records, so 8 is the last valid index.
    EXPECT_THROW(diff.GetRecord(9, r), std::out_of_range);
    EXPECT_THROW(diff.GetRecord(-1, r), std::out_of_range);

    // SetRecord overwrites in place and leaves the counts.
    diff.SetRecord(3, TDiffRecord{dkEqual, 0, 0, 0, 0});
    EXPECT_EQ(diff.Record(3).Kind, dkEqual);
    // Still 2, though one of the two modify records was just overwritten.
    EXPECT_EQ(diff.ModifyCount(), 2);

    diff.Clear();
    EXPECT_EQ(diff.Count(), 0);
    EXPECT_EQ(diff.MatchCount() + diff.AddCount() + diff.DeleteCount() + diff.ModifyCount(), 0);
}

TEST(Diff, ModifyOfEqualItemsBecomesEqual)
{
    // The pairing of deletes and adds from different ranges makes a modify of a with a at (3, 3): it is
    // reported as an equal record and counted as a match.
    EXPECT_EQ(Compare("accad", "ddbabb"),
              (std::vector<TStep>{{mod, 0, 0}, {mod, 1, 1}, {mod, 2, 2}, {eq, 3, 3}, {mod, 4, 4}, {add, 4, 5}}));
    // The same input through the character entry point: 1 match and 4 modifies cover the 5 items
    // of the first text, and 1 add brings the second to 6.
    TDiff diff;
    ASSERT_TRUE(diff.ExecuteChars("accad", "ddbabb", 5, 6));
    EXPECT_EQ(diff.MatchCount(), 1);
    EXPECT_EQ(diff.ModifyCount(), 4);
    EXPECT_EQ(diff.Record(3).Kind, dkEqual);
}

TEST(Diff, Characters)
{
    TDiff diff;
    ASSERT_TRUE(diff.ExecuteChars("abc", "abd", 3, 3));
    ASSERT_EQ(diff.Count(), 3);
    EXPECT_EQ(diff.Record(2).Kind, dkModify);
    EXPECT_EQ(diff.Record(2).Char1(), 'c');
    EXPECT_EQ(diff.Record(2).Char2(), 'd');
    EXPECT_EQ(diff.Record(0).Char1(), 'a');
    EXPECT_EQ(diff.Record(0).Char2(), 'a');

    // The byte E9 is negative where char is signed; it must come back unchanged from the record.
    // The z ends the hex escape because it is no hex digit.
    ASSERT_TRUE(diff.ExecuteChars("a", "a\xE9z", 1, 3));
    ASSERT_EQ(diff.Count(), 3);
    EXPECT_EQ(diff.Record(1).Kind, dkAdd);
    EXPECT_EQ(diff.Record(1).Char1(), '\0');
    EXPECT_EQ(diff.Record(1).Char2(), '\xE9');
    EXPECT_TRUE(CharDiffInvariantsHold(diff, "a", "a\xE9z"));

    // A modify whose characters are equal is reported as equal.
    ASSERT_TRUE(diff.ExecuteChars("aaab", "bdc", 4, 3));
    EXPECT_TRUE(CharDiffInvariantsHold(diff, "aaab", "bdc"));
}

TEST(Diff, BadArgumentsThrowAndLeaveTheEngineIdle)
{
    TDiff diff;
    const qint32 one = 1;
    EXPECT_THROW(diff.Execute(&one, &one, -1, 1), std::invalid_argument);
    EXPECT_THROW(diff.Execute(static_cast<const qint32*>(nullptr), &one, 1, 1), std::invalid_argument);
    // An engine left busy by the exception would refuse later calls, so the valid comparison below
    // checks the same point in use.
    EXPECT_FALSE(diff.Busy());
    EXPECT_TRUE(diff.Execute(&one, &one, 1, 1));
    EXPECT_EQ(diff.MatchCount(), 1);
}

namespace {

// Two sequences without a common item: the search needs many passes on one range.
void LongDisjoint(std::vector<quint32>& a, std::vector<quint32>& b, int n)
{
    a.clear();
    b.clear();
    // The first sequence gets 0 to n-1 and the second n to 2n-1, so no value occurs in both.
    for (int i = 0; i < n; ++i) {
        a.push_back(quint32(i));
        b.push_back(quint32(n + i));
    }
}

} // namespace

TEST(Diff, CancelFromTheCallbackLeavesNoRecords)
{
    std::vector<quint32> a, b;
    // The length matters: the callback runs from within the search, and a comparison that ends too
    // soon might never call it, which would fail the check on calls.
    LongDisjoint(a, b, 6000);
    TDiff diff;
    int calls = 0;
    diff.SetProcessMessages([&] {
        ++calls;
        diff.Cancel();
    });
    EXPECT_FALSE(diff.Execute(a, b));
    EXPECT_GE(calls, 1);
    // The flag outlives the cancelled call and is reset by the next comparison.
    EXPECT_TRUE(diff.Cancelled());
    EXPECT_EQ(diff.Count(), 0);
    EXPECT_EQ(diff.MatchCount() + diff.AddCount() + diff.DeleteCount() + diff.ModifyCount(), 0);
    EXPECT_FALSE(diff.Busy());

    // The next comparison starts afresh.
    diff.SetProcessMessages(nullptr);
    EXPECT_TRUE(diff.Execute(Items("ab"), Items("ab")));
    EXPECT_FALSE(diff.Cancelled());
    EXPECT_EQ(diff.MatchCount(), 2);
}

TEST(Diff, ReentryFromTheCallbackIsRefused)
{
    std::vector<quint32> a, b;
    LongDisjoint(a, b, 6000);
    TDiff diff;
    int refused = 0, calls = 0;
    const auto x = Items("xy");
    diff.SetProcessMessages([&] {
        ++calls;
        // Both entry points must return false while a comparison runs, since they share the
        // records of the outer one. This gives two refusals per callback.
        if (!diff.Execute(x, x))
            ++refused;
        if (!diff.ExecuteChars("a", "a", 1, 1))
            ++refused;
        diff.Clear(); // while comparing, Clear only cancels: the records are freed when the comparison stops
    });
    EXPECT_FALSE(diff.Execute(a, b));
    EXPECT_TRUE(diff.Cancelled());
    EXPECT_EQ(refused, 2 * calls);
    EXPECT_EQ(diff.Count(), 0);

    // Without the Clear the outer comparison must finish as if the nested calls had not been made.
    // The sequences are equally long and share no item, so all 6000 pairs are modifies.
    diff.SetProcessMessages([&] { diff.Execute(x, x); });
    EXPECT_TRUE(diff.Execute(a, b));
    EXPECT_TRUE(IntDiffInvariantsHold(diff, a, b));
    EXPECT_EQ(diff.ModifyCount(), 6000);
}

namespace {

// Applies a random edit script (deletes, inserts, replacements, moves of small blocks) to a random sequence.
std::vector<quint32> RandomEdit(std::mt19937& rng, const std::vector<quint32>& source, int edits, quint32 alphabet)
{
    std::vector<quint32> out = source;
    std::uniform_int_distribution<int> op(0, 3);
    std::uniform_int_distribution<quint32> item(0, alphabet - 1);
    for (int e = 0; e < edits; ++e) {
        const int kind = op(rng);
        // May equal the size, which is a valid place to insert but not to read or erase, so the
        // branches below clamp it.
        const size_t at = out.empty() ? 0 : std::uniform_int_distribution<size_t>(0, out.size())(rng);
        const size_t run = std::uniform_int_distribution<size_t>(1, 4)(rng);
        if (kind == 0 && !out.empty()) {
            // With 5 items, at 5 and run 3, from becomes 4 and the end is held at 5, so one item
            // is erased.
            const size_t from = std::min(at, out.size() - 1);
            out.erase(out.begin() + long(from), out.begin() + long(std::min(out.size(), from + run)));
        } else if (kind == 1) {
            for (size_t i = 0; i < run; ++i)
                out.insert(out.begin() + long(at), item(rng));
        } else if (kind == 2 && !out.empty()) {
            for (size_t i = at; i < std::min(out.size(), at + run); ++i)
                out[i] = item(rng);
        } else if (kind == 3 && out.size() > 2) {
            const size_t from = std::uniform_int_distribution<size_t>(0, out.size() - 1)(rng);
            const quint32 moved = out[from];
            out.erase(out.begin() + long(from));
            // The sequence is one shorter after the erase, so a position drawn from the old size
            // is limited again.
            out.insert(out.begin() + long(std::min(at, out.size())), moved);
        }
    }
    return out;
}

} // namespace

TEST(Diff, InvariantsHoldOverRandomEditScripts)
{
    // A fixed seed makes a failing round repeat with the same standard library.
    std::mt19937 rng(20261216);
    TDiff diff;
    TDiff chars;
    for (int round = 0; round < 3000; ++round) {
        // Every third round draws from at most 4 values, which makes many repeated items and
        // ambiguous matches; the others use up to 200.
        const quint32 alphabet = quint32(std::uniform_int_distribution<int>(1, round % 3 == 0 ? 4 : 200)(rng));
        const int length = std::uniform_int_distribution<int>(0, round % 10 == 0 ? 400 : 40)(rng);
        std::vector<quint32> a(static_cast<size_t>(length));
        for (auto& v : a)
            v = std::uniform_int_distribution<quint32>(0, alphabet - 1)(rng);
        const int edits = std::uniform_int_distribution<int>(0, 1 + length / 4)(rng);
        // Every seventh round builds the second sequence from nothing, so it is unrelated to the
        // first.
        const auto b = round % 7 == 0 ? RandomEdit(rng, {}, edits, alphabet) : RandomEdit(rng, a, edits, alphabet);
        ASSERT_TRUE(diff.Execute(a, b));
        ASSERT_TRUE(IntDiffInvariantsHold(diff, a, b)) << "round " << round;
        ASSERT_EQ(diff.FallbackCount(), 0) << "round " << round;
        for (const TDiffRecord& r : diff.Records()) {
            if (r.Kind == dkModify) {
                ASSERT_NE(r.Value1, r.Value2);
            }
        }

        // Values reach 199, and adding 'a' (97) wraps within 256, so different values still give
        // different characters. The value 159 becomes a NUL, which is harmless because the lengths
        // are passed along.
        std::string sa, sb;
        for (auto v : a)
            sa.push_back(char(v + 'a'));
        for (auto v : b)
            sb.push_back(char(v + 'a'));
        ASSERT_TRUE(chars.ExecuteChars(sa.data(), sb.data(), int(sa.size()), int(sb.size())));
        ASSERT_TRUE(CharDiffInvariantsHold(chars, sa, sb)) << "round " << round;
    }
}
