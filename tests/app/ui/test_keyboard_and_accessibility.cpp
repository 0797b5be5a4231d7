// The designer as a keyboard user and a screen-reader client meet it: palette entries placed from the keys and
// the accessibility action, handlers typed into the events page, the welcome page's focus, the height of the
// project settings and a usable name for every control a user can reach.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/ui/MainWindow.h"
#include "designer/ui/LayerSelector.h"
#include "app/ui/NewProjectWindow.h"
#include "app/ui/ProjectSettingsWindow.h"
#include "app/ui/WelcomeForm.h"
#include "components/KvInterfaces.h"
#include "designer/ui/DiagramView.h"
#include "designer/ui/DisplayForm.h"
#include "designer/ui/InspectorWindow.h"
#include "designer/ui/ToolsForm.h"
#include "editor/ui/CodeEditor.h"
#include "editor/ui/UserCodeForm.h"
#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/diagram/Diagram.h"
#include "platform/ui/InspectorView.h"
#include "project/MyScreen.h"
#include "project_settings/ProjectSettings.h"
#include "support/TestSupport.h"

namespace {

class KeyboardAndAccessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        FPreviousRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", FRuntime.path().toLocal8Bit());
        FFolder.WriteFile(QStringLiteral("Settings.ini"), "[Settings]\r\nShowTipsOnStartup=0\r\n");
        const QDir boards(FixturePath(QStringLiteral("../../resources/program/Board Defs")));
        for (const QString& board : boards.entryList(QDir::Files))
            FFolder.WriteFile(QStringLiteral("Board Defs/") + board, ReadAll(boards.filePath(board)));
        FreeProgramSettings();
    }
    void TearDown() override
    {
        FreeProgramSettings();
        qputenv("XDG_RUNTIME_DIR", FPreviousRuntime);
    }
    // The main window shown and active with a writable copy of an example project open (a classic one unless
    // named).
    void OpenTheExample(TfrmMain& w, const QString& name = QStringLiteral("Thermostat.lmdk"))
    {
        const QString file = FFolder.File(name);
        QFile::copy(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Projects/") + name, file);
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        w.show();
        QApplication::setActiveWindow(&w);
        Settle();
        ASSERT_TRUE(w.Lifecycle.OpenProject(file));
        Settle();
        ASSERT_NE(w.State.CurrentScreen, nullptr);
    }
    static void Settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    static void ShowPanel(QDockWidget* panel)
    {
        panel->show();
        panel->raise();
        Settle();
    }

    QTemporaryDir FRuntime;
    QByteArray FPreviousRuntime;
    TTempProgramFolder FFolder;
    TScriptedDialogs FDialogs;
    TDialogsScope FScope{&FDialogs};
};

class KeyboardAndAccessibilityOnEachExample : public KeyboardAndAccessibility,
                                              public ::testing::WithParamInterface<QString> {
};

// --------------------------------------------------------------------------------------------- accessibility

const QList<QAccessible::Role>& ControlRoles()
{
    static const QList<QAccessible::Role> roles{
        QAccessible::PushButton, QAccessible::CheckBox,   QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::SpinBox,  QAccessible::Slider,      QAccessible::ButtonMenu,
        QAccessible::ButtonDropDown, QAccessible::PageTab, QAccessible::List,       QAccessible::Tree,
        QAccessible::Table,      QAccessible::Button,     QAccessible::Link};
    return roles;
}

// A name a listener understands: a word (a field's own label may be one letter, as "R" in "RGB Color"), and not
// the program's internal name of the widget.
bool Usable(const QString& name, const QObject* object)
{
    static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z]+[a-z][A-Z0-9_][A-Za-z0-9_]*$"));
    if (!name.contains(letters))
        return false;
    return !(object && name == object->objectName() && name.contains(identifier));
}

// The name a listener hears. On this platform a combo box's name is its value; its own name is the widget's
// accessible name or the label that names it.
QString NameOf(QAccessibleInterface& node)
{
    if (node.role() != QAccessible::ComboBox)
        return node.text(QAccessible::Name);
    if (auto* widget = qobject_cast<QWidget*>(node.object()); widget && !widget->accessibleName().isEmpty())
        return widget->accessibleName();
    for (const auto& relation : node.relations(QAccessible::Label))
        if (relation.first)
            return relation.first->text(QAccessible::Name);
    return QString();
}

