#pragma once
// A small HTTP server of the tests' own on 127.0.0.1: each path answers a canned response. No test reaches
// any other address.
#include <QByteArray>
#include <functional>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class TLoopbackHttp : public QObject {
    Q_OBJECT
public:
    struct TAnswer {
        int Status = 200;
        QByteArray Body;
        bool Silent = false;      // never answers (the connection stays open)
        bool NoLength = false;    // no Content-Length: the body ends when the connection closes
        int TrickleMs = 0;        // sends the body one byte every so many milliseconds
    };

    TLoopbackHttp();
    // "http://127.0.0.1:<port>" + path
    QString Url(const QString& path) const;
    void Answer(const QString& path, const TAnswer& answer) { FAnswers.insert(path, answer); }
    void Answer(const QString& path, int status, const QByteArray& body) { Answer(path, TAnswer{status, body}); }
    // The paths asked for, in order.
    QStringList Requests;
    // An address on the loopback where nothing listens (the connection is refused).
    static QString RefusingUrl(const QString& path);

private:
    QTcpServer FServer;
    QHash<QString, TAnswer> FAnswers;
};

// Runs the event loop until the condition holds or the time passes; true when it held.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 10000);
