/*
 * Turns the project settings form into the XML board definition file and back-fills an existing
 * one. TSources reads the form and yields ordered lists of element name and text; the DOM helpers
 * and TUpdate turn those lists into elements, so both writers share one description of each group.
 * A new file is built from an empty document, branching on the display family and then on the
 * touch controller. An update parses the old file, compares its controller names with the form's,
 * and either refreshes texts in place or rebuilds whole groups. Both work in memory and touch the
 * disk only in the closing WriteBoardDocument call.
 */
#include "project_settings/BoardWriter.h"

#include <QDomDocument>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "platform/DmDialogs.h"
#include "project_settings/BoardFromProject.h"
#include "project_settings/ProjectSettings.h"
#include "project_settings/XmlFile.h"

namespace {

using TPairs = std::vector<std::pair<QString, QString>>;

// The board file spells booleans with a capital first letter; the MMC element's SELECTED attribute
// is the exception and is written in capitals.
QString Bool(bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); }

// The value sources of the board file's groups, read from the form.
struct TSources {
    // Held by reference, so each call reads the form as it is at that moment; a TSources must not
    // outlive its settings.
    const TProjectSettings& S;

    QString Text(const char* field) const { return S.Field(QLatin1String(field)).Text(); }
    QString Checked(const char* field) const { return Bool(S.Field(QLatin1String(field)).Checked()); }
    // Looks the text up by item index. An index outside the list, such as -1 for no selection,
    // gives an empty string through value() and not a failed access.
    QString Selected(const char* field) const
    {
        const TSettingsField& f = S.Field(QLatin1String(field));
        return f.Items().value(f.ItemIndex());
    }
    // Reads each field with Text() only. Check boxes, selections by index and slider positions
    // need their own emplace_back, which is why several lists below are put together in pieces.
    // The order of the list becomes the order of the elements.
    TPairs Named(std::initializer_list<std::pair<const char*, const char*>> list) const
    {
        TPairs pairs;
        for (const auto& [element, field] : list)
            pairs.emplace_back(QLatin1String(element), Text(field));
        return pairs;
    }

    bool Ft800() const { return S.IsFT800Project(); }
    bool Tiva() const { return S.ControllerKind() == DisplayCtl::_ctTIVA; }

