// Component creation on the design surface (drop, placement by click, insertion event) and the adaptation of
// components to the controller family.
#include "components/DgrComponent.h"
#include "designer/DesignSurface.h"
#include "project/MyScreen.h"
#include "platform/Dialogs.h"
#include "platform/Rounding.h"
#include "platform/diagram/ComponentText.h"
#include "platform/diagram/Diagram.h"
#include "platform/picture/Picture.h"

namespace {

// Puts a new component at a display point: a block's top-left corner, a line's first end (its second end
// 100 to the right and 50 down).
void PlaceAt(TDiagramControl& c, QPointF at)
{
    // A control that is neither a line nor a block keeps its position.
    if (c.IsLine()) {
        auto& line = static_cast<TDiagramLine&>(c);
        // Makes sure that points 0 and 1 exist before they are set; further points are left alone.
        // Placed at (10, 20), the line ends at (110, 70).
        while (line.Points.size() < 2)
            line.Points.append(QPointF());
        line.Points[0] = at;
        line.Points[1] = at + QPointF(100, 50);
    } else if (auto* b = dynamic_cast<TDiagramBlock*>(&c)) {
        b->Left = at.x();
        b->Top = at.y();
    }
}

// One row is read in both directions: ClassOfCaption goes from caption to class, InsertAt from
// class to caption. Both columns must therefore stay unique.
struct TCaptionClass {
    const char* Caption;
    const char* ClassName;
};

// Drop captions and their classes, compared exactly in this order.
constexpr TCaptionClass CaptionClasses[] = {
    {"Label", "TDgrLabel"},
    {"Button", "TDgrButton"},
    {"Rounded Button", "TDgrButtonRound"},
    {"Circle Button", "TDgrCircleButton"},
    {"Image", "TDgrImage"},
    {"Circle", "TDgrCircle"},
    {"Box", "TDgrBox"},
    {"Rounded Box", "TDgrBoxRound"},
    {"Line", "TDgrLine"},
    {"CheckBox", "TDgrCheckBox"},
    {"Radio Button", "TDgrRadioButton"},
    {"ProgressBar", "TDgrProgressBar"},
    {"Audio", "TDgrAudio"},
    {"EveClock", "TDgrEveClock"},
    {"EveGauge", "TDgrEveGauge"},
    {"EveKeys", "TDgrEveKeys"},
    {"EveProgressBar", "TDgrEveProgressBar"},
    {"EveSlider", "TDgrEveSlider"},
    {"EveScrollBar", "TDgrEveScrollBar"},
    {"EveDial", "TDgrEveDial"},
    {"EveToggle", "TDgrEveToggle"},
    {"EveSpinner", "TDgrEveSpinner"},
    {"EveScreenSaver", "TDgrEveScreenSaver"},
    {"EveSketch", "TDgrEveSketch"},
    {"EveButton", "TDgrEveButton"},
    {"EveText", "TDgrEveText"},
    {"EveNumber", "TDgrEveNumber"},
    {"EveGradient", "TDgrEveGradient"},
};

// The property-id set of an image in an EVE project: positions, visibility, activity, opacity, rotation,
// scale, blend colour, events, picture name, static and tag.
const TPropertyIdSet EveImageSet(0x80000003u, 0x878001FEu, 0x10000004u);

bool IsClass(const TDiagramControl& c, const char* name)
{
    // Compares the exact name, so "TDgrButton" does not match a "TDgrButtonRound".
    return c.ClassName() == QLatin1String(name);
}

} // namespace

QString ClassOfCaption(const QString& caption)
{
    // Case and blanks count. An empty result means that no built-in class has this caption, which
    // LibraryText uses to decide whether to look among the library objects.
    for (const TCaptionClass& entry : CaptionClasses)
        if (caption == QLatin1String(entry.Caption))
            return QLatin1String(entry.ClassName);
    return {};
}

