/*
 * Writes the source text of the routines that configure three controllers on the target board: the
 * internal display controller, the TSC2006 and the STMPE610. Each writer takes a token set for the
 * language, so one sequence of output statements serves C, Pascal and Basic, with branches where
 * the block structure differs. Drop-down settings go through OptionConstant, which turns an item's
 * position into a constant name from the tables; typed settings go through SettingText, which
 * notes bad ones. Statements run on the target in the order written here, so moving a line changes
 * the order in which the chip is set up.
 */
#include "gen_classic/ControllerConfig.h"

#include "gen_classic/ClassicGen.h"
#include "gen_classic/LineFile.h"

#include "emit/TextHelpers.h"

namespace {

// One row per token, its text per language. The routine heads have a second row for the TSC2006.
struct TTokenRow {
    // A pointer to the member to fill, so a new token needs a row in the table and no code in
    // SetLanguageTokens.
    QString TLanguageTokens::*Token;
    TByLanguage<const char*> Text;
};

// An empty text has a meaning: Basic has no block opening and no terminator, and Pascal closes an
// if with BlockEnd instead of EndIf. Then carries the opening brace in C, while Pascal still needs
// a begin of its own after it.
const TTokenRow TokenRows[] = {
    {&TLanguageTokens::Indent, {.C = "  ", .Pascal = "    ", .Basic = "  "}},
    {&TLanguageTokens::BlockBegin, {.C = "{", .Pascal = "begin", .Basic = ""}},
    {&TLanguageTokens::BlockEnd, {.C = "}", .Pascal = "end", .Basic = "end sub"}},
    {&TLanguageTokens::Terminator, {.C = ";", .Pascal = ";", .Basic = ""}},
    {&TLanguageTokens::Or, {.C = " | ", .Pascal = " or ", .Basic = " or "}},
    {&TLanguageTokens::Assign, {.C = "=", .Pascal = ":=", .Basic = "="}},
    {&TLanguageTokens::Then, {.C = "{", .Pascal = " then", .Basic = " then"}},
    {&TLanguageTokens::Comment, {.C = "//", .Pascal = "//", .Basic = "'"}},
    {&TLanguageTokens::AddressOf, {.C = "&", .Pascal = "@", .Basic = "@"}},
    {&TLanguageTokens::LongPointerCast, {.C = "(unsigned long *)", .Pascal = "^dword", .Basic = "^longword"}},
    {&TLanguageTokens::WordPointerCast, {.C = "(unsigned int *)", .Pascal = "^word", .Basic = "^word"}},
    {&TLanguageTokens::EndIf, {.C = "}", .Pascal = "", .Basic = "end if"}},
    {&TLanguageTokens::RoutineHead, {.C = "char ", .Pascal = "function ", .Basic = "sub function "}},
    {&TLanguageTokens::RoutineHeadEnd, {.C = "", .Pascal = " : byte;", .Basic = " as byte"}},
    {&TLanguageTokens::Result, {.C = "return ", .Pascal = "Result := ", .Basic = "Result = "}},
    {&TLanguageTokens::NotEquals, {.C = "!=", .Pascal = "<>", .Basic = "<>"}},
};
// Laid over TokenRows for touch controller 3, whose routine returns nothing: the head starts with
// "void " in C instead of "char ".
const TTokenRow NoResultRows[] = {
    {&TLanguageTokens::RoutineHead, {.C = "void ", .Pascal = "procedure ", .Basic = "sub procedure "}},
    {&TLanguageTokens::RoutineHeadEnd, {.C = "", .Pascal = ";", .Basic = ""}},
};

// Internal controller.
const char* const Formats[] = {"_RASTER_FMT_ACTIVE_24BPP_PACKED", "_RASTER_FMT_ACTIVE_24BPP_UNPACKED",
                               "_RASTER_FMT_ACTIVE_PALETTIZED_16BIT", "_RASTER_FMT_ACTIVE_PALETTIZED_12BIT"};
// The position in a table is the position of the item in the settings list, here and in the tables
// below; a reordered or removed entry would silently give another constant.
const char* const LoadModes[] = {"_RASTER_LOAD_DATA_ONLY", "_RASTER_LOAD_PALETTE_ONLY"};
const char* const TimingSyncs[] = {"_RASTER_TIMING_SYNCS_OPPOSITE_PIXCLK", "_RASTER_TIMING_SYNCS_ON_FALLING_PIXCLK",
                                   "_RASTER_TIMING_SYNCS_ON_RISING_PIXCLK"};
// In the four tables from here on, entry 0 is active high and entry 1 active low.
const char* const OeActive[] = {"_RASTER_TIMING_ACTIVE_HIGH_OE", "_RASTER_TIMING_ACTIVE_LOW_OE"};
const char* const PixclkActive[] = {"_RASTER_TIMING_ACTIVE_HIGH_PIXCLK", "_RASTER_TIMING_ACTIVE_LOW_PIXCLK"};
const char* const HsyncActive[] = {"_RASTER_TIMING_ACTIVE_HIGH_HSYNC", "_RASTER_TIMING_ACTIVE_LOW_HSYNC"};
const char* const VsyncActive[] = {"_RASTER_TIMING_ACTIVE_HIGH_VSYNC", "_RASTER_TIMING_ACTIVE_LOW_VSYNC"};
const char* const DmaPriorities[] = {"_TFT_INTERN_DMA_PRIORITY_0", "_TFT_INTERN_DMA_PRIORITY_1", "_TFT_INTERN_DMA_PRIORITY_2",
                                     "_TFT_INTERN_DMA_PRIORITY_3", "_TFT_INTERN_DMA_PRIORITY_4", "_TFT_INTERN_DMA_PRIORITY_5",
                                     "_TFT_INTERN_DMA_PRIORITY_6", "_TFT_INTERN_DMA_PRIORITY_7"};
// Item n stands for 8 * 2^n words, so item 3 gives 64 and the last, item 6, gives 512.
const char* const DmaFifoSizes[] = {"_TFT_INTERN_DMA_FIFORDY_8_WORDS",   "_TFT_INTERN_DMA_FIFORDY_16_WORDS",
                                    "_TFT_INTERN_DMA_FIFORDY_32_WORDS",  "_TFT_INTERN_DMA_FIFORDY_64_WORDS",
                                    "_TFT_INTERN_DMA_FIFORDY_128_WORDS", "_TFT_INTERN_DMA_FIFORDY_256_WORDS",
                                    "_TFT_INTERN_DMA_FIFORDY_512_WORDS"};
// Item n stands for a burst of 2^n: item 0 gives 1, item 4 gives 16.
const char* const DmaBursts[] = {"_TFT_INTERN_DMA_BURST_1", "_TFT_INTERN_DMA_BURST_2", "_TFT_INTERN_DMA_BURST_4",
                                 "_TFT_INTERN_DMA_BURST_8", "_TFT_INTERN_DMA_BURST_16"};
const char* const DmaByteOrders[] = {"_TFT_INTERN_DMA_BYTE_ORDER_0123", "_TFT_INTERN_DMA_BYTE_ORDER_1023",
                                     "_TFT_INTERN_DMA_BYTE_ORDER_3210", "_TFT_INTERN_DMA_BYTE_ORDER_2301"};

// TSC2006.
const char* const TscResolutionsCB[] = {"_TSC2006_CB1_RES_10_BIT", "_TSC2006_CB1_RES_12_BIT"};
// Indexed by the same field as TscResolutionsCB, so both tables must keep 10 bits first and 12
// bits second; otherwise CB1 and CFR0 would be given different resolutions.
const char* const TscResolutionsCFR[] = {"_TSC2006_CFR0_RM_10_BIT", "_TSC2006_CFR0_RM_12_BIT"};
const char* const TscClocks[] = {"_TSC2006_CFR0_CLK_1MHz", "_TSC2006_CFR0_CLK_2MHz", "_TSC2006_CFR0_CLK_4MHz"};
// The unit changes within the table: item 2 is 500 microseconds and item 3 one millisecond.
const char* const TscStabilisations[] = {"_TSC2006_CFR0_PVS_0uS", "_TSC2006_CFR0_PVS_100uS", "_TSC2006_CFR0_PVS_500uS",
                                         "_TSC2006_CFR0_PVS_1mS", "_TSC2006_CFR0_PVS_5mS",   "_TSC2006_CFR0_PVS_10mS",
                                         "_TSC2006_CFR0_PVS_50mS", "_TSC2006_CFR0_PVS_100mS"};
// The steps are uneven, so a time can only be looked up by position, not computed: item 3 is 340
// microseconds, item 4 already 1044.
const char* const TscPrecharges[] = {"_TSC2006_CFR0_PRE_20us",   "_TSC2006_CFR0_PRE_84us",   "_TSC2006_CFR0_PRE_276us",
                                     "_TSC2006_CFR0_PRE_340us",  "_TSC2006_CFR0_PRE_1044us", "_TSC2006_CFR0_PRE_1108us",
                                     "_TSC2006_CFR0_PRE_1300us", "_TSC2006_CFR0_PRE_1364us"};
const char* const TscSenses[] = {"_TSC2006_CFR0_SNS_32us",   "_TSC2006_CFR0_SNS_96us",   "_TSC2006_CFR0_SNS_544us",
                                 "_TSC2006_CFR0_SNS_608us",  "_TSC2006_CFR0_SNS_2080us", "_TSC2006_CFR0_SNS_2144us",
                                 "_TSC2006_CFR0_SNS_2592us", "_TSC2006_CFR0_SNS_2656us"};
// On comes first, so a missing field or one without a selection turns longer sampling on.
const char* const TscLongerSampling[] = {"_TSC2006_CFR0_LSM_ON", "_TSC2006_CFR0_LSM_OFF"};

// STMPE610.
const char* const StmReferences[] = {"STMPE610_ADC_CTRL1_INT_REFERENCE", "STMPE610_ADC_CTRL1_EXT_REFERENCE"};
const char* const StmResolutions[] = {"STMPE610_ADC_CTRL1_ADC_10BIT", "STMPE610_ADC_CTRL1_ADC_12BIT"};
const char* const StmSampleTimes[] = {"STMPE610_ADC_CTRL1_SAMPLETIME_36", "STMPE610_ADC_CTRL1_SAMPLETIME_44",
                                      "STMPE610_ADC_CTRL1_SAMPLETIME_56", "STMPE610_ADC_CTRL1_SAMPLETIME_64",
                                      "STMPE610_ADC_CTRL1_SAMPLETIME_80", "STMPE610_ADC_CTRL1_SAMPLETIME_96",
                                      "STMPE610_ADC_CTRL1_SAMPLETIME_124"};
const char* const StmAverages[] = {"STMPE610_TSC_CFG_AVE_CTRL_1S", "STMPE610_TSC_CFG_AVE_CTRL_2S",
                                   "STMPE610_TSC_CFG_AVE_CTRL_4S", "STMPE610_TSC_CFG_AVE_CTRL_8S"};
// Items 2 and 3 both give 6500 kHz. Dropping the repeated entry would send item 3 to the fallback
// in OptionConstant, which is 1625 kHz.
const char* const StmClocks[] = {"STMPE610_ADC_CTRL2_1625_kHZ", "STMPE610_ADC_CTRL2_3250_kHZ", "STMPE610_ADC_CTRL2_6500_kHZ",
                                 "STMPE610_ADC_CTRL2_6500_kHZ"};
const char* const StmDetectDelays[] = {
    "STMPE610_TSC_CFG_TOUCH_DET_DELAY_10uS",  "STMPE610_TSC_CFG_TOUCH_DET_DELAY_50uS", "STMPE610_TSC_CFG_TOUCH_DET_DELAY_100uS",
    "STMPE610_TSC_CFG_TOUCH_DET_DELAY_500uS", "STMPE610_TSC_CFG_TOUCH_DET_DELAY_1mS",  "STMPE610_TSC_CFG_TOUCH_DET_DELAY_5mS",
    "STMPE610_TSC_CFG_TOUCH_DET_DELAY_10mS",  "STMPE610_TSC_CFG_TOUCH_DET_DELAY_50mS"};
// Not interchangeable with the detect delays above: item 1 is 100 microseconds here and 50 there.
const char* const StmSettlings[] = {
    "STMPE610_TSC_CFG_TOUCH_SETTLING_10uS", "STMPE610_TSC_CFG_TOUCH_SETTLING_100uS", "STMPE610_TSC_CFG_TOUCH_SETTLING_500uS",
    "STMPE610_TSC_CFG_TOUCH_SETTLING_1mS",  "STMPE610_TSC_CFG_TOUCH_SETTLING_5mS",   "STMPE610_TSC_CFG_TOUCH_SETTLING_10mS",
    "STMPE610_TSC_CFG_TOUCH_SETTLING_50mS", "STMPE610_TSC_CFG_TOUCH_SETTLING_100mS"};
const char* const StmTrackings[] = {"STMPE610_TSC_CTRL_TRACK0",  "STMPE610_TSC_CTRL_TRACK4",  "STMPE610_TSC_CTRL_TRACK8",
                                    "STMPE610_TSC_CTRL_TRACK16", "STMPE610_TSC_CTRL_TRACK32", "STMPE610_TSC_CTRL_TRACK64",
                                    "STMPE610_TSC_CTRL_TRACK92", "STMPE610_TSC_CTRL_TRACK127"};
const char* const StmDrives[] = {"STMPE610_TSC_I_DRIVE_20mA", "STMPE610_TSC_I_DRIVE_50mA"};
const char* const StmPolarities[] = {"STMPE610_INT_POLARITY_ACTIVE_HIGH", "STMPE610_INT_POLARITY_ACTIVE_LOW"};
const char* const StmIntTypes[] = {"STMPE610_INT_TYPE_EDGE", "STMPE610_INT_TYPE_LEVEL"};
// Indexed by a check list, so several entries can be used at once; they are joined with the
// language's or sign.
const char* const StmTriggers[] = {"STMPE610_IE_TOUCH_DET", "STMPE610_IE_FIFO_TH",    "STMPE610_IE_FIFO_0FLOW",
                                   "STMPE610_IE_FIFO_FULL", "STMPE610_IE_FIFO_EMPTY", "STMPE610_IE_ADC",
                                   "STMPE610_IE_GPIO"};

QString Text(const TClassicGen& g, const char* field)
{
    // Typed fields take this path, so a bad text is added to RefusedSettings while the routine is
    // still written to its end.
    return SettingText(g, QLatin1String(field));
}

// The rotation step of a portrait display: one quarter turn further, 270 degrees back to 0.
void WriteRotation(const TLanguageTokens& k, const TClassicDialect& d, const QString& getter, const QString& rotate270,
                   const QString& setter, const QString& rotate0, TLineFile& out)
{
    // The generated statement assigns to a variable named rotation, which the calling writer has
    // to have declared in the routine.
    out << k.Indent + QStringLiteral("rotation ") + k.Assign + u' ' + getter + QStringLiteral("()") + k.Terminator;
    if (d.C())
        out << k.Indent + QStringLiteral("if (rotation == ") + rotate270 + u')'
            << k.Indent + k.Indent + setter + u'(' + rotate0 + u')' + k.Terminator;
    else
        out << k.Indent + QStringLiteral("if (rotation = ") + rotate270 + QStringLiteral(") then")
            << k.Indent + k.Indent + setter + u'(' + rotate0 + u')';
    out << k.Indent + QStringLiteral("else") << k.Indent + k.Indent + setter + QStringLiteral("(rotation + 1)") + k.Terminator;
    if (d.Basic())
        out << k.Indent + QStringLiteral("end if");
}

// The head of a configuration routine: "char Name()  {", "function Name()  : byte;", "sub function Name()  as byte".
QString RoutineHead(const TLanguageTokens& k, const TClassicDialect& d, const char* name)
{
    QString head = k.RoutineHead + QLatin1String(name) + QStringLiteral("() ") + k.RoutineHeadEnd;
    // Pascal and Basic declare local variables between the head and the block, so only C opens the
    // block here; the writers emit BlockBegin themselves for the other two.
    if (d.C())
        head += u' ' + k.BlockBegin;
    return head;
}

void WriteRoutineEnd(const TLanguageTokens& k, const TClassicDialect& d, TLineFile& out)
{
    // Pascal needs "end;" where C's brace and Basic's "end sub" stand alone. The empty line parts
    // the routine from what follows.
    out << (d.Pascal() ? k.BlockEnd + k.Terminator : k.BlockEnd) << QString();
}

} // namespace

