/*
 * Builds and parses the board link's framed byte format. build() lays out the header, payload,
 * check and end byte. take() scans a receive buffer for frames that pass every test and removes
 * them from it.
 */
#include "BoardLinkCodec.h"

quint8 BoardLinkCodec::check(const QByteArray &bytes)
{
    unsigned sum = 0;
    for (char c : bytes)
        sum += quint8(c);
    // Only the low three bits of the byte sum are kept, so the check is 0..7 and covers every byte
    // from the start byte through the payload.
    return quint8(sum & 7u);
}

QByteArray BoardLinkCodec::build(quint8 direction, quint8 type, quint8 sequence, quint8 command,
                                 const QByteArray &payload)
{
    // Length counts the whole frame, so an empty payload gives 9.
    const int length = payload.size() + kOverhead;
    QByteArray frame;
    frame.reserve(length);
    frame.append(char(kStart));
    frame.append(char(direction));
    frame.append(char((length >> 8) & 0xFF));
    frame.append(char(length & 0xFF));
    frame.append(char(type));
    frame.append(char(sequence));
    frame.append(char(command));
    frame.append(payload);
    frame.append(char(check(frame)));
    frame.append(char(kEnd));
    return frame;
}

QList<QByteArray> BoardLinkCodec::take(QByteArray *buffer, quint8 direction)
{
    QList<QByteArray> frames;
    const QByteArray &b = *buffer;
    int consumed = 0;
    for (int p = 0; p + kOverhead <= b.size();) {
        const int length = (quint8(b.at(p + 2)) << 8) | quint8(b.at(p + 3));
        const quint8 t = quint8(b.at(p + 4));
        const bool candidate = quint8(b.at(p)) == kStart && quint8(b.at(p + 1)) == direction
                               && length >= kOverhead && p + length <= b.size() && t >= Control && t <= Warning;
        if (candidate && quint8(b.at(p + length - 1)) == kEnd
            && check(b.mid(p, length - 2)) == quint8(b.at(p + length - 2))) {
            frames.append(b.mid(p, length));
            p += length;
            consumed = p;
        } else {
            // A failed test advances one byte, so the scan resynchronises after noise. Bytes are
            // dropped only up to the end of the last accepted frame, and the buffer is then cut to
            // its newest kMaxBuffer bytes.
            ++p;
        }
    }
    buffer->remove(0, consumed);
    if (buffer->size() > kMaxBuffer)
        buffer->remove(0, buffer->size() - kMaxBuffer);
    return frames;
}
