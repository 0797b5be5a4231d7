/*
 * Checks the alignment commands on plain rectangles, with no diagram or screen involved. The
 * engine reads and writes each box through the target interface by index, and the box list counts
 * the writes, so a test can tell a box written with its old value from one left alone. The cases
 * cover edges, centres, sizes, spacing and sticking, and the last one fixes the undo name of each
 * command.
 */
#include "designer/AlignEngine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TBox {
    double Left, Top, Width, Height;
    bool Grouped = false;
};

// Plain blocks in selection order.
struct TBoxes : IAlignTarget {
    std::vector<TBox> Boxes;
    explicit TBoxes(std::vector<TBox> boxes) : Boxes(std::move(boxes)) {}
    int Count() const override { return static_cast<int>(Boxes.size()); }
    double Bound(int i, TBoundKind k) const override
    {
        const TBox& b = Boxes[i];
        switch (k) {
        case TBoundKind::Left: return b.Left;
        case TBoundKind::Top: return b.Top;
        case TBoundKind::Width: return b.Width;
        case TBoundKind::Height: return b.Height;
        case TBoundKind::Right: return b.Left + b.Width;
        case TBoundKind::Bottom: return b.Top + b.Height;
        }
        return -1;
    }
    void SetBound(int i, TBoundKind k, double v) override
    {
        TBox& b = Boxes[i];
        switch (k) {
        case TBoundKind::Left: b.Left = v; break;
        case TBoundKind::Top: b.Top = v; break;
        case TBoundKind::Width: b.Width = v; break;
        case TBoundKind::Height: b.Height = v; break;
        // Right and Bottom are not stored, so writing them moves the box and keeps its size: Right
        // = 60 on a box 10 wide gives Left = 50.
        case TBoundKind::Right: b.Left = v - b.Width; break;
        case TBoundKind::Bottom: b.Top = v - b.Height; break;
        }
        // Counts a write even when the value does not change; the tests rely on this.
        ++Writes;
    }
    bool IsGroupedMember(int i) const override { return Boxes[i].Grouped; }
    int Writes = 0;
    std::vector<double> Lefts() const
    {
        std::vector<double> out;
        for (const TBox& b : Boxes)
            out.push_back(b.Left);
        return out;
    }
    std::vector<double> Tops() const
    {
        std::vector<double> out;
        for (const TBox& b : Boxes)
            out.push_back(b.Top);
        return out;
    }
};

