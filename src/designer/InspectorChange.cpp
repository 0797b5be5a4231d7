// The object page's change event: the typed text of a row is checked and applied to every selected component
// in selection order, inside one update bracket of the current screen's diagram, with one undo step per
// component. Writes into the page's items never raise the change event again: a refusal puts the row's last
// accepted text back quietly, a value derived for another row is written quietly and applied to the component
// being handled, and a row that replaces its own text (Left/Top clamped to the page, Buffer Size "1") ends the
// run and runs the edit once more with that text.
#include "components/DgrComponent.h"
#include "components/DgrImage.h"
#include "components/DgrLine.h"
#include "components/KvInterfaces.h"
#include "designer/InspectorChangeRun.h"
#include "designer/InspectorSupport.h"
#include "designer/ObjectInspector.h"
#include "platform/Dialogs.h"
#include "platform/Rounding.h"
#include "platform/diagram/Diagram.h"
#include "project/MyScreen.h"

#include <QLocale>
#include <QRegularExpression>
#include <QScopeGuard>
#include <optional>

namespace {

using namespace inspector_change;

// The system locale is tried first and plain C notation second, so where the decimal mark is a
// comma both "1,5" and "1.5" can be read. Text that neither reading accepts, an empty one
// included, gives nullopt.
std::optional<double> ParseFloat(const QString& text)
{
    bool ok = false;
    double v = QLocale::system().toDouble(text.trimmed(), &ok);
    if (!ok)
        v = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

// Matches the class name exactly and does not look at base classes; a null control is simply no
// match.
bool IsClass(const TDiagramControl* c, const char* className)
{
    return c && c->ClassName() == QLatin1String(className);
}

// The common value texts agree: neither empty nor "nil".
bool Agrees(const QString& v)
{
    return !v.isEmpty() && v != QLatin1String("nil");
}

} // namespace

// The grid's change handler stays detached until the end of this scope, so SetValue cannot start
// another run. A null item is ignored, which lets callers pass the result of FindItem unchecked.
void TObjectInspector::WriteQuietly(TInspectorItem* item, const QString& text)
{
    if (!item)
        return;
    TDetachHandler detach(FForm.ObjInspector.OnChange);
    item->SetValue(text);
}

// The tick box counterpart of WriteQuietly, with the same detached handler and the same tolerance
// of a null item.
void TObjectInspector::CheckQuietly(TInspectorItem* item, bool checked)
{
    if (!item)
        return;
    TDetachHandler detach(FForm.ObjInspector.OnChange);
    item->SetChecked(checked);
}

// Puts text back only while the selection still shares one value for propertyId; otherwise the row
// goes blank, because one text would be wrong for a mixed selection. A negative id skips that
// question and writes the text as given.
void TObjectInspector::RestoreItemQuietly(TInspectorItem& item, const QString& text, int propertyId)
{
    const bool agrees = propertyId < 0 || Agrees(CommonPropertyValue(propertyId));
    WriteQuietly(&item, agrees ? text : QString());
}

void TObjectInspector::ObjInspectorChange(TInspectorItem& item, const QString& value)
{
    // Two sources of unwanted events are dropped here: the host filling the rows, and a change
    // raised while a run is still in progress.
    if (FHost.InspectorUpdating() || FChangeDepth > 0)
        return;
    QString rerun;
    if (!RunChange(item, value, rerun))
        return;
    // The row replaced its own text: the edit runs once more with it, as if typed (and only once).
    WriteQuietly(&item, rerun);
    // The same string goes in as the value and out as the next replacement. That works because
    // TChangeRun copies the value and rerun is assigned only just before RunChange returns. The
    // result is ignored, so a second replacement is not followed.
    RunChange(item, rerun, rerun);
}

// Returns true only when a row asked for replacement text, which is then in rerun. Each other
// ending returns false, and components handled before an early end keep their new values.
bool TObjectInspector::RunChange(TInspectorItem& item, const QString& value, QString& rerun)
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return false;
    ++FChangeDepth;
    // Both guards also cover the early returns below. They unwind in reverse order, so EndUpdate
    // runs while FChangeDepth is still raised and a change event raised from it would be ignored.
    const auto depth = qScopeGuard([this] { --FChangeDepth; });
    TDiagram& d = *screen->Diagram();
    d.BeginUpdate();
    const auto bracket = qScopeGuard([&d] { d.EndUpdate(); });

