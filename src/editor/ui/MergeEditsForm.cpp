/*
 * Shows the two texts of a merge model side by side and passes the user's commands on to that
 * model. The two editors are also the model's buffers, from the end of the constructor until the
 * destructor. A command changes the texts through the model, then UpdateDifferences repaints the
 * line markers and PaintRuns the changed characters, and StateChanged tells listeners to look at
 * the state again. Once an edit has set the model's SourceChanged, copying is refused and no
 * character runs are painted. FollowScroll keeps both views at the same place, with FSyncing
 * guarding against calls that come back.
 */
#include "editor/ui/MergeEditsForm.h"

#include "editor/MergeEdits.h"
#include "editor/SynHighlighterCpp.h"
#include "editor/ui/CodeEditor.h"
#include "platform/Dialogs.h"
#include "platform/ProgramFolder.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Red is in the lowest byte, then green, then blue: 0xFF8040 gives red 64, green 128 and blue 255.
QColor ToQColor(TMergeColor c, int alpha)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF), alpha);
}
constexpr int OverlayAlpha = 96;
// The colour as a translucent overlay (alpha 96 of 255) shows it over the background.
QColor Blend(const QColor& c, const QColor& under)
{
    // Adding 127 before the division rounds to the nearest value. A channel of 100 over 255 sums
    // to 50145, which is 196.65 after division, and the result is 197.
    auto mix = [](int a, int b) { return (a * OverlayAlpha + b * (255 - OverlayAlpha) + 127) / 255; };
    return QColor(mix(c.red(), under.red()), mix(c.green(), under.green()), mix(c.blue(), under.blue()));
}
} // namespace

