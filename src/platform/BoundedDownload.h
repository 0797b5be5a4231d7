#pragma once
// One HTTP GET of a small file from the web (the news feed, the update information file): asynchronous on
// the thread that starts it, with a time-out and a size cap. Only http and https addresses are fetched, a
// redirect never leaves them, and the answer is kept in memory: nothing is written or run here.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

class TBoundedDownload : public QObject {
    Q_OBJECT
public:
    enum class TOutcome {
        Ok,          // Data holds the whole answer
        BadAddress,  // not an http or https address; nothing was sent
        NoAnswer,    // no connection, no host, the connection dropped or a time-out passed; or a placeholder
                     // address under "example" (nothing was sent)
        HttpError,   // the server answered with an error status (Status)
        TooLarge,    // the answer is longer than MaxBytes
    };

    explicit TBoundedDownload(QObject* parent = nullptr);
    ~TBoundedDownload() override;

    int TimeoutMs = 15000;      // the longest wait for the next data
    int TotalTimeoutMs = 60000; // the longest whole download, however steadily the data trickles in
    qint64 MaxBytes = 1024 * 1024;

    // Starts the download; Finished follows once (also for a refused address, on the next turn of the event
    // loop). A download still running is abandoned first.
    void Start(const QString& url);
    // Abandons a running download without Finished.
    void Abort();
    bool Running() const { return !FReply.isNull(); }

    TOutcome Outcome = TOutcome::NoAnswer;
    int Status = 0;       // HTTP status, 0 without an answer
    QString ErrorText;    // the network's reason, for the error messages
    QByteArray Data;

signals:
    void Finished();

private:
    void ReplyFinished();
    void Fail(TOutcome outcome, const QString& text);
    QNetworkAccessManager* FManager;
    QPointer<QNetworkReply> FReply;
    QTimer* FDeadline;
    bool FCapped = false;
    bool FTooLong = false;
};
