#ifndef BOARDLINKCODEC_H
#define BOARDLINKCODEC_H

#include <QByteArray>
#include <QList>

// The frames of the serial link between the program and the lower board:
// FA, direction, length (whole frame, u16 BE), type, sequence, command,
// payload, check (byte sum AND 7), FB.
class BoardLinkCodec
{
public:
    enum Type : quint8 { Control = 1, Acknowledge = 2, Result = 3, Data = 4, Warning = 5 };
    static constexpr quint8 kStart = 0xFA;
    static constexpr quint8 kEnd = 0xFB;
    static constexpr quint8 kToBoard = 0x02;
    static constexpr quint8 kFromBoard = 0x01;
    static constexpr int kOverhead = 9;
    static constexpr int kMaxBuffer = 4096; // unframed bytes kept while waiting for a frame

    static quint8 check(const QByteArray &bytes);
    static QByteArray build(quint8 direction, quint8 type, quint8 sequence, quint8 command,
                            const QByteArray &payload);
    // Removes from `buffer` every complete, valid frame sent in `direction`,
    // with the bytes before it; bytes after the last frame stay.
    static QList<QByteArray> take(QByteArray *buffer, quint8 direction);

    static quint8 type(const QByteArray &frame) { return quint8(frame.at(4)); }
    static quint8 sequence(const QByteArray &frame) { return quint8(frame.at(5)); }
    static quint8 command(const QByteArray &frame) { return quint8(frame.at(6)); }
    static QByteArray payload(const QByteArray &frame) { return frame.mid(7, frame.size() - kOverhead); }
};

#endif
