#pragma once
// Small helpers of the inspector pages: enumeration names, the strike-out picture, valid identifiers and
// names used on a screen.
#include <QImage>
#include <QString>
#include <QStringList>

class TDiagramControl;
class TMyScreen;

// The spinner's Style and Scale names as the inspector shows them (without the stored leading underscore).
const QStringList& SpinnerStyleNames();
const QStringList& SpinnerScaleNames();
// The picture of the font-style item's "StrikeOut" button (embedded STRIKE_OUT_BMP.bmp).
QImage LoadStrikeOutGlyph();

// A code identifier made from a name for the project language (1 C, 2 Pascal, 3 Basic, other: none): a
// reserved word (of the language or of every language, letter case ignored) gets "_" in front; only blanks
// (as "_"), ASCII letters, digits and "_" are kept; an empty result is "_", a leading digit gets "_". The
// reserved-word test runs again on the cleaned name, so that no result is a reserved word.
QString MakeValidIdentifier(const QString& name, int language);
bool IsReservedWord(const QString& word, int language);

// True when the name equals (letter case ignored) the screen's name, its diagram's name or a control's name.
bool IsNameUsedOnScreen(const QString& name, const TMyScreen* screen);

// The names of the screen's selected controls in selection order (an edit finds each again by name).
QStringList SelectedNames(const TMyScreen& screen);
// The named control of the screen ready for an edit: a group block is put on the screen's current layer first;
// null when the control is gone or its layer is missing or locked.
TDiagramControl* EditableControl(TMyScreen& screen, const QString& name);
