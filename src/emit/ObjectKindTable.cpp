#include "emit/ObjectKindTable.h"

#include <QHash>
#include <array>

namespace {

struct TRow {
    const char* ClassName;
    int Ordinary;
    int Constant;
};

// Interim: the object-kind column of the component kind table, until that table is in.
const TRow Rows[] = {
    {"TDgrButton", 1, 2},          {"TDgrButtonRound", 3, 4},     {"TDgrLabel", 5, 6},
    {"TDgrImage", 7, 8},           {"TDgrCircle", 9, 10},         {"TDgrCircleButton", 11, 12},
    {"TDgrBox", 13, 14},           {"TDgrBoxRound", 15, 16},      {"TDgrLine", 17, 18},
    {"TDgrPolygon", 19, 20},       {"TDgrCheckBox", 21, 0},       {"TDgrRadioButton", 22, 0},
    {"TDgrProgressBar", 23, 0},    {"TDgrAudio", 24, 0},          {"TDgrEveClock", 25, 0},
    {"TDgrEveGauge", 26, 0},       {"TDgrEveDial", 27, 0},        {"TDgrEveKeys", 28, 29},
    {"TDgrEveProgressBar", 30, 0}, {"TDgrEveScrollBar", 31, 0},   {"TDgrEveToggle", 32, 0},
    {"TDgrEveSlider", 33, 0},      {"TDgrEveSpinner", 34, 0},     {"TDgrEveScreenSaver", 35, 0},
    {"TDgrEveSketch", 36, 0},      {"TDgrEveButton", 37, 38},     {"TDgrEveGradient", 39, 40},
    {"TDgrEveText", 41, 42},       {"TDgrEveNumber", 43, 44},
};

struct TTable {
    std::array<TObjectKindInfo, 45> Kinds{};
    std::array<bool, 45> Present{};
    QHash<QString, TClassKinds> Classes;

    TTable()
    {
        for (const TRow& row : Rows) {
            const QString name = QLatin1String(row.ClassName);
            Classes.insert(name, {row.Ordinary, row.Constant});
            Add(row.Ordinary, name, false);
            Add(row.Constant, name, true);
        }
    }
    void Add(int kind, const QString& name, bool constant)
    {
        if (kind < 1 || kind > 44)
            return;
        Kinds[kind] = {name, constant};
        Present[kind] = true;
    }
};

const TTable& Table()
{
    static const TTable table;
    return table;
}

} // namespace

const TObjectKindInfo* ObjectKindInfo(int kind)
{
    if (kind < 1 || kind > 44 || !Table().Present[kind])
        return nullptr;
    return &Table().Kinds[kind];
}

TClassKinds ClassObjectKinds(const QString& className)
{
    return Table().Classes.value(className);
}
