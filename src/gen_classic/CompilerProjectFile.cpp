/*
 * Decides which compiler libraries the generated code needs and writes them, with the device and
 * clock, into the compiler's project file. ComputeCompilerLibraries turns the settings and used
 * object kinds into a bit mask, and MergeCompilerLibraries walks a table from bits to library
 * names. WriteCompilerProject chooses the path: an existing file is read, adjusted line by line
 * and handed on only if a line differs, while a missing one is built whole from a fixed template.
 * Both paths share the same mask and the same merge.
 */
#include "gen_classic/CompilerProjectFile.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"

#include "emit/BoardQuirks.h"
#include "emit/CompilerProject.h"
#include "emit/DeviceConfig.h"
#include "emit/LibraryList.h"
#include "emit/ObjectKinds.h"
#include "emit/OutputSet.h"
#include "emit/ProjectSnapshot.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"

#include <QFileInfo>

namespace {

constexpr unsigned Flag(int n)
{
    return 1u << n;
}

// The libraries of each flag, in the order they are added.
struct TFlagLibraries {
    // The bit number, not the mask: it is passed through Flag(), so 6 tests bit value 64.
    int Flag;
    std::vector<const char*> Libraries;
};

// Rows are worked through from top to bottom, not by flag number, and a library may stand in
// several rows (String under 14, 4 and 3).
const TFlagLibraries FlagLibraries[] = {
    {15, {"Conversions"}},
    {14, {"String"}},
    {5, {"TFT", "TFT_Defs", "TFT_Fonts"}},
    {6, {"TFT_16bit", "TFT_16bit_Defs", "TFT_Fonts"}},
    {1, {"STMPE610", "I2C"}},
    {16, {"TSC2006", "SPI"}},
    {17, {"TFT_Internal", "UDMA", "EPI"}},
    {0, {"ADC", "TFT_TouchPanel"}},
    {4, {"Mmc", "Mmc_FAT16", "Mmc_FAT16_Config", "Mmc_FAT16_Defs", "Conversions", "Spi", "SDIO", "SDHost", "C_Type", "String"}},
    {12, {"Peripheral_Pin_Select"}},
    {3, {"String"}},
    {2, {"SPI", "Port_Expander"}},
};

QString ProjectFilePath(const TClassicGen& g)
{
    return g.Env.Context.OutputFolder + g.ProjectName() + CompilerProjectExtension(g.Env);
}

// The value after the first "=" of a line.
QString ValueOf(const QString& line)
{
    // Cuts at the first sign only, so "Value=a=b" gives "a=b"; a line without one gives an empty
    // string.
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

// The device and clock lines after "[DEVICE]" in step with the settings; true when anything changed.
bool UpdateDevice(const TClassicGen& g, QStringList& lines)
{
    const int at = TLibraryList::FindLine(lines, QStringLiteral("[DEVICE]"));
    if (at < 0)
        return false;
    bool changed = false;
    const QString values[] = {SettingText(g, QStringLiteral("DeviceCB")), SettingText(g, QStringLiteral("deviceClock"))};
    for (int i = 0; i < 2; ++i) {
        // The two rows under the heading are taken by position, name first and clock second,
        // without a look at their keys.
        const int row = at + 1 + i;
        if (row >= lines.size()) {
            lines << QString();
            changed = true;
        }
        // Taken after the append above, which may move the list's storage and would leave an
        // earlier reference dangling.
        QString& line = lines[row];
        if (ValueOf(line).compare(values[i], Qt::CaseInsensitive) != 0) {
            const qsizetype eq = line.indexOf(u'=');
            // The key already in the file is kept; a line with no "=" is replaced whole, as Name
            // or Clock.
            line = (eq < 0 ? (i == 0 ? QStringLiteral("Name") : QStringLiteral("Clock")) : line.left(eq)) + u'=' + values[i];
            changed = true;
        }
    }
    return changed;
}

QStringList NewProjectText(const TClassicGen& g, unsigned flags)
{
    const TClassicDialect& d = g.D;
    const QString P = g.ProjectName();
    const QString ext = d.Pick({.C = ".c", .Pascal = ".kpas", .Basic = ".kbas"});
    QStringList lines{"[DEVICE]", QStringLiteral("Name=") + SettingText(g, QStringLiteral("DeviceCB")),
                      QStringLiteral("Clock=") + SettingText(g, QStringLiteral("deviceClock")), "[MEMORY_MODEL]", "Value=0", "[BUILD_TYPE]",
                      "Value=0", "[ACTIVE_TAB]", QStringLiteral("Value=") + P + QStringLiteral("_main") + ext, "[USE_EEPROM]",
                      "Value=0", "[EEPROM_DEFINITION]", "Value=", "[FILES]"};
    if (d.C()) {
        lines << "Count=4" << QStringLiteral("File0=") + P + QStringLiteral("_main.c")
              << QStringLiteral("File1=") + P + QStringLiteral("_events_code.c") << QStringLiteral("File2=") + P + QStringLiteral("_driver.c")
              << QStringLiteral("File3=") + P + QStringLiteral("_resources.c");
    } else {
        const bool resources = g.Used().ContainsAny({1, 3, 5, 7, 11});
        lines << (resources ? QStringLiteral("Count=5") : QStringLiteral("Count=4"));
        int n = 0;
        // "_resources" stands last, so leaving it out keeps File0 to File3 numbered without a gap
        // and in step with Count.
        for (const char* suffix : {"_main", "_objects", "_driver", "_events_code", "_resources"})
            if (n < 4 || resources)
                lines << QStringLiteral("File%1=").arg(n++) + P + QLatin1String(suffix) + ext;
    }
    lines << "[BINARIES]" << "Count=0" << "[IMAGES]" << "Count=0" << "[OPENED_FILES]" << "Count=2"
          << QStringLiteral("File0=") + P + QStringLiteral("_main") + ext << QStringLiteral("File1=") + P + QStringLiteral("_events_code") + ext
          << "[EEPROM]" << "Count=0" << "[ACTIVE_COMMENTS_FILES]" << "Count=0" << "[OTHER_FILES]" << "Count=0"
          << "[SEARCH_PATH]" << "Count=0" << "[HEADER_PATH]" << "Count=0" << "[HEADERS]";
    if (d.C())
        lines << "Count=2" << QStringLiteral("File0=") + P + QStringLiteral("_objects.h") << QStringLiteral("File1=") + P + QStringLiteral("_resources.h");
    else
        lines << "Count=0";
    lines << "[PLDS]" << "Count=0" << "[Useses]";
    // The merge fills the "[Useses]" heading added just before, so no other line may come between
    // them.
    MergeCompilerLibraries(g, flags, lines, false);
    lines << "[EXPANDED NODES]" << "Node1=Sources" << "Node2=Header Files" << "Node3=Output Files" << "Count=3";
    if (g.Architecture == 7)
        lines << "[PROGRAMMER_OPTIONS]" << "Value=SWD";
    return lines;
}

} // namespace

unsigned ComputeCompilerLibraries(const TClassicGen& g)
{
    const TEmitEnv& env = g.Env;
    unsigned flags = 0;
    if (g.Used().Contains(23))
        flags |= Flag(14) | Flag(15);
    // One display library set is chosen, the 16-bit test first. With a 16-bit display, the
    // resistive panel, static screens and nothing else, the mask ends as 64 + 1 + 8 = 73.
    if (Uses16BitTFTLibrary(env))
        flags |= Flag(6);
    else if (env.Settings.ControllerKind() == 20)
        flags |= Flag(17);
    else
        flags |= Flag(5);
    // The touch library of the chosen controller, when its panel is enabled. A deliberate deviation: the
    // controller's own box decides (EnableTPCheckBox_STMPE610, EnableTPCheckBox_TIVA, EnableTPCheckBox for the
    // resistive panel), as it does for the touch code the driver holds; the resistive panel's EnableTPCheckBox
    // deciding for all three would list a library the code does not use, or leave out one it calls.
    if (TouchPanelEnabled(env))
        switch (env.Settings.TouchControllerKind()) {
        case 2: flags |= Flag(1); break;
        case 3: flags |= Flag(16); break;
        default: flags |= Flag(0); break;
        }
    if (env.Gen.HasStaticScreens)
        flags |= Flag(3);
    if (FieldChecked(env, QStringLiteral("BinaryRB")))
        flags |= Flag(4);
    // This flag alone adds nothing: the merge skips row 12 unless flag 4 is set too.
    if (env.Settings.DeviceCB.Text().contains(QLatin1String("P24")) || IsPinSelectBoard(env, env.Settings.BoardCB.Text()))
        flags |= Flag(12);
    if (env.Settings.IsSpiController())
        flags |= Flag(2);
    return flags;
}

bool MergeCompilerLibraries(const TClassicGen& g, unsigned flags, QStringList& lines, bool existing)
{
    TLibraryList libs;
    libs.Existing = existing;
    if (existing)
        libs.Read(lines);
    for (const TFlagLibraries& f : FlagLibraries) {
        if (!(flags & Flag(f.Flag)))
            continue;
        // ComputeCompilerLibraries never sets 5 and 6 together; should a mask hold both, row 5
        // wins.
        if (f.Flag == 6 && (flags & Flag(5)))
            continue;
        if (f.Flag == 12 && !(flags & Flag(4)))
            continue;
        for (const char* library : f.Libraries) {
            const QString name = QLatin1String(library);
            // Of the ten names in row 4, architecture 7 drops SDHost, 8 drops SDIO and the others
            // drop both.
            if ((name == QLatin1String("SDIO") && g.Architecture != 7) || (name == QLatin1String("SDHost") && g.Architecture != 8))
                continue;
            AddLibraryOnce(g.Env, libs, name);
        }
    }
    // Works on lines directly and does not count in the result, so the caller has to compare the
    // whole text to notice it.
    SetProgrammerOption(lines, g.Architecture);
    if (existing) {
        if (libs.Changed)
            libs.RewriteSection(lines);
        return libs.Changed;
    }
    libs.AppendSection(lines);
    return false;
}

void WriteCompilerProject(TClassicGen& g)
{
    if (!g.Env.Gen.Output)
        return;
    const unsigned flags = ComputeCompilerLibraries(g);
    const QString path = ProjectFilePath(g);
    TLineFile out(path);
    if (QFileInfo::exists(path)) {
        QStringList lines;
        if (!ReadTextFileLines(path, lines))
            throw TGenerationError(QStringLiteral("Cannot read the file \"%1\".").arg(path));
        const QStringList before = lines;
        bool changed = UpdateDevice(g, lines);
        // The merge stands left of the "||", since after a changed device the short circuit would
        // otherwise skip it.
        changed = MergeCompilerLibraries(g, flags, lines, true) || changed;
        // Also true when only the device or clock line changed.
        g.Report.LibrariesChanged = changed;
        // Unchanged settings leave the file as it is; the programmer option alone is saved quietly.
        if (lines == before)
            return;
        out.Append(lines);
    } else {
        out.Append(NewProjectText(g, flags));
    }
    out.Commit(*g.Env.Gen.Output);
}

void WriteClassicDeviceConfigFile(TClassicGen& g) { WriteDeviceConfigFile(g.Env); }
