#include "editor/UnMerge.h"

#include "editor/BusyCursor.h"
#include "editor/HashLine.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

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

// --- the lines of one side

void TMergeLines::SetBytes(const QByteArray& bytes)
{
    FBytes = bytes;
    FStarts.clear();
    const char* data = FBytes.constData();
    const qsizetype size = FBytes.size();
    FStarts.reserve(size_t(size / 32) + 2); // lines of code are rarely shorter
    // From one LF to the next, then the CRs between them: each ends a line of its own, but one right before
    // the LF pairs with it.
    qsizetype lineStart = 0;
    for (qsizetype pos = 0; pos < size;) {
        const auto* lf = static_cast<const char*>(std::memchr(data + pos, '\n', size_t(size - pos)));
        const qsizetype end = lf ? lf - data : size;
        while (const auto* cr = static_cast<const char*>(std::memchr(data + pos, '\r', size_t(end - pos)))) {
            if (lf && cr + 1 == lf)
                break;
            FStarts.push_back(lineStart);
            lineStart = pos = cr - data + 1;
        }
        if (!lf)
            break;
        FStarts.push_back(lineStart);
        lineStart = pos = end + 1;
    }
    if (lineStart < size)
        FStarts.push_back(lineStart);
    FStarts.push_back(size);
}

void TMergeLines::SetLines(const QStringList& lines)
{
    Clear();
    qsizetype total = 0;
    for (const QString& line : lines)
        total += line.size() + 2;
    Reserve(lines.size(), total);
    QByteArray bytes;
    for (const QString& line : lines) {
        EncodeWin1252(line, bytes);
        Append(bytes);
    }
}

void TMergeLines::Clear()
{
    FBytes.clear();
    FStarts.assign(1, 0);
}

void TMergeLines::Reserve(qsizetype lines, qsizetype bytes)
{
    FStarts.reserve(size_t(lines) + 1);
    FBytes.reserve(bytes);
}

void TMergeLines::Append(QByteArrayView line)
{
    // Into the memory reserved (a resize within the capacity moves nothing).
    const qsizetype at = FBytes.size();
    FBytes.resize(at + line.size() + 2);
    char* to = FBytes.data() + at;
    if (!line.isEmpty())
        std::memcpy(to, line.data(), size_t(line.size()));
    to[line.size()] = '\r';
    to[line.size() + 1] = '\n';
    FStarts.push_back(FBytes.size());
}

QByteArrayView TMergeLines::Line(qsizetype index) const
{
    const qsizetype start = FStarts[size_t(index)];
    qsizetype end = FStarts[size_t(index) + 1];
    // The line break before the next line: CR LF, LF or CR (the last line may have none).
    const char* data = FBytes.constData();
    if (end > start && data[end - 1] == '\n')
        --end;
    if (end > start && data[end - 1] == '\r')
        --end;
    return QByteArrayView(data + start, end - start);
}

QStringList TMergeLines::Strings() const
{
    QStringList lines;
    lines.reserve(Count());
    for (qsizetype i = 0; i < Count(); ++i)
        lines.append(DecodeWin1252(Line(i).toByteArray()));
    return lines;
}

std::vector<quint32> TMergeLines::Hashes() const
{
    std::vector<quint32> hashes;
    hashes.reserve(size_t(Count()));
    for (qsizetype i = 0; i < Count(); ++i) {
        const QByteArrayView line = Line(i);
        hashes.push_back(HashLineBytes(line.data(), line.size()));
    }
    return hashes;
}

// --- the engine

void TfrmMerge::SetProcessMessages(const std::function<void()>& callback)
{
    FOldDiff.SetProcessMessages(callback);
    FNewDiff.SetProcessMessages(callback);
}

void TfrmMerge::ClearLists(bool first, bool second)
{
    if (first) {
        FLines1.Clear();
        FHashes1.clear();
    }
    if (second) {
        FLines2.Clear();
        FHashes2.clear();
    }
    FOldDiff.Clear();
    FNewDiff.Clear();
}

void TfrmMerge::HashLines(bool first, bool second)
{
    if (first)
        FHashes1 = FLines1.Hashes();
    if (second)
        FHashes2 = FLines2.Hashes();
}

