/*
 * Builds the two inspector boxes, screens above and components below, and keeps their pagers in
 * step with the form object. A page the user picks is written into the form; when the form reports
 * a change, SyncPages carries its page visibility and active pages back into the pagers. The four
 * property views work directly on the form's grids, so the form must outlive this window.
 */
#include "designer/ui/InspectorWindow.h"

#include "platform/ui/AccessibleTree.h"
#include "platform/ui/InspectorView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The hint serves twice, as tooltip and as the name read by assistive tools, because the box has
// no label of its own.
QComboBox* MakeBox(QWidget* parent, const char* name, const QString& hint)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMaxVisibleItems(20);
    box->setToolTip(hint);
    box->setAccessibleName(hint);
    return box;
}

// The view shows the grid it is given and is owned by its parent widget; an empty hint leaves it
// without a tooltip.
TInspectorView* MakeView(TInspectorGrid& grid, QWidget* parent, const char* name, const QString& title,
                         const QString& hint = {})
{
    auto* view = new TInspectorView(grid, parent);
    view->setObjectName(QLatin1String(name));
    view->setAccessibleName(title);
    if (!hint.isEmpty())
        view->setToolTip(hint);
    return view;
}

} // namespace

TfrmInspector::TfrmInspector(TInspectorForm& form, QWidget* parent) : QWidget(parent), FForm(form)
{
    setObjectName(QStringLiteral("frmInspector"));
    setWindowTitle(QStringLiteral("frmInspector"));
    setMinimumWidth(200);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("JvScrollBox1"));
    outer->addWidget(split);

    ScreenGroupBox = new QGroupBox(QStringLiteral("Screens"), split);
    ScreenGroupBox->setObjectName(QStringLiteral("ScreenGroupBox"));
    auto* top = new QVBoxLayout(ScreenGroupBox);
    top->setContentsMargins(4, 4, 4, 4);
    ScreensCB = MakeBox(ScreenGroupBox, "ScreensCB", QStringLiteral("Select screen"));
    top->addWidget(ScreensCB);
    AdvOfficePager2 = new QTabWidget(ScreenGroupBox);
    AdvOfficePager2->setObjectName(QStringLiteral("AdvOfficePager2"));
    ScreenInspector = MakeView(form.ScreenInspector, AdvOfficePager2, "ScreenInspector", QStringLiteral("Screen properties"),
                               QStringLiteral("Screen properties"));
    AddPage(*AdvOfficePager2, ScreenInspector, QStringLiteral("Properties"));
    ScrEventsInspector = MakeView(form.ScrEventsInspector, AdvOfficePager2, "ScrEventsInspector", QStringLiteral("Screen events"));
    // Kept as a widget, not as a page number, because SyncPages shows or hides the events page by
    // its widget.
    FScreenEventsPage = ScrEventsInspector;
    AddPage(*AdvOfficePager2, ScrEventsInspector, QStringLiteral("Events"));
    top->addWidget(AdvOfficePager2, 1);

    ComponentsGroupBox = new QGroupBox(QStringLiteral("Components"), split);
    ComponentsGroupBox->setObjectName(QStringLiteral("ComponentsGroupBox"));
    auto* bottom = new QVBoxLayout(ComponentsGroupBox);
    bottom->setContentsMargins(4, 4, 4, 4);
    ComponentsCB = MakeBox(ComponentsGroupBox, "ComponentsCB", QStringLiteral("Select component"));
    bottom->addWidget(ComponentsCB);
    AdvOfficePager1 = new QTabWidget(ComponentsGroupBox);
    AdvOfficePager1->setObjectName(QStringLiteral("AdvOfficePager1"));
    ObjInspector = MakeView(form.ObjInspector, AdvOfficePager1, "ObjInspector", QStringLiteral("Component properties"));
    AddPage(*AdvOfficePager1, ObjInspector, QStringLiteral("Properties"));
    EventsInspector = MakeView(form.EventsInspector, AdvOfficePager1, "EventsInspector", QStringLiteral("Component events"));
    FObjectEventsPage = EventsInspector;
    AddPage(*AdvOfficePager1, EventsInspector, QStringLiteral("Events"));
    bottom->addWidget(AdvOfficePager1, 1);
    // Extra height is shared 2 to 3 between the screens and the components: of 100 spare pixels
    // the upper box gets about 40.
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);

    // Connected only after the pages are added: a tab widget signals currentChanged for its first
    // page, and that would overwrite the active page stored in the form before SyncPages has read
    // it.
    connect(AdvOfficePager1, &QTabWidget::currentChanged, this, [this](int page) { FForm.ObjectActivePage = page; });
    connect(AdvOfficePager2, &QTabWidget::currentChanged, this, [this](int page) { FForm.ScreenActivePage = page; });
    FForm.OnPagesChanged = [this] { SyncPages(); };
    SyncPages();
}

TfrmInspector::~TfrmInspector()
{
    // The callback captures this window, so the form must not keep it once the window is gone.
    FForm.OnPagesChanged = nullptr;
}

void TfrmInspector::SyncPages()
{
    // Visibility is settled first, so that the active page is then chosen among the pages in their
    // new state.
    SetPageShown(*AdvOfficePager2, FScreenEventsPage, FForm.ScreenEventsTabVisible);
    SetPageShown(*AdvOfficePager1, FObjectEventsPage, FForm.ObjectEventsPageVisible);
    // A page that is already current is left alone. A real switch fires currentChanged, whose
    // handler writes the same index back into the form.
    if (AdvOfficePager1->currentIndex() != FForm.ObjectActivePage)
        AdvOfficePager1->setCurrentIndex(FForm.ObjectActivePage);
    if (AdvOfficePager2->currentIndex() != FForm.ScreenActivePage)
        AdvOfficePager2->setCurrentIndex(FForm.ScreenActivePage);
}
