#pragma once
// Boolean values read from text files (project files, board definitions).
#include <QString>

#include <optional>

// "True", "False" (without case, blanks around ignored) or an integer, 0 meaning false. False, with value left
// as it was, for any other text.
bool ParseBool(const QString& text, bool& value);

// "True" or "False" exactly as a word (case ignored, no blanks, no numbers); none for any other text.
std::optional<bool> ParseBoolWord(const QString& text);
