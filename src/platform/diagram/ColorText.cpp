/*
 * Converts colours to text and back through one table of names and values. Writing searches the
 * table by value and falls back to hexadecimal; reading tries the names of the text's length
 * first, then hexadecimal, then decimal. The index by length is built from the table on first use
 * and is read-only afterwards, so a new table entry serves both directions.
 */
#include "platform/diagram/ColorText.h"
#include "platform/diagram/ComponentText.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

struct TColorName {
    std::string_view Name;
    uint32_t Value;
};

// Plain colours first, then the special values, then the system colours (0xFF000000 + index).
const TColorName ColorNames[] = {
    {"clBlack", 0x00000000}, {"clMaroon", 0x00000080}, {"clGreen", 0x00008000}, {"clOlive", 0x00008080},
    {"clNavy", 0x00800000}, {"clPurple", 0x00800080}, {"clTeal", 0x00808000}, {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0}, {"clRed", 0x000000FF}, {"clLime", 0x0000FF00}, {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000}, {"clFuchsia", 0x00FF00FF}, {"clAqua", 0x00FFFF00}, {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0}, {"clSkyBlue", 0x00F0CAA6}, {"clCream", 0x00F0FBFF}, {"clMedGray", 0x00A4A0A0},
    {"clNone", 0x1FFFFFFF}, {"clDefault", 0x20000000},
    {"clScrollBar", 0xFF000000}, {"clBackground", 0xFF000001}, {"clActiveCaption", 0xFF000002},
    {"clInactiveCaption", 0xFF000003}, {"clMenu", 0xFF000004}, {"clWindow", 0xFF000005},
    {"clWindowFrame", 0xFF000006}, {"clMenuText", 0xFF000007}, {"clWindowText", 0xFF000008},
    {"clCaptionText", 0xFF000009}, {"clActiveBorder", 0xFF00000A}, {"clInactiveBorder", 0xFF00000B},
    {"clAppWorkSpace", 0xFF00000C}, {"clHighlight", 0xFF00000D}, {"clHighlightText", 0xFF00000E},
    {"clBtnFace", 0xFF00000F}, {"clBtnShadow", 0xFF000010}, {"clGrayText", 0xFF000011},
    {"clBtnText", 0xFF000012}, {"clInactiveCaptionText", 0xFF000013}, {"clBtnHighlight", 0xFF000014},
    {"cl3DDkShadow", 0xFF000015}, {"cl3DLight", 0xFF000016}, {"clInfoText", 0xFF000017},
    {"clInfoBk", 0xFF000018}, {"clHotLight", 0xFF00001A}, {"clGradientActiveCaption", 0xFF00001B},
    {"clGradientInactiveCaption", 0xFF00001C}, {"clMenuHighlight", 0xFF00001D}, {"clMenuBar", 0xFF00001E},
};

} // namespace

QString ColorToText(TColor color)
{
    // The value must match in all 32 bits, and the first entry that has it gives the name.
    for (const TColorName& n : ColorNames)
        if (n.Value == color)
            return QString::fromLatin1(n.Name.data(), qsizetype(n.Name.size()));
    return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

namespace {

// The colour names of each length, in the table's order: a name is compared only with those as long as it.
constexpr qsizetype LongestColorName = 32;
// The length of a name is its index here, so LongestColorName must be at least the length of the
// longest name in the table; a longer one would be stored past the end of the array.
const std::array<std::vector<const TColorName*>, LongestColorName + 1>& ColorNamesByLength()
{
    static const auto table = [] {
        std::array<std::vector<const TColorName*>, LongestColorName + 1> byLength;
        for (const TColorName& n : ColorNames)
            byLength[n.Name.size()].push_back(&n);
        return byLength;
    }();
    return table;
}

} // namespace

TColor TextToColor(QStringView text, bool* ok)
{
    // Text stored by this program has no blanks around it: they are looked for only where they may stand.
    const bool plain = !text.isEmpty() && text.front() > u' ' && text.front() < u'\x80' && text.back() > u' ' &&
                       text.back() < u'\x80';
    // trimmed also handles text with a non-ASCII character at either end, as that may be a Unicode
    // blank.
    const QStringView t = plain ? text : text.trimmed();
    bool good = false;
    TColor result = 0;
    // The test keeps the index within the array; a longer text is no name but may still be a
    // number.
    if (t.size() <= LongestColorName) {
        for (const TColorName* n : ColorNamesByLength()[size_t(t.size())]) {
            if (SameNameOfLength(t, QLatin1StringView(n->Name.data(), qsizetype(n->Name.size())))) {
                result = n->Value;
                good = true;
                break;
            }
        }
    }
    // One to eight digits fit 32 bits: "$FF" reads as 0x000000FF, the value of clRed. With more
    // digits the text goes on to the decimal reading, which refuses the "$".
    if (!good && t.startsWith(u'$') && t.size() > 1 && t.size() <= 9) {
        result = t.mid(1).toUInt(&good, 16);
    } else if (!good && !t.isEmpty()) {
        // Read in 64 bits so that both signed and unsigned 32-bit values fit: -16777201 and
        // 4278190095 both give 0xFF00000F, clBtnFace.
        qlonglong v = t.toLongLong(&good, 10);
        if (good && (v < INT32_MIN || v > UINT32_MAX))
            good = false;
        result = static_cast<TColor>(static_cast<uint32_t>(v));
    }
    if (ok)
        *ok = good;
    // 0 is also the value of clBlack, so only ok tells a failure from black.
    return good ? result : 0;
}
