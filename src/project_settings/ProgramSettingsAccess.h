#pragma once
// The program settings the project settings read.
#include <QString>

// The setting DefaultLanguage of the section "Settings" of the program settings ("korvaC" by default).
QString ProgramDefaultLanguage();
