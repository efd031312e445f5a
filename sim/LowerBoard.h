#ifndef LOWERBOARD_H
#define LOWERBOARD_H

#include "TimingSequence.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>

class QTimer;

// The lower microcontroller board at the far end of the serial link. It
// acknowledges every control frame and answers the commands that have a
// result with a result frame carrying the same command byte; it takes the
// timing-sequence file, runs it and reports its end. Answers can be scripted
// per command (payloads and rules in sim/README.md).
class LowerBoard : public QObject
{
    Q_OBJECT

public:
    // Temperature in °C of the board's sensor 1..5 (1 block, 2 lid, 3 heat
    // sink, 4 and 5 the board itself, at room temperature).
    using TemperatureProbe = std::function<double(int sensor)>;

    // How the board answers one command instead of its own way.
    struct Rule
    {
        bool never = false;      // acknowledged, no result
        int nak = 0;             // > 0: acknowledged with this error code, no result
        int result = -1;         // >= 0: the result code (first result byte)
        int value = -1;          // >= 0: the value a read returns (0x87, 0x95, 0x85)
        bool hasPayload = false; // the whole result payload, as given (may be short)
        QByteArray payload;
        int delayMs = 0;         // result this much program time after the command
        int times = -1;          // commands the rule serves; -1 all
    };

    explicit LowerBoard(TemperatureProbe probe, QObject *parent = nullptr);
    ~LowerBoard() override;

    // Takes bytes from the program; returns the bytes the board sends back at
    // once. Later ones (late results, sequence reports) come as unsolicited().
    QByteArray receive(const QByteArray &bytes);
    // One line per frame handled, for the console.
    QStringList takeLog();

    void setRule(quint8 command, const Rule &rule);
    void clearRules();
    // Rules from a JSON file, read again whenever it changes; a missing file
    // means no rules.
    void setRuleFile(const QString &path);
    static bool parseRules(const QByteArray &json, QHash<int, Rule> *rules, QString *error);

    bool sequenceRunning() const { return m_runStep >= 0; }

    // Acknowledgement error codes.
    static constexpr quint8 kAckIllegalType = 1;
    static constexpr quint8 kAckIllegalCommand = 3;
    // Result codes of the service commands.
    static constexpr quint8 kResultOk = 0;
    static constexpr quint8 kResultWrongLength = 3;
    static constexpr quint8 kResultFailed = 0xFF;
    // First byte of the sequence report (0x93).
    static constexpr quint8 kSequenceDone = 1;
    static constexpr quint8 kSequenceFileError = 2;
    static constexpr quint8 kSequenceReport = 0x93;
    static constexpr quint8 kStepData = 0x91;
    // Real time a sequence may take to arrive once its head has come.
    static constexpr int kSequenceArrivalMs = 2000;

signals:
    // Bytes the board sends on its own: late results and sequence reports.
    void unsolicited(const QByteArray &bytes);

private:
    QByteArray handle(const QByteArray &frame);
    QByteArray reply(quint8 type, quint8 command, const QByteArray &payload, int sequence = -1);
    QByteArray result(quint8 command, const QByteArray &frame);
    QByteArray firmwareBlock(const QByteArray &payload, quint8 *sequence);
    QByteArray firmwareCheck(const QByteArray &payload);
    QByteArray applyRule(quint8 command, const Rule &rule, QByteArray answer) const;
    bool takeRule(quint8 command, Rule *rule);
    void refreshRuleFile();
    void sendLater(int delayMs, const QByteArray &bytes, const QString &logLine);

    // Timing sequence.
    QByteArray sequenceFrame(const QByteArray &frame);
    QByteArray sequenceArrived();
    void sequenceFileError(const QString &why);
    void runNextStep();
    void stopSequence();

    TemperatureProbe m_probe;
    QByteArray m_buffer;
    quint8 m_sequence = 0;
    int m_ledLevel[3] = {5, 5, 5};
    int m_pdGain[3] = {5, 5, 5};
    QHash<int, QByteArray> m_firmware; // image received per target
    QStringList m_log;

    QHash<int, Rule> m_rules;
    QString m_ruleFile;
    QDateTime m_ruleFileStamp;

    // The sequence being received (head seen) and the one running.
    bool m_receiving = false;
    bool m_sequenceBad = false;
    int m_expectedSteps = 0;
    qint64 m_recordTenths = -1;
    QList<TimingSequence::Step> m_incoming;
    QList<TimingSequence::Step> m_steps;
    int m_runStep = -1;
    QTimer *m_arrival = nullptr;
    QTimer *m_stepTimer = nullptr;
};

#endif
