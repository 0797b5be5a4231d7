#pragma once
// TfrmMerge: the merge engine of one source file. It holds the two line lists it compares, their hashes
// (HashLine with case and blanks ignored) and two comparisons: OldDiff (previous generation against the user's
// copy) and NewDiff (first list against second list; after a merge the user's copy against the fresh file).
// NewDiff is the comparison the file compare list and the merge editor show. The engine has no window.
#include "editor/Diff_ONP.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TfrmMerge {
public:
    TfrmMerge() = default;
    TfrmMerge(const TfrmMerge&) = delete;
    TfrmMerge& operator=(const TfrmMerge&) = delete;

    TDiff& OldDiff() { return FOldDiff; }
    TDiff& NewDiff() { return FNewDiff; }
    const TDiff& NewDiff() const { return FNewDiff; }
    const QStringList& Lines1() const { return FLines1; }
    const QStringList& Lines2() const { return FLines2; }
    const std::vector<quint32>& Hashes1() const { return FHashes1; }
    const std::vector<quint32>& Hashes2() const { return FHashes2; }
    const QString& FileName1() const { return FFileName1; }
    const QString& FileName2() const { return FFileName2; }

    // Called by both comparisons every 1024 passes (keeps the window alive; may cancel).
    void SetProcessMessages(const std::function<void()>& callback);

    // Empties the line and hash lists of the sides asked for; always clears both comparisons.
    void ClearLists(bool first, bool second);
    // Rebuilds the hash lists of the sides asked for from their lines.
    void HashLines(bool first, bool second);
    // When the file exists: loads its lines into that side and remembers the path; a missing file changes
    // nothing. False (with LastError) when the file exists but cannot be read; that side is then empty.
    bool LoadFirstFile(const QString& path);
    bool LoadSecondFile(const QString& path);

    // The merge editor's compare callback: compares two line lists into NewDiff (nothing is compared, and
    // NewDiff stays empty, when either list is empty).
    void CompareStrings(const QStringList& strings1, const QStringList& strings2);

    // Merges one file three-way: the previous generation (oldFile), the user's copy (modifiedFile) and the fresh
    // output (newFile). With writeBack the fresh code plus the lines the user added is written over newFile, and
    // the same plus the user's versions of lines in conflict over modifiedFile. True: nothing is left to merge by
    // hand; false: the user's lines in modifiedFile conflict with newFile (or a file could not be read or
    // written: LastError says so). changed is set true when the user had edited the file, never set false.
    bool MergeThreeWay(const QString& oldFile, const QString& modifiedFile, const QString& newFile, bool& changed,
                       bool writeBack = true);

    // The outputs of the last merge: Out1 went to newFile, Out2 to modifiedFile.
    const QStringList& Out1() const { return FOut1; }
    const QStringList& Out2() const { return FOut2; }
    const QString& LastError() const { return FLastError; }

private:
    bool LoadFile(const QString& path, bool first);
    bool Fail(const QString& error);

    TDiff FOldDiff;
    QStringList FLines1;
    QStringList FLines2;
    std::vector<quint32> FHashes1;
    std::vector<quint32> FHashes2;
    QString FFileName1;
    QString FFileName2;
    TDiff FNewDiff;
    QStringList FOut1;
    QStringList FOut2;
    QString FLastError;
};
