#pragma once
// The name check of the "Save Board As" dialog without a window: the accepted name, the name before it, and
// the state of the OK button. A change that would leave a name that is no identifier is undone.
#include <QString>
#include <QStringList>

class TSaveBoardName {
public:
    // The board list the "Overwrite" caption is checked against.
    explicit TSaveBoardName(QStringList boards = {}) : FBoards(std::move(boards)) {}
    void SetBoards(const QStringList& boards) { FBoards = boards; }

    // The name edit's text changed to text (BoardNameAdvEditChange); returns the text the edit must show
    // (the previous accepted name when the change was refused).
    QString BoardNameAdvEditChange(const QString& text);
    // The check of the accepted name (HiddenAdvEditChange), also run when the dialog shows.
    void HiddenAdvEditChange();

    const QString& Name() const { return FHidden; }       // HiddenAdvEdit
    const QString& PreviousName() const { return FPrevious; }
    bool OkEnabled() const { return FOkEnabled; }
    const QString& OkCaption() const { return FOkCaption; } // "OK" or "Overwrite"

private:
    QStringList FBoards;
    QString FEdit;
    QString FHidden;
    QString FPrevious;
    bool FOkEnabled = false;
    QString FOkCaption = QStringLiteral("OK");
};