// Walks the accessibility tree below a window; lists the shown controls without a usable name and the hidden
// controls that are listed at all.
struct TAccessibleWalk {
    QStringList Unnamed;
    QStringList Hidden;
    QStringList Tabs; // every page tab listed
    void Walk(QAccessibleInterface* node, const QString& path, int depth = 0)
    {
        if (!node || depth > 40)
            return;
        const QObject* object = node->object();
        const QString internal = object ? object->objectName() : QString();
        const QAccessible::Role role = node->role();
        const QString name = NameOf(*node);
        const QString here = path + QLatin1Char('/') + (name.isEmpty() ? internal : name);
        const bool control = ControlRoles().contains(role) && !internal.startsWith(QLatin1String("qt_"));
        if (role == QAccessible::PageTab)
            Tabs << name;
        if (node->state().invisible) {
            // The closed list of a combo box and the scroll buttons of a tab bar are the toolkit's own parts.
            const QObject* owner = object ? object->parent() : nullptr;
            const bool part = !owner || owner->inherits("QTabBar") || owner->inherits("QComboBox") ||
                              owner->objectName().startsWith(QLatin1String("qt_")) ||
                              (object && object->inherits("QComboBoxListView"));
            if (control && object && object->isWidgetType() && !part)
                Hidden << here + QStringLiteral(" (") + QLatin1String(object->metaObject()->className()) + u')';
            return; // nothing below a hidden node is shown
        }
        // Any part (a status field too) may be unnamed, but none is named with the program's internal name.
        if ((control || !name.isEmpty()) && !Usable(name, object))
            Unnamed << here + QStringLiteral(" [") + QString::number(int(role), 16) + QStringLiteral("] ")
                           + (object ? QLatin1String(object->metaObject()->className()) : QLatin1String("item"));
        // Rows of item views are data, not controls.
        if (role == QAccessible::List || role == QAccessible::Tree || role == QAccessible::Table)
            return;
        for (int i = 0; i < node->childCount(); ++i)
            Walk(node->child(i), here, depth + 1);
    }
    static TAccessibleWalk Of(QWidget* window)
    {
        TAccessibleWalk walk;
        walk.Walk(QAccessible::queryAccessibleInterface(window), window->objectName());
        return walk;
    }
};

} // namespace

TEST_P(KeyboardAndAccessibilityOnEachExample, EveryShownControlOfTheMainNewProjectAndSettingsWindowsHasAName)
{
    TfrmMain w;
    OpenTheExample(w, GetParam());
    // The main window with its panels shown, a component selected so that the inspector pages are full.
    for (QDockWidget* panel : {w.Panels[1], w.Panels[3], w.Panels[6]}) {
        ShowPanel(panel);
        const TAccessibleWalk walk = TAccessibleWalk::Of(&w);
        EXPECT_TRUE(walk.Unnamed.isEmpty()) << panel->objectName().toStdString() << ":\n"
                                            << walk.Unnamed.join(u'\n').toStdString();
    }

    // The button of a tool bar that shows its hidden tools says which.
    for (QToolBar* bar : w.ToolBars) {
        auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(more, nullptr);
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(more)->text(QAccessible::Name).contains(bar->windowTitle()));
    }

    // The New Project window: the file edit named by its label, the button that chooses it, no mirror edit.
    bool newProjectWalked = false;
    QTimer::singleShot(0, &w, [&] {
        TfrmNewProject* n = w.frmNewProject;
        const TAccessibleWalk walk = TAccessibleWalk::Of(n);
        EXPECT_TRUE(walk.Unnamed.isEmpty()) << walk.Unnamed.join(u'\n').toStdString();
        EXPECT_TRUE(walk.Hidden.isEmpty()) << walk.Hidden.join(u'\n').toStdString();
        EXPECT_EQ(QAccessible::queryAccessibleInterface(n->FileNameEdit)->text(QAccessible::Name),
                  QStringLiteral("Project File Name"));
        newProjectWalked = true;
        n->reject();
    });
    w.frmNewProject->exec();
    EXPECT_TRUE(newProjectWalked);

    // Project Settings on every page it shows: no unnamed control, no hidden field or page listed.
    TfrmOptions* o = w.frmOptions;
    bool settingsWalked = false;
    QTimer::singleShot(0, &w, [&] {
        o->AdvSettingsBTN->click();
        Settle();
        for (int page = 0; page < o->Options_pager->count(); ++page) {
            o->Options_pager->setCurrentIndex(page);
            Settle();
            const TAccessibleWalk walk = TAccessibleWalk::Of(o);
            const std::string where = o->Options_pager->tabText(page).toStdString();
            EXPECT_TRUE(walk.Unnamed.isEmpty()) << where << ":\n" << walk.Unnamed.join(u'\n').toStdString();
            EXPECT_TRUE(walk.Hidden.isEmpty()) << where << ":\n" << walk.Hidden.join(u'\n').toStdString();
            QStringList shownTabs;
            for (int i = 0; i < o->Options_pager->count(); ++i)
                if (o->Options_pager->isTabVisible(i))
                    shownTabs << o->Options_pager->tabText(i);
            EXPECT_EQ(walk.Tabs, shownTabs) << where;
        }
        settingsWalked = true;
        o->CancelBtn->click();
    });
    w.actProjectSettings->trigger();
    EXPECT_TRUE(settingsWalked);
}

