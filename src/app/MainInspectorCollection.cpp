// The main window's commands that take a picture or a font from the project's resource collection.
#include "app/MainInspector.h"

#include "app/MainState.h"
#include "components/KvInterfaces.h"
#include "emit/PictureComponents.h"

#include <QFileInfo>

bool TMainInspector::actLoadFontFromResCollUpdate()
{
    TMyScreen* screen = FState.CurrentScreen;
    // The count is tested first because Selected(0) needs at least one selected control.
    if (!screen || screen->Diagram()->SelectedCount() == 0)
        return false;
    auto* text = Kv<IKvTextProperty>(screen->Diagram()->Selected(0));
    return text && !text->GetSystemFont();
}

bool TMainInspector::actBatchToolUpdate() const
{
    return !FState.ProjectFileName.isEmpty();
}

// Follows the same family rule as LoadImageFromFile, which refuses anything but a bitmap in an
// FT800 project.
QString TMainInspector::CollectionImageFilter() const
{
    return FState.IsFT800Project() ? QStringLiteral("Bitmaps files (*.bmp)|*.bmp;")
                                   : QStringLiteral("Image files (*.bmp, *.jpg, *.jpeg)|*.bmp;*.jpg;*.jpeg");
}

// Works on the current selection with the item as source. Without a screen, or when the item has
// no picture interface, nothing is touched and the result is false.
bool TMainInspector::ApplyCollectionImage(TDiagramControl* item)
{
    TMyScreen* screen = FState.CurrentScreen;
    auto* source = Kv<IKvPicture>(item);
    if (!screen || !source)
        return false;
    // Everything is read from the source before the loop, so writing to a target cannot alter what
    // the next target receives, even if the source were itself selected.
    const TPictureData picture = source->GetPicture();
    const int width = source->GetPictureWidth();
    const int height = source->GetPictureHeight();
    const QString path = source->GetPicturePath();
    // A stored path may use backslashes, which QFileInfo takes as separators only on Windows. With
    // them turned round, "Images\logo.bmp" gives the name "logo.bmp"; the components still receive
    // the path as it was stored.
    QString unixPath = path;
    unixPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString name = QFileInfo(unixPath).fileName();
    TDiagram& d = *screen->Diagram();
    bool changed = false;
    // Brackets the whole loop; there is no return before EndUpdate, and a new one would leave the
    // diagram in its updating state.
    d.BeginUpdate();
    for (int i = 0; i < d.SelectedCount(); ++i) {
        auto* bounds = Kv<IKvBounds>(d.Selected(i));
        auto* target = Kv<IKvPicture>(d.Selected(i));
        if (!bounds || !target)
            continue;
        target->SetPictureRatio(1);
        bounds->SetWidth(width);
        bounds->SetHeight(height);
        target->SetOriginalWidth(width);
        target->SetOriginalHeight(height);
        target->SetPicture(picture);
        target->SetPicturePath(path);
        target->SetPictureName(name);
        changed = true;
    }
    d.EndUpdate();
    // Leaves before the modified flag, the inspector and the undo stack are touched, so a
    // selection without picture components leaves no empty undo step.
    if (!changed)
        return false;
    FState.Modified = true;
    if (TInspectorItem* row = Form.ObjInspector.FindItem(QStringLiteral("Picture Name")))
        row->SetValue(name);
    Object.RebuildInspector();
    // Pushed once after the loop, so all components changed together form a single step.
    d.PushUndoStack(QStringLiteral("imageChange"));
    return true;
}

bool TMainInspector::ApplyCollectionFont(TDiagramControl* item)
{
    TMyScreen* screen = FState.CurrentScreen;
    auto* source = Kv<IKvTextProperty>(item);
    if (!screen || !source)
        return false;
    TDiagram& d = *screen->Diagram();
    bool changed = false;
    d.BeginUpdate();
    for (int i = 0; i < d.SelectedCount(); ++i) {
        auto* target = Kv<IKvTextProperty>(d.Selected(i));
        // Components using a system font are passed over one by one, so a mixed selection is
        // changed in part.
        if (!target || target->GetSystemFont())
            continue;
        target->SetFontName(source->GetFontName());
        target->SetFontColor(source->GetFontColor());
        target->SetFontSize(source->GetFontSize());
        target->SetFontStyle(source->GetFontStyle());
        target->SetStartChar(source->GetStartChar());
        target->SetEndChar(source->GetEndChar());
        changed = true;
    }
    d.EndUpdate();
    if (!changed)
        return false;
    FState.Modified = true;
    Object.RebuildInspector();
    d.PushUndoStack(QStringLiteral("componentFontChange"));
    return true;
}
