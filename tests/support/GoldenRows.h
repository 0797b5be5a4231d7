#pragma once
// Rows of a golden table: one case of a test's table in one language (1 C, 2 Pascal, 3 Basic), each run and
// reported on its own as "<case>_<c|pascal|basic>".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <ostream>
#include <string>
#include <vector>

// Writes an expected file from the current output (tests run with LUMIDESK_UPDATE_GOLDEN=1), its folder made.
inline void WriteGoldenFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(bytes);
}

inline const char* GoldenLanguageName(int language)
{
    return language == 1 ? "c" : language == 2 ? "pascal" : "basic";
}

template <class TCase>
struct TGoldenRow {
    const TCase* Case;
    int Language;
};

template <class TCase>
void PrintTo(const TGoldenRow<TCase>& row, std::ostream* os)
{
    *os << row.Case->Name << ' ' << GoldenLanguageName(row.Language);
}

// Every case in the three languages.
template <class TCase, size_t N>
std::vector<TGoldenRow<TCase>> GoldenRows(const TCase (&cases)[N])
{
    std::vector<TGoldenRow<TCase>> rows;
    for (const TCase& c : cases)
        for (int language = 1; language <= 3; ++language)
            rows.push_back({&c, language});
    return rows;
}

// Every case in the languages languagesOf(case) lists.
template <class TCase, size_t N, class TLanguagesOf>
std::vector<TGoldenRow<TCase>> GoldenRows(const TCase (&cases)[N], TLanguagesOf languagesOf)
{
    std::vector<TGoldenRow<TCase>> rows;
    for (const TCase& c : cases)
        for (int language : languagesOf(c))
            rows.push_back({&c, language});
    return rows;
}

struct TGoldenRowName {
    template <class TRow>
    std::string operator()(const testing::TestParamInfo<TRow>& info) const
    {
        return std::string(info.param.Case->Name) + '_' + GoldenLanguageName(info.param.Language);
    }
};
