/*
 * Fills a settings form with its pages, groups and input fields and gives them their captions,
 * list entries and starting values. BuildProjectSettingsFields wraps the form in a short-lived
 * builder and hands it to one function per page, so the order of those calls is the order in which
 * the fields are added. Fields are tied together by name alone: a child names its parent, and each
 * parent is added before the fields that name it. Some edits, combos and memos have their caption
 * in a separate label field, and OwnLabelField leads from the one to the other. A renamed field
 * therefore has to be renamed in that table too, and wherever else its name is looked up.
 */
#include "project_settings/ProjectSettingsFields.h"

#include <QHash>

namespace {

// Thin layer over the form's Add: one method per common field kind, which adds the field and sets
// its texts. Each method returns the reference it got from Add, so a caller can chain a further
// setting such as SetEnabled(false). The builder owns nothing and keeps no state but the form
// reference, and it does not check whether a name was used before.
struct TBuilder {
    TProjectSettingsForm& Form;

    // A page is added without a parent, so it stands at the top level of the form.
    TSettingsField& Page(const QString& name, const QString& caption)
    {
        TSettingsField& f = Form.Add(name, TFieldKind::Page);
        f.SetCaption(caption);
        return f;
    }
    TSettingsField& Group(const QString& name, const QString& parent, const QString& caption = {})
    {
        TSettingsField& f = Form.Add(name, TFieldKind::GroupBox, parent);
        f.SetCaption(caption);
        return f;
    }
    TSettingsField& Label(const QString& name, const QString& parent, const QString& caption)
    {
        TSettingsField& f = Form.Add(name, TFieldKind::Label, parent);
        f.SetCaption(caption);
        return f;
    }
    // The label caption belongs to the edit itself and is not a Label field. Where a page also
    // needs a separate label, the caller adds one with the same caption.
    TSettingsField& Edit(const QString& name, const QString& parent, const QString& label = {},
                         const QString& text = {}, int maxLength = 0)
    {
        TSettingsField& f = Form.Add(name, TFieldKind::Edit, parent);
        f.SetLabelCaption(label);
        f.SetMaxLength(maxLength);
        f.SetText(text);
        return f;
    }
    TSettingsField& Labeled(const QString& name, const QString& parent, const QString& label,
                            const QString& text = {})
    {
        TSettingsField& f = Form.Add(name, TFieldKind::LabeledEdit, parent);
        f.SetLabelCaption(label);
        f.SetText(text);
        return f;
    }
    // A combo with its entries; the default entry is selected (none when empty).
    TSettingsField& Combo(const QString& name, const QString& parent, const QString& label,
                          const QStringList& items = {}, const QString& selected = {})
    {
        // The entries have to be set before the index, because the index is a position in them.
        TSettingsField& f = Form.Add(name, TFieldKind::ComboBox, parent);
        f.SetLabelCaption(label);
        f.SetItems(items);
        // The test is for a null string, which is what the omitted argument gives; then no index
        // is set here. Otherwise the text is searched exactly, case and spaces included: "12-bit"
        // in {"10-bit", "12-bit"} gives 1, and a text that is not in the list gives -1. A changed
        // entry therefore needs the same change in its default.
        if (!selected.isNull())
            f.SetItemIndex(items.indexOf(selected));
        return f;
    }
    TSettingsField& Check(const QString& name, const QString& parent, const QString& caption, bool checked)
    {
        TSettingsField& f = Form.Add(name, TFieldKind::CheckBox, parent);
        f.SetCaption(caption);
        f.SetChecked(checked);
        return f;
    }
    TSettingsField& Radio(const QString& name, const QString& parent, const QString& caption, bool checked)
    {
        TSettingsField& f = Form.Add(name, TFieldKind::RadioButton, parent);
        f.SetCaption(caption);
        // An unchecked radio gets no SetChecked call, whereas Check passes its value on in both
        // cases.
        if (checked)
            f.SetChecked(true);
        return f;
    }
    TSettingsField& Memo(const QString& name, const QString& parent, const QString& caption = {})
    {
        TSettingsField& f = Form.Add(name, TFieldKind::Memo, parent);
        f.SetCaption(caption);
        // The hint suits the memos that can be enlarged; a caller whose memo needs another text
        // replaces it on the returned field.
        f.SetHint("Double click to enlarge/reduce size");
        return f;
    }
};

// Both ends are included, so Range("DMA priority ", 0, 7) gives eight entries from "DMA priority
// 0" to "DMA priority 7". The prefix has to bring its own space, and a from above to gives an
// empty list.
QStringList Range(const QString& prefix, int from, int to)
{
    QStringList list;
    for (int i = from; i <= to; ++i)
        list << prefix + QString::number(i);
    return list;
}

// The board, device, controller, size and touch controller combos start without entries, since
// their lists depend on data that is not known while the form is built. The settings store has
// reference members for several of these fields, so their names are part of its contract.
void BuildGeneral(TBuilder& b)
{
    b.Page("General_Page", "General");
    b.Combo("BoardCB", "General_Page", "Board");
    // The default is the first name InitialCompilerNames builds, so index 0 is selected.
    b.Combo("CompilerCB", "General_Page", "Compiler", InitialCompilerNames(), "korvaC PRO for PIC");
    b.Combo("DeviceCB", "General_Page", "Target Device");
    // Added straight through the form, because the builder has no method for a numeric edit. The
    // clock is kept as text, like the content of the other edits.
    TSettingsField& clock = b.Form.Add("deviceClock", TFieldKind::NumericEdit, "General_Page");
    clock.SetLabelCaption("Clock");
    clock.SetText("8000000");
    b.Combo("ControllerCB", "General_Page", "Display Controller");
    b.Combo("SizeCB", "General_Page", "Display Size");
    b.Combo("TouchPanelControllerlCB", "General_Page", "Touch Panel Controller");
    b.Label("SelectMCU_LBL", "General_Page", "Select your microcontroller and set clock frequency");
    // Starts with the text for the default touch controller; the store has such a text for each of
    // the other touch controllers as well.
    b.Label("TouchControllerInfolbl", "General_Page", DefaultTouchInfoText());
    b.Check("onePixelSpaceCB", "General_Page", "One Pixel Space Width", false);
    b.Check("SetActiveCB", "General_Page", "Custom TFT communication routines", false);
    b.Label("InitMCU_LBL", "General_Page", "Optionally add your MCU specific initialization code");
    b.Memo("InitMCU_Memo", "General_Page", "Init Code:");
}

// Creates a pool of 28 neutral edits instead of one field per pin, because the connection lines
// differ between boards. NextConnectionEdit later hands out numbers 0 to 13 to plain lines and 14
// to 27 to direction lines, so all 28 names have to exist.
void BuildClassicTft(TBuilder& b)
{
    b.Page("TFT_Connection_Page", "TFT");
    b.Group("TFT_Connections_GB", "TFT_Connection_Page", "Connections ");
    b.Label("Connections_LBL", "TFT_Connections_GB",
            "This section allows you to manually set each connection line of your display. Control and Data line "
            "connections vary depending on your target hardware.");
    // The group keeps its edits in this order: 0, 1, 10 to 19, 2, 20 to 27, 3 to 9.
    QList<int> order{0, 1};
    // This is the order of the names sorted as text, where "LabeledEdit10" comes before
    // "LabeledEdit2". Only the position in the group follows it; code that picks an edit by its
    // number is not affected.
    for (int i = 10; i <= 19; ++i)
        order << i;
    order << 2;
    for (int i = 20; i <= 27; ++i)
        order << i;
    for (int i = 3; i <= 9; ++i)
        order << i;
    // Each edit starts hidden and without a caption, since it stands for no connection line until
    // one is assigned to it.
    for (int i : order)
        b.Labeled("LabeledEdit" + QString::number(i), "TFT_Connections_GB", {}).SetVisible(false);
}

// The page has the same caption as the classic and the TIVA display pages, so only its name tells
// them apart. Its combos are given no default entry here, unlike most of those on the TIVA page.
void BuildFt800Tft(TBuilder& b)
{
    b.Page("FT800_Connection_Page", "TFT");
    const QString conn = "TFT_Connections_GB_FT800";
    b.Group(conn, "FT800_Connection_Page", "Connections ");
    b.Labeled("RST_FT800", conn, "RST");
    // Field names carry the suffix of their controller and captions do not, so a caption such as
    // "CS" is no key for finding a field.
    b.Labeled("CS_FT800", conn, "CS");
    b.Labeled("RST_Direction_FT800", conn, "RST_Direction");
    b.Labeled("CS_Direction_FT800", conn, "CS_Direction");
    b.Labeled("SPI_No_FT800", conn, "SPI_No");
    b.Combo("Oscillator_FT800", conn, "Oscillator", {"INTERNAL", "EXTERNAL"});
    b.Check("Shared_SPI_Lines_FT800", conn, "Shared", false);

    const QString disp = "TFT_DisplayParameters_GB_FT800";
    b.Group(disp, "FT800_Connection_Page", "Display Parameters ");
    b.Labeled("VSynch0_FT800", disp, "VSync0");
    b.Labeled("VSynch1_FT800", disp, "VSync1");
    b.Labeled("VOffset_FT800", disp, "VOffset");
    b.Labeled("VCycle_FT800", disp, "VCycle");
    b.Labeled("HSynch0_FT800", disp, "HSync0");
    b.Labeled("HSynch1_FT800", disp, "HSync1");
    b.Labeled("HOffset_FT800", disp, "HOffset");
    b.Labeled("HCycle_FT800", disp, "HCycle");
    b.Labeled("Scanline_FT800", disp, "Scanline");
    b.Combo("Render_FT800", disp, "Render", {"NORMAL", "SINGLE_LINE"});
    b.Combo("Rotate_FT800", disp, "Rotate", {"0", "180"});

    const QString clock = "TFT_DisplayClock_GB_FT800";
    // The clock group, like the RGB group below, has the display parameter group as its parent and
    // not the page, so it is nested one level deeper than the backlight group.
    b.Group(clock, disp, "Clock ");
    b.Labeled("Clock_Frequency_FT800", clock, "Frequency");
    b.Labeled("Clock_Prescaler_FT800", clock, "Prescaler");
    b.Combo("Clock_Spread_FT800", clock, "Clock Spread", {"DISABLED", "ENABLED"});
    b.Combo("Clock_Polarity_FT800", clock, "Polarity", {"RISE", "FALL"});

    const QString rgb = "TFT_DisplayRGBColor_GB_FT800";
    b.Group(rgb, disp, "RGB Color ");
    // The three colour channels share one list of seven entries, "0" to "6", in which the index
    // equals the number of bits shown.
    const QStringList bits = Range({}, 0, 6);
    b.Combo("Out_Bits_Red_FT800", rgb, "R", bits);
    b.Combo("Out_Bits_Green_FT800", rgb, "G", bits);
    b.Combo("Out_Bits_Blue_FT800", rgb, "B", bits);
    // The six entries are all the possible orders of the three colours.
    b.Combo("RGB_Order_FT800", rgb, "RGB Order", {"RGB", "BGR", "GBR", "GRB", "BRG", "RBG"});
    b.Combo("Bit_Order_FT800", rgb, "Bit Order", {"NORMAL", "REVERSE"});

    const QString light = "TFT_BackLight_GB_FT800";
    b.Group(light, "FT800_Connection_Page", "Backlight ");
    b.Labeled("BackLight_Frequency_FT800", light, "Frequency");
    // A range slider has no builder method either, so it is added through the form and only given
    // its caption.
    b.Form.Add("BackLight_Intensity_FT800", TFieldKind::RangeSlider, light).SetCaption("Intensity ");
}

// Here the combos do get defaults, so the page holds a complete choice for them before a board
// supplies its values. The porch, sync width and pixel clock edits start empty.
void BuildTivaTft(TBuilder& b)
{
    b.Page("TIVA_Connection_Page", "TFT");
    const QString disp = "DisplayandTimings_Tiva_GB";
    b.Group(disp, "TIVA_Connection_Page", "Display Parameters and Timings");
    b.Labeled("CLOCK_FREQUENCY_TIVA", disp, "TFT Pixel Clock [Hz]");
    b.Combo("PALLETE_TIVA", disp, "RGB Data Type",
            {"24 Bit Packed", "24 Bit UnPacked", "16 Bit Palettized", "12 Bit Palettized"}, "16 Bit Palettized");
    // The default repeats its entry letter for letter and is found at index 2. Respelling only one
    // of the two would leave the combo with index -1.
    b.Combo("DATA_LOADING_TIVA", disp, "Data Loading", {"Load Data Only", "Load Pallete Only", "Load Pallete and Data"},
            "Load Pallete and Data");
    b.Combo("TIMING_SYNC_TIVA", disp, "Timing Sync", {"On Opposite Pixclk", "On Falling Pixclk", "On Rising Pixclk"},
            "On Opposite Pixclk");
    // The four signal polarities share this list, and each of them starts at index 0, "Active
    // High".
    const QStringList active{"Active High", "Active Low"};
    b.Combo("OE_ACTIVE_TIVA", disp, "OE Active On", active, "Active High");
    b.Combo("PXL_CLOCK_ACTIVE_TIVA", disp, "PixClk Active On", active, "Active High");
    b.Combo("HSYNC_ACTIVE_TIVA", disp, "HSync Active On", active, "Active High");
    b.Combo("VSYNC_ACTIVE_TIVA", disp, "VSync Active On", active, "Active High");
    b.Labeled("HORIZONTAL_BACK_PORCH_TIVA", disp, "Horizontal Back Porch ");
    b.Labeled("HORIZONTAL_SYNC_WIDTH_TIVA", disp, "Horizontal Sync Width ");
    b.Labeled("HORIZONTAL_FRONT_PORCH_TIVA", disp, "Horizontal Front Porch ");
    b.Labeled("VERTICAL_BACK_PORCH_TIVA", disp, "Vertical Back Porch");
    b.Labeled("VERTICAL_SYNC_WIDTH_TIVA", disp, "Vertical Sync Width");
    b.Labeled("VERTICAL_FRONT_PORCH_TIVA", disp, "Vertical Front Porch");

    const QString dma = "DMAandEPI_Tiva_GB";
    b.Group(dma, "TIVA_Connection_Page", "DMA and EPI settings");
    // The default is the last entry, index 6. The entries are texts, so code that needs the size
    // has to convert the text or work from the index.
    b.Combo("DMA_FIFO_SIZE_TIVA", dma, "DMA FIFO Size", {"8", "16", "32", "64", "128", "256", "512"}, "512");
    b.Combo("DMA_BURST_SIZE_TIVA", dma, "DMA Burst Size", {"1", "2", "4", "8", "16"}, "16");
    b.Combo("DMA_BYTE_ORDER_TIVA", dma, "DMA Byte Order", {"0123", "1023", "3210", "2301"}, "0123");
    b.Check("DMA_PING_PONG_TRANSFER_TIVA", dma, "Use DMA Ping Pong Transfer", true);
    b.Check("TFT_RESTART_UNDERFLOW_TIVA", dma, "Restart on DMA underflow", true);
    b.Combo("MAPPED_MEMORY_SPACE_TIVA", dma, "EPI address space", {"0x10000000", "0x60000000", "0x80000000"},
            "0x10000000");
    b.Labeled("MEMORY_SPACE_OFFSET_TIVA", dma, "Address Offset (hex)");
    b.Combo("DMA_PRIORITY_TIVA", dma, "DMA priority", Range("DMA priority ", 0, 7), "DMA priority 7");
}

void BuildResistiveTouch(TBuilder& b)
{
    const QString page = "Default_TP_Page";
    b.Page(page, "Touch Panel");
    b.Check("EnableTPCheckBox", page, "Enable Touch Panel", true);
    b.Group("ADCGroupBox", page, "A/D Settings ");
    // The edit's text starts empty, and "0" is set apart from it as the empty text; the Y channel
    // below has "1". The 50 is the maximum text length.
    b.Edit("READ_X_CH_NO", "ADCGroupBox", "READ-X: A/D Channel", {}, 50).SetEmptyText(QStringLiteral("0"));
    // A separate field with the caption of the edit before it. OwnLabelField pairs the two by
    // name, so a change of caption at run time may have to reach both.
    b.Label("READ_X_CH_NO_Label", "ADCGroupBox", "READ-X: A/D Channel");
    b.Edit("READ_Y_CH_NO", "ADCGroupBox", "READ-Y: A/D Channel", {}, 50).SetEmptyText(QStringLiteral("1"));
    b.Label("READ_Y_CH_NO_Label", "ADCGroupBox", "READ-Y: A/D Channel");
    b.Edit("ADC_THRESHOLD", "ADCGroupBox", "ADC Threshold Value", {}, 50);
    b.Label("ADC_THRESHOLD_Label", "ADCGroupBox", "ADC Threshold Value");
    // Replaces the enlarge hint that the builder gives to memos.
    b.Memo("ADC_CODE_Memo", "ADCGroupBox", "Init Code:").SetHint("Write code for A/D module setup");

    // The connection group keeps its edits in this order.
    const QString conn = "TP_Connections_GB";
    b.Group(conn, page, "Connections ");
    // One row per pin: the name of the edit, the name of its separate label, and the caption both
    // of them show. Edit and label names differ in case, so neither can be formed from the other
    // by adding a suffix.
    const struct {
        const char* Edit;
        const char* Label;
        const char* Caption;
    } pins[] = {
        {"DRIVEY_UP", "DriveY_Up_Label", "DriveY_Up"},
        {"DRIVEY_DOWN", "DriveY_Down_Label", "DriveY_Down"},
        {"DRIVEY_UP_DIRECTION", "DriveY_Up_Direction_Label", "DriveY_Up_Direction"},
        {"DRIVEY_DOWN_DIRECTION", "DriveY_Down_Direction_Label", "DriveY_Down_Direction"},
        {"DRIVEX_LEFT", "DriveX_Left_Label", "DriveX_Left"},
        {"DRIVEX_RIGHT", "DriveX_Right_Label", "DriveX_Right"},
        {"DRIVEX_LEFT_DIRECTION", "DriveX_Left_Direction_Label", "DriveX_Left_Direction"},
        {"DRIVEX_RIGHT_DIRECTION", "DriveX_Right_Direction_Label", "DriveX_Right_Direction"},
    };
    // Two passes over the same table put all eight edits into the group before the first label. A
    // single loop would alternate them and change the order of the group's fields.
    for (const auto& pin : pins)
        b.Edit(pin.Edit, conn, pin.Caption, {}, 50);
    for (const auto& pin : pins)
        b.Label(pin.Label, conn, pin.Caption);

    b.Group("Calibration_GB", page, "Calibration ");
    b.Radio("Preset_RB", "Calibration_GB", "Preset", false);
    b.Radio("Manual_RB", "Calibration_GB", "Manual", true);
    // Manual calibration is the starting choice, so the group with the preset values starts
    // disabled.
    b.Group("Preset_GB", "Calibration_GB").SetEnabled(false);
    const char* bounds[][3] = {{"XMIN_Edit", "XMin_LBL", "XMin"},
                               {"XMAX_Edit", "XMax_LBL", "XMax"},
                               {"YMIN_Edit", "YMin_LBL", "YMin"},
                               {"YMAX_Edit", "YMax_LBL", "YMax"}};
    for (const auto& bound : bounds) {
        // The edits and labels are disabled one by one as well as their group, so code that
        // enables the preset values has to reach the fields too and not just the group.
        b.Edit(bound[0], "Preset_GB", bound[2], {}, 50).SetEnabled(false);
        b.Label(bound[1], "Preset_GB", bound[2]).SetEnabled(false);
    }
}

void BuildFt800Touch(TBuilder& b)
{
    const QString page = "FT800_TP_page";
    b.Page(page, "Touch Panel");
    b.Check("EnableTPCheckBox_FT800", page, "Enable Touch Panel", true);
    b.Group("ADCGroupBox_FT800", page, "A/D Settings ");
    b.Combo("Touch_Mode_FT800", "ADCGroupBox_FT800", "TouchMode", {"OFF", "ONESHOT", "FRAME", "CONTINUOUS"});
    b.Combo("Touch_ADC_Mode_FT800", "ADCGroupBox_FT800", "TouchADCMode", {"SINGLEENDED", "DIFFERENTIAL"});
    b.Labeled("Touch_Charge_FT800", "ADCGroupBox_FT800", "TouchCharge");
    b.Labeled("Touch_Settle_FT800", "ADCGroupBox_FT800", "TouchSettle");
    b.Labeled("Touch_Oversample_FT800", "ADCGroupBox_FT800", "TouchOversample");
    b.Labeled("Touch_Threshold_FT800", "ADCGroupBox_FT800", "Threshold");
    b.Group("CTSEGroupBox_FT800", page, "Settings ");
    b.Combo("Operation_Mode_FT800", "CTSEGroupBox_FT800", "OperationMode",
            {"EXTENDED (MULTI-TOUCH)", "COMPATIBILITY (SINGLE-TOUCH)"});
    b.Combo("CTouch_Mode_FT800", "CTSEGroupBox_FT800", "TouchMode", {"OFF", "ONESHOT", "CONTINUOUS"});
    b.Group("Calibration_GB_FT800", page, "Calibration ");
    b.Radio("Preset_RB_FT800", "Calibration_GB_FT800", "Preset", false);
    b.Radio("Manual_RB_FT800", "Calibration_GB_FT800", "Manual", true);
    b.Group("Preset_GB_FT800", "Calibration_GB_FT800").SetEnabled(false);
    // Runs once per letter and makes six edits, from Transform_A_FT800 labelled "A" to
    // Transform_F_FT800 labelled "F". Like the group around them they start disabled, because
    // Manual is checked.
    for (QChar c : QStringLiteral("ABCDEF"))
        b.Labeled(QStringLiteral("Transform_%1_FT800").arg(c), "Preset_GB_FT800", c).SetEnabled(false);
}

void BuildStmpe610Touch(TBuilder& b)
{
    const QString page = "STMPE610_TP_Page";
    b.Page(page, "Touch Panel");
    b.Check("EnableTPCheckBox_STMPE610", page, "Enable Touch Panel", true);
    b.Check("Enable_Interrupts_STMPE610", page, "Enable Interrupts", true);

    const QString irq = "Interrupt_GB_STMPE610";
    b.Group(irq, page);
    b.Combo("Interrupt_Polarity_STMPE610", irq, "Interrupt polarity",
            {"Active high/rising edge", "Active low/falling edge"}, "Active high/rising edge");
    b.Combo("Interrupt_Type_STMPE610", irq, "Interrupt type", {"Edge interrupt", "Level interrupt"}, "Edge interrupt");
    // The check list is added directly and gets its entries in a fixed order. No trigger is
    // checked here, so the starting state of the list is the one Add gives it.
    TSettingsField& triggers = b.Form.Add("Interrupt_Triggers_STMPE610", TFieldKind::CheckList, irq);
    triggers.SetCaption("Interrupt triggers");
    triggers.SetItems({"Touch Detected", "FIFO Treshold", "FIFO Overflowed", "FIFO Full", "FIFO Empty", "ADC", "GPIO"});

    const QString adc = "ADC_STMPE610_GB";
    b.Group(adc, page, "A/D Settings ");
    b.Combo("ADC_Volt_Ref_STMPE610", adc, "ADC Voltage reference", {"Internal", "External"}, "Internal");
    b.Combo("ADC_Resolution_STMPE610", adc, "ADC Resolution", {"10-bit", "12-bit"}, "12-bit");
    b.Combo("ADC_Clock_STMPE610", adc, "ADC Clock", {"1.625 MHz", "3.25 MHz", "6.5 MHz", "6.5 MHz"}, "3.25 MHz");
    b.Combo("ADC_Sample_Time_STMPE610", adc, "ADC Sample Time", {"36", "44", "56", "64", "80", "96", "124"}, "56");
    b.Combo("Touch_Detect_Delay_STMPE610", adc, "Touch Det. Delay",
            {"10 us", "50 us", "100 us", "500 us", "1 ms", "5 ms", "10 ms", "50 ms"}, "500 us");
    b.Combo("TP_Settling_Time_STMPE610", adc, "Touch Settle Time",
            {"10 us", "100 us", "500 us", "1 ms", "5 ms", "10 ms", "50 ms", "100 ms"}, "1 ms");
    b.Combo("Average_Sample_Ctrl_STMPE610", adc, "ADC average sample",
            {"1 sample", "2 samples", "4 samples", "8 samples"}, "4 samples");
    b.Combo("Tracking_Index_STMPE610", adc, "Tracking Index",
            {"No window tracking", "4", "8", "16", "32", "64", "92", "127"}, "No window tracking");

    const QString module = "ModuleSettings_STMPE610_GB";
    b.Group(module, page, "Module Settings");
    TSettingsField& address = b.Form.Add("TP_I2C_Address_STMPE610", TFieldKind::RadioGroup, module);
    address.SetCaption("Module I2C address");
    address.SetItems({"0x82", "0x88"});
    // Index 1 selects the second address, "0x88". It is set after the entries, since it refers to
    // a position among them.
    address.SetItemIndex(1);
    // The fourth argument is the starting text, so the size begins as "1", while the threshold
    // edit two lines below begins empty.
    b.Edit("FIFO_Threshold_Size_STMPE610", module, "FIFO Size", "1");
    b.Combo("TP_IDrive_STMPE610", module, "Touch IDrive", {"20 mA", "50 mA"}, "20 mA");
    b.Edit("STMPE610_THRESHOLD", module, "Touch Threshold");

    const QString cal = "Calibration_STMPE610_GB";
    b.Group(cal, page, "Calibration ");
    b.Radio("Preset_RB_STMPE610", cal, "Preset", false);
    b.Radio("Manual_RB_STMPE610", cal, "Manual", true);
    b.Group("Preset_GB_STMPE610", cal).SetEnabled(false);
    const char* const bounds[][2] = {
        {"XMIN_STMPE610", "XMin"}, {"XMAX_STMPE610", "XMax"}, {"YMIN_STMPE610", "YMin"}, {"YMAX_STMPE610", "YMax"}};
    for (const auto& bound : bounds)
        b.Edit(bound[0], "Preset_GB_STMPE610", bound[1]).SetEnabled(false);
    // The rotation belongs to the preset values and is disabled along with the four bounds. Its
    // default "0" is the text of the first entry and not an index, although here both are 0.
    b.Combo("Rotation_STMPE610", "Preset_GB_STMPE610", "Rotation", {"0", "90", "180", "270"}, "0").SetEnabled(false);
}

// The page and some groups are named after TIVA and most input fields after TSC2006, so a name on
// this page cannot be worked out from one common suffix.
void BuildTsc2006Touch(TBuilder& b)
{
    const QString page = "TIVA_TP_Page";
    b.Page(page, "Touch Panel");
    b.Check("EnableTPCheckBox_TIVA", page, "Enable Touch Panel", true);
    b.Group("TSC2006_Connections", page, "Connections");
    b.Edit("TSC2006_CS_Edt", "TSC2006_Connections", "TSC2006_CS", {}, 50);
    b.Edit("TSC2006_CS_Direction_Edt", "TSC2006_Connections", "TSC2006_CS_Direction", {}, 50);
    b.Edit("TSC2006_RST_Edt", "TSC2006_Connections", "TSC2006_RST", {}, 50);
    b.Edit("TSC2006_RST_Direction_Edt", "TSC2006_Connections", "TSC2006_RST_Direction", {}, 50);

    const QString adc = "ModuleSettings_GB_TIVA";
    b.Group(adc, page, "A/D Settings:");
    b.Combo("ADC_Resolution_CB_TSC2006", adc, "ADC Resolution", {"10-bit resolution", "12-bit resolution"},
            "12-bit resolution");
    b.Combo("ADC_Conversion_Clock_CB_TSC2006", adc, "ADC Coversion Clock", {"1 MHz", "2 MHz", "4 MHz"}, "2 MHz");
    // Some entries here and in the next two combos end in spaces. These belong to the text, so an
    // exact search has to include them; the index is the same either way.
    b.Combo("Stabilization_Time_CB_TSC2006", adc, "Stabilization Time",
            {"0 us", "100 us", "500 us", "1 ms  ", "5 ms", "10 ms", "50 ms", "100 ms"}, "500 us");
    b.Combo("Precharge_Time_CB_TSC2006", adc, "Precharge Time",
            {"20 us", "84 us", "276 us  ", "340 us", "1044 us", "1108 us", "1300 us", "1364 us"}, "20 us");
    b.Combo("Sense_Time_CB_TSC2006", adc, "Sense Time",
            {"32 us", "96 us", "544 us  ", "608 us", "2080 us", "2144 us", "2592 us", "2656 us", ""}, "32 us");
    b.Combo("Longer_Sampling_Mode_CB_TSC2006", adc, "Longer Sampling", {"True", "False"}, "True");
    b.Edit("TSC2006_THRESHOLD_Edt", adc, "Touch Threshold");

    b.Group("Calibration_GB_TIVA", page, "Calibration ");
    b.Radio("Preset_RB_TSC2006", "Calibration_GB_TIVA", "Preset", false);
    b.Radio("Manual_RB_TSC2006", "Calibration_GB_TIVA", "Manual", true);
    b.Group("Preset_GB_TSC2006", "Calibration_GB_TIVA");
    b.Edit("XMIN_TSC2006", "Preset_GB_TSC2006", "XMin");
    b.Edit("XMAX_TSC2006", "Preset_GB_TSC2006", "XMax");
    b.Edit("YMIN_TSC2006", "Preset_GB_TSC2006", "YMin");
    b.Edit("YMAX_TSC2006", "Preset_GB_TSC2006", "YMax");
}

void BuildSetActive(TBuilder& b)
{
    b.Page("Set_Active_Page", "Set Active");
    const QString group = "SetActiveRoutines_GB";
    b.Group(group, "Set_Active_Page", "Set Active Routines");
    // One row per memo: the memo's name, its heading label, the caption that heading and memo
    // share, and the explanation shown with them.
    const char* const memos[][4] = {
        {"SetIndex_Memo", "SetIndex_LBL", "Set Index Code:",
         "Set Index routine contains code that sets  address of controller's register to be written afterwards with "
         "Write Command procedure."},
        {"WriteCommand_Memo", "WriteCommand_LBL", "Write Command Code:",
         "Write Command routine contains code that sets value of controller's register to be previously set with Set "
         "Index procedure."},
        {"WriteData_Memo", "WriteData_LBL", "Write Data Code:",
         "Write Data routine sends data to TFT DataPort. Writing to 8bit or 16bit TFT DataPort should be taken into "
         "account here."},
        {"AdditionalCode_Memo", "AdditionalCode_LBL", "Additional Code and Procedures:",
         "Here you should insert (if needed) additional code, procedures or functions required by Set Index, Write "
         "Command and Write Data routines."},
    };
    for (const auto& memo : memos) {
        b.Label(memo[1], group, memo[2]);
        // The name of the explanation label is derived from the heading's: "SetIndex_LBL" becomes
        // "SetIndexInfo_LBL". A heading name without "_LBL" would come out unchanged and give both
        // labels the same name.
        b.Label(QString(memo[1]).replace("_LBL", "Info_LBL"), group, memo[3]);
        b.Memo(memo[0], group, memo[2]);
    }
}

void BuildResources(TBuilder& b)
{
    const QString page = "Resources_Page";
    b.Page(page, "Resources");
    b.Group("StoreGB", page, "Store Resources ");
    b.Label("StoreInfo_LBL", "StoreGB",
            "Resource file is used to store fonts and images to microcontroller code memory (internal FLASH) or "
            "external media (such as MMC/SD cards, serial FLASH/EEPROM...)");
    // Internal storage is the starting choice: this radio is checked and the external one below is
    // not. The fields for external media are created in either case, with their own starting
    // values.
    b.Radio("CodeRB", "StoreGB", "Internally", true).SetHint("Internal MCU flash");
    b.Radio("BinaryRB", "StoreGB", "Externally", false).SetHint("External media (MMC/SD cards, serial FLASH...)");
    b.Group("ExternallyGB", page);
    b.Check("Jpeg2BmpCHB", "ExternallyGB", "JPEG as BMP", true).SetHint("Convert and store JPEGs as bitmaps");
    b.Label("OptionsLBL", "ExternallyGB", "Options: ");
    b.Check("FileSystemCHB", "ExternallyGB", "Use KV file system", true);
    b.Label("SelectMediaLBL", "ExternallyGB", "Select Media: ");
    // MMC is the one medium in the list and is selected at index 0. The visible label is the
    // separate field added just before it.
    b.Combo("MediaCB", "ExternallyGB", "Select Media: ", {"MMC"}, "MMC");
    b.Label("GlobalDeclLBL", "ExternallyGB", "Global Declarations:");
    b.Memo("GlobalDeclMEMO", "ExternallyGB", "Global Declarations:");
    b.Label("InitCodeLBL", "ExternallyGB", "Init Code:");
    b.Memo("InitCodeMEMO", "ExternallyGB", "Init Code:");
    b.Label("ReadCodeLBL", "ExternallyGB", "Get Data Code:");
    b.Memo("ReadCodeMEMO", "ExternallyGB", "Get Data Code:");
    b.Label("ResourceNameLBL", "ExternallyGB", "* Use %FILE_NAME for resource file name      in code");
}

} // namespace