TEST_P(KeyboardAndAccessibilityOnEachExample, ProjectSettingsStayWithin800PixelsOnEveryPage)
{
    TfrmMain w;
    OpenTheExample(w, GetParam());
    TfrmOptions* o = w.frmOptions;
    bool measured = false;
    QTimer::singleShot(0, &w, [&] {
        // The short form stands low on the screen.
        const QRect free = o->screen()->availableGeometry();
        o->move(o->x(), free.bottom() - o->frameGeometry().height() - 10);
        Settle();
        for (bool expanded : {false, true}) {
            if (expanded)
                o->AdvSettingsBTN->click();
            for (int page = 0; page < std::max(1, o->Options_pager->count()); ++page) {
                o->Options_pager->setCurrentIndex(page);
                Settle();
                const std::string where = o->Options_pager->tabText(page).toStdString();
                EXPECT_LE(o->frameGeometry().height(), 800) << where;
                EXPECT_LE(o->minimumSizeHint().height(), 800) << where;
                // On the screen's free area, also when the pages open below a window placed for the short form.
                const QRect frame = o->frameGeometry();
                EXPECT_TRUE(frame.top() >= free.top() && frame.bottom() <= free.bottom()) << where;
                // OK and Cancel lie inside the window.
                for (QWidget* b : {static_cast<QWidget*>(o->Ok_btn), static_cast<QWidget*>(o->CancelBtn)})
                    EXPECT_TRUE(o->rect().contains(QRect(b->mapTo(o, QPoint(0, 0)), b->size()))) << where;
            }
        }
        measured = true;
        o->CancelBtn->click();
    });
    w.actProjectSettings->trigger();
    EXPECT_TRUE(measured);
}

namespace {

// The labels of the Project Settings window as a screen reader meets them: every shown field that has a label is
// announced by the label's text; a group shows each label once and no label without its field.
struct TLabelWalk {
    QStringList Misnamed;
    QStringList Twice;
    QStringList Alone;
    int Fields = 0;
    void Walk(QAccessibleInterface* node, int depth = 0)
    {
        if (!node || depth > 40 || node->state().invisible)
            return;
        QStringList labels;
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child || child->state().invisible)
                continue;
            auto* label = qobject_cast<QLabel*>(child->object());
            if (label && !label->text().trimmed().isEmpty()) {
                const QString text = label->text().trimmed();
                if (labels.contains(text))
                    Twice << text;
                labels << text;
                if (label->buddy() && !label->buddy()->isVisible())
                    Alone << text;
                if (QWidget* field = label->buddy(); field && field->isVisible()) {
                    ++Fields;
                    QAccessibleInterface* f = QAccessible::queryAccessibleInterface(field);
                    const QString heard = f ? NameOf(*f) : QString();
                    if (heard != text)
                        Misnamed << field->objectName() + QStringLiteral(": \"") + heard +
                                        QStringLiteral("\" beside \"") + text + u'"';
                }
            }
            Walk(child, depth + 1);
        }
    }
};

} // namespace

