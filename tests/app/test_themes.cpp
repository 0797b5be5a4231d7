/*
 * Pins the theme table and the look it produces. The first two tests read rows by index, so they
 * fix the order that the indexes 0 to 8 stand for, and then require nine different style sheets.
 * The last test puts those sheets on a real tool bar and compares grabbed pixels, because two
 * sheets can differ as text and still paint a button the same way.
 */
#include <gtest/gtest.h>

#include "app/Themes.h"

#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QToolBar>

TEST(Themes, NineNamesInOrderWithTheOliveBlank)
{
    // The comparison is exact, so trimming the blank after "Office2003Olive " would fail here,
    // while the PanelStyle of the same row carries no blank.
    EXPECT_EQ(ThemeNames(), (QStringList{QStringLiteral("Office2003Blue"), QStringLiteral("Office2003Silver"),
                                         QStringLiteral("Office2003Olive "), QStringLiteral("Office2003Classic"),
                                         QStringLiteral("Office2007Luna"), QStringLiteral("Office2007Obsidian"),
                                         QStringLiteral("WindowsXP"), QStringLiteral("Whidbey"),
                                         QStringLiteral("Office2007Silver")}));
}

TEST(Themes, RowsGiveEachFamilyItsLook)
{
    const TTheme* xp = ThemeAt(6);
    ASSERT_NE(xp, nullptr);
    EXPECT_EQ(xp->ToolBarStyle, QStringLiteral("OfficeXP"));
    EXPECT_EQ(xp->GridStyle, QStringLiteral("Soft"));
    EXPECT_EQ(ThemeAt(7)->ToolBarStyle, QStringLiteral("WhidbeyStyle"));
    EXPECT_EQ(ThemeAt(2)->PanelStyle, QStringLiteral("Office2003Olive"));
    EXPECT_TRUE(ThemeAt(3)->GridStyle.isEmpty()); // unchanged
    EXPECT_EQ(ThemeAt(-1), nullptr);
    EXPECT_EQ(ThemeAt(9), nullptr);
    // Each theme gives its own style sheet.
    QStringList sheets;
    for (const TTheme& t : Themes())
        sheets << ThemeStyleSheet(t);
    // Nine sheets remain only when no two are equal; one shared sheet would leave eight.
    sheets.removeDuplicates();
    EXPECT_EQ(sheets.size(), 9);
}

TEST(Themes, CheckedAndDisabledToolButtonsLookApartInEveryTheme)
{
    // A checkable tool button as the tool bars hold it, grabbed in its four states.
    auto grab = [](const TTheme& theme, bool checked, bool enabled) {
        QToolBar bar;
        bar.setStyleSheet(ThemeStyleSheet(theme));
        QAction action(QStringLiteral("View Resource Panel"));
        action.setCheckable(true);
        action.setChecked(checked);
        action.setEnabled(enabled);
        bar.addAction(&action);
        bar.resize(200, 30);
        bar.show();
        // Pending show and layout events are handled before the grab, so the image holds the
        // styled button.
        QCoreApplication::processEvents();
        return bar.grab().toImage();
    };
    for (const TTheme& t : Themes()) {
        SCOPED_TRACE(t.Name.toStdString());
        const QImage checkedOn = grab(t, true, true), checkedOff = grab(t, true, false);
        const QImage plainOn = grab(t, false, true), plainOff = grab(t, false, false);
        // The accent fill marks a live checked button only: a disabled one looks like a disabled button with a
        // frame, never like the highlighted live one.
        auto distance = [](const QImage& a, const QImage& b) {
            // Sums the channel differences: a black pixel against a white one adds 3 * 255 = 765,
            // equal images give 0.
            qint64 sum = 0;
            for (int y = 0; y < qMin(a.height(), b.height()); ++y)
                for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
                    const QColor p(a.pixel(x, y)), q(b.pixel(x, y));
                    sum += qAbs(p.red() - q.red()) + qAbs(p.green() - q.green()) + qAbs(p.blue() - q.blue());
                }
            return sum;
        };
        EXPECT_LT(distance(checkedOff, plainOff), distance(checkedOff, checkedOn));
        EXPECT_NE(checkedOff, checkedOn);
        EXPECT_NE(checkedOff, plainOff);
        EXPECT_NE(plainOff, plainOn);
    }
}
