/*
 * Builds a small FT8xx project in memory and runs the generator on it without touching a project
 * file. The constructor of TEveProject fills the settings, Screen and Add put objects into the
 * project state, and Generate turns a snapshot of that state into lines in Output, where Lines
 * reads them back by file suffix. Objects and settings therefore have to be in place before
 * Generate or Snapshot is called. The free functions join such lines into text or bytes and
 * compare them with the expected files.
 */
#pragma once
// An EVE project built in code for the generator's tests: a settings store, screens with components, and the
// generation of it into an output set.
#include "project/ProjectState.h"
#include "components/ComponentKinds.h"
#include "components/FactoryContext.h"
#include "components/KvInterfaces.h"
#include "emit/OutputSet.h"
#include "emit/ProjectSnapshot.h"
#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/EveProjectGeneration.h"
#include "platform/diagram/Diagram.h"
#include "platform/diagram/DiagramControl.h"
#include "project/MyScreen.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

// The FT8xx settings of a 480x272 display, as a display preset fills them, and the pins of a PIC board.
inline void FillFt800Fields(TProjectSettings& Settings)
{
    // Every value is kept as text because the fields take it through SetText, including the
    // numbers and the hexadecimal threshold. The backlight intensity is set apart from the table,
    // since that field holds a position.
    struct TValue {
        const char* Field;
        const char* Text;
    };
    const TValue values[] = {{"Clock_Frequency_FT800", "48000000"}, {"Scanline_FT800", "0"}, {"HCycle_FT800", "548"},
                             {"HOffset_FT800", "43"}, {"HSynch0_FT800", "0"}, {"HSynch1_FT800", "41"},
                             {"VCycle_FT800", "292"}, {"VOffset_FT800", "12"}, {"VSynch0_FT800", "0"},
                             {"VSynch1_FT800", "10"}, {"Clock_Prescaler_FT800", "5"}, {"Touch_Charge_FT800", "6000"},
                             {"Touch_Settle_FT800", "3"}, {"Touch_Oversample_FT800", "7"}, {"Touch_Threshold_FT800", "0xFFFF"},
                             {"Transform_A_FT800", "0"}, {"Transform_B_FT800", "0"}, {"Transform_C_FT800", "0"},
                             {"Transform_D_FT800", "0"}, {"Transform_E_FT800", "0"}, {"Transform_F_FT800", "0"},
                             {"BackLight_Frequency_FT800", "250"}, {"RST_FT800", "RB0_bit"}, {"CS_FT800", "RB1_bit"},
                             {"RST_Direction_FT800", "TRISB0_bit"}, {"CS_Direction_FT800", "TRISB1_bit"}, {"SPI_No_FT800", "1"},
                             {"Oscillator_FT800", "INTERNAL"}};
    for (const TValue& v : values)
        Settings.Field(QLatin1String(v.Field)).SetText(QLatin1String(v.Text));
    Settings.Field(QStringLiteral("BackLight_Intensity_FT800")).SetPosition(128);
    Settings.SizeCB.SetText(QStringLiteral("480x272"));
}

struct TEveProject {
    TProjectSettings Settings;
    // Project is built from Settings, and members are initialized in the order of their
    // declaration, so Settings has to stay above it.
    TProjectState Project{Settings};
    TGenerationContext Context;
    TOutputSet Output;
    TEveGenerationReport Report;
    // Used by Env for tests that call single writers; Generate does not pass it on. The
    // constructor points it at this object's own Output, so the project should stay where it was
    // created.
    TEmitGeneration Values;

    // Language 1 is C, 2 Pascal and any other number Basic, which shows only in the extension of
    // the source files. The FT8xx fields stay unset until FillFt800Settings is called.
    explicit TEveProject(int language = 1, int architecture = 1, const char* controller = "FT800")
    {
        Settings.FLanguage = uint8_t(language);
        Settings.FArchitecture = uint8_t(architecture);
        Settings.SetControllerName(QLatin1String(controller));
        Settings.SetTouchControllerName(QStringLiteral("Default"));
        Settings.SetPageWidth(480);
        Settings.SetPageHeight(272);
        Settings.Field(QStringLiteral("CodeRB")).SetChecked(true);
        Settings.DeviceCB.SetText(QStringLiteral("P18F87K22"));
        Settings.deviceClock.SetText(QStringLiteral("32000000"));
        Context.ProjectName = QStringLiteral("Demo");
        Context.OutputFolder = QStringLiteral("/out/");
        Context.SourceFileExt = language == 1 ? QStringLiteral(".c") : language == 2 ? QStringLiteral(".kpas") : QStringLiteral(".kbas");
        Values.Output = &Output;
    }

