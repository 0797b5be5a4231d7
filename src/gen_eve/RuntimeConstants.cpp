/*
 * Writes the constants, configuration records and pin connections of the emitted driver in C,
 * Basic or Pascal. Settings texts are pasted into code, so CheckEveSettings gathers their problems
 * and throws them as one message; Records and EmitModuleConnections call it before reading a
 * value. Records turns the settings into TRecord values, and EmitDefaultConfiguration makes lines
 * of them through the shared gen.FInitInfo, which it points at a local list and resets afterwards.
 * With external set, the emitters write declarations without values, so names and conditions have
 * to agree in both forms.
 */
#include "gen_eve/RuntimeConstants.h"

#include "gen_eve/CodeGeneratorAbstract.h"
#include "gen_eve/ConstantBlocks.h"
#include "gen_eve/ObjectInitialisers.h"

#include "emit/ObjectKinds.h"
#include "emit/ProjectSnapshot.h"
#include "emit/TextHelpers.h"
#include "project_settings/ProjectSettings.h"
#include "project_settings/ProjectSettingsForm.h"
#include "project_settings/SettingsValueRules.h"

#include <QRegularExpression>

namespace {

// One constant: its name padded as the C line has it, value, comment (may be empty).
struct TConst {
    // The trailing blanks align the equals signs of the C definitions. The C declaration and the
    // Basic and Pascal forms trim the name and do not use them.
    const char* CName;  // "LMDK_LOAD_RES_NONE    " (padded)
    const char* Value;
    const char* Comment;
};

// Writes a block of byte constants in the three forms: C "const N = V; // c", Basic "const N as byte = V ' c",
// Pascal "const N: byte = V; // c". basicPadLess drops one blank of the padding in Basic.
void WriteConstBlock(TCodeGeneratorAbstract& gen, TLineFile& file, bool external, const QStringList& head,
                     const char* close, const std::vector<TConst>& rows, int basicPad, int pascalPad)
{
    const QString comment = gen.D.Comment();
    for (const QString& h : head)
        file << comment + h;
    for (const TConst& r : rows) {
        const QString name = QString::fromLatin1(r.CName).trimmed();
        // A row without a comment gets an empty tail, so its line ends right after the value with
        // no trailing blank or comment mark. Declarations leave the tail out altogether.
        const QString tail = QLatin1String(r.Comment).isEmpty() ? QString() : u' ' + comment + u' ' + QLatin1String(r.Comment);
        if (gen.D.C()) {
            file << (external ? QStringLiteral("extern const ") + name + u';'
                              : QStringLiteral("const ") + QLatin1String(r.CName) + QStringLiteral("= ") + QLatin1String(r.Value)
                                    + u';' + tail);
        } else if (gen.D.Basic()) {
            const QString left = QStringLiteral("const ") + PadRight(name, basicPad) + QStringLiteral(" as byte");
            file << (external ? left + QStringLiteral(" external") : left + QStringLiteral(" = ") + QLatin1String(r.Value) + tail);
        } else {
            // The colon is padded together with the name so that it stays attached to it; this is
            // why callers pass a Pascal width one greater than the Basic one.
            const QString left = QStringLiteral("const ") + PadRight(name + u':', pascalPad) + QStringLiteral(" byte");
            file << (external ? left + QStringLiteral("; external;") : left + QStringLiteral(" = ") + QLatin1String(r.Value) + u';' + tail);
        }
    }
    file << comment + QLatin1String(close);
}

} // namespace

void EmitSoundActionConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    // The three names are equally long, so the columns line up in each language with padding
    // widths of 0.
    WriteConstBlock(gen, file, external, {QStringLiteral(" Sound action constants"), QStringLiteral(" Usage: sound event action property and ProcessEvent")},
                    " ~Sound action constants",
                    {{"LMDK_SNDACT_NONE  ", "0", ""}, {"LMDK_SNDACT_PLAY  ", "1", ""}, {"LMDK_SNDACT_STOP  ", "2", ""}}, 0, 0);
}

void EmitResourceLoadingConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    // The values are bit flags: 0x01 for static and 0x02 for dynamic objects combine to 0x03 for
    // both. Width 21 is the length of LMDK_LOAD_RES_DYNAMIC, the longest name here, and 22 adds
    // the Pascal colon; a longer name needs both raised.
    WriteConstBlock(gen, file, external,
                    {QStringLiteral(" Resource loading constants."), QStringLiteral(" Usage: DrawScreenO and LoadCurrentScreenResToGRAM")},
                    " ~Resource loading constants",
                    {{"LMDK_LOAD_RES_NONE    ", "0x00", "do not load g-ram resources"},
                     {"LMDK_LOAD_RES_STATIC  ", "0x01", "load g-ram resources for static objects"},
                     {"LMDK_LOAD_RES_DYNAMIC ", "0x02", "load g-ram resources for dynamic objects"},
                     {"LMDK_LOAD_RES_ALL     ", "0x03", "load g-ram resources for all objects"}},
                    21, 22);
}

void EmitDisplayEffectConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    // 0x04 and 0x08 leave the two low bits to the resource loading constants, so one byte can
    // carry both kinds: 0x03 with 0x04 gives 0x07. Width 28 is the length of
    // LMDK_DISPLAY_EFF_LIGHTS_FADE, 29 the same with the Pascal colon.
    WriteConstBlock(gen, file, external, {QStringLiteral(" Display effect constants"), QStringLiteral(" Usage: DrawScreenO")},
                    " ~Display effect constants",
                    {{"LMDK_DISPLAY_EFF_NONE         ", "0x00", "no effect when switching between screens"},
                     {"LMDK_DISPLAY_EFF_LIGHTS_FADE  ", "0x04", "backlight: fade out before, fade in after drawing new screen"},
                     {"LMDK_DISPLAY_EFF_LIGHTS_OFF   ", "0x08", "backlight: turn off before, turn on after drawing new screen"}},
                    28, 29);
}

void EmitTextAlignConstants(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    // C gets nothing from this block, neither heading nor closing line.
    if (gen.D.C())
        return;
    const QString comment = gen.D.Comment();
    file << comment + QStringLiteral(" Text alignment") << comment + QStringLiteral(" Usage: internally used by LMDK stack");
    // The position in this array is the value written, from taNone = 0 to taRightX = 6. Inserting
    // or moving a name renumbers those after it, and the loop bound 7 has to follow the length.
    const char* names[] = {"taNone", "taLeft", "taCenter", "taRight", "taCenterX", "taCenterY", "taRightX"};
    for (int i = 0; i < 7; ++i) {
        const QString n = QLatin1String(names[i]);
        if (gen.D.Basic()) {
            const QString left = QStringLiteral("const ") + PadRight(n, 9) + QStringLiteral(" as TTextAlign");
            file << left + (external ? QStringLiteral(" external") : QStringLiteral(" = ") + QString::number(i));
        } else {
            const QString left = QStringLiteral("const ") + PadRight(n + u':', 10) + QStringLiteral(" TTextAlign");
            file << left + (external ? QStringLiteral("; external;") : QStringLiteral(" = ") + QString::number(i) + u';');
        }
    }
    file << comment + QStringLiteral(" ~Text alignment");
}

