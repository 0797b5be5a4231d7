#pragma once
// Values out of range in a file a user opens are brought into range where they are read, by one rule per field,
// and the user is told once per file what changed. A collector lives while a file is read; readers note what they
// changed, and nothing is noted while no collector lives (a paste, an undo step).
#include <QString>
#include <QStringList>

struct TRangeRule {
    const char* Field;
    int Min;
    int Max;
    // Out of range gives the field's default when set, else the nearest valid value.
    bool ToDefault;
    int Default;
};

// The rule of a field (nullptr for a field without one).
const TRangeRule* RangeRuleOf(const QString& field);
// The value brought into the field's range; a change is noted as "<where>: <field> <old> changed to <new>".
int BringIntoRange(const QString& field, int value, const QString& where = QString());
int BringIntoRange(const TRangeRule& rule, int value, const QString& where = QString());

class TLoadCorrections {
public:
    // Collects on this thread until destroyed (an outer collector is put back then).
    TLoadCorrections();
    ~TLoadCorrections();
    TLoadCorrections(const TLoadCorrections&) = delete;
    TLoadCorrections& operator=(const TLoadCorrections&) = delete;

    QStringList Lines;
    // Adds a line to the living collector, once (the same value read twice is one change).
    static void Note(const QString& line);

private:
    TLoadCorrections* FOuter;
};