TfrmMergeEdits::TfrmMergeEdits(TMergeEdits& model, QWidget* parent)
    : QWidget(parent), LeftFileEdit(new QLineEdit(QStringLiteral("File1"), this)),
      RightFileEdit(new QLineEdit(QStringLiteral("File2"), this)), ErrorLabel(new QLabel(this)),
      LeftSynEdit(new TCodeEditor(this)), RightSynEdit(new TCodeEditor(this)), SynCppSyn1(new TSynCppSyn(this)),
      FModel(model)
{
    setObjectName(QStringLiteral("frmMergeEdits"));
    setWindowTitle(QStringLiteral("Merge Source"));
    setAccessibleName(QStringLiteral("Merge Source"));
    SynCppSyn1->LoadSchemeFile(TProgramFolder::File(QStringLiteral("Whidbey_c.col")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* paths = new QHBoxLayout;
    for (QLineEdit* e : {LeftFileEdit, RightFileEdit}) {
        e->setReadOnly(true);
        paths->addWidget(e, 1);
    }
    LeftFileEdit->setObjectName(QStringLiteral("LeftFileEdit"));
    RightFileEdit->setObjectName(QStringLiteral("RightFileEdit"));
    LeftFileEdit->setAccessibleName(QStringLiteral("Left file"));
    RightFileEdit->setAccessibleName(QStringLiteral("Right file"));
    layout->addLayout(paths);
    ErrorLabel->setObjectName(QStringLiteral("ErrorLabel"));
    ErrorLabel->setStyleSheet(QStringLiteral("color: #a00000"));
    ErrorLabel->setWordWrap(true);
    ErrorLabel->hide();
    layout->addWidget(ErrorLabel);
    auto* editors = new QHBoxLayout;
    editors->setSpacing(2);
    LeftSynEdit->setObjectName(QStringLiteral("LeftSynEdit"));
    RightSynEdit->setObjectName(QStringLiteral("RightSynEdit"));
    LeftSynEdit->setAccessibleName(QStringLiteral("Left source (your copy)"));
    RightSynEdit->setAccessibleName(QStringLiteral("Right source (generated file)"));
    for (TCodeEditor* e : {LeftSynEdit, RightSynEdit}) {
        SetUpEditor(e);
        editors->addWidget(e, 1); // each half of the width
    }
    layout->addLayout(editors, 1);
    // Comes last, so the model gets editors that already have their markers, indicators and
    // connections.
    FModel.SetBuffers(LeftSynEdit, RightSynEdit);
}

TfrmMergeEdits::~TfrmMergeEdits()
{
    // The model is only referenced here and can outlive this view. The editors are child widgets,
    // deleted after this body by the QWidget destructor, so the model must let go of them, and of
    // its callback, first.
    FModel.SetBuffers(nullptr, nullptr);
    FModel.OnViewMoved = nullptr;
}

void TfrmMergeEdits::SetUpEditor(TCodeEditor* e)
{
    e->SetHighlighter(SynCppSyn1);
    // The two arrays run in parallel: the kind at each position is drawn with the marker at the
    // same position.
    const TDiffKind kinds[] = {dkAdd, dkDelete, dkModify};
    const int markers[] = {AddMarker, DeleteMarker, ModifyMarker};
    for (int i = 0; i < 3; ++i) {
        // The line's colour at alpha 96 over the paper (the control leaves translucent line markers unpainted).
        e->markerDefine(QsciScintilla::Background, markers[i]);
        // The blend is worked out once, from the paper colour at this moment; a later change of
        // paper needs the markers set up again.
        e->setMarkerBackgroundColor(Blend(ToQColor(MergeKindColor(kinds[i]), 255), e->paper()), markers[i]);
        // PaintRuns works out indicator numbers by the same sum, so both places must change
        // together.
        const int indicator = FirstRunIndicator + kinds[i];
        e->indicatorDefine(QsciScintilla::FullBoxIndicator, indicator);
        e->setIndicatorForegroundColor(ToQColor(MergeRunColor(kinds[i]), OverlayAlpha), indicator);
        e->SendScintilla(QsciScintillaBase::SCI_INDICSETALPHA, indicator, OverlayAlpha);
        // Draws the box beneath the text, so the characters stay readable.
        e->SendScintilla(QsciScintillaBase::SCI_INDICSETUNDER, indicator, 1);
    }
    e->installEventFilter(this);
    // This signal also comes for changes of text or selection, so the flags are tested before the
    // other editor is moved. The runs are repainted each time because they exist only for the
    // lines that were in view when last painted.
    connect(e, &QsciScintilla::SCN_UPDATEUI, this, [this, e](int updated) {
        if (updated & (QsciScintillaBase::SC_UPDATE_V_SCROLL | QsciScintillaBase::SC_UPDATE_H_SCROLL))
            FollowScroll(e);
        PaintRuns(e);
        emit StateChanged();
    });
    connect(e, &QsciScintilla::textChanged, this, [this] {
        // The flag is read before TextChanged so that a change made by that call can be noticed.
        const bool was = FModel.SourceChanged;
        FModel.TextChanged();
        if (was != FModel.SourceChanged || FModel.IsModified())
            emit StateChanged();
    });
    // Only the editor with the focus leads here; a caret placed by code in the other one must not
    // pull the view along.
    connect(e, &QsciScintilla::cursorPositionChanged, this, [this, e] {
        if (!FSyncing && e->hasFocus())
            FollowScroll(e);
    });
}

// Whatever is not the right editor counts as left, so callers must pass one of the two.
TMergeSide TfrmMergeEdits::SideOf(TCodeEditor* editor) const
{
    return editor == RightSynEdit ? TMergeSide::Right : TMergeSide::Left;
}

TCodeEditor* TfrmMergeEdits::Other(TCodeEditor* editor) const
{
    return editor == LeftSynEdit ? RightSynEdit : LeftSynEdit;
}

// Copies the first visible line and the horizontal pixel offset to the other editor. Moving that
// editor can report a scroll of its own, and FSyncing stops such a report from starting a second
// copy while this one runs.
void TfrmMergeEdits::FollowScroll(TCodeEditor* moved)
{
    if (FSyncing)
        return;
    FSyncing = true;
    TCodeEditor* other = Other(moved);
    other->setFirstVisibleLine(moved->firstVisibleLine());
    other->SendScintilla(QsciScintillaBase::SCI_SETXOFFSET, moved->SendScintilla(QsciScintillaBase::SCI_GETXOFFSET));
    FSyncing = false;
}

void TfrmMergeEdits::ModelLoaded()
{
    LeftFileEdit->setText(FModel.LeftFileName);
    RightFileEdit->setText(FModel.RightFileName);
    ErrorLabel->setText(FModel.LoadError);
    ErrorLabel->setVisible(!FModel.LoadError.isEmpty());
    UpdateDifferences();
}

void TfrmMergeEdits::UpdateDifferences()
{
    for (TCodeEditor* e : {LeftSynEdit, RightSynEdit}) {
        // The old markers go even when there are no differences now, or those of the previous
        // compare would remain.
        for (int m : {AddMarker, DeleteMarker, ModifyMarker})
            e->markerDeleteAll(m);
        if (FModel.HasDifferences()) {
            const int count = FModel.Diff->Count();
            for (int i = 0; i < count; ++i) {
                const TDiffKind kind = FModel.LineKind(i);
                if (kind != dkEqual)
                    e->markerAdd(i, kind == dkAdd ? AddMarker : kind == dkDelete ? DeleteMarker : ModifyMarker);
            }
        }
        PaintRuns(e);
    }
    emit StateChanged();
}

// The changed characters of the modified lines in view (only those: a long file costs nothing more).
void TfrmMergeEdits::PaintRuns(TCodeEditor* e)
{
    const int first = e->firstVisibleLine();
    // The extra line covers one that is partly in view, and the limit keeps the range inside the
    // text. With first 10 and 40 visible lines, last is 51, but 29 in a text of 30 lines.
    const int last = qMin(e->LineCount() - 1, first + e->VisibleLineCount() + 1);
    if (last < first)
        return;
    const long from = e->LineStartPosition(first);
    const long to = e->LineEndPosition(last);
    // Old runs are cleared in the visible range before new ones are drawn. Scintilla applies the
    // clear and fill calls to the indicator chosen by SCI_SETINDICATORCURRENT, so that choice must
    // come before each of them.
    for (TDiffKind kind : {dkAdd, dkDelete, dkModify}) {
        e->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, FirstRunIndicator + kind);
        e->SendScintilla(QsciScintillaBase::SCI_INDICATORCLEARRANGE, from, to - from);
    }
    // Tested after the clearing, so an edit removes the runs in view. Their offsets belong to the
    // compared text and would mark the wrong characters.
    if (FModel.SourceChanged || !FModel.HasDifferences())
        return;
    const TMergeSide side = SideOf(e);
    for (int line = first; line <= last; ++line) {
        if (FModel.LineKind(line) != dkModify)
            continue;
        const long start = e->LineStartPosition(line);
        const long end = e->LineEndPosition(line);
        for (const TCharRun& run : FModel.LineRuns(line, side)) {
            // A run that starts at or beyond the end of the line has nothing to mark.
            if (start + run.Offset >= end)
                continue;
            e->SendScintilla(QsciScintillaBase::SCI_SETINDICATORCURRENT, FirstRunIndicator + run.Kind);
            // The length is cut at the end of the line. For a line from 100 to 110, a run with
            // offset 6 and length 8 fills 4 positions from 106.
            e->SendScintilla(QsciScintillaBase::SCI_INDICATORFILLRANGE, start + run.Offset,
                             qMin(long(run.Length), end - start - run.Offset));
        }
    }
}

void TfrmMergeEdits::RefreshCompare()
{
    FModel.RefreshCompare();
    UpdateDifferences();
}

bool TfrmMergeEdits::SaveFiles()
{
    const bool ok = FModel.SaveFiles();
    // Sent after a failed save too; the caller learns the outcome from the result.
    emit StateChanged();
    return ok;
}

void TfrmMergeEdits::ShowSourceChangedWarning()
{
    ShowMessageBox(QStringLiteral("Warning"), SourceChangedWarning(), TTaskIcon::Warning);
}

void TfrmMergeEdits::CopyDifference(TMergeSide target, bool singleLine)
{
    // After an edit the records may no longer match the lines, so a copy could take the wrong
    // ones. The warning replaces the copy until the model clears the flag.
    if (FModel.SourceChanged) {
        ShowSourceChangedWarning();
        return;
    }
    FModel.CopyDifference(target, singleLine);
    UpdateDifferences();
}

void TfrmMergeEdits::CopyAllDifferences(int direction)
{
    if (FModel.SourceChanged) {
        ShowSourceChangedWarning();
        return;
    }
    FModel.CopyAllDifferences(direction);
    UpdateDifferences();
}

void TfrmMergeEdits::NextDifference(TCodeEditor* editor)
{
    // Without an editor given, the focused one is used, or the left when neither has the focus.
    // The focus is set at the end so that the next key press goes on from there.
    editor = editor ? editor : FocusedEditor();
    FModel.NextDifference(SideOf(editor));
    FollowScroll(editor);
    editor->setFocus();
}

void TfrmMergeEdits::PrevDifference(TCodeEditor* editor)
{
    editor = editor ? editor : FocusedEditor();
    FModel.PrevDifference(SideOf(editor));
    FollowScroll(editor);
    editor->setFocus();
}

// Moves like NextDifference but leaves the focus where it is.
void TfrmMergeEdits::FirstDifference(TCodeEditor* editor)
{
    editor = editor ? editor : FocusedEditor();
    FModel.FirstDifference(SideOf(editor));
    FollowScroll(editor);
}

// Falls back to the left editor when neither has the focus, so the result is not null;
// EditorFocused tells the two cases apart.
TCodeEditor* TfrmMergeEdits::FocusedEditor() const
{
    return RightSynEdit->hasFocus() ? RightSynEdit : LeftSynEdit;
}

bool TfrmMergeEdits::EditorFocused() const
{
    return LeftSynEdit->hasFocus() || RightSynEdit->hasFocus();
}

int TfrmMergeEdits::FocusedCaretKind() const
{
    if (!EditorFocused())
        return -1;
    const int line = FocusedEditor()->CaretLine();
    return FModel.HasRecord(line) ? int(FModel.LineKind(line)) : -1;
}

bool TfrmMergeEdits::eventFilter(QObject* watched, QEvent* event)
{
    auto* editor = qobject_cast<TCodeEditor*>(watched);
    if (!editor || (editor != LeftSynEdit && editor != RightSynEdit))
        return QWidget::eventFilter(watched, event);
    // Both sides of a focus change are handled, so moving from one editor to the other updates the
    // model twice and ends with the new one. The event is not consumed and still reaches the
    // editor.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        FModel.HasFocus = EditorFocused();
        FModel.Focused = SideOf(FocusedEditor());
        emit StateChanged();
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Other modifier bits, such as the keypad one, are dropped so that they cannot spoil the test
    // for a plain F5.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    const bool alt = mods & Qt::AltModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    if (key->key() == Qt::Key_F5 && !mods) {
        RefreshCompare();
        return true;
    }
    if (key->key() == Qt::Key_S && alt && ctrl) {
        SaveFiles();
        return true;
    }
    // Plain Alt with Up or Down moves between differences; with Ctrl added, those two keys fall
    // through to the editor.
    if (alt && !(mods & Qt::ShiftModifier)) {
        switch (key->key()) {
        case Qt::Key_Down:
            if (!ctrl) {
                NextDifference(editor);
                return true;
            }
            break;
        case Qt::Key_Up:
            if (!ctrl) {
                PrevDifference(editor);
                return true;
            }
            break;
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const TMergeSide target = key->key() == Qt::Key_Left ? TMergeSide::Left : TMergeSide::Right;
            // The difference at this editor's caret: the other side is the source.
            if (SideOf(editor) == target)
                Other(editor)->setCursorPosition(editor->CaretLine(), 0);
            // Holding Ctrl as well limits the copy to a single line.
            CopyDifference(target, ctrl);
            return true;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