namespace {

// A settings text that is pasted into code; the check of the settings names every one that breaks its rule
// before any of them is read.
QString NumberSetting(const TCodeGeneratorAbstract& gen, const char* field)
{
    TSettingsValueProblems problems;
    const TSettingsField& f = gen.Env.Settings.Field(QLatin1String(field));
    // Each text is checked again where it is read, so a field missing from the list in
    // CheckEveSettings still cannot be pasted unchecked. The message then names this one field
    // instead of the whole collection.
    if (!problems.Check(f))
        throw TGenerationError(problems.Message());
    return f.Text().trimmed();
}

// Gives the position of the chosen item, not its text, so the order of the items in the form
// decides the number emitted. A negative index counts as the first item, 0.
int IndexSetting(const TCodeGeneratorAbstract& gen, const char* field)
{
    return std::max(0, gen.Env.Settings.Field(QLatin1String(field)).ItemIndex());
}

// Pads to four digits and puts only the digits in upper case, since the prefix is added outside
// toUpper: 10 gives 0x000A. Four is a minimum width; a larger number is written with more digits,
// not cut.
QString Hex4(int v) { return QStringLiteral("0x") + QStringLiteral("%1").arg(v, 4, 16, QLatin1Char('0')).toUpper(); }

// One value of a configuration record. Value is pasted as it stands and may carry a brace of a
// nested initialiser, as the C form of the Sound record does.
struct TElement {
    QString Value;
    QString Comment;
};

// A configuration constant in the making. Name forms both the type and the constant: with prefix
// FT800, "Display" gives TFT800Display and LMDK_FT800_CONFIG_DISPLAY. Elements stand in the order
// of the fields, because the field names appear only in the comments.
struct TRecord {
    QString Name; // "Display"
    std::vector<TElement> Elements;
};

bool TouchOn(const TCodeGeneratorAbstract& gen)
{
    return gen.Env.Settings.Field(QStringLiteral("EnableTPCheckBox_FT800")).Checked();
}
// Decides whether the Touch record exists. The settings check, the declarations and the
// definitions all ask this function, which keeps them in step; with touch on and another
// controller kind, CheckEveSettings looks at the capacitive settings instead.
bool TouchRecord(const TCodeGeneratorAbstract& gen)
{
    return TouchOn(gen) && (gen.FControllerKind == 16 || gen.FControllerKind == 18);
}
// Independent of the controller kind, so the transform record can be written for a project that
// has no Touch record.
bool TransformRecord(const TCodeGeneratorAbstract& gen)
{
    return TouchOn(gen) && gen.Env.Settings.Field(QStringLiteral("Preset_RB_FT800")).Checked();
}
bool Ft81x(const TCodeGeneratorAbstract& gen) { return gen.FLibraryPrefix == QLatin1String("FT810"); }

// The module connection pins, each of which gives a line: each must be a pin name, and a placeholder (empty or
// "Todo") is not filled in.
void CheckConnectionPins(const TCodeGeneratorAbstract& gen, TSettingsValueProblems& problems)
{
    // Picks the same fields as EmitModuleConnections: labelled edits except SPI_No, which is no
    // pin and is checked by its field name in CheckEveSettings.
    for (const TSettingsField* f : gen.Env.Settings.Field(QStringLiteral("TFT_Connections_GB_FT800")).Children())
        if (f->Kind() == TFieldKind::LabeledEdit && f->LabelCaption().compare(QLatin1String("SPI_No"), Qt::CaseInsensitive) != 0)
            problems.Check(*f, {"", TSettingsValueKind::Pin});
}

} // namespace

