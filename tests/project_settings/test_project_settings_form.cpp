/*
 * Checks the in-memory settings form: which value changes run a handler, how radio buttons exclude
 * each other, how fields are found by name, and what the builder puts into an empty form. The
 * first three tests add a few fields to a form of their own and watch the handlers through a log
 * or a counter. The last two let BuildProjectSettingsFields fill the form and then look at names,
 * default values and the order of children. No state is shared between the tests, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include "project_settings/ProjectSettingsFields.h"
#include "project_settings/ProjectSettingsForm.h"

// A handler runs when the resulting text differs from the one before, not whenever a setter is
// called. The log therefore holds fewer entries than there are setter calls.
TEST(ProjectSettingsForm, ChangeHandlersFollowTheControlRules)
{
    TProjectSettingsForm form;
    TSettingsField& page = form.Add("Page", TFieldKind::Page);
    TSettingsField& combo = form.Add("Combo", TFieldKind::ComboBox, &page);
    TSettingsField& edit = form.Add("Edit", TFieldKind::Edit, &page);
    TSettingsField& memo = form.Add("Memo", TFieldKind::Memo, &page);
    TSettingsField& check = form.Add("Check", TFieldKind::CheckBox, &page);
    QStringList log;
    // The handlers are attached before the first value is set, so the log has the whole sequence.
    // They read Text() while running, which shows that the new value is already in place by then.
    for (TSettingsField* f : {&combo, &edit, &memo, &check}) {
        f->OnChange = [&log](TSettingsField& field) { log << field.Name() + ":" + field.Text(); };
        f->OnClick = [&log](TSettingsField& field) { log << field.Name() + " click"; };
    }
    combo.SetItems({"A", "B"});
    // The selection goes from none to entry 1, so the text changes from empty to "B" and the first
    // log entry appears.
    combo.SetItemIndex(1);
    combo.SetItemIndex(1);      // same text: nothing runs
    combo.SetText("b");         // selects "B" without case: same text
    combo.SetText("a");         // selects "A"
    combo.SetText("typed");     // not an entry: the typed text
    EXPECT_EQ(combo.ItemIndex(), -1);
    edit.SetText("x");
    edit.SetText("x");
    // The text of a memo ends each line with CR LF, the last one included, so the lines "1" and
    // "2" are logged as "1\r\n2\r\n".
    memo.SetLines({"1", "2"});
    memo.SetLines({"1", "2"});
    check.SetChecked(true);     // a check box runs nothing
    // A click entry would show up in this comparison too, so it also proves that checking the box
    // ran neither of its handlers.
    EXPECT_EQ(log, (QStringList{"Combo:B", "Combo:A", "Combo:typed", "Edit:x", "Memo:1\r\n2\r\n"}));
    EXPECT_TRUE(check.Checked());
    // Refilling the entries clears the selection and runs nothing.
    log.clear();
    // The combo still holds the typed text "typed" here, so the empty text afterwards comes from
    // the refill.
    combo.SetItems({"C"});
    EXPECT_EQ(combo.Text(), "");
    EXPECT_TRUE(log.isEmpty());
}

// Exclusion needs both the same parent and the same group number. C shares the parent with A and B
// but not the number, and Other shares neither the parent nor a sibling, so each of the two
// conditions is tested alone.
TEST(ProjectSettingsForm, RadioButtonsUncheckTheirGroupInTheSameParent)
{
    TProjectSettingsForm form;
    TSettingsField& g1 = form.Add("G1", TFieldKind::GroupBox);
    TSettingsField& g2 = form.Add("G2", TFieldKind::GroupBox);
    TSettingsField& a = form.Add("A", TFieldKind::RadioButton, &g1);
    TSettingsField& b = form.Add("B", TFieldKind::RadioButton, &g1);
    TSettingsField& c = form.Add("C", TFieldKind::RadioButton, &g1);
    TSettingsField& other = form.Add("Other", TFieldKind::RadioButton, &g2);
    c.SetGroupIndex(1);
    int clicks = 0;
    for (TSettingsField* f : {&a, &b, &c, &other})
        f->OnClick = [&clicks](TSettingsField&) { ++clicks; };
    a.SetChecked(true);
    c.SetChecked(true);
    other.SetChecked(true);
    // Three buttons were checked and none of them excluded another, so the count is exactly one
    // per button.
    EXPECT_EQ(clicks, 3);
    // This unchecks A as a side effect. The count goes from 3 to 4 and not to 5, because the
    // button that loses its check runs no click handler.
    b.SetChecked(true);
    EXPECT_FALSE(a.Checked()); // same group, same parent
    EXPECT_TRUE(b.Checked());
    EXPECT_TRUE(c.Checked());     // another group number
    EXPECT_TRUE(other.Checked()); // another parent
    EXPECT_EQ(clicks, 4);
    b.SetChecked(false); // unchecking runs nothing
    EXPECT_EQ(clicks, 4);
    EXPECT_FALSE(b.Checked());
}

// Three small rules of the form and its fields that code addressing fields by name or index relies
// on.
TEST(ProjectSettingsForm, NamesWithoutCaseEditLimitsAndCheckLists)
{
    TProjectSettingsForm form;
    TSettingsField& edit = form.Add("READ_X_CH_NO", TFieldKind::Edit);
    EXPECT_EQ(form.Find("read_x_ch_no"), &edit);
    EXPECT_EQ(form.Find("nothing"), nullptr);
    // Uniqueness ignores case just as Find does; otherwise two fields could match the same lookup.
    EXPECT_THROW(form.Add("Read_X_Ch_No", TFieldKind::Edit), std::logic_error);
    edit.SetMaxLength(3);
    // The limit applies to text set by code as well: with a maximum of 3, "abcdef" is cut to
    // "abc".
    edit.SetText("abcdef");
    EXPECT_EQ(edit.Text(), "abc");
    TSettingsField& list = form.Add("List", TFieldKind::CheckList);
    list.SetItems({"a", "b"});
    list.SetItemChecked(1, true);
    list.SetItemChecked(7, true); // out of range: ignored
    EXPECT_FALSE(list.ItemChecked(0));
    EXPECT_TRUE(list.ItemChecked(1));
    // Reading outside the two entries gives false instead of failing, and the earlier write to
    // index 7 left no trace.
    EXPECT_FALSE(list.ItemChecked(7));
}

// Fields are addressed by strings, so the compiler can't notice a renamed or dropped one. This
// list catches that; a new field that other code reads by name belongs here too.
TEST(ProjectSettingsFields, EveryFieldReadOutsideTheWindowExists)
{
    TProjectSettingsForm form;
    BuildProjectSettingsFields(form);
    // The spellings are the lookup keys as they stand, odd ones included. As Find ignores case,
    // the list doesn't fix the case of a name.
    const char* names[] = {
        "BoardCB", "CompilerCB", "DeviceCB", "deviceClock", "ControllerCB", "SizeCB", "TouchPanelControllerlCB",
        "onePixelSpaceCB", "SetActiveCB", "InitMCU_Memo", "SetIndex_Memo", "WriteCommand_Memo", "WriteData_Memo",
        "AdditionalCode_Memo", "LabeledEdit0", "LabeledEdit27", "EnableTPCheckBox", "READ_X_CH_NO", "READ_Y_CH_NO",
        "ADC_THRESHOLD", "ADC_CODE_Memo", "DRIVEX_LEFT", "DRIVEY_DOWN_DIRECTION", "DriveX_Left_Label",
        "DriveY_Down_Direction_Label", "READ_X_CH_NO_Label", "ADC_THRESHOLD_Label", "XMin_LBL", "YMax_LBL",
        "XMIN_Edit", "YMAX_Edit", "Preset_RB", "Manual_RB", "EnableTPCheckBox_STMPE610",
        "Enable_Interrupts_STMPE610", "Interrupt_Triggers_STMPE610", "Interrupt_Polarity_STMPE610",
        "Interrupt_Type_STMPE610", "ADC_Volt_Ref_STMPE610", "ADC_Resolution_STMPE610", "ADC_Sample_Time_STMPE610",
        "Average_Sample_Ctrl_STMPE610", "ADC_Clock_STMPE610", "Touch_Detect_Delay_STMPE610",
        "TP_Settling_Time_STMPE610", "Tracking_Index_STMPE610", "TP_I2C_Address_STMPE610",
        "FIFO_Threshold_Size_STMPE610", "TP_IDrive_STMPE610", "STMPE610_THRESHOLD", "XMIN_STMPE610",
        "YMAX_STMPE610", "Rotation_STMPE610", "EnableTPCheckBox_TIVA", "TSC2006_CS_Edt", "TSC2006_CS_Direction_Edt",
        "TSC2006_RST_Edt", "TSC2006_RST_Direction_Edt", "ADC_Resolution_CB_TSC2006",
        "ADC_Conversion_Clock_CB_TSC2006", "Stabilization_Time_CB_TSC2006", "Precharge_Time_CB_TSC2006",
        "Sense_Time_CB_TSC2006", "Longer_Sampling_Mode_CB_TSC2006", "TSC2006_THRESHOLD_Edt", "XMIN_TSC2006",
        "YMAX_TSC2006", "Preset_RB_TSC2006", "Manual_RB_TSC2006", "Preset_RB_STMPE610", "Manual_RB_STMPE610",
        "TIVA_Connection_Page", "DisplayandTimings_Tiva_GB", "DMAandEPI_Tiva_GB", "CLOCK_FREQUENCY_TIVA",
        "DMA_PRIORITY_TIVA", "TFT_RESTART_UNDERFLOW_TIVA", "EnableTPCheckBox_FT800", "TFT_Connections_GB_FT800",
        "RST_FT800", "CS_FT800", "RST_Direction_FT800", "CS_Direction_FT800", "SPI_No_FT800", "Oscillator_FT800",
        "Shared_SPI_Lines_FT800", "Touch_Mode_FT800", "Touch_ADC_Mode_FT800", "Touch_Charge_FT800",
        "Touch_Settle_FT800", "Touch_Oversample_FT800", "Touch_Threshold_FT800", "Transform_A_FT800",
        "Transform_F_FT800", "CTouch_Mode_FT800", "Operation_Mode_FT800", "Preset_RB_FT800", "Manual_RB_FT800",
        "VSynch0_FT800", "HCycle_FT800", "Render_FT800", "Scanline_FT800", "Rotate_FT800", "Clock_Frequency_FT800",
        "Clock_Prescaler_FT800", "Clock_Polarity_FT800", "Clock_Spread_FT800", "Out_Bits_Red_FT800",
        "Out_Bits_Blue_FT800", "RGB_Order_FT800", "Bit_Order_FT800", "BackLight_Frequency_FT800",
        "BackLight_Intensity_FT800", "CodeRB", "BinaryRB", "Jpeg2BmpCHB", "FileSystemCHB", "MediaCB",
        "GlobalDeclMEMO", "InitCodeMEMO", "ReadCodeMEMO", "TFT_Connections_GB", "TP_Connections_GB", "Advpanel1"};
    // EXPECT lets the loop go on after a failure, so one run reports all missing names.
    for (const char* name : names)
        EXPECT_NE(form.Find(name), nullptr) << name;
}

// Looks at the form straight after the builder, before any rule has changed a value. The second
// half pins the order of children, which depends on the order in which the builder adds them.
TEST(ProjectSettingsFields, DefaultsAndGroupOrder)
{
    TProjectSettingsForm form;
    BuildProjectSettingsFields(form);
    EXPECT_EQ(form["CompilerCB"].Text(), "korvaC PRO for PIC");
    EXPECT_EQ(form["CompilerCB"].Items().size(), 16);
    EXPECT_EQ(form["deviceClock"].Text(), "8000000");
    EXPECT_TRUE(form["EnableTPCheckBox"].Checked());
    EXPECT_TRUE(form["Manual_RB"].Checked());
    EXPECT_FALSE(form["Preset_RB"].Checked());
    EXPECT_TRUE(form["CodeRB"].Checked());
    EXPECT_FALSE(form["BinaryRB"].Checked());
    EXPECT_EQ(form["Interrupt_Polarity_STMPE610"].Text(), "Active high/rising edge");
    EXPECT_EQ(form["TP_I2C_Address_STMPE610"].Text(), "0x88");
    // The trailing spaces belong to the entry, so a comparison with the trimmed text would fail.
    EXPECT_EQ(form["Stabilization_Time_CB_TSC2006"].Items()[3], "1 ms  ");
    EXPECT_EQ(form["Render_FT800"].Text(), ""); // the FT800-family boxes start with no selection
    EXPECT_EQ(form["MediaCB"].Text(), "MMC");
    EXPECT_EQ(form["READ_X_CH_NO"].MaxLength(), 50);

    // The classic connection group holds LabeledEdit0..27 in the order 0, 1, 10..19, 2, 20..27, 3..9.
    QStringList edits;
    // Labels and other kinds are skipped. "LabeledEdit" has 11 characters, so mid(11) leaves the
    // number: "LabeledEdit27" becomes "27".
    for (TSettingsField* child : form["TFT_Connections_GB"].Children())
        if (child->Kind() == TFieldKind::LabeledEdit)
            edits << child->Name().mid(11);
    // This is the order of the names sorted as text, where "10" comes before "2". Code that walks
    // the children meets the edits in this order and not by number.
    EXPECT_EQ(edits.join(','), "0,1,10,11,12,13,14,15,16,17,18,19,2,20,21,22,23,24,25,26,27,3,4,5,6,7,8,9");
    QStringList tp;
    for (TSettingsField* child : form["TP_Connections_GB"].Children())
        if (child->Kind() == TFieldKind::Edit)
            tp << child->Name();
    EXPECT_EQ(tp, (QStringList{"DRIVEY_UP", "DRIVEY_DOWN", "DRIVEY_UP_DIRECTION", "DRIVEY_DOWN_DIRECTION",
                               "DRIVEX_LEFT", "DRIVEX_RIGHT", "DRIVEX_LEFT_DIRECTION", "DRIVEX_RIGHT_DIRECTION"}));
    QStringList tiva;
    // Both groups go into one list, the display group first. chopped(5) takes off "_TIVA", so
    // "DMA_PRIORITY_TIVA" becomes "DMA_PRIORITY". There is no filter by kind here, so an extra
    // child of another kind would break the comparison.
    for (const char* group : {"DisplayandTimings_Tiva_GB", "DMAandEPI_Tiva_GB"})
        for (TSettingsField* child : form[group].Children())
            tiva << child->Name().chopped(5).toUpper();
    EXPECT_EQ(tiva.join(','),
              "CLOCK_FREQUENCY,PALLETE,DATA_LOADING,TIMING_SYNC,OE_ACTIVE,PXL_CLOCK_ACTIVE,HSYNC_ACTIVE,VSYNC_ACTIVE,"
              "HORIZONTAL_BACK_PORCH,HORIZONTAL_SYNC_WIDTH,HORIZONTAL_FRONT_PORCH,VERTICAL_BACK_PORCH,"
              "VERTICAL_SYNC_WIDTH,VERTICAL_FRONT_PORCH,DMA_FIFO_SIZE,DMA_BURST_SIZE,DMA_BYTE_ORDER,"
              "DMA_PING_PONG_TRANSFER,TFT_RESTART_UNDERFLOW,MAPPED_MEMORY_SPACE,MEMORY_SPACE_OFFSET,DMA_PRIORITY");
}