    // One run object serves the whole selection. Text, MessageShown and Wide therefore carry over
    // from one component to the next, while C is set anew for each.
    TChangeRun run(item, value);
    run.Caption = item.Caption();
    run.Category = item.Parent() ? item.Parent()->Caption() : QString();
    run.Id = RowId(item);
    run.Screen = screen;
    run.Diagram = &d;
    // The selection may change under the run (a rename, a refresh): take the names first.
    for (const QString& name : SelectedNames(*screen)) {
        // Each name is looked up again when its turn comes. If it no longer gives an editable
        // control, the run ends there and the remaining names are left alone.
        TDiagramControl* c = EditableControl(*screen, name);
        if (!c)
            return false;
        run.C = c;
        if (ApplyGeneralRows(run) && !run.Stop && !run.Rerun) {
            // "Enabled" exists under "Gradient" and elsewhere, so the category decides. The
            // gradient one is handled here, and ApplyThirdGroup leaves it out.
            if (run.In("Gradient") && run.Is("Enabled") && Kv<IKvColors>(c)) {
                if (const auto b = ParseBoolWord(value)) {
                    auto* colors = Kv<IKvColors>(c);
                    if (*b) {
                        // A visible gradient and transparency exclude each other: switching the
                        // gradient on clears Transparent in the component and then unticks its
                        // row. Switching it off leaves Transparent as it is.
                        colors->SetTransparent(false);
                        colors->SetGradientVisible(true);
                        TInspectorItem* transparent = FForm.ObjInspector.FindItem(QStringLiteral("Transparent"));
                        if (transparent && transparent->Checked())
                            CheckQuietly(transparent, false);
                    } else {
                        colors->SetGradientVisible(false);
                    }
                    FHost.SetModified();
                }
            }
            ApplyThirdGroup(run);
            if (!run.Stop)
                ApplyKindRows(run);
        }
        // This is tested before Stop and before the undo step, so a component whose text is about
        // to be replaced gets its step from the second run.
        if (run.Rerun) {
            rerun = *run.Rerun;
            return true;
        }
        // A stop ends the edit for the rest of the selection too, and this component gets no undo
        // step here.
        if (run.Stop)
            return false;
        // The surface shows the edited control at once.
        screen->DesignPage().Refresh();
        if (!FHost.SurfaceBusy()) {
            // A step that names only c would miss the other controls a wide edit touched, so that
            // case passes no control list.
            if (run.Wide)
                d.PushUndoStack(QStringLiteral("Inspector change"));
            else
                d.PushUndoStack(QStringLiteral("Inspector change"), {c});
        }
    }
    return false;
}

