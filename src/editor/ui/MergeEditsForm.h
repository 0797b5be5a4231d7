#pragma once
// The merge editor of one file pair: two source editors side by side (left the user's copy, right the output
// file) scrolled together, the differing lines overlaid in their colours and, inside modified lines, the changed
// characters. A view over TMergeEdits (owned by the compare list's entry).
#include <QWidget>

class QLabel;
class QLineEdit;
class TCodeEditor;
class TMergeEdits;
class TSynCppSyn;
enum class TMergeSide;

class TfrmMergeEdits : public QWidget {
    Q_OBJECT
public:
    explicit TfrmMergeEdits(TMergeEdits& model, QWidget* parent = nullptr);
    ~TfrmMergeEdits() override;

    TMergeEdits& Model() const { return FModel; }
    // Shows the paths and any load error, and paints the differences (after the model loaded the files).
    void ModelLoaded();
    // The line overlays and the character runs again (after a refresh or a copy).
    void UpdateDifferences();

    // The key and action commands.
    void RefreshCompare();
    bool SaveFiles();
    // A copy into the side; refused with the warning while the texts are out of line.
    void CopyDifference(TMergeSide target, bool singleLine);
    void CopyAllDifferences(int direction);
    void NextDifference(TCodeEditor* editor = nullptr);
    void PrevDifference(TCodeEditor* editor = nullptr);
    void FirstDifference(TCodeEditor* editor = nullptr);
    TCodeEditor* FocusedEditor() const;
    // The record kind of the focused editor's caret line; -1 beyond the records or with no editor focused.
    int FocusedCaretKind() const;
    bool EditorFocused() const;

    QLineEdit* LeftFileEdit;
    QLineEdit* RightFileEdit;
    QLabel* ErrorLabel;
    TCodeEditor* LeftSynEdit;
    TCodeEditor* RightSynEdit;
    TSynCppSyn* SynCppSyn1;

    static constexpr int AddMarker = 2, DeleteMarker = 3, ModifyMarker = 4;
    static constexpr int FirstRunIndicator = 8; // + the kind

signals:
    // The state of the actions may have changed.
    void StateChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TMergeSide SideOf(TCodeEditor* editor) const;
    TCodeEditor* Other(TCodeEditor* editor) const;
    void SetUpEditor(TCodeEditor* editor);
    void FollowScroll(TCodeEditor* moved);
    void PaintRuns(TCodeEditor* editor);
    void ShowSourceChangedWarning();

    TMergeEdits& FModel;
    bool FSyncing = false;
    TCodeEditor* FLastFocused = nullptr;
};
