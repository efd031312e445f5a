#include "SpiServer.h"

#include "SpiDevice.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QtEndian>

#include <cerrno>
#include <utility>

namespace {
constexpr int kHeaderBytes = 5;             // op, payload length (u32 BE)
constexpr quint32 kMaxPayload = 1u << 16;   // larger requests are broken, not served
constexpr int kTransferHeaderBytes = 7;     // speed (u32 BE), delay (u16 BE), bits per word
} // namespace

SpiServer::SpiServer(const QString &socketPath, SpiDevice *device, std::function<void(bool)> beforeRequest,
                     QObject *parent)
    : QObject(parent), m_path(socketPath), m_device(device), m_beforeRequest(std::move(beforeRequest))
{
}

SpiServer::~SpiServer()
{
    close();
}

bool SpiServer::listen(QString *error)
{
    if (isListening())
        return true;
    // A socket file left by a simulator that was killed would block the listen.
    QLocalServer::removeServer(m_path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SpiServer::accept);
    if (!m_server->listen(m_path)) {
        if (error)
            *error = QStringLiteral("cannot serve %1: %2").arg(m_path, m_server->errorString());
        delete m_server;
        m_server = nullptr;
        return false;
    }
    return true;
}

void SpiServer::close()
{
    for (auto it = m_buffers.begin(); it != m_buffers.end(); ++it) {
        it.key()->disconnect(this);
        it.key()->abort();
        it.key()->deleteLater();
    }
    m_buffers.clear();
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    QFile::remove(m_path);
}

bool SpiServer::isListening() const
{
    return m_server && m_server->isListening();
}

void SpiServer::accept()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        readFrom(socket);
    }
}

void SpiServer::readFrom(QLocalSocket *socket)
{
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    // Worked on outside the table: a reply that finds the client gone ends
    // the connection from inside write(), which drops the socket's entry.
    QByteArray buffer = std::exchange(it.value(), QByteArray()) + socket->readAll();
    // The answers to requests that came together leave together.
    QByteArray replies;
    while (buffer.size() >= kHeaderBytes) {
        const char op = buffer.at(0);
        const quint32 length = qFromBigEndian<quint32>(buffer.constData() + 1);
        if (length > kMaxPayload) {
            socket->abort();
            return;
        }
        if (quint32(buffer.size()) < kHeaderBytes + length)
            break;
        const QByteArray payload = buffer.mid(kHeaderBytes, int(length));
        buffer.remove(0, kHeaderBytes + int(length));

        if (m_beforeRequest)
            m_beforeRequest(op == 't');
        quint8 status = 0;
        const QByteArray body = handle(op, payload, &status);
        QByteArray reply(kHeaderBytes, '\0');
        reply[0] = char(status);
        qToBigEndian<quint32>(quint32(body.size()), reply.data() + 1);
        replies += reply;
        replies += body;
    }
    if (!replies.isEmpty()) {
        socket->write(replies);
        socket->flush();
        if (!m_buffers.contains(socket))
            return;
    }
    m_buffers[socket] = buffer;
}

QByteArray SpiServer::handle(char op, const QByteArray &payload, quint8 *status)
{
    switch (op) {
    case 'm':
    case 'b':
        if (payload.size() != 1)
            break;
        if (op == 'm') {
            m_mode = quint8(payload.at(0));
        } else {
            const quint8 bits = quint8(payload.at(0));
            if (bits != 0 && bits != 8 && bits != 16 && bits != 32)
                break; // word sizes other than whole bytes are not supported by this bus
            m_bits = bits ? bits : 8;
        }
        return QByteArray();
    case 's':
        if (payload.size() != 4)
            break;
        m_speed = qFromBigEndian<quint32>(payload.constData());
        return QByteArray();
    case 'M':
        return QByteArray(1, char(m_mode));
    case 'B':
        return QByteArray(1, char(m_bits));
    case 'S': {
        QByteArray out(4, '\0');
        qToBigEndian<quint32>(m_speed, out.data());
        return out;
    }
    case 't':
        return transfer(payload, status);
    default:
        break;
    }
    *status = EINVAL;
    return QByteArray();
}

QByteArray SpiServer::transfer(const QByteArray &payload, quint8 *status)
{
    if (payload.size() < kTransferHeaderBytes) {
        *status = EINVAL;
        return QByteArray();
    }
    const quint8 requested = quint8(payload.at(6));
    const int bits = requested ? requested : m_bits;
    const int wordBytes = bits / 8;
    const QByteArray tx = payload.mid(kTransferHeaderBytes);
    if (wordBytes < 1 || wordBytes > 4 || (wordBytes & (wordBytes - 1)) || tx.size() % wordBytes) {
        *status = EINVAL;
        return QByteArray();
    }
    // Words leave the buffer least significant byte first (little-endian
    // memory) but travel most significant bit first.
    QByteArray wire(tx.size(), '\0');
    for (int w = 0; w < tx.size(); w += wordBytes) {
        for (int b = 0; b < wordBytes; ++b)
            wire[w + b] = tx.at(w + wordBytes - 1 - b);
    }
    const QByteArray answer = m_device->transfer(wire);
    QByteArray rx(tx.size(), '\0');
    for (int w = 0; w < tx.size(); w += wordBytes) {
        for (int b = 0; b < wordBytes; ++b)
            rx[w + wordBytes - 1 - b] = w + b < answer.size() ? answer.at(w + b) : char(0);
    }
    ++m_transfers;
    return rx;
}
