/*
 * Fetches one web address into memory within limits on size, idle time and total time. Start drops
 * a running download and resets the last result; readyRead then gathers the bytes, and
 * ReplyFinished settles the outcome and emits Finished. FReply is the reply in progress, null when
 * there is none. FCapped and FTooLong remember which limit made the code abort, as the reply
 * itself reports both merely as cancelled.
 */
#include "platform/BoundedDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "platform/WebAddressCheck.h"

TBoundedDownload::TBoundedDownload(QObject* parent)
    : QObject(parent), FManager(new QNetworkAccessManager(this)), FDeadline(new QTimer(this))
{
    FDeadline->setSingleShot(true);
    connect(FDeadline, &QTimer::timeout, this, [this] {
        if (QNetworkReply* reply = FReply.data()) {
            FTooLong = true;
            reply->abort(); // finished follows
        }
    });
}

TBoundedDownload::~TBoundedDownload()
{
    Abort();
}

void TBoundedDownload::Abort()
{
    FDeadline->stop();
    if (QNetworkReply* reply = FReply.data()) {
        // Cleared and disconnected before abort(), which emits finished at once: ReplyFinished
        // would otherwise report a download that was dropped on purpose.
        FReply.clear();
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void TBoundedDownload::Start(const QString& url)
{
    Abort();
    Outcome = TOutcome::NoAnswer;
    Status = 0;
    ErrorText.clear();
    Data.clear();
    FCapped = false;
    FTooLong = false;
    if (!IsWebAddress(url)) {
        Outcome = TOutcome::BadAddress;
        ErrorText = QStringLiteral("Not a web address: ") + url.left(200);
        // Sent from the event loop, so that Finished comes after Start has returned, as it does
        // for a real download.
        QTimer::singleShot(0, this, &TBoundedDownload::Finished);
        return;
    }
    if (IsPlaceholderAddress(url)) {
        Outcome = TOutcome::NoAnswer;
        ErrorText = QStringLiteral("No web address has been set up for this download.");
        QTimer::singleShot(0, this, &TBoundedDownload::Finished);
        return;
    }
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(TimeoutMs);
    // A redirect may go from http to https but never to another scheme or from https back to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Lumidesk"));
    QNetworkReply* reply = FManager->get(request);
    FReply = reply;
    // The cap is checked as the data arrives, so an endless answer is cut off early.
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (FReply != reply)
            return;
        Data += reply->readAll();
        if (Data.size() > MaxBytes) {
            FCapped = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &TBoundedDownload::ReplyFinished);
    // The transfer timeout starts again whenever data moves; only this timer stops an answer that
    // trickles in without end.
    FDeadline->start(TotalTimeoutMs);
}

void TBoundedDownload::Fail(TOutcome outcome, const QString& text)
{
    Outcome = outcome;
    ErrorText = text;
    Data.clear();
}

void TBoundedDownload::ReplyFinished()
{
    QNetworkReply* reply = FReply.data();
    if (!reply)
        return;
    FReply.clear();
    FDeadline->stop();
    reply->deleteLater();
    Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // One byte past the cap is enough to prove an excess: with a cap of 1000 and 400 bytes held,
    // at most 601 more are read. An aborted reply is closed and has nothing to read.
    if (!FCapped && Data.size() <= MaxBytes && reply->isOpen())
        Data += reply->read(MaxBytes + 1 - Data.size());
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    // The two flags are tested before the reply's error, which an abort sets as well.
    if (FTooLong) {
        Status = 0;
        Fail(TOutcome::NoAnswer, QStringLiteral("The download took longer than %1 seconds.").arg(TotalTimeoutMs / 1000));
    } else if (FCapped || Data.size() > MaxBytes || announced > MaxBytes) {
        Fail(TOutcome::TooLarge, QStringLiteral("The answer is larger than %1 bytes.").arg(MaxBytes));
    } else if (Status >= 400) {
        Fail(TOutcome::HttpError, reply->errorString());
    } else if (reply->error() != QNetworkReply::NoError) {
        // The connection may break after a 200 arrived, so the status is reset.
        Status = 0;
        Fail(TOutcome::NoAnswer, reply->errorString());
    } else if (Status != 200) {
        // Anything but a whole answer (a redirect that was not followed, a partial answer) is no file.
        Fail(TOutcome::HttpError, QStringLiteral("Unexpected answer %1.").arg(Status));
    } else {
        Outcome = TOutcome::Ok;
    }
    emit Finished();
}
