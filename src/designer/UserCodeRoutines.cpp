/*
 * Keeps three things in step: the handler names stored on components and screens, the list of
 * known names, and the routines in the user code. The routine class holds no index of the text;
 * each lookup scans the lines again, so positions are good only until the next edit. The handler
 * operations open an undo step, decide from the use count whether a routine may be changed or must
 * be left to other events, then edit the text, the list and the event and run the callbacks. That
 * decision has to come before the event's own name changes.
 */
#include "designer/UserCodeRoutines.h"

#include "components/KvInterfaces.h"
#include "platform/Dialogs.h"
#include "platform/InspectorGrid.h"
#include "project/MyScreen.h"
#include "project/ProjectFile.h"

// For language 3 and the name "BtnUp" this gives "sub procedure BtnUp()", "end sub" and the marker
// "implements". An unknown language leaves the texts empty and Valid false; callers must test
// Valid, because an empty header would match the start of any line.
TRoutineTexts RoutineTexts(int language, const QString& name)
{
    TRoutineTexts t;
    switch (language) {
    case 1:
        t.Header = QStringLiteral("void ") + name + QStringLiteral("() {");
        t.EndLine = QStringLiteral("}");
        break;
    case 2:
        t.Header = QStringLiteral("procedure ") + name + QStringLiteral("();");
        t.EndLine = QStringLiteral("end;");
        t.StartMarker = QStringLiteral("implementation");
        break;
    case 3:
        t.Header = QStringLiteral("sub procedure ") + name + QStringLiteral("()");
        t.EndLine = QStringLiteral("end sub");
        t.StartMarker = QStringLiteral("implements");
        break;
    default:
        return t;
    }
    t.Valid = true;
    return t;
}

