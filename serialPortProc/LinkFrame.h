#ifndef LINKFRAME_H
#define LINKFRAME_H

#include <QByteArray>
#include <QVariant>
#include <functional>

class LinkLog;

// Frame type, byte 4 of a frame.
enum LinkFrameType : quint8 {
    LINK_CONTROL = 1,  // a command
    LINK_ACK = 2,      // acknowledgement; byte 7 is the peer's error code, 0 = accepted
    LINK_RESULT = 3,   // reply to a command; byte 6 names the command answered
    LINK_DATA = 4,     // measurement data of the board
    LINK_WARNING = 5   // report of the board, logged only
};

// The byte frame shared by the lower-board link and the PC link:
//   FA, direction, length (16 bits, high byte first, whole frame), type,
//   sequence, command, payload, check, FB
// where check = (sum of every byte before it) AND 7.
// Each link keeps its own sequence counter and receive buffer; this class
// holds only the codec, so the two links cannot drift apart.
class LinkFrame
{
public:
    static constexpr quint8 kStart = 0xFA;
    static constexpr quint8 kEnd = 0xFB;
    static constexpr quint8 kDirectionOut = 0x02;
    static constexpr quint8 kDirectionIn = 0x01;

    static constexpr int kDirectionByte = 1;
    static constexpr int kLengthByte = 2;
    static constexpr int kTypeByte = 4;
    static constexpr int kSeqByte = 5;
    static constexpr int kCmdByte = 6;
    static constexpr int kPayloadByte = 7;
    // Start, direction, length, type, sequence, command, check and end.
    static constexpr int kOverhead = 9;
    // The check and end bytes that close every frame.
    static constexpr int kTrailerBytes = 2;

    static constexpr quint8 kCheckMask = 0x07;
    // Sequence bytes run 0..254; 255 is never sent.
    static constexpr int kSeqWrap = 255;

    // A firmware block carries its block number as sequence byte; the block's
    // byte offset is payload bytes 1 and 2, high byte first.
    static constexpr quint8 kFirmwareBlockCmd = 0x98;
    static constexpr int kFirmwareBlockBytes = 512;

    // The longest frame taken. Far above the largest frame either link uses
    // (a 524-byte firmware block), small enough that a peer sending garbage
    // costs little memory and scan time.
    static constexpr int kMaxFrameBytes = 4096;
    // Received bytes kept while no frame forms: room for the longest frame.
    static constexpr int kMaxBufferedBytes = kMaxFrameBytes;

    // Byte `index` of a received frame when it lies in front of the check
    // byte, else -1: a field past the end of the payload is absent, never
    // the check or end byte.
    static int field(const QByteArray &frame, int index);

    // (sum of count bytes from `from`) AND 7.
    static quint8 checkOf(const QByteArray &bytes, int from, int count);
    // Appends the check byte of everything in `bytes` and logs it.
    static void checkout(QByteArray &bytes);

    // The payload a command's data stands for: its bytes (QVariant::toByteArray),
    // so the -1 that one-argument command signals carry becomes "-1".
    static QByteArray payloadOf(const QVariant &data);

    // Clears `frame` and fills it with one frame; advances `sendSeq`. Without
    // `log` its check byte is not logged.
    static void build(quint8 type, quint8 cmd, const QVariant &data, quint8 &sendSeq, QByteArray &frame,
                      bool log = true);

    using Dispatch = std::function<void(const QByteArray &frame)>;
    // Appends `received` to `buffer`, hands every complete valid frame of at
    // most kMaxFrameBytes to `dispatch` in order of arrival and leaves in
    // `buffer` what is not consumed, at most kMaxBufferedBytes (the oldest
    // bytes go first). Returns the number of frames taken. Its lines, and
    // the bytes it drops, go to `log`; without one it writes nothing.
    static int read(const QByteArray &received, QByteArray &buffer, const Dispatch &dispatch,
                    LinkLog *log = nullptr);
};

#endif
