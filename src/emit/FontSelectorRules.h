#pragma once
// The rules of the font selector ("Select Font") without its window: the size list, the reset values and what
// Enter does in the size box and the two character edits.
#include <QString>
#include <QStringList>

namespace FontSelectorRules {

// The size box's items exactly as listed (leading blanks, a trailing blank after 32 and 64).
const QStringList& SizeItems();
inline const QString DefaultFontName = QStringLiteral("Tahoma");
inline const QString DefaultSize = QStringLiteral("8");
inline const QString DefaultStartChar = QStringLiteral("32");
inline const QString DefaultEndChar = QStringLiteral("127");
constexpr int MinSize = 3;
constexpr int MaxSize = 120;

// A size picked from the list: the trimmed text, which becomes the last valid size.
QString PickedSize(const QString& item);

// Enter in the size box: the text it shows afterwards. warn is set when the text is not a whole number (the
// warning "Font size must be numeric integer value." is due); a whole number outside 3..120 falls back to the
// last valid size silently.
QString SizeEnter(const QString& text, const QString& lastValid, bool& warn);
QString SizeWarning();

// Enter in StartChar: when EndChar is not greater, StartChar becomes EndChar - 1. Texts that are no whole
// numbers are left alone. The new StartChar text.
QString StartCharEnter(const QString& start, const QString& end);
// Enter in EndChar: when StartChar is greater, EndChar becomes StartChar + 1. The new EndChar text.
QString EndCharEnter(const QString& start, const QString& end);

} // namespace FontSelectorRules
