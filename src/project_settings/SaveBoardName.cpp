#include "project_settings/SaveBoardName.h"

#include "platform/Identifiers.h"

QString TSaveBoardName::BoardNameAdvEditChange(const QString& text)
{
    FEdit = text;
    if (FEdit != FHidden) {
        FPrevious = FHidden;
        FHidden = FEdit;
        HiddenAdvEditChange();
    }
    return FEdit;
}

void TSaveBoardName::HiddenAdvEditChange()
{
    const QString& t = FHidden;
    if (t.isEmpty() || t.compare(QLatin1String("Custom"), Qt::CaseInsensitive) == 0) {
        FOkEnabled = false;
        return;
    }
    FOkEnabled = true;
    if (IsIdentifier(t)) {
        bool exists = false;
        for (const QString& board : FBoards)
            exists = exists || board.compare(t, Qt::CaseInsensitive) == 0;
        FOkCaption = exists ? QStringLiteral("Overwrite") : QStringLiteral("OK");
        return;
    }
    // Not a name a board file can carry: the edit gets the previous accepted name back, which is checked again.
    const QString previous = FPrevious;
    FEdit = previous;
    FPrevious = FHidden;
    FHidden = previous;
    HiddenAdvEditChange();
}
