// The welcome page's news list against a small HTTP server on the loopback: entries, escaping, links, the
// cap, the time-out, failures and where the feed is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "LoopbackHttp.h"
#include "app/NewsFeed.h"
#include "app/WebAddresses.h"
#include "support/TestSupport.h"

namespace {
// Feeds are put together from this head, some Item texts and the tail, served by a loopback HTTP
// server and fetched through Load, which starts a TNewsList and waits for its Done signal. The
// tests then compare Entries with the texts that NewsItemEntry or NewsErrorEntry builds. The head
// holds exactly five channel children, title to lastBuildDate, so the first Item is the sixth
// child, where news begins; adding or removing one here would shift which items are listed.
const QByteArray ChannelHead = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\"><channel>\n"
                               "<title>Korvanta news</title><link>https://www.korvanta.example/</link>\n"
                               "<description>News</description><language>en</language>\n"
                               "<lastBuildDate>Mon, 07 Dec 2026 10:00:00 GMT</lastBuildDate>\n";
const QByteArray ChannelTail = "</channel></rss>\n";

QByteArray Item(const QByteArray& title, const QByteArray& link, const QByteArray& date = "Mon, 07 Dec 2026",
                const QByteArray& description = "Text")
{
    // The texts go in raw, so callers must pass them already escaped for XML. That also lets a
    // test put an entity reference such as "&xxe;" into a title.
    return "<item><title>" + title + "</title><link>" + link + "</link><pubDate>" + date
        + "</pubDate><description>" + description + "</description></item>\n";
}

// Runs one download of the list and waits for its end.
bool Load(TNewsList& list, const QString& url)
{
    bool done = false;
    bool ok = false;
    QObject::connect(&list, &TNewsList::Done, &list, [&](bool result) {
        done = true;
        ok = result;
    });
    list.Start(url);
    // Holds for addresses that are refused too: Start returns with the downloading entry in place,
    // and the failure is reported later through Done.
    EXPECT_EQ(list.Entries, QStringList{NewsDownloadingEntry()}); // shown while the download runs
    // If Done does not come, the check fails here and the result stays false.
    EXPECT_TRUE(WaitFor([&] { return done; }));
    return ok;
}
} // namespace

TEST(NewsFeed, EntryTextsAreExactAndFeedTextsAreEscaped)
{
    EXPECT_EQ(NewsDownloadingEntry(),
              QStringLiteral("<FONT name =\"Arial\" color=\"#0000FF\" size=\"11\"><B>Downloading online content.</B>"));
    EXPECT_EQ(NewsErrorEntry(), QStringLiteral("<FONT name =\"Arial\" color=\"#FF0000\" size=\"11\"><B>Error downloading "
                                               "online conetent.Check your internet connection.</B>"));
    // The ampersand in the link turns into "&amp;" inside the attribute, while the plain texts
    // pass through unchanged.
    EXPECT_EQ(NewsItemEntry(QStringLiteral("New board"), QStringLiteral("Mon"), QStringLiteral("Desc"),
                            QStringLiteral("https://www.korvanta.example/n?a=1&b=2")),
              QStringLiteral("<FONT name =\"Arial\" color=\"#0000FF\" size=\"11\"><B><A href=\"https://www.korvanta.example/"
                             "n?a=1&amp;b=2\">New board</B></FONT></A><BR><FONT color=\"#808000\" size=\"10\">Mon</FONT>"
                             "<BR><FONT color=\"#808080\" size=\"10\"><BR>Desc<BR><BR>"));
    // Markup in the feed's texts is shown as text; a link that is not http or https is no link.
    const QString injected = NewsItemEntry(QStringLiteral("<img src=x onerror=y>"), QStringLiteral("<b>d</b>"),
                                           QStringLiteral("<script>x</script>"), QStringLiteral("javascript:alert(1)"));
    EXPECT_FALSE(injected.contains(QLatin1String("<img")));
    EXPECT_FALSE(injected.contains(QLatin1String("<script")));
    EXPECT_FALSE(injected.contains(QLatin1String("<b>d")));
    EXPECT_FALSE(injected.contains(QLatin1String("href")));
    // The title must survive as visible text; dropping it would also satisfy the checks above.
    EXPECT_TRUE(injected.contains(QLatin1String("&lt;img src=x onerror=y&gt;")));
    EXPECT_FALSE(NewsItemEntry(QStringLiteral("t"), {}, {}, QStringLiteral("file:///etc/passwd")).contains(QLatin1String("href")));
    // A quote in a link cannot end the attribute.
    EXPECT_FALSE(NewsItemEntry(QStringLiteral("t"), {}, {}, QStringLiteral("https://x.example/\"onclick=\"y"))
                     .contains(QLatin1String("\"onclick")));
}

