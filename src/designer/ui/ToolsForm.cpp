/*
 * Builds a foldable list of tool buttons from the palette's categories and turns mouse, keyboard
 * and accessibility input on them into calls to TToolsPalette. The event filter takes an entry's
 * mouse events: a press asks MouseDown, a release calls ButtonClicked, a move with the button held
 * starts a drag. Other input flips the checked state, whose toggled signal runs StartPlacement.
 * FPalette alone knows which entry is armed, and ShowArmed copies that to the buttons. Attach has
 * to come before RebuildPalette, which does nothing without a palette.
 */
#include "designer/ui/ToolsForm.h"

#include "designer/ui/DesignImages.h"
#include "designer/ui/DiagramView.h"
#include "platform/diagram/ControlRegistry.h"

#include <algorithm>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

// Compact entries, so the first two categories of either family (the EVE one has fifteen components) fit a
// palette beside the layers panel on a screen 800 pixels high.
static constexpr int PaletteIconSize = 16;
static constexpr int PaletteRowHeight = 22;
static const QString PaletteEntryStyle = QStringLiteral(
    "QToolButton { text-align: left; font-weight: bold; padding: 1px; }"
    "QToolButton:checked { background: palette(highlight); color: palette(highlighted-text); }");

TfrmTools::TfrmTools(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTools"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("DiagramButtons1"));
    scroll->setAccessibleName(QStringLiteral("Components"));
    scroll->setWidgetResizable(true);
    scroll->setToolTip(QStringLiteral("Click on control and then click on display to insert"));
    // Tab stops at the row the keys are on, not at the scrolled list around it.
    scroll->setFocusPolicy(Qt::NoFocus);
    FList = new QWidget(scroll);
    FListLayout = new QVBoxLayout(FList);
    FListLayout->setContentsMargins(2, 2, 2, 2);
    FListLayout->setSpacing(1);
    // The stretch keeps the rows at the top and has to stay the last item: RebuildPalette removes
    // everything before it and inserts in front of it.
    FListLayout->addStretch();
    scroll->setWidget(FList);
    box->addWidget(scroll);
    // The QDrag takes ownership of data, and exec returns only when the drag is over. The event
    // filter never deletes data, so a function put in its place has to take it over too.
    RunDrag = [this](QMimeData* data) {
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    };
}

TfrmTools::~TfrmTools() = default;

void TfrmTools::Attach(IDesignHost& host)
{
    // Later calls keep the first palette and its host.
    if (!FPalette)
        FPalette = std::make_unique<TToolsPalette>(host);
}

void TfrmTools::EndDrag()
{
    if (FPalette)
        FPalette->EndDrag();
    for (QToolButton* b : Entries())
        b->setDown(false);
    ShowArmed();
}

// Finds entries of folded categories too, but never a category header; of two entries with the
// same caption the first in list order is returned.
QToolButton* TfrmTools::Button(const QString& caption) const
{
    for (QToolButton* b : Entries())
        if (b->text() == caption)
            return b;
    return nullptr;
}

