// A project file split for its readers (the diagrams' bytes apart, lines after it) is looked at and read as the
// whole file's lines would be.
#include "project/ProjectFile.h"
#include "project/ProjectFileCheck.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace {
// Text joins Diagrams and After into one file, so the border between them is the place where a
// split is expected. Name becomes the test's name, so it has to be unique and made of letters and
// digits.
struct TSplitCase {
    const char* Name;
    // A hex escape takes in every hex digit that follows it. A byte such as \xD3 before the letter
    // b therefore needs the literal closed and opened again.
    const char* Diagrams; // the lines before the screen section, each ended by CR LF unless the case says
    const char* After;    // from the screen section on
    // When false, the splitter must leave the file in one piece and hand over the decoded text in
    // WholeText.
    bool Cut;             // the diagrams' text is kept apart
};

class ProjectFileSplit : public ::testing::TestWithParam<TSplitCase> {};

// These sections declare two screens at version 6. A case with one diagram in front of them, such
// as OneDiagramShort, is a file whose screen count does not fit its diagrams.
const char* const Sections =
    "SCREEN_SECTION\r\n\r\nScreenName=Screen1\r\nScreenName=Screen2\r\nScreenCount=2\r\nActiveScreen=0\r\n\r\n"
    "SCREEN_SECTION_END\r\n\r\nPROJECT_INFO_START\r\n\r\nVERSION       = 6\r\nBOARD         = Custom\r\n"
    "PROJECT_INFO_END\r\n";

// Both parts are read as C strings and end at the first zero byte, so a case cannot hold such a
// byte.
QByteArray Text(const TSplitCase& c)
{
    return QByteArray(c.Diagrams) + QByteArray(c.After);
}
} // namespace

// The reference is the same bytes decoded and split without any cut. The split file must give the
// same lines and the same check result, whether or not it was cut.
TEST_P(ProjectFileSplit, LooksAtTheFileAsItsWholeLinesWouldBe)
{
    const TSplitCase& c = GetParam();
    const QByteArray bytes = Text(c);
    // Windows-1252 is a single-byte encoding, so a position in the decoded text is also a position
    // in the bytes. The block offsets worked out below rely on this.
    const QStringList whole = SplitTextLines(DecodeWin1252(bytes));
    const TProjectFileText file = SplitProjectFileText(bytes);
    EXPECT_EQ(file.Cut, c.Cut);
    EXPECT_EQ(file.AllLines(), whole);
    if (file.Cut) {
        // The diagrams' bytes run up to the first byte of the screen section's line, its
        // indentation included in After, and keep their last CR LF.
        EXPECT_EQ(file.DiagramBytes, QByteArray(c.Diagrams));
        // The blocks are cut at the lines that begin with "object " in any case.
        QList<qsizetype> objectLines;
        const QStringList diagramLines = SplitTextLines(DecodeWin1252(QByteArray(c.Diagrams)));
        // The offset grows by the line's length plus 2 for CR LF, which holds because the cut
        // cases use no other line end in their diagrams. In TopLevelBlockInCapitals the first line
        // takes 24 + 2 bytes and "end" 3 + 2, so the blocks start at 0, 31 and 62. An indented "
        // object Label1" starts no block.
        for (qsizetype i = 0, at = 0; i < diagramLines.size(); at += diagramLines[i].size() + 2, ++i)
            if (diagramLines[i].startsWith(QLatin1String("object "), Qt::CaseInsensitive))
                objectLines.append(at);
        // Copied into a QList so that both sides have the same type. The starts must come in
        // ascending order, as the loop above finds them.
        EXPECT_EQ(QList<qsizetype>(file.BlockStarts.begin(), file.BlockStarts.end()), objectLines);
        // A cut file does not hold its text a second time as a whole.
        EXPECT_TRUE(file.WholeText.isEmpty());
    } else {
        EXPECT_EQ(file.WholeText, DecodeWin1252(bytes));
    }
    // The expected verdict is not in the table but comes from checking all lines with 6 as the
    // current version. A case therefore shows that the two ways agree, not which verdict is right.
    const TProjectFileCheck expected = CheckProjectFileLines(whole, 6);
    // After a cut, Lines no longer has the diagrams' lines, so the check gets what it needs of
    // them through DiagramObjectLines.
    const TProjectFileCheck check = CheckProjectFileLines(file.Lines, 6, file.DiagramObjectLines());
    EXPECT_EQ(check.Verdict, expected.Verdict);
    EXPECT_EQ(check.Version, expected.Version);
    EXPECT_EQ(check.Problem, expected.Problem);
}