std::unique_ptr<TDiagramControl> TDesignSurface::CreateComponent(TDiagram& diagram, const QString& caption)
{
    // Library objects are made from their text by PlaceLibraryObject.
    const QString className = ClassOfCaption(caption);
    // The control is not yet in the diagram: the caller owns it and has to place and add it. An
    // unknown caption or a class the diagram cannot make gives null.
    std::unique_ptr<TDiagramControl> control = className.isEmpty() ? nullptr : diagram.CreateControl(className);
    if (!control)
        return nullptr;
    // The host's suggestion is used only if it is not empty and still free in this diagram.
    // Otherwise the diagram makes a unique name from the class name without its first four
    // characters, "Label" for "TDgrLabel".
    QString name = FHost.NewObjectName(control->ClassName());
    if (name.isEmpty() || diagram.FindControl(name))
        name = diagram.UniqueName(control->ClassName().mid(4));
    control->Name = name;
    return control;
}

bool TDesignSurface::DragDrop(const QString& caption, double x, double y, int rulerLeft, int rulerTop, int scrollX,
                              int scrollY)
{
    // Stays false when there is no screen, no caption, a drop beyond the display or a failed
    // creation. The clean-up at the end runs in all these cases.
    bool created = false;
    TMyScreen* screen = Screen();
    JpegWarningShown = false;
    if (screen && !caption.isEmpty()) {
        TDiagram& d = *screen->Diagram();
        // A drop ends a pending placement by click; mode and class name are both cleared again
        // after the work.
        d.InsertionMode = TInsertionMode::imNone;
        const double zf = d.Zoom / 100.0;
        int w = 0, h = 0;
        FHost.DisplaySize(w, h);
        // Client pixels to display pixels: past the rulers, plus the scrolled part.
        const double px = x - rulerLeft + scrollX;
        const double py = y - rulerTop + scrollY;
        // The check is made in zoomed pixels with both edges included. At 200 % a display 320 wide
        // accepts 0 to 640, and 640 then becomes the display position 320.
        if (px >= 0 && py >= 0 && px <= RoundHalfEven(zf * w) && py <= RoundHalfEven(zf * h)) {
            d.BeginUpdate();
            const QPointF dropAt(px / zf, py / zf);
            std::unique_ptr<TDiagramControl> owned =
                LibraryText(caption) ? nullptr : CreateComponent(d, caption);
            if (LibraryText(caption)) {
                created = PlaceLibraryObject(d, caption, dropAt) != nullptr;
            } else if (TDiagramControl* c = owned.get()) {
                // A line is placed after the insertion event has run, a block before it.
                const QPointF& at = dropAt;
                // The plain pointer c was taken before the ownership passes to the diagram and is
                // what the rest of the block works with.
                if (c->IsLine()) {
                    d.AddControl(std::move(owned));
                    PlaceAt(*c, at);
                } else if (dynamic_cast<TDiagramBlock*>(c)) {
                    PlaceAt(*c, at);
                    d.AddControl(std::move(owned));
                }
                d.Select(c, false);
                // On the current layer (the insertion event may have taken it from the layers grid).
                const int layer = screen->CurrentLayer;
                // Set again after the adding, since the current layer may have changed meanwhile.
                // A layer number outside the list is kept, with an empty name.
                c->LayerNumber = layer;
                c->LayerName = layer >= 0 && layer < d.Layers.size() ? d.Layers[layer].Name : QString();
                // Pushed after position, selection and layer are set, so the step covers the
                // finished component.
                d.PushUndoStack(QStringLiteral("addComponent"));
                created = true;
            }
            // The last entry is the name that InsertDControl appended most recently.
            if (!FHost.ComponentsItems().isEmpty())
                FHost.ComponentsText() = FHost.ComponentsItems().last();
            d.EndUpdate();
            if (created)
                FHost.SetModified();
        }
        d.InsertionMode = TInsertionMode::imNone;
        d.InsertClassName.clear();
    }
    // Runs for refused drops too, so that neither the drag cursor nor the palette's drag state
    // stays behind.
    FHost.SetScreenCursor(0);
    FHost.ClearPaletteDrag();
    FHost.ViewsChanged();
    Repaint();
    return created;
}

