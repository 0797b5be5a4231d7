// The design surface in the main window as a user drives it with keys and the mouse: the surface's keys run the
// editing commands of the menu and the tool bars, groups resize by their handles, the status bar follows undo,
// redo and renames, a new project's screen is its start screen, inspector edits show at once.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "DesignWindowFixture.h"
#include "app/ui/MainWindow.h"
#include "designer/DesignSurface.h"
#include "designer/InspectorForm.h"
#include "designer/ui/DiagramView.h"
#include "designer/ui/DisplayForm.h"
#include "designer/ui/InspectorWindow.h"
#include "platform/Dialogs.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"
#include "support/TestSupport.h"

namespace {

class DesignKeys : public TDesignWindowFixture {
protected:
    // The status bar's field (as a standard string, so that a failure shows it).
    std::string Status(int panel) const { return FWindow->StatusPanels[size_t(panel)]->text().toStdString(); }
    std::string TotalStatus() const
    {
        return "Total objects on screen: " + std::to_string(Diagram().ControlCount());
    }
    // Free blocks (in no group) wholly inside the visible display that the mouse finds at their centre.
    QList<TDiagramBlock*> FreeBlocks() const
    {
        QList<TDiagramBlock*> blocks;
        TDiagram& d = Diagram();
        for (int i = 0; i < d.ControlCount(); ++i)
            if (auto* b = dynamic_cast<TDiagramBlock*>(d.Control(i));
                b && !b->IsGroup() && !d.GroupOf(b) && b->Width < 150 && b->Height < 100 && b->Left > 10 &&
                b->Top > 10 && View()->ControlAt(b->BoundsRect().center()) == b)
                blocks << b;
        return blocks;
    }
    void Click(const QPointF& display, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, modifiers, View()->ToClient(display).toPoint());
        Settle();
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(View(), Qt::Key(key), modifiers);
        Settle();
    }
    QToolButton* ToolButtonOf(QToolBar* bar, const char* actionName) const
    {
        QAction* a = FWindow->findChild<QAction*>(QLatin1String(actionName));
        return a ? qobject_cast<QToolButton*>(bar->widgetForAction(a)) : nullptr;
    }
};

} // namespace

// Delete on the surface asks as Edit > Delete Selected does; Yes deletes, the status bar counts what is left, one
// Ctrl+Z brings the control back (status bar again right) and Ctrl+Shift+Z deletes it again.
TEST_F(DesignKeys, DeleteAsksAndOneUndoRestoresWithTheStatusBarInStep)
{
    TfrmMain& w = OpenTheExample();
    TDiagram& d = Diagram();
    const QList<TDiagramBlock*> blocks = FreeBlocks();
    ASSERT_FALSE(blocks.isEmpty());
    TDiagramBlock* block = blocks.first();
    const QString name = block->Name;
    const int count = d.ControlCount();
    Click(block->BoundsRect().center());
    ASSERT_EQ(d.SelectedCount(), 1);
    EXPECT_EQ(Status(0), name.toStdString());
    EXPECT_EQ(Status(3), TotalStatus());

    FDialogs.Answer(mrNo);
    Key(Qt::Key_Delete);
    ASSERT_FALSE(FDialogs.Shown.empty());
    EXPECT_EQ(FDialogs.Last().Instruction, QStringLiteral("Delete ") + name + QStringLiteral(" ?"));
    EXPECT_EQ(d.ControlCount(), count);

    const int steps = d.UndoStepCount();
    FDialogs.Answer(mrYes);
    Key(Qt::Key_Delete);
    EXPECT_EQ(d.ControlCount(), count - 1);
    EXPECT_EQ(d.FindControl(name), nullptr);
    EXPECT_EQ(d.UndoStepCount(), steps + 1);
    EXPECT_EQ(Status(0), "No object selected");
    EXPECT_EQ(Status(3), TotalStatus());
    EXPECT_TRUE(w.State.Modified);

    Key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(d.FindControl(name), nullptr);
    EXPECT_EQ(d.ControlCount(), count);
    EXPECT_EQ(Status(1), w.State.CurrentScreen->Name.toStdString());
    EXPECT_EQ(Status(3), TotalStatus());
    // The component list follows within the same turn of the event loop.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.InspectorForm->ComponentsCB->findText(name) >= 0);

    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(d.FindControl(name), nullptr);
    EXPECT_EQ(Status(3), TotalStatus());
    EXPECT_EQ(w.State.CurrentScreen->CurrentLayer, d.Layers.size() - 1); // the redo's after-step
}