// Only reads settings and throws, so calling it repeatedly changes nothing. Problems are collected
// to the end, letting the user correct them in one go.
void CheckEveSettings(const TCodeGeneratorAbstract& gen)
{
    // These fields are checked for each project. A number newly read in Records belongs here as
    // well; otherwise its error surfaces alone, from NumberSetting, after this check has passed.
    std::vector<const char*> fields{"SPI_No_FT800", "Oscillator_FT800",
                                    "VSynch0_FT800", "VSynch1_FT800", "VOffset_FT800", "VCycle_FT800",
                                    "HSynch0_FT800", "HSynch1_FT800", "HOffset_FT800", "HCycle_FT800",
                                    "Scanline_FT800", "Clock_Frequency_FT800", "Clock_Prescaler_FT800",
                                    "BackLight_Frequency_FT800", "BackLight_Intensity_FT800"};
    // The fields of an optional record are checked only when that record will be written, so a bad
    // text in an unused touch field does not stop the generation.
    if (TouchRecord(gen))
        fields.insert(fields.end(), {"Touch_Charge_FT800", "Touch_Settle_FT800", "Touch_Oversample_FT800",
                                     "Touch_Threshold_FT800"});
    if (TransformRecord(gen))
        fields.insert(fields.end(), {"Transform_A_FT800", "Transform_B_FT800", "Transform_C_FT800",
                                     "Transform_D_FT800", "Transform_E_FT800", "Transform_F_FT800"});
    TSettingsValueProblems problems;
    CheckConnectionPins(gen, problems);
    const TProjectSettings& s = gen.Env.Settings;
    // A field the form does not have is passed over here.
    for (const char* field : fields)
        if (const TSettingsField* f = s.Form.Find(QLatin1String(field)))
            problems.Check(*f);
    // The device and its clock head the files and fill the compiler project; left empty they add nothing.
    for (const TSettingsField* f : {&s.DeviceCB, &s.deviceClock})
        problems.Check(*f);
    if (TouchOn(gen) && !TouchRecord(gen)) {
        // The capacitive modes end constant names ("_FT810_TOUCH_OP_MODE_" + mode); the operation mode is pasted up
        // to its explanation: "COMPATIBILITY (...)". A mode left unchosen adds nothing.
        problems.Check(s.Field(QStringLiteral("CTouch_Mode_FT800")));
        const TSettingsField& op = s.Field(QStringLiteral("Operation_Mode_FT800"));
        // Cuts the text at the first " (", and a text without one is taken whole. Only this
        // leading part has to be a name; the explanation after it may hold anything.
        const QString mode = op.Text().section(QStringLiteral(" ("), 0, 0);
        if (!mode.isEmpty() && !IsSettingsName(mode))
            problems.Add(op, QStringLiteral("not a name"));
    }
    if (!problems.IsEmpty())
        throw TGenerationError(problems.Message());
}

