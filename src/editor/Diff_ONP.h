#pragma once
// TDiff: the line and character difference engine. It turns one sequence into another as a list of steps
// (equal, add, delete, modify) using the O(NP) comparison run from both ends of a range at once; the range
// is split where the two searches meet and the halves wait on an explicit stack, so no recursion depth grows
// with the input. A delete run followed by an add run at one place (or the reverse) is paired into modifies.
//
// The engine is used on the user-interface thread only. Every 1024 passes of one range it calls the
// ProcessMessages callback (the window passes one that keeps the interface alive); the callback may call
// Cancel (honoured) or start another comparison on the same object (refused: Execute returns false).
#include <QtGlobal>
#include <functional>
#include <vector>

enum TDiffKind : quint8 { dkEqual = 0, dkAdd = 1, dkDelete = 2, dkModify = 3 };

// One step; positions are 0-based. In a character comparison Value1 holds Char1 (low byte) followed by
// Char2 (next byte) and Value2 holds nothing of meaning.
struct TDiffRecord {
    TDiffKind Kind = dkEqual;
    qint32 Index1 = 0;
    qint32 Index2 = 0;
    qint32 Value1 = 0;
    qint32 Value2 = 0;

    char Char1() const { return char(Value1 & 0xFF); }
    char Char2() const { return char((Value1 >> 8) & 0xFF); }
    void SetChar1(char c) { Value1 = (Value1 & ~0xFF) | qint32(quint8(c)); }
    void SetChar2(char c) { Value1 = (Value1 & ~0xFF00) | (qint32(quint8(c)) << 8); }

    bool operator==(const TDiffRecord&) const = default;
};

// A part of the two sequences still to be compared.
struct TDiffRange {
    qint32 Offset1 = 0;
    qint32 Offset2 = 0;
    qint32 Length1 = 0;
    qint32 Length2 = 0;
};

class TDiff {
public:
    TDiff();
    ~TDiff();
    TDiff(const TDiff&) = delete;
    TDiff& operator=(const TDiff&) = delete;

    // Compares len1 integers at ints1 with len2 integers at ints2. True when the comparison completed; false
    // when this object was still comparing (nothing is touched then) or when it was cancelled (no records are
    // left then). Negative lengths, or lengths whose sum does not fit the work arrays, throw
    // std::invalid_argument; an allocation failure throws as well. The engine is idle again afterwards.
    bool Execute(const qint32* ints1, const qint32* ints2, int len1, int len2);
    bool Execute(const quint32* ints1, const quint32* ints2, int len1, int len2);
    bool Execute(const std::vector<quint32>& ints1, const std::vector<quint32>& ints2);
    // The same over 8-bit characters.
    bool ExecuteChars(const char* chars1, const char* chars2, int len1, int len2);

    // Asks a running comparison to stop at its next check. Callers read Cancelled after Execute too.
    void Cancel() { FCancelled = true; }
    bool Cancelled() const { return FCancelled; }
    bool Busy() const { return FBusy; }

    // Frees every record and resets the counts. While a comparison runs it only cancels that comparison
    // (whose records are then freed when it stops).
    void Clear();

    int Count() const { return int(FRecords.size()); }
    // Copies record index (0-based); throws std::out_of_range for an index outside the list.
    void GetRecord(int index, TDiffRecord& record) const;
    TDiffRecord Record(int index) const;
    // Overwrites record index in place; the counts are not changed.
    void SetRecord(int index, const TDiffRecord& record);
    const std::vector<TDiffRecord>& Records() const { return FRecords; }

    qint32 MatchCount() const { return FMatchCount; }
    qint32 AddCount() const { return FAddCount; }
    qint32 DeleteCount() const { return FDeleteCount; }
    qint32 ModifyCount() const { return FModifyCount; }

    // Called every 1024 passes of one range; may call Cancel.
    void SetProcessMessages(std::function<void()> callback) { FProcessMessages = std::move(callback); }

    // Ranges the engine settled by the plain delete-all and add-all fallback because the search did not end
    // within its bound (a safeguard: it keeps any input from running forever; never expected to happen).
    int FallbackCount() const { return FFallbackCount; }

private:
    template <typename T> bool Run(const T* seq1, const T* seq2, int len1, int len2);
    template <typename T> void CompareRange(const T* a, const T* b, TDiffRange range);
    template <typename T> void AddChange(const T* a, const T* b, int position1, int count, TDiffKind kind);
    template <typename T> void AppendEqual(const T* a, const T* b);
    void ResetState();

    std::vector<TDiffRecord> FRecords;
    std::vector<TDiffRange> FRangeStack;
    bool FCancelled = false;
    bool FBusy = false;
    bool FIntMode = true;
    std::vector<qint32> FForward;
    std::vector<qint32> FBackward;
    const qint32* FInts1 = nullptr;
    const qint32* FInts2 = nullptr;
    const char* FChars1 = nullptr;
    const char* FChars2 = nullptr;
    qint32 FMatchCount = 0;
    qint32 FAddCount = 0;
    qint32 FDeleteCount = 0;
    qint32 FModifyCount = 0;
    TDiffRecord FLast;
    int FFallbackCount = 0;
    std::function<void()> FProcessMessages;
};