void TDesignSurface::InsertDControl(TDiagram& diagram, TDiagramControl& control)
{
    // Completes a control that has just been added to the current screen's diagram: layer,
    // component list, controller family, position and default fonts, in that order. Groups,
    // controls of another diagram and everything added while a project loads are left as they are.
    TMyScreen* screen = Screen();
    if (control.IsGroup() || !screen || FHost.LoadingProject())
        return;
    if (screen->Diagram() != &diagram)
        return;
    // A valid row in the layers grid also becomes the screen's current layer, so later insertions
    // follow it. With no valid row the current layer stays.
    if (FHost.LayerRowSelected() >= 0 && FHost.LayerRowSelected() < diagram.Layers.size())
        screen->CurrentLayer = FHost.LayerRowSelected();
    const int layer = screen->CurrentLayer;
    control.LayerNumber = layer;
    control.LayerName = layer >= 0 && layer < diagram.Layers.size() ? diagram.Layers[layer].Name : QString();
    FHost.ComponentsItems().append(control.Name);
    FHost.ComponentsText() = control.Name;
    const bool pasting = FHost.Pasting();
    if (!pasting)
        JpegWarningShown = false; // one warning per insertion
    // For a pasted control the adaptation returns at once, so it keeps its colours, picture and
    // tag.
    AdaptComponentToController(control, pasting, !pasting);
    // Comes after the adaptation, which can change an image's size, because centring works with
    // the final width and height.
    CenterIfOutsideDisplay(&control);
    FHost.SetScreenCursor(0);
    FHost.SetPlacingComponent(false);
    FHost.SetModified();
    // Pasted controls keep their fonts. The adaptation has to run first: outside an EVE project it
    // can clear the system-font flag that chooses the branch here. The system-font branch sets no
    // font style.
    if (auto* text = Kv<IKvTextProperty>(&control); text && !pasting) {
        const TDefaultFonts fonts = FHost.DefaultFonts();
        if (text->GetSystemFont()) {
            text->SetFontName(fonts.SystemFontName);
            text->SetFontSize(fonts.SystemFontSize);
            text->SetFontColor(fonts.SystemFontColor);
            text->SetStartChar(uint8_t(fonts.SystemFontStartChar));
            text->SetEndChar(uint8_t(fonts.SystemFontEndChar));
        } else {
            text->SetFontName(fonts.FontName);
            text->SetFontSize(fonts.FontSize);
            text->SetFontColor(fonts.FontColor);
            text->SetFontStyle(static_cast<TFontStyles>(fonts.FontStyle));
            text->SetStartChar(uint8_t(fonts.FontStartChar));
            text->SetEndChar(uint8_t(fonts.FontEndChar));
        }
    }
    // Applies to pasted spinners too, so that they take on the size of this project's display.
    if (IsClass(control, "TDgrEveSpinner")) {
        if (auto* c = dynamic_cast<TDgrComponent*>(&control)) {
            int w = 0, h = 0;
            FHost.DisplaySize(w, h);
            c->SetFloatProp("DispWidth", w);
            c->SetFloatProp("DispHeight", h);
        }
        KeepSpinnerOnTop(&diagram);
    }
    FHost.ViewsChanged();
    Repaint();
}