namespace {

// Builds the records in the order in which they are written. Values are assigned by position, so
// moving an element would give its value to another field even though its comment moves with it.
std::vector<TRecord> Records(TCodeGeneratorAbstract& gen)
{
    CheckEveSettings(gen);
    const QString p = gen.FLibraryPrefix;
    // The display size "W x H": two numbers.
    const QString size = gen.Env.Settings.SizeCB.Text();
    // "480 x 272" splits at the first x into "480" and "272". Without an x the width stays empty
    // and fails the test for digits below, as does a second x, which would remain in the height.
    const int x = size.indexOf(u'x');
    const QString w = x >= 0 ? size.left(x).trimmed() : QString();
    const QString h = x >= 0 ? size.mid(x + 1).trimmed() : size.trimmed();
    static const QRegularExpression decimal(QStringLiteral("^[0-9]+$"));
    if (!decimal.match(w).hasMatch() || !decimal.match(h).hasMatch())
        throw TGenerationError(QStringLiteral("The display size \"%1\" is not of the form width x height.").arg(size));
    // A portrait start screen adds 2 to the chosen rotation: item 1 gives 1 in landscape and 3 in
    // portrait.
    const int rotate = IndexSetting(gen, "Rotate_FT800") + (gen.IsStartScreenPortrait() ? 2 : 0);
    // An empty text, or one that is no number, counts as 0 here, as toInt returns 0 on failure.
    auto bits = [&](const char* f) { return gen.Env.Settings.Field(QLatin1String(f)).Text().trimmed().toInt(); };
    // Packs the three colours into fields of three bits, red highest. With 6 bits each this is
    // 6*64 + 6*8 + 6 = 438, written as 0x01B6.
    const int outBits = bits("Out_Bits_Red_FT800") * 64 + bits("Out_Bits_Green_FT800") * 8 + bits("Out_Bits_Blue_FT800");
    const int o = IndexSetting(gen, "RGB_Order_FT800");
    const int b = IndexSetting(gen, "Bit_Order_FT800");
    // The bit order fills the lowest bit and the colour order the bits above it. Orders 0 and 1
    // give 0 to 3; from order 2 on, the extra 4 moves the result to 8 and up, so 4 to 7 do not
    // occur. Order 1 with bit order 1 gives 3, order 2 with bit order 0 gives 8.
    const int swizzle = o <= 1 ? 2 * o + b : 2 * o + b + 4;

    std::vector<TRecord> records;
    // Typed numbers go in as checked text and list choices as item positions. The write trigger
    // and the dither value have no setting and are fixed at 0.
    records.push_back({QStringLiteral("Display"),
                       {{NumberSetting(gen, "Clock_Frequency_FT800"), QStringLiteral("Frequency          = main clock frequency")},
                        {QString::number(IndexSetting(gen, "Render_FT800")), QStringLiteral("OutRenderMode      = 0 normal, 1 write, 2 read")},
                        {NumberSetting(gen, "Scanline_FT800"), QStringLiteral("RenderReadScanLine = scanline for read render mode")},
                        {QStringLiteral("0"), QStringLiteral("RenderWriteTrigger = trigger for write render mode (read only)")},
                        {NumberSetting(gen, "HCycle_FT800"), QStringLiteral("hCycle             = number if horizontal cycles for display")},
                        {NumberSetting(gen, "HOffset_FT800"), QStringLiteral("hOffset            = horizontal offset from starting signal")},
                        {w, QStringLiteral("hSize              = width resolution")},
                        {NumberSetting(gen, "HSynch0_FT800"), QStringLiteral("hSync0             = hsync falls")},
                        {NumberSetting(gen, "HSynch1_FT800"), QStringLiteral("hSync1             = hsync rise")},
                        {NumberSetting(gen, "VCycle_FT800"), QStringLiteral("vCycle             = number of vertical cycles for display")},
                        {NumberSetting(gen, "VOffset_FT800"), QStringLiteral("vOffset            = vertical offset from start signal")},
                        {h, QStringLiteral("vSize              = height resolution")},
                        {NumberSetting(gen, "VSynch0_FT800"), QStringLiteral("vSync0             = vsync falls")},
                        {NumberSetting(gen, "VSynch1_FT800"), QStringLiteral("vSync1             = vsync rise")},
                        {QString::number(rotate), QStringLiteral("Rotate             = rotate display")},
                        {Hex4(outBits), QStringLiteral("OutBits            = output bits resolution")},
                        {QStringLiteral("0"), QStringLiteral("OutDither          = output number of bits")},
                        {Hex4(swizzle), QStringLiteral("OutSwizzle         = output swizzle")},
                        {QString::number(IndexSetting(gen, "Clock_Spread_FT800")), QStringLiteral("OutCSpread         = output clock spread enable")},
                        {QString::number(IndexSetting(gen, "Clock_Polarity_FT800")),
                         QStringLiteral("PClockPolarity     = clock polarity: 0 - rising edge, 1 - falling edge")},
                        {NumberSetting(gen, "Clock_Prescaler_FT800"),
                         QStringLiteral("PClock             = clock prescaler of ") + p + QStringLiteral(": - 0 means disable and >0 means 48MHz/pclock")}}});
    // The condition has to match the one in the external branch of EmitDefaultConfiguration, or a
    // declaration would be left without its definition.
    if (TouchRecord(gen))
        records.push_back({QStringLiteral("Touch"),
                           {{QString::number(IndexSetting(gen, "Touch_Mode_FT800")),
                             QStringLiteral("TouchMode        = touch screen mode (2 bits): 0 - off, 1 - oneshot, 2 - frame, 3 - continuous")},
                            {QString::number(IndexSetting(gen, "Touch_ADC_Mode_FT800")),
                             QStringLiteral("TouchADCMode     = touch screen adc mode (1 bit): 0 - singleended, 1 - differential")},
                            {NumberSetting(gen, "Touch_Charge_FT800"), QStringLiteral("TouchCharge      = Touchscreen charge time, units of 6 clocks")},
                            {NumberSetting(gen, "Touch_Settle_FT800"), QStringLiteral("TouchSettle      = touch screen settle time - 4 bits")},
                            {NumberSetting(gen, "Touch_Oversample_FT800"), QStringLiteral("TouchOversample  = touch screen oversample - 4 bits")},
                            {NumberSetting(gen, "Touch_Threshold_FT800"), QStringLiteral("TouchRZThreshold = Touchscreen resistance threshold")}}});
    if (TransformRecord(gen)) {
        TRecord t{QStringLiteral("TouchTransform"), {}};
        const char* fields[] = {"Transform_A_FT800", "Transform_B_FT800", "Transform_C_FT800",
                                "Transform_D_FT800", "Transform_E_FT800", "Transform_F_FT800"};
        // The one arg call replaces both %1 marks, so each comment carries the letter of its
        // field: i = 0 gives Transform A, i = 5 gives Transform F.
        for (int i = 0; i < 6; ++i)
            t.Elements.push_back({NumberSetting(gen, fields[i]), QStringLiteral("Transform%1 = touch matrix transformation coefficient %1").arg(QChar(u'A' + i))});
        records.push_back(t);
    }
    // The width of the GPIO values follows the library prefix: 16 bits for FT810, otherwise 8.
    records.push_back({QStringLiteral("GPIO"),
                       {{Ft81x(gen) ? QStringLiteral("0xFFF0") : QStringLiteral("0xFC"),
                         Ft81x(gen) ? QStringLiteral("GPIODIR = GPIO direction: 1 - output, 0 - input (16bit wide)")
                                    : QStringLiteral("GPIODIR = GPIO direction: 1 - output, 0 - input (8bit wide)")},
                        {Ft81x(gen) ? QStringLiteral("0xFFFF") : QStringLiteral("0xFF"), QStringLiteral("GPIO    = GPIO data latch")}}});
    // The duty is taken from the control's position, an integer, and so needs no check as text;
    // the frequency is typed and goes through NumberSetting.
    records.push_back({QStringLiteral("PWM"),
                       {{NumberSetting(gen, "BackLight_Frequency_FT800"), QStringLiteral("Freq = PWM frequency - 14 bits")},
                        {QString::number(gen.Env.Settings.Field(QStringLiteral("BackLight_Intensity_FT800")).Position()),
                         QStringLiteral("Duty = PWM duty cycle, 0 to 128 is the range")}}});
    records.push_back({QStringLiteral("Interrupt"),
                       {{QStringLiteral("0"), QStringLiteral("Flags  = interrupt flags (read only)")},
                        {QStringLiteral("0"), QStringLiteral("Enable = global interrupt enable: 1 - enabled, 0 - disabled")},
                        {QStringLiteral("255"),
                         QStringLiteral("Mask   = interrupt mask value (individual interrupt enable): 1 - masked/disabled, 0 - enabled")}}});
    // In C, effect and pitch form a nested initialiser. Its braces are attached to the two values,
    // so these elements must stay next to each other and in this order; the other languages take
    // four flat values.
    records.push_back({QStringLiteral("Sound"),
                       {{QStringLiteral("0"), QStringLiteral("Volume")},
                        {gen.D.C() ? QStringLiteral("{0") : QStringLiteral("0"), QStringLiteral("Effect")},
                        {gen.D.C() ? QStringLiteral("0}") : QStringLiteral("0"), QStringLiteral("Pitch")},
                        {QStringLiteral("0"), QStringLiteral("Play")}}});
    TRecord audio{QStringLiteral("Audio"),
                  {{QStringLiteral("0"), QStringLiteral("Volume")},
                   {QStringLiteral("0"), QStringLiteral("StartAddress")},
                   {QStringLiteral("0"), QStringLiteral("Length")}}};
    // The Pascal record has no ReadPtr. The remaining elements are appended after this test
    // because ReadPtr has its place between Length and Frequency.
    if (!gen.D.Pascal())
        audio.Elements.push_back({QStringLiteral("0"), QStringLiteral("ReadPtr")});
    audio.Elements.push_back({QStringLiteral("8000"), QStringLiteral("Frequency")});
    audio.Elements.push_back({QStringLiteral("0"), gen.D.Basic() ? QStringLiteral("Format_") : QStringLiteral("Format")});
    audio.Elements.push_back({QStringLiteral("0"), QStringLiteral("Loop = audio playback mode")});
    audio.Elements.push_back({QStringLiteral("0"), QStringLiteral("Play")});
    records.push_back(audio);
    return records;
}

} // namespace

