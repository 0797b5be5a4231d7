#pragma once
// Boolean values as the project file writes and reads them.
#include <QString>

// "True" / "False".
QString BoolText(bool value);
// The platform's text-to-Boolean conversion: "True", "False" (without case) or a number, 0 meaning false.
// False, with value left as it was, for any other text.
bool ParseBool(const QString& text, bool& value);
