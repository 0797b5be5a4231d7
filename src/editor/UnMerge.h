#pragma once
// TfrmMerge: the merge engine of one source file. It holds the two line lists it compares, their hashes
// (HashLine with case and blanks ignored) and two comparisons: OldDiff (previous generation against the user's
// copy) and NewDiff (first list against second list; after a merge the user's copy against the fresh file).
// NewDiff is the comparison the file compare list and the merge editor show. The engine has no window.
//
// Lines are kept as the file's own bytes (Windows-1252) with where each line starts, never as one string per
// line: a file of 200,000 lines merges in a few times its size, and what is written back is the lines' bytes as
// they were read, each followed by CR LF.
#include "editor/Diff_ONP.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// The lines of one side: bytes as a file holds them and the start of every line. A CR, an LF or a CR LF ends a
// line; text after the last line break is a last line.
class TMergeLines {
public:
    // The lines of a file's bytes.
    void SetBytes(const QByteArray& bytes);
    // Lines given as text, in the file's code page (a character it cannot hold is taken as '?').
    void SetLines(const QStringList& lines);
    void Clear();
    // Appends a line followed by CR LF, as a file of these lines is written.
    void Append(QByteArrayView line);
    void Reserve(qsizetype lines, qsizetype bytes);

    qsizetype Count() const { return qsizetype(FStarts.size()) - 1; }
    bool IsEmpty() const { return Count() == 0; }
    // A line without its line break.
    QByteArrayView Line(qsizetype index) const;
    // The bytes: after Append alone, exactly the file of these lines.
    const QByteArray& Bytes() const { return FBytes; }
    QStringList Strings() const;
    // One HashLine value per line, both options on.
    std::vector<quint32> Hashes() const;

private:
    QByteArray FBytes;
    std::vector<qsizetype> FStarts{0}; // the start of every line, then the end of the bytes
};

class TfrmMerge {
public:
    TfrmMerge() = default;
    TfrmMerge(const TfrmMerge&) = delete;
    TfrmMerge& operator=(const TfrmMerge&) = delete;

    TDiff& OldDiff() { return FOldDiff; }
    TDiff& NewDiff() { return FNewDiff; }
    const TDiff& NewDiff() const { return FNewDiff; }
    // The two line lists as text.
    QStringList Lines1() const { return FLines1.Strings(); }
    QStringList Lines2() const { return FLines2.Strings(); }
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

    // The same merge over texts in memory (null: that file is missing); nothing is written. merged: Out1 and Out2
    // hold the outputs (false: the fresh text stands as it is, and Out1 and Out2 may be empty). After a merge
    // the lists and NewDiff compare Out2 with Out1, as after MergeThreeWay.
    bool MergeTexts(const QByteArray* oldText, const QByteArray* modifiedText, const QByteArray* newText,
                    bool& changed, bool& merged);
    // Lines of the user's copy that change a line of the previous generation which the fresh one still has as
    // it was go into both outputs, not to the manual merge: the user settled them in the merge editor before.
    void SetKeepUserChanges(bool keep) { FKeepUserChanges = keep; }

    // The outputs of the last merge: Out1 went to newFile, Out2 to modifiedFile.
    QStringList Out1() const { return FOut1.Strings(); }
    QStringList Out2() const { return FOut2.Strings(); }
    const QString& LastError() const { return FLastError; }

    const QByteArray& Out1Bytes() const { return FOut1.Bytes(); }
    const QByteArray& Out2Bytes() const { return FOut2.Bytes(); }

private:
    // Where a merge reads its three files (0 the previous generation, 1 the user's copy, 2 the fresh output).
    struct TSources {
        std::function<bool(int file)> Exists;
        std::function<bool(int file, bool first)> Load;
        std::function<bool(QByteArray& bytes)> ReadNew;
    };
    // The merge itself; merged: Out1 and Out2 were built (else the result stands as it is).
    bool Merge(const TSources& sources, bool& changed, bool& merged, std::vector<quint32>& outHashes1,
               std::vector<quint32>& outHashes2);
    // After a merge: the lists become the outputs (Out2 first) and NewDiff compares them; the merge's result,
    // false when user lines in Out2 stand against Out1.
    bool CompareOutputs(bool result, std::vector<quint32>& outHashes1, std::vector<quint32>& outHashes2);
    bool LoadFile(const QString& path, bool first);
    bool Fail(const QString& error);

    TDiff FOldDiff;
    TMergeLines FLines1;
    TMergeLines FLines2;
    std::vector<quint32> FHashes1;
    std::vector<quint32> FHashes2;
    QString FFileName1;
    QString FFileName2;
    TDiff FNewDiff;
    TMergeLines FOut1;
    TMergeLines FOut2;
    QString FLastError;
    int FApplied = 0; // user lines of the last merge kept only in Out2
    bool FKeepUserChanges = false;
};