TEST_F(KeyboardAndAccessibility, ProjectSettingsFieldsAreAnnouncedByTheirOwnLabelsAfterAControllerChangeAndAReopen)
{
    TfrmMain w;
    OpenTheExample(w);
    TfrmOptions* o = w.frmOptions;
    auto walkEveryPage = [&](const char* when) {
        int fields = 0;
        for (int page = 0; page < o->Options_pager->count(); ++page) {
            o->Options_pager->setCurrentIndex(page);
            Settle();
            TLabelWalk walk;
            walk.Walk(QAccessible::queryAccessibleInterface(o));
            const std::string where = std::string(when) + ", " + o->Options_pager->tabText(page).toStdString();
            EXPECT_TRUE(walk.Misnamed.isEmpty()) << where << ":\n" << walk.Misnamed.join(u'\n').toStdString();
            EXPECT_TRUE(walk.Twice.isEmpty()) << where << ":\n" << walk.Twice.join(u'\n').toStdString();
            EXPECT_TRUE(walk.Alone.isEmpty()) << where << ":\n" << walk.Alone.join(u'\n').toStdString();
            fields += walk.Fields;
        }
        EXPECT_GT(fields, 30) << when;
    };
    // The example's controller has a 16-bit data port; the one chosen an 8-bit port, so every line moves a row.
    bool changed = false;
    QTimer::singleShot(0, &w, [&] {
        if (!o->Expanded())
            o->AdvSettingsBTN->click();
        walkEveryPage("as the project was read");
        auto* controller = qobject_cast<QComboBox*>(o->Widget(QStringLiteral("ControllerCB")));
        ASSERT_NE(controller, nullptr);
        const int ili = controller->findText(QStringLiteral("ILI9341_8bit"));
        ASSERT_GE(ili, 0);
        controller->setCurrentIndex(ili);
        emit controller->activated(ili);
        Settle();
        auto* rst = qobject_cast<QLineEdit*>(o->Widget(QStringLiteral("LabeledEdit1")));
        ASSERT_NE(rst, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(rst)->text(QAccessible::Name), QStringLiteral("TFT_RST"));
        walkEveryPage("after the controller change");
        changed = true;
        o->Ok_btn->click();
    });
    w.actProjectSettings->trigger();
    ASSERT_TRUE(changed);
    ASSERT_FALSE(o->isVisible());

    bool reopened = false;
    QTimer::singleShot(0, &w, [&] {
        walkEveryPage("after a reopen");
        reopened = true;
        o->CancelBtn->click();
    });
    w.actProjectSettings->trigger();
    EXPECT_TRUE(reopened);
}