void TDesignSurface::CenterIfOutsideDisplay(TDiagramControl* control)
{
    // Each axis is checked by itself, and only against the right and bottom limits. On a display
    // 320 wide, a block 100 wide at 400 moves to (320 - 100) / 2 = 110, while one at 319 stays.
    if (!control)
        return;
    int w = 0, h = 0;
    FHost.DisplaySize(w, h);
    if (control->IsLine()) {
        auto* line = static_cast<TDiagramLine*>(control);
        if (line->Points.size() < 2)
            return;
        QPointF& p1 = line->Points[0];
        QPointF& p2 = line->Points[1];
        // The line keeps its own extent.
        if (p1.x() >= w) {
            // The extent is read before the first point moves, as the second is set from it. On a
            // display 320 wide, a line from 400 to 500 becomes 110 to 210. Only the first point
            // decides whether the line moves.
            const double dx = p2.x() - p1.x();
            p1.setX((w - dx) / 2);
            p2.setX(p1.x() + dx);
        }
        if (p1.y() >= h) {
            const double dy = p2.y() - p1.y();
            p1.setY((h - dy) / 2);
            p2.setY(p1.y() + dy);
        }
        return;
    }
    if (auto* b = dynamic_cast<TDiagramBlock*>(control)) {
        if (b->Left >= w)
            b->Left = (w - b->Width) / 2;
        if (b->Top >= h)
            b->Top = (h - b->Height) / 2;
    }
}

void TDesignSurface::AdaptComponentToController(TDiagramControl& control, bool skip, bool newComponent)
{
    // Lines are never adapted. For blocks the work splits by controller family: an EVE project
    // limits gradients, transparency, vertical text and images, while any other project only
    // clears a stored system-font flag.
    if (skip || control.IsLine())
        return;
    const bool eve = FHost.IsFT800Project();
    auto* component = dynamic_cast<TDgrComponent*>(&control);
    if (eve) {
        if (auto* colors = Kv<IKvColors>(&control)) {
            if (colors->GetGradientVisible()) {
                if (auto* set = Kv<IKvPropertySet>(&control)) {
                    // A local copy: changes take effect only when it is written back with
                    // SetPropertySet.
                    TPropertyIdSet ids = set->GetPropertySet();
                    if (IsClass(control, "TDgrEveGradient") || IsClass(control, "TDgrButton") ||
                        IsClass(control, "TDgrBox")) {
                        ids.Include(44);
                        ids.Include(50);
                    } else {
                        // The gradient is switched off together with its entry in the property
                        // set, so the two agree. The three classes named above keep theirs.
                        colors->SetGradientVisible(false);
                        ids.Exclude(42);
                    }
                    set->SetPropertySet(ids);
                }
            }
            if (colors->GetTransparent())
                colors->SetTransparent(false);
        }
        if (auto* set = Kv<IKvPropertySet>(&control)) {
            // Read again after the gradient step, so that the changes written there are kept.
            // These two ids are taken out for every class that has a property set.
            TPropertyIdSet ids = set->GetPropertySet();
            ids.Exclude(16);
            ids.Exclude(17);
            set->SetPropertySet(ids);
        }
    } else if (auto* text = Kv<IKvTextProperty>(&control)) {
        // The stored flag, whatever the family answers for it.
        if (component && component->HasProp(QStringLiteral("SystemFont")) &&
            component->BoolProp(QStringLiteral("SystemFont")))
            text->SetSystemFont(false);
    }
    if (eve)
        if (auto* vertical = Kv<IKvVerticalText>(&control); vertical && vertical->GetVerticalText())
            vertical->SetVerticalText(false);
    // Tags of components already placed (touch tags) stay.
    if (newComponent)
        control.Tag = 255;
    FillFontNameItem(control);
    if (eve && IsClass(control, "TDgrImage") && component) {
        control.Restrictions = 0;
        if (auto* blend = Kv<IKvBlendColor>(&control))
            blend->SetBlendColor(0xFFFFFF);
        // Replaces the whole set, including what the steps above made of it, so this line has to
        // come after them.
        component->PropertySet = EveImageSet;
        component->SetHandlesVisible(true);
        // An image that is not a bitmap, or is empty, gets the built-in bitmap; name, data and
        // block size are changed together. The flag holds back further warnings until the next
        // drop, insertion or adaptation of a whole screen clears it.
        if (component->Picture.Format != TPictureFormat::pfBitmap || component->Picture.IsEmpty()) {
            if (!JpegWarningShown)
                ShowWarning(QStringLiteral(
                    "FT8xx controller can only show Bitmaps. JPEG picture will be deleted from project. "));
            JpegWarningShown = true;
            if (auto* picture = Kv<IKvPicture>(&control))
                picture->SetPictureName(QStringLiteral(" no image"));
            component->Picture = TPictureData{TPictureFormat::pfBitmap, EmbeddedNoImageBitmap()};
            component->Width = 89;
            component->Height = 89;
        }
    }
}