    // The classic connection lines: every shown edit, named after its label.
    TPairs TftConnections() const
    {
        TPairs pairs;
        // Covers LabeledEdit0 to LabeledEdit27; a number without a control, or with a hidden one,
        // is skipped. The label's caption becomes the XML element name, so changing a caption on
        // the form changes the file's format.
        for (int n = 0; n <= 27; ++n) {
            const TSettingsField* edit = S.Form.Find(QStringLiteral("LabeledEdit%1").arg(n));
            if (edit && edit->Visible())
                pairs.emplace_back(edit->LabelCaption(), edit->Text());
        }
        return pairs;
    }
    // The "TIVA" page: the controls of its group boxes in order.
    TPairs TivaParameters() const
    {
        TPairs pairs;
        for (const TSettingsField* group : S.Field(QStringLiteral("TIVA_Connection_Page")).Children()) {
            // Only direct children of the page that are group boxes count; a control placed
            // straight on the page is not written.
            if (group->Kind() != TFieldKind::GroupBox)
                continue;
            for (const TSettingsField* c : group->Children()) {
                QString value;
                // Edits and check boxes are written even when hidden, while a combo box must be
                // visible. Other kinds of control, labels for instance, are passed over.
                if (c->Kind() == TFieldKind::LabeledEdit || c->Kind() == TFieldKind::Edit)
                    value = c->Text();
                else if (c->Kind() == TFieldKind::ComboBox && c->Visible())
                    value = c->Text();
                else if (c->Kind() == TFieldKind::CheckBox)
                    value = Bool(c->Checked());
                else
                    continue;
                QString name = c->Name();
                // The element name comes from the control's name: the first "_TIVA" is cut out (5
                // characters) and the rest put in capitals. A control called Rst_TIVA would give
                // RST. The search is case-sensitive, so "_Tiva" would stay and become part of the
                // element name.
                const qsizetype at = name.indexOf(QLatin1String("_TIVA"));
                if (at >= 0)
                    name.remove(at, 5);
                pairs.emplace_back(name.toUpper(), value);
            }
        }
        return pairs;
    }
    TPairs TouchConnections() const
    {
        TPairs pairs = Named({{"DRIVEX_LEFT", "DRIVEX_LEFT"},
                              {"DRIVEX_RIGHT", "DRIVEX_RIGHT"},
                              {"DRIVEY_UP", "DRIVEY_UP"},
                              {"DRIVEY_DOWN", "DRIVEY_DOWN"}});
        // ARM_ST boards get the four drive pins alone; the other architectures get the four
        // direction entries after them, eight elements in all.
        if (S.FArchitecture != Arch::_arARM_ST) {
            const TPairs directions = Named({{"DRIVEX_LEFT_DIRECTION", "DRIVEX_LEFT_DIRECTION"},
                                             {"DRIVEX_RIGHT_DIRECTION", "DRIVEX_RIGHT_DIRECTION"},
                                             {"DRIVEY_UP_DIRECTION", "DRIVEY_UP_DIRECTION"},
                                             {"DRIVEY_DOWN_DIRECTION", "DRIVEY_DOWN_DIRECTION"}});
            pairs.insert(pairs.end(), directions.begin(), directions.end());
        }
        return pairs;
    }
    // The root's touch values of the "Default" touch controller.
    TPairs DefaultTouchRoot() const
    {
        // These seven go directly under the root, not into a group. The element and field names
        // differ for the bounds: X_MIN is read from XMIN_Edit.
        return Named({{"READ_X_CH_NO", "READ_X_CH_NO"},
                      {"READ_Y_CH_NO", "READ_Y_CH_NO"},
                      {"ADC_THRESHOLD", "ADC_THRESHOLD"},
                      {"X_MIN", "XMIN_Edit"},
                      {"X_MAX", "XMAX_Edit"},
                      {"Y_MIN", "YMIN_Edit"},
                      {"Y_MAX", "YMAX_Edit"}});
    }
    TPairs Stmpe610() const
    {
        // The list is split where a value is not a plain text, so that the elements keep their
        // order in the file. Folding the pieces into one Named call would lose the index lookups
        // and the check states.
        TPairs pairs = Named({{"ADC_VOLT_REF", "ADC_Volt_Ref_STMPE610"},
                              {"ADC_RESOLUTION", "ADC_Resolution_STMPE610"},
                              {"ADC_SAMPLE_TIME", "ADC_Sample_Time_STMPE610"},
                              {"AVERAGE_SAMPLE_CTRL", "Average_Sample_Ctrl_STMPE610"},
                              {"ADC_CLOCK", "ADC_Clock_STMPE610"},
                              {"TOUCH_DETECT_DELAY", "Touch_Detect_Delay_STMPE610"},
                              {"TP_SETTLING_TIME", "TP_Settling_Time_STMPE610"},
                              {"TRACKING_INDEX", "Tracking_Index_STMPE610"}});
        pairs.emplace_back(QStringLiteral("TP_I2C_ADDRESS"), Selected("TP_I2C_Address_STMPE610"));
        pairs.emplace_back(QStringLiteral("FIFO_THRESHOLD_SIZE"), Text("FIFO_Threshold_Size_STMPE610"));
        pairs.emplace_back(QStringLiteral("TP_IDRIVE"), Text("TP_IDrive_STMPE610"));
        pairs.emplace_back(QStringLiteral("TP_THRESHOLD"), Text("STMPE610_THRESHOLD"));
        pairs.emplace_back(QStringLiteral("ENABLE_INTERRUPTS"), Checked("Enable_Interrupts_STMPE610"));
        const TSettingsField& triggers = S.Field(QStringLiteral("Interrupt_Triggers_STMPE610"));
        // One element per check list item, INTERRUPT_TRIGGERS0 to INTERRUPT_TRIGGERS6, each True
        // or False. The number in the name is the item's index, so reordering the items on the
        // form would change what the elements mean.
        for (int i = 0; i <= 6; ++i)
            pairs.emplace_back(QStringLiteral("INTERRUPT_TRIGGERS%1").arg(i), Bool(triggers.ItemChecked(i)));
        // The bounds are XMIN to YMAX here, without the underscore that the root's and the TSC2006
        // group's X_MIN to Y_MAX have. The names must stay apart, since updates find elements by
        // exact name.
        const TPairs rest = Named({{"INTERRUPT_POLARITY", "Interrupt_Polarity_STMPE610"},
                                   {"INTERRUPT_TYPE", "Interrupt_Type_STMPE610"},
                                   {"XMIN", "XMIN_STMPE610"},
                                   {"XMAX", "XMAX_STMPE610"},
                                   {"YMIN", "YMIN_STMPE610"},
                                   {"YMAX", "YMAX_STMPE610"}});
        pairs.insert(pairs.end(), rest.begin(), rest.end());
        pairs.emplace_back(QStringLiteral("ROTATION"), Selected("Rotation_STMPE610"));
        return pairs;
    }
    // thresholdFirst: the update's order (TOUCH_TRESHOLD before the bounds).
    TPairs Tsc2006(bool thresholdFirst) const
    {
        // The first ten elements have the same order in both uses; only the place of the threshold
        // among the last five varies.
        TPairs pairs = Named({{"TSC2006_CS", "TSC2006_CS_Edt"},
                              {"TSC2006_CS_DIRECTION", "TSC2006_CS_Direction_Edt"},
                              {"TSC2006_RST", "TSC2006_RST_Edt"},
                              {"TSC2006_RST_DIRECTION", "TSC2006_RST_Direction_Edt"},
                              {"ADC_RESOLUTION", "ADC_Resolution_CB_TSC2006"},
                              {"ADC_CONVERSION_CLOCK", "ADC_Conversion_Clock_CB_TSC2006"},
                              {"STABILIZATION_TIME", "Stabilization_Time_CB_TSC2006"},
                              {"PRECHARGE_TIME", "Precharge_Time_CB_TSC2006"},
                              {"SENSE_TIME", "Sense_Time_CB_TSC2006"},
                              {"LONGER_SAMPLING_MODE", "Longer_Sampling_Mode_CB_TSC2006"}});
        const TPairs bounds =
            Named({{"X_MIN", "XMIN_TSC2006"}, {"X_MAX", "XMAX_TSC2006"}, {"Y_MIN", "YMIN_TSC2006"}, {"Y_MAX", "YMAX_TSC2006"}});
        // With thresholdFirst the group ends in TOUCH_TRESHOLD, X_MIN, X_MAX, Y_MIN, Y_MAX;
        // without it the threshold comes last. The order shows only when the group is written
        // anew, because refreshing present elements goes by name. The tag's spelling is part of
        // the file format.
        const std::pair<QString, QString> threshold{QStringLiteral("TOUCH_TRESHOLD"), Text("TSC2006_THRESHOLD_Edt")};
        if (thresholdFirst)
            pairs.push_back(threshold);
        pairs.insert(pairs.end(), bounds.begin(), bounds.end());
        if (!thresholdFirst)
            pairs.push_back(threshold);
        return pairs;
    }
    TPairs Ft800Connections() const
    {
        TPairs pairs = Named({{"RST", "RST_FT800"},
                              {"CS", "CS_FT800"},
                              {"RST_DIRECTION", "RST_Direction_FT800"},
                              {"CS_DIRECTION", "CS_Direction_FT800"},
                              {"SPI_NO", "SPI_No_FT800"}});
        pairs.emplace_back(QStringLiteral("SHARED_SPI_LINES"), Checked("Shared_SPI_Lines_FT800"));
        pairs.emplace_back(QStringLiteral("OSCILLATOR"), Text("Oscillator_FT800"));
        return pairs;
    }
    TPairs TftParameters() const
    {
        TPairs pairs = Named({{"VSYNCH0", "VSynch0_FT800"},           {"VSYNCH1", "VSynch1_FT800"},
                              {"VOFFSET", "VOffset_FT800"},           {"VCYCLE", "VCycle_FT800"},
                              {"HSYNCH0", "HSynch0_FT800"},           {"HSYNCH1", "HSynch1_FT800"},
                              {"HOFFSET", "HOffset_FT800"},           {"HCYCLE", "HCycle_FT800"},
                              {"RENDER", "Render_FT800"},             {"SCANLINE", "Scanline_FT800"},
                              {"ROTATE", "Rotate_FT800"},             {"CLOCK_FREQUENCY", "Clock_Frequency_FT800"},
                              {"CLOCK_PRESCALER", "Clock_Prescaler_FT800"}, {"CLOCK_POLARITY", "Clock_Polarity_FT800"},
                              {"CLOCK_SPREAD", "Clock_Spread_FT800"}, {"OUT_BITS_RED", "Out_Bits_Red_FT800"},
                              {"OUT_BITS_GREEN", "Out_Bits_Green_FT800"}, {"OUT_BITS_BLUE", "Out_Bits_Blue_FT800"},
                              {"RGB_ORDER", "RGB_Order_FT800"},       {"BIT_ORDER", "Bit_Order_FT800"},
                              {"BACKLIGHT_FREQUENCY", "BackLight_Frequency_FT800"}});
        // The intensity comes from a control with a position, not a text, so the number is
        // converted here.
        pairs.emplace_back(QStringLiteral("BACKLIGHT_INTENSITY"),
                           QString::number(S.Field(QStringLiteral("BackLight_Intensity_FT800")).Position()));
        return pairs;
    }
    TPairs TouchPanel() const
    {
        TPairs pairs;
        const TCompatibleController kind = S.ControllerKind();
        // The touch elements depend on the chip: FT800 and FT810 get six, FT801 and FT811 get two.
        // TOUCH_MODE occurs in both sets but is read from different fields. For another kind the
        // list stays empty and only the transform follows.
        if (kind == DisplayCtl::_ctFT800 || kind == DisplayCtl::_ctFT810)
            pairs = Named({{"TOUCH_MODE", "Touch_Mode_FT800"},
                           {"TOUCH_ADC_MODE", "Touch_ADC_Mode_FT800"},
                           {"TOUCH_CHARGE", "Touch_Charge_FT800"},
                           {"TOUCH_SETTLE", "Touch_Settle_FT800"},
                           {"TOUCH_OVERSAMPLE", "Touch_Oversample_FT800"},
                           {"TOUCH_THRESHOLD", "Touch_Threshold_FT800"}});
        else if (kind == DisplayCtl::_ctFT801 || kind == DisplayCtl::_ctFT811)
            pairs = Named({{"TOUCH_MODE", "CTouch_Mode_FT800"}, {"TOUCH_OPERATION_MODE", "Operation_Mode_FT800"}});
        // The six transform coefficients are written for all kinds, after the elements that belong
        // to the chip.
        const TPairs transform = Named({{"TRANSFORM_A", "Transform_A_FT800"},
                                        {"TRANSFORM_B", "Transform_B_FT800"},
                                        {"TRANSFORM_C", "Transform_C_FT800"},
                                        {"TRANSFORM_D", "Transform_D_FT800"},
                                        {"TRANSFORM_E", "Transform_E_FT800"},
                                        {"TRANSFORM_F", "Transform_F_FT800"}});
        pairs.insert(pairs.end(), transform.begin(), transform.end());
        return pairs;
    }
    // Each settings page has its own "manual" radio button, and only the one of the page in use
    // counts. The FT800 family is asked first, so for it the touch controller kind has no say. A
    // button that is not checked means PRESET.
    QString Calibration() const
    {
        const char* manual = "Manual_RB";
        if (Ft800())
            manual = "Manual_RB_FT800";
        else if (S.TouchControllerKind() == TouchCtl::_tpctSTMPE610)
            manual = "Manual_RB_STMPE610";
        else if (S.TouchControllerKind() == TouchCtl::_tpctTSC2006)
            manual = "Manual_RB_TSC2006";
        return S.Field(QLatin1String(manual)).Checked() ? QStringLiteral("MANUAL") : QStringLiteral("PRESET");
    }
    QStringList Lines(const char* memo) const { return S.Field(QLatin1String(memo)).Lines(); }
};

