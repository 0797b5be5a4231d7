// The object page's rows that belong to one component kind or one EVE widget interface: the classic progress
// bar, the line's end points and colour, the audio buffer and the EVE widgets' value, range, clock, gauge,
// scroll bar, toggle, keys and number rows. They run after the general rows, on the same run state.
#include "components/DgrComponent.h"
#include "components/DgrLine.h"
#include "components/KvInterfaces.h"
#include "designer/InspectorChangeRun.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"

using namespace inspector_change;

namespace {

// Gives false for a null component, so callers need no null test of their own. The class name must
// match exactly, letter case included.
bool IsKind(const TDiagramControl* c, const char* className)
{
    return c && c->ClassName() == QLatin1String(className);
}

} // namespace

// Stores Position only inside MinPos to MaxPos, both ends included, and never above 65535. With
// MinPos 10 and MaxPos 100, 10 and 100 are taken, while 9 and 101 are refused. The property bag is
// used without a null test, so the component must have one; ApplyKindRows checks that and turns
// away negative numbers before calling.
bool TObjectInspector::ApplyPosition(TChangeRun& run, int64_t value)
{
    auto* bag = dynamic_cast<TKvPropertyBag*>(run.C);
    QString message;
    if (value < bag->IntProp(QStringLiteral("MinPos")))
        message = QStringLiteral("Position numeric value can not be lower then minimum numeric value.");
    else if (value > 65535)
        message = QStringLiteral("Position numeric value can not be greater then 65535.");
    else if (value > bag->IntProp(QStringLiteral("MaxPos")))
        message = QStringLiteral("Position numeric value can not be greater then maximum numeric value.");
    // An empty message means that no check failed. Otherwise the row goes back to its last
    // accepted text and the stored Position stays as it was.
    if (!message.isEmpty()) {
        run.Message(message);
        RestoreItemQuietly(run.Item, FForm.LastAccepted(run.Item), 68);
        return false;
    }
    bag->SetIntProp(QStringLiteral("Position"), value);
    // Keeps the number's own text instead of what was typed, so a later restore shows the plain
    // decimal form.
    FForm.SetLastAccepted(run.Item, QString::number(value));
    FHost.SetModified();
    return true;
}

bool TObjectInspector::ApplyMin(TChangeRun& run, int64_t value)
{
    return ApplyLimit(run, value, true);
}

bool TObjectInspector::ApplyMax(TChangeRun& run, int64_t value)
{
    return ApplyLimit(run, value, false);
}

// Shared by ApplyMin and ApplyMax; the flag picks the property, the messages and the direction of
// the comparisons. Equal limits are refused, so an accepted edit leaves MinPos strictly below
// MaxPos. With limits 0 and 100 and Position 20, a Min of 30 is accepted and moves Position to 30,
// a Max of 15 moves it to 15, and a Min of 100 is refused. As in ApplyPosition, the component must
// have a property bag.
bool TObjectInspector::ApplyLimit(TChangeRun& run, int64_t value, bool minimum)
{
    auto* bag = dynamic_cast<TKvPropertyBag*>(run.C);
    // Read before the limit is written, so the comparison further down works on the position held
    // before this edit.
    const int64_t position = bag->IntProp(QStringLiteral("Position"));
    QString message;
    if (minimum && value >= bag->IntProp(QStringLiteral("MaxPos")))
        message = QStringLiteral("Minimum numeric value can not be greater then or equal to maximum numeric value.");
    else if (!minimum && value <= bag->IntProp(QStringLiteral("MinPos")))
        message = QStringLiteral("Maximum numeric value can not be lower then or equal to minimum numeric value.");
    else if (value > 65535)
        message = minimum ? QStringLiteral("Minimum numeric value can not be greater then 65535.")
                          : QStringLiteral("Maximum numeric value can not be greater then 65535.");
    if (!message.isEmpty()) {
        run.Message(message);
        RestoreItemQuietly(run.Item, FForm.LastAccepted(run.Item), minimum ? 70 : 71);
        return false;
    }
    bag->SetIntProp(minimum ? QStringLiteral("MinPos") : QStringLiteral("MaxPos"), value);
    const QString text = QString::number(value);
    FForm.SetLastAccepted(run.Item, text);
    // The position follows a limit that passes it.
    if (minimum ? position < value : value < position) {
        bag->SetIntProp(QStringLiteral("Position"), value);
        // The Position row may be absent, and the stored property has moved either way. When the
        // row exists, its last accepted text moves too; otherwise a later refused Position edit
        // would bring back a number outside the new limits.
        if (TInspectorItem* item = FForm.ObjInspector.FindItem(QStringLiteral("Position"))) {
            WriteQuietly(item, text);
            FForm.SetLastAccepted(*item, text);
        }
    }
    FHost.SetModified();
    return true;
}