TLanguageTokens SetLanguageTokens(TLanguage language, int touchControllerKind)
{
    TLanguageTokens tokens;
    for (const TTokenRow& row : TokenRows)
        tokens.*row.Token = QLatin1String(row.Text.Of(language));
    if (touchControllerKind == 3)
        for (const TTokenRow& row : NoResultRows)
            tokens.*row.Token = QLatin1String(row.Text.Of(language));
    return tokens;
}

QString OptionConstant(const TEmitEnv& env, const char* field, const char* const* table, int count)
{
    const TSettingsField* f = env.Settings.Form.Find(QLatin1String(field));
    const int index = f ? f->ItemIndex() : -1;
    // Anything outside 0 to count - 1 falls back to entry 0, so an unset drop-down or a missing
    // field still yields a name from the table, which needs at least one entry. With the two load
    // modes, -1 and 2 both give _RASTER_LOAD_DATA_ONLY.
    return QLatin1String(table[index >= 0 && index < count ? index : 0]);
}

void WriteInternalControllerConfig(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    const TEmitEnv& env = g.Env;
    const TLanguageTokens k = SetLanguageTokens(d.Language, env.Settings.TouchControllerKind());
    const bool portrait = IsPortraitDisplay(env);
    // A portrait project is set up with the sides exchanged: 272 by 480 gives width 480 and height
    // 272. The rotation step written further down accounts for the quarter turn.
    const int width = portrait ? env.Context.DisplayHeight : env.Context.DisplayWidth;
    const int height = portrait ? env.Context.DisplayWidth : env.Context.DisplayHeight;
    // Each DMA box drives what its caption says.
    const bool restart = FieldChecked(env, QStringLiteral("TFT_RESTART_UNDERFLOW_TIVA"));
    const bool pingPong = FieldChecked(env, QStringLiteral("DMA_PING_PONG_TRANSFER_TIVA"));
    const QString& I = k.Indent;
    const QString& T = k.Terminator;
    const QString& O = k.Or;

    out << RoutineHead(k, d, "TFTIntern_Config");
    if (!d.C())
        out << d.Pick({.C = "", .Pascal = "var Timings : TLCDRasterTiming;", .Basic = "dim Timings as TLCDRasterTiming"});
    // In Pascal and Basic this line continues the declaration opened for Timings, so it has no
    // keyword of its own and has to follow that line.
    if (portrait)
        out << d.Pick({.C = "unsigned short rotation;", .Pascal = "    rotation : byte;", .Basic = "    rotation as byte"});
    // C opened its block in the head and still has Timings to declare, ahead of the first
    // statement; the other two begin their block here.
    out << (d.C() ? I + QStringLiteral("TLCDRasterTiming Timings;") : k.BlockBegin);
    // The pins and the LCD module's clock come before the first TFTIntern call, since a
    // peripheral's registers can't be used while its clock is off. Mode, raster format and timing
    // flags follow. The optional restart flag is added together with its leading or sign, so an
    // unticked box leaves no stray operator.
    out << I + QStringLiteral("GPIO_Alternate_Function_Enable(") + k.AddressOf + QStringLiteral("_GPIO_MODULE_LCD_RASTER_24BPP)") + T
        << I + QStringLiteral("SYSCTL_RCGCLCD ") + k.Assign + QStringLiteral(" 0x01") + T
        << I + QStringLiteral("TFTIntern_ModeSet(_TFT_INTERN_MODE_RASTER")
               + (restart ? O + QStringLiteral("_TFT_INTERN_MODE_AUTO_UFLOW_RESTART") : QString()) + QStringLiteral(", ")
               + Text(g, "CLOCK_FREQUENCY_TIVA") + QStringLiteral(", ") + Text(g, "deviceClock") + u')' + T
        << I + QStringLiteral("TFTIntern_RasterConfigSet(") + OptionConstant(env, "PALLETE_TIVA", Formats) + O
               + OptionConstant(env, "DATA_LOADING_TIVA", LoadModes) + QStringLiteral(", 0)") + T
        << I + QStringLiteral("Timings.config ") + k.Assign + QStringLiteral("  ") + OptionConstant(env, "TIMING_SYNC_TIVA", TimingSyncs)
               + O + OptionConstant(env, "OE_ACTIVE_TIVA", OeActive) + O + OptionConstant(env, "PXL_CLOCK_ACTIVE_TIVA", PixclkActive)
               + O + OptionConstant(env, "HSYNC_ACTIVE_TIVA", HsyncActive) + O
               + OptionConstant(env, "VSYNC_ACTIVE_TIVA", VsyncActive) + T;
    // One row for each member of Timings that is written, the settings being read and checked as
    // the table is built. The blanks after the names are part of the generated line.
    const struct {
        const char* Field;
        QString Value;
    } timings[] = {
        {"Timings.displayWidth  ", QString::number(width)},
        {"Timings.displayHeight ", QString::number(height)},
        {"Timings.horizontalFrontPorch ", Text(g, "HORIZONTAL_FRONT_PORCH_TIVA")},
        {"Timings.horizontalBackPorch  ", Text(g, "HORIZONTAL_BACK_PORCH_TIVA")},
        {"Timings.horizontalSyncWidth  ", Text(g, "HORIZONTAL_SYNC_WIDTH_TIVA")},
        {"Timings.verticalFrontPorch   ", Text(g, "VERTICAL_FRONT_PORCH_TIVA")},
        {"Timings.verticalBackPorch    ", Text(g, "VERTICAL_BACK_PORCH_TIVA")},
        {"Timings.verticalSyncWidth    ", Text(g, "VERTICAL_SYNC_WIDTH_TIVA")},
        {"Timings.biasLineCount        ", QStringLiteral("0")},
    };
    for (const auto& t : timings)
        out << I + QLatin1String(t.Field) + k.Assign + u' ' + t.Value + T;
    out << I + QStringLiteral("TFTIntern_RasterTimingSet(") + k.AddressOf + QStringLiteral("Timings)") + T;
    if (portrait)
        WriteRotation(k, d, QStringLiteral("TFTIntern_GetDisplayRotation"), QStringLiteral("_TFT_INTERN_ROTATE_270"),
                      QStringLiteral("TFTIntern_SetDisplayRotation"), QStringLiteral("_TFT_INTERN_ROTATE_0"), out);
    out << I + QStringLiteral("TFTIntern_SetDisplaySize(") + QString::number(width) + QStringLiteral(", ") + QString::number(height)
               + u')' + T
        << I + QStringLiteral("TFTIntern_DMAConfigSet(") + OptionConstant(env, "DMA_PRIORITY_TIVA", DmaPriorities) + O
               + OptionConstant(env, "DMA_FIFO_SIZE_TIVA", DmaFifoSizes) + O + OptionConstant(env, "DMA_BURST_SIZE_TIVA", DmaBursts)
               + O + OptionConstant(env, "DMA_BYTE_ORDER_TIVA", DmaByteOrders)
               + (pingPong ? O + QStringLiteral("_TFT_INTERN_DMA_PING_PONG") : QString()) + u')' + T;
    const QString base = Text(g, "MAPPED_MEMORY_SPACE_TIVA");
    QString offset = Text(g, "MEMORY_SPACE_OFFSET_TIVA");
    // The offset is taken as hexadecimal even when typed without a prefix: "200" becomes "0x200",
    // which is 512.
    if (!offset.toUpper().contains(QLatin1String("0X")))
        offset.prepend(QStringLiteral("0x"));
    // Two bytes for each pixel: 480 by 272 gives 261120. The cast comes first so that the product
    // is worked out in 64 bits. The sides need no exchange for portrait, since their product is
    // the same.
    const QString size = QString::number(qint64(env.Context.DisplayWidth) * env.Context.DisplayHeight * 2);
    // With ping-pong transfer buffers 0 and 1 are both set up, with the same address and size;
    // without it only buffer 0 is.
    for (int buffer = 0; buffer < (pingPong ? 2 : 1); ++buffer)
        out << I + QStringLiteral("TFTIntern_RasterFrameBufferSet(%1, ").arg(buffer) + k.LongPointerCast + u'(' + base + u'+'
                   + offset + QStringLiteral("),") + size + u')' + T;
    // The palette goes to the base address itself, while the frame begins at base plus offset, so
    // the offset is the room kept between them. Enabling the raster stays last, after buffers and
    // palette have their addresses.
    out << I + QStringLiteral("TFTIntern_RasterPaletteSet(_TFT_INTERN_PALETTE_TYPE_DIRECT, ") + k.LongPointerCast + u'(' + base
               + QStringLiteral("), 0, 0, 0)") + T
        << I + QStringLiteral("TFTIntern_SetMemoryStartAddr(") + k.WordPointerCast + u'(' + base + QStringLiteral("))") + T
        << I + QStringLiteral("TFTIntern_RasterEnable()") + T;
    WriteRoutineEnd(k, d, out);
}

