// The main window from the keyboard alone: Tab and Shift+Tab walk only the shown panels in their order, the code
// editor is no trap, a page brought forward takes the keys, the palette answers the arrows, and each arrow press
// on the surface is one undo step.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "DesignWindowFixture.h"
#include "app/ui/MainWindow.h"
#include "app/ui/WelcomeForm.h"
#include "components/KvInterfaces.h"
#include "designer/ui/DiagramView.h"
#include "designer/ui/DisplayForm.h"
#include "designer/ui/InspectorWindow.h"
#include "designer/ui/ToolsForm.h"
#include "editor/ui/CodeEditor.h"
#include "editor/ui/UserCodeForm.h"
#include "platform/diagram/Diagram.h"
#include "platform/ui/InspectorView.h"
#include "project/MyScreen.h"

namespace {

class FocusAndKeys : public TDesignWindowFixture {
protected:
    TCodeEditor* Editor() const { return FWindow->UserCodeForm->SrcEditor; }
    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = Focus();
        ASSERT_NE(target, nullptr) << "no control has the keys";
        QTest::keyClick(target, Qt::Key(key), modifiers);
        Settle();
    }
    // The panel a control lies on (its object name), "tabs" for the panels' tabs, or "window" for the tool bars'
    // controls.
    std::string PanelOf(const QWidget* widget) const
    {
        if (widget && widget->parentWidget() == FWindow.get() && widget->inherits("QTabBar"))
            return "tabs";
        for (const QWidget* w = widget; w && w != FWindow.get(); w = w->parentWidget())
            if (auto* panel = qobject_cast<const QDockWidget*>(w))
                return panel->objectName().toStdString();
        return "window";
    }
    // Shown to the user: visible, inside the window and not covered by its parents' edges.
    bool OnScreen(const QWidget* widget) const
    {
        return widget && widget->isVisible() && !widget->visibleRegion().isEmpty() &&
               QRect(widget->mapTo(FWindow.get(), QPoint(0, 0)), widget->size()).intersects(FWindow->rect());
    }
    // The docked panels' tab of a panel.
    std::pair<QTabBar*, int> TabOf(QDockWidget* panel) const
    {
        for (QTabBar* bar : FWindow->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isVisible() && bar->tabText(i) == panel->windowTitle())
                    return {bar, i};
        return {nullptr, -1};
    }
    // Walks a full round of Tab (or Shift+Tab) from the current control; every control reached is shown, and the
    // panels come in the order given (each once, from where the walk starts).
    void WalkARound(bool forward, const std::vector<std::string>& panelOrder)
    {
        std::vector<std::string> panels;
        const QWidget* start = Focus();
        for (int i = 0; i < 300; ++i) {
            Press(forward ? Qt::Key_Tab : Qt::Key_Backtab);
            const QWidget* now = Focus();
            ASSERT_TRUE(OnScreen(now)) << "Tab " << i + 1 << " reached a hidden "
                                       << (now ? now->metaObject()->className() : "nothing") << " on "
                                       << PanelOf(now);
            const std::string panel = PanelOf(now);
            if (panels.empty() || panels.back() != panel)
                panels.push_back(panel);
            if (now == start)
                break;
        }
        ASSERT_EQ(Focus(), start) << "the round does not come back";
        // Each panel once, in the order given (backwards for Shift+Tab), counted from the tool bars.
        if (panels.size() > 1 && panels.front() == panels.back())
            panels.pop_back();
        const auto window = std::find(panels.begin(), panels.end(), "window");
        ASSERT_NE(window, panels.end());
        std::rotate(panels.begin(), window, panels.end());
        std::vector<std::string> expected = panelOrder;
        if (!forward)
            std::reverse(expected.begin() + 1, expected.end());
        EXPECT_EQ(panels, expected);
    }
};

} // namespace

// With the Display page in front, Tab and Shift+Tab go round the tool bars' boxes, the inspector, the surface, the
// palette and the layers panel; the user code and the welcome page behind it take no key.
TEST_F(FocusAndKeys, TabWalksTheShownPanelsWithTheDisplayInFront)
{
    TfrmMain& w = OpenTheExample();
    w.DisplayPanel->raise();
    Settle();
    if (Editor()->text().isEmpty())
        Editor()->setText(QStringLiteral("// the user's code\n"));
    const QString code = Editor()->text();
    View()->setFocus();
    Settle();
    const std::vector<std::string> order{"window", "OBJECT_INSPECTOR", "DISPLAY", "tabs", "TOOLS", "LAYERS"};
    WalkARound(true, order);
    WalkARound(false, order);
    // A letter typed wherever the walk ends never reaches the hidden editor.
    for (int i = 0; i < 4; ++i)
        Press(Qt::Key_Tab);
    EXPECT_EQ(Editor()->text(), code);
}

