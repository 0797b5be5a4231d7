/*
 * Keeps lines, their flags and a caret in memory; edits clamp or ignore an index out of range.
 * Flags may be shorter than Text, so methods that write a flag first bring it to length.
 */
#include "editor/CodeBuffer.h"

void TMemoryCodeBuffer::SetLines(const QStringList& lines)
{
    Text = lines;
    Flags.assign(Text.size(), false);
    IsModified = true;
    SetCaret(Line_, Column);
}

void TMemoryCodeBuffer::InsertLine(int index, const QString& text)
{
    index = qBound(0, index, LineCount());
    Text.insert(index, text);
    // Text has already grown, so Flags is first sized to the old count: inserting into three lines
    // gives 3 flags here, then 4.
    Flags.resize(Text.size() - 1, false);
    Flags.insert(Flags.begin() + index, false);
    IsModified = true;
}

void TMemoryCodeBuffer::ReplaceLine(int index, const QString& text)
{
    if (index < 0 || index >= LineCount())
        return;
    Text[index] = text;
    IsModified = true;
}

void TMemoryCodeBuffer::DeleteLine(int index)
{
    if (index < 0 || index >= LineCount())
        return;
    Text.removeAt(index);
    if (index < int(Flags.size()))
        Flags.erase(Flags.begin() + index);
    IsModified = true;
}

void TMemoryCodeBuffer::SetCaret(int line, int column)
{
    Line_ = qBound(0, line, qMax(0, LineCount() - 1));
    Column = qBound(0, column, int(Text.value(Line_).size()));
}

void TMemoryCodeBuffer::SetLineFlag(int index, bool on)
{
    if (index < 0 || index >= LineCount())
        return;
    Flags.resize(Text.size(), false);
    Flags[index] = on;
}
