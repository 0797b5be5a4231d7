#pragma once
// The merge editor without its window: two aligned texts (left the user's copy, right the output file), the
// pair's comparison, and the copies, navigation, refresh and save that the window's keys and actions run. The
// texts live in two ICodeBuffers (the window's editor controls, or buffers in memory). Record i of the Diff
// describes line i of both texts while SourceChanged is clear. Lines that a refresh inserted to keep the texts
// aligned (fillers) carry the buffer's line flag; fillers still empty are not saved.
#include "editor/CodeBuffer.h"
#include "editor/Diff_ONP.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

using TMergeColor = uint32_t; // TColor: blue in the high byte

// The colours of the line kinds (equal: none, 0).
TMergeColor MergeKindColor(TDiffKind kind);
// The colour a character run of a kind is painted in (the kind's colour with its middle byte cleared).
TMergeColor MergeRunColor(TDiffKind kind);

// A run of characters of one kind inside a line (byte offsets of the 8-bit text).
struct TCharRun {
    int Offset = 0;
    int Length = 0;
    TDiffKind Kind = dkEqual;
    bool operator==(const TCharRun&) const = default;
};

// The changed characters of a modified line: the runs of each side that are not equal.
struct TLineRuns {
    std::vector<TCharRun> Left;
    std::vector<TCharRun> Right;
};
TLineRuns MarkLineDifferences(const QString& left, const QString& right);

enum class TMergeSide { Left, Right };

class TMergeEdits {
public:
    TMergeEdits();
    ~TMergeEdits();
    TMergeEdits(const TMergeEdits&) = delete;
    TMergeEdits& operator=(const TMergeEdits&) = delete;

    // The texts (not owned; null: the buffers in memory).
    void SetBuffers(ICodeBuffer* left, ICodeBuffer* right);
    ICodeBuffer& Left() const { return *FLeft; }
    ICodeBuffer& Right() const { return *FRight; }
    ICodeBuffer& Side(TMergeSide side) const { return side == TMergeSide::Left ? *FLeft : *FRight; }

    QString LeftFileName;
    QString RightFileName;
    bool Copying = false;
    std::function<void(const QStringList&, const QStringList&)> CompareCallback;
    bool SourceChanged = false;
    TDiff* Diff = nullptr; // not owned
    // The editor that has the focus (none: the left one is taken).
    TMergeSide Focused = TMergeSide::Left;
    bool HasFocus = false;
    // Errors of loading, shown in the page (empty: none).
    QString LoadError;

    // Loads both files (Windows-1252); a missing or unreadable file gives an empty side and LoadError. Does not
    // compare.
    void LoadFiles(const QString& leftPath, const QString& rightPath);
    // Lines the texts up when the Diff does not describe them line by line (a pair that differs by added lines).
    void AlignOnOpening();
    // LoadFiles and AlignOnOpening in one, filling each editor once (the list opens its entries so).
    void OpenFiles(const QString& leftPath, const QString& rightPath);
    // Compares the texts again and lines them up with fillers (only while SourceChanged and bound).
    void RefreshCompare();
    // Called after every change of either text: sets SourceChanged when the line counts differ (not while
    // copying).
    void TextChanged();
    void CopyDifference(TMergeSide target, bool singleLine);
    // 0: into the left text, 1: into the right.
    void CopyAllDifferences(int direction);
    void NextDifference(TMergeSide editor);
    void PrevDifference(TMergeSide editor);
    void FirstDifference(TMergeSide editor);
    void NextDifference() { NextDifference(FocusedEditor()); }
    void PrevDifference() { PrevDifference(FocusedEditor()); }
    TMergeSide FocusedEditor() const { return HasFocus ? Focused : TMergeSide::Left; }

    // Saves the right text, then the left, each only when modified. A file that no longer exists, or cannot be
    // written, is reported with an error dialog naming it and its text stays modified. True when all went.
    bool SaveFiles();
    bool IsModified() const { return FLeft->Modified() || FRight->Modified(); }

    // The Diff holds an add, delete or modify record.
    bool HasDifferences() const;
    // The kind of record line (equal beyond the records or without a Diff).
    TDiffKind LineKind(int line) const;
    // Whether line has a record.
    bool HasRecord(int line) const { return Diff && line >= 0 && line < Diff->Count(); }
    TMergeColor LineColor(int line) const { return MergeKindColor(LineKind(line)); }
    // The runs of a modified line on a side (empty for other lines).
    std::vector<TCharRun> LineRuns(int line, TMergeSide side) const;

    // Moves the view of the other editor (set by the window; the model's buffers follow on their own).
    std::function<void(TMergeSide moved)> OnViewMoved;

private:
    bool ReadSide(const QString& path, QStringList& lines);
    bool NeedsAlignment(int leftCount, int rightCount) const;
    // Compares the lists and puts them, lined up, into the editors; keepFlags: the editors' fillers stay fillers.
    void Align(const QStringList& left, const QStringList& right, bool keepFlags);
    void SetCarets(int line, int column);
    void ReplaceLineFrom(TMergeSide target, int line);
    TMemoryCodeBuffer FMemLeft;
    TMemoryCodeBuffer FMemRight;
    ICodeBuffer* FLeft = &FMemLeft;
    ICodeBuffer* FRight = &FMemRight;
};

// The warning of a copy key while the texts are out of line.
QString SourceChangedWarning(); // "Source changed, can not merge. Refresh compare before continuing "
