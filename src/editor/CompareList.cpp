/*
 * Keeps the compare list as plain data: an added entry takes over its engine, clearing frees the
 * engines, and showing or hiding bumps a counter and sets a flag.
 */
#include "editor/CompareList.h"

#include "editor/UnMerge.h"

// Defined here because destroying the entries needs the complete TfrmMerge, which the header only
// declares.
TRecordingCompareList::TRecordingCompareList() = default;
TRecordingCompareList::~TRecordingCompareList() = default;

void TRecordingCompareList::AddComparison(const QString& fileName1, const QString& fileName2, TDiff* diff,
                                          std::unique_ptr<TfrmMerge> merge)
{
    Entries.push_back(TEntry{fileName1, fileName2, diff, std::move(merge)});
}

void TRecordingCompareList::ClearComparisons()
{
    ++ClearCount;
    Entries.clear();
}

void TRecordingCompareList::ShowPanel()
{
    ++ShowCount;
    PanelVisible = true;
}

void TRecordingCompareList::HidePanel()
{
    ++HideCount;
    PanelVisible = false;
}