void TDesignSurface::AdaptScreenToController(TMyScreen& screen)
{
    TDiagram& d = *screen.Diagram();
    JpegWarningShown = false; // one warning per adaptation
    // Nothing is skipped and nothing counts as new, so controls already placed are adapted but
    // keep their tags.
    for (int i = 0; i < d.ControlCount(); ++i)
        AdaptComponentToController(*d.Control(i), false, false);
    // Reported once after the loop, when the properties of all controls have settled.
    SelectionChanged(&d);
}

bool TDesignSurface::InsertAt(TDiagram& diagram, const QPointF& at, bool keepInserting)
{
    // Returning false tells the caller that the click placed nothing.
    if (diagram.InsertionMode == TInsertionMode::imNone)
        return false;
    TMyScreen* screen = Screen();
    // Copied first, because ending the insertion mode clears the original. Without keepInserting
    // the mode ends even when the placement fails further down.
    const QString className = diagram.InsertClassName;
    if (!keepInserting) {
        diagram.InsertionMode = TInsertionMode::imNone;
        diagram.InsertClassName.clear();
    }
    if (!screen || screen->Diagram() != &diagram)
        return false;
    // The registered name of a library object is "LIB_" + its caption; a class is known by its caption.
    QString caption = className.startsWith(QLatin1String("LIB_")) ? className.mid(4) : QString();
    // CreateComponent works from captions, so a class name is translated back: "TDgrBox" gives
    // "Box", while "LIB_Pump" has already given "Pump". A name found in neither way places
    // nothing.
    if (caption.isEmpty())
        for (const TCaptionClass& entry : CaptionClasses)
            if (className == QLatin1String(entry.ClassName))
                caption = QLatin1String(entry.Caption);
    if (caption.isEmpty())
        return false;
    JpegWarningShown = false;
    if (LibraryText(caption)) {
        // PlaceLibraryObject selects the object, sets its layer and pushes the undo step itself,
        // so only the modified mark and the repaint remain.
        if (!PlaceLibraryObject(diagram, caption, at))
            return false;
        FHost.SetModified();
        Repaint();
        return true;
    }
    std::unique_ptr<TDiagramControl> owned = CreateComponent(diagram, caption);
    TDiagramControl* c = owned.get();
    if (!c)
        return false;
    diagram.BeginUpdate();
    // Lines too are placed before the adding here, unlike in DragDrop, so the insertion event sees
    // them at their point. The layer is left to that event.
    PlaceAt(*c, at);
    diagram.AddControl(std::move(owned));
    diagram.Select(c, false);
    // Pushed after adding and selecting, but before the update ends.
    diagram.PushUndoStack(QStringLiteral("addComponent"));
    diagram.EndUpdate();
    FHost.SetModified();
    Repaint();
    return true;
}

const QString* TDesignSurface::LibraryText(const QString& caption) const
{
    // A built-in caption wins over a library object of the same name. Both placing paths rely on
    // this to choose between the two kinds.
    if (!ClassOfCaption(caption).isEmpty())
        return nullptr;
    const auto it = LibraryObjects.constFind(QStringLiteral("LIB_") + caption);
    // Points to the text inside LibraryObjects, so it must be used before that collection changes.
    return it == LibraryObjects.constEnd() ? nullptr : &*it;
}

