// Values of a project file that cannot stand: each is refused with a clear message or named in the one "Project
// values corrected" notice with its old and new value; the file on disk stays as it was. Values the rest of the
// program can work with are kept as the file holds them.
#include <gtest/gtest.h>

#include "LifecycleFixture.h"

#include <QFile>
#include <functional>

#include "platform/FileUtils.h"
#include "platform/TextCodec.h"

namespace {

using TEdit = std::function<void(QStringList&)>;

TEdit Replace(const QString& from, const QString& to)
{
    return [from, to](QStringList& lines) {
        for (QString& line : lines)
            if (line.startsWith(from))
                line = to;
    };
}

TEdit Remove(const QString& begin)
{
    return [begin](QStringList& lines) {
        lines.erase(std::remove_if(lines.begin(), lines.end(), [&begin](const QString& l) { return l.startsWith(begin); }),
                    lines.end());
    };
}

// The first line that begins with the text (after blanks) gets the value after its "=".
TEdit SetFirst(const QString& begin, const QString& value)
{
    return [begin, value](QStringList& lines) {
        for (QString& line : lines)
            if (line.trimmed().startsWith(begin)) {
                // The blank after "=" as the line has it.
                const qsizetype eq = line.indexOf(u'=');
                line = line.left(eq + 1) + (line.mid(eq + 1).startsWith(u' ') ? QStringLiteral(" ") : QString()) + value;
                return;
            }
    };
}

struct TCorrectionCase {
    const char* Name;
    TEdit Edit;
    // A part of the refusal (Refused) or of the notice; empty: opened without a notice.
    QString Expected;
    bool Refused = false;
};

struct TOpenCorrections : TLifecycleTest {
    QStringList Example() const
    {
        QStringList lines;
        ReadTextFileLines(FixturePath("../../resources/program/Projects/Thermostat.lmdk"), lines);
        return lines;
    }
    QString Write(const QString& name, const QStringList& lines) const
    {
        QByteArray bytes;
        EncodeWin1252(JoinLinesCRLF(lines), bytes);
        Folder.WriteFile(name, bytes);
        return Folder.File(name);
    }
    QString SettingLine(const QString& key) const
    {
        QStringList lines;
        ReadTextFileLines(State.ProjectFileName, lines);
        for (const QString& l : lines)
            if (l.startsWith(key))
                return l;
        return {};
    }
};

} // namespace