// The surface's zoom and clipboard keys are the Edit menu's commands: "-" zooms out as the zoom box does (its
// "Zoom" step, also below 10%), "+" zooms in, Ctrl+C and Ctrl+V copy and paste, and a paste onto a hidden
// layer is refused with the menu's message.
TEST_F(DesignKeys, ZoomAndClipboardKeysRunTheEditCommands)
{
    TfrmMain& w = OpenTheExample();
    TDiagram& d = Diagram();
    View()->setFocus();
    Key(Qt::Key_Minus);
    EXPECT_EQ(d.Zoom, 90);
    EXPECT_EQ(d.UndoActionName(), QStringLiteral("Zoom"));
    EXPECT_EQ(w.DgrZoomSelector1->currentText(), QStringLiteral("90%"));
    Key(Qt::Key_Plus);
    EXPECT_EQ(d.Zoom, 100);
    d.SetZoom(10);
    Key(Qt::Key_Minus);
    EXPECT_EQ(d.Zoom, 1); // the diagram keeps its zoom from 1 on
    d.SetZoom(100);
    View()->Refresh();
    Settle();

    // Ctrl+C, Ctrl+V: one more control, the paste selected and kept as one undo step.
    TDiagramBlock* block = FreeBlocks().value(0);
    ASSERT_NE(block, nullptr);
    Click(block->BoundsRect().center());
    const int count = d.ControlCount();
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(d.ControlCount(), count + 1);
    EXPECT_EQ(d.UndoActionName(), QStringLiteral("Paste"));
    EXPECT_EQ(Status(3), TotalStatus());

    // The current layer hidden: Ctrl+V tells why nothing is pasted.
    const int layer = w.State.CurrentScreen->CurrentLayer;
    ASSERT_GE(layer, 0);
    d.Layers[layer].Visible = false;
    const size_t shown = FDialogs.Shown.size();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(FDialogs.Shown.size(), shown + 1);
    EXPECT_EQ(FDialogs.Last().Content, QStringLiteral("You can not paste object to layer if it is not visible. Make "
                                                      "a layer visible first then paste an object."));
    EXPECT_EQ(d.ControlCount(), count + 1);
}

