#pragma once
// Colour text: a colour's identifier ("clWhite") when its value has one, else "$" and eight upper-case
// hexadecimal digits ($00BBGGRR). Used by the component text and wherever colours are shown as text.
#include "platform/diagram/DiagramTypes.h"
#include <QString>

QString ColorToText(TColor color);
// Reads an identifier (without regard to case), "$" hexadecimal or a decimal number (may be negative, taken as
// the 32-bit pattern). ok tells whether the text was a colour.
TColor TextToColor(QStringView text, bool* ok = nullptr);
