#pragma once
// The text of a code editor as the documents over it see it: lines, the modified flag, the caret and the first
// visible line. The code windows put their editor control behind it; documents without a window, and tests, use
// TMemoryCodeBuffer. Line and column indexes are zero-based.
#include <QString>
#include <QStringList>
#include <vector>

class ICodeBuffer {
public:
    virtual ~ICodeBuffer() = default;
    virtual QStringList Lines() const = 0;
    // Replaces the whole text (the editor's undo history goes with it).
    virtual void SetLines(const QStringList& lines) = 0;
    virtual int LineCount() const = 0;
    virtual QString Line(int index) const = 0;
    // index == LineCount() appends.
    virtual void InsertLine(int index, const QString& text) = 0;
    virtual void ReplaceLine(int index, const QString& text) = 0;
    virtual void DeleteLine(int index) = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual int CaretLine() const = 0;
    virtual int CaretColumn() const = 0;
    virtual void SetCaret(int line, int column) = 0;
    virtual int TopLine() const = 0;
    virtual void SetTopLine(int line) = 0;
    virtual int VisibleLineCount() const = 0;
    // A flag per line that moves with its line as lines are inserted and deleted (the merge editor's fillers).
    virtual bool LineFlag(int index) const = 0;
    virtual void SetLineFlag(int index, bool on) = 0;
    // Edits between these two calls are one step of the editor's undo (nothing to do without an undo history).
    virtual void BeginUndoAction() {}
    virtual void EndUndoAction() {}
};

class TMemoryCodeBuffer : public ICodeBuffer {
public:
    QStringList Text;
    std::vector<bool> Flags;
    bool IsModified = false;
    int Line_ = 0;
    int Column = 0;
    int Top = 0;
    int Visible = 30;

    QStringList Lines() const override { return Text; }
    void SetLines(const QStringList& lines) override;
    int LineCount() const override { return int(Text.size()); }
    QString Line(int index) const override { return Text.value(index); }
    void InsertLine(int index, const QString& text) override;
    void ReplaceLine(int index, const QString& text) override;
    void DeleteLine(int index) override;
    bool Modified() const override { return IsModified; }
    void SetModified(bool modified) override { IsModified = modified; }
    int CaretLine() const override { return Line_; }
    int CaretColumn() const override { return Column; }
    void SetCaret(int line, int column) override;
    int TopLine() const override { return Top; }
    void SetTopLine(int line) override { Top = qMax(0, qMin(line, qMax(0, LineCount() - 1))); }
    int VisibleLineCount() const override { return Visible; }
    bool LineFlag(int index) const override { return index >= 0 && index < int(Flags.size()) && Flags[index]; }
    void SetLineFlag(int index, bool on) override;
};