bool TfrmMerge::LoadFile(const QString& path, bool first)
{
    if (!FileExists(path))
        return true;
    ClearLists(first, !first);
    QByteArray bytes;
    QString error;
    if (!ReadFileBytes(path, bytes, &error)) {
        FLastError = error.isEmpty() ? QStringLiteral("Cannot read ") + path : error;
        return false;
    }
    (first ? FLines1 : FLines2).SetBytes(bytes);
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
    FLines1.SetLines(strings1);
    HashLines(true, false);
    ClearLists(false, true);
    FLines2.SetLines(strings2);
    HashLines(false, true);
    if (FLines1.IsEmpty() || FLines2.IsEmpty())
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
    FFileName1 = modifiedFile;
    FFileName2 = newFile;
    const QString paths[] = {oldFile, modifiedFile, newFile};
    TSources sources;
    sources.Exists = [&paths](int file) { return FileExists(paths[file]); };
    sources.Load = [this, &paths](int file, bool first) { return LoadFile(paths[file], first); };
    sources.ReadNew = [&newFile](QByteArray& bytes) { return FileExists(newFile) && ReadFileBytes(newFile, bytes); };
    bool written = false;
    std::vector<quint32> outHashes1, outHashes2;
    const bool result = Merge(sources, changed, written, outHashes1, outHashes2);
    if (!written)
        return result;

    bool writeFailed = false;
    if (writeBack) {
        QString error;
        if (!WriteFileAtomic(modifiedFile, FOut2.Bytes(), &error))
            writeFailed = !Fail(error);
        else if (!WriteFileAtomic(newFile, FOut1.Bytes(), &error))
            writeFailed = !Fail(error);
    }
    if (!writeFailed) // the files hold exactly the two outputs now
        return CompareOutputs(result, outHashes1, outHashes2);
    // Compare what is on disk now.
    if (!LoadFirstFile(modifiedFile) || !LoadSecondFile(newFile))
        return false;
    FNewDiff.Execute(FHashes1, FHashes2);
    return FNewDiff.MatchCount() == FLines1.Count() && FNewDiff.MatchCount() == FLines2.Count();
}

bool TfrmMerge::CompareOutputs(bool result, std::vector<quint32>& outHashes1, std::vector<quint32>& outHashes2)
{
    FLines1 = FOut2;
    FLines2 = FOut1;
    FHashes1 = std::move(outHashes2);
    FHashes2 = std::move(outHashes1);
    FNewDiff.Execute(FHashes1, FHashes2);
    const bool identical = FNewDiff.MatchCount() == FLines1.Count() && FNewDiff.MatchCount() == FLines2.Count();
    return result && !(FApplied > 0 && !identical);
}

bool TfrmMerge::MergeTexts(const QByteArray* oldText, const QByteArray* modifiedText, const QByteArray* newText,
                           bool& changed, bool& merged)
{
    TBusyCursor busy;
    FLastError.clear();
    const QByteArray* texts[] = {oldText, modifiedText, newText};
    TSources sources;
    sources.Exists = [&texts](int file) { return texts[file] != nullptr; };
    sources.Load = [this, &texts](int file, bool first) {
        ClearLists(first, !first);
        (first ? FLines1 : FLines2).SetBytes(*texts[file]);
        HashLines(first, !first);
        return true;
    };
    sources.ReadNew = [newText](QByteArray& bytes) {
        if (newText)
            bytes = *newText;
        return newText != nullptr;
    };
    std::vector<quint32> outHashes1, outHashes2;
    const bool result = Merge(sources, changed, merged, outHashes1, outHashes2);
    return merged ? CompareOutputs(result, outHashes1, outHashes2) : result;
}