TEST_F(TOpenCorrections, EachDamagedValueIsRefusedOrNamed)
{
    const QString twoMegabytes(2 * 1024 * 1024, u'A');
    const std::vector<TCorrectionCase> cases = {
        {"size too large", Replace("DIMENSIONS", "DIMENSIONS    = 4294967296x272"),
         "DIMENSIONS \"4294967296x272\" changed to \"480x272\""},
        {"size one number", Replace("DIMENSIONS", "DIMENSIONS    = 480"), "DIMENSIONS \"480\" changed to \"480x272\""},
        {"size no number", Replace("DIMENSIONS", "DIMENSIONS    = axb"), "DIMENSIONS \"axb\" changed to \"480x272\""},
        {"size missing", Remove("DIMENSIONS"), "no DIMENSIONS line; \"480x272\" taken"},
        {"clock too large", Replace("CLOCK ", "CLOCK         = 99999999999999999999999"),
         "CLOCK \"99999999999999999999999\" changed to"},
        {"active layers", SetFirst("ActiveLayers", "99999999999"), "ActiveLayers 99999999999 changed to 7"},
        {"grid pen", SetFirst("SnapGrid.Pen.Width", "2147483647"), "grid: Pen.Width 2147483647 changed to 1000"},
        {"component width", SetFirst("Width", "0"), ": Width 0 changed to 1"},
        {"long screen name", SetFirst("ScreenName", twoMegabytes), "Screen name \"" + QString(60, u'A') + "...\" changed to"},
        {"screen name accents", SetFirst("ScreenName", QStringLiteral("Scr\u00e9\u00e9n2")),
         QStringLiteral("Screen name \"Scr\u00e9\u00e9n2\" changed to \"Scr__n2\"")},
        {"screen name path", SetFirst("ScreenName", "../../x"), "Screen name \"../../x\" changed to \"___x\""},
        {"second copy appended",
         [](QStringList& lines) { lines += QStringList(lines); },
         "is damaged: it holds a second project settings section", true},
        {"settings appended again",
         [](QStringList& lines) { lines += lines.mid(lines.indexOf("PROJECT_INFO_START") - 1); },
         "is damaged: it holds a second project settings section", true},
        {"compiler path", Replace("COMPILER", "COMPILER      = ../../../tmp/evil"),
         "COMPILER \"../../../tmp/evil\" changed to"},
        {"compiler control characters", Replace("COMPILER", QStringLiteral("COMPILER      = \u0001\u0002")),
         "COMPILER \"??\" changed to"},
        {"compiler missing", Remove("COMPILER"), "no COMPILER line;"},
        {"controller unknown", Replace("CONTROLLER", "CONTROLLER    = NoSuchCtl"),
         "CONTROLLER \"NoSuchCtl\" changed to \"HX8347-D\""},
        {"controller missing", Remove("CONTROLLER"), "no CONTROLLER line; \"HX8347-D\" taken"},
        {"byte-order mark", [](QStringList& lines) { lines[0].prepend(QStringLiteral("\u00ef\u00bb\u00bf")); }, ""},
        // Lines among the diagrams that the look at the file counts as its own.
        {"settings start indented among the diagrams",
         [](QStringList& lines) { lines.insert(1, QStringLiteral("  PROJECT_INFO_START")); },
         "is not a Lumidesk project file, or it is damaged.", true},
        {"stray top-level block among the diagrams",
         [](QStringList& lines) { lines.insert(lines.indexOf("SCREEN_SECTION"), QStringLiteral("OBJECT Stray: TLabel")); },
         "screen diagrams, but its screen count says", true},
    };
    for (const TCorrectionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList lines = Example();
        c.Edit(lines);
        const QString file = Write(QStringLiteral("damaged.lmdk"), lines);
        const QByteArray bytes = ReadAll(file);
        Dialogs.Clear();
        const bool opened = Life.OpenProject(file);
        EXPECT_EQ(ReadAll(file), bytes);
        EXPECT_EQ(opened, !c.Refused);
        QStringList shown;
        for (const auto& d : Dialogs.Shown)
            shown << d.Instruction + QStringLiteral(" | ") + d.Content;
        if (c.Expected.isEmpty()) {
            EXPECT_TRUE(Dialogs.Shown.empty()) << shown.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(Dialogs.Shown.size(), 1u) << shown.join(u'\n').toStdString();
            EXPECT_EQ(Dialogs.Last().Instruction, c.Refused ? QStringLiteral("Cannot load project file")
                                                            : QStringLiteral("Project values corrected"));
            EXPECT_TRUE(Dialogs.Last().Content.contains(c.Expected))
                << Dialogs.Last().Content.left(2000).toStdString();
        }
        Life.DoCloseProject();
    }
}

TEST_F(TOpenCorrections, ValuesTheProgramCanWorkWithAreKeptAsTheFileHoldsThem)
{
    // A board without a definition on this machine and whose definition cannot be written, a device the
    // compiler's list does not know, a size the controller does not list: kept, and saved as they were.
    QStringList lines = Example();
    Replace("BOARD", "BOARD         = ../Unknown Board X")(lines);
    Replace("DEVICE", "DEVICE        = STM32F999ZZ")(lines);
    Replace("DIMENSIONS", "DIMENSIONS    = 123x45")(lines);
    const QString file = Write(QStringLiteral("kept.lmdk"), lines);
    ASSERT_TRUE(Life.OpenProject(file));
    for (const auto& d : Dialogs.Shown)
        EXPECT_NE(d.Instruction, QStringLiteral("Project values corrected")) << d.Content.toStdString();
    ASSERT_TRUE(Life.SaveProject(file, false, false));
    EXPECT_EQ(SettingLine("BOARD"), "BOARD         = ../Unknown Board X");
    EXPECT_EQ(SettingLine("COMPILER"), "COMPILER      = korvaC PRO for ARM");
    EXPECT_EQ(SettingLine("DEVICE"), "DEVICE        = STM32F999ZZ");
    EXPECT_EQ(SettingLine("DIMENSIONS"), "DIMENSIONS    = 123x45");
}
