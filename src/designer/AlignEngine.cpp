/*
 * Carries out the alignment commands by reading and writing control bounds through IAlignTarget.
 * Run checks the number of controls, works out the goal from the bounds of the whole selection and
 * writes it only to controls that are not grouped members. Spacing and sticking first sort by the
 * near edge, then place the controls one after another from the far edge of the one before. No
 * state is kept between calls. Undo is left to the caller, who has to ask PushesUndoFirst before
 * calling Run.
 */
#include "designer/AlignEngine.h"

#include <algorithm>
#include <vector>

namespace {

using K = TBoundKind;

double Extreme(const IAlignTarget& t, K kind, bool largest)
{
    // Needs at least one control, which the count check in Run ensures. Grouped members take part
    // here.
    double best = t.Bound(0, kind);
    for (int i = 1; i < t.Count(); ++i) {
        const double v = t.Bound(i, kind);
        if (largest ? v > best : v < best)
            best = v;
    }
    return best;
}

// The first control with the extreme value.
int ExtremeIndex(const IAlignTarget& t, K kind, bool largest)
{
    int best = 0;
    for (int i = 1; i < t.Count(); ++i) {
        const double v = t.Bound(i, kind);
        if (largest ? v > t.Bound(best, kind) : v < t.Bound(best, kind))
            best = i;
    }
    return best;
}

std::vector<int> Movable(const IAlignTarget& t)
{
    // Holds indexes rather than bounds, so positions are read afresh while controls move.
    std::vector<int> out;
    for (int i = 0; i < t.Count(); ++i)
        if (!t.IsGroupedMember(i))
            out.push_back(i);
    return out;
}

// The exchange sort of the commands: for each position, while a later control has a strictly smaller value,
// the first such control is exchanged into that position.
void ExchangeSort(const IAlignTarget& t, std::vector<int>& list, K kind)
{
    for (size_t i = 0; i < list.size(); ++i) {
        // Lefts 30, 10, 20 become 10, 30, 20 and then 10, 20, 30. An exchange can carry a control
        // past another of equal value, so ties need not keep the selection order; a stable sort
        // could place them differently.
        for (;;) {
            size_t j = i + 1;
            while (j < list.size() && !(t.Bound(list[j], kind) < t.Bound(list[i], kind)))
                ++j;
            if (j >= list.size())
                break;
            std::swap(list[i], list[j]);
        }
    }
}

void SetAll(IAlignTarget& t, K kind, double value, const std::function<bool(int)>& where = {})
{
    // The value is fixed before the first write, so moving controls cannot shift the goal. The
    // condition is tested just before each control is written; an empty one lets every movable
    // control through.
    for (int i : Movable(t))
        if (!where || where(i))
            t.SetBound(i, kind, value);
}

void SpaceEqually(IAlignTarget& t, bool vertical)
{
    const K near = vertical ? K::Top : K::Left;
    const K far = vertical ? K::Bottom : K::Right;
    const K extent = vertical ? K::Height : K::Width;
    // The outer controls are searched among all controls, grouped members included, and both stay
    // where they are. When one control reaches furthest on both sides there is nothing to space.
    const int first = ExtremeIndex(t, near, false);
    const int last = ExtremeIndex(t, far, true);
    if (first == last)
        return;
    // The room between the two outer controls. When they touch or overlap, nothing is moved.
    const double free = t.Bound(last, near) - t.Bound(first, far);
    if (!(free > 0))
        return;
    std::vector<int> middle;
    double sum = 0;
    for (int i : Movable(t))
        if (i != first && i != last) {
            middle.push_back(i);
            sum += t.Bound(i, extent);
        }
    if (middle.empty())
        return;
    ExchangeSort(t, middle, near);
    // Four movable controls have three gaps. With the first ending at 50, the last starting at 200
    // and two of width 30 between, the gap is (150 - 60) / 3 = 30, so they start at 80 and 140.
    // The check before the division keeps k - 1 from being zero. If the middle ones need more than
    // the free room, the gap is negative and they overlap.
    const int k = static_cast<int>(Movable(t).size());
    if (k < 2)
        return;
    const double gap = (free - sum) / (k - 1);
    double edge = t.Bound(first, far);
    for (int i : middle) {
        t.SetBound(i, near, edge + gap);
        // Read back after the move, so the next control follows from where this one really ended
        // up.
        edge = t.Bound(i, far);
    }
}

void Stick(IAlignTarget& t, bool horizontal)
{
    const K near = horizontal ? K::Left : K::Top;
    const K far = horizontal ? K::Right : K::Bottom;
    std::vector<int> list = Movable(t);
    ExchangeSort(t, list, near);
    // The first control stays as the anchor. With 10 to 40 and 60 to 80, the second moves to start
    // at 40 and the third then starts at 60. Sorting is finished before the first move, so the
    // order does not change on the way.
    for (size_t i = 1; i < list.size(); ++i)
        t.SetBound(list[i], near, t.Bound(list[i - 1], far));
}

} // namespace

