/*
 * Picks a fixed template of configuration words from the device name and, for some devices, the
 * board, the SSD1963 backlight or the clock, and renders it as XML lines. DeviceConfigLines does
 * the choice and the rendering without touching any file. WriteDeviceConfigFile calls it after
 * checking that output is wanted, and commits the lines to the generation's output set. An empty
 * list is the signal between the two that no template applies.
 */
#include "emit/DeviceConfig.h"

#include "emit/BoardQuirks.h"
#include "emit/CompilerProject.h"
#include "emit/EmitEnv.h"
#include "emit/LineFile.h"
#include "emit/OutputSet.h"
#include "platform/Settings.h"
#include "project_settings/GenerationContext.h"
#include "project_settings/ProjectSettings.h"

QStringList DeviceConfigLines(const TEmitEnv& env)
{
    struct TTemplate {
        const char* Name;
        const char* Values;
        int Extra; // 0 none, 1 the data-size element, 2 both elements
    };
    // Values holds "address:value" words parted by exactly one space. The count and numbering in
    // the XML come from splitting this text, so a doubled space would add an empty entry. An
    // address may occur more than once, as $400FE060 does for STM32F107VC; the entries are written
    // in the order given here, repeats included.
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
    // The names compared below are upper case, so the device text is raised to match them whatever
    // case the settings hold.
    const QString device = env.Settings.DeviceCB.Text().toUpper();
    const QString board = env.Settings.BoardCB.Text();
    const TBoardQuirks& quirks = env.Quirks ? *env.Quirks : TBoardQuirks::Program();
    const bool backlight = UsesSSD1963Backlight(env);
    const QString clock = env.Settings.deviceClock.Text();
    const TTemplate* t = nullptr;
    int indent = 0;
    // Compares the whole device name, so at most one name can match and the order of the tests
    // below does not matter. Where a test also asks for the backlight or a clock, a device that
    // fails that part ends up with no template.
    auto is = [&](const char* name) { return device == QLatin1String(name); };
    if (is("P18F87J50")) t = &P18F87J50;
    else if (is("P24FJ256GB110")) t = &P24FJ256GB110;
    else if (is("P33FJ128GP710")) t = &P33FJ128GP710;
    else if (is("P32MX460F512L")) {
        t = &P32MX460;
        // Shifts just the COUNT and VALUE lines: COUNT stands after 6 spaces for the named board
        // and after 8 for any other.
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
    // The clock is compared as text, so "80000000" matches but the same number written with
    // separators would not.
    if (!t)
        return {};
    // For LM3S9B95 this gives two entries, hence COUNT 2 with VALUE0 and VALUE1, and the first VAL
    // is "$400FE060:$1C03B90" whole, address included.
    const QStringList values = QString::fromLatin1(t->Values).split(u' ');
    const QString pad(indent, u' ');
    // DEVICE_NAME comes from the template, not from the settings, so the two can differ:
    // LM4F120H5QR is written as TM4C1233H6PM, and TM4C123GH6PGE gets the suffix _CFG.
    QStringList lines{QStringLiteral("<?xml version=\"1.0\"?>"), "<MCU_DEVICE_FLAGS>", "  <DEVICE>",
                      QStringLiteral("    <DEVICE_NAME>") + QLatin1String(t->Name) + QStringLiteral("</DEVICE_NAME>"), "    <VALUE>",
                      pad + QStringLiteral("      <COUNT>%1</COUNT>").arg(values.size())};
    for (int i = 0; i < values.size(); ++i)
        lines << pad + QStringLiteral("      <VALUE%1>").arg(i) << pad + QStringLiteral("        <VAL>") + values[i] + QStringLiteral("</VAL>")
              << pad + QStringLiteral("      </VALUE%1>").arg(i);
    lines << "    </VALUE>" << "  </DEVICE>";
    // The two tests build on each other: Extra 2 writes the stack element and then the data-size
    // element, Extra 1 the data-size element alone, and 0 neither.
    if (t->Extra == 2)
        lines << "  <STACK_ALLOCATION>0</STACK_ALLOCATION>";
    if (t->Extra >= 1)
        lines << "  <DATA_TYPE_SIZE>0</DATA_TYPE_SIZE>";
    lines << "</MCU_DEVICE_FLAGS>";
    return lines;
}

void WriteDeviceConfigFile(const TEmitEnv& env)
{
    if (!env.Gen.Output || !ProgramSettings().GetGenerateConfigFile())
        return;
    const QStringList lines = DeviceConfigLines(env);
    // Leaves before a TLineFile is made, so a device without a template puts no empty file into
    // the output set.
    if (lines.isEmpty())
        return;
    // The path is joined without adding a separator, so OutputFolder must already end with one.
    TLineFile out(env.Context.OutputFolder + env.Context.ProjectName + QStringLiteral(".cfg"));
    out.Append(lines);
    out.Commit(*env.Gen.Output);
}