TDiagramControl* TDesignSurface::CreateControlFromText(TDiagram& diagram, const QString& text, const QPointF& at,
                                                       QString* error)
{
    // The kept text is a diagram text holding the object, or the object's own text.
    TStreamObject root;
    qsizetype pos = 0;
    // The error pointer may be null; the messages set here are written only when it is given.
    if (!ReadComponentText(text, pos, root, error))
        return nullptr;
    // Pasting expects a diagram at the top, so a single object is wrapped in an empty one. The
    // holder takes over the old root before it becomes the new root.
    if (root.ClassName != TDiagram::ClassName()) {
        TStreamObject holder;
        holder.ClassName = TDiagram::ClassName();
        holder.Children.append(std::move(root));
        root = std::move(holder);
    }
    if (root.Children.isEmpty()) {
        if (error)
            *error = QStringLiteral("The object text holds no control.");
        return nullptr;
    }
    QStringList names;
    // The pasted controls are looked up by the names reported here, not by those in the text. No
    // names at all counts as failure.
    if (!diagram.PasteText(WriteComponentText(root), &names, error) || names.isEmpty())
        return nullptr;
    TDiagramControl* object = diagram.FindControl(names.first());
    // Climbs from the first pasted control to its outermost group, which stands for the whole
    // object. Without a group it is the control itself.
    while (object && diagram.GroupOf(object))
        object = diagram.GroupOf(object);
    if (!object)
        return nullptr;
    // Every control moves once, so that groups and their members keep their places towards each other.
    const QPointF by = at - object->BoundsRect().topLeft();
    // The distance was worked out before the loop, because moving the object changes its bounds.
    // An object at (40, 30) placed at (100, 100) moves every pasted control by (60, 70).
    for (const QString& name : names)
        if (TDiagramControl* c = diagram.FindControl(name))
            c->MoveBy(by.x(), by.y());
    // Leaves just the object selected, whatever the pasting had selected.
    diagram.ClearSelection();
    diagram.Select(object, false);
    return object;
}

TDiagramControl* TDesignSurface::PlaceLibraryObject(TDiagram& diagram, const QString& caption, const QPointF& at)
{
    const QString* text = LibraryText(caption);
    TMyScreen* screen = Screen();
    // Without a text or a screen the result is null and no message appears; the dialog below is
    // only for a text that could not be turned into controls.
    if (!text || !screen)
        return nullptr;
    QString error;
    diagram.BeginUpdate();
    // New controls are taken to be appended, so those from this index on are the ones just made.
    // This covers a group as well as its members.
    const int before = diagram.ControlCount();
    TDiagramControl* object = CreateControlFromText(diagram, *text, at, &error);
    if (object) {
        // Every made control on the current layer (the insertion event may have taken it from the layers grid).
        const int layer = screen->CurrentLayer;
        for (int i = before; i < diagram.ControlCount(); ++i) {
            TDiagramControl* c = diagram.Control(i);
            c->LayerNumber = layer;
            c->LayerName = layer >= 0 && layer < diagram.Layers.size() ? diagram.Layers[layer].Name : QString();
        }
        // One undo step covers the whole object, however many controls it has.
        diagram.PushUndoStack(QStringLiteral("addComponent"));
    }
    // Ends the update on failure too, and before the dialog, so that no message is shown while the
    // diagram is still held in an update.
    diagram.EndUpdate();
    if (!object) {
        TTaskDialogSpec spec;
        spec.Title = QStringLiteral("Error");
        spec.Instruction = QStringLiteral("The library object \"") + caption + QStringLiteral("\" can not be placed.");
        spec.Content = error;
        spec.MainIcon = TTaskIcon::Error;
        spec.Buttons = tbOk;
        Dialogs().ShowTaskDialog(spec);
    }
    return object;
}
