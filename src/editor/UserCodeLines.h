#pragma once
// The lines of the user-code editor as the event routines see them: the screen and event pages add, rename and
// remove routines through this interface, the code window implements it over its document, and tests use the
// in-memory form below. Line indexes are zero-based; GoToLine takes the one-based number the user sees.
#include <QString>
#include <QScopeGuard>
#include <QStringList>

class IUserCodeLines {
public:
    virtual ~IUserCodeLines() = default;
    virtual int Count() const = 0;
    virtual QString Line(int index) const = 0;
    virtual void Add(const QString& text) = 0;
    virtual void Insert(int index, const QString& text) = 0;
    virtual void Replace(int index, const QString& text) = 0;
    virtual void Delete(int index) = 0;
    // Puts the caret on the line and scrolls it to the middle of the view.
    virtual void GoToLine(int lineNumber) = 0;
    // The edits between these two calls are one step of the editor's undo.
    virtual void BeginUndoStep() {}
    virtual void EndUndoStep() {}
};

// One user action on the lines, one undo step (nested steps make one): keep the returned guard.
[[nodiscard]] inline auto UserCodeUndoStep(IUserCodeLines& lines)
{
    lines.BeginUndoStep();
    return qScopeGuard([&lines] { lines.EndUndoStep(); });
}

// Lines kept in memory; the caret line is the last GoToLine's.
class TMemoryUserCodeLines : public IUserCodeLines {
public:
    QStringList Lines;
    int CaretLine = 0;

    int Count() const override { return int(Lines.size()); }
    QString Line(int index) const override { return Lines.value(index); }
    void Add(const QString& text) override { Lines.append(text); }
    void Insert(int index, const QString& text) override { Lines.insert(qBound(0, index, int(Lines.size())), text); }
    void Replace(int index, const QString& text) override
    {
        if (index >= 0 && index < Lines.size())
            Lines[index] = text;
    }
    void Delete(int index) override
    {
        if (index >= 0 && index < Lines.size())
            Lines.removeAt(index);
    }
    void GoToLine(int lineNumber) override { CaretLine = lineNumber; }
};
