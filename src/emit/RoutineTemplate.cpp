/*
 * Expands a template text line by line: a block marker gives way to its lines, a conditional line
 * is kept or dropped, and the remaining text has its slots filled. The dialect overloads pick a
 * text, then take the same path. Expansion finishes before anything is appended, so a template
 * that throws adds no lines to the output.
 */
#include "emit/RoutineTemplate.h"

#include "emit/LineFile.h"

#include <stdexcept>

namespace {

QString FillSlots(const QString& line, const TTemplateValues& values)
{
    QString result;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = line.indexOf(QLatin1String("${"), from);
        if (open < 0)
            break;
        const qsizetype close = line.indexOf(u'}', open + 2);
        if (close < 0)
            throw std::logic_error("unclosed slot in a routine template: " + line.toStdString());
        const QString name = line.mid(open + 2, close - open - 2);
        const auto value = values.Slots.constFind(name);
        if (value == values.Slots.cend())
            throw std::logic_error("no value for the slot " + name.toStdString());
        result += QStringView(line).mid(from, open - from);
        result += *value;
        // Resumes after the slot in the source line, so a "${" inside an inserted value stays
        // literal.
        from = close + 1;
    }
    result += QStringView(line).mid(from);
    return result;
}

} // namespace

QStringList ExpandTemplate(QAnyStringView text, const TTemplateValues& values)
{
    QString body = text.toString();
    if (body.startsWith(u'\n'))
        body.remove(0, 1);
    if (body.endsWith(u'\n'))
        body.chop(1);
    QStringList lines;
    for (QString line : body.split(u'\n')) {
        // Tested before the single '@', which would also match this marker.
        if (line.startsWith(QLatin1String("@@"))) {
            const QString name = line.mid(2);
            const auto block = values.Blocks.constFind(name);
            if (block == values.Blocks.cend())
                throw std::logic_error("no lines for the block " + name.toStdString());
            // Block lines go in verbatim; slots and flags inside them are not expanded.
            lines << *block;
            continue;
        }
        if (line.startsWith(u'@')) {
            const qsizetype colon = line.indexOf(u':');
            if (colon < 0)
                throw std::logic_error("conditional line without ':' in a routine template: " + line.toStdString());
            const bool negated = line.at(1) == u'!';
            const QString flag = line.mid(negated ? 2 : 1, colon - (negated ? 2 : 1));
            // With flag A set, "@!A:x" gives true == true and is dropped, before its slots need
            // values; "@A:x" is kept.
            if (values.Flags.contains(flag) == negated)
                continue;
            // Cuts at the first colon, so later colons stay in the text.
            line = line.mid(colon + 1);
        }
        lines << FillSlots(line, values);
    }
    return lines;
}

void WriteTemplate(TLineFile& out, QAnyStringView text, const TTemplateValues& values)
{
    out.Append(ExpandTemplate(text, values));
}

QStringList ExpandTemplate(const TDialect& dialect, const TLanguageTexts& texts, const TTemplateValues& values)
{
    return ExpandTemplate(dialect.Pick(texts), values);
}

void WriteTemplate(TLineFile& out, const TDialect& dialect, const TLanguageTexts& texts, const TTemplateValues& values)
{
    out.Append(ExpandTemplate(dialect, texts, values));
}
