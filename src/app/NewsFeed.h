#pragma once
// The welcome page's news list without a window: the feed is downloaded in the background (with a time-out
// and a size cap), written to "rssFeed.xml" and read into list entries of HTML text. Every text of the feed
// is escaped, only http and https links become links, and external entities are never resolved.
#include <QObject>
#include <QString>
#include <QStringList>

class TBoundedDownload;

// The list entry shown while the feed downloads, and the one shown when it fails.
QString NewsDownloadingEntry();
QString NewsErrorEntry();
// One news entry as the list shows it; the texts are escaped here, a link that is not http or https is left
// out (the title then shows without a link).
QString NewsItemEntry(const QString& title, const QString& date, const QString& description, const QString& link);
// Reads a downloaded feed: the first child element of the document element is the channel, its children from
// the sixth on are the news items. False when the file cannot be read or is not well-formed XML.
bool ParseNewsFeed(const QString& path, QStringList& entries);
// Where the feed is written: "rssFeed.xml" in the program folder where that may be written, else in the
// user's data folder.
QString NewsFeedTarget();
QString NewsFeedTarget(bool programFolderWritable);

class TNewsList : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxFeedBytes = 1024 * 1024;

    explicit TNewsList(QObject* parent = nullptr);
    ~TNewsList() override;

    // The entries in list order.
    QStringList Entries;
    bool Busy() const;
    // Time-outs of the download in milliseconds: waiting for the next data, and the whole download.
    int TimeoutMs = 15000;
    int TotalTimeoutMs = 60000;
    // Where the feed goes; empty: NewsFeedTarget() at each start.
    QString TargetFile;

    // Shows the downloading entry and starts the download of the feed; a download still running is replaced.
    // Changed tells each change of the entries; Done tells the end (success or not).
    void Start(const QString& feedUrl);

signals:
    void Changed();
    void Done(bool ok);

private:
    void DownloadFinished();
    void Finish(bool ok, const QStringList& entries);
    TBoundedDownload* FDownload;
    QString FTarget;
};
