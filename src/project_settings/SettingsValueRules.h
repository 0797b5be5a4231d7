#pragma once
#include <QString>
#include <QStringList>

#include <optional>

class TSettingsField;

// The rules a settings text meets before generated code takes it as it stands. Both generators and the
// project file reader judge values by these, so a value one of them accepts the others accept too.

// The longest identifier a rule takes: the significant length every target compiler keeps.
constexpr int MaxSettingsIdentifier = 63;

// A pin or a register bit as the target compilers write it: an identifier, optionally "." and an identifier
// ("RB0_bit", "LATG0_bit", "GPIOD_ODR.B13", "GPIO_PORTK_DATA.B0", "GPIOE_ODR").
bool IsPinName(const QString& text);

// A name pasted into code (a device, a constant's suffix): an ASCII letter, digit or "_" each, a letter or
// "_" first, at most MaxSettingsIdentifier characters.
bool IsSettingsName(const QString& text);

// A whole number written in decimal ("-12", "250") or in hexadecimal with "0x" ("0x1F"), blanks around it
// allowed, that lies in [min, max]; nothing for any other text.
std::optional<qint64> SettingsInteger(const QString& text, qint64 min, qint64 max);

// A value nobody gave yet: a text left empty (or blank), or a name holding "Todo" in any case, the placeholder the
// settings window puts into a field that neither the board nor the controller catalogue fills.
bool IsSettingsPlaceholder(const QString& text);

enum class TSettingsValueKind { Pin, Name, Integer, HexDigits };

// The rule of one settings field whose text goes into generated code.
struct TSettingsValueRule {
    const char* Field;
    TSettingsValueKind Kind;
    qint64 Min = 0;
    qint64 Max = 0;
    bool MayBeEmpty = false; // left empty, the field adds nothing to the code (a placeholder "Todo" still fails)
};

// The rule of a field by its name (without regard to case), or null when its text never reaches the code or
// is chosen from a fixed list.
const TSettingsValueRule* SettingsValueRuleOf(const QString& field);

// Why a text fails its rule ("not filled in" for a placeholder, "not a pin name", "not a whole number from 0 to
// 4095"), empty when it stands.
QString SettingsValueFault(const TSettingsValueRule& rule, const QString& text);

// Where the user fills a field in: the caption of its page, of the group box around it, and its label.
struct TSettingsFieldPlace {
    QString Page;
    QString Group;
    QString Label;
};
TSettingsFieldPlace PlaceOfSettingsField(const TSettingsField& field);

// The fields whose values cannot go into the generated code, gathered so that one message names them all, page
// by page, each with its group, label and value.
class TSettingsValueProblems {
public:
    // Names the field with the reason ("not filled in", "not a pin name"); a field already named is named once.
    void Add(const TSettingsField& field, const QString& reason);
    // Judges the field's text by its rule (the table's, or the one given) and names it when it fails.
    // Returns true when the text stands.
    bool Check(const TSettingsField& field);
    bool Check(const TSettingsField& field, const TSettingsValueRule& rule);
    bool IsEmpty() const { return FPages.isEmpty(); }
    // "These settings cannot go into the generated code; ...:" then one line per page, the fields named one after
    // the other for the same reason sharing it.
    QString Message() const;

private:
    struct TGroup {
        QString Reason;
        QStringList Fields; // "Clock Frequency ("0")"
    };
    QStringList FPages;
    QList<QList<TGroup>> FEntries; // per page
    QStringList FFields;         // the names of the fields named
};