namespace AlignEngine {

const char* UndoName(TAlignCommand command)
{
    switch (command) {
    case TAlignCommand::AlignLeft: return "AlignLeft";
    case TAlignCommand::AlignRight: return "AlignRight";
    case TAlignCommand::AlignTop: return "AlignTop";
    case TAlignCommand::AlignBottom: return "AlignBottom";
    case TAlignCommand::AlignVertialCenters: return "CenterVertical";
    case TAlignCommand::AlignHorizontalCenters: return "CenterHorizontal";
    case TAlignCommand::MakeSameWidth: return "SameWidth";
    case TAlignCommand::MakeSameHeight: return "SameHeight";
    case TAlignCommand::MakeSameSize: return "SameSize";
    case TAlignCommand::SpaceEquallyVert: return "SpaveEqualVert";
    case TAlignCommand::SpaceEquallyHorz: return "SpaveEqualHor";
    case TAlignCommand::StickHorizontal: return "StickHorizont";
    case TAlignCommand::StickVertical: return "StickVertiacal";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

bool PushesUndoFirst(TAlignCommand command)
{
    return command == TAlignCommand::SpaceEquallyVert;
}

int MinimumCount(TAlignCommand command)
{
    return command == TAlignCommand::SpaceEquallyVert || command == TAlignCommand::SpaceEquallyHorz ? 3 : 2;
}

bool Run(TAlignCommand command, IAlignTarget& t)
{
    if (t.Count() < MinimumCount(command))
        return false;
    switch (command) {
    case TAlignCommand::AlignLeft:
        SetAll(t, K::Left, Extreme(t, K::Left, false));
        break;
    case TAlignCommand::AlignRight: {
        const double right = Extreme(t, K::Right, true);
        // Controls already at the right edge are not written at all.
        SetAll(t, K::Right, right, [&](int i) { return t.Bound(i, K::Right) < right; });
        break;
    }
    case TAlignCommand::AlignTop:
        SetAll(t, K::Top, Extreme(t, K::Top, false));
        break;
    case TAlignCommand::AlignBottom: {
        const double bottom = Extreme(t, K::Bottom, true);
        SetAll(t, K::Bottom, bottom, [&](int i) { return t.Bound(i, K::Bottom) < bottom; });
        break;
    }
    case TAlignCommand::AlignVertialCenters: {
        const double left = Extreme(t, K::Left, false);
        // The middle of the box around the whole selection. A box from 10 to 110 gives 60, so a
        // control 20 wide gets its left edge at 50; controls move sideways only.
        const double middle = left + (Extreme(t, K::Right, true) - left) / 2;
        for (int i : Movable(t))
            t.SetBound(i, K::Left, middle - t.Bound(i, K::Width) / 2);
        break;
    }
    case TAlignCommand::AlignHorizontalCenters: {
        const double top = Extreme(t, K::Top, false);
        const double middle = top + (Extreme(t, K::Bottom, true) - top) / 2;
        for (int i : Movable(t))
            t.SetBound(i, K::Top, middle - t.Bound(i, K::Height) / 2);
        break;
    }
    case TAlignCommand::MakeSameWidth:
        SetAll(t, K::Width, Extreme(t, K::Width, true));
        break;
    case TAlignCommand::MakeSameHeight:
        SetAll(t, K::Height, Extreme(t, K::Height, true));
        break;
    case TAlignCommand::MakeSameSize: {
        // Both maxima are taken before the first write, so the sizes being set cannot feed back
        // into them.
        const double width = Extreme(t, K::Width, true);
        const double height = Extreme(t, K::Height, true);
        for (int i : Movable(t)) {
            t.SetBound(i, K::Width, width);
            t.SetBound(i, K::Height, height);
        }
        break;
    }
    case TAlignCommand::SpaceEquallyVert:
        SpaceEqually(t, true);
        break;
    case TAlignCommand::SpaceEquallyHorz:
        SpaceEqually(t, false);
        break;
    case TAlignCommand::StickHorizontal:
        Stick(t, true);
        break;
    case TAlignCommand::StickVertical:
        Stick(t, false);
        break;
    }
    return true;
}

} // namespace AlignEngine