QDomElement AddText(QDomElement& parent, const QString& name, const QString& text)
{
    // QDomDocument and QDomElement are handles to shared nodes, so this copy is the same document
    // and the new nodes belong to it. Text nodes are escaped on saving; code with < or & needs no
    // preparation.
    QDomDocument doc = parent.ownerDocument();
    QDomElement e = doc.createElement(name);
    e.appendChild(doc.createTextNode(text));
    parent.appendChild(e);
    return e;
}

void AddChildren(QDomElement& parent, const TPairs& pairs)
{
    for (const auto& [name, value] : pairs)
        AddText(parent, name, value);
}

// The group is appended even when the list is empty, so the element exists for later updates,
// which mostly fill only what is present.
QDomElement AddGroup(QDomElement& parent, const QString& name, const TPairs& pairs)
{
    QDomElement e = parent.ownerDocument().createElement(name);
    AddChildren(e, pairs);
    parent.appendChild(e);
    return e;
}

// The element is attached before the code is written. If the store's language is outside 1..3,
// WriteCodeList adds nothing and an empty element remains.
void AddCode(const TSources& src, QDomElement& parent, const QString& name, const QStringList& lines)
{
    QDomElement e = parent.ownerDocument().createElement(name);
    parent.appendChild(e);
    WriteCodeList(src.S, e, lines);
}