// Takes two paths. A TDgrEveNumber accepts 32-bit numbers and may switch its own Signed flag;
// other components accept 0 up to their range, or up to 65535 when they have no range interface.
// The value interface is used without a null test, so the caller must have found it first.
bool TObjectInspector::ApplyValue(TChangeRun& run)
{
    TDiagramControl* c = run.C;
    auto* value = Kv<IKvValue>(c);
    auto refuse = [&](const QString& message) {
        run.Message(message);
        RestoreItemQuietly(run.Item, FForm.LastAccepted(run.Item), 11);
        return false;
    };
    if (IsKind(c, "TDgrEveNumber")) {
        const auto v = ParseInt(run.Text, true);
        if (!v)
            return refuse(NumericMessage);
        // The span joins the signed and the unsigned 32-bit numbers, from -2147483647 to
        // 4294967295. Which of the two applies is settled below through the Signed flag.
        if (*v < -2147483647LL || *v > 4294967295LL)
            return refuse(QStringLiteral("Value out of range."));
        auto* bag = dynamic_cast<TKvPropertyBag*>(c);
        TInspectorItem* signedItem = FForm.ObjInspector.FindItem(QStringLiteral("Signed"));
        // Signed changes only when the number fits one reading alone: 3000000000 clears it, -5
        // sets it, and 100 fits both and leaves it as the user had it. The check box is updated
        // quietly along with the stored flag.
        if (bag && (*v > 2147483647LL || *v < 0)) {
            const bool isSigned = *v < 0;
            bag->SetBoolProp(QStringLiteral("Signed"), isSigned);
            CheckQuietly(signedItem, isSigned);
        }
        // A double holds each whole number of this span exactly, so the conversion loses nothing.
        value->SetValue(double(*v));
        FForm.SetLastAccepted(run.Item, run.Text);
        FHost.SetModified();
        return true;
    }
    // A group block takes no value on this path: it leaves without a message and without restoring
    // the row. The number path above has already returned by then.
    if (c->IsGroup())
        return false;
    auto* range = Kv<IKvRange>(c);
    const int64_t limit = range ? range->GetRange() : 65535;
    const auto v = ParseInt(run.Text);
    if (!v)
        return refuse(NumericMessage);
    if (*v < 0)
        return refuse(QStringLiteral("Value can not be less then or equal to zero."));
    if (*v > limit)
        return refuse(QStringLiteral("Value can not be greater than %1.").arg(limit));
    value->SetValue(double(*v));
    FForm.SetLastAccepted(run.Item, run.Text);
    FHost.SetModified();
    return true;
}

