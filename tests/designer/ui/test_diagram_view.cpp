// The diagram view: coordinates, hit-testing, mouse editing, and the repaint time of a full screen.
#include "../DesignTestSupport.h"

#include "designer/ui/DiagramView.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <ctime>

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

// A repaint of 500 components at zoom 200: the figure is printed; the bound leaves room for a busy machine.
TEST_F(DiagramView, RepaintOf500ComponentsAtZoom200)
{
    Host.Width = 800;
    Host.Height = 480;
    MakeScreen(false);
    View->SetScreen(Screen.get());
    const char* captions[] = {"Box", "Rounded Box", "Circle", "Button", "Label", "CheckBox", "Radio Button",
                              "ProgressBar", "Rounded Button", "Line"};
    for (int i = 0; i < 500; ++i)
        Drop(captions[i % 10], 10 + (i * 37) % 740, 10 + (i * 23) % 420);
    ASSERT_EQ(D().ControlCount(), 500);
    D().ClearSelection();
    D().Zoom = 200;
    View->setFixedSize(1280, 800);
    View->show();
    QCoreApplication::processEvents();
    View->Refresh();
    QImage image(View->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // The thread's own processor time, so that other work on the machine does not count.
    auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    // A full drawing after a change, then repaints (mouse over the rulers, selection, hints) from the buffer.
    auto measure = [&](bool changed) {
        std::vector<double> times;
        for (int run = 0; run < 9; ++run) {
            if (changed)
                View->Refresh();
            QPainter p(&image);
            const double start = cpuMs();
            View->PaintTo(p, image.rect());
            times.push_back(cpuMs() - start);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const double full = measure(true);
    const double repaint = measure(false);
    std::printf("[ figure ] 500 components at zoom 200 (%dx%d view): repaint %.2f ms, drawing after a change "
                "%.2f ms (median processor time)\n", image.width(), image.height(), repaint, full);
    EXPECT_LT(repaint, 16.0);
}

} // namespace