// The first group: position and size, transform, name, text, pen, font range and size, corner radius. At most
// one row acts. False when the handling of this component ends here (a stop or a rerun).
bool TObjectInspector::ApplyGeneralRows(TChangeRun& run)
{
    TDiagramControl* c = run.C;
    // Read before a row below can record new text, so a refusal has the earlier text to put back.
    // For a second component this may already be the text the first one accepted.
    const QString last = FForm.LastAccepted(run.Item);
    // Returns the value the caller should return: true after a plain refusal, so the next
    // component still gets its try, and false with Stop set when the text is wrong for the whole
    // selection. An empty message restores the row silently.
    auto refuse = [&](const QString& message, bool stop = false) {
        if (!message.isEmpty())
            run.Message(message);
        RestoreItemQuietly(run.Item, last, run.Id);
        if (stop)
            run.Stop = true;
        return !stop;
    };
    // A whole number within low..high, else the row's message and a put back (none when refused).
    auto bounded = [&](int64_t low, int64_t high, const QString& below, const QString& above) -> std::optional<int64_t> {
        const auto v = ParseInt(run.Text);
        if (!v)
            refuse(NumericMessage);
        else if (*v < low)
            refuse(below);
        else if (*v > high)
            refuse(above);
        else
            return v;
        return std::nullopt;
    };
    // With keep false the recorded text is left alone, so a later refusal in this row puts back
    // whatever was recorded before this edit.
    auto accept = [&](bool keep = true) {
        if (keep)
            FForm.SetLastAccepted(run.Item, run.Text);
        FHost.SetModified();
        return true;
    };

    if (run.Is("Left") || run.Is("Top")) {
        const bool left = run.Is("Left");
        auto* bounds = Kv<IKvBounds>(c);
        // The circle interface is asked for only when there are no plain bounds. A component with
        // neither is passed over without a message.
        auto* circle = bounds ? nullptr : Kv<IKvCircleBounds>(c);
        if (!bounds && !circle)
            return true;
        const auto v = ParseInt(run.Text);
        if (!v)
            return refuse(NumericMessage);
        const int limit = left ? FHost.PageWidth() : FHost.PageHeight();
        // Only the position is held within the page, not the far edge of the component. On a page
        // 320 wide, 319 is accepted, while 320 or 900 asks for a rerun with "315". The component
        // itself is not touched before that rerun.
        if (*v >= limit) {
            run.Rerun = QString::number(limit - 5);
            return false;
        }
        // A negative position becomes 1, although a typed 0 is accepted as it stands.
        if (*v < 0) {
            run.Rerun = QStringLiteral("1");
            return false;
        }
        if (bounds)
            left ? bounds->SetLeft(double(*v)) : bounds->SetTop(double(*v));
        else
            left ? circle->SetLeft(double(*v)) : circle->SetTop(double(*v));
        accept();
        // The rotation centre is read back after the move, so its row shows what the component now
        // reports. The row may be absent, which WriteQuietly allows.
        if (auto* t = Kv<IKvTransform>(c)) {
            const char* centre = left ? "RotationCenterLeft" : "RotationCenterTop";
            WriteQuietly(FForm.ObjInspector.FindItem(QLatin1String(centre)),
                         QString::number(left ? t->GetRotationCenterLeft() : t->GetRotationCenterTop()));
        }
        return true;
    }
    if (run.Is("Width") || run.Is("Height")) {
        // The result is not needed: a refusal has already restored the row and does not stop the
        // run. With minimum widths 10 and 30 and "20" typed, the first component takes it and the
        // second keeps its own width.
        if (Kv<IKvBounds>(c))
            ApplyWidth(run, run.Is("Height"));
        return true;
    }
    if (run.Is("Picture Ratio")) {
        auto* image = dynamic_cast<TDgrImage*>(c);
        if (!image || run.C->IsGroup())
            return true;
        const auto v = bounded(1, 5000, QStringLiteral("Value can not be less then or equal to zero."),
                               QStringLiteral("Ratio value too high."));
        if (!v)
            return true;
        auto* pic = Kv<IKvPicture>(c);
        auto* bounds = Kv<IKvBounds>(c);
        if (pic)
            pic->SetPictureRatio(int(*v));
        // The size is worked out from the original picture and not from the present size, so
        // repeated edits do not multiply up: a 100 by 50 picture at ratio 3 becomes 300 by 150,
        // and at ratio 2 afterwards 200 by 100.
        if (pic && bounds) {
            bounds->SetWidth(double(pic->GetOriginalWidth()) * double(*v));
            bounds->SetHeight(double(pic->GetOriginalHeight()) * double(*v));
        }
        return accept();
    }
    if (run.Is("Opacity") || run.Is("RotationAngle") || run.Is("RotationCenterLeft") || run.Is("RotationCenterTop")) {
        auto* opacity = Kv<IKvOpacity>(c);
        auto* t = Kv<IKvTransform>(c);
        // Which interface is required depends on the row: Opacity needs its own, the three
        // rotation rows need the transform.
        if (run.Is("Opacity") ? !opacity : !t)
            return true;
        const auto v = ParseInt(run.Text);
        if (!v)
            return refuse(NumericMessage);
        if (run.Is("Opacity"))
            opacity->SetOpacity(int(*v));
        else if (run.Is("RotationAngle"))
            t->SetAngle(int(*v));
        else if (run.Is("RotationCenterLeft"))
            t->SetRotationCenterLeft(int(*v));
        else
            t->SetRotationCenterTop(int(*v));
        return accept(false);
    }
    if (run.Is("ScaleX") || run.Is("ScaleY")) {
        auto* t = Kv<IKvTransform>(c);
        if (!t)
            return true;
        // Scale is the row in this group that takes fractions, hence ParseFloat. Zero and negative
        // factors are refused, while 0.5 passes.
        const auto v = ParseFloat(run.Text);
        if (!v)
            return refuse(NumericMessage);
        if (*v <= 0)
            return refuse(QStringLiteral("Value can not be less then or equal to zero."));
        run.Is("ScaleX") ? t->SetScaleX(*v) : t->SetScaleY(*v);
        return accept(false);
    }
    if (run.Is("Name")) {
        // Rename does its own put back and recording. It sets Stop for an unchanged name or a
        // clash after cleaning, but not when the typed name itself is in use.
        Rename(run);
        return !run.Stop;
    }
    if (run.Is("Radius")) {
        auto* circle = Kv<IKvCircleBounds>(c);
        if (!circle || run.C->IsGroup())
            return true;
        const auto v = bounded(1, 65535, QStringLiteral("Value can not be less then or equal to zero."),
                               QStringLiteral("Value can not be greater than 65535."));
        if (!v)
            return true;
        circle->SetRadius(double(*v));
        return accept(false);
    }
    if (run.Is("Caption")) {
        if (!run.C->IsGroup())
            ApplyCaption(run, run.Text);
        return true;
    }
    if (run.Is("Max Length")) {
        if (run.C->IsGroup())
            return true;
        const auto v = bounded(0, 65535, QStringLiteral("Value can not be less then zero."),
                               QStringLiteral("Value can not be greater then 65535."));
        // The range check comes first, so ApplyMaxLength only has to compare the value with the
        // caption of this component.
        if (v)
            ApplyMaxLength(run, int(*v));
        return true;
    }
    if (run.Is("Pen Width")) {
        auto* pen = Kv<IKvPen>(c);
        if (run.C->IsGroup() || !pen)
            return true;
        const auto v = ParseInt(run.Text);
        // Text that is no number, or is negative, is wrong for any pen, so these two refusals end
        // the run.
        if (!v)
            return refuse(NumericMessage, true);
        if (*v < 0)
            return refuse(QStringLiteral("Pen width can not be negative value."), true);
        // Zero is refused for lines alone and does not stop the run, since another selected shape
        // may well take it.
        if (*v == 0 && dynamic_cast<TDgrLine*>(c))
            return refuse(QStringLiteral("Line width can not be zero or negative value."));
        pen->SetPenWidth(int(*v));
        // Style follows width: 0 gives a clear pen, and 1 or more gives a solid one, replacing
        // whatever style was set before.
        pen->SetPenStyle(*v > 0 ? TPenStyle::psSolid : TPenStyle::psClear);
        return accept();
    }
    if (run.In("Font") && (run.Is("Start Char") || run.Is("End Char") || run.Is("Font Size"))) {
        if (!Kv<IKvTextProperty>(c) || run.C->IsGroup())
            return true;
        const auto v = ParseInt(run.Text);
        if (run.Is("Font Size")) {
            if (!v)
                return refuse(NumericMessage);
            if (*v <= 0)
                return refuse(QStringLiteral("Font size can not be zero or negative value."));
            Kv<IKvTextProperty>(c)->SetFontSize(int(*v));
            return accept(false);
        }
        // Only the two character rows get this far, so anything that is not Start Char is End
        // Char.
        const QString which = run.Is("Start Char") ? QStringLiteral("Start Char") : QStringLiteral("End Char");
        if (!v)
            return refuse(NumericMessage, true);
        if (*v < 0)
            return refuse(which + QStringLiteral(" can not be negative value."), true);
        // The font's ends are stored as uint8_t in ApplyCharBound. A value above 255 would wrap
        // there, so it has to be turned away here.
        if (*v > 255)
            return refuse(which + QStringLiteral(" can not be greater then 255."), true);
        run.Is("Start Char") ? ApplyStartChar(run, int(*v)) : ApplyEndChar(run, int(*v));
        return true;
    }
    if (run.Is("Corner Radius")) {
        auto* corner = Kv<IKvCornerRadius>(c);
        auto* bounds = Kv<IKvBounds>(c);
        if (!corner || run.C->IsGroup())
            return true;
        const auto v = ParseInt(run.Text);
        if (!v)
            return refuse(NumericMessage, true);
        if (*v < 1)
            return refuse(QStringLiteral("Value can not be less then or equal to zero."), true);
        const double w = bounds ? bounds->GetWidth() : 0, h = bounds ? bounds->GetHeight() : 0;
        // Twice the radius plus 2 must fit within each side less 1. For 100 by 40, radius 18 gives
        // 38 <= 39 and passes, while 19 gives 40 and is refused with 18 as the limit (40 / 2 - 2).
        // The limit depends on the component's size, so this refusal does not stop the run.
        // Without bounds only the lower limit applies.
        if (bounds && !(2 * *v + 2 <= h - 1 && 2 * *v + 2 <= w - 1)) {
            const int64_t most = std::min(RoundHalfEven64(h / 2) - 2, RoundHalfEven64(w / 2) - 2);
            return refuse(QStringLiteral("Value can not be greater then (%1) for this object.").arg(most));
        }
        corner->SetCornerRadius(int(*v));
        return accept();
    }
    return true;
}

