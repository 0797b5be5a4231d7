#include "editor/UnMerge.h"

#include "editor/BusyCursor.h"
#include "editor/HashLine.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

namespace {

bool FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool InSet(const std::vector<char>& set, int index)
{
    return index >= 0 && size_t(index) < set.size() && set[size_t(index)] != 0;
}

} // namespace

void TfrmMerge::SetProcessMessages(const std::function<void()>& callback)
{
    FOldDiff.SetProcessMessages(callback);
    FNewDiff.SetProcessMessages(callback);
}

void TfrmMerge::ClearLists(bool first, bool second)
{
    if (first) {
        FLines1.clear();
        FHashes1.clear();
    }
    if (second) {
        FLines2.clear();
        FHashes2.clear();
    }
    FOldDiff.Clear();
    FNewDiff.Clear();
}

void TfrmMerge::HashLines(bool first, bool second)
{
    if (first)
        FHashes1 = ::HashLines(FLines1);
    if (second)
        FHashes2 = ::HashLines(FLines2);
}

bool TfrmMerge::LoadFile(const QString& path, bool first)
{
    if (!FileExists(path))
        return true;
    ClearLists(first, !first);
    QStringList lines;
    QString error;
    if (!ReadTextFileLines(path, lines, &error)) {
        FLastError = error.isEmpty() ? QStringLiteral("Cannot read ") + path : error;
        return false;
    }
    (first ? FLines1 : FLines2) = lines;
    (first ? FFileName1 : FFileName2) = path;
    HashLines(first, !first);
    return true;
}

bool TfrmMerge::LoadFirstFile(const QString& path)
{
    return LoadFile(path, true);
}

bool TfrmMerge::LoadSecondFile(const QString& path)
{
    return LoadFile(path, false);
}

void TfrmMerge::CompareStrings(const QStringList& strings1, const QStringList& strings2)
{
    ClearLists(true, false);
    FLines1 = strings1;
    HashLines(true, false);
    ClearLists(false, true);
    FLines2 = strings2;
    HashLines(false, true);
    if (FLines1.isEmpty() || FLines2.isEmpty())
        return;
    TBusyCursor busy;
    FNewDiff.Execute(FHashes1, FHashes2);
}

bool TfrmMerge::Fail(const QString& error)
{
    if (FLastError.isEmpty())
        FLastError = error;
    return false;
}

bool TfrmMerge::MergeThreeWay(const QString& oldFile, const QString& modifiedFile, const QString& newFile,
                              bool& changed, bool writeBack)
{
    TBusyCursor busy;
    FLastError.clear();
    FOut1.clear();
    FOut2.clear();
    FFileName1 = modifiedFile;
    FFileName2 = newFile;
    std::vector<char> userAdded, userChanged; // by line of the user's copy
    bool hasOld = true;

    if (FileExists(oldFile)) {
        // Without the user's copy, or with an empty one, there is nothing to merge.
        if (!FileExists(modifiedFile))
            return true;
        ClearLists(true, true);
        if (!LoadFirstFile(oldFile) || !LoadSecondFile(modifiedFile))
            return true; // read failure: nothing is written; LastError says why
        // An empty user's copy leaves nothing to carry over. (An empty previous generation is compared all
        // the same: every line of the user's copy is then one the user added, and none is lost.)
        if (FLines2.isEmpty())
            return true;
        if (!FOldDiff.Execute(FHashes1, FHashes2))
            return true; // cancelled: nothing to merge
        if (FOldDiff.MatchCount() == FLines1.size() && FOldDiff.MatchCount() == FLines2.size()) {
            // The user changed nothing: the fresh file stands as it is.
            QStringList fresh;
            if (FileExists(newFile) && ReadTextFileLines(newFile, fresh))
                FOut1 = FOut2 = fresh;
            return true;
        }
        changed = true;
        userAdded.assign(size_t(FLines2.size()), 0);
        userChanged.assign(size_t(FLines2.size()), 0);
        for (const TDiffRecord& r : FOldDiff.Records()) {
            if (r.Kind == dkAdd)
                userAdded[size_t(r.Index2)] = 1;
            else if (r.Kind == dkModify)
                userChanged[size_t(r.Index2)] = 1;
        }
    } else {
        hasOld = false;
    }

    // Without both the user's copy and the fresh file nothing is merged (and no empty file is made).
    if (!FileExists(modifiedFile) || !FileExists(newFile))
        return true;
    if (hasOld) {
        // The user's copy is loaded already: it becomes the first side.
        QStringList lines = std::move(FLines2);
        std::vector<quint32> hashes = std::move(FHashes2);
        ClearLists(true, true);
        FLines1 = std::move(lines);
        FHashes1 = std::move(hashes);
        if (!LoadSecondFile(newFile))
            return true;
    } else {
        ClearLists(true, true);
        if (!LoadFirstFile(modifiedFile) || !LoadSecondFile(newFile))
            return true;
    }
    if (!FNewDiff.Execute(FHashes1, FHashes2))
        return true; // cancelled: writing now would empty both files

    int applied = 0; // user lines kept only in the user's copy
    std::vector<quint32> outHashes1, outHashes2;
    outHashes1.reserve(size_t(FNewDiff.Count()));
    outHashes2.reserve(size_t(FNewDiff.Count()));
    auto append = [&](bool toOut1, const QStringList& lines, const std::vector<quint32>& hashes, int index) {
        if (toOut1) {
            FOut1.append(lines[index]);
            outHashes1.push_back(hashes[size_t(index)]);
        }
        FOut2.append(lines[index]);
        outHashes2.push_back(hashes[size_t(index)]);
    };
    for (const TDiffRecord& r : FNewDiff.Records()) {
        if (r.Kind != dkDelete)
            append(true, FLines2, FHashes2, r.Index2);
        if (r.Kind == dkDelete) {
            if (!hasOld || InSet(userAdded, r.Index1)) {
                append(true, FLines1, FHashes1, r.Index1);
            } else if (InSet(userChanged, r.Index1)) {
                // The user changed a line the fresh generation dropped: keep it for the manual merge.
                append(false, FLines1, FHashes1, r.Index1);
                ++applied;
            }
        } else if (r.Kind == dkModify) {
            // A changed line, or a line the user added where the fresh generation added or changed one,
            // stands against the fresh line: the user's version goes to the user's copy.
            if (!hasOld || InSet(userChanged, r.Index1) || InSet(userAdded, r.Index1)) {
                ++applied;
                FOut2.last() = FLines1[r.Index1];
                outHashes2.back() = FHashes1[size_t(r.Index1)];
            }
        }
    }

    bool writeFailed = false;
    if (writeBack) {
        QString error;
        if (!WriteTextFileLines(modifiedFile, FOut2, &error))
            writeFailed = !Fail(error);
        else if (!WriteTextFileLines(newFile, FOut1, &error))
            writeFailed = !Fail(error);
    }
    ClearLists(true, true);
    if (writeFailed) {
        // Compare what is on disk now.
        if (!LoadFirstFile(modifiedFile) || !LoadSecondFile(newFile))
            return false;
    } else {
        // The files hold exactly the two outputs now.
        FLines1 = FOut2;
        FLines2 = FOut1;
        FHashes1 = std::move(outHashes2);
        FHashes2 = std::move(outHashes1);
    }
    FNewDiff.Execute(FHashes1, FHashes2);
    const bool identical = FNewDiff.MatchCount() == FLines1.size() && FNewDiff.MatchCount() == FLines2.size();
    if (writeFailed)
        return identical;
    return !(applied > 0 && !identical);
}