// Writes either declarations or full definitions. The external branch does not call Records, so it
// neither checks nor reads the number settings; it needs just the names and the conditions of the
// optional records.
void EmitDefaultConfiguration(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    const QString p = gen.FLibraryPrefix;
    const QString comment = gen.D.Comment();
    if (external) {
        file << comment + QStringLiteral(" Default configuration parameters");
        // Has to name the same records as Records builds. The order differs from that of the
        // definitions, which does not matter for declarations.
        QStringList names = {QStringLiteral("PWM"), QStringLiteral("GPIO"), QStringLiteral("Sound"),
                             QStringLiteral("Audio"), QStringLiteral("Display"), QStringLiteral("Interrupt")};
        if (TouchRecord(gen))
            names << QStringLiteral("Touch");
        if (TransformRecord(gen))
            names << QStringLiteral("TouchTransform");
        for (const QString& n : names) {
            const QString constant = QStringLiteral("LMDK_") + p + QStringLiteral("_CONFIG_") + n.toUpper();
            // In C the padding is also the separator between type and constant. TouchTransform,
            // the longest name, has 14 letters, so width 15 still leaves one blank after it.
            if (gen.D.C())
                file << QStringLiteral("extern const T") + p + PadRight(n, 15) + constant + u';';
            else if (gen.D.Basic())
                file << (n == QLatin1String("Touch") ? QStringLiteral("const ") : QStringLiteral("const  ")) + constant
                            + QStringLiteral(" as T") + p + n + QStringLiteral(" external");
            else
                file << QStringLiteral("const ") + constant + QStringLiteral(": T") + p + n + QStringLiteral("; external;");
        }
        if (gen.D.Pascal())
            file << QStringLiteral("// ~Default configuration parameters");
        return;
    }
    // Records can throw, so it runs before the generator's shared state is changed and before this
    // function writes its first line to the file.
    const std::vector<TRecord> records = Records(gen);
    QStringList lines;
    TInitElementBasicInfo& info = gen.FInitInfo;
    // From here on gen.FInitInfo points at the local list, and AddInitElementLine adds its lines
    // there. The code below relies on this when it edits the last line of the list.
    info.FLines = &lines;
    info.FObjectName.clear();
    info.FIsConst = true;
    info.FIndentText = QStringLiteral("  ");
    info.FFieldWidth = 16;
    file << comment + QStringLiteral(" Default configuration parameters");
    for (const TRecord& r : records) {
        const QString constant = QStringLiteral("LMDK_") + p + QStringLiteral("_CONFIG_") + r.Name.toUpper();
        const bool audio = r.Name == QLatin1String("Audio");
        if (gen.D.C())
            lines << QStringLiteral("const T") + p + r.Name + u' ' + constant + QStringLiteral(" =");
        else if (gen.D.Basic())
            lines << QStringLiteral("const ") + constant + QStringLiteral(" as T") + p + r.Name + (audio ? QStringLiteral(" = ") : QStringLiteral(" ="));
        else
            lines << QStringLiteral("const ") + constant + QStringLiteral(": T") + p + r.Name + QStringLiteral(" =");
        lines << (gen.D.C() ? QStringLiteral("{") : QStringLiteral("("));
        // The call takes the comment before the value, the reverse of their order in TElement;
        // both are strings, so a swap would compile.
        for (const TElement& e : r.Elements)
            AddInitElementLine(gen, e.Comment, e.Value);
        // C accepts a comma after the last element, while the other two forms get it replaced. A
        // blank in its place keeps the comment in its column, and only the first comma is touched:
        // the comment of the PWM duty, "PWM duty cycle, 0 to 128 is the range", keeps its own.
        if (!gen.D.C()) {
            const int at = lines.last().indexOf(u',');
            if (at >= 0)
                lines.last()[at] = u' ';
        }
        lines << gen.D.Pick({.C = QStringLiteral("};"), .Pascal = QStringLiteral(");"), .Basic = QStringLiteral(")")});
        // The empty line separates records. Audio gets none because Records puts it last; a record
        // added after it would follow without a gap.
        if (!audio)
            lines << QString();
    }
    // The reset has to come before the return, since info.FLines still points at the list that
    // ends with this function.
    info.Reset();
    file.Append(lines);
    if (!gen.D.C())
        file << comment + QStringLiteral(" ~Default configuration parameters");
}

