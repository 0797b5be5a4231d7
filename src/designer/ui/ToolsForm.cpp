#include "designer/ui/ToolsForm.h"

#include "designer/ui/DesignImages.h"
#include "designer/ui/DiagramView.h"
#include "platform/diagram/ControlRegistry.h"

#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Compact entries, so the first two categories of either family (the EVE one has fifteen components) fit a
// palette beside the layers panel on a screen 800 pixels high.
static constexpr int PaletteIconSize = 16;
static constexpr int PaletteRowHeight = 22;
static const QString PaletteEntryStyle = QStringLiteral("QToolButton { text-align: left; font-weight: bold; padding: 1px; }");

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
    FList = new QWidget(scroll);
    FListLayout = new QVBoxLayout(FList);
    FListLayout->setContentsMargins(2, 2, 2, 2);
    FListLayout->setSpacing(1);
    FListLayout->addStretch();
    scroll->setWidget(FList);
    box->addWidget(scroll);
    RunDrag = [this](QMimeData* data) {
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    };
}

TfrmTools::~TfrmTools() = default;

void TfrmTools::Attach(IDesignHost& host)
{
    if (!FPalette)
        FPalette = std::make_unique<TToolsPalette>(host);
}

void TfrmTools::EndDrag()
{
    if (FPalette)
        FPalette->EndDrag();
    for (QToolButton* b : FList->findChildren<QToolButton*>(QStringLiteral("PaletteButton")))
        b->setDown(false);
}

QToolButton* TfrmTools::Button(const QString& caption) const
{
    for (QToolButton* b : FList->findChildren<QToolButton*>(QStringLiteral("PaletteButton")))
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
        QLayoutItem* item = FListLayout->takeAt(0);
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    FPalette->RebuildPalette(registry);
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
            b->installEventFilter(this);
            // The mouse is taken by the event filter; Space, Enter and the accessibility action click the button.
            connect(b, &QToolButton::clicked, this, [this, caption = entry.Caption] { StartPlacement(caption); });
            bodyLayout->addWidget(b);
        }
        FListLayout->insertWidget(row++, body);
        connect(header, &QToolButton::toggled, body, [header, body](bool open) {
            body->setVisible(open);
            header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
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
    const int buttonHeight = std::max(PaletteRowHeight, button.sizeHint().height());
    const auto* scroll = findChild<QScrollArea*>(QStringLiteral("DiagramButtons1"));
    const int frame = scroll ? 2 * scroll->frameWidth() : 0;
    return categories * (header.sizeHint().height() + 1) + buttons * (buttonHeight + 1) + 4 + frame;
}

void TfrmTools::StartPlacement(const QString& caption)
{
    // As a press and a click of the mouse: the refusals, the cursor, then the insertion mode; the display takes
    // the keys so that Enter places the component.
    if (!FPalette || !FPalette->MouseDown(caption))
        return;
    FPalette->ButtonClicked(caption);
    if (FocusDisplay)
        FocusDisplay();
}

bool TfrmTools::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button || !FPalette)
        return QWidget::eventFilter(watched, event);
    const QString caption = button->text();
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            button->click();
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        FPressed.clear();
        FPressAccepted = false;
        if (me->button() != Qt::LeftButton || me->modifiers() != Qt::NoModifier)
            return true;
        FPressAccepted = FPalette->MouseDown(caption);
        if (FPressAccepted) {
            FPressed = caption;
            button->setDown(true);
        }
        return true;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!(me->buttons() & Qt::LeftButton) || FPressed.isEmpty())
            return true;
        if (DisplayVisible && !DisplayVisible()) {
            EndDrag();
            FPressed.clear();
            return true;
        }
        const QString dragged = FPressed;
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
        if (!FPressed.isEmpty() && FPressed == caption)
            FPalette->ButtonClicked(caption);
        FPressed.clear();
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