void WriteTSC2006Config(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    const TEmitEnv& env = g.Env;
    const TLanguageTokens k = SetLanguageTokens(d.Language, env.Settings.TouchControllerKind());
    const bool portrait = IsPortraitDisplay(env);
    const QString& I = k.Indent;
    const QString& T = k.Terminator;
    const QString& O = k.Or;
    out << QString() << RoutineHead(k, d, "TSC2006_Config");
    if (portrait)
        out << d.Pick({.C = "unsigned short rotation;", .Pascal = "var rotation : byte;", .Basic = "dim rotation as byte"});
    if (!d.C())
        out << k.BlockBegin;
    for (const char* field : {"TSC2006_CS_Edt", "TSC2006_RST_Edt"}) {
        // "GPIO_PORTG_DATA.B3": the port before the point, the pin from the second character after it.
        const QString pin = Text(g, field);
        // For the example the point is at index 15: the port is the 15 characters before it,
        // GPIO_PORTG_DATA, and the pin starts at index 17, giving _GPIO_PINMASK_3. Both lines
        // become outputs before the reset below.
        const qsizetype point = pin.indexOf(u'.');
        out << I + QStringLiteral("GPIO_Digital_Output(") + k.AddressOf + (point < 0 ? QString() : pin.left(point))
                   + QStringLiteral(", _GPIO_PINMASK_") + pin.mid(point + 2) + u')' + T;
    }
    const QString resolution = OptionConstant(env, "ADC_Resolution_CB_TSC2006", TscResolutionsCB);
    // The chip is stopped and reset first, then CFR0, CFR1 and CFR2 are written, and the scan
    // command follows once they are in place. The CFR0 statement runs over three output lines: the
    // trailing comma and or sign carry it on, and the last line closes both brackets. Of the three
    // registers only CFR0 depends on the settings.
    out << I + QStringLiteral("TSC2006_Reset()") + T
        << I + QStringLiteral("TSC2006_WriteCB1(") + resolution + O + QStringLiteral("_TSC2006_CB1_STOP") + O
               + QStringLiteral(" _TSC2006_CB1_SWRST)") + T
        << I + QStringLiteral("TSC2006_WriteCB1(0)") + T
        << I + QStringLiteral("TSC2006_WriteCB0(_TSC2006_CB0_CMD_WRITE_REG") + O + QStringLiteral(" _TSC2006_CB0_ADDR_CFR0,")
        << I + QStringLiteral("                  (_TSC2006_CFR0_TSC_CONV") + O + QStringLiteral(" _TSC2006_CFR0_STS_NRML") + O
               + OptionConstant(env, "ADC_Resolution_CB_TSC2006", TscResolutionsCFR) + O
               + OptionConstant(env, "ADC_Conversion_Clock_CB_TSC2006", TscClocks) + O
               + OptionConstant(env, "Stabilization_Time_CB_TSC2006", TscStabilisations) + O
        << I + QStringLiteral("                  ") + OptionConstant(env, "Precharge_Time_CB_TSC2006", TscPrecharges) + O
               + OptionConstant(env, "Sense_Time_CB_TSC2006", TscSenses) + O
               + OptionConstant(env, "Longer_Sampling_Mode_CB_TSC2006", TscLongerSampling) + QStringLiteral("))") + T
        << I + QStringLiteral("TSC2006_WriteCB0(_TSC2006_CB0_CMD_WRITE_REG") + O
               + QStringLiteral("_TSC2006_CB0_ADDR_CFR1, (_TSC2006_CFR1_BTD_0mS))") + T
        << I + QStringLiteral("TSC2006_WriteCB0(_TSC2006_CB0_CMD_WRITE_REG") + O + QStringLiteral("_TSC2006_CB0_ADDR_CFR2, (_TSC2006_CFR2_DAV1")
               + O + QStringLiteral("_TSC2006_CFR2_ZONE_DIS") + O + QStringLiteral("_TSC2006_CFR2_MAVE_DIS))") + T
        << I + QStringLiteral("TSC2006_WriteCB1(") + resolution + O + QStringLiteral("_TSC2006_CB1_CF_XYZ1Z2_SCAN)") + T
        << I + QStringLiteral("TSC2006_SetTouchPressureThreshold(") + Text(g, "TSC2006_THRESHOLD_Edt") + u')' + T;
    if (portrait)
        WriteRotation(k, d, QStringLiteral("TSC2006_GetTPRotation"), QStringLiteral("_TSC2006_ROTATE_270"),
                      QStringLiteral("TSC2006_SetTPRotation"), QStringLiteral("_TSC2006_ROTATE_0"), out);
    // Unlike in the internal display's routine, the sides are passed as the project has them, also
    // for portrait.
    out << I + QStringLiteral("TSC2006_SetDisplaySize(") + QString::number(env.Context.DisplayWidth) + QStringLiteral(", ")
               + QString::number(env.Context.DisplayHeight) + u')' + T;
    WriteRoutineEnd(k, d, out);
}

