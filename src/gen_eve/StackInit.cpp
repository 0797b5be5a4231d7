/*
 * Emits InitLMDKStack, the start-up routine of a generated EVE program, in C, Basic or Pascal. Its
 * steps run in a fixed order: microcontroller and SPI, dynamic objects, library and clock,
 * configuration records, touch and calibration, external memory, globals and finally the start
 * screen. Project settings and the controller kind decide which steps appear. Locals declares the
 * storage that Record later uses to hand over configuration records, so the two must agree on
 * which records are wanted.
 */
#include "gen_eve/StackInit.h"

#include "gen_eve/RunTimeLines.h"

#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"

namespace {

// C puts this text straight into the calibration call; Basic and Pascal declare it as calText and
// pass its address.
const char* const CalibrationText = "Touch blinking point on the screen!";

// A field missing from the form counts as an empty memo, so the step that depends on it is left
// out.
QStringList Memo(const TCodeGeneratorAbstract& gen, const char* name)
{
    const TSettingsField* f = gen.Env.Settings.Form.Find(QLatin1String(name));
    return f ? f->Lines() : QStringList();
}

// The first start screen in project order.
const TScreenSnapshot& StartScreen(const TCodeGeneratorAbstract& gen)
{
    for (const TScreenSnapshot& s : gen.FSnapshot.Screens)
        if (s.StartScreen)
            return s;
    // Emit asks for the start screen before it writes its first line, so this error leaves no
    // half-written routine behind.
    throw TGenerationError(QStringLiteral("No screen is the start screen. Set the start screen in the screen inspector, "
                                          "then generate again."));
}

// Holds the settings that several steps share. EmitInitStack fills it by position, so a change in
// the order of the fields must be made there too.
struct TStackInit {
    TCodeGeneratorAbstract& Gen;
    TRunTimeLines W;
    const TEveDialect& D;
    QString P;
    bool Wide;     // 32-bit architecture: records passed by address
    bool Touch;    // the touch panel is enabled
    bool Resistive; // FT800 or FT810
    bool Preset;

    QString I() const { return QStringLiteral("  "); }

    // One configuration record handed to the library: by address on 32-bit, else through the RAM copy.
    void Record(const char* name, const char* member, const char* constant)
    {
        // With prefix X, the PWM record on a 32-bit C target gives
        // X_PWM_SetConfig(&LMDK_X_CONFIG_PWM). On a smaller one it gives cfg.PWM =
        // LMDK_X_CONFIG_PWM followed by X_PWM_SetConfig(&cfg.PWM). All records share that RAM, so
        // each must be handed over before the next is copied in.
        const QString n = QLatin1String(name), cfg = QStringLiteral("LMDK_") + P + QStringLiteral("_CONFIG_") + QLatin1String(constant);
        const QString set = I() + P + u'_' + n + QStringLiteral("_SetConfig(");
        const QString end = D.StatementEnd();
        if (Wide) {
            W << set + D.AddrOf() + cfg + u')' + end;
        } else if (D.C()) {
            W << I() + QStringLiteral("cfg.") + QLatin1String(member) + QStringLiteral(" = ") + cfg + u';';
            W << set + QStringLiteral("&cfg.") + QLatin1String(member) + QStringLiteral(");");
        } else {
            // The byte buffer is viewed as the wanted record through a pointer type that Locals
            // declares, such as TXPWMPtr.
            const QString ptr = u'T' + P + n + QStringLiteral("Ptr(@cfgBuff)");
            W << I() + ptr + QStringLiteral("^ ") + D.Assign() + u' ' + cfg + end;
            W << set + ptr + u')' + end;
        }
    }