void TfrmTools::RebuildPalette(const TControlRegistry& registry)
{
    if (!FPalette)
        return;
    // Remove the old categories (the stretch at the end stays).
    while (FListLayout->count() > 1) {
        // takeAt hands the layout item over, so it is deleted here. Its widget goes later, because
        // one of its own signals or events may still be running; out of the layout, it is already
        // invisible to Rows and Entries.
        QLayoutItem* item = FListLayout->takeAt(0);
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    FPalette->RebuildPalette(registry);
    // The layout position of the next widget. Two filled categories give header 0, body 1, header
    // 2, body 3, with the stretch pushed to 4.
    int row = 0;
    for (const TPaletteCategory& category : FPalette->Categories) {
        if (category.Buttons.isEmpty())
            continue; // empty categories are hidden
        auto* header = new QToolButton(FList);
        header->setObjectName(QStringLiteral("PaletteCategory"));
        header->setText(category.Caption);
        header->setAccessibleName(category.Caption);
        header->setCheckable(true);
        header->setChecked(true);
        header->setArrowType(Qt::DownArrow);
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        header->setStyleSheet(QStringLiteral("QToolButton { background: #C8C8C8; font-weight: bold; }"));
        // Click focus keeps the row out of the Tab order; SetCurrentRow gives strong focus to one
        // row at a time.
        header->setFocusPolicy(Qt::ClickFocus);
        header->installEventFilter(this);
        FListLayout->insertWidget(row++, header);
        auto* body = new QWidget(FList);
        auto* bodyLayout = new QVBoxLayout(body);
        bodyLayout->setContentsMargins(0, 0, 0, 0);
        bodyLayout->setSpacing(1);
        for (const TPaletteButton& entry : category.Buttons) {
            auto* b = new QToolButton(body);
            b->setObjectName(QStringLiteral("PaletteButton"));
            b->setText(entry.Caption);
            b->setAccessibleName(entry.Caption);
            b->setIcon(PaletteImage(entry.ImageName.isEmpty() ? entry.Caption : entry.ImageName));
            b->setIconSize(QSize(PaletteIconSize, PaletteIconSize));
            b->setMinimumHeight(PaletteRowHeight);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            b->setStyleSheet(PaletteEntryStyle);
            b->setToolTip(QStringLiteral("Click on control and then click on display to insert"));
            // Shown pressed while its placement waits for the display.
            b->setCheckable(true);
            b->setFocusPolicy(Qt::ClickFocus);
            b->installEventFilter(this);
            // The mouse is taken by the event filter. Space, Enter and the accessibility actions ("Toggle" for a
            // checkable button, which emits no click, and "Press") all change the checked state: that starts the
            // placement, and the entry then shows whether it is armed.
            connect(b, &QToolButton::toggled, this, [this, caption = entry.Caption] { StartPlacement(caption); });
            bodyLayout->addWidget(b);
        }
        FListLayout->insertWidget(row++, body);
        // With body as the context the connection ends when body is destroyed, so the handler
        // never touches a dead widget.
        connect(header, &QToolButton::toggled, body, [this, header, body](bool open) {
            // The keys stay in the palette when their row folds away.
            if (!open && FCurrent && body->isAncestorOf(FCurrent))
                SetCurrentRow(header, FCurrent->hasFocus());
            body->setVisible(open);
            header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
    }
    const QList<QToolButton*> rows = Rows();
    // Every category is open here and has at least one entry, so row 0 is a header and row 1 its
    // first entry. Without categories value() gives null, which clears FCurrent.
    SetCurrentRow(rows.value(rows.size() > 1 ? 1 : 0), false); // the first entry
    ShowArmed();
}

QList<QToolButton*> TfrmTools::Entries() const
{
    // The list's own entries (those of a rebuilt palette may wait for their deletion).
    QList<QToolButton*> entries;
    // In the layout a tool button is a header and a plain widget is a category's body, so the
    // entries are the bodies' direct children, folded or not. The stretch has no widget and is
    // skipped.
    for (int i = 0; i < FListLayout->count(); ++i)
        if (QWidget* w = FListLayout->itemAt(i)->widget(); w && !qobject_cast<QToolButton*>(w))
            entries << w->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    return entries;
}

QToolButton* TfrmTools::CurrentRow() const
{
    return FCurrent;
}

// Relies on each header standing just before its body. The open state comes from the header's
// check mark, not from the body's visibility, which is also false while the whole panel is hidden.
// Two categories of three and two entries, the first folded, give four rows: both headers and the
// last two entries.
QList<QToolButton*> TfrmTools::Rows() const
{
    QList<QToolButton*> rows;
    QToolButton* category = nullptr;
    for (int i = 0; i < FListLayout->count(); ++i) {
        QWidget* w = FListLayout->itemAt(i)->widget();
        if (auto* header = qobject_cast<QToolButton*>(w))
            rows << (category = header);
        else if (w && category && category->isChecked())
            rows << w->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    }
    return rows;
}

void TfrmTools::SetCurrentRow(QToolButton* row, bool focus)
{
    if (FCurrent && FCurrent != row)
        FCurrent->setFocusPolicy(Qt::ClickFocus);
    // Set before setFocus below, so that the FocusIn this causes finds the row already current and
    // does not call back here.
    FCurrent = row;
    if (!row)
        return;
    row->setFocusPolicy(Qt::StrongFocus);
    if (focus) {
        row->setFocus(Qt::OtherFocusReason);
        if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("DiagramButtons1")))
            scroll->ensureWidgetVisible(row, 0, 0);
    }
}

// A handled key gives true even when the row stays the same, as Up on the first row, so the key
// does not go on to the button. Space gives false and toggles the row through the button's own
// handling.
bool TfrmTools::RowKey(QToolButton* row, int key)
{
    const QList<QToolButton*> rows = Rows();
    // A row inside a folded category is not in the list, and its keys are left alone.
    const qsizetype at = rows.indexOf(row);
    if (at < 0)
        return false;
    const bool category = row->objectName() == QLatin1String("PaletteCategory");
    QToolButton* to = nullptr;
    switch (key) {
    case Qt::Key_Up: to = rows.value(std::max<qsizetype>(at - 1, 0)); break;
    case Qt::Key_Down: to = rows.value(std::min(at + 1, rows.size() - 1)); break;
    case Qt::Key_Home: to = rows.first(); break;
    case Qt::Key_End: to = rows.last(); break;
    case Qt::Key_Left:
        // An entry goes to its category; an open category folds.
        if (category) {
            // The toggled signal folds the body; on a category already folded nothing changes.
            row->setChecked(false);
            return true;
        }
        // Walks up from the entry to the nearest header; the list starts with one, so the search
        // finds it.
        for (qsizetype i = at; i >= 0 && !to; --i)
            if (rows[i]->objectName() == QLatin1String("PaletteCategory"))
                to = rows[i];
        break;
    case Qt::Key_Right:
        // A folded category opens; an open one goes to its first entry.
        if (!category)
            return true;
        if (!row->isChecked()) {
            row->setChecked(true);
            return true;
        }
        if (at + 1 < rows.size() && rows[at + 1]->objectName() != QLatin1String("PaletteCategory"))
            to = rows[at + 1];
        break;
    case Qt::Key_Return:
    // click() flips the check mark of either kind of row: a header folds or opens, an entry starts
    // its placement through toggled.
    case Qt::Key_Enter: row->click(); return true;
    default: return false;
    }
    if (to)
        SetCurrentRow(to, true);
    return true;
}

void TfrmTools::ShowArmed()
{
    // An empty caption means that nothing is armed; the isEmpty test below keeps an entry without
    // a caption from matching it.
    const QString armed = FPalette ? FPalette->ArmedCaption() : QString();
    for (QToolButton* b : Entries())
        if (b->isChecked() != (!armed.isEmpty() && b->text() == armed)) {
            const QSignalBlocker shownOnly(b); // showing the state starts nothing
            b->setChecked(!b->isChecked());
        }
}

int TfrmTools::RoomFor(int categories, int buttons) const
{
    // Headers and buttons as RebuildPalette makes them, one pixel apart, inside the list's margins and frame.
    QToolButton header;
    header.setText(QStringLiteral("Common"));
    header.setArrowType(Qt::DownArrow);
    header.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header.setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; }"));
    QToolButton button;
    button.setText(QStringLiteral("Button"));
    button.setIcon(PaletteImage(QStringLiteral("Button")));
    button.setIconSize(QSize(PaletteIconSize, PaletteIconSize));
    button.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button.setStyleSheet(PaletteEntryStyle);
    // The row height is only a minimum: a large font can make the button ask for more.
    const int buttonHeight = std::max(PaletteRowHeight, button.sizeHint().height());
    const auto* scroll = findChild<QScrollArea*>(QStringLiteral("DiagramButtons1"));
    const int frame = scroll ? 2 * scroll->frameWidth() : 0;
    // Each row takes its height plus one pixel of spacing, and 4 is the list's top and bottom
    // margin. With headers of 20, buttons of 22 and a frame of 1, two categories and fifteen
    // buttons need 2 * 21 + 15 * 23 + 4 + 2 = 393.
    return categories * (header.sizeHint().height() + 1) + buttons * (buttonHeight + 1) + 4 + frame;
}

