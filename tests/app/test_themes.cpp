#include <gtest/gtest.h>

#include "app/Themes.h"

TEST(Themes, NineNamesInOrderWithTheOliveBlank)
{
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
    sheets.removeDuplicates();
    EXPECT_EQ(sheets.size(), 9);
}
