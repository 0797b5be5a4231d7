/*
 * Narrows what accessibility clients see of a container to its shown children, and moves tab pages
 * in and out of a tab widget without losing their order. ListShownChildrenOnly marks a widget with
 * a dynamic property and installs a factory once; Qt asks that factory for interfaces, and it
 * answers for marked widgets only. AddPage stores an order number and the caption as properties of
 * the page. SetPageShown relies on both: a page taken out waits under a window owned by the tab
 * widget, and its number decides where it goes back.
 */
#include "platform/ui/AccessibleTree.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QGroupBox>
#include <QMenu>
#include <QTabWidget>

namespace {

constexpr const char* ShownChildrenOnly = "accessibleShownChildrenOnly";
constexpr const char* PageOrder = "tabPageOrder";
constexpr const char* PageCaption = "tabPageCaption";

// Builds the list anew on each call instead of caching it, so count, child and index follow the
// current visibility.
class TShownChildrenAccessible : public QAccessibleWidget {
public:
    TShownChildrenAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // A hidden child, or an object that is no widget, is not in the list and gives -1.
        return child && child->object() ? static_cast<int>(Shown().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }
    QString text(QAccessible::Text t) const override
    {
        // A name set explicitly wins; otherwise a group box titled "&Font" is read as "Font",
        // without the shortcut mark.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (auto* group = qobject_cast<QGroupBox*>(widget()))
                return QString(group->title()).remove(u'&');
        return QAccessibleWidget::text(t);
    }

private:
    // The child widgets as the platform lists them, without the hidden ones.
    QList<QWidget*> Shown() const
    {
        QList<QWidget*> out;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            // isVisibleTo ignores whether the container itself is on screen, so the list is right
            // before the window is shown.
            if (w && !w->isWindow() && !qobject_cast<QMenu*>(w) && w->isVisibleTo(widget()))
                out << w;
        }
        return out;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Null leaves an unmarked widget to Qt's other factories.
    if (!widget || !widget->property(ShownChildrenOnly).toBool())
        return nullptr;
    // The dialog test comes first because a dialog is usually a window too.
    const QAccessible::Role role = qobject_cast<QDialog*>(widget)      ? QAccessible::Dialog
                                   : qobject_cast<QGroupBox*>(widget) ? QAccessible::Grouping
                                   : widget->isWindow()                ? QAccessible::Window
                                                                       : QAccessible::Client;
    return new TShownChildrenAccessible(widget, role);
}

// Pages taken out of a tab widget wait in a window of their own that is never shown (windows are no children
// in the accessibility tree).
QWidget* Aside(QTabWidget& tabs)
{
    auto* aside = tabs.findChild<QWidget*>(QStringLiteral("qt_pages_aside"), Qt::FindDirectChildrenOnly);
    if (!aside) {
        aside = new QWidget(&tabs, Qt::Window);
        aside->setObjectName(QStringLiteral("qt_pages_aside"));
    }
    return aside;
}

} // namespace

void ListShownChildrenOnly(QWidget& container)
{
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
    // Factory reads this mark when an interface is created, so it must be set before the query
    // below.
    container.setProperty(ShownChildrenOnly, true);
    // Widgets announce themselves while they are built, so an interface of the usual kind may be cached
    // already: it gives way to one that lists the shown children only.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&container);
    if (iface && !dynamic_cast<TShownChildrenAccessible*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

int AddPage(QTabWidget& tabs, QWidget* page, const QString& caption)
{
    int order = 0;
    for (int i = 0; i < tabs.count(); ++i)
        order = std::max(order, tabs.widget(i)->property(PageOrder).toInt() + 1);
    // Pages set aside count too: with 0 and 1 shown and 2 aside, the new page gets 3, not a second
    // 2.
    for (QWidget* aside : Aside(tabs)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        order = std::max(order, aside->property(PageOrder).toInt() + 1);
    page->setProperty(PageOrder, order);
    page->setProperty(PageCaption, caption);
    return tabs.addTab(page, caption);
}

void SetPageShown(QTabWidget& tabs, QWidget* page, bool shown)
{
    if (!page)
        return;
    const int index = tabs.indexOf(page);
    if (!shown && index >= 0) {
        tabs.removeTab(index);
        page->setParent(Aside(tabs));
    } else if (shown && index < 0) {
        const int order = page->property(PageOrder).toInt();
        int at = 0;
        // With pages 0, 1 and 3 shown, page 2 stops at position 2, in front of 3.
        while (at < tabs.count() && tabs.widget(at)->property(PageOrder).toInt() < order)
            ++at;
        tabs.insertTab(at, page, page->property(PageCaption).toString());
    }
}
