// The look at a project file's version before it is opened reads the version as the upgrader does.
#include "project/ProjectFileCheck.h"
#include "project/ProjectUpgrader.h"

#include <gtest/gtest.h>

namespace {
// VersionLine takes the place of one line in an otherwise sound project, so the verdict depends on
// that line alone.
struct TVersionCase {
    const char* Name;
    const char* VersionLine;
    TProjectFileVerdict Verdict;
    // Compared only when the verdict is neither NotProject nor Damaged; in those rows the 0 just
    // fills the field.
    int Version;
};

class ProjectFileVersionCheck : public ::testing::TestWithParam<TVersionCase> {};

// One diagram goes with ScreenCount=1, so that the screens give no reason for a bad verdict.
QStringList ProjectLines(const QString& versionLine)
{
    return {QStringLiteral("object Screen1: TDiagram"), QStringLiteral("end"), QStringLiteral("PROJECT_INFO_START"),
            QStringLiteral("BOARD         = Custom"), versionLine, QStringLiteral("PROJECT_INFO_END"),
            QStringLiteral("SCREEN_SECTION"), QStringLiteral("ScreenCount=1"), QStringLiteral("ScreenName=Screen1"),
            QStringLiteral("SCREEN_SECTION_END")};
}
} // namespace

TEST_P(ProjectFileVersionCheck, VerdictAndVersionAgreeWithTheUpgrader)
{
    const TVersionCase& c = GetParam();
    const QStringList lines = ProjectLines(QLatin1String(c.VersionLine));
    // With 6 as the current version, 5 is older and 7 is newer.
    const TProjectFileCheck check = CheckProjectFileLines(lines, 6);
    EXPECT_EQ(check.Verdict, c.Verdict);
    if (c.Verdict != TProjectFileVerdict::NotProject && c.Verdict != TProjectFileVerdict::Damaged) {
        EXPECT_EQ(check.Version, c.Version);
        // Starts as false, so the upgrader's reader has to set it for the test to pass.
        bool valid = false;
        EXPECT_EQ(ProjectFileVersion(lines, &valid), c.Version);
        EXPECT_TRUE(valid);
    }
}

// Zero is still a version, while -1 and a number too big for a 32-bit int are damage. A missing
// key or a missing equals sign means that the file is no project at all.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProjectFileVersionCheck,
    ::testing::Values(TVersionCase{"Current", "VERSION       = 6", TProjectFileVerdict::Sound, 6},
                      TVersionCase{"Unspaced", "VERSION=6", TProjectFileVerdict::Sound, 6},
                      TVersionCase{"Older", "VERSION       = 5", TProjectFileVerdict::Older, 5},
                      TVersionCase{"Zero", "VERSION = 0", TProjectFileVerdict::Older, 0},
                      TVersionCase{"Newer", "VERSION = 7", TProjectFileVerdict::Newer, 7},
                      TVersionCase{"NoVersionKey", "BOARD = Custom", TProjectFileVerdict::NotProject, 0},
                      TVersionCase{"NoEquals", "VERSION 6", TProjectFileVerdict::NotProject, 0},
                      TVersionCase{"NotANumber", "VERSION = six", TProjectFileVerdict::Damaged, 0},
                      TVersionCase{"Overflow", "VERSION = 99999999999", TProjectFileVerdict::Damaged, 0},
                      TVersionCase{"Negative", "VERSION = -1", TProjectFileVerdict::Damaged, 0}),
    [](const ::testing::TestParamInfo<TVersionCase>& info) { return std::string(info.param.Name); });