    // C: the union of the records; Basic and Pascal: the record pointer types, the buffer and the message.
    void Locals()
    {
        struct TRec {
            const char* Name;
            bool Wanted;
        };
        // The touch conditions repeat those in Emit. If they differed, Record would name a union
        // member or pointer type that was never declared.
        const TRec recs[] = {{"PWM", true},     {"GPIO", true},    {"Audio", true},     {"Sound", true},
                             {"Touch", Touch && Resistive}, {"Display", true}, {"Interrupt", true},
                             {"TouchTransform", Touch && Preset}};
        if (D.C()) {
            // Passing constants by address needs no local copy. Basic and Pascal declare theirs on
            // 32-bit targets too, since only the C branch makes this test.
            if (Wide)
                return;
            W << I() + QStringLiteral("union {");
            for (const TRec& r : recs) {
                if (!r.Wanted)
                    continue;
                const QString n = QLatin1String(r.Name);
                // The member is called TTransform, the name Emit passes to Record, while its type
                // keeps the full name.
                const QString member = n == QLatin1String("TouchTransform") ? QStringLiteral("TouchTransform TTransform;")
                                                                            : PadRight(n, 9) + u' ' + n + u';';
                W << I() + QStringLiteral("  T") + P + member;
            }
            W << I() + QStringLiteral("} cfg;");
            W.Empty();
            return;
        }
        const int width = QStringLiteral("T%1TouchTransformPtr").arg(P).size();
        bool first = true;
        for (const TRec& r : recs) {
            if (!r.Wanted)
                continue;
            const QString t = u'T' + P + QLatin1String(r.Name);
            if (D.Basic())
                W << I() + QStringLiteral("typedef ") + PadRight(t + QStringLiteral("Ptr"), width) + QStringLiteral(" as ^") + t;
            else
                W << (first ? QStringLiteral("type ") : QStringLiteral("     ")) + PadRight(t + QStringLiteral("Ptr"), width)
                         + QStringLiteral(" = ^") + t + u';';
            // In Pascal one word type opens the whole block, and later lines start with blanks of
            // the same length.
            first = false;
        }
        W.Empty();
        if (D.Basic()) {
            // The buffer has the size of the Display record and serves every record in turn, so no
            // record handed over may be larger than that one.
            W << QStringLiteral("dim   cfgBuff as byte[sizeof(T") + P + QStringLiteral("Display)]");
            W << QStringLiteral("const calText = \"") + QLatin1String(CalibrationText) + u'"';
            W.Empty();
        } else {
            W << QStringLiteral("var   cfgBuff: array[sizeof(T") + P + QStringLiteral("Display)] of byte;");
            W << QStringLiteral("const calText = '") + QLatin1String(CalibrationText) + QStringLiteral("';");
            // Pascal declarations must stand before begin, so it is written here and not with the
            // routine's heading.
            W << "begin";
        }
    }