// Writes one bit declaration for each pin field of the connections group, in the order of the
// form, and throws on the first caption or pin that cannot stand in code.
void EmitModuleConnections(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    // The first settings text of the driver: every value that cannot go into the code is named here at once.
    CheckEveSettings(gen);
    const QString p = gen.FLibraryPrefix;
    file << gen.D.Comment() + QStringLiteral(" TFT module connections");
    for (const TSettingsField* f : gen.Env.Settings.Field(QStringLiteral("TFT_Connections_GB_FT800")).Children()) {
        if (f->Kind() != TFieldKind::LabeledEdit)
            continue;
        const QString n = f->LabelCaption();
        if (n.compare(QLatin1String("SPI_No"), Qt::CaseInsensitive) == 0)
            continue;
        const QString pin = f->Text().trimmed();
        // Both texts become code: the caption ends the declared name, so RST with prefix FT800
        // gives FT800_RST, and the pin follows "at". The settings check covers the pin text,
        // whereas the caption is tested here.
        if (!IsSettingsName(n) || !IsPinName(pin))
            throw TGenerationError(QStringLiteral("The connection %1 (\"%2\") is not a pin name.").arg(n, pin));
        file << gen.D.Pick({.C = QStringLiteral("sbit ") + p + u'_' + n + QStringLiteral(" at ") + pin + u';',
                           .Pascal = QStringLiteral("var ") + p + u'_' + n + QStringLiteral(": sbit at ") + pin + u';',
                           .Basic = QStringLiteral("dim ") + p + u'_' + n + QStringLiteral(" as sbit at ") + pin});
    }
    file << gen.D.Pick({.C = QStringLiteral("// End TFT module connections"), .Pascal = QStringLiteral("// ~TFT module connections"),
                       .Basic = QStringLiteral("' End TFT module connections")});
    file.Empty();
}

