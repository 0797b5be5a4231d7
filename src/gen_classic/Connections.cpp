/*
 * Writes declarations for the driver file: display pins, touch pins, then the globals of the touch
 * handling. WriteConnectionsAndGlobals fixes that order and leaves out the pin blocks for certain
 * controllers. Names come from the labels of the settings form and pins from its edits, each pin
 * going through SettingText so that a bad one is noted in the generation state. What differs
 * between C, Pascal and Basic is mainly word order and line endings, picked through the dialect.
 */
#include "gen_classic/Connections.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"
#include "gen_classic/StartUp.h"
#include "gen_classic/TouchHandling.h"

#include "emit/CompilerProject.h"

namespace {

// The resistive panel's pins: the edit and the label that names it.
const char* const DrivePins[][2] = {
    {"DRIVEX_LEFT", "DriveX_Left_Label"}, {"DRIVEX_RIGHT", "DriveX_Right_Label"},
    {"DRIVEY_UP", "DriveY_Up_Label"},     {"DRIVEY_DOWN", "DriveY_Down_Label"},
};
// Written only where HasDirectionPins holds, that is on architectures other than 7 and 8.
const char* const DirectionPins[][2] = {
    {"DRIVEX_LEFT_DIRECTION", "DriveX_Left_Direction_Label"},
    {"DRIVEX_RIGHT_DIRECTION", "DriveX_Right_Direction_Label"},
    {"DRIVEY_UP_DIRECTION", "DriveY_Up_Direction_Label"},
    {"DRIVEY_DOWN_DIRECTION", "DriveY_Down_Direction_Label"},
};

bool HasDirectionPins(const TClassicGen& g)
{
    return g.Architecture != 7 && g.Architecture != 8;
}

void WriteDisplayConnections(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    const QString comment = d.Basic() ? QStringLiteral("'") : QStringLiteral("//");
    out << comment + QStringLiteral(" TFT module connections");
    bool first = true; // the first visible field's line carries "var" or "dim"
    for (int n = 0; n <= 27; ++n) {
        // A number without a field, or with a hidden one, leaves no line, so the form decides
        // which of the 28 possible pins appear.
        const TSettingsField* f = g.Env.Settings.Form.Find(QStringLiteral("LabeledEdit%1").arg(n));
        if (!f || !f->Visible())
            continue;
        const QString caption = f->LabelCaption();
        const QString pin = SettingText(g, f->Name());
        QString type = QStringLiteral("sbit ");
        // A caption with PORT in any letter case names a data port instead of a single pin: a word
        // where the bus is 16 bits wide or the device is an STM32, otherwise a char.
        if (caption.toUpper().contains(QLatin1String("PORT")))
            type = Uses16BitDataPort(g.Env) || IsSTM32Device(g.Env) ? d.Pick({.C = "unsigned int ", .Pascal = "word ", .Basic = "word "})
                                                                      : QStringLiteral("char ");
        if (d.C())
            out << type + caption + QStringLiteral(" at ") + pin + u';';
        else
            out << (first ? d.Pick({.C = "", .Pascal = "var ", .Basic = "dim "}) : QStringLiteral("    ")) + caption + d.Pick({.C = "", .Pascal = " : ", .Basic = " as "}) + type
                       + QStringLiteral(" at ") + pin + d.End();
        // Cleared only after a line was written, so with LabeledEdit0 hidden the keyword moves to
        // the next visible field.
        first = false;
    }
    out << comment + QStringLiteral(" End TFT module connections");
}

void WriteTouchConnections(TClassicGen& g, TLineFile& out)
{
    const QString comment = g.D.Basic() ? QStringLiteral("'") : QStringLiteral("//");
    out << comment + QStringLiteral(" Touch Panel module connections");
    auto declare = [&](const char* edit, const char* label) {
        WriteSbitDeclaration(g, FieldLabel(g.Env, QLatin1String(label)), SettingText(g, QLatin1String(edit)), out);
    };
    if (g.Env.Settings.TouchControllerKind() == 1) {
        for (const auto& pin : DrivePins)
            declare(pin[0], pin[1]);
        if (HasDirectionPins(g))
            for (const auto& pin : DirectionPins)
                declare(pin[0], pin[1]);
    } else {
        // Here one edit serves twice: its label gives the name and its text the pin.
        for (const char* edit : {"TSC2006_CS_Edt", "TSC2006_CS_Direction_Edt", "TSC2006_RST_Edt", "TSC2006_RST_Direction_Edt"})
            declare(edit, edit);
    }
    out << comment + QStringLiteral(" End Touch Panel module connections");
}

void WriteGlobals(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    out << d.Pick({.C = "// Global variables", .Pascal = "// Global variables", .Basic = "' Global variables"})
        << d.Pick({.C = "unsigned int Xcoord, Ycoord;", .Pascal = "var Xcoord, Ycoord : word;", .Basic = "dim Xcoord, Ycoord as word"});
    // The threshold belongs to the resistive panel, so its text is checked here only for that
    // controller.
    if (g.Env.Settings.TouchControllerKind() == 1)
        out << QStringLiteral("const ADC_THRESHOLD = ") + SettingText(g, QStringLiteral("ADC_THRESHOLD")) + d.End();
    out << d.Pick({.C = "char PenDown;", .Pascal = "var PenDown : byte;", .Basic = "dim PenDown as byte"});
    // TPointer is an unsigned number instead of a pointer type, and its declaration has to precede
    // PressedObject, which uses it.
    if (UsesTPointer(g))
        out << d.Pick({.C = "typedef unsigned long TPointer;", .Pascal = "type TPointer = dword;", .Basic = "typedef TPointer as longword"})
            << d.Pick({.C = "TPointer PressedObject;", .Pascal = "var PressedObject : TPointer;", .Basic = "dim PressedObject as TPointer"});
    else
        out << d.Pick({.C = "void *PressedObject;", .Pascal = "var PressedObject : TBytePtr;", .Basic = "dim PressedObject as TBytePtr"});
    out << d.Pick({.C = "int PressedObjectType;", .Pascal = "var PressedObjectType : integer;", .Basic = "dim PressedObjectType as integer"});
    if (d.C() && g.Env.Settings.ControllerKind() != 20)
        out << QStringLiteral("unsigned int ") + g.Env.Gen.CaptionLengthFieldName + QStringLiteral(", ")
                   + g.Env.Gen.CaptionHeightFieldName + u';';
    out << d.Pick({.C = "unsigned int display_width, display_height;", .Pascal = "var display_width, display_height : word;",
                  .Basic = "dim display_width, display_height as word"})
        << QString();
    WriteTouchGlobals(g, out);
    out.Empty();
}

} // namespace

void WriteSbitDeclaration(const TClassicGen& g, QString name, const QString& pin, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    if (d.C()) {
        out << QStringLiteral("sbit ") + name + QStringLiteral(" at ") + pin + u';';
        return;
    }
    // Pascal and Basic put the type between the name and "at", so an "at" carried in the label has
    // to go: "PinA at" becomes "var PinA : sbit at" and the pin.
    const qsizetype at = name.indexOf(QLatin1String(" at"));
    if (at >= 0)
        name.remove(at, 3);
    if (d.Pascal())
        out << QStringLiteral("var ") + name + QStringLiteral(" : sbit at ") + pin + u';';
    else if (d.Basic())
        out << QStringLiteral("dim ") + name + QStringLiteral(" as sbit at ") + pin;
}

void WriteConnectionsAndGlobals(TClassicGen& g, TLineFile& out)
{
    // Controller 20 gets no display pin block; the blank lines are written either way.
    if (g.Env.Settings.ControllerKind() != 20)
        WriteDisplayConnections(g, out);
    out.Empty();
    if (g.Env.Settings.TouchControllerKind() != 2)
        WriteTouchConnections(g, out);
    out.Empty();
    WriteGlobals(g, out);
    WriteInitializeTouchPanelC(g, out);
}