// With the User Code page in front the editor is one stop of the round (the surface behind it none); in the
// editor Tab is text, and Ctrl+Tab, Ctrl+Shift+Tab and Escape leave it without a change.
TEST_F(FocusAndKeys, TheUserCodeEditorIsAStopAndNoTrap)
{
    TfrmMain& w = OpenTheExample();
    w.GiveKeysTo(w.UserCodePanel);
    Settle();
    ASSERT_EQ(Focus(), Editor());
    const QString code = Editor()->text();
    const int screen = w.InspectorForm->ScreensCB->currentIndex();

    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Panel; // where the keys go
    } leaving[] = {
        {Qt::Key_Tab, Qt::ControlModifier, "tabs"},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, "OBJECT_INSPECTOR"},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, "OBJECT_INSPECTOR"},
        {Qt::Key_Escape, Qt::NoModifier, "tabs"},
    };
    for (const auto& key : leaving) {
        SCOPED_TRACE(QKeySequence(key.Key | key.Modifiers).toString().toStdString());
        Editor()->setFocus();
        Settle();
        Press(key.Key, key.Modifiers);
        EXPECT_TRUE(OnScreen(Focus()));
        EXPECT_EQ(PanelOf(Focus()), key.Panel);
        EXPECT_EQ(Editor()->text(), code);
        // The editor keeps Ctrl+Tab: the screen stays.
        EXPECT_EQ(w.InspectorForm->ScreensCB->currentIndex(), screen);
    }

    // From the palette, Tab goes round the shown panels to the editor, never to the surface behind it.
    w.ToolsForm->CurrentRow()->setFocus();
    Settle();
    std::vector<std::string> panels{"TOOLS"};
    for (int i = 0; i < 60 && Focus() != Editor(); ++i) {
        Press(Qt::Key_Tab);
        ASSERT_TRUE(OnScreen(Focus())) << PanelOf(Focus());
        if (panels.back() != PanelOf(Focus()))
            panels.push_back(PanelOf(Focus()));
    }
    EXPECT_EQ(panels, (std::vector<std::string>{"TOOLS", "LAYERS", "window", "OBJECT_INSPECTOR", "USER_CODE"}));
    ASSERT_EQ(Focus(), Editor());
    EXPECT_EQ(Editor()->text(), code);
    // There Tab is text.
    Press(Qt::Key_Tab);
    EXPECT_EQ(Focus(), Editor());
    EXPECT_NE(Editor()->text(), code);
}

// Bringing a page forward gives its content the keys: the Display tab clicked after typing in the user code gives
// them to the surface (Space and Delete change no code), and the user code brought forward by an Action gives
// them to the editor ("=" is typed there and zooms nothing).
TEST_F(FocusAndKeys, APageBroughtForwardTakesTheKeys)
{
    TfrmMain& w = OpenTheExample();
    w.GiveKeysTo(w.UserCodePanel);
    Press(Qt::Key_End, Qt::ControlModifier);
    Press(Qt::Key_A);
    const QString code = Editor()->text();

    const auto [bar, tab] = TabOf(w.DisplayPanel);
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
    Settle();
    ASSERT_TRUE(OnScreen(View()));
    EXPECT_EQ(Focus(), View());
    FDialogs.Answer(mrNo);
    Press(Qt::Key_Space);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Editor()->text(), code);

    // Ctrl+Tab on the surface: the next screen, the keys still on the surface.
    const int screen = w.InspectorForm->ScreensCB->currentIndex();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(w.InspectorForm->ScreensCB->currentIndex(), screen);
    EXPECT_EQ(Focus(), View());

    // A screen's tab clicked from the inspector: the surface takes the keys.
    w.InspectorForm->ScreensCB->setFocus();
    Settle();
    TabOf(w.DisplayPanel); // the Display page stays in front
    QTabBar* screens = w.DisplayForm->advOfficeTabSet1;
    ASSERT_TRUE(screens->isVisible());
    QTest::mouseClick(screens, Qt::LeftButton, Qt::NoModifier, screens->tabRect(0).center());
    Settle();
    EXPECT_EQ(Focus(), View());

    // The Action of an event, the user code comes forward with the keys.
    const int zoom = Diagram().Zoom;
    w.Inspector.EventPages.Switch2UserCode();
    Settle();
    ASSERT_TRUE(OnScreen(Editor()));
    EXPECT_EQ(Focus(), Editor());
    const QString before = Editor()->text();
    Press(Qt::Key_Equal);
    EXPECT_EQ(Editor()->text().size(), before.size() + 1);
    EXPECT_EQ(Diagram().Zoom, zoom);
}

