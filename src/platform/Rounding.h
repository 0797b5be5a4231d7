#pragma once
// Numeric helpers shared by the whole program: rounding to nearest with halves to even, and doubles written
// with '.' whatever the locale.
#include <QString>
#include <cstdint>

// Rounds to the nearest integer; a value exactly halfway goes to the even neighbour (12.5 -> 12, 13.5 -> 14).
int64_t RoundHalfEven64(double value);
int RoundHalfEven(double value);

// Shortest text that reads back as the same double, always with '.' as the decimal separator.
QString FormatDouble(double value);
// Reads a double written with '.'; ok tells whether the whole text was a number.
double ParseDouble(const QString& text, bool* ok = nullptr);