TEST(AlignEngine, EdgesAndCentres)
{
    // Right edges 40, 60, 60: only the first moves.
    TBoxes right({{30, 0, 10, 10}, {40, 0, 20, 10}, {50, 0, 10, 10}});
    ASSERT_TRUE(AlignEngine::Run(TAlignCommand::AlignRight, right));
    EXPECT_EQ(right.Lefts(), (std::vector<double>{50, 40, 50}));
    // Boxes already at the right edge of 60 are skipped here, whereas AlignLeft below writes all
    // of them.
    EXPECT_EQ(right.Writes, 1);

    TBoxes left({{5, 0, 10, 10}, {5, 0, 10, 10}, {9, 0, 10, 10}});
    AlignEngine::Run(TAlignCommand::AlignLeft, left);
    EXPECT_EQ(left.Writes, 3); // also where equal
    EXPECT_EQ(left.Lefts(), (std::vector<double>{5, 5, 5}));

    // The boxes span 0 to 140 together, so the shared centre is 70. The mean of their own centres,
    // 10 and 120, would be 65.
    TBoxes centres({{0, 0, 20, 10}, {100, 0, 40, 10}});
    AlignEngine::Run(TAlignCommand::AlignVertialCenters, centres);
    EXPECT_EQ(centres.Boxes[0].Left + 10, 70);
    EXPECT_EQ(centres.Boxes[1].Left + 20, 70);

    // A grouped member counts for the extreme but is not moved.
    TBoxes grouped({{10, 0, 10, 10}, {0, 0, 10, 10, true}, {30, 0, 10, 10}});
    AlignEngine::Run(TAlignCommand::AlignLeft, grouped);
    EXPECT_EQ(grouped.Lefts(), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(grouped.Writes, 2);

    // Width and height are taken separately, each from the largest box: 30 from the second and 40
    // from the first.
    TBoxes size({{0, 0, 10, 40}, {0, 0, 30, 5}});
    AlignEngine::Run(TAlignCommand::MakeSameSize, size);
    EXPECT_EQ(size.Boxes[0].Width, 30);
    EXPECT_EQ(size.Boxes[1].Height, 40);

    TBoxes one({{0, 0, 10, 10}});
    // A single box has nothing to align with, so the command reports that it did not run.
    EXPECT_FALSE(AlignEngine::Run(TAlignCommand::AlignLeft, one));
}

TEST(AlignEngine, SpaceEquallyAndStick)
{
    TBoxes v({{0, 0, 10, 10}, {0, 15, 10, 10}, {0, 60, 10, 10}, {0, 100, 10, 10}});
    ASSERT_TRUE(AlignEngine::Run(TAlignCommand::SpaceEquallyVert, v));
    // Between the outer boxes lie 100 - 10 = 90 units. The two middle boxes use 20 of them, which
    // leaves 70 for three equal gaps.
    const double g = 70.0 / 3;
    EXPECT_DOUBLE_EQ(v.Boxes[1].Top, 10 + g);
    EXPECT_DOUBLE_EQ(v.Boxes[2].Top, 20 + 2 * g);
    EXPECT_EQ(v.Boxes[3].Top, 100);

    // Outer two overlapping: nothing moves (the command still ran, so its undo step is due).
    TBoxes overlap({{0, 0, 10, 50}, {0, 20, 10, 10}, {0, 40, 10, 10}});
    EXPECT_TRUE(AlignEngine::Run(TAlignCommand::SpaceEquallyVert, overlap));
    EXPECT_EQ(overlap.Writes, 0);
    EXPECT_TRUE(AlignEngine::PushesUndoFirst(TAlignCommand::SpaceEquallyVert));
    EXPECT_FALSE(AlignEngine::PushesUndoFirst(TAlignCommand::SpaceEquallyHorz));

    // Nobody between the outer two: nothing moves.
    TBoxes onlyGrouped({{0, 0, 10, 10}, {50, 0, 10, 10, true}, {100, 0, 10, 10}});
    EXPECT_TRUE(AlignEngine::Run(TAlignCommand::SpaceEquallyHorz, onlyGrouped));
    EXPECT_EQ(onlyGrouped.Writes, 0);

    // Middle controls are sorted before spacing.
    TBoxes h({{0, 0, 10, 10}, {80, 0, 10, 10}, {20, 0, 10, 10}, {100, 0, 10, 10}});
    AlignEngine::Run(TAlignCommand::SpaceEquallyHorz, h);
    // Box 2 starts at 20 and box 1 at 80, so box 2 gets the first place although it comes later in
    // the selection.
    EXPECT_DOUBLE_EQ(h.Boxes[2].Left, 10 + 70.0 / 3);
    EXPECT_DOUBLE_EQ(h.Boxes[1].Left, 20 + 2 * 70.0 / 3);

    TBoxes stick({{50, 0, 10, 10}, {0, 0, 10, 10}, {100, 0, 10, 10}});
    AlignEngine::Run(TAlignCommand::StickHorizontal, stick);
    // The leftmost box stays at 0 and the others follow by position without gaps: the one from 50
    // goes to 10, the one from 100 to 20. The results are listed in selection order.
    EXPECT_EQ(stick.Lefts(), (std::vector<double>{10, 0, 20}));
    TBoxes column({{0, 30, 10, 5}, {0, 0, 10, 20}});
    AlignEngine::Run(TAlignCommand::StickVertical, column);
    // The upper box is 20 high, so the lower one moves up from 30 to 20.
    EXPECT_EQ(column.Tops(), (std::vector<double>{20, 0}));
}

TEST(AlignEngine, UndoNames)
{
    const std::pair<TAlignCommand, const char*> names[] = {
        {TAlignCommand::AlignLeft, "AlignLeft"},         {TAlignCommand::AlignRight, "AlignRight"},
        {TAlignCommand::AlignTop, "AlignTop"},           {TAlignCommand::AlignBottom, "AlignBottom"},
        {TAlignCommand::AlignVertialCenters, "CenterVertical"},
        {TAlignCommand::AlignHorizontalCenters, "CenterHorizontal"},
        {TAlignCommand::MakeSameWidth, "SameWidth"},     {TAlignCommand::MakeSameHeight, "SameHeight"},
        {TAlignCommand::MakeSameSize, "SameSize"},       {TAlignCommand::SpaceEquallyVert, "SpaveEqualVert"},
        {TAlignCommand::SpaceEquallyHorz, "SpaveEqualHor"}, {TAlignCommand::StickHorizontal, "StickHorizont"},
        {TAlignCommand::StickVertical, "StickVertiacal"}};
    // The names are compared letter by letter, so a changed spelling in the engine fails here.
    for (const auto& [command, name] : names)
        EXPECT_STREQ(AlignEngine::UndoName(command), name);
}

} // namespace
