#include "app/HelpViewer.h"
#include "platform/Shell.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

class HelpTest : public ::testing::Test {
protected:
    TTempProgramFolder Folder;
    TRecordingShell Recording;
    void SetUp() override { SetShell(&Recording); }
    void TearDown() override { SetShell(nullptr); }
    void InstallHelp() const
    {
        Folder.WriteFile("help/index.html", "<html>contents</html>");
        Folder.WriteFile("help/settings.html", "<html>settings</html>");
        Folder.WriteFile("help/keywords.ini", "[Keywords]\r\nLMDK Settings=settings.html\r\nEvil=../Settings.ini\r\n"
                                              "Abs=/etc/passwd\r\nGone=missing.html\r\n");
        Folder.WriteFile("Settings.ini", "[Settings]\r\n");
    }
    QString Page(const char* name) const { return QStringLiteral("open:") + Folder.File(QStringLiteral("help/") + name); }
};

TEST_F(HelpTest, WithoutHelpNothingHappens)
{
    EXPECT_FALSE(THelpViewer::ShowTableOfContents());
    EXPECT_FALSE(THelpViewer::ShowKeyword(QStringLiteral("LMDK Settings")));
    EXPECT_TRUE(Recording.Calls.isEmpty());
}

TEST_F(HelpTest, ContentsAndKeywordPagesOpenInTheBrowser)
{
    InstallHelp();
    EXPECT_TRUE(THelpViewer::ShowTableOfContents());
    EXPECT_TRUE(THelpViewer::ShowKeyword(QStringLiteral("lmdk settings")));
    EXPECT_TRUE(THelpViewer::ShowKeyword(QStringLiteral("No such keyword")));
    EXPECT_EQ(Recording.Calls, (QStringList{Page("index.html"), Page("settings.html"), Page("index.html")}));
}

TEST_F(HelpTest, PagesOutsideTheHelpFolderAreRefused)
{
    InstallHelp();
    for (const char* keyword : {"Evil", "Abs", "Gone"}) {
        Recording.Calls.clear();
        EXPECT_TRUE(THelpViewer::ShowKeyword(QString::fromLatin1(keyword)));
        EXPECT_EQ(Recording.Calls, QStringList{Page("index.html")}) << keyword;
    }
    EXPECT_FALSE(THelpViewer::ShowTopic(QStringLiteral("../Settings.ini")));
    EXPECT_TRUE(THelpViewer::ShowTopic(QStringLiteral("settings.html")));
}

TEST(HelpFiles, TheInstalledHelpHasItsContentsAndTheSettingsKeyword)
{
    const QString help = QStringLiteral(LUMIDESK_SOURCE_DIR) + QStringLiteral("/resources/program/help/");
    EXPECT_FALSE(ReadAll(help + "index.html").isEmpty());
    EXPECT_TRUE(ReadAll(help + "keywords.ini").contains("LMDK Settings=settings.html"));
    EXPECT_FALSE(ReadAll(help + "settings.html").isEmpty());
}

} // namespace