// Finds the separate label field that shows a field's caption. The search ignores case, so
// "xmin_edit" and "XMIN_Edit" both give "XMin_LBL". A field without such a label gives a null
// string, which the caller has to test before it looks the label up.
QString OwnLabelField(const QString& field)
{
    // The table is built once, at the first call, and only read afterwards. Initialization of a
    // local static is thread safe in C++, so no extra guard is needed.
    static const QHash<QString, QString> labels = [] {
        QHash<QString, QString> h;
        const char* const pairs[][2] = {
            {"READ_X_CH_NO", "READ_X_CH_NO_Label"},     {"READ_Y_CH_NO", "READ_Y_CH_NO_Label"},
            {"ADC_THRESHOLD", "ADC_THRESHOLD_Label"},   {"DRIVEY_UP", "DriveY_Up_Label"},
            {"DRIVEY_DOWN", "DriveY_Down_Label"},       {"DRIVEY_UP_DIRECTION", "DriveY_Up_Direction_Label"},
            {"DRIVEY_DOWN_DIRECTION", "DriveY_Down_Direction_Label"},
            {"DRIVEX_LEFT", "DriveX_Left_Label"},       {"DRIVEX_RIGHT", "DriveX_Right_Label"},
            {"DRIVEX_LEFT_DIRECTION", "DriveX_Left_Direction_Label"},
            {"DRIVEX_RIGHT_DIRECTION", "DriveX_Right_Direction_Label"},
            {"XMIN_Edit", "XMin_LBL"},                  {"XMAX_Edit", "XMax_LBL"},
            {"YMIN_Edit", "YMin_LBL"},                  {"YMAX_Edit", "YMax_LBL"},
            {"SetIndex_Memo", "SetIndex_LBL"},          {"WriteCommand_Memo", "WriteCommand_LBL"},
            {"WriteData_Memo", "WriteData_LBL"},        {"AdditionalCode_Memo", "AdditionalCode_LBL"},
            {"MediaCB", "SelectMediaLBL"},              {"GlobalDeclMEMO", "GlobalDeclLBL"},
            {"InitCodeMEMO", "InitCodeLBL"},            {"ReadCodeMEMO", "ReadCodeLBL"}};
        // The key is stored in lower case to match the lookup below, while the label keeps its own
        // spelling because it is returned as a field name.
        for (const auto& pair : pairs)
            h.insert(QString::fromLatin1(pair[0]).toLower(), QString::fromLatin1(pair[1]));
        return h;
    }();
    return labels.value(field.toLower());
}

