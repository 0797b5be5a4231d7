#pragma once
// Boolean values as the project file writes and reads them (reading is the shared ParseBool).
#include "platform/BoolText.h"

#include <QString>

// "True" / "False".
QString BoolText(bool value);