// Enter in a single-line field confirms the Project Settings with OK, also after "Advanced Settings" had the keys;
// in a code memo it is a line break; a focused button takes its own Enter; every opening starts at the first field,
// after a Cancel too.
TEST_F(KeyboardAndAccessibility, EnterInAProjectSettingsFieldConfirmsAndEachOpeningStartsAtTheFirstField)
{
    TfrmMain w;
    OpenTheExample(w, QStringLiteral("EveDemo.lmdk"));
    TProjectSettings& s = w.State.Project.Settings();
    TfrmOptions* o = w.frmOptions;
    QWidget* first = o->Widget(QStringLiteral("BoardCB"));
    ASSERT_NE(first, nullptr);
    const auto press = [](QWidget* target, Qt::Key key) {
        target->setFocus();
        QTest::keyClick(target, key);
        Settle();
    };
    // One opening of the window, run by the keys; it never stays open.
    const auto opening = [&](const char* what, const std::function<void()>& keys) {
        SCOPED_TRACE(what);
        bool ran = false;
        QTimer::singleShot(0, &w, [&] {
            QApplication::setActiveWindow(o);
            Settle();
            EXPECT_EQ(o->focusWidget(), first) << "the window does not open at its first field";
            EXPECT_TRUE(o->Ok_btn->isDefault());
            keys();
            ran = true;
            if (o->isVisible())
                o->CancelBtn->click();
        });
        w.actProjectSettings->trigger();
        EXPECT_TRUE(ran);
    };

    // "Advanced Settings" pressed from the keys, then Enter in SPI_No: OK, the pages stay open.
    opening("Enter in a field after Advanced Settings", [&] {
        // Tab goes as the window reads.
        for (QWidget* next : {static_cast<QWidget*>(o->SaveAsBtn), o->Widget(QStringLiteral("CompilerCB")),
                              static_cast<QWidget*>(o->AdvSettingsBTN)}) {
            QTest::keyClick(o->focusWidget(), Qt::Key_Tab);
            Settle();
            EXPECT_EQ(o->focusWidget(), next);
        }
        const bool expanded = o->Expanded();
        press(o->AdvSettingsBTN, Qt::Key_Space);
        ASSERT_NE(o->Expanded(), expanded);
        if (!o->Expanded())
            press(o->AdvSettingsBTN, Qt::Key_Return); // the focused button takes its Enter
        ASSERT_TRUE(o->Expanded());
        EXPECT_FALSE(o->AdvSettingsBTN->isDefault());
        // From Advanced Settings Tab goes on to the pages' tabs.
        o->AdvSettingsBTN->setFocus();
        QTest::keyClick(o->AdvSettingsBTN, Qt::Key_Tab);
        Settle();
        EXPECT_TRUE(qobject_cast<QTabBar*>(o->focusWidget()) && o->Options_pager->isAncestorOf(o->focusWidget()));
        auto* spi = qobject_cast<QLineEdit*>(o->Widget(QStringLiteral("SPI_No_FT800")));
        ASSERT_NE(spi, nullptr);
        o->Options_pager->setCurrentWidget(o->Widget(QStringLiteral("FT800_Connection_Page")));
        Settle();
        ASSERT_TRUE(spi->isVisible());
        spi->setFocus();
        spi->selectAll();
        QTest::keyClicks(spi, QStringLiteral("2"));
        EXPECT_FALSE(o->AdvSettingsBTN->isDefault());
        press(spi, Qt::Key_Return);
        EXPECT_FALSE(o->isVisible()) << "Enter did not confirm";
    });
    EXPECT_TRUE(o->Expanded()) << "Enter folded the pages";
    EXPECT_EQ(s.Field(QStringLiteral("SPI_No_FT800")).Text(), QStringLiteral("2"));

    // Enter in a code memo is a line break; Enter on the focused Cancel cancels.
    const QStringList init = s.Field(QStringLiteral("InitMCU_Memo")).Lines();
    opening("Enter in a memo, then on Cancel", [&] {
        auto* memo = qobject_cast<QPlainTextEdit*>(o->Widget(QStringLiteral("InitMCU_Memo")));
        ASSERT_NE(memo, nullptr);
        o->Options_pager->setCurrentIndex(0);
        Settle();
        memo->setFocus();
        memo->moveCursor(QTextCursor::End);
        press(memo, Qt::Key_Return);
        EXPECT_TRUE(o->isVisible());
        EXPECT_EQ(s.Field(QStringLiteral("InitMCU_Memo")).Lines().size(), init.size() + 1);
        press(o->CancelBtn, Qt::Key_Return);
        EXPECT_FALSE(o->isVisible());
    });
    EXPECT_EQ(s.Field(QStringLiteral("InitMCU_Memo")).Lines(), init);

    // After the Cancel the window opens at its first field again; Enter in the typed device box confirms.
    opening("Enter in the device box after a Cancel", [&] {
        auto* device = qobject_cast<QComboBox*>(o->Widget(QStringLiteral("DeviceCB")));
        ASSERT_NE(device, nullptr);
        o->Options_pager->setCurrentIndex(0);
        Settle();
        ASSERT_TRUE(device->isVisible());
        device->setFocus();
        device->lineEdit()->selectAll();
        QTest::keyClicks(device, QStringLiteral("P18F45K22"));
        press(device, Qt::Key_Return);
        EXPECT_FALSE(o->isVisible()) << "Enter did not confirm";
    });
    EXPECT_EQ(s.DeviceCB.Text(), QStringLiteral("P18F45K22"));
}

