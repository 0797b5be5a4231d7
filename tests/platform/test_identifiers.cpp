/*
 * Holds IsIdentifier and IsValidBoardName to one table, so a name passes both or fails both.
 */
#include <gtest/gtest.h>

#include "platform/Identifiers.h"
#include "project_settings/BoardFiles.h"

TEST(Identifiers, AsciiLetterOrUnderscoreThenLettersDigitsUnderscores)
{
    struct Case { const char* name; bool valid; };
    // The last entry is UTF-8 for accented letters, which count as letters in Unicode but are
    // refused here.
    const Case cases[] = {{"Board1", true}, {"_x", true}, {"a_9", true}, {"", false}, {"9a", false},
                          {"my board", false}, {"a-b", false}, {"a.b", false}, {"../x", false},
                          {"name\n", false}, {"\xC3\xA9t\xC3\xA9", false}};
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(IsIdentifier(name), c.valid) << c.name;
        EXPECT_EQ(IsValidBoardName(name), c.valid) << c.name; // board names become file names
    }
}
