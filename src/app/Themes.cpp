/*
 * Keeps a fixed table of colour themes and turns one row into a Qt style sheet. The row order is
 * the shared contract: ThemeNames lists the rows in table order, and ThemeAt takes a position in
 * that same order, so a name's place in the list leads back to its row. A caller then passes the
 * row to ThemeStyleSheet, which takes six colours from it and a seventh from DisabledText. The
 * style names in a row are only stored here and do not enter the sheet.
 */
#include "app/Themes.h"

// The table is built on the first call and lives until the program ends. It is handed out as
// const, so the row pointers that ThemeAt returns stay valid.
const std::vector<TTheme>& Themes()
{
    // Each row is filled by position: five strings, then Back, Bar, BarEnd, Accent, Border and
    // Text, as TTheme declares them. A field added in the middle of TTheme would shift the values
    // after it in each row. Moving a row changes which theme an index stands for.
    static const std::vector<TTheme> themes{
        {QStringLiteral("Office2003Blue"), QStringLiteral("Office2003Blue"), QStringLiteral("Office2003Blue"),
         QStringLiteral("Office2003Blue"), QStringLiteral("Classic"),
         QColor(0xC3, 0xDA, 0xF9), QColor(0xDD, 0xEC, 0xFE), QColor(0x81, 0xA9, 0xE2), QColor(0xFF, 0xD3, 0x8E),
         QColor(0x3B, 0x61, 0x9C), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("Office2003Silver"), QStringLiteral("Office2003Silver"), QStringLiteral("Office2003Silver"),
         QStringLiteral("Office2003Silver"), QStringLiteral("XP"),
         QColor(0xE4, 0xE3, 0xEE), QColor(0xF3, 0xF3, 0xF7), QColor(0xC0, 0xC0, 0xD3), QColor(0xFF, 0xD3, 0x8E),
         QColor(0x7C, 0x7C, 0x94), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("Office2003Olive "), QStringLiteral("Office2003Olive"), QStringLiteral("Office2003Olive"),
         QStringLiteral("Office2003Olive"), QStringLiteral("TMS"),
         QColor(0xEC, 0xF0, 0xD5), QColor(0xF4, 0xF7, 0xDE), QColor(0xB5, 0xC4, 0x8F), QColor(0xFF, 0xD3, 0x8E),
         QColor(0x60, 0x80, 0x58), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("Office2003Classic"), QStringLiteral("Office2003Classic"), QStringLiteral("Office2003Classic"),
         QStringLiteral("Office2003Classic"), QString(),
         QColor(0xEC, 0xE9, 0xD8), QColor(0xF7, 0xF6, 0xF3), QColor(0xD8, 0xD5, 0xC8), QColor(0xB6, 0xBD, 0xD2),
         QColor(0x80, 0x80, 0x80), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("Office2007Luna"), QStringLiteral("Office2007Luna"), QStringLiteral("Office2007Luna"),
         QStringLiteral("Office2007Luna"), QString(),
         QColor(0xBF, 0xDB, 0xFF), QColor(0xE3, 0xEF, 0xFF), QColor(0xAD, 0xD1, 0xFF), QColor(0xFF, 0xE0, 0x8C),
         QColor(0x6F, 0x95, 0xC8), QColor(0x15, 0x42, 0x8B)},
        {QStringLiteral("Office2007Obsidian"), QStringLiteral("Office2007Obsidian"), QStringLiteral("Office2007Obsidian"),
         QStringLiteral("Office2007Obsidian"), QStringLiteral("ListView"),
         QColor(0x53, 0x53, 0x53), QColor(0x6B, 0x6B, 0x6B), QColor(0x3F, 0x3F, 0x3F), QColor(0xFF, 0xBD, 0x69),
         QColor(0x2E, 0x2E, 0x2E), QColor(0xFF, 0xFF, 0xFF)},
        {QStringLiteral("WindowsXP"), QStringLiteral("OfficeXP"), QStringLiteral("WindowsXP"),
         QStringLiteral("WindowsXP"), QStringLiteral("Soft"),
         QColor(0xEC, 0xE9, 0xD8), QColor(0xFC, 0xFC, 0xF9), QColor(0xE3, 0xE0, 0xD0), QColor(0xC1, 0xD2, 0xEE),
         QColor(0x31, 0x6A, 0xC5), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("Whidbey"), QStringLiteral("WhidbeyStyle"), QStringLiteral("Whidbey"),
         QStringLiteral("Whidbey"), QString(),
         QColor(0xF0, 0xF0, 0xEA), QColor(0xFA, 0xFA, 0xF8), QColor(0xE0, 0xDF, 0xD4), QColor(0xC1, 0xD2, 0xEE),
         QColor(0x9A, 0x99, 0x8B), QColor(0x00, 0x00, 0x00)},
        {QStringLiteral("Office2007Silver"), QStringLiteral("Office2007Silver"), QStringLiteral("Office2007Silver"),
         QStringLiteral("Office2007Silver"), QString(),
         QColor(0xD0, 0xD4, 0xDD), QColor(0xF2, 0xF3, 0xF5), QColor(0xC6, 0xCA, 0xD3), QColor(0xFF, 0xE0, 0x8C),
         QColor(0x8B, 0x93, 0xA2), QColor(0x4C, 0x53, 0x5C)},
    };
    return themes;
}