// No compiler installed, so no device list: the device the project names is shown, can be typed over, and
// Cancel puts it back.
TEST_F(KeyboardAndAccessibility, TheStoredDeviceIsShownAndTypedWithoutADeviceList)
{
    TfrmMain w;
    OpenTheExample(w);
    TProjectSettings& s = w.State.Project.Settings();
    s.DeviceCB.SetItems({});
    s.DeviceCB.SetText(QStringLiteral("P18F87K22"));
    TfrmOptions* o = w.frmOptions;
    for (bool ok : {false, true}) {
        bool typed = false;
        QTimer::singleShot(0, &w, [&] {
            if (!o->Expanded())
                o->AdvSettingsBTN->click();
            o->Options_pager->setCurrentIndex(0);
            Settle();
            auto* device = qobject_cast<QComboBox*>(o->Widget(QStringLiteral("DeviceCB")));
            ASSERT_NE(device, nullptr);
            EXPECT_TRUE(device->isVisible());
            EXPECT_EQ(device->currentText(), QStringLiteral("P18F87K22"));
            EXPECT_EQ(NameOf(*QAccessible::queryAccessibleInterface(device)), QStringLiteral("Target Device"));
            device->setFocus();
            device->lineEdit()->selectAll();
            QTest::keyClicks(device, QStringLiteral("P18F45K22"));
            Settle();
            EXPECT_EQ(device->currentText(), QStringLiteral("P18F45K22"));
            EXPECT_FALSE(device->view()->isVisible()) << "typing opened the list";
            typed = true;
            (ok ? o->Ok_btn : o->CancelBtn)->click();
        });
        w.actProjectSettings->trigger();
        EXPECT_TRUE(typed);
        EXPECT_EQ(s.DeviceCB.Text(), ok ? QStringLiteral("P18F45K22") : QStringLiteral("P18F87K22")) << ok;
    }
}

INSTANTIATE_TEST_SUITE_P(ClassicAndEve, KeyboardAndAccessibilityOnEachExample,
                         ::testing::Values(QStringLiteral("Thermostat.lmdk"), QStringLiteral("EveDemo.lmdk")),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return QString(info.param).remove(QStringLiteral(".lmdk")).toStdString();
                         });

// --------------------------------------------------------------------------------------------- palette