namespace {
// The line begins with the text after leading blanks.
bool BeginsWith(const QString& line, const QString& text)
{
    qsizetype i = 0;
    while (i < line.size() && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    // A case-sensitive prefix test, so text after the match doesn't matter: "  end; // done"
    // begins with "end;".
    return QStringView(line).mid(i).startsWith(text);
}
} // namespace

int TUserCodeRoutines::GetLineNo(const QString& text) const
{
    // Whole lines are compared, so "end." with a blank before or after it is not found.
    for (int i = 0; i < FLines.Count(); ++i)
        if (FLines.Line(i) == text)
            return i;
    return -1;
}

int TUserCodeRoutines::StartLine() const
{
    const TRoutineTexts t = RoutineTexts(FLanguage, QString());
    if (t.StartMarker.isEmpty())
        return 0;
    // Searched from the bottom so that the last marker counts. In Pascal this passes over a
    // declaration above "implementation" whose line looks just like the routine's header.
    for (int i = FLines.Count() - 1; i >= 0; --i)
        if (FLines.Line(i).contains(t.StartMarker))
            return i;
    return 0;
}

bool TUserCodeRoutines::Locate(const QString& name, int& header, int& end) const
{
    // Both indexes stay -1 unless a full pair is found, so a caller never sees a header without
    // its end.
    header = end = -1;
    const TRoutineTexts t = RoutineTexts(FLanguage, name);
    if (!t.Valid || name.isEmpty())
        return false;
    const int count = FLines.Count();
    for (int i = StartLine(); i < count; ++i) {
        // The header text includes the bracket after the name, so looking for "Btn" doesn't stop
        // at "Btn1". In C it also includes the opening brace, which must stand on the same line.
        if (!BeginsWith(FLines.Line(i), t.Header))
            continue;
        for (int j = i + 1; j < count; ++j) {
            if (BeginsWith(FLines.Line(j), t.EndLine)) {
                header = i;
                end = j;
                return true;
            }
        }
        // Only the first matching header is tried; if no end line follows it, a later header of
        // the same name is not looked at.
        return false;
    }
    return false;
}

int TUserCodeRoutines::FindEventsRoutine(const QString& name) const
{
    int header = -1, end = -1;
    return Locate(name, header, end) ? header : -1;
}

bool TUserCodeRoutines::IsEmptyEventsRoutine(const QString& name) const
{
    int header = -1, end = -1;
    if (!Locate(name, header, end))
        return false;
    // The body is taken with its end line and compared exactly with what AddEventsRoutine writes.
    // One more blank line, an indent or a comment makes the routine count as written code, so a
    // change to the skeleton there has to be repeated here.
    QStringList body;
    for (int i = header + 1; i <= end; ++i)
        body << FLines.Line(i);
    switch (FLanguage) {
    case 1: return body == QStringList({QString(), QStringLiteral("}")});
    case 2: return body == QStringList({QStringLiteral("begin"), QString(), QStringLiteral("end;")});
    case 3: return body == QStringList({QString(), QStringLiteral("end sub")});
    default: return false;
    }
}

int TUserCodeRoutines::AddEventsRoutine(const QString& name)
{
    FLines.Add(QString());
    const TRoutineTexts t = RoutineTexts(FLanguage, name);
    if (!t.Valid)
        return -1;
    QStringList skeleton{t.Header};
    if (FLanguage == 2)
        skeleton << QStringLiteral("begin");
    if (FLanguage == 1 || FLanguage == 2 || FLanguage == 3)
        skeleton << QString() << t.EndLine;
    // Pascal and Basic routines go in front of the first "end." line; C code, or a text without
    // that line, gets them at the bottom.
    const int p = FLanguage == 1 ? -1 : GetLineNo(QStringLiteral("end."));
    if (p < 0) {
        const int header = FLines.Count();
        for (const QString& line : skeleton)
            FLines.Add(line);
        return header;
    }
    skeleton << QString();
    for (int i = 0; i < skeleton.size(); ++i)
        FLines.Insert(p + i, skeleton[i]);
    return p;
}

QStringList TUserCodeRoutines::GetRoutineCode(const QString& name) const
{
    QStringList out;
    int header = -1, end = -1;
    if (Locate(name, header, end))
        for (int i = header; i <= end; ++i)
            out << FLines.Line(i);
    return out;
}

bool TUserCodeRoutines::DeleteRoutine(const QString& name)
{
    int header = -1, end = -1;
    if (!Locate(name, header, end))
        return false;
    // Deleted from the bottom up, since each deletion moves the lines below it and would spoil the
    // indexes still to come.
    for (int i = end; i >= header; --i)
        FLines.Delete(i);
    return true;
}

bool TUserCodeRoutines::RenameRoutine(const QString& oldName, const QString& newName)
{
    int header = -1, end = -1;
    if (!Locate(oldName, header, end))
        return false;
    const QString oldHeader = RoutineTexts(FLanguage, oldName).Header;
    QString line = FLines.Line(header);
    // Locate has just matched this header after leading blanks, so it is found here and the indent
    // is kept: "  void A() { // x" becomes "  void B() { // x". Other lines that mention the old
    // name are not touched.
    const qsizetype at = line.indexOf(oldHeader);
    line.replace(at, oldHeader.size(), RoutineTexts(FLanguage, newName).Header);
    FLines.Replace(header, line);
    return true;
}

bool THandlerTarget::HasEvents() const
{
    return Screen || (Component && Kv<IKvEvents>(Component));
}

QString THandlerTarget::Handler() const
{
    // A screen takes precedence when both pointers are set. Screens know OnTagChange but not
    // OnClick, components the reverse; an event the owner doesn't know reads as empty and is
    // ignored when set.
    if (Screen) {
        if (Event == QLatin1String("OnUp")) return Screen->OnUp;
        if (Event == QLatin1String("OnDown")) return Screen->OnDown;
        if (Event == QLatin1String("OnPress")) return Screen->OnPress;
        if (Event == QLatin1String("OnTagChange")) return Screen->OnTagChange;
        return {};
    }
    auto* e = Component ? Kv<IKvEvents>(Component) : nullptr;
    if (!e)
        return {};
    if (Event == QLatin1String("OnUp")) return e->GetOnUp();
    if (Event == QLatin1String("OnDown")) return e->GetOnDown();
    if (Event == QLatin1String("OnClick")) return e->GetOnClick();
    if (Event == QLatin1String("OnPress")) return e->GetOnPress();
    return {};
}

// Const because it changes the screen or component pointed to, not the target itself.
void THandlerTarget::SetHandler(const QString& name) const
{
    if (Screen) {
        if (Event == QLatin1String("OnUp")) Screen->OnUp = name;
        else if (Event == QLatin1String("OnDown")) Screen->OnDown = name;
        else if (Event == QLatin1String("OnPress")) Screen->OnPress = name;
        else if (Event == QLatin1String("OnTagChange")) Screen->OnTagChange = name;
        return;
    }
    auto* e = Component ? Kv<IKvEvents>(Component) : nullptr;
    if (!e)
        return;
    if (Event == QLatin1String("OnUp")) e->SetOnUp(name);
    else if (Event == QLatin1String("OnDown")) e->SetOnDown(name);
    else if (Event == QLatin1String("OnClick")) e->SetOnClick(name);
    else if (Event == QLatin1String("OnPress")) e->SetOnPress(name);
}

void TEventHandlers::NamesChanged()
{
    // The callbacks are optional, and calling an empty std::function would throw.
    if (OnNamesChanged)
        OnNamesChanged();
}

void TEventHandlers::Modified()
{
    if (OnModified)
        OnModified();
}

void TEventHandlers::Assign(const THandlerTarget& target, const QString& name, const QString& oldName)
{
    const auto step = UserCodeUndoStep(Routines.Lines());
    if (target.HasEvents() && !FNames.contains(name)) {
        // A routine another event still names is not taken away from it: the new name gets its own.
        const bool renameOld = !oldName.isEmpty() && Routines.FindEventsRoutine(oldName) >= 0 && !Shared(oldName);
        // Set only after the use count of the old name was taken: with two events on that routine
        // the count is 2 before this call and 1 after it, and the shared routine would be renamed
        // away from the other event.
        target.SetHandler(name);
        // If the user code already has a routine of the new name, that one is adopted, and the old
        // routine and its name stay as they are.
        if (renameOld && Routines.FindEventsRoutine(name) < 0) {
            Routines.RenameRoutine(oldName, name);
            FNames.removeAll(oldName);
            FNames << name;
        } else {
            if (Routines.FindEventsRoutine(name) < 0)
                Routines.AddEventsRoutine(name);
            FNames << name;
        }
        SortUnique(FNames);
        RoutineTextChanged = true;
        Modified();
    } else if (target.HasEvents()) {
        // The name is already listed, so the event just joins it and the text is not touched.
        target.SetHandler(name);
        Modified();
    }
    NamesChanged();
}

void TEventHandlers::Rename(const THandlerTarget& target, const QString& oldName, const QString& newName)
{
    const auto step = UserCodeUndoStep(Routines.Lines());
    if (!Shared(oldName)) {
        // Used by this event at most, the routine is renamed in place with its body. A shared one
        // stays for the other events, and this event gets a new, empty routine unless one of that
        // name exists.
        Routines.RenameRoutine(oldName, newName);
        const qsizetype at = FNames.indexOf(oldName);
        if (at >= 0)
            FNames[at] = newName;
    } else if (Routines.FindEventsRoutine(newName) < 0) {
        Routines.AddEventsRoutine(newName);
        FNames << newName;
    }
    SortUnique(FNames);
    target.SetHandler(newName);
    RoutineTextChanged = true;
    NamesChanged();
    Modified();
}

void TEventHandlers::Delete(const THandlerTarget& target, const QString& name)
{
    const auto step = UserCodeUndoStep(Routines.Lines());
    // Without a routine nothing happens, not even to the handler name; Remove deals with that case
    // before it calls here.
    if (Routines.FindEventsRoutine(name) < 0)
        return;
    // A shared routine keeps its text and its place in the list; only this event is cleared.
    if (!Shared(name)) {
        Routines.DeleteRoutine(name);
        FNames.removeAll(name);
    }
    target.SetHandler(QString());
    RoutineTextChanged = true;
    NamesChanged();
    Modified();
}

bool TEventHandlers::Remove(const THandlerTarget& target, const QString& oldName)
{
    const auto step = UserCodeUndoStep(Routines.Lines());
    // Reset on each call, so that an earlier No doesn't carry over to this change.
    KeptCodePending = false;
    if (Shared(oldName) || Routines.FindEventsRoutine(oldName) < 0) {
        // Another event still uses the routine, or there is none: only this event is cleared.
        if (target.HasEvents()) {
            target.SetHandler(QString());
            Modified();
        }
        return true;
    }
    // An untouched skeleton holds nothing to lose, so it goes without a question.
    if (Routines.IsEmptyEventsRoutine(oldName)) {
        Delete(target, oldName);
        return true;
    }
    TTaskDialogSpec spec;
    spec.Title = QStringLiteral("Confirm");
    spec.Content = QStringLiteral("Do you want to delete ") + oldName + QStringLiteral(" code from User Code file ?");
    spec.Buttons = tbYes | tbNo | tbCancel;
    spec.MainIcon = TTaskIcon::Question;
    switch (Dialogs().ShowTaskDialog(spec).Result) {
    case mrYes:
        Delete(target, oldName);
        return true;
    case mrNo:
        // The event is cleared but the routine and its name remain, so the name can still be
        // chosen from the list later.
        if (target.HasEvents())
            target.SetHandler(QString());
        KeptCodePending = true;
        Modified();
        return true;
    default:
        // Cancel, or any answer but Yes and No, leaves the event, list and text unchanged.
        return false;
    }
}

// The items get the names as they are now, so this has to run again after the list changes.
void FillActionCombos(TInspectorGrid& page, const QStringList& handlerNames)
{
    for (TInspectorItem* item : page.Items())
        if (item->Caption() == QLatin1String("Action"))
            item->Lines = handlerNames;
}
