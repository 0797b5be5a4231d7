#pragma once
// The keys of the project settings section and the fields they come from and go to: one table per block, read
// by the writer and the reader alike, and the section cut into its lines and blocks.
#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class TProjectSettings;

// What a keyed line's value is and how it is written and read.
enum class TKeyedValue {
    Text,   // the field's text as it stands
    Number, // a whole number in the range of the field's value rule, empty, or "Todo"
    Choice, // one of the combo box's or radio group's items (or empty)
    Bool,   // a check box, "True" or "False"; a value that is no Boolean is an error
    BoolOr, // a check box, "True" or "False"; a value that is no Boolean checks it
    Item,   // item Min of a check list, "True" or "False"
    Slider, // the left position of a range slider, a whole number in the range of the field's value rule
};

struct TKeyedLine {
    const char* Key; // as written: key, padding and "= "
    const char* Field;
    TKeyedValue Value;
    int Item = 0; // the check list's item

    QString Name() const; // the key alone
};

struct TKeyedBlock {
    const char* Name; // the name of its markers ("TP_STMPE610" for "TP_STMPE610_START"); empty: lines without markers
    std::span<const TKeyedLine> Lines;
};

// The resistive-panel lines (no markers), the STMPE610, TSC2006, FT800 touch-panel and display-parameter blocks.
const TKeyedBlock& ResistiveKeys();
const TKeyedBlock& Stmpe610Keys();
const TKeyedBlock& Tsc2006Keys();
const TKeyedBlock& Ft800TouchKeys();
const TKeyedBlock& Ft800DisplayKeys();
// Every keyed block, the lines without markers among them.
std::span<const TKeyedBlock* const> KeyedBlocks();
// The keyed block of that marker name (nullptr for none).
const TKeyedBlock* KeyedBlockOf(const QString& name);
// The line of the block with that key, compared without regard to case (nullptr for none).
const TKeyedLine* KeyedLineOf(const TKeyedBlock& block, const QString& key);

// The value of a keyed line as the store holds it and the writer writes it.
QString KeyedValueText(const TProjectSettings& settings, const TKeyedLine& line);

// The code blocks and the memos they hold.
struct TCodeBlock {
    const char* Name;
    const char* Memo;
};
std::span<const TCodeBlock> CodeBlocks();
bool IsCodeBlock(const QString& name);

// A value of a field whose value rule takes whole numbers, as it may stand: itself when it stands by the rule (or is
// empty or "Todo"), the nearest value in range (decimal) for a number out of range, and a null string for text
// that is no number.
QString NumberInRange(const QString& field, const QString& value);

// One item of the settings section: a line, or a block from its "<Name>_START" line to the first line after it
// that is "<Name>_END" (blanks after it aside). A code block's lines are text: nothing in them is a marker.
struct TSectionItem {
    QString Name; // a line's key (the text before its "=", trimmed), a block's name
    qsizetype First = 0;
    qsizetype Last = 0; // a block's end marker; a line's own index
    bool Block = false;
};
// The items of the section whose lines begin at from, up to its "PROJECT_INFO_END" line outside every block (end
// is set to that line, or to lines.size() without one). Empty lines are no items.
std::vector<TSectionItem> SettingsSectionItems(const QStringList& lines, qsizetype from, qsizetype* end = nullptr);
// The name and value of a "name = value" line, both trimmed; false for a line without "=".
bool SplitKeyValue(const QString& line, QString& name, QString& value);