// Writes the blocks in the order of the array, passing external on to each. The empty line follows
// even a block that wrote nothing, and a new block needs the TBlock signature.
void EmitRunTimeConstantBlocks(TCodeGeneratorAbstract& gen, TLineFile& file, bool external)
{
    using TBlock = void (*)(TCodeGeneratorAbstract&, TLineFile&, bool);
    const TBlock blocks[] = {EmitObjectTypeConstants, EmitEventTypeConstants, EmitSoundActionConstants,
                             EmitResourceLoadingConstants, EmitDisplayEffectConstants, EmitStackFlagConstants,
                             EmitDrawHandlerTable};
    for (TBlock b : blocks) {
        b(gen, file, external);
        file.Empty();
    }
}

// Puts the connections first in each language. For Basic and Pascal that is all; for C the
// constants, the configuration and the touch state follow as definitions, which is why external is
// false in these calls.
void EmitConnectionsAndGlobals(TCodeGeneratorAbstract& gen, TLineFile& file)
{
    EmitModuleConnections(gen, file);
    if (!gen.D.C())
        return;
    EmitRunTimeConstantBlocks(gen, file, false);
    // The table of animations only when an animated kind is used; its empty line in any case.
    if (UsesEveAnimationKinds(gen.Env))
        EmitAnimationTable(gen, file, false);
    file.Empty();
    EmitDefaultConfiguration(gen, file, false);
    file.Empty();
    file << QStringLiteral("// Global variables");
    file.Empty();
    // The initialiser {0} zeroes the whole structure in C, including members it does not mention,
    // so the emitted program starts with a cleared touch state.
    file << QStringLiteral("TTouchStat TouchS = {0};");
}