// The caller must have checked that the component has IKvBounds, because bounds is used here
// without a test. One body serves both rows, and id picks the property whose common value decides
// how a refused row is restored.
bool TObjectInspector::ApplyWidth(TChangeRun& run, bool height)
{
    auto* bounds = Kv<IKvBounds>(run.C);
    const int id = height ? 4 : 3;
    auto refuse = [&](const QString& message) {
        run.Message(message);
        RestoreItemQuietly(run.Item, FForm.LastAccepted(run.Item), id);
        return false;
    };
    const auto v = ParseInt(run.Text);
    if (!v)
        return refuse(NumericMessage);
    auto* block = dynamic_cast<TDiagramBlock*>(run.C);
    // Only blocks carry a minimum size. For other components it is 0, so negative numbers are
    // refused and zero is accepted.
    const double minimum = block ? (height ? block->MinHeight : block->MinWidth) : 0;
    if (double(*v) < minimum)
        return refuse(QStringLiteral("Value can not be less then minimal possible %1 for this object (%2).")
                          .arg(height ? QStringLiteral("height") : QStringLiteral("width"))
                          .arg(RoundHalfEven64(minimum)));
    if (*v > 65535)
        return refuse(QStringLiteral("Value can not be greater then 65535."));
    height ? bounds->SetHeight(double(*v)) : bounds->SetWidth(double(*v));
    FForm.SetLastAccepted(run.Item, run.Text);
    FHost.SetModified();
    return true;
}