TEST_F(KeyboardAndAccessibility, APaletteEntryStartsAPlacementFromItsKeysAndItsAccessibilityAction)
{
    TfrmMain w;
    OpenTheExample(w);
    ShowPanel(w.DisplayPanel);
    TDiagram& d = *w.State.CurrentScreen->Diagram();
    TDiagramView* view = w.DisplayForm->View();
    int count = d.ControlCount();

    // Space on a focused entry, then a click on the display: the component is placed there.
    QToolButton* button = w.ToolsForm->Button(QStringLiteral("Button"));
    ASSERT_NE(button, nullptr);
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    Settle();
    EXPECT_NE(d.InsertionMode, TInsertionMode::imNone);
    EXPECT_TRUE(w.State.PlacingComponent);
    EXPECT_EQ(QApplication::focusWidget(), view) << "the display does not take the keys";
    const QPoint at = view->ToClient(QPointF(40, 40)).toPoint();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    Settle();
    ASSERT_EQ(d.ControlCount(), count + 1);
    EXPECT_EQ(d.Control(d.ControlCount() - 1)->ClassName(), QStringLiteral("TDgrButton"));
    EXPECT_EQ(d.InsertionMode, TInsertionMode::imNone);
    ++count;

    // The accessibility action of another entry, then Enter on the display.
    QToolButton* label = w.ToolsForm->Button(QStringLiteral("Label"));
    ASSERT_NE(label, nullptr);
    QAccessibleInterface* entry = QAccessible::queryAccessibleInterface(label);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(QAccessible::Name), QStringLiteral("Label"));
    ASSERT_NE(entry->actionInterface(), nullptr);
    entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.InsertionMode != TInsertionMode::imNone; }, 2000));
    QTest::keyClick(view, Qt::Key_Return);
    Settle();
    ASSERT_EQ(d.ControlCount(), count + 1);
    EXPECT_EQ(d.Control(d.ControlCount() - 1)->ClassName(), QStringLiteral("TDgrLabel"));
    EXPECT_EQ(d.UndoActionName(), QStringLiteral("addComponent"));

    // Enter on a focused entry works as Space does.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    Settle();
    EXPECT_NE(d.InsertionMode, TInsertionMode::imNone);
    QTest::keyClick(view, Qt::Key_Escape);
    Settle();

    // Each action a screen reader finds on an entry ("Toggle" for the checkable entry) arms it as a mouse click does:
    // the entry is shown armed and the display takes the keys; Enter or a click there places one component, Escape
    // disarms and places nothing.
    QAccessibleInterface* buttonEntry = QAccessible::queryAccessibleInterface(button);
    ASSERT_NE(buttonEntry, nullptr);
    ASSERT_NE(buttonEntry->actionInterface(), nullptr);
    QStringList actions = buttonEntry->actionInterface()->actionNames();
    EXPECT_TRUE(actions.contains(QAccessibleActionInterface::toggleAction())) << actions.join(u',').toStdString();
    actions.removeAll(QAccessibleActionInterface::setFocusAction()); // it only moves the keys
    ASSERT_FALSE(actions.isEmpty());

    enum TEnd { Enter, Click, Escape };
    for (const QString& action : actions)
        for (const TEnd end : {Enter, Click, Escape}) {
            SCOPED_TRACE(action.toStdString() + " then " + std::to_string(int(end)));
            w.ToolsForm->CurrentRow()->setFocus();
            Settle();
            const int before = d.ControlCount();
            buttonEntry->actionInterface()->doAction(action);
            ASSERT_TRUE(QTest::qWaitFor([&] { return d.InsertionMode != TInsertionMode::imNone; }, 2000));
            EXPECT_TRUE(button->isChecked()) << "the entry is not shown armed";
            EXPECT_TRUE(buttonEntry->state().checked);
            EXPECT_TRUE(w.State.PlacingComponent);
            EXPECT_EQ(QApplication::focusWidget(), view) << "the display does not take the keys";
            if (end == Click)
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  view->ToClient(QPointF(30, 30)).toPoint());
            else
                QTest::keyClick(view, end == Enter ? Qt::Key_Return : Qt::Key_Escape);
            Settle();
            EXPECT_EQ(d.InsertionMode, TInsertionMode::imNone);
            EXPECT_FALSE(button->isChecked());
            EXPECT_FALSE(w.State.PlacingComponent);
            if (end == Escape) {
                EXPECT_EQ(d.ControlCount(), before);
                continue;
            }
            ASSERT_EQ(d.ControlCount(), before + 1);
            EXPECT_EQ(d.Control(before)->ClassName(), QStringLiteral("TDgrButton"));
            EXPECT_EQ(d.SelectedCount(), 1);
            EXPECT_EQ(d.UndoActionName(), QStringLiteral("addComponent"));
        }

    // On a locked layer the action arms nothing and the entry is not shown armed.
    d.Layers[w.State.CurrentScreen->CurrentLayer].Editable = false;
    FDialogs.Clear();
    buttonEntry->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    Settle();
    ASSERT_FALSE(FDialogs.Shown.empty());
    EXPECT_TRUE(FDialogs.Last().Content.startsWith(QStringLiteral("You can not add objects to locked layer.")));
    EXPECT_EQ(d.InsertionMode, TInsertionMode::imNone);
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(w.State.PlacingComponent);
    d.Layers[w.State.CurrentScreen->CurrentLayer].Editable = true;
}

TEST_F(KeyboardAndAccessibility, TheDefaultLayoutShowsThePalettesFirstTwoCategoriesWithoutScrolling)
{
    for (const QSize size : {QSize(1280, 800), QSize(1600, 1000)}) {
        TfrmMain w;
        w.resize(size);
        w.show();
        Settle();
        auto* scroll = w.ToolsForm->findChild<QScrollArea*>(QStringLiteral("DiagramButtons1"));
        ASSERT_NE(scroll, nullptr);
        // Room for the larger of the two families' first two categories: EVE (15) and Basic (4).
        EXPECT_GE(scroll->viewport()->height() + 2 * scroll->frameWidth(), w.ToolsForm->RoomFor(2, 19))
            << size.width() << "x" << size.height();
        // The layers panel keeps room for its tool bar and a few rows.
        EXPECT_GE(w.LayerSelectorForm->height(), 100) << size.width() << "x" << size.height();
    }
}

// --------------------------------------------------------------------------------------------- events page

