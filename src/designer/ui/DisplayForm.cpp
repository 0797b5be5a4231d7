/*
 * Stacks a note, the diagram view and a bottom row of screen tabs, and connects screens to the
 * view. Attach has to run first: it creates the surface and the view, and before it BindScreen
 * does nothing and ShowScreen only switches the note. After that a refresh asked for by the
 * surface or by a bound screen ends in the view's Refresh.
 */
#include "designer/ui/DisplayForm.h"

#include "project/MyScreen.h"
#include "designer/ui/DiagramView.h"

#include <QLabel>
#include <QScopeGuard>
#include <QVBoxLayout>

void TScreenTabBar::SetCaptions(const QStringList& captions)
{
    while (count() > captions.size())
        removeTab(count() - 1);
    for (int i = 0; i < count(); ++i)
        if (tabText(i) != captions[i])
            setTabText(i, captions[i]);
    // Tabs from this index on are new: with 3 tabs and 5 captions, tabs 3 and 4 are added; with
    // equal counts there is nothing left to lay out.
    const int first = count();
    if (first == captions.size())
        return;
    {
        // While set, both size hints answer 1x1 without measuring. The guard clears it at the end
        // of this block, before the caption set below asks for real sizes.
        FAdding = true;
        const auto added = qScopeGuard([this] { FAdding = false; });
        for (int i = first; i < captions.size(); ++i)
            addTab(captions[i]);
    }
    // The same caption given again lays the tabs out with their real sizes.
    setTabText(first, captions[first]);
}

QSize TScreenTabBar::tabSizeHint(int index) const
{
    return FAdding ? QSize(1, 1) : QTabBar::tabSizeHint(index);
}

QSize TScreenTabBar::minimumTabSizeHint(int index) const
{
    return FAdding ? QSize(1, 1) : QTabBar::minimumTabSizeHint(index);
}

TfrmDisplay::TfrmDisplay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDisplay"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    FNote = new QLabel(QStringLiteral("No project open"), this);
    FNote->setAlignment(Qt::AlignCenter);
    FNote->setEnabled(false);
    box->addWidget(FNote, 1);
    advOfficeTabSet1 = new TScreenTabBar(this);
    advOfficeTabSet1->setObjectName(QStringLiteral("advOfficeTabSet1"));
    advOfficeTabSet1->setAccessibleName(QStringLiteral("Screens"));
    advOfficeTabSet1->setExpanding(false);
    advOfficeTabSet1->setShape(QTabBar::RoundedSouth);
    advOfficeTabSet1->setFixedHeight(27);
    advOfficeTabSet1->hide();
    box->addWidget(advOfficeTabSet1);
}

TfrmDisplay::~TfrmDisplay() = default;

void TfrmDisplay::Attach(IDesignHost& host)
{
    if (FSurface)
        return;
    FSurface = std::make_unique<TDesignSurface>(host);
    FView = new TDiagramView(*FSurface, this);
    FView->hide();
    // Index 1 puts the view between the note and the tabs, which stay at the bottom.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, FView, 1);
    FSurface->OnRepaint = [this] { FView->Refresh(); };
}

void TfrmDisplay::SetShowHints(bool on)
{
    if (FSurface)
        FSurface->ShowHints = on;
}

void TfrmDisplay::BindScreen(TMyScreen& screen)
{
    if (!FSurface)
        return;
    FSurface->BindScreen(screen);
    TMyScreen* s = &screen;
    // Several screens can be bound at once, so a screen that is not the one shown leaves the view
    // alone.
    screen.OnRefresh = [this, s] {
        if (FView && FView->Screen() == s)
            FView->Refresh();
    };
    screen.OnPlaceScreenTabs = [this] { advOfficeTabSet1->update(); };
}

void TfrmDisplay::ShowScreen(TMyScreen* screen)
{
    FNote->setVisible(!screen);
    if (!FView)
        return;
    FView->setVisible(screen != nullptr);
    FView->SetScreen(screen);
}

void TfrmDisplay::Refresh()
{
    if (FView)
        FView->Refresh();
}
