#pragma once
// Boolean values read from text files (project files, board definitions).
#include <QString>

// "True", "False" (without case, blanks around ignored) or an integer, 0 meaning false. False, with value left
// as it was, for any other text.
bool ParseBool(const QString& text, bool& value);