// Group Selected from the Edit tool bar makes a group that turns not and edits no text but resizes: dragging its
// lower right handle enlarges it with its members, as one "Resize" step.
TEST_F(DesignKeys, AGroupResizesByItsCornerHandle)
{
    TfrmMain& w = OpenTheExample();
    TDiagram& d = Diagram();
    // Two blocks that keep the size they are given, with room below them on the display.
    QList<TDiagramBlock*> blocks;
    for (TDiagramBlock* block : FreeBlocks())
        if (block->ClassName() != QLatin1String("TDgrLabel") && block->Top + block->Height < 260)
            blocks << block;
    ASSERT_GE(blocks.size(), 2);
    TDiagramBlock* a = blocks[0];
    TDiagramBlock* b = blocks[1];
    Click(a->BoundsRect().center());
    Click(b->BoundsRect().center(), Qt::ShiftModifier);
    ASSERT_EQ(d.SelectedCount(), 2);
    w.UpdateProjectActions();
    QToolButton* groupButton = ToolButtonOf(w.ToolBars[1], "actGroupSelecteds");
    ASSERT_NE(groupButton, nullptr);
    ASSERT_TRUE(groupButton->isEnabled());
    QTest::mouseClick(groupButton, Qt::LeftButton);
    Settle();
    TGroupBlock* group = d.GroupOf(a);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(HasRestriction(group->Restrictions, TRestriction::crNoRotation));
    EXPECT_TRUE(HasRestriction(group->Restrictions, TRestriction::crNoEdit));
    EXPECT_FALSE(HasRestriction(group->Restrictions, TRestriction::crNoResize));

    Click(a->BoundsRect().center()); // a click on a member selects its group
    ASSERT_EQ(d.SelectedCount(), 1);
    ASSERT_EQ(d.Selected(0), group);
    const QRectF before = group->BoundsRect();
    const double membersWidth = a->Width + b->Width;
    const int steps = d.UndoStepCount();
    const QPoint corner = View()->ToClient(before.bottomRight()).toPoint();
    const QPoint to = corner + QPoint(30, 10);
    QTest::mousePress(View()->viewport(), Qt::LeftButton, Qt::NoModifier, corner);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), View()->viewport()->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(View()->viewport(), &move);
    QTest::mouseRelease(View()->viewport(), Qt::LeftButton, Qt::NoModifier, to);
    Settle();
    EXPECT_EQ(group->BoundsRect().topLeft(), before.topLeft()); // resized, not moved
    EXPECT_NEAR(group->Width, before.width() + 30, 1);
    EXPECT_NEAR(group->Height, before.height() + 10, 1);
    EXPECT_GT(a->Width + b->Width, membersWidth); // the members follow
    EXPECT_EQ(d.UndoStepCount(), steps + 1);
    EXPECT_EQ(d.UndoActionName(), QStringLiteral("Resize"));
}