void RemoveChildren(QDomElement& e)
{
    // The first child is fetched anew each round, as a removed node no longer leads to its
    // sibling.
    while (!e.firstChild().isNull())
        e.removeChild(e.firstChild());
}

// Replaces the whole content, child elements included. The element is passed by value, yet the
// change reaches the document because the handle shares the node.
void SetText(QDomElement e, const QString& text)
{
    RemoveChildren(e);
    e.appendChild(e.ownerDocument().createTextNode(text));
}

// The update's operations on the document's root.
struct TUpdate {
    QDomElement Root;

    // Looks at direct children of the root only and gives a null element when the name is missing.
    // An X_MIN inside a touch group is therefore never mistaken for the root's X_MIN.
    QDomElement Child(const QString& name) const { return Root.firstChildElement(name); }
    // Takes away the first element of the name; further ones of the same name stay, unlike in
    // RemoveAll.
    void RemoveRootElement(const QString& name)
    {
        const QDomElement e = Child(name);
        if (!e.isNull())
            Root.removeChild(e);
    }
    void RemoveAll(const QString& name)
    {
        // Searches again after each removal, since the removed element has lost its place in the
        // tree; ends when Child finds nothing.
        for (QDomElement e = Child(name); !e.isNull(); e = Child(name))
            Root.removeChild(e);
    }
    void SetChildTextIfPresent(QDomElement group, const QString& name, const QString& value)
    {
        const QDomElement e = group.firstChildElement(name);
        if (!e.isNull())
            SetText(e, value);
    }
    // Refreshes texts but never adds an element: a name the file lacks is skipped, and a null
    // group makes the call do nothing. Use Afresh where the set of elements may have changed.
    void SetPresent(QDomElement group, const TPairs& pairs)
    {
        if (group.isNull())
            return;
        for (const auto& [name, value] : pairs)
            SetChildTextIfPresent(group, name, value);
    }
    // Every root child of the name removed, then written again at the end.
    void Afresh(const QString& name, const TPairs& pairs)
    {
        RemoveAll(name);
        AddGroup(Root, name, pairs);
    }
    // Does for single root values what Afresh does for a group: each one moves to the end of the
    // root, in the order of the list, and duplicates are gone.
    void AfreshRoot(const TPairs& pairs)
    {
        for (const auto& [name, value] : pairs) {
            RemoveAll(name);
            AddText(Root, name, value);
        }
    }
    void SetRootPresent(const TPairs& pairs) { SetPresent(Root, pairs); }
    void RemoveList(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            RemoveRootElement(QLatin1String(name));
    }
};

