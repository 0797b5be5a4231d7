/*
 * Lines up two texts by the records of a diff, so that one line number serves the record, the left
 * line and the right line. Opening or refreshing compares the texts and rebuilds both with empty,
 * flagged filler lines where one side has nothing; colouring, navigation and copying then look
 * records up by line. Typing that makes the line counts differ raises SourceChanged, which a
 * refresh needs before it runs. Copying is raised while the texts are being rewritten here, so
 * that TextChanged ignores those edits. Saving leaves the empty fillers out.
 */
#include "editor/MergeEdits.h"

#include "platform/AtomicFile.h"
#include "platform/DmDialogs.h"
#include "platform/TextCodec.h"

#include <QFileInfo>
#include <QScopeGuard>

// Blue sits in the high byte, so 0xFFAAAA paints an add light blue and 0xAAAAFF paints a delete
// light red.
TMergeColor MergeKindColor(TDiffKind kind)
{
    switch (kind) {
    case dkAdd:
        return 0xFFAAAA;
    case dkDelete:
        return 0xAAAAFF;
    case dkModify:
        return 0xAAFFAA;
    default:
        return 0;
    }
}

TMergeColor MergeRunColor(TDiffKind kind)
{
    // Dropping the green byte gives a stronger shade of the line's own colour: a modify goes from
    // 0xAAFFAA to 0xAA00AA, and equal stays 0.
    return MergeKindColor(kind) & 0xFF00FF;
}

QString SourceChangedWarning()
{
    return QStringLiteral("Source changed, can not merge. Refresh compare before continuing ");
}

namespace {
QByteArray Bytes(const QString& text)
{
    QByteArray bytes;
    EncodeWin1252(text, bytes);
    return bytes;
}

// Grows the last run when the character touches it and has the same kind, otherwise starts a new
// one. Modified characters at 3, 4 and 6 give the runs {3, 2} and {6, 1}.
void AppendRun(std::vector<TCharRun>& runs, int offset, TDiffKind kind)
{
    if (kind == dkEqual)
        return;
    if (!runs.empty() && runs.back().Kind == kind && runs.back().Offset + runs.back().Length == offset)
        ++runs.back().Length;
    else
        runs.push_back({offset, 1, kind});
}
} // namespace

// Each character takes the colour of its record's kind: a record that is not an add gives the left side its
// first character, one that is not a delete the right side its second.
TLineRuns MarkLineDifferences(const QString& left, const QString& right)
{
    TLineRuns runs;
    const QByteArray a = Bytes(left);
    const QByteArray b = Bytes(right);
    TDiff diff;
    if (!diff.ExecuteChars(a.constData(), b.constData(), int(a.size()), int(b.size())))
        return runs;
    // Each side counts its own characters, and equal records advance both counters although they
    // add no run. The records equal, add, equal give the right side the run {1, 1} and the left
    // side none.
    int l = 0, r = 0;
    for (const TDiffRecord& rec : diff.Records()) {
        if (rec.Kind != dkAdd)
            AppendRun(runs.Left, l++, rec.Kind);
        if (rec.Kind != dkDelete)
            AppendRun(runs.Right, r++, rec.Kind);
    }
    return runs;
}

TMergeEdits::TMergeEdits() = default;
TMergeEdits::~TMergeEdits() = default;

// Switches the pointers and carries no text over, so the buffers have to be set before files are
// loaded into them.
void TMergeEdits::SetBuffers(ICodeBuffer* left, ICodeBuffer* right)
{
    FLeft = left ? left : &FMemLeft;
    FRight = right ? right : &FMemRight;
}

