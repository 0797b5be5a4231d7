#pragma once
// A generated routine written from one readable text per language. The text is the routine as it stands in
// the generated file, with named slots and conditional lines:
//   ${Name}        the slot's value (prefix, suffix, parameter, record and caption names, ...);
//   @flag:text     the line only when the flag is set, @!flag:text only when it is not;
//   @@Name         a block of lines put in its place (none when the block is empty).
// A slot or block that the values do not hold is a fault of the generator and throws std::logic_error.
// Both code generators write their fixed routines this way.
#include "emit/Language.h"

#include <QAnyStringView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class TLineFile;

struct TTemplateValues {
    QHash<QString, QString> Slots;
    QSet<QString> Flags;
    QHash<QString, QStringList> Blocks;

    TTemplateValues& Set(const QString& slot, const QString& value)
    {
        Slots.insert(slot, value);
        return *this;
    }
    TTemplateValues& Flag(const QString& flag, bool on = true)
    {
        if (on)
            Flags.insert(flag);
        else
            Flags.remove(flag);
        return *this;
    }
    TTemplateValues& Block(const QString& name, const QStringList& lines)
    {
        Blocks.insert(name, lines);
        return *this;
    }
};

// The lines of the text: the first line break (right after the opening of a raw literal) and the last one
// (before its close) are not lines of their own.
QStringList ExpandTemplate(QAnyStringView text, const TTemplateValues& values);
void WriteTemplate(TLineFile& out, QAnyStringView text, const TTemplateValues& values);
// The text of the dialect's language among the three, given by name.
QStringList ExpandTemplate(const TDialect& dialect, const TLanguageTexts& texts, const TTemplateValues& values);
void WriteTemplate(TLineFile& out, const TDialect& dialect, const TLanguageTexts& texts, const TTemplateValues& values);