// Names are compared without regard to case, so "ft800" in a file equals "FT800" on the form and
// does not count as a change of controller.
bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Judges the name stored in the file, which may differ from the form's current controller; Ft800()
// answers for the form.
bool IsFt800Name(const QString& name)
{
    for (const char* n : {"FT800", "FT801", "FT810", "FT811"})
        if (SameText(name, QLatin1String(n)))
            return true;
    return false;
}

// The error pointer is optional; callers that passed none get only the return value.
void Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

QString ArchitectureName(uint8_t architecture)
{
    static const char* names[] = {"UNKNOWN", "PIC", "DSPIC", "AVR", "8051", "PIC32", "ARM", "ARM_ST", "FT90X"};
    // The bound 9 is the length of the table. Value 7 gives "ARM_ST"; 9 and above give "UNKNOWN",
    // the same as 0. A new architecture needs both a table entry and a higher bound.
    return architecture < 9 ? QLatin1String(names[architecture]) : QStringLiteral("UNKNOWN");
}

void WriteCodeList(const TProjectSettings& settings, QDomElement element, const QStringList& lines)
{
    if (element.isNull())
        return;
    static const char* words[] = {"", "korvaC", "korvaPascal", "korvaBasic"};
    // Also guards the index into words, whose entry 0 is only a filler so that languages 1 to 3
    // index it directly.
    if (settings.FLanguage < 1 || settings.FLanguage > 3)
        return;
    const QString word = QLatin1String(words[settings.FLanguage]);
    // The probe is a throwaway element that is never attached to the document. It serves to learn
    // the tag name LanguageNodeName uses for the word, so that an existing language element can be
    // looked up before a new one is made.
    QDomElement probe = element.ownerDocument().createElement(QStringLiteral("probe"));
    const QString name = LanguageNodeName(probe, word).tagName();
    QDomElement language = element.firstChildElement(name);
    if (language.isNull())
        language = LanguageNodeName(element, word);
    // Only this language's lines are dropped. Without it, saving twice would leave the old lines
    // in front of the new ones.
    RemoveChildren(language);
    // An empty line still gets its LINE element, so blank lines within the code survive.
    for (const QString& line : lines)
        AddText(language, QStringLiteral("LINE"), line);
}

