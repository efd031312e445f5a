/*
 * Serves scripted HTTP answers on a loopback port the system picks, so a test can record what a
 * client sends and control what it gets back. Bytes from each connection build up in a buffer of
 * their own, and read() parses each complete request from it (head up to the blank line, then a
 * body of Content-Length bytes) and stores it before respond() answers. respond() takes the next
 * queued Response, or the default once the queue is empty, and the default is silent(). An answer
 * may hold back the tail of its body, and a later release() sends it on the same connection.
 */
#ifndef FAKEHTTPSERVER_H
#define FAKEHTTPSERVER_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QQueue>
#include <QTcpServer>
#include <QTcpSocket>

// A data server on the loopback interface: records every request and answers
// each with the next scripted response (or the default one).
class FakeHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };

    struct Response
    {
        // Answer writes a 200 reply with a JSON content type; Silent writes nothing and leaves the
        // connection open; Hangup aborts the connection.
        enum Kind { Answer, Silent, Hangup };
        Kind kind = Answer;
        QByteArray body;
        bool withLength = true;  // without it the connection is closed after the body
        int heldBytes = 0;       // bytes of the body kept back until release()
    };

    static Response answer(const QByteArray &body, bool withLength = true, int heldBytes = 0)
    {
        Response r;
        r.body = body;
        r.withLength = withLength;
        r.heldBytes = heldBytes;
        return r;
    }
    static Response silent()
    {
        Response r;
        r.kind = Response::Silent;
        return r;
    }
    static Response hangup()
    {
        Response r;
        r.kind = Response::Hangup;
        return r;
    }

    FakeHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &FakeHttpServer::accept);
        // Port 0 lets the system choose a free port, which url() then reads back; whether
        // listening succeeded is reported through isListening().
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString url(const QString &path = QStringLiteral("/api")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }
    bool isListening() const { return m_server.isListening(); }

    void enqueue(const Response &response) { m_responses.enqueue(response); }
    void setDefault(const Response &response) { m_default = response; }
    QList<Request> requests() const { return m_requests; }

    // Sends what the last answer kept back.
    void release()
    {
        // m_heldSocket is a QPointer, so it becomes null once the socket has been deleted after a
        // disconnect; the held bytes are then dropped without being written.
        if (m_heldSocket)
            m_heldSocket->write(m_held);
        m_held.clear();
    }

private:
    void accept()
    {
        // The loop drains every pending connection, since one newConnection signal may stand for
        // more than one.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void read(QTcpSocket *socket)
    {
        // operator[] creates an empty buffer the first time a socket is seen.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        // A single readyRead may bring several requests at once, so parsing repeats until no
        // complete head is left.
        for (;;) {
            const int end = buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            Request request;
            // Lines are split on '\n' only, and the '\r' left at their ends is removed by
            // trimmed().
            const QList<QByteArray> lines = buffer.left(end).split('\n');
            // "POST /api HTTP/1.1" gives the method "POST" and the path "/api".
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines.at(i).indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
            }
            // Without a Content-Length header toInt() of an empty value is 0, so the request is
            // taken to have no body.
            const int length = request.headers.value("content-length").toInt();
            // The body is not complete yet, so the bytes stay in the buffer for the next
            // readyRead; with the head ending at 100 and a length of 20, 124 bytes are needed.
            if (buffer.size() < end + 4 + length)
                return;
            request.body = buffer.mid(end + 4, length);
            // The request is removed from the buffer so that the next pass starts at the following
            // request.
            buffer.remove(0, end + 4 + length);
            m_requests << request;
            respond(socket);
        }
    }

    void respond(QTcpSocket *socket)
    {
        const Response response = m_responses.isEmpty() ? m_default : m_responses.dequeue();
        if (response.kind == Response::Silent)
            return;
        if (response.kind == Response::Hangup) {
            socket->abort();
            return;
        }
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
        if (response.withLength)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        else
            head += "Connection: close\r\n";
        // For a 10-byte body with 4 held bytes, the first 6 bytes go out now and the last 4 wait
        // for release().
        const int sent = response.body.size() - response.heldBytes;
        socket->write(head + "\r\n" + response.body.left(sent));
        // Only one held tail exists at a time: a later held answer replaces both the bytes and the
        // socket. A held answer is not disconnected even when it has no length.
        if (response.heldBytes > 0) {
            m_held = response.body.mid(sent);
            m_heldSocket = socket;
        } else if (!response.withLength) {
            socket->disconnectFromHost();
        }
    }

    QTcpServer m_server;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QQueue<Response> m_responses;
    Response m_default = silent();
    QList<Request> m_requests;
    QByteArray m_held;
    QPointer<QTcpSocket> m_heldSocket;
};

#endif