TEST_F(KeyboardAndAccessibility, ATypedActionNameCreatesItsRoutineAndADoubleClickAssignsTheDefault)
{
    TfrmMain w;
    OpenTheExample(w);
    TMyScreen* screen = w.State.CurrentScreen;
    TDiagram& d = *screen->Diagram();
    // The first component with events, selected.
    TDiagramControl* target = nullptr;
    d.ClearSelection();
    for (int i = 0; i < d.ControlCount() && !target; ++i)
        if (Kv<IKvEvents>(d.Control(i)) && Kv<IKvEvents>(d.Control(i))->GetOnPress().isEmpty() &&
            d.Select(d.Control(i), false))
            target = d.Control(i);
    ASSERT_NE(target, nullptr);
    Settle();
    TInspectorView* page = w.InspectorForm->EventsInspector;
    w.InspectorForm->AdvOfficePager1->setCurrentWidget(page);
    ShowPanel(w.Panels[0]);
    TInspectorGrid& grid = page->Grid();
    TInspectorItem* onClick = grid.FindItem(QStringLiteral("OnClick"));
    ASSERT_NE(onClick, nullptr);
    TInspectorItem* action = onClick->FindChild(QStringLiteral("Action"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->Lines, w.State.EventHandlerNames);
    EXPECT_FALSE(action->Hint.isEmpty());
    page->expand(page->Model()->IndexOf(onClick));
    Settle();

    // One click on the value, a typed name, Enter.
    const QModelIndex value = page->Model()->IndexOf(action, 1);
    EXPECT_EQ(page->Model()->data(value, Qt::ToolTipRole).toString(), action->Hint);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, page->visualRect(value).center());
    Settle();
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(combo, nullptr) << "the Action editor has no focus";
    EXPECT_EQ(combo->count(), w.State.EventHandlerNames.size());
    QTest::keyClicks(combo, QStringLiteral("PumpOn"));
    QTest::keyClick(combo, Qt::Key_Return);
    Settle();
    EXPECT_EQ(Kv<IKvEvents>(target)->GetOnClick(), QStringLiteral("PumpOn"));
    const QString code = w.UserCodeForm->SrcEditor->text();
    EXPECT_TRUE(code.contains(QStringLiteral("PumpOn"))) << "no routine was made";
    EXPECT_TRUE(w.State.EventHandlerNames.contains(QStringLiteral("PumpOn")));

    // A double click in the editor of an empty Action assigns the default name.
    TInspectorItem* onPress = grid.FindItem(QStringLiteral("OnPress"));
    ASSERT_NE(onPress, nullptr);
    TInspectorItem* pressAction = onPress->FindChild(QStringLiteral("Action"));
    ASSERT_NE(pressAction, nullptr);
    ASSERT_TRUE(Kv<IKvEvents>(target)->GetOnPress().isEmpty());
    ShowPanel(w.Panels[0]);
    page->setFocus();
    page->expand(page->Model()->IndexOf(onPress));
    Settle();
    const QModelIndex pressValue = page->Model()->IndexOf(pressAction, 1);
    QTest::mouseClick(page->viewport(), Qt::LeftButton, Qt::NoModifier, page->visualRect(pressValue).center());
    Settle();
    auto* pressCombo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    ASSERT_NE(pressCombo, nullptr);
    ASSERT_NE(pressCombo->lineEdit(), nullptr);
    QTest::mouseDClick(pressCombo->lineEdit(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(Kv<IKvEvents>(target)->GetOnPress(), target->Name + QStringLiteral("OnPress"));
}

// --------------------------------------------------------------------------------------------- welcome page

TEST_F(KeyboardAndAccessibility, TheMouseOverTheWelcomePageGivesTheShownPageTheFocus)
{
    TfrmWelcome page;
    page.resize(900, 600);
    page.show();
    QApplication::setActiveWindow(&page);
    Settle();
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // "Welcome" shown.
    QCoreApplication::sendEvent(page.OpenProjectBtn, &move);
    EXPECT_EQ(QApplication::focusWidget(), page.WelcomeScrollBox);
    // "Links" shown.
    page.AdvOfficePager2->setCurrentWidget(page.LinksScrollBox);
    Settle();
    QCoreApplication::sendEvent(page.OpenProjectBtn, &move);
    EXPECT_EQ(QApplication::focusWidget(), page.LinksScrollBox);
    // "Latest News" shown.
    page.NewsFeedUrl = QStringLiteral("http://127.0.0.1:9/rssFeed.xml"); // refused at once
    page.AdvOfficePager1->setCurrentWidget(page.rssListBox);
    Settle();
    QCoreApplication::sendEvent(page.OpenProjectBtn, &move);
    EXPECT_EQ(QApplication::focusWidget(), page.rssListBox);
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