    void Emit()
    {
        const TEmitEnv& env = Gen.Env;
        const TScreenSnapshot& start = StartScreen(Gen);
        const QString c = Gen.FComment + u' ', end = D.StatementEnd();
        const int controller = Gen.FControllerKind;
        W.Empty();
        W.Line({.C = "void InitLMDKStack() {", .Pascal = "procedure InitLMDKStack();", .Basic = "sub procedure InitLMDKStack()"});
        Locals();

        const QString spi = FieldText(env, QStringLiteral("SPI_No_FT800"));
        const QStringList mcu = Memo(Gen, "InitMCU_Memo");
        bool mcuStartsSpi = false;
        const QString spiInit = QStringLiteral("SPI") + spi + QStringLiteral("_Init");
        // Looks for SPI start-up in the user's own code, ignoring case. For module 1 a line with
        // SPI1_Init_Advanced counts as well, since it contains SPI1_Init.
        for (const QString& line : mcu)
            if (line.contains(spiInit, Qt::CaseInsensitive)) {
                mcuStartsSpi = true;
                break;
            }
        if (!mcu.isEmpty()) {
            W << I() + QStringLiteral("Init_MCU()") + end;
            W.Empty();
        }
        if (Gen.FExternalResources && !Memo(Gen, "InitCodeMEMO").isEmpty()) {
            W << I() + QStringLiteral("Init_Ext_Mem()") + end;
            W.Empty();
        }
        // SPI is initialised here only if the user's code does not do it, which avoids a second
        // start with default settings. If it does, the module is just made the active one, except
        // on architecture 8.
        if (!mcuStartsSpi)
            W << I() + spiInit + QStringLiteral("()") + end;
        else if (Gen.FArchitecture != 8)
            W << I() + QStringLiteral("SPI_Set_Active(") + D.Pick({.C = QString(), .Pascal = QStringLiteral("@"), .Basic = QStringLiteral("@")}) + QStringLiteral("SPI") + spi
                     + QStringLiteral("_Read, ") + D.Pick({.C = QString(), .Pascal = QStringLiteral("@"), .Basic = QStringLiteral("@")}) + QStringLiteral("SPI") + spi
                     + QStringLiteral("_Write)") + end;
        W.Empty();
        W << I() + c + QStringLiteral("Init all dynamic objects");
        // This comes before calibration because that call may read the width and height of the
        // start screen's record, which for a dynamic screen are first set here.
        W << I() + QStringLiteral("InitObjects()") + end;
        W.Empty();
        W << I() + c + QStringLiteral("Init ") + P + QStringLiteral(" controller core and library stack");
        W << I() + P + QStringLiteral("_Init()") + end;
        W.Empty();
        W << I() + P + QStringLiteral("_Core_ClockSource(_") + P + QStringLiteral("_CLK_SOURCE_")
                 + FieldText(env, QStringLiteral("Oscillator_FT800")) + u')' + end;
        // Kinds 18 and 19 take their frequency from the display record. The others choose a PLL
        // setting by exact text, so 48000000 gives 48MHz, and a value outside the three writes no
        // clock line.
        if (controller == 18 || controller == 19) {
            W << I() + P + QStringLiteral("_Core_SetFrequency(LMDK_") + P + QStringLiteral("_CONFIG_DISPLAY.Frequency)") + end;
        } else {
            const QString clock = FieldText(env, QStringLiteral("Clock_Frequency_FT800"));
            for (const char* mhz : {"48", "36", "24"})
                if (clock == QLatin1String(mhz) + QStringLiteral("000000"))
                    W << I() + P + QStringLiteral("_Core_ClockPLL(_") + P + QStringLiteral("_CLK_PLL_") + QLatin1String(mhz)
                             + QStringLiteral("MHz)") + end;
        }
        W.Empty();
        W << I() + c + QStringLiteral("Internal modules setup");
        const char* const records[][3] = {{"Display", "Display", "DISPLAY"}, {"Audio", "Audio", "AUDIO"},
                                          {"Sound", "Sound", "SOUND"},       {"Interrupt", "Interrupt", "INTERRUPT"},
                                          {"PWM", "PWM", "PWM"},             {"GPIO", "GPIO", "GPIO"}};
        for (const auto& r : records) {
            Record(r[0], r[1], r[2]);
            // The blank line after the last record is left to the touch block or to the end of the
            // setup.
            if (qstrcmp(r[0], "GPIO") != 0)
                W.Empty();
        }
        if (Touch) {
            W.Empty();
            // Controllers not marked resistive get a mode call instead of a touch record. The
            // operation mode is cut at the first " (", so a choice reading "Abc (note)"
            // contributes only Abc to the constant's name.
            if (!Resistive) {
                QString op = FieldText(env, QStringLiteral("Operation_Mode_FT800"));
                const int paren = op.indexOf(QStringLiteral(" ("));
                if (paren >= 0)
                    op.truncate(paren);
                W << I() + P + QStringLiteral("_Touch_Mode(_") + P + QStringLiteral("_TOUCH_SMPL_MODE_")
                         + FieldText(env, QStringLiteral("CTouch_Mode_FT800")) + QStringLiteral(", _") + P
                         + QStringLiteral("_TOUCH_OP_MODE_") + op + u')' + end;
            } else {
                Record("Touch", "Touch", "TOUCH");
            }
            if (Preset) {
                W.Empty();
                Record("TouchTransform", "TTransform", "TOUCHTRANSFORM");
            }
        }
        if (Touch && FieldChecked(env, QStringLiteral("Manual_RB_FT800"))) {
            W.Empty();
            QString call = I() + P + QStringLiteral("_Touch_Calibrate(_") + P + QStringLiteral("_FONT_ROBOTO_SIZE_10, ")
                           + D.Pick({.C = u'"' + QLatin1String(CalibrationText) + u'"', .Pascal = QStringLiteral(" @calText"), .Basic = QStringLiteral("@calText")});
            // Kinds 18 and 19 also take a text position. For a start screen 480 wide and 272 high
            // it is 240, 136, or 240, 68 when Portrait is not 0.
            if (controller == 18 || controller == 19)
                call += QStringLiteral(", ") + start.Name + QStringLiteral(".Width/2, ") + start.Name
                        + (start.Portrait != 0 ? QStringLiteral(".Height/4") : QStringLiteral(".Height/2"));
            W << call + u')' + end;
        }
        W.Empty();
        // The reader for external data is registered before the start screen is drawn, as that
        // screen may already need resources from external memory.
        if (Gen.FExternalResources && !Memo(Gen, "ReadCodeMEMO").isEmpty()) {
            W << I() + c + QStringLiteral("External memory setup");
            if (FieldChecked(env, QStringLiteral("Shared_SPI_Lines_FT800")))
                W << I() + P + QStringLiteral("_SPI_SharedWithExtMem()") + end;
            W << I() + P + QStringLiteral("_Register_GetExtData(") + D.AddrOf() + QStringLiteral("LMDK_GetExtData)") + end;
            W.Empty();
        }
        // In C the definitions carry these initial values, so only Basic and Pascal set them at
        // run time. It has to happen before DrawScreen makes a screen current.
        if (!D.C()) {
            W << I() + c + QStringLiteral("Init globals");
            W << I() + QStringLiteral("memset(@TouchS, 0, sizeof(TTouchStat))") + end;
            if (Gen.FHasStaticScreens) {
                W << I() + QStringLiteral("memset(@CurrentMyScreen, 0, sizeof(TMyScreen))") + end;
                W << I() + QStringLiteral("CurrentScreenID ") + D.Assign() + QStringLiteral(" 0xFFFF") + end;
            } else {
                W << I() + QStringLiteral("CurrentScreen ") + D.Assign() + QStringLiteral(" 0") + end;
            }
            W.Empty();
        }
        W << I() + c + QStringLiteral("Draw start screen");
        // The argument follows the parameter that DrawScreen is declared with: an identifier if
        // there are static screens, else the address of the record.
        if (Gen.FHasStaticScreens)
            W << I() + QStringLiteral("DrawScreen(") + start.Name + QStringLiteral("ScreenID)") + end;
        else
            W << I() + QStringLiteral("DrawScreen(") + D.AddrOf() + start.Name + u')' + end;
        W.Line({.C = "}", .Pascal = "end;", .Basic = "end sub"});
    }
};

} // namespace

// Kinds 16 and 18 are the ones treated as resistive. The helper keeps references to the generator
// and the file and lives only for this call.
void EmitInitStack(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    TStackInit s{gen, TRunTimeLines{gen, file}, gen.D, gen.FLibraryPrefix, gen.Is32BitArchitecture(),
                 FieldChecked(gen.Env, QStringLiteral("EnableTPCheckBox_FT800")),
                 gen.FControllerKind == 16 || gen.FControllerKind == 18, FieldChecked(gen.Env, QStringLiteral("Preset_RB_FT800"))};
    s.Emit();
}
