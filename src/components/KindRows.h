#pragma once
// For the units that fill rows of the kind table (see ComponentKinds.h for how to add a kind). Each unit fills
// only its own rows, in its own Fill... function, called once when the table is built.
#include "components/ComponentKinds.h"

#include <vector>

// The row of a class (it must be one of the 29 class names of the table).
TComponentKind& KindRow(std::vector<TComponentKind>& kinds, const char* className);
TStoredProperty StoredProp(const char* name, TPropType type, bool streamed = true);
TStoredProperty StoredEnum(const char* name, const QStringList& names);
// The common head of the shapes, buttons and progress bar: OnUp, OnDown, OnClick, OnPress, GradientBackup,
// ColorTo, PressColor, PressColorTo, PressColorEnabled, Static_.
std::vector<TStoredProperty> StoredCommonHead();
// The common tail of the shapes and buttons: OnUp, OnDown, OnClick, OnPress, GradientBackup, ColorTo,
// PressColor, PressColorTo, PressColorEnabled, Static_, [CornerRadius,] then the sounds.
std::vector<TStoredProperty> StoredShapeTail(bool cornerRadius);

void FillClassicButtonKinds(std::vector<TComponentKind>& kinds);  // TDgrButton, TDgrButtonRound, TDgrCircleButton
void FillEveButtonKind(std::vector<TComponentKind>& kinds);       // TDgrEveButton
void FillEveTextKind(std::vector<TComponentKind>& kinds);         // TDgrEveText
void FillCheckKinds(std::vector<TComponentKind>& kinds);          // TDgrCheckBox, TDgrRadioButton
void FillProgressBarKinds(std::vector<TComponentKind>& kinds);    // TDgrProgressBar, TDgrEveProgressBar
void FillImageKind(std::vector<TComponentKind>& kinds);           // TDgrImage
void FillSliderKinds(std::vector<TComponentKind>& kinds);         // TDgrEveSlider, TDgrEveScrollBar
void FillToggleKind(std::vector<TComponentKind>& kinds);          // TDgrEveToggle
void FillGradientKind(std::vector<TComponentKind>& kinds);        // TDgrEveGradient
void FillSpinnerKinds(std::vector<TComponentKind>& kinds);        // TDgrEveSpinner, TDgrEveScreenSaver
void FillClockKind(std::vector<TComponentKind>& kinds);           // TDgrEveClock
void FillGaugeKinds(std::vector<TComponentKind>& kinds);          // TDgrEveGauge, TDgrEveDial
void FillKeysKind(std::vector<TComponentKind>& kinds);            // TDgrEveKeys
void FillNumberKind(std::vector<TComponentKind>& kinds);          // TDgrEveNumber