// Gives the lines of one file, or an empty list and one more line in LoadError, which therefore
// can name both files of a pair.
bool TMergeEdits::ReadSide(const QString& path, QStringList& lines)
{
    QString error;
    lines.clear();
    if (!QFileInfo(path).isFile())
        error = QStringLiteral("The file does not exist.");
    else if (!ReadTextFileLines(path, lines, &error) && error.isEmpty())
        error = QStringLiteral("The file could not be read.");
    if (error.isEmpty())
        return true;
    lines.clear();
    LoadError += (LoadError.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("\"%1\": %2").arg(path, error);
    return false;
}

void TMergeEdits::LoadFiles(const QString& leftPath, const QString& rightPath)
{
    LeftFileName = leftPath;
    RightFileName = rightPath;
    LoadError.clear();
    // While the left text is replaced and the right one still holds the former pair, the line
    // counts may differ; without the flag TextChanged would take that for an edit.
    Copying = true;
    const auto done = qScopeGuard([this] { Copying = false; });
    for (auto [buffer, path] : {std::pair{FLeft, leftPath}, std::pair{FRight, rightPath}}) {
        QStringList lines;
        ReadSide(path, lines);
        buffer->SetLines(lines);
        buffer->SetModified(false);
        buffer->SetCaret(0, 0);
    }
}

void TMergeEdits::OpenFiles(const QString& leftPath, const QString& rightPath)
{
    LeftFileName = leftPath;
    RightFileName = rightPath;
    LoadError.clear();
    QStringList left, right;
    ReadSide(leftPath, left);
    ReadSide(rightPath, right);
    // Decided from the line counts of the files, before the editors are touched. The flags are not
    // kept, because at this point they still belong to the pair shown before.
    if (NeedsAlignment(int(left.size()), int(right.size())) && CompareCallback) {
        Align(left, right, false);
    } else {
        Copying = true;
        const auto done = qScopeGuard([this] { Copying = false; });
        FLeft->SetLines(left);
        FRight->SetLines(right);
        FLeft->SetModified(false);
        FRight->SetModified(false);
        SourceChanged = false;
    }
    SetCarets(0, 0);
}

bool TMergeEdits::HasDifferences() const
{
    return Diff && (Diff->AddCount() != 0 || Diff->DeleteCount() != 0 || Diff->ModifyCount() != 0);
}

TDiffKind TMergeEdits::LineKind(int line) const
{
    return HasRecord(line) ? Diff->Records()[size_t(line)].Kind : dkEqual;
}

// Modify records alone need no fillers, since both sides have a line there. With 12 records, none
// of them an add or delete, and 12 lines on each side, the texts already match the records.
bool TMergeEdits::NeedsAlignment(int leftCount, int rightCount) const
{
    return Diff
           && (Diff->AddCount() != 0 || Diff->DeleteCount() != 0 || Diff->Count() != leftCount
               || Diff->Count() != rightCount);
}

void TMergeEdits::AlignOnOpening()
{
    if (!NeedsAlignment(FLeft->LineCount(), FRight->LineCount()))
        return;
    // RefreshCompare does nothing while this is clear, so it is raised here to force the
    // alignment.
    SourceChanged = true;
    RefreshCompare();
}

void TMergeEdits::RefreshCompare()
{
    if (!SourceChanged || !CompareCallback || !Diff)
        return;
    Align(FLeft->Lines(), FRight->Lines(), true);
}

void TMergeEdits::Align(const QStringList& left, const QStringList& right, bool keepFlags)
{
    if (!Diff || !CompareCallback)
        return;
    if (left.isEmpty() || right.isEmpty()) {
        // The engine compares nothing against an empty side: every line is an add or a delete.
        std::vector<quint32> a(size_t(left.size()), 0u), b(size_t(right.size()), 1u);
        Diff->Execute(a, b);
    } else {
        // The result comes back through Diff, whose records are read just below, so the callback
        // has to run its comparison on that same object.
        CompareCallback(left, right);
    }
    QStringList newLeft, newRight;
    std::vector<int> fillLeft, fillRight;
    newLeft.reserve(Diff->Count());
    newRight.reserve(Diff->Count());
    int i = 0;
    for (const TDiffRecord& rec : Diff->Records()) {
        // A filler of an earlier refresh that nobody typed into stays a filler.
        if (rec.Kind == dkAdd || (keepFlags && FLeft->LineFlag(rec.Index1) && left.value(rec.Index1).isEmpty()))
            fillLeft.push_back(i);
        if (rec.Kind == dkDelete || (keepFlags && FRight->LineFlag(rec.Index2) && right.value(rec.Index2).isEmpty()))
            fillRight.push_back(i);
        newLeft << (rec.Kind == dkAdd ? QString() : left.value(rec.Index1));
        newRight << (rec.Kind == dkDelete ? QString() : right.value(rec.Index2));
        ++i;
    }
    Copying = true;
    const auto done = qScopeGuard([this] { Copying = false; });
    FLeft->SetLines(newLeft);
    FRight->SetLines(newRight);
    // The collected numbers count lines of the new texts, so the flags can be set only after both
    // texts are in place.
    for (int line : fillLeft)
        FLeft->SetLineFlag(line, true);
    for (int line : fillRight)
        FRight->SetLineFlag(line, true);
    FLeft->SetModified(false);
    FRight->SetModified(false);
    SourceChanged = false;
}

// An edit inside a line keeps the line numbers matched to the records, so it does not count as a
// change here. Equal counts do not clear the flag again; that is left to Align and OpenFiles.
void TMergeEdits::TextChanged()
{
    if (!Copying && FLeft->LineCount() != FRight->LineCount())
        SourceChanged = true;
}

void TMergeEdits::ReplaceLineFrom(TMergeSide target, int line)
{
    ICodeBuffer& to = Side(target);
    ICodeBuffer& from = Side(target == TMergeSide::Left ? TMergeSide::Right : TMergeSide::Left);
    if (line >= from.LineCount())
        return;
    if (line >= to.LineCount()) {
        while (to.LineCount() < line)
            to.InsertLine(to.LineCount(), QString());
        to.InsertLine(line, from.Line(line));
    } else {
        to.ReplaceLine(line, from.Line(line));
    }
    // The flag travels with the text. Copying an empty filler over a line thus makes that line a
    // filler too, and saving leaves it out.
    to.SetLineFlag(line, from.LineFlag(line));
}

void TMergeEdits::SetCarets(int line, int column)
{
    FLeft->SetCaret(line, column);
    FRight->SetCaret(line, column);
}

// Takes the block from the caret of the source side, not of the target. The block runs downwards
// from the caret over records of one kind, so lines of the same block above the caret are not
// copied.
void TMergeEdits::CopyDifference(TMergeSide target, bool singleLine)
{
    if (!Diff)
        return;
    const TMergeSide source = target == TMergeSide::Left ? TMergeSide::Right : TMergeSide::Left;
    const int start = Side(source).CaretLine();
    if (!HasRecord(start) || LineKind(start) == dkEqual)
        return;
    Copying = true;
    const auto done = qScopeGuard([this] { Copying = false; });
    // The kind and the end of the block are fixed before the loop below overwrites the records
    // they are read from.
    const TDiffKind kind = LineKind(start);
    int end = start;
    if (!singleLine)
        while (end + 1 < Diff->Count() && LineKind(end + 1) == kind)
            ++end;
    for (int i = start; i <= end; ++i) {
        Diff->SetRecord(i, TDiffRecord{});
        ReplaceLineFrom(target, i);
    }
    SetCarets(start, 0);
}

// Walks the records by line number and marks each difference equal as its line is copied; equal
// records are skipped, so their lines stay untouched.
void TMergeEdits::CopyAllDifferences(int direction)
{
    if (!Diff)
        return;
    const TMergeSide target = direction == 0 ? TMergeSide::Left : TMergeSide::Right;
    Copying = true;
    const auto done = qScopeGuard([this] { Copying = false; });
    for (int i = 0; i < Diff->Count(); ++i) {
        TDiffRecord rec = Diff->Record(i);
        if (rec.Kind == dkEqual)
            continue;
        rec.Kind = dkEqual;
        Diff->SetRecord(i, rec);
        ReplaceLineFrom(target, i);
    }
    FLeft->SetCaret(FLeft->CaretLine(), 0);
    FRight->SetCaret(FRight->CaretLine(), 0);
}

void TMergeEdits::NextDifference(TMergeSide editor)
{
    if (!Diff)
        return;
    ICodeBuffer& e = Side(editor);
    int i = e.CaretLine();
    if (i >= e.LineCount() - 1 || i >= Diff->Count())
        return;
    i = qMax(0, i);
    const int n = qMin(Diff->Count(), e.LineCount());
    const TDiffKind kind = LineKind(i);
    while (i < n - 1 && LineKind(i) == kind)
        ++i;
    if (LineKind(i) == dkEqual)
        while (i < n - 1 && LineKind(i) == dkEqual)
            ++i;
    SetCarets(i, e.CaretColumn());
    const int visible = e.VisibleLineCount();
    if (i - 1 > e.TopLine() + visible - 4) {
        e.SetTopLine(e.TopLine() + visible / 2);
        Side(editor == TMergeSide::Left ? TMergeSide::Right : TMergeSide::Left).SetTopLine(e.TopLine());
    }
    if (OnViewMoved)
        OnViewMoved(editor);
}

void TMergeEdits::FirstDifference(TMergeSide editor)
{
    if (!Diff || Diff->Count() == 0)
        return;
    ICodeBuffer& e = Side(editor);
    const int n = qMin(Diff->Count(), e.LineCount());
    if (n <= 1)
        return;
    int i = 0;
    while (i < n - 1 && LineKind(i) == dkEqual)
        ++i;
    SetCarets(i, 0);
    const int visible = e.VisibleLineCount();
    if (i - 1 > e.TopLine() + visible - 4) {
        e.SetTopLine(qMax(0, i - visible / 2));
        Side(editor == TMergeSide::Left ? TMergeSide::Right : TMergeSide::Left).SetTopLine(e.TopLine());
    }
    if (OnViewMoved)
        OnViewMoved(editor);
}

void TMergeEdits::PrevDifference(TMergeSide editor)
{
    if (!Diff || Diff->Count() == 0)
        return;
    ICodeBuffer& e = Side(editor);
    int i = qMin(e.CaretLine(), Diff->Count() - 1);
    if (i <= 0)
        return;
    const TDiffKind kind = LineKind(i);
    while (i > 0 && LineKind(i) == kind)
        --i;
    if (LineKind(i) == dkEqual)
        while (i > 0 && LineKind(i) == dkEqual)
            --i;
    while (i - 1 > 0 && LineKind(i - 1) == dkModify)
        --i;
    if (i == 1 && LineKind(0) == dkModify)
        i = 0;
    SetCarets(i, e.CaretColumn());
    if (i < e.TopLine()) {
        e.SetTopLine(qMax(0, i - e.VisibleLineCount() / 2));
        Side(editor == TMergeSide::Left ? TMergeSide::Right : TMergeSide::Left).SetTopLine(e.TopLine());
    }
    if (OnViewMoved)
        OnViewMoved(editor);
}

// Compares the two lines anew on each call, so the result follows the current text, and returns
// one side of it.
std::vector<TCharRun> TMergeEdits::LineRuns(int line, TMergeSide side) const
{
    if (LineKind(line) != dkModify)
        return {};
    const TLineRuns runs = MarkLineDifferences(FLeft->Line(line), FRight->Line(line));
    return side == TMergeSide::Left ? runs.Left : runs.Right;
}

bool TMergeEdits::SaveFiles()
{
    bool ok = true;
    for (auto [buffer, path] : {std::pair{FRight, RightFileName}, std::pair{FLeft, LeftFileName}}) {
        if (!buffer->Modified())
            continue;
        QString error;
        // Checked before writing, so a file deleted in the meantime is reported and not created
        // again.
        if (path.isEmpty() || !QFileInfo(path).isFile()) {
            error = QStringLiteral("The file no longer exists.");
        } else {
            QStringList lines;
            for (int i = 0; i < buffer->LineCount(); ++i) {
                const QString line = buffer->Line(i);
                if (!(buffer->LineFlag(i) && line.isEmpty()))
                    lines << line; // fillers nobody typed into are not part of the file
            }
            QByteArray bytes;
            if (!EncodeWin1252(JoinLinesCRLF(lines), bytes))
                error = QStringLiteral("The text holds characters that the file's code page cannot hold.");
            else if (!WriteFileAtomic(path, bytes, &error) && error.isEmpty())
                error = QStringLiteral("The file could not be written.");
        }
        if (!error.isEmpty()) {
            dmDialogs().ShowError(QStringLiteral("Merged file not saved"),
                                  QStringLiteral("\"%1\" could not be saved: %2").arg(path, error), path);
            ok = false;
            // Goes on with the other side, so one failed file does not keep the second from being
            // saved.
            continue;
        }
        buffer->SetModified(false);
    }
    return ok;
}