// Returns true when the caption was set. The text is a parameter of its own and need not be
// run.Text. A refusal leaves Stop alone, so other components with a larger limit can still take
// the text.
bool TObjectInspector::ApplyCaption(TChangeRun& run, const QString& typed)
{
    auto* tp = Kv<IKvTextProperty>(run.C);
    if (!tp)
        return false;
    QString text = typed;
    const int maxLength = tp->GetMaxLength();
    // A limit of 0 means no limit. With a limit of 5, "Button" has 6 characters and is refused.
    if (maxLength != 0 && text.size() > maxLength) {
        run.Message(QStringLiteral("Number of characters in caption (%1) can not be greater then Max Length value (%2).")
                        .arg(text.size())
                        .arg(maxLength));
        RestoreItemQuietly(run.Item, FForm.LastAccepted(run.Item), 6);
        return false;
    }
    // A label is never given an empty text here: it gets one space. The row is then rewritten and
    // the space recorded as accepted, so that row and component agree.
    if (text.isEmpty() && IsClass(run.C, "TDgrLabel"))
        text = QStringLiteral(" ");
    tp->SetText(text);
    if (text != typed)
        WriteQuietly(&run.Item, text);
    FForm.SetLastAccepted(run.Item, text);
    FHost.SetModified();
    return true;
}

// The other half of the rule in ApplyCaption: a limit other than 0 may not be below the present
// caption length. With the caption "Button", 5 is refused, 6 is accepted and 0 removes the limit.
bool TObjectInspector::ApplyMaxLength(TChangeRun& run, int value)
{
    auto* tp = Kv<IKvTextProperty>(run.C);
    if (!tp || value < 0)
        return false;
    const qsizetype length = tp->GetText().size();
    if (value != 0 && length > value) {
        run.Message(QStringLiteral("Max Length value can not be less then current number of characters in caption(%1).")
                        .arg(length));
        RestoreItemQuietly(run.Item, FForm.LastAccepted(run.Item), 14);
        return false;
    }
    tp->SetMaxLength(value);
    // The number is recorded in plain form, not as typed, so " 7 " is remembered as "7".
    FForm.SetLastAccepted(run.Item, QString::number(value));
    FHost.SetModified();
    return true;
}

namespace {
// The font name is compared without regard to case; tp must not be null.
bool IsNouveau(IKvTextProperty* tp)
{
    return tp->GetFontName().compare(QLatin1String("Nouveau IBM"), Qt::CaseInsensitive) == 0;
}
} // namespace

bool TObjectInspector::ApplyStartChar(TChangeRun& run, int value)
{
    return ApplyCharBound(run, value, true);
}

bool TObjectInspector::ApplyEndChar(TChangeRun& run, int value)
{
    return ApplyCharBound(run, value, false);
}

