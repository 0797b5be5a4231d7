/*
 * Serves canned HTTP answers on the loopback interface, driven by socket signals, so nothing is
 * accepted or answered unless the event loop runs. The text of a request gathers in a buffer per
 * socket; once its headers are complete, the path is recorded and looked up among the prepared
 * answers. WaitFor runs that loop from the calling thread until a condition holds.
 */
#include "LoopbackHttp.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <memory>

TLoopbackHttp::TLoopbackHttp()
{
    // Port 0 lets the system pick a free port, which Url reads back.
    FServer.listen(QHostAddress::LocalHost, 0);
    connect(&FServer, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = FServer.nextPendingConnection()) {
            socket->setParent(this);
            auto* buffer = new QByteArray;
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                // TCP may deliver the headers in pieces; the blank line marks their end.
                if (!buffer->contains("\r\n\r\n"))
                    return;
                // "GET /a HTTP/1.1" splits into three parts, and part 1 is "/a".
                const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
                const QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
                buffer->clear();
                Requests << path;
                const TAnswer answer = FAnswers.value(path, TAnswer{404, "not here"});
                if (answer.Silent)
                    return;
                QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.Status) + " Canned\r\n"
                                  "Content-Type: text/xml\r\nConnection: close\r\n";
                if (!answer.NoLength)
                    head += "Content-Length: " + QByteArray::number(answer.Body.size()) + "\r\n";
                if (answer.TrickleMs > 0) {
                    socket->write(head + "\r\n");
                    auto* timer = new QTimer(socket);
                    auto sent = std::make_shared<qsizetype>(0);
                    // A 3-byte body at 10 ms sends bytes at about 10, 20 and 30 ms and closes at
                    // 40.
                    connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = answer.Body] {
                        if (*sent >= body.size()) {
                            timer->stop();
                            socket->disconnectFromHost();
                            return;
                        }
                        socket->write(body.mid((*sent)++, 1));
                    });
                    timer->start(answer.TrickleMs);
                    return;
                }
                socket->write(head + "\r\n" + answer.Body);
                socket->disconnectFromHost();
            });
            connect(socket, &QObject::destroyed, this, [buffer] { delete buffer; });
        }
    });
}

QString TLoopbackHttp::Url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path);
}

QString TLoopbackHttp::RefusingUrl(const QString& path)
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close(), after which serverPort() returns 0.
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Tested before the deadline, so a condition that already holds succeeds even with a timeout
    // of 0.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}