// Keeps Range within 1 to 65535 and not below the current value, so Value never ends up outside
// the range through this row. With a value of 40, a range of 40 is accepted and 39 is refused.
// Both the range and the value interface are needed, which the caller tests.
bool TObjectInspector::ApplyRange(TChangeRun& run)
{
    TDiagramControl* c = run.C;
    auto* range = Kv<IKvRange>(c);
    auto* value = Kv<IKvValue>(c);
    auto refuse = [&](const QString& message) {
        run.Message(message);
        RestoreItemQuietly(run.Item, FForm.LastAccepted(run.Item), 84);
        return false;
    };
    const auto v = ParseInt(run.Text);
    if (!v)
        return refuse(NumericMessage);
    if (*v > 65535)
        return refuse(QStringLiteral("Range can not be greater than 65535."));
    if (*v < 1)
        return refuse(QStringLiteral("Range can not be less then one."));
    if (double(*v) < value->GetValue())
        return refuse(QStringLiteral("Range can not be less then or equal to Value."));
    // A scroll bar also needs its range strictly above its size: with Size 10, a range of 10 is
    // refused and 11 passes. ApplySize holds the same rule from the other side, so neither row can
    // break it.
    if (IsKind(c, "TDgrEveScrollBar")) {
        auto* size = Kv<IKvSize>(c);
        if (!size)
            return false;
        if (*v <= size->GetSize())
            return refuse(QStringLiteral("Range can not be less then or equal to Size."));
    }
    // The narrowing to 16 bits cannot cut the number, because the checks above have limited it to
    // 1 to 65535.
    range->SetRange(uint16_t(*v));
    FForm.SetLastAccepted(run.Item, run.Text);
    FHost.SetModified();
    return true;
}

// Accepts 1 up to one less than the range: with a range of 100, 99 is stored and 100 is refused.
// Without a range interface the limit is 65535, so 65534 is the largest size. A component without
// a size interface is left alone.
bool TObjectInspector::ApplySize(TChangeRun& run)
{
    TDiagramControl* c = run.C;
    auto* range = Kv<IKvRange>(c);
    auto* size = Kv<IKvSize>(c);
    auto refuse = [&](const QString& message) {
        run.Message(message);
        RestoreItemQuietly(run.Item, FForm.LastAccepted(run.Item), 85);
        return false;
    };
    if (!size)
        return false;
    const auto v = ParseInt(run.Text);
    if (!v)
        return refuse(NumericMessage);
    if (*v < 1)
        return refuse(QStringLiteral("Size can not be less then or equal to one."));
    const int64_t limit = range ? range->GetRange() : 65535;
    if (*v >= limit)
        return refuse(QStringLiteral("Size must be less then range value.") + QString::number(limit));
    size->SetSize(uint16_t(*v));
    FForm.SetLastAccepted(run.Item, run.Text);
    FHost.SetModified();
    return true;
}

