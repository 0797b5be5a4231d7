// The diagram view: coordinates, hit-testing, mouse editing, and the repaint of a full screen.
#include "../DesignTestSupport.h"

#include "designer/ui/DiagramView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>

namespace {

struct DiagramView : TDesignFixture {
    std::unique_ptr<TDiagramView> View;
    void SetUp() override
    {
        TDesignFixture::SetUp();
        View = std::make_unique<TDiagramView>(Surface);
        View->resize(900, 700);
        View->SetScreen(Screen.get());
    }
    void Mouse(QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QMouseEvent e(type, at, View->viewport()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, mods);
        QCoreApplication::sendEvent(View->viewport(), &e);
    }
    void Drag(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, mods);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, mods);
        Mouse(QEvent::MouseMove, to, Qt::LeftButton, mods);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton, mods);
    }
};

TEST_F(DiagramView, ClientAndDisplayPointsFollowZoomRulersAndScrolling)
{
    D().Zoom = 200;
    View->Refresh();
    EXPECT_EQ(View->ToDisplay(QPointF(40, 60)), QPointF(20, 30));
    D().LeftRuler.Visible = true;
    D().TopRuler.Visible = true;
    View->Refresh();
    EXPECT_EQ(View->ToDisplay(QPointF(60, 80)), QPointF(20, 30));
    EXPECT_EQ(View->ToClient(QPointF(20, 30)), QPointF(60, 80));
}

TEST_F(DiagramView, ClicksSelectShiftAddsAndEmptyBlocksAreNeverHit)
{
    D().Zoom = 100;
    TDgrComponent* a = Drop("Box", 10, 10);
    TDgrComponent* b = Drop("Box", 100, 10);
    a->Width = b->Width = 40;
    a->Height = b->Height = 40;
    TDgrComponent* empty = Drop("Box", 200, 10);
    empty->Width = 0;
    empty->Height = 0;
    D().ClearSelection();
    View->Refresh();
    EXPECT_EQ(View->ControlAt(QPointF(20, 20)), a);
    EXPECT_EQ(View->ControlAt(QPointF(200, 10)), nullptr);
    Mouse(QEvent::MouseButtonPress, QPointF(20, 20));
    Mouse(QEvent::MouseButtonRelease, QPointF(20, 20), Qt::NoButton);
    EXPECT_EQ(D().SelectedCount(), 1);
    Mouse(QEvent::MouseButtonPress, QPointF(110, 20), Qt::LeftButton, Qt::ShiftModifier);
    Mouse(QEvent::MouseButtonRelease, QPointF(110, 20), Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(D().SelectedCount(), 2);
    // A rubber band over both.
    D().ClearSelection();
    Drag(QPointF(5, 5), QPointF(150, 60));
    EXPECT_EQ(D().SelectedCount(), 2);
}

TEST_F(DiagramView, DraggingMovesInsideThePageAndHandlesResizeWithUndoSteps)
{
    D().Zoom = 100;
    TDgrComponent* a = Drop("Box", 10, 10);
    a->Width = 40;
    a->Height = 40;
    D().ClearSelection();
    View->Refresh();
    Drag(QPointF(20, 20), QPointF(50, 40));
    EXPECT_EQ(a->Left, 40);
    EXPECT_EQ(a->Top, 30);
    EXPECT_EQ(D().UndoActionName(), "Move");
    // Never beyond the page.
    Drag(QPointF(50, 40), QPointF(900, 40));
    EXPECT_EQ(a->Left + a->Width, 320);
    // The lower-right handle.
    const QPointF corner(a->Left + a->Width, a->Top + a->Height);
    Drag(corner, corner - QPointF(10, 5));
    EXPECT_EQ(a->Width, 30);
    EXPECT_EQ(a->Height, 35);
    EXPECT_EQ(D().UndoActionName(), "Resize");
    // Locked layers stay.
    D().Layers[0].Editable = false;
    const double left = a->Left;
    Drag(QPointF(left + 5, 40), QPointF(left - 20, 40));
    EXPECT_EQ(a->Left, left);
}

TEST_F(DiagramView, ALineEndDragsAlone)
{
    D().Zoom = 100;
    Drop("Line", 10, 10);
    auto* line = static_cast<TDiagramLine*>(D().Control(0));
    View->Refresh();
    Drag(QPointF(110, 60), QPointF(150, 100));
    EXPECT_EQ(line->Points[0], QPointF(10, 10));
    EXPECT_EQ(line->Points[1], QPointF(150, 100));
}

TEST_F(DiagramView, InsertionModePlacesOnClick)
{
    D().Zoom = 200;
    D().InsertionMode = TInsertionMode::imClass;
    D().InsertClassName = "TDgrCircle";
    View->Refresh();
    Mouse(QEvent::MouseButtonPress, QPointF(100, 80));
    ASSERT_EQ(D().ControlCount(), 1);
    EXPECT_EQ(D().Control(0)->ClassName(), "TDgrCircle");
    EXPECT_EQ(D().Control(0)->BoundsRect().topLeft(), QPointF(50, 40));
    EXPECT_EQ(D().InsertionMode, TInsertionMode::imNone);
}

// A page of components of ten kinds (500 unless told) at zoom 200 in a 1280x800 view, nothing selected.
void MakePage(DiagramView& f, int count = 500)
{
    f.Host.Width = 800;
    f.Host.Height = 480;
    f.MakeScreen(false);
    f.View->SetScreen(f.Screen.get());
    const char* captions[] = {"Box", "Rounded Box", "Circle", "Button", "Label", "CheckBox", "Radio Button",
                              "ProgressBar", "Rounded Button", "Line"};
    for (int i = 0; i < count; ++i)
        f.Drop(captions[i % 10], 10 + (i * 37) % 740, 10 + (i * 23) % 420);
    ASSERT_EQ(f.D().ControlCount(), count);
    f.D().ClearSelection();
    f.D().Zoom = 200;
    f.View->setFixedSize(1280, 800);
    f.View->show();
    QCoreApplication::processEvents();
}

// The view painted into an image the size of its viewport; after a full refresh when changed.
QImage Draw(TDiagramView& view, bool changed)
{
    if (changed)
        view.Refresh();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    view.PaintTo(p, image.rect());
    return image;
}

// The pixels in which two pictures of one size differ (none: an empty rectangle).
QRect Difference(const QImage& a, const QImage& b)
{
    QRect r;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                r |= QRect(x, y, 1, 1);
    return r;
}

// A repaint of 500 components at zoom 200 (its time is measured by bench_main_window): the page drawn after a
// change and the repaints from the buffer show the same picture, components drawn on the page.
TEST_F(DiagramView, RepaintOf500ComponentsAtZoom200)
{
    MakePage(*this);
    const QImage full = Draw(*View, true);
    EXPECT_EQ(Draw(*View, false), full);
    EXPECT_EQ(Draw(*View, false), full);
    EXPECT_EQ(Draw(*View, true), full);
    // The page is not empty: a plain page of its color would show no component.
    MakeScreen(false);
    View->SetScreen(Screen.get());
    D().Zoom = 200;
    EXPECT_NE(Draw(*View, true), full);
}

// An arrow key draws anew only where the moved components were and are: the picture is the one a full drawing
// gives, for a component among others, a line, and two at once.
TEST_F(DiagramView, AnArrowKeyDrawsOnlyWhatItMovedAsAFullDrawingWould)
{
    MakePage(*this);
    Draw(*View, true);
    auto press = [&](Qt::Key key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(View.get(), &e);
    };
    const std::vector<std::vector<int>> selections{{250}, {9}, {3, 4}, {120, 499}};
    for (const std::vector<int>& selection : selections) {
        D().ClearSelection();
        for (int index : selection)
            D().Select(D().Control(index), true);
        Draw(*View, true);
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up}) {
            const QPointF was = D().Control(selection[0])->BoundsRect().topLeft();
            press(key);
            EXPECT_NE(D().Control(selection[0])->BoundsRect().topLeft(), was);
            const QImage partial = Draw(*View, false);
            EXPECT_EQ(Difference(partial, Draw(*View, true)), QRect()) << "selection of " << selection[0] << ", key " << key;
        }
    }
}