    TMyScreen* Screen(const QString& name, bool isStatic = false, bool start = false)
    {
        TMyScreen* s = Project.AddScreen(Project.CreateScreen());
        s->Name = name;
        s->Static = isStatic;
        s->StartScreen = start;
        return s;
    }
    // The class name has to be one that CreateComponent knows, because the result is used without
    // a check. The static flag reaches only components that offer IKvStatic; for others it is
    // ignored. The diagram takes ownership, and the returned pointer is for further changes.
    TDiagramControl* Add(TMyScreen* screen, const char* className, const QString& name, bool isStatic = false)
    {
        TFactoryContext context;
        context.IsEveProject = true;
        std::unique_ptr<TDiagramControl> c = CreateComponent(QLatin1String(className), context);
        c->Name = name;
        if (isStatic)
            if (IKvStatic* s = Kv<IKvStatic>(c.get()))
                s->SetStatic(true);
        return screen->Diagram()->AddControl(std::move(c));
    }
    void FillFt800Settings() { FillFt800Fields(Settings); }
    TProjectSnapshot Snapshot() const { return TakeEveSnapshot(Project); }
    TEmitEnv Env() { return TEmitEnv{Settings, Context, Values}; }
    void Generate() { GenerateEve(Snapshot(), Settings, Context, Output, Report); }
    // The suffix follows the project name directly, so _driver.c reads /out/Demo_driver.c.
    QStringList Lines(const QString& suffix) const
    {
        return Output.Lines(Context.OutputFolder + Context.ProjectName + suffix);
    }
};

// The lines a file writer left, joined with "\n" after every line, for golden comparisons.
inline QString Joined(const QStringList& lines)
{
    QString text;
    for (const QString& l : lines)
        text += l + u'\n';
    return text;
}

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "support/GoldenRows.h"
#include "support/TestSupport.h"

// Golden files: tests/fixtures/gen_eve/<case>/<c|basic|pascal>/<file>. Set LUMIDESK_UPDATE_GOLDEN=1 to write them
// from the current output (then review the diff).
inline QString EveLanguageFolder(int language)
{
    return language == 1 ? QStringLiteral("c") : language == 2 ? QStringLiteral("pascal") : QStringLiteral("basic");
}

inline void ExpectGolden(const QString& caseName, int language, const QString& file, const QByteArray& produced)
{
    const QString expected = QStringLiteral(LUMIDESK_FIXTURES "/gen_eve/") + caseName + u'/' + EveLanguageFolder(language)
                             + u'/' + file;
    if (qEnvironmentVariableIsSet("LUMIDESK_UPDATE_GOLDEN")) {
        WriteGoldenFile(expected, produced);
        return;
    }
    QFile f(expected);
    // A missing expected file is a failure of its own here and ends the helper before the
    // comparison; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << expected.toStdString();
    EXPECT_EQ(produced.toStdString(), f.readAll().toStdString()) << expected.toStdString();
}

// A program folder holding the program's own controller types headers, for generations that copy one.
struct TTypesHeaderFolder {
    TTempProgramFolder Folder;
    TTypesHeaderFolder()
    {
        for (const char* name : {"FT800_Types.h", "FT810_Types.h"}) {
            QFile f(QStringLiteral(LUMIDESK_SOURCE_DIR "/resources/program/Resources/") + QLatin1String(name));
            // A header that cannot be opened is left out without a message, so the generation that
            // copies it is where its absence shows.
            if (f.open(QIODevice::ReadOnly))
                Folder.WriteFile(QStringLiteral("Resources/") + QLatin1String(name), f.readAll());
        }
    }
};

// The byte form of the lines for comparison with golden files, with CRLF after every line, the
// last one included.
inline QByteArray CrLf(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& l : lines)
        bytes += l.toLatin1() + "\r\n";
    return bytes;
}