// Gives the names the compiler combo starts with, each in the form "<compiler> PRO for <family>".
// The family word at the end is what tells the architecture, so the wording around it has to stay
// as it is.
QStringList InitialCompilerNames()
{
    QStringList names;
    // The compiler is the outer loop, so names come in blocks of five: "korvaPascal PRO for AVR"
    // has index 1 * 5 + 2 = 7. Swapping the loops would keep the names but change their indexes.
    for (const char* compiler : {"korvaC", "korvaPascal", "korvaBasic"})
        for (const char* family : {"PIC", "dsPIC", "AVR", "8051", "PIC32"})
            names << QString::fromLatin1(compiler) + " PRO for " + QString::fromLatin1(family);
    // An empty entry closes the list at index 15, after the fifteen names, so code that walks the
    // list has to allow for a name without a family word.
    names << QString();
    return names;
}

// Adds all fields to the given form. The general page has to come first, because the store treats
// an empty active page name as the first page.
void BuildProjectSettingsFields(TProjectSettingsForm& form)
{
    // The builder refers to the caller's form and is gone when the function returns; the fields
    // stay in the form.
    TBuilder b{form};
    BuildGeneral(b);
    BuildClassicTft(b);
    BuildFt800Tft(b);
    BuildTivaTft(b);
    BuildResistiveTouch(b);
    BuildFt800Touch(b);
    BuildStmpe610Touch(b);
    BuildTsc2006Touch(b);
    BuildSetActive(b);
    BuildResources(b);
    // Added last and without a parent or caption, so this group box stands beside the pages and
    // not on one of them.
    b.Form.Add("Advpanel1", TFieldKind::GroupBox);
}

// Serves as the starting text of the information label on the general page. As with the two texts
// below, the adjacent literals join into one string at compile time, so a space at the end of a
// piece is needed to keep words apart.
QString DefaultTouchInfoText()
{
    return QStringLiteral("Default touch panel controllers are the resistive touch panel controllers found on "
                          "Korvanta's development systems and boards.");
}

QString Stmpe610TouchInfoText()
{
    return QStringLiteral("STMPE610 touch controller working over I2C communication. It is used on Korvanta's ARM "
                          "and PIC32 development systems and boards.");
}

QString Tsc2006TouchInfoText()
{
    return QStringLiteral("TSC2006 touch controller. It is used on Korvanta's ARM development systems and boards "
                          "with the TIVA graphic controller.");
}
