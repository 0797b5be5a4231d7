/*
 * Checks the help viewer in two ways: its behaviour on a small help folder made for the test, and
 * the consistency of the real help pages in the source tree. The fixture tests install a recording
 * shell and compare the pages it was asked to open. The remaining tests read the program's sources
 * and help files directly: the keywords found in the sources are looked up in keywords.ini, and
 * the pages they name must exist, have content and be linked with the contents page.
 */
#include "app/HelpViewer.h"
#include "platform/IniFile.h"
#include "platform/Shell.h"
#include "support/TestSupport.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class HelpTest : public ::testing::Test {
protected:
    TTempProgramFolder Folder;
    TRecordingShell Recording;
    // The shell is set through a global function, so TearDown resets it to null before the
    // fixture's recording member is destroyed.
    void SetUp() override { SetShell(&Recording); }
    void TearDown() override { SetShell(nullptr); }
    // Only the first keyword leads to a usable page. Evil climbs out of the help folder to a file
    // that does exist, so its refusal can't be put down to a missing file; Abs is an absolute path
    // and Gone names a page that isn't there.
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
    // The index spells it "LMDK Settings", so the lookup has to ignore case. The unknown keyword
    // on the next line still returns true, because the contents page opens in its place.
    EXPECT_TRUE(THelpViewer::ShowKeyword(QStringLiteral("lmdk settings")));
    EXPECT_TRUE(THelpViewer::ShowKeyword(QStringLiteral("No such keyword")));
    EXPECT_EQ(Recording.Calls, (QStringList{Page("index.html"), Page("settings.html"), Page("index.html")}));
}

TEST_F(HelpTest, PagesOutsideTheHelpFolderAreRefused)
{
    InstallHelp();
    for (const char* keyword : {"Evil", "Abs", "Gone"}) {
        // Cleared for each keyword so that the comparison sees one call only: the fallback to the
        // contents page.
        Recording.Calls.clear();
        EXPECT_TRUE(THelpViewer::ShowKeyword(QString::fromLatin1(keyword)));
        EXPECT_EQ(Recording.Calls, QStringList{Page("index.html")}) << keyword;
    }
    // Unlike a keyword, a topic has no fallback to the contents: a page outside the folder gives
    // false.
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

// The keywords the program asks the help for: every literal handed to ShowKeyword, to a window's OnHelp hook
// or kept as a window's HelpKeyword. A ShowKeyword call with any other argument would hide its keyword from
// this list, so only the forwarding ones below are allowed.
QStringList KeywordsAskedForBySource(QStringList& unreadable)
{
    // Captures the keyword itself, so HelpKeyword = QStringLiteral("Settings") yields Settings.
    // The raw string needs its own delimiter because the pattern contains a parenthesis followed
    // by a quote, which would end a plain one.
    static const QRegularExpression literal(
        QStringLiteral(R"re(\b(?:ShowKeyword|OnHelp|HelpKeyword)\s*(?:\(|=)\s*QStringLiteral\("([^"]+)"\))re"));
    // The argument ends at the first closing parenthesis, so ShowKeyword(QStringLiteral("X"))
    // gives QStringLiteral("X" without its own. That is why the check below looks only at how the
    // argument starts.
    static const QRegularExpression call(QStringLiteral(R"re(\bShowKeyword\(([^)]*)\))re"));
    // Compared as exact text after trimming. The second entry is the parameter of a declaration or
    // definition, which the call pattern matches as well.
    static const QSet<QString> forwarding{QStringLiteral("keyword"), QStringLiteral("const QString& keyword"),
                                          QStringLiteral("TProgramSettingsPages::HelpKeyword")};
    QStringList keywords;
    QDirIterator it(QStringLiteral(LUMIDESK_SOURCE_DIR) + QStringLiteral("/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString text = QString::fromUtf8(ReadAll(file));
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QString keyword = m.next().captured(1);
            if (!keywords.contains(keyword))
                keywords << keyword;
        }
        for (auto m = call.globalMatch(text); m.hasNext();) {
            const QString argument = m.next().captured(1).trimmed();
            // A new forwarding call whose argument is spelled differently lands in this list and
            // fails the test until its text is added to the set above.
            if (!argument.startsWith(QStringLiteral("QStringLiteral(\"")) && !forwarding.contains(argument))
                unreadable << QFileInfo(file).fileName() + QStringLiteral(": ") + argument;
        }
    }
    return keywords;
}

TEST(HelpFiles, EveryKeywordTheProgramAsksForHasItsPage)
{
    QStringList unreadable;
    const QStringList keywords = KeywordsAskedForBySource(unreadable);
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(u'\n').toStdString();
    // The windows known to have help: the scan must find at least these.
    for (const char* known : {"LMDK Settings", "Settings", "Resource Collection"})
        EXPECT_TRUE(keywords.contains(QLatin1String(known))) << known;

    const QString help = QStringLiteral(LUMIDESK_SOURCE_DIR) + QStringLiteral("/resources/program/help/");
    const TIniFile index(help + QStringLiteral("keywords.ini"));
    const QByteArray contents = ReadAll(help + QStringLiteral("index.html"));
    for (const QString& keyword : keywords) {
        const QString page = index.ReadString(QStringLiteral("Keywords"), keyword);
        // Stops at the first keyword without a page, since an empty name would make the reads
        // below use the folder's own path.
        ASSERT_FALSE(page.isEmpty()) << "no page for the keyword " << keyword.toStdString();
        // An unknown keyword already opens the contents, so an entry pointing there would give the
        // user nothing more than no entry at all.
        EXPECT_NE(page, QStringLiteral("index.html")) << keyword.toStdString() << " deserves its own page";
        const QByteArray text = ReadAll(help + page);
        EXPECT_GT(text.size(), 1000) << page.toStdString() << " is missing or says next to nothing";
        EXPECT_TRUE(text.contains("href=\"index.html\"")) << page.toStdString() << " leads back to the contents";
        // The link has to be exactly the page name in quotes; one with a fragment after the name
        // would not match.
        EXPECT_TRUE(contents.contains("href=\"" + page.toUtf8() + '"')) << "the contents list " << page.toStdString();
    }
}

TEST(HelpFiles, EveryLinkBetweenTheHelpPagesLeadsToAPage)
{
    const QString help = QStringLiteral(LUMIDESK_SOURCE_DIR) + QStringLiteral("/resources/program/help/");
    // The part from # on is dropped, so "settings.html#top" is checked as settings.html. A link
    // such as "#top" gives an empty target, which resolves to the help folder itself and passes.
    // Any other href is taken as a path relative to that folder.
    static const QRegularExpression href(QStringLiteral(R"re(href="([^"#]*)(?:#[^"]*)?")re"));
    int links = 0;
    for (const QFileInfo& page : QDir(help).entryInfoList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString text = QString::fromUtf8(ReadAll(page.filePath()));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << page.fileName().toStdString();
        for (auto m = href.globalMatch(text); m.hasNext();) {
            const QString target = m.next().captured(1);
            ++links;
            EXPECT_TRUE(QFileInfo::exists(help + target))
                << page.fileName().toStdString() << " links to the missing " << target.toStdString();
        }
    }
    // Keeps the test from passing when the pattern or the folder listing finds next to nothing and
    // the loop has hardly anything to check.
    EXPECT_GT(links, 10);
}

} // namespace