// Renaming the current screen on the screen page renames it in the status bar at once.
TEST_F(DesignKeys, TheStatusBarTakesARenamedScreen)
{
    TfrmMain& w = OpenTheExample();
    const QString old = w.State.CurrentScreen->Name;
    ASSERT_EQ(Status(1), old.toStdString());
    TInspectorItem* name = w.Inspector.Form.ScreenInspector.FindItem(QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    w.Inspector.Form.ScreenInspector.ConfirmEntry(*name, QStringLiteral("Main_Menu"));
    Settle();
    ASSERT_EQ(w.State.CurrentScreen->Name, QStringLiteral("Main_Menu"));
    EXPECT_EQ(Status(1), "Main_Menu");
    EXPECT_EQ(w.InspectorForm->ScreensCB->currentText(), QStringLiteral("Main_Menu"));
}

// A caption typed into the inspector shows on the surface at once, with the component still selected.
TEST_F(DesignKeys, ACaptionEditIsShownAtOnce)
{
    TfrmMain& w = OpenTheExample();
    TDiagram& d = Diagram();
    TDiagramBlock* block = nullptr;
    for (TDiagramBlock* b : FreeBlocks())
        if (!block && b->ClassName() == QLatin1String("TDgrButtonRound"))
            block = b;
    if (!block)
        for (TDiagramBlock* b : FreeBlocks())
            if (!block && b->ClassName() == QLatin1String("TDgrButton"))
                block = b;
    ASSERT_NE(block, nullptr);
    Click(block->BoundsRect().center());
    ASSERT_EQ(d.SelectedCount(), 1);
    TInspectorItem* caption = w.Inspector.Form.ObjInspector.FindItem(QStringLiteral("Caption"));
    ASSERT_NE(caption, nullptr);
    const QRect area(View()->ToClient(block->BoundsRect().topLeft()).toPoint(),
                     View()->ToClient(block->BoundsRect().bottomRight()).toPoint());
    const QImage before = View()->viewport()->grab(area).toImage();
    w.Inspector.Form.ObjInspector.ConfirmEntry(*caption, QStringLiteral("W"));
    Settle();
    ASSERT_EQ(d.SelectedCount(), 1);
    const QImage after = View()->viewport()->grab(area).toImage();
    EXPECT_NE(before, after);
}

// The "Edit" and "Align and Distribute" tool bars hold the editing commands, each button with its picture and the
// command's name for assistive technology; a button runs the command as its menu entry does.
TEST_F(DesignKeys, TheEditAndAlignToolBarsHoldTheirCommands)
{
    TfrmMain& w = OpenTheExample();
    const struct {
        QToolBar* Bar;
        QStringList Actions;
    } bars[] = {
        {w.ToolBars[1],
         {"actUndo", "actRedo", "actCut", "actCopy", "actPaste", "actDeleteSelected", "actSelectAll",
          "actBringToFront", "actSendToBack", "actGroupSelecteds", "actUngroupSelecteds"}},
        {w.ToolBars[8],
         {"actAlignLeft", "actAlignRight", "actAlignTop", "actAlignBottom", "actAlignVertialCenters",
          "actAlignHorizontalCenters", "actMakeSameWidth", "actMakeSameHeight", "actMakeSameSize",
          "actSpaceEquallyVert", "actSpaceEquallyHorz", "actStickHorizontal", "actStickVertical",
          "actForceSnaping"}},
    };
    EXPECT_EQ(w.ToolBars[1]->windowTitle(), QStringLiteral("Edit"));
    EXPECT_EQ(w.ToolBars[8]->windowTitle(), QStringLiteral("Align and Distribute"));
    for (const auto& bar : bars) {
        QStringList held;
        for (QAction* a : bar.Bar->actions())
            if (!a->isSeparator())
                held << a->objectName();
        EXPECT_EQ(held, bar.Actions) << bar.Bar->windowTitle().toStdString();
        for (const QString& actionName : bar.Actions) {
            QAction* a = w.findChild<QAction*>(actionName);
            ASSERT_NE(a, nullptr) << actionName.toStdString();
            EXPECT_FALSE(a->icon().isNull()) << actionName.toStdString();
            QToolButton* button = ToolButtonOf(bar.Bar, actionName.toLatin1().constData());
            ASSERT_NE(button, nullptr) << actionName.toStdString();
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->text(QAccessible::Name), a->text()) << actionName.toStdString();
        }
    }

    // Align Left from its button: the two selected blocks share the smaller left edge, one "AlignLeft" step.
    TDiagram& d = Diagram();
    const QList<TDiagramBlock*> blocks = FreeBlocks();
    ASSERT_GE(blocks.size(), 2);
    Click(blocks[0]->BoundsRect().center());
    Click(blocks[1]->BoundsRect().center(), Qt::ShiftModifier);
    ASSERT_EQ(d.SelectedCount(), 2);
    const double left = std::min(blocks[0]->Left, blocks[1]->Left);
    w.UpdateProjectActions();
    QToolButton* alignLeft = ToolButtonOf(w.ToolBars[8], "actAlignLeft");
    ASSERT_TRUE(alignLeft && alignLeft->isEnabled());
    QTest::mouseClick(alignLeft, Qt::LeftButton);
    EXPECT_EQ(blocks[0]->Left, left);
    EXPECT_EQ(blocks[1]->Left, left);
    EXPECT_EQ(d.UndoActionName(), QStringLiteral("AlignLeft"));
}

// A new project's only screen is its start screen, and the screen page says so from the start.
TEST_F(DesignKeys, ANewProjectsScreenIsTheStartScreen)
{
    FWindow = std::make_unique<TfrmMain>();
    TfrmMain& w = *FWindow;
    w.show();
    Settle();
    w.Lifecycle.Views.ShowProjectSettings = [] { return true; };
    ASSERT_TRUE(w.Lifecycle.CreateNewProject(FFolder.File(QStringLiteral("fresh.lmdk"))));
    Settle();
    ASSERT_EQ(w.State.Screens.size(), 1u);
    ASSERT_NE(w.State.CurrentScreen, nullptr);
    EXPECT_TRUE(w.State.CurrentScreen->StartScreen);
    TInspectorItem* start = w.Inspector.Form.ScreenInspector.FindItem(QStringLiteral("Start Screen"));
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(start->Checked());
}
