#pragma once
// The board model: one board definition as read from its file in "Board Defs", with its touch controller
// settings, per-language code and external memories.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

// Per-language code: one list per target language and a selector. Readers and editors work on Current.
class TCodeList {
public:
    uint8_t Language = 0; // 0 none, 1 C, 2 Pascal, 3 Basic
    QStringList CCode;
    QStringList PascalCode;
    QStringList BasicCode;

    // Selects the language; any value but 1..3 selects none.
    void SetLanguage(uint8_t language);
    // The selected list, or null while no language is selected.
    QStringList* Current();
    const QStringList* Current() const;
    // The selected lines; empty while no language is selected.
    QStringList CurrentLines() const;
    // Replaces the selected lines; does nothing while no language is selected.
    void SetCurrentLines(const QStringList& lines);
    void AppendCurrent(const QString& line);
    // The lines of a given language (1..3), empty for any other.
    QStringList LinesOf(uint8_t language) const;
};

class TExtMem {
public:
    QString Name;
    TCodeList Decl;
    TCodeList Init;
    TCodeList Read;

    void SetLanguage(uint8_t language);
};

// The touch engine of the FT800 family.
struct TTPConfigure {
    QString TOUCH_MODE, TOUCH_OPERATION_MODE, TOUCH_ADC_MODE, TOUCH_CHARGE, TOUCH_SETTLE, TOUCH_OVERSAMPLE,
        TOUCH_THRESHOLD, TRANSFORM_A, TRANSFORM_B, TRANSFORM_C, TRANSFORM_D, TRANSFORM_E, TRANSFORM_F;
    // Element names with their fields, in file order.
    static const std::vector<std::pair<const char*, QString TTPConfigure::*>>& Fields();
};

struct TTP_STMPE610_Configure {
    QString ADC_VOLT_REF, ADC_RESOLUTION, ADC_SAMPLE_TIME, AVERAGE_SAMPLE_CTRL, ADC_CLOCK, TOUCH_DETECT_DELAY,
        TP_SETTLING_TIME, TRACKING_INDEX, TP_I2C_ADDRESS, FIFO_THRESHOLD_SIZE, TP_IDRIVE, TP_THRESHOLD,
        ENABLE_INTERRUPTS, INTERRUPT_TRIGGERS0, INTERRUPT_TRIGGERS1, INTERRUPT_TRIGGERS2, INTERRUPT_TRIGGERS3,
        INTERRUPT_TRIGGERS4, INTERRUPT_TRIGGERS5, INTERRUPT_TRIGGERS6, INTERRUPT_POLARITY, INTERRUPT_TYPE, XMIN, XMAX,
        YMIN, YMAX, ROTATION;
    static const std::vector<std::pair<const char*, QString TTP_STMPE610_Configure::*>>& Fields();
};

struct TTP_TSC2006 {
    QString TSC2006_CS, TSC2006_CS_DIRECTION, TSC2006_RST, TSC2006_RST_DIRECTION, ADC_RESOLUTION,
        ADC_CONVERSION_CLOCK, STABILIZATION_TIME, PRECHARGE_TIME, SENSE_TIME, LONGER_SAMPLING_MODE, TOUCH_TRESHOLD,
        X_MIN, X_MAX, Y_MIN, Y_MAX;
    static const std::vector<std::pair<const char*, QString TTP_TSC2006::*>>& Fields();
};

// An entry of the board list: its folder.
struct TStringObj {
    QString Str;
};

class TBoard {
public:
    int32_t SelectedExtMem = -1;
    QString Name;
    QString Controller;
    QString TPController = QStringLiteral("DEFAULT");
    QString Size;
    QString Arhitecture;
    QString DefaultDevice;
    QString DefaultClock;
    QString XReadChannel, YReadChannel;
    QString AdcThreshold;
    QString XMin, XMax, YMin, YMax;
    QString Calibration = QStringLiteral("MANUAL");
    TTPConfigure TouchPanelConfig;
    TTP_STMPE610_Configure Stmpe610Config;
    bool CustomTftRoutines = false;
    TTP_TSC2006 Tsc2006Config;
    QStringList TftConnections;   // name=value lines
    QStringList TouchConnections; // name=value lines
    QStringList TftParameters;    // name=value lines
    QStringList TivaParameters;   // name=value lines
    std::vector<std::unique_ptr<TExtMem>> ExtMems;
    TCodeList McuInit;
    TCodeList SetIndex, WriteCommand, WriteData, AdditionalCode;
    TCodeList AdcInit;

    // Selects the language in the six code lists.
    void SetLanguage(uint8_t language);
    // The memory of that name (without regard to case), or null.
    TExtMem* FindExtMem(const QString& name) const;
};
