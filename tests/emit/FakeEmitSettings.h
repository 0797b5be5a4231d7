/*
 * Keeps emission settings in memory, so that code reading IEmitSettings can be run on values a
 * test sets directly. Tests write the numbers and fill the tables, and the overrides hand them
 * back when the code asks through Env. Field names are lower-cased on writing and on reading, so
 * their case does not matter.
 */
#pragma once
// Project settings for the emission tests: plain values and named fields.
#include "emit/BoardQuirks.h"
#include "emit/EmitEnv.h"

#include <QHash>
#include <QSet>

class TFakeEmitSettings : public IEmitSettings {
public:
    int FLanguage = 1;
    int FArchitecture = 1;
    int FControllerKind = 1;
    int FTouchControllerKind = 1;
    int FPageWidth = 320;
    int FPageHeight = 240;
    QHash<QString, QString> Texts;
    QSet<QString> Checked;
    // No setter fills this table, so a test must insert its keys in lower case: FieldLabel looks
    // up "cs_ft800" when asked for "CS_FT800".
    QHash<QString, QString> Labels;

    TFakeEmitSettings& Text(const QString& field, const QString& value) { Texts[field.toLower()] = value; return *this; }
    TFakeEmitSettings& Check(const QString& field, bool on = true)
    {
        if (on)
            Checked.insert(field.toLower());
        else
            Checked.remove(field.toLower());
        return *this;
    }

    int Language() const override { return FLanguage; }
    int Architecture() const override { return FArchitecture; }
    int ControllerKind() const override { return FControllerKind; }
    int TouchControllerKind() const override { return FTouchControllerKind; }
    int PageWidth() const override { return FPageWidth; }
    int PageHeight() const override { return FPageHeight; }
    // A field that was never set reads as an empty text, and below as unchecked.
    QString FieldText(const QString& field) const override { return Texts.value(field.toLower()); }
    bool FieldChecked(const QString& field) const override { return Checked.contains(field.toLower()); }
    QString FieldLabel(const QString& field) const override { return Labels.value(field.toLower()); }
};

// Settings, generation values and an empty board-quirks table, bound together.
struct TEmitFixture {
    TFakeEmitSettings Settings;
    TEmitGeneration Gen;
    TBoardQuirks Quirks;
    // Must stay last: members are built in the order declared, and Env is built from the three
    // above.
    TEmitEnv Env{Settings, Gen, &Quirks};
};

#include <ostream>

// GoogleTest finds this overload by the argument's type and prints failing strings as quoted text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
