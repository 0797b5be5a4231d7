// The compiler project file: a new file per language and architecture, and an existing file brought up to date
// (device, clock, libraries) and registered only when its text changed.
#include "EveFixture.h"

#include "platform/Settings.h"
#include "platform/TextCodec.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <memory>

namespace {

// Runs WriteCompilerProject of a language over the output folder; returns its result.
bool WriteProject(TEveProject& p, const QString& folder, int language)
{
    p.Context.OutputFolder = folder + u'/';
    const TProjectSnapshot snap = p.Snapshot();
    const TEmitEnv env = p.Env();
    auto gen = CreateEveGenerator(env, snap, LanguageOfNumber(language).value());
    gen->FOutputFolder = p.Context.OutputFolder;
    gen->FProjectName = p.Context.ProjectName;
    gen->FArchitecture = p.Settings.FArchitecture;
    gen->FControllerKind = int(p.Settings.ControllerKind());
    gen->SetLibraryPrefix();
    return gen->WriteCompilerProject();
}

} // namespace

// A new file on an STM32 (ARM) with an FT811. The new PIC files of the three languages are the output folder's
// golden files (EveOutputFiles).
TEST(EveCompilerProject, ANewFileMatchesItsGoldenFile)
{
    TEveProject p(1, 7, "FT811");
    p.Screen(QStringLiteral("Screen1"), false, true);
    QTemporaryDir dir;
    EXPECT_FALSE(WriteProject(p, dir.path(), 1));
    const QString path = p.Context.OutputFolder + QStringLiteral("Demo.kcpar");
    ASSERT_TRUE(p.Output.Contains(path));
    ExpectGolden(QStringLiteral("compiler_project_stm32"), 1, QStringLiteral("Demo.kcpar"), p.Output.Bytes(path));
}

TEST(EveCompilerProject, AnExistingFileChangesOnlyWhereTheSettingsChanged)
{
    TEveProject p;
    p.Screen(QStringLiteral("Screen1"), false, true);
    QTemporaryDir dir;
    WriteProject(p, dir.path(), 1);
    ASSERT_TRUE(p.Output.WriteAll());
    const QString path = dir.path() + QStringLiteral("/Demo.kcppi");
    QStringList lines;
    ASSERT_TRUE(ReadTextFileLines(path, lines));
    lines << QStringLiteral("[USER_SECTION]") << QStringLiteral("Mine=1");
    ASSERT_TRUE(WriteTextFileLines(path, lines));

    // Unchanged settings: the file is not registered and no message is due.
    p.Output.Clear();
    EXPECT_FALSE(WriteProject(p, dir.path(), 1));
    EXPECT_FALSE(p.Output.Contains(path));

    // A device name differing in letter case only is kept.
    p.Settings.DeviceCB.SetText(QStringLiteral("p18f87k22"));
    EXPECT_FALSE(WriteProject(p, dir.path(), 1));
    EXPECT_FALSE(p.Output.Contains(path));

    // A new clock rewrites the "Clock=" value only.
    p.Settings.deviceClock.SetText(QStringLiteral("64000000"));
    EXPECT_TRUE(WriteProject(p, dir.path(), 1));
    ASSERT_TRUE(p.Output.Contains(path));
    QStringList expected = lines;
    expected[expected.indexOf(QStringLiteral("Clock=32000000"))] = QStringLiteral("Clock=64000000");
    EXPECT_EQ(p.Output.Lines(path), expected);

    // Resources moved to external memory change the library list.
    p.Output.Clear();
    p.Settings.deviceClock.SetText(QStringLiteral("32000000"));
    p.Settings.Field(QStringLiteral("CodeRB")).SetChecked(false);
    p.Settings.Field(QStringLiteral("BinaryRB")).SetChecked(true);
    EXPECT_TRUE(WriteProject(p, dir.path(), 1));
    ASSERT_TRUE(p.Output.Contains(path));
    EXPECT_TRUE(p.Output.Lines(path).contains(QStringLiteral("[USER_SECTION]")));
}

TEST(EveCompilerProject, DeviceLinesAreFoundByTheirKeysInsideTheSection)
{
    struct TCase {
        QStringList Before;
        QStringList After;
        bool Changed;
    };
    const QString dev = QStringLiteral("[DEVICE]");
    const TCase cases[] = {
        // Keys in another order and letter case keep their places.
        {{dev, "clock=1", "NAME=P18", "[FILES]"}, {dev, "clock=8", "NAME=P24", "[FILES]"}, true},
        // A missing clock goes behind the name; a missing name at the head of the section.
        {{dev, "Name=P24", "[FILES]"}, {dev, "Name=P24", "Clock=8", "[FILES]"}, true},
        {{dev, "Clock=8"}, {dev, "Name=P24", "Clock=8"}, true},
        // Lines of the next section are never taken for the device.
        {{dev, "[FILES]", "Name=P18", "Clock=1"}, {dev, "Name=P24", "Clock=8", "[FILES]", "Name=P18", "Clock=1"}, true},
        // Without the section nothing changes.
        {{"[FILES]", "Count=0"}, {"[FILES]", "Count=0"}, false},
        {{dev, "Name=p24", "Clock=8"}, {dev, "Name=p24", "Clock=8"}, false},
    };
    for (const TCase& c : cases) {
        QStringList lines = c.Before;
        EXPECT_EQ(UpdateDeviceSection(lines, QStringLiteral("P24"), QStringLiteral("8")), c.Changed) << c.Before.join(u'|').toStdString();
        EXPECT_EQ(lines, c.After) << c.Before.join(u'|').toStdString();
    }
}

TEST(EveCompilerProject, UnreadableOrHugeFilesStopTheGeneration)
{
    TEveProject p;
    p.Screen(QStringLiteral("Screen1"), false, true);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Demo.kcppi");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(16 * 1024 * 1024 + 1));
    }
    EXPECT_THROW(WriteProject(p, dir.path(), 1), TGenerationError);
    EXPECT_EQ(p.Output.Count(), 0);
}

// An EVE generation writes the device configuration file as the classic one does: for a device with a
// template, while the program setting asks for it.
TEST(EveDeviceConfig, WrittenForKnownDevicesWhileTheSettingIsOn)
{
    const TTempProgramFolder folder;
    auto generate = [](const char* device) {
        auto p = std::make_unique<TEveProject>();
        p->FillFt800Settings();
        p->Screen(QStringLiteral("Screen1"), false, true);
        p->FillFt800Settings();
        p->Settings.DeviceCB.SetText(QLatin1String(device));
        p->Generate();
        return p;
    };
    const auto known = generate("P18F87K22");
    const QStringList lines = known->Lines(QStringLiteral(".cfg"));
    ASSERT_GT(lines.size(), 6);
    EXPECT_EQ(lines.mid(2, 4), (QStringList{"  <DEVICE>", "    <DEVICE_NAME>P18F87K22</DEVICE_NAME>", "    <VALUE>", "      <COUNT>13</COUNT>"}));
    EXPECT_EQ(lines.last(), QStringLiteral("</MCU_DEVICE_FLAGS>"));
    EXPECT_FALSE(generate("P16F877")->Output.Contains(QStringLiteral("/out/Demo.cfg")));
    ASSERT_TRUE(ProgramSettings().SetGenerateConfigFile(false));
    EXPECT_FALSE(generate("P18F87K22")->Output.Contains(QStringLiteral("/out/Demo.cfg")));
}