// The font's first or last character. With "Nouveau IBM" in an EVE project the range is one half of the font
// (0..127 or 128..255): the other end follows.
bool TObjectInspector::ApplyCharBound(TChangeRun& run, int value, bool start)
{
    // tp is used unchecked further down, so callers must have made sure of the text interface and
    // of a value within 0..255.
    auto* tp = Kv<IKvTextProperty>(run.C);
    if (IsClass(run.C, "TDgrEveNumber"))
        return false;
    auto refuse = [&](const QString& message) {
        run.Message(message);
        RestoreItemQuietly(run.Item, FForm.LastAccepted(run.Item), start ? 23 : 24);
        return false;
    };
    const bool nouveau = FHost.IsFT800Project() && IsNouveau(tp);
    const int present = start ? tp->GetStartChar() : tp->GetEndChar();
    const int halfStart = start ? 128 : 0, halfEnd = start ? 255 : 127; // this end's other half
    // Moving to the other half crosses the present range: with 0..127 set, Start Char 128 lies
    // above End Char 127. The usual order check would refuse it, so it is skipped for exactly that
    // value, and likewise for End Char 127 while the range is 128..255.
    const bool halfSwitch = nouveau && value == (start ? 128 : 127);
    // Equal ends are allowed and give a range of one character.
    if (!halfSwitch && (start ? value > tp->GetEndChar() : value < tp->GetStartChar()))
        return refuse(start ? QStringLiteral("Start Char value can not be greater then End Char value.")
                            : QStringLiteral("End Char value can not be less then Start Char value."));
    if (nouveau) {
        if (start ? (value != 0 && value != 128) : (value != 127 && value != 255))
            return refuse(start ? QStringLiteral("Start Char for \"Nouveau IBM\" font can be 0 or 128.")
                                : QStringLiteral("End Char for \"Nouveau IBM\" font can be 127 or 255."));
        // Nothing changes in this case, so the project is not marked modified and the other end is
        // left alone.
        if (value == present)
            return true;
        // The typed end fixes the whole half: Start Char 128 gives 255 and 0 gives 127; End Char
        // 127 gives 0 and 255 gives 128.
        const int other = start ? (value == halfStart ? halfEnd : 127) : (value == halfEnd ? halfStart : 128);
        start ? tp->SetStartChar(uint8_t(value)) : tp->SetEndChar(uint8_t(value));
        start ? tp->SetEndChar(uint8_t(other)) : tp->SetStartChar(uint8_t(other));
        FForm.SetLastAccepted(run.Item, QString::number(value));
        if (TInspectorItem* otherItem = FForm.ObjInspector.FindItem(start ? QStringLiteral("End Char")
                                                                          : QStringLiteral("Start Char"))) {
            WriteQuietly(otherItem, QString::number(other));
            // The derived end is recorded as accepted too. Otherwise a later refusal in that row
            // would bring back a number from the other half.
            FForm.SetLastAccepted(*otherItem, QString::number(other));
        }
        FHost.SetModified();
        return true;
    }
    if (value != present)
        start ? tp->SetStartChar(uint8_t(value)) : tp->SetEndChar(uint8_t(value));
    FForm.SetLastAccepted(run.Item, QString::number(value));
    FHost.SetModified();
    return true;
}

// The typed name is tested as it is, then cleaned into a valid identifier and tested again. Only a
// new, unused result reaches the component. Refusals put the old name back without a message.
void TObjectInspector::Rename(TChangeRun& run)
{
    TDiagramControl* c = run.C;
    const QString old = c->Name;
    // The old name is recorded before any test, so the row's accepted text belongs to this
    // component even when the method leaves early.
    FForm.SetLastAccepted(run.Item, old);
    if (run.Text == old) {
        run.Stop = true;
        return;
    }
    // The caret is saved before the row's text is rewritten, and is put back after the rename.
    const int caret = run.Item.CaretPos;
    if (FHost.IsNameUsed(run.Text)) {
        WriteQuietly(&run.Item, old);
        return;
    }
    const QString cleaned = MakeValidIdentifier(run.Text, FHost.ProjectLanguage());
    // Cleaning can turn an unused text into a name that is taken, so the first test is not enough.
    if (cleaned != old && FHost.IsNameUsed(cleaned)) {
        WriteQuietly(&run.Item, old);
        run.Stop = true;
        return;
    }
    if (cleaned == old) {
        WriteQuietly(&run.Item, old);
        run.Stop = true;
        return;
    }
    // Groups hold their members by name: they follow the rename.
    if (TGroupBlock* group = run.Diagram->GroupOf(c))
        group->Members.replaceInStrings(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(old) +
                                                           QStringLiteral("$")),
                                        cleaned);
    c->Name = cleaned;
    run.Text = cleaned;
    FForm.SetLastAccepted(run.Item, cleaned);
    WriteQuietly(&run.Item, cleaned);
    FHost.ComponentRenamed(old, cleaned);
    TInspectorGrid& grid = FForm.ObjInspector;
    for (TInspectorItem* first : grid.Items()) {
        // Picks the first row that sits directly under a top-level category. It is selected with
        // no text marked and the caret where the user had it.
        if (first->Parent() && first->Parent() != &grid.Root() && first->Parent()->Parent() == &grid.Root()) {
            grid.SelectItem(first);
            first->SelLength = 0;
            first->CaretPos = caret;
            first->SelStart = caret;
            break;
        }
    }
    // The group's member list may have changed along with the component, so this step names no
    // single control.
    run.Diagram->PushUndoStack(QStringLiteral("Change Name"));
    FHost.SetModified();
}

