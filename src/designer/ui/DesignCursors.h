#pragma once
// The screen's cursor table: the design cursors by number (100..127), made once at start-up.
#include <QCursor>

void LoadDesignCursors();
// The cursor of that number; the arrow for an unknown number.
QCursor ScreenCursor(int number);