bool TfrmMerge::Merge(const TSources& sources, bool& changed, bool& merged, std::vector<quint32>& outHashes1,
                      std::vector<quint32>& outHashes2)
{
    enum { Old, Modified, New };
    merged = false;
    FApplied = 0;
    FOut1.Clear();
    FOut2.Clear();
    std::vector<char> userAdded, userChanged; // by line of the user's copy
    std::vector<quint32> changedFrom;         // by line of the user's copy: the hash of the line it changed
    bool hasOld = true;

    if (sources.Exists(Old)) {
        // Without the user's copy, or with an empty one, there is nothing to merge.
        if (!sources.Exists(Modified))
            return true;
        ClearLists(true, true);
        if (!sources.Load(Old, true) || !sources.Load(Modified, false))
            return true; // read failure: nothing is written; LastError says why
        // An empty user's copy leaves nothing to carry over. (An empty previous generation is compared all
        // the same: every line of the user's copy is then one the user added, and none is lost.)
        if (FLines2.IsEmpty())
            return true;
        if (!FOldDiff.Execute(FHashes1, FHashes2))
            return true; // cancelled: nothing to merge
        if (FOldDiff.MatchCount() == FLines1.Count() && FOldDiff.MatchCount() == FLines2.Count()) {
            // The user changed nothing: the fresh file stands as it is.
            QByteArray fresh;
            if (sources.ReadNew(fresh)) {
                FOut1.SetBytes(fresh);
                FOut2 = FOut1;
            }
            return true;
        }
        changed = true;
        userAdded.assign(size_t(FLines2.Count()), 0);
        userChanged.assign(size_t(FLines2.Count()), 0);
        changedFrom.assign(size_t(FLines2.Count()), 0);
        for (const TDiffRecord& r : FOldDiff.Records()) {
            if (r.Kind == dkAdd) {
                userAdded[size_t(r.Index2)] = 1;
            } else if (r.Kind == dkModify) {
                userChanged[size_t(r.Index2)] = 1;
                changedFrom[size_t(r.Index2)] = FHashes1[size_t(r.Index1)];
            }
        }
    } else {
        hasOld = false;
    }

    // Without both the user's copy and the fresh file nothing is merged (and no empty file is made).
    if (!sources.Exists(Modified) || !sources.Exists(New))
        return true;
    if (hasOld) {
        // The user's copy is loaded already: it becomes the first side.
        std::swap(FLines1, FLines2);
        std::swap(FHashes1, FHashes2);
        ClearLists(false, true);
        if (!sources.Load(New, false))
            return true;
    } else {
        ClearLists(true, true);
        if (!sources.Load(Modified, true) || !sources.Load(New, false))
            return true;
    }
    if (!FNewDiff.Execute(FHashes1, FHashes2))
        return true; // cancelled: writing now would empty both files

    // Where the lines go, record by record: to the fresh file (1), to the user's copy (2) or to both (3); each
    // a line of the user's copy (first side) or of the fresh file (second side).
    int applied = 0; // user lines kept only in the user's copy
    auto route = [&](auto&& put) {
        applied = 0;
        for (const TDiffRecord& r : FNewDiff.Records()) {
            if (r.Kind == dkDelete) {
                if (!hasOld || InSet(userAdded, r.Index1)) {
                    put(3, true, r.Index1);
                } else if (InSet(userChanged, r.Index1)) {
                    // The user changed a line the fresh generation dropped: keep it for the manual merge.
                    put(2, true, r.Index1);
                    ++applied;
                }
            } else if (r.Kind == dkModify && FKeepUserChanges && InSet(userChanged, r.Index1)
                       && FHashes2[size_t(r.Index2)] == changedFrom[size_t(r.Index1)]) {
                // A change the user settled before, of a line the fresh generation left as it was: it stands.
                put(3, true, r.Index1);
            } else if (r.Kind == dkModify
                       && (!hasOld || InSet(userChanged, r.Index1) || InSet(userAdded, r.Index1))) {
                // A changed line, or a line the user added where the fresh generation added or changed one,
                // stands against the fresh line: the user's version goes to the user's copy.
                put(1, false, r.Index2);
                put(2, true, r.Index1);
                ++applied;
            } else {
                put(3, false, r.Index2);
            }
        }
    };
    // Measured first, so each output is made in one piece of memory.
    qsizetype lines1 = 0, lines2 = 0, bytes1 = 0, bytes2 = 0;
    route([&](int to, bool user, int index) {
        const qsizetype size = (user ? FLines1 : FLines2).Line(index).size() + 2;
        if (to & 1) {
            ++lines1;
            bytes1 += size;
        }
        if (to & 2) {
            ++lines2;
            bytes2 += size;
        }
    });
    FOut1.Reserve(lines1, bytes1);
    FOut2.Reserve(lines2, bytes2);
    outHashes1.clear();
    outHashes2.clear();
    outHashes1.reserve(size_t(lines1));
    outHashes2.reserve(size_t(lines2));
    route([&](int to, bool user, int index) {
        const QByteArrayView line = (user ? FLines1 : FLines2).Line(index);
        const quint32 hash = (user ? FHashes1 : FHashes2)[size_t(index)];
        if (to & 1) {
            FOut1.Append(line);
            outHashes1.push_back(hash);
        }
        if (to & 2) {
            FOut2.Append(line);
            outHashes2.push_back(hash);
        }
    });
    ClearLists(true, true);
    FApplied = applied;
    merged = true;
    return true;
}