void WriteSTMPE610Config(TClassicGen& g, TLineFile& out)
{
    const TClassicDialect& d = g.D;
    const TEmitEnv& env = g.Env;
    // The routine ends by returning a value, and the token set gives it a matching head for every
    // touch controller kind but 3.
    const TLanguageTokens k = SetLanguageTokens(d.Language, env.Settings.TouchControllerKind());
    const QString& I = k.Indent;
    const QString& T = k.Terminator;
    const QString& O = k.Or;
    const TSettingsField* address = env.Settings.Form.Find(QStringLiteral("TP_I2C_Address_STMPE610"));
    // Kept in a variable because the same statement is written twice, right after the reset and
    // again after the display size.
    const QString module = I + QStringLiteral("STMPE610_Module(STMPE610_MODULE_TS") + O
                           + QStringLiteral("STMPE610_MODULE_ADC, STMPE610_ENABLE)") + T;
    out << QString() << RoutineHead(k, d, "STMPE610_Config");
    if (!d.C())
        out << k.BlockBegin;
    // Item 1 picks the second address; any other state, a missing field included, picks the first.
    // In the generated test a result of 0 lets the set-up go on, and a different value leaves with
    // STMPE610_IO_NOT_OPERATIONAL before the chip is configured.
    out << I + QStringLiteral("STMPE610_SetI2CAddress(")
               + (address && address->ItemIndex() == 1 ? QStringLiteral("STMPE610_I2C_ADDR1") : QStringLiteral("STMPE610_I2C_ADDR0"))
               + u')' + T
        << I + QStringLiteral("if (STMPE610_IsOperational() ") + k.NotEquals + QStringLiteral(" 0)") + k.Then;
    // The Then token brings no begin in Pascal, and two statements follow, so the block is opened
    // here.
    if (d.Pascal())
        out << I + k.BlockBegin;
    out << I + I + k.Result + QStringLiteral("STMPE610_IO_NOT_OPERATIONAL") + T;
    // Setting Result does not leave a Pascal or Basic routine as return does in C; without Exit
    // the set-up would go on and end with STMPE610_OK.
    if (!d.C())
        out << I + I + QStringLiteral("Exit") + T;
    // Closes the begin written for Pascal, whose EndIf token is empty.
    out << (d.Pascal() ? I + k.BlockEnd + T : I + k.EndIf) << QString();
    out << I + QStringLiteral("STMPE610_Reset()") + T << module
        << I + QStringLiteral("STMPE610_AlternateFunction(STMPE610_GPIO_PIN1, STMPE610_ENABLE)") + T
        << I + QStringLiteral("STMPE610_SetGPIOPin(STMPE610_GPIO_PIN1, 0)") + T + QStringLiteral("   ") + k.Comment
               + QStringLiteral(" IN1 to \"0\" -> I2C communication")
        << I + QStringLiteral("STMPE610_SetSize(") + QString::number(env.Context.DisplayWidth) + u','
               + QString::number(env.Context.DisplayHeight) + u')' + T
        << module;
    if (FieldChecked(env, QStringLiteral("Enable_Interrupts_STMPE610"))) {
        QStringList triggers;
        // With no list or no tick the mask is written as 0; with the first two ticked it is
        // "STMPE610_IE_TOUCH_DET | STMPE610_IE_FIFO_TH" in C.
        if (const TSettingsField* list = env.Settings.Form.Find(QStringLiteral("Interrupt_Triggers_STMPE610")))
            for (int i = 0; i < int(std::size(StmTriggers)); ++i)
                if (list->ItemChecked(i))
                    triggers << QLatin1String(StmTriggers[i]);
        out << I + QStringLiteral("STMPE610_EnableInterrupt(") + (triggers.isEmpty() ? QStringLiteral("0") : triggers.join(O))
                   + QStringLiteral(", STMPE610_ENABLE)") + T
            << I + QStringLiteral("STMPE610_ConfigureInterrupt(") + OptionConstant(env, "Interrupt_Polarity_STMPE610", StmPolarities)
                   + O + OptionConstant(env, "Interrupt_Type_STMPE610", StmIntTypes) + O + QStringLiteral("STMPE610_INT_ENABLE_ALL)") + T;
    } else {
        out << I + QStringLiteral("STMPE610_ConfigureInterrupt(STMPE610_INT_STOP_ALL)") + T;
    }
    // The ADC, the pins and the touch timing are set before STMPE610_TSControl switches the touch
    // controller on, and interrupts are cleared after that. The two delays give 20 ms between the
    // ADC setting and its clock. The success result is the last statement, reached only when the
    // test at the start found the chip operational.
    out << I + QStringLiteral("STMPE610_SetADC(") + OptionConstant(env, "ADC_Sample_Time_STMPE610", StmSampleTimes) + O
               + OptionConstant(env, "ADC_Resolution_STMPE610", StmResolutions) + O
               + OptionConstant(env, "ADC_Volt_Ref_STMPE610", StmReferences) + u')' + T
        << I + QStringLiteral("Delay_10ms()") + T + QStringLiteral(" Delay_10ms()") + T
        << I + QStringLiteral("STMPE610_SetADCClock(") + OptionConstant(env, "ADC_Clock_STMPE610", StmClocks) + u')' + T
        << I + QStringLiteral("STMPE610_AlternateFunction(STMPE610_GPIO_PIN4") + O + QStringLiteral("STMPE610_GPIO_PIN5") + O
               + QStringLiteral("STMPE610_GPIO_PIN6") + O + QStringLiteral("STMPE610_GPIO_PIN7, STMPE610_DISABLE)") + T
        << I + QStringLiteral("STMPE610_ConfigureTSC(") + OptionConstant(env, "Average_Sample_Ctrl_STMPE610", StmAverages)
               + QStringLiteral(", ") + OptionConstant(env, "Touch_Detect_Delay_STMPE610", StmDetectDelays) + QStringLiteral(", ")
               + OptionConstant(env, "TP_Settling_Time_STMPE610", StmSettlings) + u')' + T
        << I + QStringLiteral("STMPE610_SetFIFOThreshold(") + Text(g, "FIFO_Threshold_Size_STMPE610") + u')' + T
        << I + QStringLiteral("STMPE610_ResetFIFO()") + T
        << I + QStringLiteral("STMPE610_TSIDrive(") + OptionConstant(env, "TP_IDrive_STMPE610", StmDrives) + u')' + T
        << I + QStringLiteral("STMPE610_TSControl(") + OptionConstant(env, "Tracking_Index_STMPE610", StmTrackings) + O
               + QStringLiteral("STMPE610_TSC_CTRL_ACQU_XYZ") + O + QStringLiteral("STMPE610_TSC_CTRL_ENABLE)") + T
        << I + QStringLiteral("STMPE610_ZDataFraction(STMPE610_FRACP4_WHOLP4)") + T
        << I + QStringLiteral("STMPE610_SetTouchPressureThreshold(") + Text(g, "STMPE610_THRESHOLD") + u')' + T
        << I + QStringLiteral("STMPE610_ClearInterrupts()") + T
        << I + QStringLiteral("STMPE610_WriteReg(STMPE610_INT_CTRL_REG, 0x01)") + T << I + k.Result + QStringLiteral("STMPE610_OK") + T;
    WriteRoutineEnd(k, d, out);
}