// A project opened from the command line starts with the welcome page in front: F12 brings the display of the
// current screen forward with the keys, from there as from every other page; on the surface F12 goes on to the
// user code. A View command of a page behind another brings it forward rather than hiding it.
TEST_F(FocusAndKeys, F12BringsTheDisplayForwardWithTheKeysFromEveryPage)
{
    const QString file = FFolder.File(QStringLiteral("Thermostat.lmdk"));
    QFile::copy(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Projects/Thermostat.lmdk"), file);
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    FWindow = std::make_unique<TfrmMain>(QStringList{file});
    TfrmMain& w = *FWindow;
    bool started = false;
    QObject::connect(&w, &TfrmMain::FirstShown, &w, [&] { started = true; });
    w.resize(1400, 900);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitFor([&] { return started; }, 5000));
    Settle();
    ASSERT_NE(w.State.CurrentScreen, nullptr);
    ASSERT_TRUE(OnScreen(w.WelcomeForm)) << "the welcome page is not in front";
    ASSERT_FALSE(OnScreen(View()));

    const auto f12 = [&](const char* from) {
        SCOPED_TRACE(from);
        QTest::keyClick(Focus() ? Focus() : static_cast<QWidget*>(&w), Qt::Key_F12);
        Settle();
        EXPECT_TRUE(OnScreen(View())) << "the display is not in front";
        EXPECT_EQ(Focus(), View()) << "the display has not the keys";
    };
    f12("the welcome page as the window started");

    // On the surface and on the screens' tabs above it F12 is the way to the user code.
    for (QWidget* display : {static_cast<QWidget*>(View()), static_cast<QWidget*>(w.DisplayForm->advOfficeTabSet1)}) {
        display->setFocus();
        Settle();
        ASSERT_EQ(Focus(), display);
        Press(Qt::Key_F12);
        EXPECT_TRUE(OnScreen(Editor()));
        EXPECT_EQ(Focus(), Editor());
        f12("the user code");
    }

    const struct {
        const char* Name;
        QDockWidget* Panel;
    } pages[] = {{"the welcome page", w.WelcomePanel}, {"the generated code", w.Panels[4]},
                 {"the inspector", w.Panels[0]},        {"the palette", w.Panels[2]},
                 {"the layers", w.Panels[5]}};
    for (const auto& page : pages) {
        w.GiveKeysTo(page.Panel);
        Settle();
        ASSERT_TRUE(OnScreen(page.Panel)) << page.Name;
        f12(page.Name);
    }

    // View > User Code with the page behind the display brings it forward with the keys; in front, it hides it.
    QAction* userCode = w.PanelActions[3];
    w.UpdateViewActions();
    EXPECT_FALSE(userCode->isChecked()) << "a page behind another is shown as in view";
    userCode->trigger();
    Settle();
    EXPECT_TRUE(OnScreen(Editor()));
    EXPECT_EQ(Focus(), Editor());
    EXPECT_TRUE(userCode->isChecked());
    userCode->trigger();
    Settle();
    EXPECT_TRUE(w.UserCodePanel->isHidden());
    EXPECT_FALSE(userCode->isChecked());
    f12("the display after the user code was hidden");
}