QStringList ThemeNames()
{
    QStringList names;
    for (const TTheme& t : Themes())
        names << t.Name;
    return names;
}

// Gives a pointer into the static table, so the caller must not delete it and must test it for
// null.
const TTheme* ThemeAt(int index)
{
    // The negative test has to come before the cast to size_t below, where -1 would become a huge
    // index. The size is cast to int so that both sides of the comparison are signed.
    if (index < 0 || index >= int(Themes().size()))
        return nullptr;
    return &Themes()[size_t(index)];
}

// Averages each channel with integer division, which rounds down. For Office2007Luna the text (21,
// 66, 139) and the background (191, 219, 255) give (106, 142, 197).
QColor DisabledText(const TTheme& t)
{
    // Half way between the text and the background: readable, and plainly not enabled.
    return QColor((t.Text.red() + t.Back.red()) / 2, (t.Text.green() + t.Back.green()) / 2,
                  (t.Text.blue() + t.Back.blue()) / 2);
}

// Placeholders %1 to %7 stand for Back, Bar, BarEnd, Accent, Border, Text and the disabled colour,
// in the order of the arguments at the end. A number may occur many times in the sheet, but
// changing the order of the arguments recolours every rule.
QString ThemeStyleSheet(const TTheme& t)
{
    auto c = [](const QColor& color) { return color.name(); };
    // Highlighted menu entries and selected tabs use fixed black on the accent instead of %6,
    // because a theme's text may be light: Office2007Obsidian has white text and a pale orange
    // accent.
    return QStringLiteral(
               "QMainWindow, QDialog { background: %1; color: %6; }\n"
               "QMainWindow::separator { background: %5; width: 4px; height: 4px; }\n"
               "QToolBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);"
               " border: 1px solid %5; spacing: 2px; }\n"
               "QToolButton:checked, QToolButton:hover { background: %4; }\n"
               // Checked but disabled: a frame in the disabled colour, never the accent of a live button.
               "QToolButton:checked:disabled { background: transparent; border: 1px solid %7; }\n"
               "QMenuBar { background: %2; color: %6; }\n"
               "QMenuBar::item:selected, QMenu::item:selected { background: %4; color: #000000; }\n"
               // A disabled entry is never highlighted, so that checked and disabled stay apart in every theme.
               "QMenu::item:disabled, QMenu::item:disabled:selected { background: transparent; color: %7; }\n"
               // A colour set on a window does not reach its children: the text-bearing widgets take it.
               "QDockWidget, QLabel, QCheckBox, QRadioButton, QGroupBox, QToolBar QToolButton { color: %6; }\n"
               "QLabel:disabled, QCheckBox:disabled, QRadioButton:disabled, QGroupBox:disabled,"
               " QToolBar QToolButton:disabled { color: %7; }\n"
               "QDockWidget::title { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3);"
               " padding: 3px; border: 1px solid %5; }\n"
               "QTabBar::tab { background: %2; color: %6; border: 1px solid %5; padding: 3px 8px; }\n"
               "QTabBar::tab:selected { background: %4; color: #000000; }\n"
               "QStatusBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %2, stop:1 %3); color: %6; }\n")
        .arg(c(t.Back), c(t.Bar), c(t.BarEnd), c(t.Accent), c(t.Border), c(t.Text), c(DisabledText(t)));
}