// Text that is no number ends the run, while a number out of range or a declined duplicate leaves
// only this component unchanged.
void TObjectInspector::ApplyTag(TChangeRun& run)
{
    TDiagramControl* c = run.C;
    const QString last = FForm.LastAccepted(run.Item);
    const auto v = ParseInt(run.Text);
    if (!v) {
        run.Message(NumericMessage);
        // This put back does not ask for the common value: the row shows the last accepted tag, or
        // "1" when none was recorded.
        WriteQuietly(&run.Item, last.isEmpty() ? QStringLiteral("1") : last);
        run.Stop = true;
        return;
    }
    if (*v < 1 || *v > 255) {
        run.Message(QStringLiteral("Tag value must be positive integer number in [1..255] range."));
        RestoreItemQuietly(run.Item, last, 92);
        return;
    }
    // Retyping the present tag ends here, before the duplicate question, and does not mark the
    // project modified.
    if (*v == c->Tag)
        return;
    if (FHost.IsTagUsed(int(*v), c)) {
        TTaskDialogSpec spec;
        spec.Title = QStringLiteral("Confirm");
        spec.Instruction = QStringLiteral("Tag duplicate detected.");
        spec.Content = QStringLiteral("Korvanta Lumidesk has detected that you are trying to assign duplicate tag "
                                      "value. Do you want to keep this value?");
        spec.ExpandedText = QStringLiteral("It is recomended that you choose another tag value for this object.");
        spec.Buttons = tbYes | tbNo;
        spec.MainIcon = TTaskIcon::Question;
        // The question counts as this edit's message, so later errors in the run stay silent. The
        // question itself does not look at the flag: each later component for which the tag is
        // found in use asks again.
        run.MessageShown = true;
        // Anything but Yes, closing the dialog included, is taken as a refusal for this component.
        if (Dialogs().ShowTaskDialog(spec).Result != mrYes) {
            RestoreItemQuietly(run.Item, last, 92);
            return;
        }
    }
    c->Tag = int(*v);
    FForm.SetLastAccepted(run.Item, run.Text);
    FHost.SetModified();
}

// Turns the row's text into a colour and hands it to setter, so one body serves the colour rows of
// several interfaces. ColorFromIdent reports unusable text as -1. The stops flag decides whether
// that also ends the run for the remaining components.
void TObjectInspector::ApplyColor(TChangeRun& run, const std::function<void(TColor)>& setter, bool stops)
{
    const int32_t colour = TInspectorForm::ColorFromIdent(run.Text);
    if (colour == -1) {
        // Not a colour: the row shows its last accepted colour again and the component keeps its own.
        RestoreItemQuietly(run.Item, FForm.LastAccepted(run.Item), run.Id);
        if (stops)
            run.Stop = true;
        return;
    }
    setter(static_cast<TColor>(colour));
    FForm.SetLastAccepted(run.Item, run.Text);
    FHost.SetModified();
}

