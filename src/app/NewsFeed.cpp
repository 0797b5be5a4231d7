/*
 * Downloads a news feed, keeps it as a file and turns that file into HTML list entries. Start
 * shows a placeholder entry and hands the address to the download object, whose Finished signal
 * leads to DownloadFinished; there the data is written to FTarget, parsed back from it and passed
 * to Finish. Success and failure both end in Finish, which replaces Entries and emits the signals.
 */
#include "app/NewsFeed.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/BoundedDownload.h"
#include "app/WebAddresses.h"
#include "platform/AtomicFile.h"
#include "platform/ProgramFolder.h"
#include "project_settings/XmlFile.h"

namespace {
const QString FeedFileName = QStringLiteral("rssFeed.xml");

QString ChildText(const QDomElement& item, const char* name)
{
    // A missing child gives a null element, whose text is empty, so an item without a date still
    // makes an entry.
    return item.firstChildElement(QLatin1String(name)).text();
}
} // namespace

QString NewsDownloadingEntry()
{
    return QStringLiteral("<FONT name =\"Arial\" color=\"#0000FF\" size=\"11\"><B>Downloading online content.</B>");
}

QString NewsErrorEntry()
{
    return QStringLiteral("<FONT name =\"Arial\" color=\"#FF0000\" size=\"11\"><B>Error downloading online "
                          "conetent.Check your internet connection.</B>");
}

QString NewsItemEntry(const QString& title, const QString& date, const QString& description, const QString& link)
{
    const QString href = link.trimmed();
    const bool linked = TWebAddresses::IsWebAddress(href);
    QString entry = QStringLiteral("<FONT name =\"Arial\" color=\"#0000FF\" size=\"11\"><B>");
    if (linked)
        entry += QStringLiteral("<A href=\"") + href.toHtmlEscaped() + QStringLiteral("\">");
    entry += title.toHtmlEscaped() + QStringLiteral("</B></FONT>");
    if (linked)
        entry += QStringLiteral("</A>");
    entry += QStringLiteral("<BR><FONT color=\"#808000\" size=\"10\">") + date.toHtmlEscaped()
        + QStringLiteral("</FONT><BR><FONT color=\"#808080\" size=\"10\"><BR>") + description.toHtmlEscaped()
        + QStringLiteral("<BR><BR>");
    return entry;
}

bool ParseNewsFeed(const QString& path, QStringList& entries)
{
    entries.clear();
    // The size is checked before parsing, so an oversized file is never loaded; exactly 1048576
    // bytes still passes.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > TNewsList::MaxFeedBytes)
        return false;
    QDomDocument document;
    if (!ParseXmlFile(path, document))
        return false;
    const QDomElement channel = document.documentElement().firstChildElement();
    // A well-formed document without a channel counts as success with no entries.
    if (channel.isNull())
        return true;
    // The channel's own entries (title, link, description, ...) come first; the news items follow.
    int index = 0;
    for (QDomElement child = channel.firstChildElement(); !child.isNull(); child = child.nextSiblingElement(), ++index) {
        // Only elements are counted, not text between them: indexes 0 to 4 are skipped, so a
        // channel with seven child elements gives two entries.
        if (index < 5)
            continue;
        entries << NewsItemEntry(ChildText(child, "title"), ChildText(child, "pubDate"),
                                 ChildText(child, "description"), ChildText(child, "link"));
    }
    return true;
}

QString NewsFeedTarget()
{
    return NewsFeedTarget(TProgramFolder::IsWritable());
}

QString NewsFeedTarget(bool programFolderWritable)
{
    if (programFolderWritable)
        return TProgramFolder::File(FeedFileName);
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + u'/' + FeedFileName;
}

TNewsList::TNewsList(QObject* parent) : QObject(parent), FDownload(new TBoundedDownload(this))
{
    // Connected once, because the same download object serves every Start.
    connect(FDownload, &TBoundedDownload::Finished, this, &TNewsList::DownloadFinished);
}

TNewsList::~TNewsList() = default;

bool TNewsList::Busy() const
{
    return FDownload->Running();
}

void TNewsList::Start(const QString& feedUrl)
{
    FDownload->Abort();
    // Fixed for the whole download, so a change of TargetFile takes effect at the next Start.
    FTarget = TargetFile.isEmpty() ? NewsFeedTarget() : TargetFile;
    Entries = QStringList{NewsDownloadingEntry()};
    emit Changed();
    FDownload->TimeoutMs = TimeoutMs;
    FDownload->TotalTimeoutMs = TotalTimeoutMs;
    FDownload->MaxBytes = MaxFeedBytes;
    FDownload->Start(feedUrl);
}

void TNewsList::DownloadFinished()
{
    if (FDownload->Outcome != TBoundedDownload::TOutcome::Ok) {
        Finish(false, {});
        return;
    }
    // The feed is kept as a file; a file that cannot be written is a failed download.
    const QString folder = QFileInfo(FTarget).absolutePath();
    // The folder may not exist yet, above all the one in the user's data location; mkpath also
    // succeeds when it is already there.
    if (!QDir().mkpath(folder) || !WriteFileAtomic(FTarget, FDownload->Data)) {
        Finish(false, {});
        return;
    }
    QStringList entries;
    // Parsed into a local list, so Entries keeps the placeholder until Finish.
    if (!ParseNewsFeed(FTarget, entries)) {
        Finish(false, {});
        return;
    }
    Finish(true, entries);
}

void TNewsList::Finish(bool ok, const QStringList& entries)
{
    // Entries is replaced before either signal, so receivers of Changed and Done see the final
    // list. A failure leaves exactly one entry, while a feed without items leaves none.
    Entries = ok ? entries : QStringList{NewsErrorEntry()};
    emit Changed();
    emit Done(ok);
}