TEST(NewsFeed, ItemsFromTheChannelsSixthChildOnAreListedInOrder)
{
    TTempProgramFolder folder;
    TLoopbackHttp server;
    // The second title is escaped once for XML. The parser turns it into "<b>bold</b> & more", and
    // building the entry escapes it again, so the text expected below looks just like the one in
    // the feed.
    server.Answer(QStringLiteral("/rss.xml"), 200,
                  ChannelHead + Item("First", "https://www.korvanta.example/n/1")
                      + Item("Second &lt;b&gt;bold&lt;/b&gt; &amp; more", "javascript:alert(1)") + ChannelTail);
    server.Answer(QStringLiteral("/five.xml"), 200, ChannelHead + ChannelTail);
    TNewsList list;
    ASSERT_TRUE(Load(list, server.Url(QStringLiteral("/rss.xml"))));
    // Stops here on a wrong count, because the lines below index both entries.
    ASSERT_EQ(list.Entries.size(), 2);
    EXPECT_EQ(list.Entries[0], NewsItemEntry(QStringLiteral("First"), QStringLiteral("Mon, 07 Dec 2026"),
                                             QStringLiteral("Text"), QStringLiteral("https://www.korvanta.example/n/1")));
    EXPECT_TRUE(list.Entries[1].contains(QLatin1String("Second &lt;b&gt;bold&lt;/b&gt; &amp; more")));
    // The script link is dropped, but the item itself stays in the list.
    EXPECT_FALSE(list.Entries[1].contains(QLatin1String("href")));
    // The feed is kept in the program folder, which may be written here.
    EXPECT_TRUE(QFileInfo(folder.File(QStringLiteral("rssFeed.xml"))).isFile());

    // A channel of five children or fewer has no news.
    ASSERT_TRUE(Load(list, server.Url(QStringLiteral("/five.xml"))));
    EXPECT_TRUE(list.Entries.isEmpty());
}

TEST(NewsFeed, FailuresShowTheErrorEntry)
{
    TTempProgramFolder folder;
    TLoopbackHttp server;
    // Without the tail the open elements are never closed, so the XML cannot be parsed.
    server.Answer(QStringLiteral("/broken.xml"), 200, ChannelHead + "<item><title>cut off");
    // The blanks alone are exactly 1 MiB (1,048,576 bytes); head and tail push the body over the
    // cap.
    server.Answer(QStringLiteral("/huge.xml"), 200, ChannelHead + QByteArray(1024 * 1024, ' ') + ChannelTail);
    TLoopbackHttp::TAnswer endless;
    endless.Body = ChannelHead + QByteArray(1024 * 1024 + 10, ' ') + ChannelTail;
    // With no length announced, the size can only be noticed while the bytes arrive.
    endless.NoLength = true;
    server.Answer(QStringLiteral("/endless.xml"), endless);
    TLoopbackHttp::TAnswer silent;
    silent.Silent = true;
    server.Answer(QStringLiteral("/silent.xml"), silent);

    // An earlier good feed is not shown after a failure.
    server.Answer(QStringLiteral("/good.xml"), 200, ChannelHead + Item("Old", "https://x.example/") + ChannelTail);
    TNewsList list;
    ASSERT_TRUE(Load(list, server.Url(QStringLiteral("/good.xml"))));

    // All cases run on the same list, right after a good download, so each one also shows that a
    // list can be started again after an earlier result.
    const struct {
        const char* Name;
        QString Url;
    } cases[] = {
        {"404", server.Url(QStringLiteral("/missing.xml"))},
        {"connection refused", TLoopbackHttp::RefusingUrl(QStringLiteral("/rss.xml"))},
        {"not well-formed", server.Url(QStringLiteral("/broken.xml"))},
        {"over 1 MiB", server.Url(QStringLiteral("/huge.xml"))},
        {"over 1 MiB without a length", server.Url(QStringLiteral("/endless.xml"))},
        {"no web address", QStringLiteral("file:///etc/passwd")},
        {"the placeholder default", TWebAddresses().NewsFeed},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Load(list, c.Url)) << c.Name;
        EXPECT_EQ(list.Entries, QStringList{NewsErrorEntry()}) << c.Name;
    }
    // No answer within the time-out.
    list.TimeoutMs = 300;
    // The server accepts the request but stays silent, so the 300 ms limit set above has to end
    // the wait.
    EXPECT_FALSE(Load(list, server.Url(QStringLiteral("/silent.xml"))));
    EXPECT_EQ(list.Entries, QStringList{NewsErrorEntry()});
    // A feed trickling in one byte at a time, never idle for long, ends at the whole download's time-out.
    TLoopbackHttp::TAnswer trickle;
    trickle.Body = ChannelHead + Item("Slow", "https://x.example/") + ChannelTail;
    // At one byte every 50 ms about twelve bytes arrive within the 600 ms total, far fewer than
    // the feed holds. The gaps stay well below the 5000 ms set for TimeoutMs, so only the total
    // limit can end this download at that point.
    trickle.TrickleMs = 50;
    server.Answer(QStringLiteral("/trickle.xml"), trickle);
    list.TimeoutMs = 5000;
    list.TotalTimeoutMs = 600;
    EXPECT_FALSE(Load(list, server.Url(QStringLiteral("/trickle.xml"))));
    EXPECT_EQ(list.Entries, QStringList{NewsErrorEntry()});
    // The file address must not have been turned into a request to the server either.
    for (const QString& path : server.Requests)
        EXPECT_FALSE(path.contains(QLatin1String("passwd")));
}

