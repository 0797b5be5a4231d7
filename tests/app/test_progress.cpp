/*
 * Drives ReportProgress against a recording window and checks its placement, contents and order of
 * steps. The fixture installs the recorder before each test and gives it a main window frame to be
 * centred on. A test then reports a percentage and reads back what the window was told. Steps
 * holds those calls in order, so clearing it separates one report from the next.
 */
#include "app/Progress.h"

#include <gtest/gtest.h>

namespace {

class ProgressTest : public ::testing::Test {
protected:
    TRecordingProgressWindow Window;
    void SetUp() override
    {
        SetProgressWindow(&Window);
        Window.MainFrame = QRect(100, 50, 1000, 700);
    }
    // The recorder is a member of the fixture, so the global pointer has to be dropped before it
    // is destroyed.
    void TearDown() override { SetProgressWindow(nullptr); }
};

TEST_F(ProgressTest, FirstReportShowsOverTheMainWindow)
{
    ReportProgress(QStringLiteral("Importing images..."), 10);
    // Centred over MainFrame: x is 100 + 752 / 2 = 476 and y is 50 + 640 / 2 = 370.
    EXPECT_EQ(Window.Bounds.topLeft(), QPoint(100 + (1000 - 248) / 2, 50 + (700 - 60) / 2));
    EXPECT_EQ(Window.Text, "Importing images...");
    EXPECT_EQ(Window.Position, 10);
    EXPECT_TRUE(Window.IsShowing);
    EXPECT_EQ(Window.Steps.mid(1), (QStringList{"text:Importing images...", "position:10", "show", "repaint"}));

    Window.Steps.clear();
    ReportProgress(QStringLiteral("Importing images..."), 50);
    EXPECT_EQ(Window.Steps, (QStringList{"text:Importing images...", "position:50", "front", "repaint"}));
    ReportProgress(QStringLiteral("Importing images..."), 100);
    EXPECT_FALSE(Window.IsShowing);
}

TEST_F(ProgressTest, ReportOfHundredShowsAndClosesInOneCall)
{
    ReportProgress(QStringLiteral("Loading..."), 100);
    EXPECT_EQ(Window.Steps.mid(1), (QStringList{"text:Loading...", "position:100", "show", "close"}));
    EXPECT_FALSE(Window.IsShowing);
}

TEST_F(ProgressTest, SenderSmallerThanTheWindowLeavesItsPlace)
{
    QObject sender;
    Window.Bounds.moveTopLeft(QPoint(7, 9));
    Window.OtherFrame = QRect(500, 500, 200, 40); // narrower and lower
    ReportProgress(QStringLiteral("x"), 20, &sender);
    EXPECT_EQ(Window.Bounds.topLeft(), QPoint(7, 9));

    Window.OtherFrame = QRect(500, 500, 200, 101); // only taller: odd difference rounds toward zero
    ReportProgress(QStringLiteral("x"), 30, &sender);
    // The width of 200 is below 248, so x stays 7; the height gives (101 - 60) / 2 = 20, so y is
    // 520.
    EXPECT_EQ(Window.Bounds.topLeft(), QPoint(7, 500 + 41 / 2));
}

TEST_F(ProgressTest, PercentOutsideTheRangeIsHeldToIt)
{
    ReportProgress(QStringLiteral("x"), 140);
    EXPECT_EQ(Window.Position, 100);
    ReportProgress(QStringLiteral("x"), -5);
    EXPECT_EQ(Window.Position, 0);
}

} // namespace
