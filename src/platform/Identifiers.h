#pragma once
#include <QString>

// True for a name usable as an identifier of generated code and as a plain file name: an ASCII letter or "_"
// first, then ASCII letters, digits or "_".
bool IsIdentifier(const QString& name);
