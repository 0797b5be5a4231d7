#pragma once
// The event routines of the user code: parameterless routines in the project language found, appended, tested
// for an untouched body, copied, renamed and deleted as line operations on the user-code editor, and the
// handler operations of the events pages that keep the routines, the handler names stored on components and
// screens and the list of handler names together.
#include "editor/UserCodeLines.h"

#include <QString>
#include <QStringList>
#include <functional>

class TDiagramControl;
class TMyScreen;

// The per-language texts of a routine (language 1 C, 2 Pascal, 3 Basic; any other forms no routine).
struct TRoutineTexts {
    QString Header;      // the header line of the routine
    QString EndLine;     // the line that ends it
    QString StartMarker; // routines stand after the last line holding it ("" from the first line)
    bool Valid = false;
};
TRoutineTexts RoutineTexts(int language, const QString& name);

class TUserCodeRoutines {
public:
    TUserCodeRoutines(IUserCodeLines& lines, int language) : FLines(lines), FLanguage(language) {}

    // The index of the first line exactly equal to the text, -1 when none.
    int GetLineNo(const QString& text) const;
    // The routine's header and end line indexes: the first line from the start marker that begins (after
    // blanks) with the header, and the next line after it that begins (after blanks) with the end line. False
    // when there is no such pair: a routine without its end line counts as none.
    bool Locate(const QString& name, int& header, int& end) const;
    int FindEventsRoutine(const QString& name) const;
    bool IsEmptyEventsRoutine(const QString& name) const;
    // Appends an empty routine; returns the index of its header line (-1 for no language).
    int AddEventsRoutine(const QString& name);
    QStringList GetRoutineCode(const QString& name) const;
    // Deletes the routine's lines; false (nothing deleted) when it is not found.
    bool DeleteRoutine(const QString& name);
    // Puts the new name in the routine's header, keeping what follows the header on its line.
    bool RenameRoutine(const QString& oldName, const QString& newName);
    IUserCodeLines& Lines() const { return FLines; }

private:
    int StartLine() const;
    IUserCodeLines& FLines;
    int FLanguage;
};

// One event of a component or of a screen whose handler name is edited.
struct THandlerTarget {
    TDiagramControl* Component = nullptr; // or
    TMyScreen* Screen = nullptr;
    QString Event; // "OnUp", "OnDown", "OnClick", "OnPress", "OnTagChange"
    bool HasEvents() const;
    QString Handler() const;
    void SetHandler(const QString& name) const;
};

// The handler operations: assign, rename, remove (with the keep-code question) and delete.
class TEventHandlers {
public:
    TEventHandlers(IUserCodeLines& lines, int language, QStringList& handlerNames)
        : Routines(lines, language), FNames(handlerNames)
    {
    }
    TUserCodeRoutines Routines;
    // How many events of the project (components and screens, every screen) name the routine.
    std::function<int(const QString& name)> UseCount;
    // Told after the handler names changed (the "Action" lists are refilled) and after the project changed.
    std::function<void()> OnNamesChanged;
    std::function<void()> OnModified;
    // Set after a No to the keep-code question: the change run right after it leaves the event empty.
    bool KeptCodePending = false;
    bool RoutineTextChanged = false;

    // A new, non-empty name for the event whose previous name was oldName.
    void Assign(const THandlerTarget& target, const QString& name, const QString& oldName);
    // The handler was cleared; false when the user cancelled (the caller shows the old name again).
    bool Remove(const THandlerTarget& target, const QString& oldName);
    void Delete(const THandlerTarget& target, const QString& name);
    void Rename(const THandlerTarget& target, const QString& oldName, const QString& newName);

private:
    bool Shared(const QString& name) const { return UseCount && UseCount(name) > 1; }
    void NamesChanged();
    void Modified();
    QStringList& FNames;
};

// Every item captioned "Action" of the page, at any depth, gets the handler names as its list.
class TInspectorGrid;
void FillActionCombos(TInspectorGrid& page, const QStringList& handlerNames);