// Builds the document from top to bottom, so the order of the calls is the order of the elements
// in the file. Nothing of an existing file at the path is read.
bool WriteBoardDefinitionFile(const TProjectSettings& settings, const QString& path, QString* error)
{
    const TSources src{settings};
    QDomDocument doc;
    // The XML declaration has to be the first node of the document, hence it is appended before
    // the root.
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"windows-1252\"")));
    // Only the last suffix is cut off: "My.Board.xml" gives a root named "My.Board".
    QDomElement root = doc.createElement(QFileInfo(path).completeBaseName());
    doc.appendChild(root);
    AddChildren(root, {{QStringLiteral("BOARD_TYPE"), QStringLiteral("USER")},
                       {QStringLiteral("CONTROLLER"), settings.FControllerName},
                       {QStringLiteral("TPCONTROLLER"), settings.FTouchControllerName},
                       {QStringLiteral("SIZE"), src.Text("SizeCB")},
                       {QStringLiteral("ARHITECTURE"), ArchitectureName(settings.FArchitecture)},
                       {QStringLiteral("DEFAULT_DEVICE"), src.Text("DeviceCB")},
                       {QStringLiteral("DEFAULT_CLOCK"), src.Text("deviceClock")}});
    // Outside the FT800 family the display group and the touch group are chosen separately: first
    // Tiva or classic connections, then the touch controller.
    if (!src.Ft800()) {
        if (src.Tiva())
            AddGroup(root, QStringLiteral("TFT_TIVA_PARAMETERS"), src.TivaParameters());
        else
            AddGroup(root, QStringLiteral("TFT_MODULE_CONNECTIONS"), src.TftConnections());
        switch (settings.TouchControllerKind()) {
        case TouchCtl::_tpctSTMPE610:
            AddGroup(root, QStringLiteral("TOUCH_PANEL_MODULE_STMPE610"), src.Stmpe610());
            break;
        case TouchCtl::_tpctTSC2006:
            AddGroup(root, QStringLiteral("TOUCH_PANEL_MODULE_TSC2006"), src.Tsc2006(false));
            break;
        // The default touch controller is read through the ADC, so besides its pin group it gets
        // the calibration values in the root and the ADC_INIT code. The two controller chips have
        // neither.
        default:
            AddGroup(root, QStringLiteral("TOUCH_PANEL_MODULE_CONNECTIONS"), src.TouchConnections());
            AddChildren(root, src.DefaultTouchRoot());
            AddCode(src, root, QStringLiteral("ADC_INIT"), src.Lines("ADC_CODE_Memo"));
            break;
        }
    } else {
        AddGroup(root, QStringLiteral("TFT_MODULE_CONNECTIONS"), src.Ft800Connections());
        AddGroup(root, QStringLiteral("TFT_PARAMETERS"), src.TftParameters());
        AddGroup(root, QStringLiteral("TOUCH_PANEL"), src.TouchPanel());
    }
    AddCode(src, root, QStringLiteral("MCU_INIT"), src.Lines("InitMCU_Memo"));
    // The custom drawing routines belong to classic displays only. Their code is written even if
    // the box is off; CUSTOM_TFT_ROUTINES tells whether they are active.
    if (!src.Ft800() && !src.Tiva()) {
        AddText(root, QStringLiteral("CUSTOM_TFT_ROUTINES"), src.Checked("SetActiveCB"));
        AddCode(src, root, QStringLiteral("SET_INDEX"), src.Lines("SetIndex_Memo"));
        AddCode(src, root, QStringLiteral("WRITE_COMMAND"), src.Lines("WriteCommand_Memo"));
        AddCode(src, root, QStringLiteral("WRITE_DATA"), src.Lines("WriteData_Memo"));
        AddCode(src, root, QStringLiteral("ADDITIONAL_CODE"), src.Lines("AdditionalCode_Memo"));
    }
    QDomElement extMem = doc.createElement(QStringLiteral("EXT_MEM"));
    root.appendChild(extMem);
    // The three external memory blocks sit two levels deep, in EXT_MEM and then MMC; the update
    // looks them up by the same path.
    QDomElement mmc = doc.createElement(QStringLiteral("MMC"));
    mmc.setAttribute(QStringLiteral("SELECTED"), QStringLiteral("TRUE"));
    extMem.appendChild(mmc);
    AddCode(src, mmc, QStringLiteral("DECL"), src.Lines("GlobalDeclMEMO"));
    AddCode(src, mmc, QStringLiteral("INIT"), src.Lines("InitCodeMEMO"));
    AddCode(src, mmc, QStringLiteral("READ"), src.Lines("ReadCodeMEMO"));
    AddText(root, QStringLiteral("CALIBRATION"), src.Calibration());
    return WriteBoardDocument(doc, path, error);
}

