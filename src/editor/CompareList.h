#pragma once
// What the merge needs of the file compare list: the docked panel that lists the file pairs the merge could not
// settle and opens each in a merge editor. The window library implements it; tests and headless runs use
// TRecordingCompareList.
#include <QString>
#include <memory>
#include <vector>

class TDiff;
class TfrmMerge;

class ICompareList {
public:
    virtual ~ICompareList() = default;
    // Appends an entry: the user's copy (left), the output file (right), the pair's comparison (the engine's
    // NewDiff) and the engine, which the entry owns from now on and which recompares the pair.
    virtual void AddComparison(const QString& fileName1, const QString& fileName2, TDiff* diff,
                               std::unique_ptr<TfrmMerge> merge) = 0;
    // Removes every entry (and frees their engines and merge editors).
    virtual void ClearComparisons() = 0;
    virtual int ComparisonCount() const = 0;
    // Shows or hides the docked panel "File Compare List".
    virtual void ShowPanel() = 0;
    virtual void HidePanel() = 0;
    // Selects entry index and opens it as a double click on it would.
    virtual void OpenComparison(int index) = 0;
    // Before the list is cleared by a save's merge or by closing the project: when a merge editor holds unsaved
    // edits, asks whether to save them (Save All, Discard, Cancel). False: the user cancelled the save or close.
    virtual bool ConfirmDiscardMerges() { return true; }
};

// Keeps the entries and records the calls.
class TRecordingCompareList : public ICompareList {
public:
    struct TEntry {
        QString FileName1;
        QString FileName2;
        TDiff* Diff = nullptr;
        std::unique_ptr<TfrmMerge> Merge;
    };

    TRecordingCompareList();
    ~TRecordingCompareList() override;

    void AddComparison(const QString& fileName1, const QString& fileName2, TDiff* diff,
                       std::unique_ptr<TfrmMerge> merge) override;
    void ClearComparisons() override;
    int ComparisonCount() const override { return int(Entries.size()); }
    void ShowPanel() override;
    void HidePanel() override;
    void OpenComparison(int index) override { Opened.push_back(index); }

    std::vector<TEntry> Entries;
    int ClearCount = 0;
    int ShowCount = 0;
    int HideCount = 0;
    bool PanelVisible = false;
    std::vector<int> Opened;
};