// Kind-specific rows, tried in their fixed block order after the general groups; no row stops the loop.
void TObjectInspector::ApplyKindRows(TChangeRun& run)
{
    TDiagramControl* c = run.C;
    // Null when the component has no property bag. The blocks and helpers that store by property
    // name rely on a test of it before they write.
    auto* bag = dynamic_cast<TKvPropertyBag*>(c);
    // Read once before any block records a new text, so a refusal brings back what the row held
    // before this edit.
    const QString last = FForm.LastAccepted(run.Item);
    // An empty message restores the row silently; the line's colour row uses that for a name it
    // cannot resolve.
    auto refuse = [&](const QString& message) {
        if (!message.isEmpty())
            run.Message(message);
        RestoreItemQuietly(run.Item, last, run.Id);
    };
    auto repaint = [&] { run.Screen->DesignPage().Refresh(); };
    auto modified = [&] { FHost.SetModified(); };
    // Called only after the value has been stored, because it makes the typed text the one that
    // later refusals restore. Repainting is left to the caller: the audio buffer row stores
    // without it.
    auto keep = [&] {
        FForm.SetLastAccepted(run.Item, run.Text);
        modified();
    };
    // Empty when the text is not a Boolean word, so each use below tests it before reading it.
    const auto b = ParseBoolWord(run.Text);
    // A Boolean check box row written into a stored flag: texts other than "True"/"False" are ignored.
    auto flagRow = [&](const char* caption, const char* prop) {
        // The result says whether the caption matched, not whether something was stored. That lets
        // callers chain rows with || and stop at the first match, even if its text was ignored.
        if (!run.Is(caption))
            return false;
        if (b && bag) {
            bag->SetBoolProp(QLatin1String(prop), *b);
            repaint();
            modified();
        }
        return true;
    };
    // A bounded whole number into a stored field.
    auto intRow = [&](int64_t low, int64_t high, const QString& below, const QString& above, const char* prop) {
        // Both bounds are inclusive: for an hour of 1 to 12, 12 is stored, 13 gets the upper
        // message and 0 the lower one. The bag is used untested, so this may be called only from
        // blocks that have checked it.
        const auto v = ParseInt(run.Text);
        if (!v)
            return refuse(NumericMessage);
        if (*v > high)
            return refuse(above);
        if (*v < low)
            return refuse(below);
        bag->SetIntProp(QLatin1String(prop), *v);
        keep();
        repaint();
    };

    if (IsKind(c, "TDgrProgressBar") && bag) {
        if ((run.Is("Min") || run.Is("Max") || run.Is("Position")) && !c->IsGroup()) {
            // Parsing and the test for negative numbers are shared by the three rows, so ApplyMin,
            // ApplyMax and ApplyPosition receive zero or more and check only against each other
            // and 65535.
            const auto v = ParseInt(run.Text);
            if (!v)
                refuse(NumericMessage);
            else if (*v < 0)
                refuse(QStringLiteral("Can not input negative numeric value."));
            else if (run.Is("Min"))
                ApplyMin(run, *v);
            else if (run.Is("Max"))
                ApplyMax(run, *v);
            else
                ApplyPosition(run, *v);
        }
        // Used for its short circuit: the first matching caption ends the chain, and the combined
        // result is not needed.
        flagRow("Smooth", "Smooth") || flagRow("Show Percentage", "ShowPercentage") ||
            flagRow("Show Position", "ShowPosition");
    }
    // Two points are required because the code below indexes Points[0] and Points[1] directly.
    if (auto* line = dynamic_cast<TDgrLine*>(c); line && !c->IsGroup() && line->Points.size() >= 2) {
        const bool first = run.In("First Point"), second = run.In("Second Point");
        if ((first && (run.Is("First Left") || run.Is("First Top"))) ||
            (second && (run.Is("Second Left") || run.Is("Second Top")))) {
            const auto v = ParseInt(run.Text);
            // The 255 limit holds only when both page sides are at most 255. On a 240 by 320 page
            // the height lifts it, so 300 is accepted for a left coordinate as well as for a top
            // one; 65535 stays the limit there.
            const bool small = FHost.PageWidth() <= 255 && FHost.PageHeight() <= 255;
            if (!v)
                refuse(NumericMessage);
            else if (*v < 0)
                refuse(QStringLiteral("Value can not be less then zero."));
            else if (*v > 255 && small)
                refuse(QStringLiteral("Value can not be greater then 255."));
            else if (*v > 65535)
                refuse(QStringLiteral("Value can not be greater then 65535."));
            else {
                // A reference, so setting x or y changes the line's own point and leaves the other
                // coordinate as it is.
                QPointF& p = line->Points[first ? 0 : 1];
                if (run.Is("First Left") || run.Is("Second Left"))
                    p.setX(double(*v));
                else
                    p.setY(double(*v));
                // Must come before the test for coinciding points: when Second Top is the edited
                // row, the corrected number written below has to replace the typed text as the
                // last accepted one.
                keep();
                // The end points may not coincide: the second moves down one pixel.
                if (line->Points[0] == line->Points[1]) {
                    run.Message(QStringLiteral("First point and second point values can not be the same."));
                    // Always the second point moves, whichever was edited. With the first at (10,
                    // 20) and the second at (10, 30), typing 20 into Second Top gives (10, 21),
                    // and the row then shows 21.
                    line->Points[1].setY(line->Points[1].y() + 1);
                    const QString y = QString::number(static_cast<long long>(line->Points[1].y()));
                    TInspectorItem* secondTop = nullptr;
                    // The search runs through all rows without stopping, so the last one with this
                    // caption is used. The point has already moved if none is found.
                    for (TInspectorItem* item : FForm.ObjInspector.Items())
                        if (item->Caption() == QLatin1String("Second Top"))
                            secondTop = item;
                    if (secondTop) {
                        WriteQuietly(secondTop, y);
                        FForm.SetLastAccepted(*secondTop, y);
                    }
                }
                repaint();
            }
        } else if (run.Is("Color") && !first && !second) {
            // A result of -1 is taken as no colour: the row returns to its last accepted text
            // without a message, and the pens stay unchanged.
            const int32_t colour = TInspectorForm::ColorFromIdent(run.Text);
            if (colour == -1) {
                refuse(QString());
            } else {
                // Both pens get the same colour, so the line does not keep an old one in its
                // second pen.
                line->Pen.Color = static_cast<TColor>(colour);
                line->SelPen.Color = static_cast<TColor>(colour);
                keep();
                repaint();
            }
        }
    }
    if (IsKind(c, "TDgrAudio") && bag && run.Is("Buffer Size")) {
        const auto v = ParseInt(run.Text);
        if (!v)
            refuse(NumericMessage);
        else if (*v < 0)
            run.Rerun = QStringLiteral("1");
        else if (*v > 65535)
            refuse(QStringLiteral("Value can not be greater then 65535."));
        else {
            bag->SetIntProp(QStringLiteral("BufferSize"), *v);
            keep();
        }
        // A negative buffer size sets Rerun and leaves BufferSize unwritten; the remaining blocks
        // are then skipped for this run.
        if (run.Rerun)
            return;
    }
    // The caller looks up the interface and passes null when the component lacks it, which makes
    // the row a no-op. The setter is a member pointer, so one helper serves interfaces that share
    // no base here.
    auto boolIface = [&](const char* caption, auto* iface, auto setter) {
        if (!run.Is(caption) || !iface)
            return;
        if (b)
            (iface->*setter)(*b);
        repaint();
        modified();
    };
    boolIface("Ticks Visible", Kv<IKvTicksVisible>(c), &IKvTicksVisible::SetTicksVisible);
    boolIface("Flat", Kv<IKvFlat>(c), &IKvFlat::SetFlat);
    boolIface("No Background", Kv<IKvNoBackground>(c), &IKvNoBackground::SetNoBackground);
    // The interface test here is what allows ApplyValue to use its pointer unchecked. The next
    // condition does the same for both pointers of ApplyRange.
    if (Kv<IKvValue>(c) && run.Is("Value"))
        ApplyValue(run);
    if (Kv<IKvRange>(c) && Kv<IKvValue>(c) && !c->IsGroup() && run.Is("Range"))
        ApplyRange(run);
    if (IsKind(c, "TDgrEveClock") && bag) {
        // The time parts are stored one by one through intRow, each with its own bounds, and are
        // skipped for a group block. The visibility rows further down also work for groups.
        if (run.Is("Hour") && !c->IsGroup())
            intRow(1, 12, QStringLiteral("Value can not be less then or equal to one."),
                   QStringLiteral("Hour can not be greater than 12."), "hh");
        else if (run.Is("Minute") && !c->IsGroup())
            intRow(0, 59, QStringLiteral("Value can not be less then or equal to zero."),
                   QStringLiteral("Minute can not be greater than 59."), "mm");
        else if (run.Is("Second") && !c->IsGroup())
            intRow(0, 59, QStringLiteral("Value can not be less then or equal to zero."),
                   QStringLiteral("Second can not be greater than 59."), "ss");
        else if (run.Is("Hands Visible") && b) {
            bag->SetBoolProp(QStringLiteral("HourMinuteVisible"), *b);
            // The seconds row can be used only while the hands are shown. Only its enabled state
            // changes; the stored SecondVisible flag keeps its value for when the hands return.
            if (TInspectorItem* second = FForm.ObjInspector.FindItem(QStringLiteral("Second Visible")))
                second->SetEnabled(*b);
            repaint();
            modified();
        } else
            flagRow("Second Visible", "SecondVisible");
    }
    if (IsKind(c, "TDgrEveGauge") && bag) {
        // Both tick counts run from 1 to 10 inclusive: 10 is stored, while 0 and 11 are refused
        // with their own messages.
        if (run.Is("Major Count") && !c->IsGroup())
            intRow(1, 10, QStringLiteral("Major count can not be less then 1."),
                   QStringLiteral("Major count can not be greater than 10."), "MajorTick");
        else if (run.Is("Minor Count") && !c->IsGroup())
            intRow(1, 10, QStringLiteral("Minor count can not be less then 1."),
                   QStringLiteral("Minor count can not be greater than 10."), "MinorTick");
        else
            flagRow("No Pointer", "NoPTR");
    }
    if (IsKind(c, "TDgrEveScrollBar") && run.Is("Size"))
        ApplySize(run);
    if (IsKind(c, "TDgrEveToggle") && bag) {
        if (run.Is("State")) {
            if (!run.Text.isEmpty()) {
                // Only "off" and "False", in any letter case, switch the toggle off; other
                // non-empty text, such as "on" or "True", switches it on. Empty text leaves the
                // stored state alone.
                const bool off = run.Text.compare(QLatin1String("off"), Qt::CaseInsensitive) == 0 ||
                                 run.Text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0;
                bag->SetBoolProp(QStringLiteral("State"), !off);
            }
            repaint();
            modified();
        } else if (run.Is("State Off Caption") || run.Is("State On Caption")) {
            const QString prop = run.Is("State Off Caption") ? QStringLiteral("StateOffCaption")
                                                              : QStringLiteral("StateOnCaption");
            // Empty input writes back the last accepted text or, when there is none, the stored
            // caption. The property itself is not touched.
            if (run.Text.isEmpty()) {
                // The caption is never emptied.
                WriteQuietly(&run.Item, last.isEmpty() ? bag->StrProp(prop) : last);
            } else {
                bag->SetStrProp(prop, run.Text);
                keep();
                repaint();
            }
        }
    }
    if (auto* autoSize = Kv<IKvAutoSize>(c); autoSize && run.Is("AutoSize") && b) {
        autoSize->SetAutoSize(*b);
        modified();
    }
    if (IsKind(c, "TDgrEveNumber") && bag) {
        if (run.Is("Signed") && b) {
            // The flag is written first and taken back if the number in the Value row does not fit
            // the new reading. Turning Signed on with 3000000000, or off with -5, is undone; 100
            // fits both ways.
            bag->SetBoolProp(QStringLiteral("Signed"), *b);
            TInspectorItem* valueItem = FForm.ObjInspector.FindItem(QStringLiteral("Value"));
            // A missing Value row or text that is no number leaves this empty, which counts as
            // fitting, so the change of Signed stands.
            const auto v = valueItem ? ParseInt(valueItem->Value(), true) : std::nullopt;
            const bool outside = v && (*b ? (*v < -2147483647LL || *v > 2147483647LL) : (*v < 0 || *v > 4294967295LL));
            if (outside) {
                run.Message(QStringLiteral("Can not change signed, value property would be out of range."));
                // Restores the flag and the check box together, so the row and the component agree
                // after the refusal.
                bag->SetBoolProp(QStringLiteral("Signed"), !*b);
                CheckQuietly(&run.Item, !*b);
            }
            repaint();
            modified();
        } else if (run.Is("Text Length") && !c->IsGroup()) {
            intRow(0, 10, QStringLiteral("Length can not be less then 0."),
                   QStringLiteral("Length can not be greater than 10."), "Length");
        }
    }
}