void TfrmTools::StartPlacement(const QString& caption)
{
    // As a press and a click of the mouse: the refusals, the cursor, then the insertion mode; the display takes
    // the keys so that Enter places the component.
    if (!FPalette || !FPalette->MouseDown(caption)) {
        // The button has already flipped its check mark when this runs, so a refusal has to put it
        // back.
        ShowArmed();
        return;
    }
    FPalette->ButtonClicked(caption);
    ShowArmed();
    if (FocusDisplay && !FPalette->ArmedCaption().isEmpty())
        FocusDisplay();
}

// Works in two stages: keys and focus for headers and entries alike, then the mouse for entries
// only. An entry's press, move and release are swallowed, since the button's own click would
// toggle it and start the placement a second time. A header's mouse events pass through and fold
// it.
bool TfrmTools::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button || !FPalette)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is ignored so that the keypad's arrows and Enter work; with Ctrl,
        // Shift or Alt the key is not taken.
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && RowKey(button, key->key()))
            return true;
        break;
    }
    case QEvent::FocusIn:
        if (button != FCurrent)
            SetCurrentRow(button, false);
        break;
    default: break;
    }
    if (button->objectName() != QLatin1String("PaletteButton"))
        return QWidget::eventFilter(watched, event);
    const QString caption = button->text();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Forgotten first, so that a refused press or another mouse button leaves no earlier
        // caption for the move or release that follows.
        FPressed.clear();
        FPressAccepted = false;
        if (me->button() != Qt::LeftButton || me->modifiers() != Qt::NoModifier)
            return true;
        FPressAccepted = FPalette->MouseDown(caption);
        if (FPressAccepted) {
            FPressed = caption;
            // The button never sees the press itself, so its pressed look is set by hand.
            button->setDown(true);
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!(me->buttons() & Qt::LeftButton) || FPressed.isEmpty())
            return true;
        // Without a visible display there is nowhere to drop, so the press is given up as well. An
        // unset DisplayVisible counts as visible.
        if (DisplayVisible && !DisplayVisible()) {
            EndDrag();
            FPressed.clear();
            return true;
        }
        const QString dragged = FPressed;
        // Cleared before RunDrag, which may run its own event loop: further moves then start no
        // second drag, and a late release is not taken for a click.
        FPressed.clear();
        button->setDown(false);
        if (FPalette->StartDrag(dragged)) {
            auto* data = new QMimeData;
            data->setData(TDiagramView::PaletteMimeType(), dragged.toUtf8());
            data->setText(dragged);
            RunDrag(data);
            // A drag that ended without a drop leaves nothing behind.
            if (FPalette->Dragging || !FPalette->DraggedItem.isEmpty())
                EndDrag();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        button->setDown(false);
        // Empty after a drag or a refused press, so only a plain press and release of the same
        // entry counts as a click.
        if (!FPressed.isEmpty() && FPressed == caption)
            FPalette->ButtonClicked(caption);
        FPressed.clear();
        ShowArmed();
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
