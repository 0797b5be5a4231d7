// The main window's keyboard focus: Tab walks only what is shown, a page brought forward takes the keys, and a
// frame shows which control has them.
#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QDockWidget>
#include <QPainter>
#include <QShortcut>
#include <QTabBar>

#include <algorithm>

#include "app/ui/Panels.h"
#include "designer/ui/DiagramView.h"
#include "editor/ui/CodeEditor.h"

namespace {

// A ring in the highlight colour around the control that has the keys. It lies over the control's siblings
// (inside the control where the parent leaves no room) and lets the mouse through.
class TFocusFrame : public QWidget {
public:
    TFocusFrame()
    {
        setObjectName(QStringLiteral("FocusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
    void Follow(QWidget* widget)
    {
        if (FWidget)
            FWidget->removeEventFilter(this);
        FWidget = widget;
        if (!widget || !widget->parentWidget()) {
            hide();
            return;
        }
        if (parentWidget() != widget->parentWidget())
            setParent(widget->parentWidget());
        widget->installEventFilter(this);
        Place();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FWidget) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ZOrderChange: Place(); break;
            case QEvent::ParentChange: Follow(FWidget); break;
            default: break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Highlight));
    }

private:
    static constexpr int Width = 2;
    void Place()
    {
        if (!FWidget || !FWidget->isVisible() || FWidget->parentWidget() != parentWidget()) {
            hide();
            return;
        }
        const QRect area =
            FWidget->geometry().adjusted(-Width, -Width, Width, Width).intersected(parentWidget()->rect());
        setGeometry(area);
        setMask(QRegion(rect()) - QRegion(rect().adjusted(Width, Width, -Width, -Width)));
        raise();
        show();
    }
    QPointer<QWidget> FWidget;
};

} // namespace

bool TfrmMain::InFront(const QWidget* widget) const
{
    // A docked page behind another page of its tab group is kept shown, out of the window's area.
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (auto* panel = qobject_cast<const QDockWidget*>(w); panel && !panel->isFloating())
            return panel->geometry().intersects(rect());
    return true;
}

bool TfrmMain::TabStop(const QWidget* widget) const
{
    return widget != this && widget->window() == this && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           widget->isEnabled() && widget->isVisibleTo(this) && !widget->focusProxy() && InFront(widget);
}

int TfrmMain::TabRank(const QWidget* widget) const
{
    // Inspector, the pages of the middle group, palette, layers, compare list; the tool bars' boxes before them.
    static constexpr std::array<int, 8> ranks{1, 2, 3, 2, 2, 4, 2, 5};
    // The tabs of a group of panels go with the panel they show.
    if (auto* tabs = qobject_cast<const QTabBar*>(widget); tabs && tabs->parentWidget() == this)
        for (size_t i = 0; i < Panels.size(); ++i)
            if (Panels[i] && tabs->tabText(tabs->currentIndex()) == Panels[i]->windowTitle())
                return ranks[i];
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (const auto at = std::find(Panels.begin(), Panels.end(), w); at != Panels.end())
            return ranks[size_t(at - Panels.begin())];
    return 0;
}

bool TfrmMain::focusNextPrevChild(bool next)
{
    // The window's focus chain, grouped panel by panel (the chain's own order within a panel).
    std::vector<std::pair<int, QWidget*>> chain;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (w->window() == this)
            chain.emplace_back(TabRank(w), w);
    std::stable_sort(chain.begin(), chain.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int count = int(chain.size());
    if (count == 0)
        return false;
    const QWidget* current = focusWidget();
    const auto at = std::find_if(chain.begin(), chain.end(), [current](const auto& e) { return e.second == current; });
    const int from = at == chain.end() ? (next ? -1 : count) : int(at - chain.begin());
    for (int step = 1; step <= count; ++step) {
        QWidget* w = chain[size_t(((from + (next ? step : -step)) % count + count) % count)].second;
        if (TabStop(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

QWidget* TfrmMain::KeysTargetOf(QDockWidget* panel) const
{
    if (panel == DisplayPanel)
        return DisplayForm->View();
    if (panel == UserCodePanel)
        return UserCodeForm->SrcEditor;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (panel->isAncestorOf(w) && TabStop(w))
            return w;
    return nullptr;
}

void TfrmMain::GiveKeysTo(QDockWidget* panel)
{
    if (!panel || FDestroying)
        return;
    panel->show();
    panel->raise();
    if (QWidget* target = KeysTargetOf(panel); target && target->isEnabled())
        target->setFocus(Qt::OtherFocusReason);
}

void TfrmMain::WireFocus()
{
    // F12 brings the display of the current screen forward with the keys from any page of the window, the welcome
    // page and the floating panels included; from the display of a screen it goes on to the user code.
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    f12->setObjectName(QStringLiteral("DisplayOrUserCodeKey"));
    f12->setContext(Qt::ApplicationShortcut);
    connect(f12, &QShortcut::activated, this, [this] {
        const QWidget* active = QApplication::activeWindow();
        if (active != this && !(active && active->parentWidget() == this && qobject_cast<const QDockWidget*>(active)))
            return;
        const QWidget* focus = QApplication::focusWidget();
        const bool onDisplay = focus && DisplayPanel->isAncestorOf(focus) && InFront(focus);
        GiveKeysTo(onDisplay && State.CurrentScreen ? UserCodePanel : DisplayPanel);
    });

    // A page brought forward by its tab takes the keys; so does one that comes forward while the keys were on the
    // page it covers.
    connect(this, &QMainWindow::tabifiedDockWidgetActivated, this, [this](QDockWidget* panel) {
        if (FDestroying)
            return;
        const QWidget* focus = focusWidget();
        if (FTabPressed || !focus || !InFront(focus))
            GiveKeysTo(panel);
    });
    // A screen's tab, clicked: the surface takes the keys.
    connect(DisplayForm->advOfficeTabSet1, &QTabBar::tabBarClicked, this, [this] {
        if (DisplayForm->View()->isEnabled())
            DisplayForm->View()->setFocus(Qt::MouseFocusReason);
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (FDestroying)
            return;
        if (!FFocusFrame) {
            FFocusFrame = new TFocusFrame;
            FFocusFrame->setParent(this);
            FFocusFrame->hide();
        }
        static_cast<TFocusFrame*>(FFocusFrame.data())->Follow(now && now->window() == this ? now : nullptr);
    });
}