TEST(NewsFeed, ExternalEntitiesAreNeverResolved)
{
    TTempProgramFolder folder;
    folder.WriteFile(QStringLiteral("secret.txt"), "TOP-SECRET-CONTENT");
    const QByteArray secretUrl = QUrl::fromLocalFile(folder.File(QStringLiteral("secret.txt"))).toEncoded();
    TLoopbackHttp server;
    // A DOCTYPE has to stand between the XML declaration and the root element, so the head is cut
    // to begin at "<rss" and the declaration is written anew in front.
    server.Answer(QStringLiteral("/xxe.xml"), 200,
                  "<?xml version=\"1.0\"?>\n<!DOCTYPE rss [<!ENTITY xxe SYSTEM \"" + secretUrl + "\">]>\n"
                      + ChannelHead.mid(ChannelHead.indexOf("<rss")) + Item("&xxe;", "https://x.example/") + ChannelTail);
    TNewsList list;
    // The result is ignored on purpose: refusing the feed and listing it without the entity's
    // content are both acceptable, as long as the file's text does not appear.
    Load(list, server.Url(QStringLiteral("/xxe.xml")));
    for (const QString& entry : list.Entries)
        EXPECT_FALSE(entry.contains(QLatin1String("TOP-SECRET")));
}

TEST(NewsFeed, TheFeedGoesToTheUserDataFolderWhereTheProgramFolderIsReadOnly)
{
    // Switches Qt's standard locations to test folders, away from the user's real data. The
    // setting covers the whole process, so it comes before the first path is asked for and is
    // reset at the end.
    QStandardPaths::setTestModeEnabled(true);
    TTempProgramFolder folder;
    EXPECT_EQ(NewsFeedTarget(), folder.File(QStringLiteral("rssFeed.xml")));
    // Passing false takes the read-only branch without changing any folder permissions.
    const QString userTarget = NewsFeedTarget(false);
    EXPECT_EQ(QFileInfo(userTarget).absolutePath(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).absolutePath());
    TLoopbackHttp server;
    server.Answer(QStringLiteral("/rss.xml"), 200, ChannelHead + Item("One", "https://x.example/") + ChannelTail);
    TNewsList list;
    // Set by hand because the temporary program folder is writable and would otherwise receive the
    // feed.
    list.TargetFile = userTarget;
    EXPECT_TRUE(Load(list, server.Url(QStringLiteral("/rss.xml"))));
    EXPECT_TRUE(QFileInfo(userTarget).isFile());
    EXPECT_FALSE(QFileInfo::exists(folder.File(QStringLiteral("rssFeed.xml"))));
    // This file lies outside the temporary program folder, so the test removes it itself.
    QFile::remove(userTarget);

    // A target that cannot be written is a failure, not a crash.
    folder.WriteFile(QStringLiteral("blocked"), "a file where the folder should be");
    list.TargetFile = folder.File(QStringLiteral("blocked/rssFeed.xml"));
    // The download itself would succeed, as it did above; failing to store the feed is enough to
    // make the whole load fail and show the error entry.
    EXPECT_FALSE(Load(list, server.Url(QStringLiteral("/rss.xml"))));
    EXPECT_EQ(list.Entries, QStringList{NewsErrorEntry()});
    QStandardPaths::setTestModeEnabled(false);
}
