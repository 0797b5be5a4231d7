/*
 * Writes the hardware start of the generated program in the project's language. Code lines kept in
 * the settings come through Memo and are copied out; the rest is put together from the controller
 * kinds, the display size and the check boxes. WriteStartTP writes the entry routine, which calls
 * Init_MCU, Init_Ext_Mem and InitializeTouchPanel, so the conditions for writing such a call have
 * to stay in step with those for writing the code it reaches. WriteRoutineGroup puts the helper
 * routines ahead of InitializeTouchPanel for all three languages, and WriteCalibrate follows it.
 */
#include "gen_classic/StartUp.h"

#include "gen_classic/Calibration.h"
#include "gen_classic/ClassicGen.h"
#include "gen_classic/ControllerConfig.h"
#include "gen_classic/LineFile.h"

#include "emit/BoardQuirks.h"
#include "emit/CompilerProject.h"
#include "emit/ProjectSnapshot.h"
#include "emit/Resource.h"
#include "emit/TextHelpers.h"

#include <QFileInfo>

namespace {

// A field that the settings form does not have gives an empty list, the same as an empty field, so
// callers test only isEmpty() and leave the piece out in both cases.
QStringList Memo(const TClassicGen& g, const char* name)
{
    const TSettingsField* f = g.Env.Settings.Form.Find(QLatin1String(name));
    return f ? f->Lines() : QStringList();
}

// The single switch for external resources: the interface, the read and init code and the
// Set_Ext_Buffer call all ask it, so they appear or vanish together.
bool External(const TClassicGen& g)
{
    return FieldChecked(g.Env, QStringLiteral("BinaryRB"));
}

// "%FILE_NAME" in any case replaced by the name of this generation's external resource file.
QString WithFileName(const TClassicGen& g, QString line)
{
    // The full path is needed only to let ResourceFileName form the name; fileName() then drops
    // the folder, so the generated code holds no path of the user's machine.
    const QString file = QFileInfo(TResource::ResourceFileName(g.Env.Context.OutputFolder + g.ProjectName()
                                                               + QStringLiteral("_resources")))
                             .fileName();
    // The line is taken by value and changed in place, so the caller's list stays as it was. A
    // line without the marker comes back unchanged.
    return line.replace(QStringLiteral("%FILE_NAME"), file, Qt::CaseInsensitive);
}

// Guards the Init_ADC and TP_TFT_Init calls of the Pascal and Basic writer. The copied A/D code
// depends on the same two settings: WriteRoutineGroup tests the kind and WriteTouchAdcCode the
// check box.
bool ResistiveEnabled(const TClassicGen& g)
{
    return g.Env.Settings.TouchControllerKind() == 1 && FieldChecked(g.Env, QStringLiteral("EnableTPCheckBox"));
}

// The configuration routines, the copied code and the routines that InitializeTouchPanel calls.
void WriteRoutineGroup(TClassicGen& g, TLineFile& out)
{
    // These routines go out before InitializeTouchPanel because its body names them, and the
    // generated languages want a routine declared before it is used.
    WriteCustomControllerCode(g, out);
    if (g.Env.Settings.TouchControllerKind() == 1)
        WriteTouchAdcCode(g, out);
    WriteExtMemReadCode(g, out);
    if (g.Env.Settings.ControllerKind() == 20)
        WriteInternalControllerConfig(g, out);
    // The same test guards the TSC2006_Config() call in both InitializeTouchPanel writers; change
    // them together, or the call loses its routine.
    if (TouchPanelEnabled(g.Env) && g.Env.Settings.TouchControllerKind() == 3)
        WriteTSC2006Config(g, out);
}

// The display start: the board's own routine, the controller's, or the internal controller's configuration.
QString DisplayInit(const TClassicGen& g)
{
    // Returns the bare call without indentation or terminator, which the callers add. The tests
    // run from special to general, so their order decides the result.
    const TEmitEnv& env = g.Env;
    const QString size = QStringLiteral("(%1, %2)").arg(env.Context.DisplayWidth).arg(env.Context.DisplayHeight);
    const TBoardQuirks& quirks = env.Quirks ? *env.Quirks : TBoardQuirks::Program();
    // The board name is tested before the controller, so this board gets its own routine whatever
    // controller kind is set. Without quirks in the environment the program's built-in ones are
    // used.
    if (quirks.HasName(QLatin1String(TBoardQuirks::Hx8347dBoardName), env.Settings.BoardCB.Text(), Qt::CaseSensitive))
        return QStringLiteral("TFT_Init_HX8347D") + size;
    const int controller = env.Settings.ControllerKind();
    if (controller == 1)
        return QStringLiteral("TFT_Init") + size;
    // The internal controller's routine takes no size; WriteRoutineGroup writes its configuration
    // for the same kind 20.
    if (controller == 20)
        return QStringLiteral("TFTIntern_Config()");
    // Kind 10 has a special routine for one panel size only: the setting 800x480 with a display of
    // 800 by 480 gives TFT_Init_SSD1963_7Inch_800x480(800, 480). Its other sizes fall through to
    // the general name below.
    if (controller == 10 && env.Settings.SizeCB.Text().compare(QLatin1String("800x480"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("TFT_Init_SSD1963_7Inch_800x480") + size;
    return QStringLiteral("TFT_Init_") + env.Settings.FControllerName + size;
}

} // namespace

// Writes nothing, not even the framing comments, when resources are kept in code.
void WriteExtMemInterface(TClassicGen& g, TLineFile& out)
{
    if (!External(g))
        return;
    const bool basic = g.D.Basic();
    out << (basic ? QStringLiteral("' Extern memory interface") : QStringLiteral("// Extern memory interface"));
    // With a new enough compiler the lines that mention Ext_Data_Buffer are left out, since
    // WriteExtMemReadCode then uses f16_sector.fSect in its place. The two tests have to stay
    // alike, or the read code would name a buffer that is not declared.
    for (const QString& line : Memo(g, "GlobalDeclMEMO"))
        if (!(line.contains(QLatin1String("Ext_Data_Buffer")) && g.Env.Context.CompilerNewEnough))
            out << WithFileName(g, line);
    out << (basic ? QStringLiteral("' End of extern memory interface") : QStringLiteral("// End of extern memory interface"))
        << QString();
}

void WriteExtMemReadCode(TClassicGen& g, TLineFile& out)
{
    if (!External(g))
        return;
    out.Empty();
    // The loop variable is a copy because replace() changes the line in place. Lines without the
    // buffer name, and all lines for an older compiler, only get the file name filled in.
    for (QString line : Memo(g, "ReadCodeMEMO")) {
        if (line.contains(QLatin1String("Ext_Data_Buffer")) && g.Env.Context.CompilerNewEnough)
            out << line.replace(QStringLiteral("Ext_Data_Buffer"), QStringLiteral("f16_sector.fSect"), Qt::CaseInsensitive);
        else
            out << WithFileName(g, line);
    }
}

void WriteExtMemInitCode(TClassicGen& g, TLineFile& out)
{
    // WriteStartTP writes the Init_Ext_Mem() call under the same two conditions: external
    // resources and a non-empty memo.
    const QStringList lines = Memo(g, "InitCodeMEMO");
    if (!External(g) || lines.isEmpty())
        return;
    out.Empty();
    for (const QString& line : lines)
        out << WithFileName(g, line);
}

// Tests the check box but not the touch controller kind; WriteRoutineGroup tests for kind 1 before
// it calls here.
void WriteTouchAdcCode(TClassicGen& g, TLineFile& out)
{
    const QStringList lines = Memo(g, "ADC_CODE_Memo");
    if (!FieldChecked(g.Env, QStringLiteral("EnableTPCheckBox")) || lines.isEmpty())
        return;
    out.Empty();
    out.Append(lines);
}

void WriteInitMcuCode(TClassicGen& g, TLineFile& out)
{
    // An empty memo writes nothing, and WriteStartTP leaves out its Init_MCU() call by the same
    // test.
    const QStringList lines = Memo(g, "InitMCU_Memo");
    if (lines.isEmpty())
        return;
    out.Empty();
    out.Append(lines);
}

void WriteCustomControllerCode(TClassicGen& g, TLineFile& out)
{
    if (!IsSetActiveChecked(g.Env))
        return;
    out.Empty();
    // The memos are written in this fixed order, the additional code first, so that the three
    // access routines after it can use what it declares. InitializeTouchPanel hands Set_Index,
    // Write_Command and Write_Data to Set_Active when the same IsSetActiveChecked test holds.
    for (const char* memo : {"AdditionalCode_Memo", "SetIndex_Memo", "WriteCommand_Memo", "WriteData_Memo"}) {
        out.Append(Memo(g, memo));
        out.Empty();
    }
}

void WriteInitializeTouchPanel(TClassicGen& g, TLineFile& out)
{
    // C projects leave here, which is why the C entries of the Pick calls below are empty;
    // WriteInitializeTouchPanelC does their work.
    const TClassicDialect& d = g.D;
    if (!d.Pascal() && !d.Basic())
        return;
    const TEmitEnv& env = g.Env;
    const QString ind = d.Pick({.C = "", .Pascal = "    ", .Basic = "  "});
    const QString end = d.End();
    const QString& P = g.DisplayLibPrefix;
    out.Empty();
    WriteRoutineGroup(g, out);
    if (d.Pascal())
        out << QStringLiteral("procedure InitializeTouchPanel(); // static") << QStringLiteral("  begin");
    else
        out << QStringLiteral("sub procedure InitializeTouchPanel() ' static");
    if (ResistiveEnabled(g))
        out << ind + QStringLiteral("Init_ADC()") + end;
    if (Uses16BitDataPort(env) && !UsesSSD1963Backlight(env))
        out << ind + QStringLiteral("TFT_DataPort_Direction") + d.Pick({.C = "", .Pascal = " := ", .Basic = " = "}) + u'0' + end;
    // The user's access routines are registered before the display start on the next step, because
    // that start already sends commands to the controller.
    if (IsSetActiveChecked(env))
        out << ind + P + QStringLiteral("Set_Active(@Set_Index, @Write_Command, @Write_Data)") + end;
    out << ind + DisplayInit(g) + end;
    // Comes after the display start, since it is a command to the controller that has just been
    // started.
    if (UsesSSD1963Backlight(env))
        out << ind + P + QStringLiteral("Set_DBC_SSD1963(255)") + end;
    if (TouchPanelEnabled(env) && env.Settings.TouchControllerKind() == 3)
        out << ind + QStringLiteral("TSC2006_Config()") + end;
    if (External(g))
        out << ind + P + QStringLiteral("Set_Ext_Buffer(@TFT_Get_Data)") + end;
    out.Empty();
    // The X and Y channel numbers come from the settings and the threshold is passed by its name,
    // ADC_THRESHOLD. The runs of 34 and 28 blanks only line up the trailing comments.
    if (ResistiveEnabled(g)) {
        const QString comment = d.Pick({.C = "", .Pascal = "//", .Basic = "'"});
        out << ind + QStringLiteral("TP_TFT_Init(%1, %2, ").arg(env.Context.DisplayWidth).arg(env.Context.DisplayHeight)
                   + SettingText(g, QStringLiteral("READ_X_CH_NO"), true) + QStringLiteral(", ") + SettingText(g, QStringLiteral("READ_Y_CH_NO"), true) + u')' + end
                   + QString(34, u' ') + comment + QStringLiteral(" Initialize touch panel")
            << ind + QStringLiteral("TP_TFT_Set_ADC_Threshold(ADC_THRESHOLD)") + end + QString(28, u' ') + comment
                   + QStringLiteral(" Set touch panel ADC threshold");
    }
    // The state Check_TP starts from: pen up, no pressed object. The type is -1 because 0 is a
    // real code, that of a button, and would select a repaint case.
    const QString assign = d.Pick({.C = "", .Pascal = " := ", .Basic = " = "});
    out << QString() << ind + QStringLiteral("PenDown") + assign + u'0' + end
        << ind + QStringLiteral("PressedObject") + assign + u'0' + end
        << ind + QStringLiteral("PressedObjectType") + assign + QStringLiteral("-1") + end;
    out << d.Pick({.C = "", .Pascal = "  end;", .Basic = "end sub"}) << QString();
    WriteCalibrate(g, out);
}

void WriteInitializeTouchPanelC(TClassicGen& g, TLineFile& out)
{
    // The counterpart of WriteInitializeTouchPanel, with the same order of steps except that the
    // SSD1963 backlight call follows Set_Ext_Buffer. Pascal and Basic projects get nothing from
    // it.
    if (!g.D.C())
        return;
    const TEmitEnv& env = g.Env;
    const QString& P = g.DisplayLibPrefix;
    WriteRoutineGroup(g, out);
    out << QStringLiteral("static void InitializeTouchPanel() {");
    if (Uses16BitDataPort(env) && !UsesSSD1963Backlight(env))
        out << QStringLiteral("  TFT_DataPort_Direction = 0;");
    if (ResistiveEnabled(g))
        out << QStringLiteral("  Init_ADC();");
    if (IsSetActiveChecked(env))
        out << QStringLiteral("  ") + P + QStringLiteral("Set_Active(Set_Index, Write_Command, Write_Data);");
    out << QStringLiteral("  ") + DisplayInit(g) + u';';
    if (TouchPanelEnabled(env) && env.Settings.TouchControllerKind() == 3)
        out << QStringLiteral("  TSC2006_Config();");
    if (External(g))
        out << QStringLiteral("  ") + P + QStringLiteral("Set_Ext_Buffer(TFT_Get_Data);");
    out.Empty();
    if (UsesSSD1963Backlight(env))
        out << QStringLiteral("  ") + P + QStringLiteral("Set_DBC_SSD1963(255);");
    // In C the touch variables are set only with the touch check box on, and TP_TFT_Init is added
    // for controller kind 1 alone.
    if (FieldChecked(env, QStringLiteral("EnableTPCheckBox"))) {
        if (env.Settings.TouchControllerKind() == 1)
            out << QStringLiteral("  TP_TFT_Init(%1, %2, ").arg(env.Context.DisplayWidth).arg(env.Context.DisplayHeight)
                       + SettingText(g, QStringLiteral("READ_X_CH_NO"), true) + QStringLiteral(", ") + SettingText(g, QStringLiteral("READ_Y_CH_NO"), true) + QStringLiteral(");")
                       + QString(34, u' ') + QStringLiteral("// Initialize touch panel")
                << QStringLiteral("  TP_TFT_Set_ADC_Threshold(ADC_THRESHOLD);") + QString(30, u' ')
                       + QStringLiteral("// Set touch panel ADC threshold");
        out << QString() << QStringLiteral("  PenDown = 0;") << QStringLiteral("  PressedObject = 0;")
            << QStringLiteral("  PressedObjectType = -1;");
    }
    out << QStringLiteral("}");
    WriteCalibrate(g, out);
}

void WriteStartTP(TClassicGen& g, TLineFile& out)
{
    // The generated order matters: MCU and external memory first, then display and touch hardware,
    // then calibration, then the objects, and the start screen last, since drawing it needs all of
    // the others.
    const TClassicDialect& d = g.D;
    const TEmitEnv& env = g.Env;
    const int touch = env.Settings.TouchControllerKind();
    const bool preset = TouchPresetSelected(env);
    const QString ind = d.Pick({.C = "  ", .Pascal = "    ", .Basic = "  "});
    const QString end = d.End();
    const QString assign = d.Pick({.C = " = ", .Pascal = " := ", .Basic = " = "});
    out << QString() << d.Pick({.C = "void Start_TP() {", .Pascal = "procedure Start_TP();", .Basic = "sub procedure Start_TP() "});
    // Only the STMPE610 takes its calibration as a record, so the local variable is declared for
    // that case alone. It has to come before Pascal's begin.
    if (touch == 2 && preset)
        out << d.Pick({.C = "TTPConstants TPConstsStruct;", .Pascal = "var TPConstsStruct : TTPConstants;", .Basic = "dim TPConstsStruct as TTPConstants"});
    if (d.Pascal())
        out << QStringLiteral("  begin");
    if (!Memo(g, "InitMCU_Memo").isEmpty())
        out << ind + QStringLiteral("Init_MCU()") + end << QString();
    if (External(g) && !Memo(g, "InitCodeMEMO").isEmpty())
        out << ind + QStringLiteral("Init_Ext_Mem()") + end << QString();
    out << ind + QStringLiteral("InitializeTouchPanel()") + end;
    if (TouchPanelEnabled(env)) {
        // When the configuration of the STMPE610 fails, the generated program stays in an endless
        // loop and never reaches the drawing of a screen.
        if (touch == 2) {
            if (d.C())
                out << QStringLiteral("  if (STMPE610_Config() == STMPE610_OK) {") << QStringLiteral("  } else {")
                    << QStringLiteral("    while(1);") << QStringLiteral("  }");
            else if (d.Pascal())
                out << QStringLiteral("    if (STMPE610_Config() = STMPE610_OK) then") << QStringLiteral("      begin")
                    << QStringLiteral("      end") << QStringLiteral("    else") << QStringLiteral("      while (TRUE) do ;");
            else
                out << QStringLiteral("  if (STMPE610_Config() = STMPE610_OK) then") << QStringLiteral("  else")
                    << QStringLiteral("    while(TRUE)") << QStringLiteral("    wend") << QStringLiteral("  end if");
            out.Empty();
        }
        out.Empty();
        if (preset) {
            const QString comment = d.Pick({.C = "//", .Pascal = "//", .Basic = "'"});
            out << ind + comment + QStringLiteral(" You can get calibration constants using touch panel calibration example");
            if (touch == 1) {
                out << ind + QStringLiteral("TP_TFT_Set_Calibration_Consts(") + SettingText(g, QStringLiteral("XMIN_Edit"))
                           + QStringLiteral(", ") + SettingText(g, QStringLiteral("XMAX_Edit")) + QStringLiteral(", ")
                           + SettingText(g, QStringLiteral("YMIN_Edit")) + QStringLiteral(", ")
                           + SettingText(g, QStringLiteral("YMAX_Edit")) + u')' + end + QStringLiteral("    ") + comment
                           + QStringLiteral(" Set calibration constants");
            } else if (touch == 2) {
                // A missing field or no selection (-1) counts as rotation 0. For a display higher
                // than wide the index moves back one step, written as +3 modulo 4 to keep it in 0
                // to 3: at 240 by 320, 0 becomes 3 and 1 becomes 0.
                const TSettingsField* rotation = env.Settings.Form.Find(QStringLiteral("Rotation_STMPE610"));
                int index = rotation ? std::max(0, rotation->ItemIndex()) : 0;
                if (env.Context.DisplayWidth < env.Context.DisplayHeight)
                    index = (index + 3) % 4;
                const struct {
                    const char* Field;
                    QString Value;
                } fields[] = {
                    {"TPConstsStruct.X_Min", SettingText(g, QStringLiteral("XMIN_STMPE610"))},
                    {"TPConstsStruct.X_Max", SettingText(g, QStringLiteral("XMAX_STMPE610"))},
                    {"TPConstsStruct.Y_Min", SettingText(g, QStringLiteral("YMIN_STMPE610"))},
                    {"TPConstsStruct.Y_Max", SettingText(g, QStringLiteral("YMAX_STMPE610"))},
                    {"TPConstsStruct.Rotate", QString::number(index)},
                };
                for (const auto& f : fields)
                    out << ind + QLatin1String(f.Field) + assign + f.Value + end;
                out << ind + QStringLiteral("STMPE610_SetCalibrationConsts(") + d.Pick({.C = "&", .Pascal = "@", .Basic = "@"}) + QStringLiteral("TPConstsStruct)") + end;
            } else {
                // Taken by each remaining touch controller kind, that is, neither 1 nor 2; the
                // four limits are passed directly instead of in a record.
                out << ind + QStringLiteral("TSC2006_SetCalibrationConsts(") + SettingText(g, QStringLiteral("XMIN_TSC2006"))
                           + QStringLiteral(", ") + SettingText(g, QStringLiteral("XMAX_TSC2006")) + QStringLiteral(", ")
                           + SettingText(g, QStringLiteral("YMIN_TSC2006")) + QStringLiteral(", ")
                           + SettingText(g, QStringLiteral("YMAX_TSC2006")) + u')' + end;
            }
            out.Empty();
        } else {
            // Without preset constants the user calibrates at each start: a pause of one second, a
            // cleared screen, the Calibrate routine, and a second clearing to remove what it drew.
            out << ind + QStringLiteral("Delay_ms(1000)") + end << ind + g.DisplayLibPrefix + QStringLiteral("Fill_Screen(0)") + end
                << ind + QStringLiteral("Calibrate()") + end << ind + g.DisplayLibPrefix + QStringLiteral("Fill_Screen(0)") + end
                << QString();
        }
    }
    out << ind + QStringLiteral("InitializeObjects()") + end;
    // Sets the display size from the start screen's own record and draws it; screens not marked as
    // start screen are passed over.
    for (size_t i = 0; i < g.Snapshot.Screens.size(); ++i) {
        const TScreenSnapshot& s = g.Snapshot.Screens[i];
        if (!s.StartScreen)
            continue;
        out << ind + QStringLiteral("display_width") + assign + s.Name + QStringLiteral(".Width") + end
            << ind + QStringLiteral("display_height") + assign + s.Name + QStringLiteral(".Height") + end;
        QVector<bool> statics;
        for (const TScreenSnapshot& other : g.Snapshot.Screens)
            statics << other.Static;
        // With static screens in the project DrawScreen takes a screen number, worked out by
        // ScreenIDOf from the static flags of all screens in order. Otherwise it takes the
        // screen's address.
        out << ind + QStringLiteral("DrawScreen(")
                   + (g.HasStaticScreens ? QString::number(ScreenIDOf(statics, int(i), s.Static))
                                         : d.Pick({.C = "&", .Pascal = "@", .Basic = "@"}) + s.Name)
                   + u')' + end;
    }
    // Pascal and Basic also get the closing "end." of the module here, so nothing may be written
    // to that file after Start_TP.
    if (d.C())
        out << QStringLiteral("}");
    else
        out << d.Pick({.C = "", .Pascal = "  end;", .Basic = "end sub"}) << QString() << QStringLiteral("end.");
}