// A cut is refused when the diagrams hold a line that could be taken for the settings start or the
// screen count, whatever its indentation or letter case. It is also refused for a line end other
// than CR LF, for a missing settings section and for an empty file. Faults that lie wholly after
// the diagrams, such as a second settings section or an older version, still allow the cut and are
// left to the check.
INSTANTIATE_TEST_SUITE_P(
    Files, ProjectFileSplit,
    ::testing::Values(
        TSplitCase{"Sound", "object Screen1: TDiagram\r\n  object Label1: TLabel\r\n  end\r\nend\r\n"
                            "object Screen2: TDiagram\r\nend\r\n", Sections, true},
        TSplitCase{"TopLevelBlockInCapitals", "object Screen1: TDiagram\r\nend\r\nOBJECT Screen2: TDiagram\r\nend\r\n"
                                              "Object Stray: TLabel\r\nend\r\n", Sections, true},
        TSplitCase{"LinesBeginningBeyondAscii", "object Screen1: TDiagram\r\n\xD3" "bject X\r\nend\r\n\x8C" "bject Y\r\n"
                                                "object Screen2: TDiagram\r\nend\r\n", Sections, true},
        TSplitCase{"BytesOneBitFromALineFeed", "object Screen1: TDiagram\r\n  Hint = '\x8A\x0B\x0E\x08\x2A\x4A\x1A\x8B'\r\nend\r\n"
                                               "object Screen2: TDiagram\r\nend\r\n", Sections, true},
        TSplitCase{"OneDiagramShort", "object Screen1: TDiagram\r\nend\r\n", Sections, true},
        TSplitCase{"SectionIndentedOtherCase", "object Screen1: TDiagram\r\nend\r\nobject Screen2: TDiagram\r\nend\r\n",
                   "  screen_section \r\nScreenName=Screen1\r\nScreenName=Screen2\r\nScreenCount=2\r\n"
                   "SCREEN_SECTION_END\r\nPROJECT_INFO_START\r\n\r\nVERSION = 6\r\nPROJECT_INFO_END\r\n", true},
        TSplitCase{"SettingsStartIndentedInDiagram", "object Screen1: TDiagram\r\n  PROJECT_INFO_START\r\nend\r\n"
                                                     "object Screen2: TDiagram\r\nend\r\n", Sections, false},
        TSplitCase{"SettingsStartAfterNoBreakSpace", "object Screen1: TDiagram\r\n\xA0PROJECT_INFO_START\r\nend\r\n"
                                                     "object Screen2: TDiagram\r\nend\r\n", Sections, false},
        TSplitCase{"SettingsStartOtherCaseInDiagram", "object Screen1: TDiagram\r\nproject_info_start\r\nend\r\n"
                                                      "object Screen2: TDiagram\r\nend\r\n", Sections, false},
        TSplitCase{"ScreenCountInDiagram", "object Screen1: TDiagram\r\n  ScreenCount=1\r\nend\r\n"
                                           "object Screen2: TDiagram\r\nend\r\n", Sections, false},
        TSplitCase{"ScreenCountDeeplyIndented", "object Screen1: TDiagram\r\n          ScreenCount=1\r\nend\r\n"
                                                "object Screen2: TDiagram\r\nend\r\n", Sections, false},
        TSplitCase{"SettingsStartAfterSpacesAndATab", "object Screen1: TDiagram\r\n         \tPROJECT_INFO_START\r\n"
                                                      "end\r\nobject Screen2: TDiagram\r\nend\r\n", Sections, false},
        TSplitCase{"LoneCarriageReturnFarIntoALongLine",
                   "object Screen1: TDiagram\r\n  Caption = 'abcdefghijklmnopqrstuvwxyz0123456789'\r'x'\r\nend\r\n"
                   "object Screen2: TDiagram\r\nend\r\n", Sections, false},
        TSplitCase{"LineFeedsOnly", "object Screen1: TDiagram\nend\nobject Screen2: TDiagram\nend\n", Sections, false},
        TSplitCase{"LoneCarriageReturn", "object Screen1: TDiagram\rend\r\nobject Screen2: TDiagram\r\nend\r\n",
                   Sections, false},
        TSplitCase{"SectionLineWithASecondCarriageReturn", "object Screen1: TDiagram\r\nend\r\n",
                   "SCREEN_SECTION\r\r\nScreenName=Screen1\r\nScreenCount=1\r\nSCREEN_SECTION_END\r\n"
                   "PROJECT_INFO_START\r\nVERSION = 6\r\nPROJECT_INFO_END\r\n", false},
        TSplitCase{"NoSettingsAfterTheDiagrams", "object Screen1: TDiagram\r\nend\r\n",
                   "SCREEN_SECTION\r\nScreenName=Screen1\r\nScreenCount=1\r\nSCREEN_SECTION_END\r\n", false},
        TSplitCase{"SecondSettingsSection", "object Screen1: TDiagram\r\nend\r\nobject Screen2: TDiagram\r\nend\r\n",
                   "SCREEN_SECTION\r\nScreenName=Screen1\r\nScreenName=Screen2\r\nScreenCount=2\r\n"
                   "SCREEN_SECTION_END\r\nPROJECT_INFO_START\r\nVERSION = 6\r\nPROJECT_INFO_END\r\n"
                   "PROJECT_INFO_START\r\nVERSION = 6\r\nPROJECT_INFO_END\r\n", true},
        TSplitCase{"OlderVersion", "object Screen1: TDiagram\r\nend\r\n",
                   "SCREEN_SECTION\r\nScreenName=Screen1\r\nScreenCount=1\r\nSCREEN_SECTION_END\r\n"
                   "PROJECT_INFO_START\r\n\r\nVERSION = 5\r\nPROJECT_INFO_END\r\n", true},
        TSplitCase{"Empty", "", "", false}),
    [](const ::testing::TestParamInfo<TSplitCase>& info) { return std::string(info.param.Name); });
