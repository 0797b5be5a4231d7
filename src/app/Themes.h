#pragma once
// The colour themes of the program's windows: one table row per theme with the look of each family of styled
// components, and our own colours, from which a style sheet is made.
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

struct TTheme {
    QString Name;         // as the theme box lists it
    QString ToolBarStyle; // tool bars
    QString PanelStyle;   // panels
    QString PagerStyle;   // page controls, tab set, status bar
    QString GridStyle;    // resource collection grids; empty: unchanged
    QColor Back;          // window background
    QColor Bar;           // tool bars, tab bars and dock titles
    QColor BarEnd;        // end of the bars' gradient
    QColor Accent;        // selection and checked buttons
    QColor Border;
    QColor Text;
};

const std::vector<TTheme>& Themes();
QStringList ThemeNames();
// The theme of an index of the theme box; none outside the nine rows.
const TTheme* ThemeAt(int index);
// The colour of disabled texts: half way between the theme's text and background.
QColor DisabledText(const TTheme& theme);
// The style sheet that gives the main window and its panels the theme's colours.
QString ThemeStyleSheet(const TTheme& theme);
