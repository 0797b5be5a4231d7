// The screen tab set: captions given as one list come out as a plain tab bar shows them added one by one.
#include "designer/ui/DisplayForm.h"

#include <gtest/gtest.h>

namespace {

// Compares TScreenTabBar, which takes all its captions in one call, with a plain QTabBar filled
// tab by tab. Both get the same settings, then texts, tab rectangles, size hint and current tab
// must agree.
QStringList Numbered(int count, const QString& stem = QStringLiteral("Screen"))
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << stem + QString::number(i);
    return names;
}

QStringList Texts(const QTabBar& tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs.count(); ++i)
        texts << tabs.tabText(i);
    return texts;
}

// Both bars must pass through here with the same value of shown, since shape, width and visibility
// affect the geometry compared later.
template <class T>
void Prepare(T& tabs, bool shown)
{
    tabs.setExpanding(false);
    tabs.setShape(QTabBar::RoundedSouth);
    tabs.resize(600, 27);
    if (shown)
        tabs.show();
}

struct TCase {
    const char* Name;
    QStringList Before;
    QStringList After;
};

TEST(ScreenTabBar, CaptionsGivenAsOneListAreLaidOutAsTabsAddedOneByOne)
{
    const TCase cases[] = {
        {"a hundred at once", {}, Numbered(100)},
        {"one more", Numbered(3), Numbered(4)},
        {"a hundred more", Numbered(2), Numbered(102)},
        {"renamed and fewer", Numbered(5), {"Screen1", "Main", "Screen3"}},
        {"all gone", Numbered(4), {}},
        {"longer names added", {"A"}, {"A", "A much longer screen name", "B"}},
    };
    // Hidden bars are tried too, because QTabBar can put off its layout until it is shown.
    for (const bool shown : {true, false}) {
        for (const TCase& c : cases) {
            const std::string row = std::string(c.Name) + (shown ? ", shown" : ", hidden");
            TScreenTabBar tabs;
            QTabBar plain;
            Prepare(tabs, shown);
            Prepare(plain, shown);
            tabs.SetCaptions(c.Before);
            // The second call has to turn the Before tabs into the After tabs, while the plain bar
            // only ever gets After.
            tabs.SetCaptions(c.After);
            for (const QString& caption : c.After)
                plain.addTab(caption);
            EXPECT_EQ(Texts(tabs), c.After) << row;
            // Stops here on a mismatch, since the loop below uses one index for both bars.
            ASSERT_EQ(tabs.count(), plain.count()) << row;
            for (int i = 0; i < tabs.count(); ++i)
                EXPECT_EQ(tabs.tabRect(i), plain.tabRect(i)) << row << ", tab " << i;
            EXPECT_EQ(tabs.sizeHint(), plain.sizeHint()) << row;
            // For "all gone" the plain bar has no tab and gives -1, so emptying the list must
            // clear the current tab.
            EXPECT_EQ(tabs.currentIndex(), plain.currentIndex()) << row;
        }
    }
}

} // namespace
