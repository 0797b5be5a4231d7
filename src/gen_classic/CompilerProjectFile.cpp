#include "gen_classic/CompilerProjectFile.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"

#include "emit/BoardQuirks.h"
#include "emit/CompilerProject.h"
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
    int Flag;
    std::vector<const char*> Libraries;
};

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
    const QString values[] = {g.Env.Settings.DeviceCB.Text(), g.Env.Settings.deviceClock.Text()};
    for (int i = 0; i < 2; ++i) {
        const int row = at + 1 + i;
        if (row >= lines.size()) {
            lines << QString();
            changed = true;
        }
        QString& line = lines[row];
        if (ValueOf(line).compare(values[i], Qt::CaseInsensitive) != 0) {
            const qsizetype eq = line.indexOf(u'=');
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
    const QString ext = d.Pick(".c", ".kpas", ".kbas");
    QStringList lines{"[DEVICE]", QStringLiteral("Name=") + g.Env.Settings.DeviceCB.Text(),
                      QStringLiteral("Clock=") + g.Env.Settings.deviceClock.Text(), "[MEMORY_MODEL]", "Value=0", "[BUILD_TYPE]",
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
    if (Uses16BitTFTLibrary(env))
        flags |= Flag(6);
    else if (env.Settings.ControllerKind() == 20)
        flags |= Flag(17);
    else
        flags |= Flag(5);
    // The touch library of the chosen controller, when its panel is enabled.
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
        if (f.Flag == 6 && (flags & Flag(5)))
            continue;
        if (f.Flag == 12 && !(flags & Flag(4)))
            continue;
        for (const char* library : f.Libraries) {
            const QString name = QLatin1String(library);
            if ((name == QLatin1String("SDIO") && g.Architecture != 7) || (name == QLatin1String("SDHost") && g.Architecture != 8))
                continue;
            AddLibraryOnce(g.Env, libs, name);
        }
    }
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
    if (g.D.Language < 1 || g.D.Language > 3 || !g.Env.Gen.Output)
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
        changed = MergeCompilerLibraries(g, flags, lines, true) || changed;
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

QStringList DeviceConfigLines(const TClassicGen& g)
{
    struct TTemplate {
        const char* Name;
        const char* Values;
        int Extra; // 0 none, 1 the data-size element, 2 both elements
    };
    static const TTemplate P18F87J50{"P18F87J50", "$01FFF8:$00AC $01FFF9:$00F7 $01FFFA:$00C5 $01FFFB:$00FF $01FFFC:$00F8 $01FFFD:$00FF", 0},
        P24FJ256GB110{"P24FJ256GB110", "$02ABFA:$FFFF $02ABFC:$93A5 $02ABFE:$3E7F", 0},
        P33FJ128GP710{"P33FJ128GP710",
                      "$F80000:$00CF $F80002:$00CF $F80004:$0007 $F80006:$0023 $F80008:$0085 $F8000A:$005F $F8000C:$00E7 $F8000E:$00C3", 0},
        P32MX460{"P32MX460F512L", "$1FC02FF0:$0000 $1FC02FF4:$0151 $1FC02FF8:$14C103 $1FC02FFC:$110FF003", 0},
        P32MX795A{"P32MX795F512L", "$1FC02FF0:$7070000 $1FC02FF4:$0353 $1FC02FF8:$B1683 $1FC02FFC:$110FF007", 0},
        P32MX795B{"P32MX795F512L", "$1FC02FF0:$40070000 $1FC02FF4:$0353 $1FC02FF8:$14C503 $1FC02FFC:$110FF00F", 0},
        P32MX795C{"P32MX795F512L", "$1FC02FF0:$C7070000 $1FC02FF4:$0151 $1FC02FF8:$14C503 $1FC02FFC:$110FF00F", 0},
        P33FJ256GP710A{"P33FJ256GP710A",
                       "$F80000:$00CF $F80002:$00CF $F80004:$0007 $F80006:$00A3 $F80008:$0085 $F8000A:$007F $F8000C:$00E7 $F8000E:$00C1", 0},
        LM3S9B95{"LM3S9B95", "$400FE060:$1C03B90 $400FE070:$C1004000", 0},
        STM32F107VC{"STM32F107VC", "$400FE060:$5010081 $400FE070:$1D8402 $400FE060:$10644", 0},
        STM32F207VG{"STM32F207VG", "$400FE060:$1000081 $400FE070:$5001E08 $400FE070:$9402 $400FE070:$0003 $40023C00:$0000", 0},
        STM32F415RG{"STM32F415RG", "$400FE060:$1010080 $400FE070:$540348C $400FE070:$609402 $400FE070:$0003 $40023C00:$0000", 2},
        STM32F407VG{"STM32F407VG", "$400FE060:$1000081 $400FE070:$600348C $400FE070:$9402 $400FE070:$0003 $40023C00:$0000", 2},
        P33EP512MU810{"P33EP512MU810",
                      "$F80004:$0003 $F80006:$0083 $F80008:$0085 $F8000A:$007F $F8000C:$001F $F8000E:$00D7 $F80010:$0003", 0},
        P24EP512GU810{"P24EP512GU810",
                      "$F80004:$0003 $F80006:$0003 $F80008:$0085 $F8000A:$005F $F8000C:$001F $F8000E:$00D7 $F80010:$0003", 0},
        LM4F232H5QD{"LM4F232H5QD", "$400FE060:$7C03D40 $400FE070:$C1000000", 1},
        TM4C123GH6PGE{"TM4C123GH6PGE_CFG", "$400FE060:$7C03D40 $400FE070:$C1000000", 1},
        TM4C1233H6PM{"TM4C1233H6PM", "$400FE060:$3D40 $400FE070:$C1000000", 1},
        STM32F407ZG{"STM32F407ZG", "$400FE060:$1010080 $400FE070:$6403010 $400FE070:$C5609402 $400FE070:$0003 $40023C00:$0000", 2},
        TM4C129XNCZAD{"TM4C129XNCZAD", "$400FE0B0:$33300004 $400FE07C:$0011 $400FE160:$800018 $400FE164:$0000", 1},
        TM4C123GH6PZ{"TM4C123GH6PZ", "$400FE060:$1C03D50 $400FE070:$C1000000", 1},
        P18F87K22{"P18F87K22",
                  "$300000:$0015 $300001:$0013 $300002:$007F $300003:$007C $300004:$00F9 $300005:$008B $300006:$0091 "
                  "$300008:$00FF $300009:$00C0 $30000A:$00FF $30000B:$00E0 $30000C:$00FF $30000D:$0040",
                  0};
    const TEmitEnv& env = g.Env;
    const QString device = env.Settings.DeviceCB.Text().toUpper();
    const QString board = env.Settings.BoardCB.Text();
    const TBoardQuirks& quirks = env.Quirks ? *env.Quirks : TBoardQuirks::Program();
    const bool backlight = UsesSSD1963Backlight(env);
    const QString clock = env.Settings.deviceClock.Text();
    const TTemplate* t = nullptr;
    int indent = 0;
    auto is = [&](const char* name) { return device == QLatin1String(name); };
    if (is("P18F87J50")) t = &P18F87J50;
    else if (is("P24FJ256GB110")) t = &P24FJ256GB110;
    else if (is("P33FJ128GP710")) t = &P33FJ128GP710;
    else if (is("P32MX460F512L")) {
        t = &P32MX460;
        indent = quirks.HasName(QLatin1String(TBoardQuirks::Pic32Mx460ConfigBoardName), board, Qt::CaseInsensitive) ? 0 : 2;
    } else if (is("P32MX795F512L"))
        t = quirks.HasName(QLatin1String(TBoardQuirks::Pic32Mx795ConfigBoardName), board, Qt::CaseInsensitive) ? &P32MX795A
            : backlight                                                                                         ? &P32MX795B
                                                                                                                : &P32MX795C;
    else if (is("P33FJ256GP710A")) t = &P33FJ256GP710A;
    else if (is("LM3S9B95")) t = &LM3S9B95;
    else if (is("STM32F107VC")) t = &STM32F107VC;
    else if (is("STM32F207VG")) t = &STM32F207VG;
    else if (is("STM32F415RG")) t = &STM32F415RG;
    else if (is("STM32F407VG")) t = &STM32F407VG;
    else if (is("P33EP512MU810")) t = &P33EP512MU810;
    else if (is("P24EP512GU810")) t = &P24EP512GU810;
    else if (is("LM4F232H5QD") && backlight) t = &LM4F232H5QD;
    else if (is("TM4C123GH6PGE") && backlight) t = &TM4C123GH6PGE;
    else if (is("LM4F120H5QR") || is("TM4C1233H6PM")) t = &TM4C1233H6PM;
    else if (is("STM32F407ZG") && backlight) t = &STM32F407ZG;
    else if (is("TM4C129XNCZAD") && clock == QLatin1String("120000000")) t = &TM4C129XNCZAD;
    else if (is("TM4C123GH6PZ") && clock == QLatin1String("80000000")) t = &TM4C123GH6PZ;
    if (is("P18F87K22"))
        t = &P18F87K22;
    if (!t)
        return {};
    const QStringList values = QString::fromLatin1(t->Values).split(u' ');
    const QString pad(indent, u' ');
    QStringList lines{QStringLiteral("<?xml version=\"1.0\"?>"), "<MCU_DEVICE_FLAGS>", "  <DEVICE>",
                      QStringLiteral("    <DEVICE_NAME>") + QLatin1String(t->Name) + QStringLiteral("</DEVICE_NAME>"), "    <VALUE>",
                      pad + QStringLiteral("      <COUNT>%1</COUNT>").arg(values.size())};
    for (int i = 0; i < values.size(); ++i)
        lines << pad + QStringLiteral("      <VALUE%1>").arg(i) << pad + QStringLiteral("        <VAL>") + values[i] + QStringLiteral("</VAL>")
              << pad + QStringLiteral("      </VALUE%1>").arg(i);
    lines << "    </VALUE>" << "  </DEVICE>";
    if (t->Extra == 2)
        lines << "  <STACK_ALLOCATION>0</STACK_ALLOCATION>";
    if (t->Extra >= 1)
        lines << "  <DATA_TYPE_SIZE>0</DATA_TYPE_SIZE>";
    lines << "</MCU_DEVICE_FLAGS>";
    return lines;
}

void WriteDeviceConfigFile(TClassicGen& g)
{
    if (!g.Env.Gen.Output || !ProgramSettings().GetGenerateConfigFile())
        return;
    const QStringList lines = DeviceConfigLines(g);
    if (lines.isEmpty())
        return;
    TLineFile out(g.Env.Context.OutputFolder + g.ProjectName() + QStringLiteral(".cfg"));
    out.Append(lines);
    out.Commit(*g.Env.Gen.Output);
}
