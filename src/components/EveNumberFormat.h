#pragma once
// The EVE number's text: the value rounded to a whole number (halves to even), its digits padded with "0" in
// front to length characters or cut to the last length digits (length 0: all digits), and "-" in front when the
// value is negative (the sign does not count in the length). The signed flag does not change the text.
#include <QString>

QString FormatEveNumber(double value, int length);