// The palette from the keys: the arrows walk its entries and categories (Left folds a category, Right opens it),
// Space arms an entry, shown pressed, and Enter on the surface places it.
TEST_F(FocusAndKeys, ThePaletteAnswersTheArrowsAndEnterPlacesTheArmedEntry)
{
    TfrmMain& w = OpenTheExample();
    w.DisplayPanel->raise();
    TfrmTools& tools = *w.ToolsForm;
    // Tab reaches the palette's current row and nothing else of it.
    View()->setFocus();
    for (int i = 0; i < 5 && PanelOf(Focus()) != "TOOLS"; ++i)
        Press(Qt::Key_Tab);
    ASSERT_EQ(PanelOf(Focus()), "TOOLS");
    auto* first = qobject_cast<QToolButton*>(Focus());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("PaletteButton"));
    EXPECT_EQ(tools.CurrentRow(), first);
    Press(Qt::Key_Tab);
    EXPECT_EQ(PanelOf(Focus()), "LAYERS");
    Press(Qt::Key_Backtab);
    ASSERT_EQ(Focus(), first);

    const auto caption = [] { return qobject_cast<QToolButton*>(Focus())->text().toStdString(); };
    const auto category = [] { return Focus()->objectName() == QStringLiteral("PaletteCategory"); };
    Press(Qt::Key_Up);
    ASSERT_TRUE(category());
    QToolButton* header = qobject_cast<QToolButton*>(Focus());
    Press(Qt::Key_Up); // the first row stays
    EXPECT_EQ(Focus(), header);
    Press(Qt::Key_Down);
    EXPECT_EQ(Focus(), first);
    Press(Qt::Key_Down);
    const std::string second = caption();
    EXPECT_NE(second, first->text().toStdString());
    Press(Qt::Key_Left); // an entry goes to its category
    EXPECT_EQ(Focus(), header);
    Press(Qt::Key_Left); // which folds
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(Focus(), header);
    Press(Qt::Key_Down); // the next category
    EXPECT_TRUE(category());
    EXPECT_NE(Focus(), header);
    Press(Qt::Key_Up);
    Press(Qt::Key_Right); // opens
    EXPECT_TRUE(first->isVisible());
    Press(Qt::Key_Right); // to its first entry
    EXPECT_EQ(Focus(), first);
    Press(Qt::Key_End);
    EXPECT_FALSE(category());
    Press(Qt::Key_Home);
    EXPECT_EQ(Focus(), header);

    // Down to the "Button" entry; Space arms it, shown pressed, the surface takes the keys, Enter places it.
    QToolButton* button = tools.Button(QStringLiteral("Button"));
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 40 && Focus() != button; ++i)
        Press(Qt::Key_Down);
    ASSERT_EQ(Focus(), button);
    TDiagram& d = Diagram();
    const int count = d.ControlCount();
    Press(Qt::Key_Space);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(Focus(), View());
    Press(Qt::Key_Return);
    ASSERT_EQ(d.ControlCount(), count + 1);
    EXPECT_EQ(d.Control(count)->ClassName(), QStringLiteral("TDgrButton"));
    EXPECT_FALSE(button->isChecked());

    // Enter arms as Space does; Escape on the surface disarms.
    button->setFocus();
    Press(Qt::Key_Return);
    EXPECT_TRUE(button->isChecked());
    Press(Qt::Key_Escape);
    EXPECT_EQ(d.InsertionMode, TInsertionMode::imNone);
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(d.ControlCount(), count + 1);
}

// Each arrow press moves, each Shift+arrow press resizes, as one undo step: one Ctrl+Z takes back one press.
TEST_F(FocusAndKeys, OneArrowPressIsOneUndoStep)
{
    TfrmMain& w = OpenTheExample();
    w.DisplayPanel->raise();
    TDiagram& d = Diagram();
    TDiagramBlock* block = nullptr;
    for (int i = 0; i < d.ControlCount() && !block; ++i)
        if (auto* b = dynamic_cast<TDiagramBlock*>(d.Control(i));
            b && !b->IsGroup() && !d.GroupOf(b) && b->ClassName() == QLatin1String("TDgrButton") &&
            View()->ControlAt(b->BoundsRect().center()) == b)
            block = b;
    ASSERT_NE(block, nullptr);
    const QString name = block->Name;
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      View()->ToClient(block->BoundsRect().center()).toPoint());
    Settle();
    ASSERT_EQ(d.SelectedCount(), 1);
    ASSERT_EQ(Focus(), View());

    const struct {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        QRectF Change; // left, top, width, height
    } presses[] = {
        {Qt::Key_Right, Qt::NoModifier, {1, 0, 0, 0}},     {Qt::Key_Down, Qt::NoModifier, {0, 1, 0, 0}},
        {Qt::Key_Left, Qt::NoModifier, {-1, 0, 0, 0}},     {Qt::Key_Right, Qt::ShiftModifier, {0, 0, 1, 0}},
        {Qt::Key_Down, Qt::ShiftModifier, {0, 0, 0, 1}},   {Qt::Key_Up, Qt::ShiftModifier, {0, 0, 0, -1}},
    };
    const auto bounds = [&] {
        auto* b = static_cast<TDiagramBlock*>(d.FindControl(name));
        return QRectF(b->Left, b->Top, b->Width, b->Height);
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(QKeySequence(press.Key | press.Modifiers).toString().toStdString());
        const QRectF before = bounds();
        Press(press.Key, press.Modifiers);
        Press(press.Key, press.Modifiers);
        const QRectF twice(before.x() + 2 * press.Change.x(), before.y() + 2 * press.Change.y(),
                           before.width() + 2 * press.Change.width(), before.height() + 2 * press.Change.height());
        ASSERT_EQ(bounds(), twice);
        EXPECT_EQ(d.UndoActionName(), press.Modifiers ? QStringLiteral("Resize") : QStringLiteral("Move"));
        Press(Qt::Key_Z, Qt::ControlModifier);
        const QRectF once(before.x() + press.Change.x(), before.y() + press.Change.y(),
                          before.width() + press.Change.width(), before.height() + press.Change.height());
        EXPECT_EQ(bounds(), once);
        Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(bounds(), before);
        // The selection stays for the next press.
        if (d.SelectedCount() == 0)
            d.Select(d.FindControl(name), false);
        Settle();
    }
}