// Changes the parsed document step by step and saves it at the end, so each early return leaves
// the file on disk as it was. The guiding rule: while the controllers are unchanged, mostly just
// texts of present elements are refreshed; after a change, groups are rebuilt and those of the
// former controller removed.
TBoardUpdate UpdateBoardDefinitionFile(const TProjectSettings& settings, const QString& path, bool projectFt800,
                                       bool projectTiva, QString* error)
{
    QDomDocument doc;
    QString parseError;
    // A document that parses but has no root element counts as a failure too, as there would be
    // nothing to update.
    if (!ParseXmlFile(path, doc, &parseError) || doc.documentElement().isNull()) {
        Fail(error, parseError);
        return TBoardUpdate::Failed;
    }
    const TSources src{settings};
    // Root shares its nodes with doc, so what TUpdate changes is what WriteBoardDocument later
    // saves.
    TUpdate up{doc.documentElement()};
    // The old names must be read before step 2 overwrites them; read afterwards they would equal
    // the form's and no change would be seen. A missing element gives an empty text, which differs
    // from any name that is set.
    const QString oldController = up.Child(QStringLiteral("CONTROLLER")).text();
    const QString oldTouch = up.Child(QStringLiteral("TPCONTROLLER")).text();
    const bool controllerChanged = !SameText(oldController, settings.FControllerName);
    const bool touchChanged = !SameText(oldTouch, settings.FTouchControllerName);

    // 1. An FT800-family board stays one.
    if (IsFt800Name(oldController) && !src.Ft800()) {
        dmDialogs().ShowError(QStringLiteral("Cannot override board definition file"),
                            QStringLiteral("It is not possible to change board definition file back from FT800 controller."),
                            QStringLiteral("Please choose another name for your boad definition file."));
        return TBoardUpdate::Refused;
    }

    // 2. The head values.
    up.SetRootPresent({{QStringLiteral("CONTROLLER"), settings.FControllerName},
                       {QStringLiteral("TPCONTROLLER"), settings.FTouchControllerName},
                       {QStringLiteral("SIZE"), src.Text("SizeCB")},
                       {QStringLiteral("ARHITECTURE"), ArchitectureName(settings.FArchitecture)},
                       {QStringLiteral("DEFAULT_DEVICE"), src.Text("DeviceCB")},
                       {QStringLiteral("DEFAULT_CLOCK"), src.Text("deviceClock")}});

    // Root elements of the default touch controller and of the FT800 family, which a board with a
    // separate touch chip must not keep. Both the STMPE610 and the TSC2006 branch use the list.
    static const char* stmpeRootList[] = {"TOUCH_PANEL", "TOUCH_PANEL_MODULE_CONNECTIONS", "READ_X_CH_NO",
                                          "READ_Y_CH_NO", "ADC_THRESHOLD", "X_MIN", "X_MAX", "Y_MIN", "Y_MAX"};
    if (!src.Ft800()) {
        // 3.1 The display group.
        QDomElement display = up.Child(src.Tiva() ? QStringLiteral("TFT_TIVA_PARAMETERS") : QStringLiteral("TFT_MODULE_CONNECTIONS"));
        if (!display.isNull()) {
            // The group is emptied and refilled, not matched by name, because its elements vary
            // with the visible edits; a connection hidden since the last save disappears. The
            // element itself keeps its place in the file.
            RemoveChildren(display);
            AddChildren(display, src.Tiva() ? src.TivaParameters() : src.TftConnections());
        }
        // 3.2
        up.RemoveRootElement(QStringLiteral("TFT_PARAMETERS"));
        if (src.Tiva())
            up.RemoveRootElement(QStringLiteral("TFT_MODULE_CONNECTIONS"));
        switch (settings.TouchControllerKind()) {
        case TouchCtl::_tpctSTMPE610:
            // With a new touch controller the group may not exist, and SetPresent would write
            // nothing, so it is created. With the same controller only its texts change and
            // additions of other origin survive.
            if (touchChanged)
                up.Afresh(QStringLiteral("TOUCH_PANEL_MODULE_STMPE610"), src.Stmpe610());
            else
                up.SetPresent(up.Child(QStringLiteral("TOUCH_PANEL_MODULE_STMPE610")), src.Stmpe610());
            for (const char* name : stmpeRootList)
                up.RemoveRootElement(QLatin1String(name));
            break;
        case TouchCtl::_tpctTSC2006:
            if (touchChanged) {
                for (const char* name : stmpeRootList)
                    up.RemoveRootElement(QLatin1String(name));
                // Only here does thresholdFirst affect the file, as the group is written anew; the
                // call in the other branch matches by name.
                up.Afresh(QStringLiteral("TOUCH_PANEL_MODULE_TSC2006"), src.Tsc2006(true));
            } else {
                up.SetPresent(up.Child(QStringLiteral("TOUCH_PANEL_MODULE_TSC2006")), src.Tsc2006(true));
            }
            break;
        default:
            // A new display controller alone is enough to rebuild here, even if the touch
            // controller kept its name, so elements that are missing get added.
            if (touchChanged || controllerChanged) {
                up.Afresh(QStringLiteral("TOUCH_PANEL_MODULE_CONNECTIONS"), src.TouchConnections());
                up.AfreshRoot(src.DefaultTouchRoot());
            } else {
                up.SetPresent(up.Child(QStringLiteral("TOUCH_PANEL_MODULE_CONNECTIONS")), src.TouchConnections());
                up.SetRootPresent(src.DefaultTouchRoot());
            }
            up.RemoveList({"TOUCH_PANEL", "TOUCH_PANEL_MODULE_STMPE610", "TOUCH_PANEL_MODULE_TSC2006"});
            break;
        }
    } else {
        // 4.1 The FT800-family connections; the file must have the element.
        QDomElement connections = up.Child(QStringLiteral("TFT_MODULE_CONNECTIONS"));
        // A change within the family needs the rebuild as well. From FT800 to FT801, for example,
        // TOUCH_ADC_MODE must go and TOUCH_OPERATION_MODE must come, which refreshing present
        // elements cannot do.
        if (controllerChanged) {
            if (connections.isNull()) {
                Fail(error, QStringLiteral("The board definition has no TFT_MODULE_CONNECTIONS."));
                return TBoardUpdate::Failed;
            }
            // The display connections keep their place and get new content, while TFT_PARAMETERS
            // and TOUCH_PANEL move to the end of the root.
            RemoveChildren(connections);
            AddChildren(connections, src.Ft800Connections());
            up.Afresh(QStringLiteral("TFT_PARAMETERS"), src.TftParameters());
            up.Afresh(QStringLiteral("TOUCH_PANEL"), src.TouchPanel());
            // Clears what a classic board with a resistive touch panel left in the root, so the
            // file describes one touch setup.
            up.RemoveList({"TOUCH_PANEL_MODULE_CONNECTIONS", "TOUCH_PANEL_MODULE_STMPE610", "READ_X_CH_NO",
                           "READ_Y_CH_NO", "ADC_THRESHOLD", "X_MIN", "X_MAX", "Y_MIN", "Y_MAX"});
        } else {
            // A file without one of these groups is accepted here: SetPresent ignores the null
            // element.
            up.SetPresent(connections, src.Ft800Connections());
            up.SetPresent(up.Child(QStringLiteral("TFT_PARAMETERS")), src.TftParameters());
            up.SetPresent(up.Child(QStringLiteral("TOUCH_PANEL")), src.TouchPanel());
        }
    }
    // 5.
    up.SetRootPresent({{QStringLiteral("CALIBRATION"), src.Calibration()}});
    // 6.
    if (settings.TouchControllerKind() != TouchCtl::_tpctDefault || projectFt800)
        up.RemoveRootElement(QStringLiteral("ADC_INIT"));
    else
        WriteCodeList(settings, up.Child(QStringLiteral("ADC_INIT")), src.Lines("ADC_CODE_Memo"));
    // 7.
    WriteCodeList(settings, up.Child(QStringLiteral("MCU_INIT")), src.Lines("InitMCU_Memo"));
    // 8.
    const QDomElement routines = up.Child(QStringLiteral("CUSTOM_TFT_ROUTINES"));
    // Here the caller's project family decides, not the form's controller as in steps 3 and 4. A
    // file without CUSTOM_TFT_ROUTINES gets none of the four code blocks either.
    if (!projectFt800 && !projectTiva && !routines.isNull()) {
        SetText(routines, src.Checked("SetActiveCB"));
        WriteCodeList(settings, up.Child(QStringLiteral("SET_INDEX")), src.Lines("SetIndex_Memo"));
        WriteCodeList(settings, up.Child(QStringLiteral("WRITE_COMMAND")), src.Lines("WriteCommand_Memo"));
        WriteCodeList(settings, up.Child(QStringLiteral("WRITE_DATA")), src.Lines("WriteData_Memo"));
        WriteCodeList(settings, up.Child(QStringLiteral("ADDITIONAL_CODE")), src.Lines("AdditionalCode_Memo"));
    }
    // 9.
    const QDomElement mmc = up.Child(QStringLiteral("EXT_MEM")).firstChildElement(QStringLiteral("MMC"));
    // Each block is written only where its element exists, since WriteCodeList ignores a null one;
    // the update adds no external memory part to a file that has none.
    if (!mmc.isNull()) {
        WriteCodeList(settings, mmc.firstChildElement(QStringLiteral("DECL")), src.Lines("GlobalDeclMEMO"));
        WriteCodeList(settings, mmc.firstChildElement(QStringLiteral("INIT")), src.Lines("InitCodeMEMO"));
        WriteCodeList(settings, mmc.firstChildElement(QStringLiteral("READ")), src.Lines("ReadCodeMEMO"));
    }
    // 10.
    if (!WriteBoardDocument(doc, path, error))
        return TBoardUpdate::Failed;
    return TBoardUpdate::Written;
}
