#pragma once
// The geometry of the alignment commands (align edges and centres, same size, space equally, stick) over an
// abstract list of controls in selection order. Each control is read and written through six bound kinds; a
// grouped member (whose group block is selected too) counts for the extremes but is never moved.
#include <functional>

enum class TBoundKind : int { Left = 0, Top = 1, Width = 2, Height = 3, Right = 4, Bottom = 5 };

class IAlignTarget {
public:
    virtual ~IAlignTarget() = default;
    virtual int Count() const = 0;
    virtual double Bound(int index, TBoundKind kind) const = 0;
    virtual void SetBound(int index, TBoundKind kind, double value) = 0;
    virtual bool IsGroupedMember(int index) const = 0;
};

enum class TAlignCommand {
    AlignLeft,
    AlignRight,
    AlignTop,
    AlignBottom,
    AlignVertialCenters,
    AlignHorizontalCenters,
    MakeSameWidth,
    MakeSameHeight,
    MakeSameSize,
    SpaceEquallyVert,
    SpaceEquallyHorz,
    StickHorizontal,
    StickVertical,
};

namespace AlignEngine {

// The undo step name of a command ("AlignLeft", ..., "SpaveEqualVert", "StickVertiacal").
const char* UndoName(TAlignCommand command);
// Whether the command's undo step is pushed before the change (Space Equally Vertical) or after it.
bool PushesUndoFirst(TAlignCommand command);
// The fewest selected controls the command runs with (two; three for Space Equally).
int MinimumCount(TAlignCommand command);
// Runs a command. False when the selection is too small (nothing done, no undo step due); true otherwise,
// also when the geometry leaves everything where it was.
bool Run(TAlignCommand command, IAlignTarget& target);

} // namespace AlignEngine