// The third group: colours, flags and tag. At most one row acts.
void TObjectInspector::ApplyThirdGroup(TChangeRun& run)
{
    TDiagramControl* c = run.C;
    auto* colors = Kv<IKvColors>(c);
    // True means the row was recognised, even if the component lacks the interface and nothing was
    // set. This ends the || chain below, so no later row is tried.
    auto colorRow = [&](const char* caption, auto* iface, auto setter, bool stops) {
        if (!run.Is(caption))
            return false;
        if (iface)
            ApplyColor(run, [iface, setter](TColor v) { (iface->*setter)(v); }, stops);
        return true;
    };
    if (colorRow("Blend Color", Kv<IKvBlendColor>(c), &IKvBlendColor::SetBlendColor, true) ||
        colorRow("Color", colors, &IKvColors::SetColor, true) ||
        colorRow("ColorTo", colors, &IKvColors::SetColorTo, true) ||
        colorRow("Pen Color", Kv<IKvPen>(c), &IKvPen::SetPenColor, false) ||
        colorRow("Start Color", colors, &IKvColors::SetGradientStartColor, false) ||
        colorRow("End Color", colors, &IKvColors::SetGradientEndColor, false) ||
        colorRow("Press Color", colors, &IKvColors::SetPressColor, false) ||
        colorRow("Press ColorTo", colors, &IKvColors::SetPressColorTo, false) ||
        colorRow("Draw Color", Kv<IKvDrawColor>(c), &IKvDrawColor::SetDrawColor, false) ||
        colorRow("Background Color", Kv<IKvBackColor>(c), &IKvBackColor::SetBackColor, false))
        return;
    if (run.Is("Tag")) {
        ApplyTag(run);
        return;
    }
    // The flag rows further down change nothing when this word is not recognised. Visible,
    // Vertical Text, Active and Transparent use IsTrue instead, where any text other than "True"
    // counts as false.
    const auto b = ParseBoolWord(run.Text);
    if (run.Is("Visible")) {
        if (auto* i = Kv<IKvVisible>(c)) {
            i->SetVisible(IsTrue(run.Text) ? 1 : 0);
            FHost.SetModified();
        }
        return;
    }
    if (run.Is("Vertical Text")) {
        auto* vt = Kv<IKvVerticalText>(c);
        if (!vt)
            return;
        TInspectorItem* horizontal = FForm.ObjInspector.FindItem(QStringLiteral("Horizontal"));
        TInspectorItem* vertical = FForm.ObjInspector.FindItem(QStringLiteral("Vertical"));
        const bool on = IsTrue(run.Text);
        vt->SetVerticalText(on);
        // The two alignment rows take turns: vertical text enables Vertical and disables
        // Horizontal, and the disabled one is reset to index 1 along with the component's own
        // alignment. If either row is absent, only the text direction changes.
        if (horizontal && vertical) {
            horizontal->SetEnabled(!on);
            vertical->SetEnabled(on);
            // SetItemIndex is called directly on the rows here, so the handler must be detached by
            // hand for both branches.
            TDetachHandler detach(FForm.ObjInspector.OnChange);
            if (on) {
                if (auto* tp = Kv<IKvTextProperty>(c))
                    tp->SetTextAlign(TTextAlignment::_taCenter);
                horizontal->SetItemIndex(1);
            } else {
                vt->SetTextAlignVertical(static_cast<TTextAlignmentVertical>(1));
                vertical->SetItemIndex(1);
            }
        }
        run.Screen->DesignPage().Refresh();
        FHost.SetModified();
        return;
    }
    if (run.Is("Active")) {
        if (auto* i = Kv<IKvEvents>(c)) {
            i->SetActive(IsTrue(run.Text));
            FHost.SetModified();
        }
        return;
    }
    if (run.Is("Transparent")) {
        if (!colors)
            return;
        TInspectorItem* enabled = nullptr;
        // The search ends at the first row captioned "Enabled". If that one is not under
        // "Gradient", no tick box is updated, but the component still is.
        for (TInspectorItem* item : FForm.ObjInspector.Items())
            if (item->Caption() == QLatin1String("Enabled")) {
                enabled = item->Parent() && item->Parent()->Caption() == QLatin1String("Gradient") ? item : nullptr;
                break;
            }
        if (IsTrue(run.Text)) {
            // The gradient's state must be saved before it is switched off. With a gradient
            // showing, "True" stores true and hides it, and a later "False" brings it back and
            // ticks its row again.
            colors->SetGradientBackup(colors->GetGradientVisible());
            colors->SetGradientVisible(false);
            colors->SetTransparent(true);
            if (enabled && enabled->Checked())
                CheckQuietly(enabled, false);
        } else {
            colors->SetTransparent(false);
            colors->SetGradientVisible(colors->GetGradientBackup());
            if (enabled && enabled->Checked() != colors->GetGradientBackup())
                CheckQuietly(enabled, colors->GetGradientBackup());
        }
        FHost.SetModified();
        return;
    }
    // Works like colorRow: true for a matching caption, whether or not a value could be set.
    auto flag = [&](const char* caption, auto* iface, auto setter) {
        if (!run.Is(caption))
            return false;
        if (iface && b) {
            (iface->*setter)(*b);
            FHost.SetModified();
        }
        return true;
    };
    if (flag("Static", Kv<IKvStatic>(c), &IKvStatic::SetStatic))
        return;
    if (run.Is("Enabled") && !run.In("Gradient")) {
        if (auto* e = Kv<IKvEnabled>(c); e && b) {
            e->SetEnabled(*b);
            KeepOneEnabledWidget(*run.Diagram, c);
            // KeepOneEnabledWidget is given the whole diagram and can alter other controls than c,
            // so the undo step must not be limited to c. The flag stays set for the rest of the
            // run.
            run.Wide = true;
            FHost.SetModified();
        }
        return;
    }
    if (flag("Clear", Kv<IKvClear>(c), &IKvClear::SetClear) ||
        flag("Checked", Kv<IKvChecked>(c), &IKvChecked::SetChecked))
        return;
    if (run.Is("Rounded")) {
        if (auto* corner = Kv<IKvCornerRadius>(c)) {
            if (b)
                corner->SetRounded(*b);
            run.Screen->DesignPage().Refresh();
            FHost.SetModified();
        }
    }
}

// Selects the named component on the current screen in place of the present selection. An unknown
// name does nothing.
void TObjectInspector::ComponentsCBSelect(const QString& name)
{
    TMyScreen* screen = FHost.CurrentScreen();
    if (!screen)
        return;
    TDiagram& d = *screen->Diagram();
    TDiagramControl* c = d.FindControl(name);
    if (!c)
        return;
    // The layer number is checked against the list before it is used as an index. A number outside
    // the list is treated like a hidden layer: the warning appears and the old selection stays.
    if (c->LayerNumber >= 0 && c->LayerNumber < d.Layers.size() && d.Layers[c->LayerNumber].Visible) {
        d.ClearSelection();
        d.Select(c, false);
        return;
    }
    ShowMessageBox(QStringLiteral("Warning"),
                   QStringLiteral("You can not add objects to layer that is not visible. Please make layer visible "
                                  "first, then add component."),
                   TTaskIcon::Warning);
}
