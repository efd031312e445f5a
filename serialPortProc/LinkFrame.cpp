/*
 * Encodes and decodes the link frame shared by both links. build writes one outgoing frame and
 * advances the caller's sequence counter. read scans a receive buffer owned by the caller for
 * incoming frames and hands each one to a callback. Both use the same check, the low three bits of
 * a byte sum: checkOf computes it when sending, and a table of running sums gives it when
 * receiving. Nothing is kept between calls, so each link passes in its own counter and buffer.
 */
#include "LinkFrame.h"

#include "LinkLog.h"

#include <QDebug>
#include <vector>

namespace {

// Keeps the written length within the frame's two length bytes.
constexpr int kLengthModulo = 65536;

quint8 byteAt(const QByteArray &bytes, int i)
{
    return static_cast<quint8>(bytes.at(i));
}

void logCheck(quint8 check)
{
    qDebug() << "check is" << Qt::hex << int(check);
}

// Only frame types 1 to 5 pass; any other type byte rejects a candidate frame.
bool isFrameType(quint8 type)
{
    return type >= LINK_CONTROL && type <= LINK_WARNING;
}

} // namespace

// Example: a 10-byte frame carries one payload byte. fieldEnd is 8, so index 7 gives that payload
// byte and index 8, the check byte, gives -1.
int LinkFrame::field(const QByteArray &frame, int index)
{
    const int fieldEnd = frame.size() - kTrailerBytes;
    return index >= 0 && index < fieldEnd ? byteAt(frame, index) : -1;
}

// The sum is kept in an unsigned int and masked only at the end. The caller must keep from + count
// within bytes.
quint8 LinkFrame::checkOf(const QByteArray &bytes, int from, int count)
{
    unsigned sum = 0;
    for (int i = from; i < from + count; ++i)
        sum += byteAt(bytes, i);
    return static_cast<quint8>(sum & kCheckMask);
}

void LinkFrame::checkout(QByteArray &bytes)
{
    const quint8 check = checkOf(bytes, 0, bytes.size());
    logCheck(check);
    bytes.append(static_cast<char>(check));
}

namespace {

// Goes through checkout when the check byte is to be logged; otherwise it appends the same byte
// without writing a line.
void appendCheck(QByteArray &bytes, bool log)
{
    if (log) {
        LinkFrame::checkout(bytes);
        return;
    }
    bytes.append(static_cast<char>(LinkFrame::checkOf(bytes, 0, bytes.size())));
}

} // namespace

QByteArray LinkFrame::payloadOf(const QVariant &data)
{
    return data.toByteArray();
}

void LinkFrame::build(quint8 type, quint8 cmd, const QVariant &data, quint8 &sendSeq, QByteArray &frame, bool log)
{
    const QByteArray payload = payloadOf(data);
    // Example: a 3-byte payload gives length 12, written as 0x00 and then 0x0C.
    const int length = (payload.size() + kOverhead) % kLengthModulo;

    frame.clear();
    frame.reserve(payload.size() + kOverhead);
    frame.append(static_cast<char>(kStart));
    frame.append(static_cast<char>(kDirectionOut));
    frame.append(static_cast<char>(length >> 8));
    frame.append(static_cast<char>(length & 0xFF));
    frame.append(static_cast<char>(type));

    // A block without its offset bytes keeps the running sequence.
    if (cmd == kFirmwareBlockCmd && payload.size() >= 3) {
        // Example: offset bytes 0x04 0x00 give offset 1024, so this block goes out with sequence 2
        // and the counter moves on to 3.
        const int offset = byteAt(payload, 1) << 8 | byteAt(payload, 2);
        sendSeq = static_cast<quint8>(offset / kFirmwareBlockBytes);
    }
    frame.append(static_cast<char>(sendSeq));
    // After 254 the counter goes back to 0.
    sendSeq = static_cast<quint8>((sendSeq + 1) % kSeqWrap);

    frame.append(static_cast<char>(cmd));
    frame.append(payload);
    appendCheck(frame, log);
    frame.append(static_cast<char>(kEnd));
}

