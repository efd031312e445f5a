#include "LowerBoard.h"

#include "BoardLinkCodec.h"

#include <cmath>
#include <utility>

namespace {

struct CommandInfo
{
    quint8 command;
    bool hasResult;
    int payloadLength; // expected payload bytes; -1 any
};

// Every command the program sends. Commands without a result are only acknowledged.
const CommandInfo kCommands[] = {
    {0x78, false, -1}, {0x81, true, -1}, {0x82, true, -1}, {0x83, true, -1}, {0x80, true, 2},
    {0x87, true, 1},   {0x86, true, -1}, {0xEE, true, -1}, {0x95, true, 2},  {0x84, true, 1},
    {0x88, true, 2},   {0x85, true, 2},  {0x89, true, 2},  {0x90, true, -1}, {0x96, true, -1},
    {0x98, true, -1},  {0x99, true, 11}, {0x92, true, -1},
};

const CommandInfo *findCommand(quint8 command)
{
    for (const CommandInfo &c : kCommands) {
        if (c.command == command)
            return &c;
    }
    return nullptr;
}

constexpr quint8 kFirmwareBlock = 0x98;
constexpr int kFirmwareHeader = 3;     // target, offset high, offset low
constexpr int kFirmwareBlockBytes = 512;
constexpr int kCheckWordOffset = 8192; // word the check request quotes from the image
constexpr quint8 kStatusRepeat = 1;    // firmware replies: anything but 0 asks for a repeat
constexpr double kPhotodiodeDarkPerGain = 120.0;
constexpr int kLongestFanTest = 60; // seconds
// The board's identity answered to the query: status, board revision, firmware major, minor.
const char kIdentity[] = {0x00, 0x01, 0x01, 0x00};

QByteArray u16(int value)
{
    QByteArray b(2, '\0');
    b[0] = char((value >> 8) & 0xFF);
    b[1] = char(value & 0xFF);
    return b;
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

} // namespace

LowerBoard::LowerBoard(TemperatureProbe probe) : m_probe(std::move(probe)) {}

QByteArray LowerBoard::receive(const QByteArray &bytes)
{
    m_buffer += bytes;
    QByteArray out;
    for (const QByteArray &frame : BoardLinkCodec::take(&m_buffer, BoardLinkCodec::kToBoard))
        out += handle(frame);
    return out;
}

QStringList LowerBoard::takeLog()
{
    QStringList log;
    log.swap(m_log);
    return log;
}

QByteArray LowerBoard::reply(quint8 type, quint8 command, const QByteArray &payload, int sequence)
{
    const quint8 seq = sequence >= 0 ? quint8(sequence) : m_sequence++;
    return BoardLinkCodec::build(BoardLinkCodec::kFromBoard, type, seq, command, payload);
}

QByteArray LowerBoard::handle(const QByteArray &frame)
{
    const quint8 command = BoardLinkCodec::command(frame);
    const QString cmdText = QStringLiteral("0x%1").arg(command, 2, 16, QLatin1Char('0'));
    if (BoardLinkCodec::type(frame) != BoardLinkCodec::Control) {
        m_log << QStringLiteral("lower board: frame type %1 refused").arg(BoardLinkCodec::type(frame));
        return reply(BoardLinkCodec::Acknowledge, command, QByteArray(1, char(kAckIllegalType)));
    }
    const CommandInfo *info = findCommand(command);
    if (!info) {
        m_log << QStringLiteral("lower board: unknown command %1 refused").arg(cmdText);
        return reply(BoardLinkCodec::Acknowledge, command, QByteArray(1, char(kAckIllegalCommand)));
    }
    QByteArray out = reply(BoardLinkCodec::Acknowledge, command, QByteArray(1, '\0'));
    if (info->hasResult) {
        const QByteArray payload = BoardLinkCodec::payload(frame);
        QByteArray answer;
        int sequence = -1;
        if (info->payloadLength >= 0 && payload.size() != info->payloadLength) {
            answer = QByteArray(1, char(kResultWrongLength));
        } else if (command == kFirmwareBlock) {
            quint8 seq = 0;
            answer = firmwareBlock(payload, &seq);
            sequence = seq;
        } else {
            answer = result(command, payload);
        }
        out += reply(BoardLinkCodec::Result, command, answer, sequence);
        m_log << QStringLiteral("lower board: %1 [%2] -> [%3]").arg(cmdText, hex(payload.left(16)), hex(answer));
    } else {
        m_log << QStringLiteral("lower board: %1 acknowledged").arg(cmdText);
    }
    return out;
}

QByteArray LowerBoard::result(quint8 command, const QByteArray &p)
{
    auto inRange = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    const int a = p.size() > 0 ? quint8(p.at(0)) : 0;
    const int b = p.size() > 1 ? quint8(p.at(1)) : 0;
    switch (command) {
    case 0x81:
        return QByteArray(kIdentity, sizeof kIdentity);
    case 0x80: // fan test: fan 1..3, 5..10 s
        return QByteArray(1, char(inRange(a, 1, 3) && inRange(b, 1, kLongestFanTest) ? kResultOk : kResultFailed));
    case 0x87: { // temperature of sensor 1..5 in tenths of a degree
        if (!inRange(a, 1, 5))
            return u16(0xFFFF);
        const double t = m_probe ? m_probe(a) : 25.0;
        return u16(int(std::lround(qBound(0.0, t, 6553.4) * 10.0)));
    }
    case 0x95: // photodiode amplifier 1..3 at gain 2..9: its dark reading
        if (!inRange(a, 1, 3) || !inRange(b, 1, 9))
            return u16(0);
        return u16(int(kPhotodiodeDarkPerGain * b) + a);
    case 0x84: // switch test: 1 outlet, 2 inlet, 3 lid lock
        return QByteArray(1, char(inRange(a, 1, 3) ? kResultOk : kResultFailed));
    case 0x88: // LED 1..3 to level 1..10
        if (!inRange(a, 1, 3) || !inRange(b, 1, 10))
            return QByteArray(1, char(kResultFailed));
        m_ledLevel[a - 1] = b;
        return QByteArray(1, char(kResultOk));
    case 0x89: // photodiode channel 1..3 to gain 1..9
        if (!inRange(a, 1, 3) || !inRange(b, 1, 9))
            return QByteArray(1, char(kResultFailed));
        m_pdGain[a - 1] = b;
        return QByteArray(1, char(kResultOk));
    case 0x85: { // read back: kind 1 LED level, 2 photodiode gain; number 1..3
        if (!inRange(a, 1, 2) || !inRange(b, 1, 3))
            return QByteArray(1, char(kResultFailed));
        const int value = a == 1 ? m_ledLevel[b - 1] : m_pdGain[b - 1];
        QByteArray r;
        r.append(char(kResultOk)).append(char(a)).append(char(b)).append(char(value));
        return r;
    }
    case 0x99:
        return firmwareCheck(p);
    default:
        break;
    }
    return QByteArray(1, char(kResultOk));
}

QByteArray LowerBoard::firmwareBlock(const QByteArray &p, quint8 *sequence)
{
    const quint8 target = p.isEmpty() ? 0 : quint8(p.at(0));
    QByteArray r(1, char(target));
    if (p.size() < kFirmwareHeader || p.size() > kFirmwareHeader + kFirmwareBlockBytes) {
        *sequence = 0;
        return r.append(char(kStatusRepeat));
    }
    const int offset = (quint8(p.at(1)) << 8) | quint8(p.at(2));
    *sequence = quint8(offset / kFirmwareBlockBytes);
    QByteArray &image = m_firmware[target];
    if (offset == 0)
        image.clear(); // a new upload
    const QByteArray data = p.mid(kFirmwareHeader);
    if (image.size() < offset + data.size())
        image.resize(offset + data.size());
    image.replace(offset, data.size(), data);
    return r.append(char(kResultOk));
}

QByteArray LowerBoard::firmwareCheck(const QByteArray &p)
{
    const quint8 target = quint8(p.at(0));
    const QByteArray image = m_firmware.value(target);
    const int size = (quint8(p.at(5)) << 8) | quint8(p.at(6));
    const quint32 sum = (quint32(quint8(p.at(7))) << 24) | (quint32(quint8(p.at(8))) << 16)
                        | (quint32(quint8(p.at(9))) << 8) | quint8(p.at(10));
    bool good = size <= image.size();
    quint32 mySum = 0;
    for (int i = 0; good && i < size; ++i)
        mySum += quint8(image.at(i));
    good = good && mySum == sum;
    // The quoted word lies in the image only when the image reaches it.
    if (good && size > kCheckWordOffset + 3) {
        for (int i = 0; i < 4; ++i)
            good = good && p.at(1 + i) == image.at(kCheckWordOffset + 3 - i);
    }
    QByteArray r(1, char(target));
    return r.append(char(good ? kResultOk : kStatusRepeat));
}
