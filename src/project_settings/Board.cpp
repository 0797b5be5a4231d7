/*
 * Holds the behaviour of the board model: choosing one of three per-language code lists, and
 * tables that pair XML element names with string members. The functions that work on the selected
 * lines go through TCodeList::Current, so an unselected language turns reads into empty results
 * and writes into no action. The Fields tables let a single generic reader fill the touch
 * controller structs without code for each element.
 */
#include "project_settings/Board.h"

// The value is stored unchecked; Current sorts out the unknown ones. After SetLanguage(7),
// Language is 7 and Current returns null, just as for 0.
void TCodeList::SetLanguage(uint8_t language)
{
    Language = language;
}

// The pointer leads into this object, so it must not outlive it, and it keeps pointing to the old
// language's list after a later SetLanguage.
QStringList* TCodeList::Current()
{
    switch (Language) {
    case 1:
        return &CCode;
    case 2:
        return &PascalCode;
    case 3:
        return &BasicCode;
    default:
        return nullptr;
    }
}

const QStringList* TCodeList::Current() const
{
    // The cast is harmless because the other overload only picks an address and changes nothing.
    // It keeps the language mapping of both overloads in one switch.
    return const_cast<TCodeList*>(this)->Current();
}

QStringList TCodeList::CurrentLines() const
{
    const QStringList* current = Current();
    return current ? *current : QStringList();
}

void TCodeList::SetCurrentLines(const QStringList& lines)
{
    if (QStringList* current = Current())
        *current = lines;
}

void TCodeList::AppendCurrent(const QString& line)
{
    if (QStringList* current = Current())
        current->append(line);
}

// Takes the language as an argument and leaves the selector alone, so one language can be read
// while another is being edited.
QStringList TCodeList::LinesOf(uint8_t language) const
{
    switch (language) {
    case 1:
        return CCode;
    case 2:
        return PascalCode;
    case 3:
        return BasicCode;
    default:
        return {};
    }
}

void TExtMem::SetLanguage(uint8_t language)
{
    Decl.SetLanguage(language);
    Init.SetLanguage(language);
    Read.SetLanguage(language);
}

// Turns a member into a pair of its name as text and its member pointer: FIELD(C, XMIN) becomes
// {"XMIN", &C::XMIN}. The member's spelling is therefore the element name looked up in the file,
// and renaming a member changes the file format.
#define FIELD(Class, Name) {#Name, &Class::Name}

const std::vector<std::pair<const char*, QString TTPConfigure::*>>& TTPConfigure::Fields()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. A new
    // setting needs both the member and an entry here; without the entry it is never read through
    // the table.
    static const std::vector<std::pair<const char*, QString TTPConfigure::*>> fields{
        FIELD(TTPConfigure, TOUCH_MODE),       FIELD(TTPConfigure, TOUCH_OPERATION_MODE),
        FIELD(TTPConfigure, TOUCH_ADC_MODE),   FIELD(TTPConfigure, TOUCH_CHARGE),
        FIELD(TTPConfigure, TOUCH_SETTLE),     FIELD(TTPConfigure, TOUCH_OVERSAMPLE),
        FIELD(TTPConfigure, TOUCH_THRESHOLD),  FIELD(TTPConfigure, TRANSFORM_A),
        FIELD(TTPConfigure, TRANSFORM_B),      FIELD(TTPConfigure, TRANSFORM_C),
        FIELD(TTPConfigure, TRANSFORM_D),      FIELD(TTPConfigure, TRANSFORM_E),
        FIELD(TTPConfigure, TRANSFORM_F),
    };
    return fields;
}

const std::vector<std::pair<const char*, QString TTP_STMPE610_Configure::*>>& TTP_STMPE610_Configure::Fields()
{
    using C = TTP_STMPE610_Configure;
    static const std::vector<std::pair<const char*, QString C::*>> fields{
        FIELD(C, ADC_VOLT_REF),        FIELD(C, ADC_RESOLUTION),      FIELD(C, ADC_SAMPLE_TIME),
        FIELD(C, AVERAGE_SAMPLE_CTRL), FIELD(C, ADC_CLOCK),           FIELD(C, TOUCH_DETECT_DELAY),
        FIELD(C, TP_SETTLING_TIME),    FIELD(C, TRACKING_INDEX),      FIELD(C, TP_I2C_ADDRESS),
        FIELD(C, FIFO_THRESHOLD_SIZE), FIELD(C, TP_IDRIVE),           FIELD(C, TP_THRESHOLD),
        FIELD(C, ENABLE_INTERRUPTS),   FIELD(C, INTERRUPT_TRIGGERS0), FIELD(C, INTERRUPT_TRIGGERS1),
        FIELD(C, INTERRUPT_TRIGGERS2), FIELD(C, INTERRUPT_TRIGGERS3), FIELD(C, INTERRUPT_TRIGGERS4),
        FIELD(C, INTERRUPT_TRIGGERS5), FIELD(C, INTERRUPT_TRIGGERS6), FIELD(C, INTERRUPT_POLARITY),
        FIELD(C, INTERRUPT_TYPE),      FIELD(C, XMIN),                FIELD(C, XMAX),
        FIELD(C, YMIN),                FIELD(C, YMAX),                FIELD(C, ROTATION),
    };
    return fields;
}

const std::vector<std::pair<const char*, QString TTP_TSC2006::*>>& TTP_TSC2006::Fields()
{
    using C = TTP_TSC2006;
    // The limits are X_MIN to Y_MAX here but XMIN to YMAX in the STMPE610 table. The names must
    // stay as they are, TOUCH_TRESHOLD included, to match the elements in board files.
    static const std::vector<std::pair<const char*, QString C::*>> fields{
        FIELD(C, TSC2006_CS),         FIELD(C, TSC2006_CS_DIRECTION), FIELD(C, TSC2006_RST),
        FIELD(C, TSC2006_RST_DIRECTION), FIELD(C, ADC_RESOLUTION),    FIELD(C, ADC_CONVERSION_CLOCK),
        FIELD(C, STABILIZATION_TIME), FIELD(C, PRECHARGE_TIME),       FIELD(C, SENSE_TIME),
        FIELD(C, LONGER_SAMPLING_MODE), FIELD(C, TOUCH_TRESHOLD),     FIELD(C, X_MIN),
        FIELD(C, X_MAX),              FIELD(C, Y_MIN),                FIELD(C, Y_MAX),
    };
    return fields;
}

#undef FIELD

// The external memories are not included; each has a SetLanguage of its own for its three lists.
void TBoard::SetLanguage(uint8_t language)
{
    for (TCodeList* list : {&McuInit, &AdcInit, &SetIndex, &WriteCommand, &WriteData, &AdditionalCode})
        list->SetLanguage(language);
}

// The first match wins when two names differ only in case. The board keeps ownership, and the
// memory can be changed through the pointer even though the method is const.
TExtMem* TBoard::FindExtMem(const QString& name) const
{
    for (const auto& mem : ExtMems)
        if (mem->Name.compare(name, Qt::CaseInsensitive) == 0)
            return mem.get();
    return nullptr;
}