// A candidate is any start byte followed by the inbound direction byte. Every test that fails
// moves the scan on by one byte only, so a stray start byte in garbage, or inside a rejected
// candidate, never hides a real frame that begins after it.
int LinkFrame::read(const QByteArray &received, QByteArray &buffer, const Dispatch &dispatch, LinkLog *log)
{
    // Each true answer spends one line of the log's budget, so it is asked only just before a line
    // is written.
    const auto traced = [log] { return log && log->line(); };
    buffer.append(received);
    const int size = buffer.size();
    int taken = 0;
    qint64 dropped = 0;

    // With fewer than kOverhead bytes held no frame can be complete, and the bytes wait for the
    // next call.
    if (size >= kOverhead) {
        const QByteArray data = buffer;  // the dispatcher may not pull the bytes from under the scan
        // Running sums make every candidate's check O(1), however long it claims to be.
        std::vector<quint8> sums(size_t(size) + 1, 0);
        for (int i = 0; i < size; ++i)
            sums[size_t(i) + 1] = static_cast<quint8>(sums[size_t(i)] + byteAt(data, i));

        int remainderFrom = 0;
        int p = 0;
        while (p <= size - kOverhead) {
            if (byteAt(data, p) != kStart || byteAt(data, p + kDirectionByte) != kDirectionIn) {
                ++p;
                continue;
            }
            const int length = byteAt(data, p + kLengthByte) << 8 | byteAt(data, p + kLengthByte + 1);
            // The length covers the whole frame, so it must be at least the nine overhead bytes
            // and must end inside the buffer. A frame still arriving fails here and is tried again
            // once more bytes have come in.
            if (length < kOverhead || length > kMaxFrameBytes || p + length > size
                || !isFrameType(byteAt(data, p + kTypeByte))) {
                ++p;
                continue;
            }
            const int checkPos = p + length - 2;
            // The table holds sums modulo 256. Because 256 is a multiple of 8, the masked
            // difference of two entries is still the sum modulo 8. Example: bytes summing to 300
            // give 44 from the table and 4 after the mask, the same as 300 AND 7.
            const quint8 check = static_cast<quint8>((sums[size_t(checkPos)] - sums[size_t(p)]) & kCheckMask);
            if (traced())
                logCheck(check);
            if (check != byteAt(data, checkPos)) {
                if (traced())
                    qDebug() << "check err";
                ++p;
                continue;
            }
            if (traced())
                qDebug() << "check true";
            // A three-bit check matches by chance one time in eight, so the end byte is tested as
            // well.
            if (byteAt(data, p + length - 1) != kEnd) {
                ++p;
                continue;
            }

            const QByteArray frame = data.mid(p, length);
            if (traced())
                qDebug() << "curData: " << LinkLog::dump(frame);
            dispatch(frame);
            ++taken;
            // What lay in front of the frame goes with it.
            dropped += p - remainderFrom;
            remainderFrom = p + length;
            if (traced())
                qDebug() << "tmpData: " << LinkLog::dump(data.mid(remainderFrom));
            p = remainderFrom;
        }
        // When no frame is taken, the buffer keeps every byte, garbage included, for the next
        // call; the cap below bounds it.
        if (taken > 0)
            buffer = data.mid(remainderFrom);
    }

    // Example: 5000 bytes held with no frame lose their oldest 904 bytes.
    if (buffer.size() > kMaxBufferedBytes) {
        const int oldest = buffer.size() - kMaxBufferedBytes;
        buffer.remove(0, oldest);
        dropped += oldest;
    }
    // Bytes skipped in front of a taken frame and bytes cut by the cap are reported. Bytes still
    // held in the buffer are not.
    if (log)
        log->dropped(dropped);
    return taken;
}
