#ifndef LOWERBOARD_H
#define LOWERBOARD_H

#include <QByteArray>
#include <QHash>
#include <QStringList>
#include <functional>

// The lower microcontroller board at the far end of the serial link. It
// acknowledges every control frame and answers the commands that have a
// result with a result frame carrying the same command byte (payloads in
// sim/README.md).
class LowerBoard
{
public:
    // Temperature in °C of the board's sensor 1..5 (1 block, 2 lid, 3 heat
    // sink, 4 and 5 the board itself, at room temperature).
    using TemperatureProbe = std::function<double(int sensor)>;

    explicit LowerBoard(TemperatureProbe probe);

    // Takes bytes from the program; returns the bytes the board sends back.
    QByteArray receive(const QByteArray &bytes);
    // One line per frame handled, for the console.
    QStringList takeLog();

    // Acknowledgement error codes.
    static constexpr quint8 kAckIllegalType = 1;
    static constexpr quint8 kAckIllegalCommand = 3;
    // Result codes of the service commands.
    static constexpr quint8 kResultOk = 0;
    static constexpr quint8 kResultWrongLength = 3;
    static constexpr quint8 kResultFailed = 0xFF;

private:
    QByteArray handle(const QByteArray &frame);
    QByteArray reply(quint8 type, quint8 command, const QByteArray &payload, int sequence = -1);
    QByteArray result(quint8 command, const QByteArray &frame);
    QByteArray firmwareBlock(const QByteArray &payload, quint8 *sequence);
    QByteArray firmwareCheck(const QByteArray &payload);

    TemperatureProbe m_probe;
    QByteArray m_buffer;
    quint8 m_sequence = 0;
    int m_ledLevel[3] = {5, 5, 5};
    int m_pdGain[3] = {5, 5, 5};
    QHash<int, QByteArray> m_firmware; // image received per target
    QStringList m_log;
};

#endif