// The view as its paint event shows it.
QImage Shown(TDiagramView& view)
{
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view.viewport()->render(&image);
    return image;
}

// The wheel zooms by ten percent a step, as the main window's Zoom In and Zoom Out do.
void ZoomByWheel(DiagramView& f)
{
    f.Host.OnCommand = [&f](TDesignCommand command) {
        if (command == TDesignCommand::ZoomIn || command == TDesignCommand::ZoomOut)
            f.D().SetZoom(f.D().Zoom + (command == TDesignCommand::ZoomIn ? 10 : -10));
    };
}

void Wheel(TDiagramView& view, int delta)
{
    const QPointF at(300, 300);
    QWheelEvent e(at, view.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &e);
}

// Runs the event loop until the wheel's preview ends (the deadline only guards against a hang).
void WaitForTheWheelToRest(TDiagramView& view)
{
    QElapsedTimer guard;
    guard.start();
    while (view.Previewing() && guard.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// While the wheel turns the view shows the last sharp page scaled, with the handles at the new zoom; once the
// wheel rests it shows what a fresh drawing at that zoom gives: zooming in, out, and both on a scrolled view.
TEST_F(DiagramView, AWheelZoomShowsThePageSharpOnceTheWheelRests)
{
    MakePage(*this, 60);
    ZoomByWheel(*this);
    D().Select(D().Control(25), false);
    struct TCase {
        const char* Name;
        std::vector<int> Steps;
        int Scroll;
        bool Scaled; // the preview differs from a drawing (the zoom is not the one it started from)
    };
    const TCase cases[] = {{"two steps in", {120, 120}, 0, true},
                           {"three steps out", {-120, -120, -120}, 0, true},
                           {"scrolled", {120, -120, 120}, 150, true},
                           {"in and back out, scrolled", {120, -120}, 150, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        D().Zoom = 200;
        Draw(*View, true);
        View->verticalScrollBar()->setValue(c.Scroll);
        ASSERT_EQ(View->verticalScrollBar()->value(), c.Scroll);
        Shown(*View); // the sharp page the wheel starts from
        int zoom = 200;
        for (int delta : c.Steps) {
            Wheel(*View, delta);
            zoom += delta > 0 ? 10 : -10;
        }
        ASSERT_EQ(D().Zoom, zoom);
        ASSERT_TRUE(View->Previewing());
        const QImage preview = Shown(*View);
        WaitForTheWheelToRest(*View);
        ASSERT_FALSE(View->Previewing());
        const QImage rested = Shown(*View);
        const QImage fresh = Draw(*View, true);
        EXPECT_EQ(Difference(rested, fresh), QRect());
        // The preview is the old page scaled, not a drawing; at the zoom it started from, that page itself.
        EXPECT_EQ(preview != fresh, c.Scaled);
        // The handles are drawn exactly where the new zoom puts them.
        const QPoint handle = View->ToClient(D().Control(25)->BoundsRect().topLeft()).toPoint();
        const QRect inside(handle - QPoint(2, 2), QSize(4, 4));
        EXPECT_EQ(preview.copy(inside), fresh.copy(inside));
    }
}

// A click, a key (a keyboard zoom too), a scroll, a change or a paint through PaintTo during a wheel zoom draws the
// page sharp first.
TEST_F(DiagramView, AnythingButTheWheelDrawsAZoomedPageSharpAtOnce)
{
    MakePage(*this, 60);
    ZoomByWheel(*this);
    struct TCase {
        const char* Name;
        std::function<void()> Act;
    };
    const std::vector<TCase> cases{
        {"click",
         [&] {
             Mouse(QEvent::MouseButtonPress, QPointF(1200, 700));
             Mouse(QEvent::MouseButtonRelease, QPointF(1200, 700), Qt::NoButton);
         }},
        {"arrow key",
         [&] {
             QKeyEvent e(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
             QCoreApplication::sendEvent(View.get(), &e);
         }},
        {"zoom by the keyboard",
         [&] {
             QKeyEvent e(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier);
             QCoreApplication::sendEvent(View.get(), &e);
             ASSERT_EQ(D().Zoom, 220);
         }},
        {"scroll", [&] { View->verticalScrollBar()->setValue(View->verticalScrollBar()->value() + 30); }},
        {"change", [&] { View->Refresh(); }},
        {"paint through PaintTo",
         [&] {
             QImage image(View->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
             QPainter p(&image);
             View->PaintTo(p, image.rect());
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        D().ClearSelection();
        D().Select(D().Control(25), false);
        D().Zoom = 200;
        Draw(*View, true);
        Shown(*View);
        Wheel(*View, 120);
        ASSERT_TRUE(View->Previewing());
        c.Act();
        EXPECT_FALSE(View->Previewing());
        EXPECT_EQ(Difference(Shown(*View), Draw(*View, true)), QRect());
    }
}

// Arrow keys move the selection one step each: going back over the steps and forward again gives every state
// exactly, for one component, two at once and a group.
TEST_F(DiagramView, UndoAndRedoOfArrowKeysGiveBackEveryState)
{
    const char* captions[] = {"Box", "Button", "Label", "CheckBox", "Line", "Circle"};
    for (int i = 0; i < 24; ++i)
        Drop(captions[i % 6], 10 + (i * 37) % 300, 10 + (i * 23) % 200);
    D().ClearSelection();
    D().Select(D().Control(4), true);
    D().Select(D().Control(5), true);
    D().GroupSelected("Group1");
    View->Refresh();
    D().ClearUndoStack();
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods);
        QCoreApplication::sendEvent(View.get(), &e);
    };
    QStringList states{D().SaveToText()};
    const std::vector<std::vector<QString>> selections{
        {"Group1"}, {D().Control(10)->Name}, {D().Control(3)->Name, D().Control(7)->Name}};
    for (const std::vector<QString>& selection : selections) {
        D().ClearSelection();
        for (const QString& name : selection)
            D().Select(D().FindControl(name), true);
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left}) {
            press(key);
            states << D().SaveToText();
            ASSERT_NE(states.last(), states[states.size() - 2]) << selection[0].toStdString();
        }
        press(Qt::Key_Right, Qt::ShiftModifier); // a resize, where the selection can be resized
        if (D().UndoStepCount() > states.size())
            states << D().SaveToText();
    }
    ASSERT_EQ(D().UndoStepCount(), states.size());
    for (int i = int(states.size()) - 2; i >= 0; --i) {
        D().Undo();
        View->Refresh(); // as after every undo: the blocks fitted to their texts again
        EXPECT_EQ(D().SaveToText(), states[i]) << "undone to step " << i;
    }
    for (int i = 1; i < states.size(); ++i) {
        D().Redo();
        View->Refresh();
        EXPECT_EQ(D().SaveToText(), states[i]) << "redone to step " << i;
    }
}

} // namespace
