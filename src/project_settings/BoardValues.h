#pragma once
// The values of the board pages (pins, timings, calibration) through a change of compiler: every value field
// of those pages with its text, label and visibility, which of them the user typed, and the question whether
// typed values stay when a compiler of another device family would replace them.
#include "project_settings/ProjectSettingsForm.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <vector>

class TProjectSettings;

// The device family of an architecture: the architecture whose device list it uses (ARM with an ST device is ARM).
uint8_t DeviceFamilyOf(uint8_t architecture);
// The ARM architecture a device's name gives ("STM..." 7; "LM3S...", "LM4F...", "TM4C..." 6); otherwise.
uint8_t ArmArchitectureOfDevice(const QString& device, uint8_t otherwise);

// An edit, labelled edit, numeric edit or combo box: a field holding a value the user sets.
bool IsValueFieldKind(TFieldKind kind);

// Whether the field is a board value: a value field on one of the pages of pins, timings and calibration.
bool IsBoardValueField(const TSettingsField& field);

class TBoardValues {
public:
    // The board values of the settings (and the labels of those pages, for where they are shown).
    static TBoardValues Take(const TProjectSettings& settings);
    bool Empty() const { return FValues.empty(); }
    // The names (labels where they have one) of the values the user typed that `now` no longer holds as they
    // were (another text, another line's label, or hidden). Typed: an edit's text that is neither empty nor
    // "Todo" nor what `given` (the values the program gives these pages) holds in that field.
    QStringList TypedMissingFrom(const TBoardValues& now, const TBoardValues& given) const;
    // Puts every value, label and visibility back, without running the fields' change rules.
    void PutBack() const;
    // Only the connection lines: what the controller catalogue gives an architecture (the display's lines and the
    // resistive panel's pins, with their labels).
    TBoardValues ConnectionLines() const;

private:
    struct TValue {
        TSettingsField* Field;
        QString Text, Label, Name;
        int Index;
        bool Visible;
    };
    std::vector<TValue> FValues;
};

// A device family's connection lines and device as the user left them.
struct TFamilyBoard {
    TBoardValues Values;
    QString Device;
    // What the values were for: they come back only for the same controllers and size.
    QString Controller, TouchController, Size;
};

// Per device family, the board values and device the user left it with (the settings store keeps them).
using TFamilyBoards = std::map<uint8_t, TFamilyBoard>;

// Asks "Keep your pins?" about the typed values a change from one device family to another replaced; true when
// the user keeps them (Yes, or the question closed).
bool AskKeepPins(const QStringList& replaced, const QString& fromFamily, const QString& toFamily);
