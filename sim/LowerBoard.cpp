/*
 * Simulates the lower board's side of the serial link. receive() buffers incoming bytes, takes
 * complete frames through BoardLinkCodec and passes each to handle(), which answers with an
 * acknowledgement and usually a result frame. Timing-sequence frames and firmware blocks take
 * their own paths. Scripted rules, set directly or loaded from a JSON file that is reread when it
 * changes, can refuse, alter, delay or withhold results. Anything sent outside a reply (delayed
 * results, step reports, sequence errors) leaves through the unsolicited signal, and each action
 * leaves a line for takeLog().
 */
#include "LowerBoard.h"

#include "BoardLinkCodec.h"
#include "platform/Clock.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

struct CommandInfo
{
    quint8 command;
    bool hasResult;
    // A command whose payload size differs from a non-negative payloadLength gets
    // kResultWrongLength instead of its result.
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
// Returned both for a malformed firmware block and for a failed firmware check.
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
LowerBoard::LowerBoard(TemperatureProbe probe, QObject *parent)
    : QObject(parent),
      m_probe(std::move(probe)),
      m_arrival(new QTimer(this)),
      m_stepTimer(new QTimer(this))
{
    // The file arrives in real time whatever the clock's scale.
    m_arrival->setSingleShot(true);
    // Bounds how long a sequence upload may take from its head frame; on expiry, an upload still
    // in progress is reported as incomplete.
    m_arrival->setInterval(kSequenceArrivalMs);
    connect(m_arrival, &QTimer::timeout, this, [this] {
        if (m_receiving)
            sequenceFileError(QStringLiteral("incomplete"));
    });
    m_stepTimer->setSingleShot(true);
    connect(m_stepTimer, &QTimer::timeout, this, &LowerBoard::runNextStep);
}

LowerBoard::~LowerBoard() = default;

QByteArray LowerBoard::receive(const QByteArray &bytes)
{
    m_buffer += bytes;
    QByteArray out;
    // A partial frame stays in m_buffer until later bytes complete it, and the replies to all
    // frames in one chunk are returned concatenated.
    for (const QByteArray &frame : BoardLinkCodec::take(&m_buffer, BoardLinkCodec::kToBoard))
        out += handle(frame);
    return out;
}

QStringList LowerBoard::takeLog()
{
    QStringList log;
    // Swapping hands the lines to the caller and leaves the log empty.
    log.swap(m_log);
    return log;
}

QByteArray LowerBoard::reply(quint8 type, quint8 command, const QByteArray &payload, int sequence)
{
    // A negative sequence takes the next value of the board's own counter, which wraps at 256.
    // Firmware results pass their block number instead.
    const quint8 seq = sequence >= 0 ? quint8(sequence) : m_sequence++;
    return BoardLinkCodec::build(BoardLinkCodec::kFromBoard, type, seq, command, payload);
}

QByteArray LowerBoard::handle(const QByteArray &frame)
{
    const quint8 command = BoardLinkCodec::command(frame);
    const QString cmdText = QStringLiteral("0x%1").arg(command, 2, 16, QLatin1Char('0'));
    // Checks run in a fixed order: wrong frame type, sequence commands, unknown command, scripted
    // refusal, then acknowledgement and result.
    if (BoardLinkCodec::type(frame) != BoardLinkCodec::Control) {
        m_log << QStringLiteral("lower board: frame type %1 refused").arg(BoardLinkCodec::type(frame));
        return reply(BoardLinkCodec::Acknowledge, command, QByteArray(1, char(kAckIllegalType)));
    }
    // Sequence frames bypass the command table and the rules, and get no acknowledgement until the
    // end frame.
    if (TimingSequence::isSequenceCommand(command))
        return sequenceFrame(frame);
    const CommandInfo *info = findCommand(command);
    if (!info) {
        m_log << QStringLiteral("lower board: unknown command %1 refused").arg(cmdText);
        return reply(BoardLinkCodec::Acknowledge, command, QByteArray(1, char(kAckIllegalCommand)));
    }
    Rule rule;
    // Taking a rule uses up one of its times even when the command only gets an acknowledgement.
    const bool scripted = takeRule(command, &rule);
    if (scripted && rule.nak > 0) {
        m_log << QStringLiteral("lower board: %1 refused with error %2 (scripted)").arg(cmdText).arg(rule.nak);
        return reply(BoardLinkCodec::Acknowledge, command, QByteArray(1, char(rule.nak)));
    }
    // The acknowledgement with status 0 precedes any result, including a delayed one.
    QByteArray out = reply(BoardLinkCodec::Acknowledge, command, QByteArray(1, '\0'));
    if (!info->hasResult) {
        m_log << QStringLiteral("lower board: %1 acknowledged").arg(cmdText);
        return out;
    }
    const QByteArray payload = BoardLinkCodec::payload(frame);
    // 0x92 stops a running sequence before any scripted rule is applied, so even a withheld result
    // still stops it.
    if (command == 0x92)
        stopSequence();
    if (scripted && rule.never) {
        m_log << QStringLiteral("lower board: %1 [%2] -> no result (scripted)").arg(cmdText, hex(payload.left(16)));
        return out;
    }
    QByteArray answer;
    int sequence = -1;
    // Example: 0x80 with three payload bytes answers the single byte kResultWrongLength, which a
    // scripted rule can still change.
    if (info->payloadLength >= 0 && payload.size() != info->payloadLength) {
        answer = QByteArray(1, char(kResultWrongLength));
    } else if (command == kFirmwareBlock) {
        quint8 seq = 0;
        answer = firmwareBlock(payload, &seq);
        sequence = seq;
    } else {
        answer = result(command, payload);
    }
    if (scripted)
        answer = applyRule(command, rule, answer);
    // The frame takes its sequence number now, so a delayed result keeps the number it would have
    // had.
    const QByteArray resultFrame = reply(BoardLinkCodec::Result, command, answer, sequence);
    const QString line = QStringLiteral("lower board: %1 [%2] -> [%3]%4")
                             .arg(cmdText, hex(payload.left(16)), hex(answer),
                                  scripted ? QStringLiteral(" (scripted)") : QString());
    if (scripted && rule.delayMs > 0) {
        sendLater(rule.delayMs, resultFrame, line + QStringLiteral(" after %1 ms").arg(rule.delayMs));
        return out;
    }
    m_log << line;
    return out + resultFrame;
}

QByteArray LowerBoard::applyRule(quint8 command, const Rule &rule, QByteArray answer) const
{
    // A payload in the rule replaces the whole answer; otherwise value and then result patch it.
    // Example: value 250 on 0x87 gives the bytes 00 FA.
    if (rule.hasPayload)
        return rule.payload;
    if (rule.value >= 0) {
        if (command == 0x87 || command == 0x95) {
            answer = u16(rule.value);
        } else if (command == 0x85) {
            // For 0x85 the value goes into the fourth byte, and a short failure answer is first
            // replaced by four zero bytes.
            if (answer.size() < 4)
                answer = QByteArray(4, '\0');
            answer[3] = char(rule.value & 0xFF);
        }
    }
    // Result overwrites the first byte, or becomes the whole answer if it is empty.
    if (rule.result >= 0) {
        if (answer.isEmpty())
            answer.append(char(rule.result));
        else
            answer[0] = char(rule.result);
    }
    return answer;
}

void LowerBoard::sendLater(int delayMs, const QByteArray &bytes, const QString &logLine)
{
    // The delay passes through Clock::interval, unlike the sequence arrival timer. The log line is
    // added only when the frame is emitted.
    QTimer::singleShot(Clock::interval(delayMs), this, [this, bytes, logLine] {
        m_log << logLine;
        emit unsolicited(bytes);
    });
}

// ------------------------------------------------------------------ scripting

void LowerBoard::setRule(quint8 command, const Rule &rule)
{
    m_rules.insert(command, rule);
}

void LowerBoard::clearRules()
{
    m_rules.clear();
}

void LowerBoard::setRuleFile(const QString &path)
{
    m_ruleFile = path;
    // An invalid stamp makes the next lookup load the file.
    m_ruleFileStamp = QDateTime();
}

bool LowerBoard::takeRule(quint8 command, Rule *rule)
{
    // The rule file is checked before every lookup, so edits take effect at the next command.
    refreshRuleFile();
    auto it = m_rules.find(command);
    if (it == m_rules.end())
        return false;
    *rule = it.value();
    // A rule with a positive times count is removed once that many commands have used it; any
    // other count keeps it.
    if (it->times > 0 && --it->times == 0)
        m_rules.erase(it);
    return true;
}

void LowerBoard::refreshRuleFile()
{
    if (m_ruleFile.isEmpty())
        return;
    const QFileInfo info(m_ruleFile);
    if (!info.exists()) {
        // Deleting a file that had been loaded clears all rules, including those set with
        // setRule().
        if (m_ruleFileStamp.isValid()) {
            m_rules.clear();
            m_ruleFileStamp = QDateTime();
            m_log << QStringLiteral("lower board: rules cleared");
        }
        return;
    }
    if (info.lastModified() == m_ruleFileStamp)
        return;
    // The stamp is taken before parsing, so a file that fails is not retried until it changes
    // again, and the previous rules stay in force.
    m_ruleFileStamp = info.lastModified();
    QFile file(m_ruleFile);
    QHash<int, Rule> rules;
    QString error;
    if (!file.open(QIODevice::ReadOnly) || !parseRules(file.readAll(), &rules, &error)) {
        m_log << QStringLiteral("lower board: rules in %1 not taken: %2")
                     .arg(m_ruleFile, error.isEmpty() ? file.errorString() : error);
        return;
    }
    // A good file replaces every rule, including those set with setRule().
    m_rules = rules;
    m_log << QStringLiteral("lower board: %1 rule(s) from %2").arg(rules.size()).arg(m_ruleFile);
}

bool LowerBoard::parseRules(const QByteArray &json, QHash<int, Rule> *rules, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isObject()) {
        *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                               : QStringLiteral("not a JSON object");
        return false;
    }
    const QJsonObject top = doc.object();
    for (auto it = top.begin(); it != top.end(); ++it) {
        bool ok = false;
        const QString key = it.key();
        // Keys may be hex with a 0x prefix or decimal, e.g. "0x87" or "135".
        const int command = key.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? key.mid(2).toInt(&ok, 16)
                                                                                     : key.toInt(&ok);
        if (!ok || command < 0 || command > 0xFF || !it.value().isObject()) {
            *error = QStringLiteral("\"%1\": not a command with a rule object").arg(key);
            return false;
        }
        Rule rule;
        const QJsonObject o = it.value().toObject();
        for (auto f = o.begin(); f != o.end(); ++f) {
            const QString name = f.key();
            // Non-integer values read as -1, which every numeric range below rejects.
            const int n = f.value().toInt(-1);
            bool good = true;
            if (name == QLatin1String("never")) {
                good = f.value().isBool();
                rule.never = f.value().toBool();
            } else if (name == QLatin1String("nak")) {
                good = n >= 1 && n <= 0xFF;
                rule.nak = n;
            } else if (name == QLatin1String("result")) {
                good = n >= 0 && n <= 0xFF;
                rule.result = n;
            } else if (name == QLatin1String("value")) {
                good = n >= 0 && n <= 0xFFFF;
                rule.value = n;
            } else if (name == QLatin1String("payload")) {
                const QByteArray text = f.value().toString().toLatin1().replace(' ', "");
                // Spaces are removed first, so "01 02" gives two bytes; an odd digit count is
                // rejected.
                good = f.value().isString() && text.size() % 2 == 0;
                rule.hasPayload = true;
                rule.payload = QByteArray::fromHex(text);
            } else if (name == QLatin1String("delay")) {
                good = n >= 0;
                rule.delayMs = n;
            } else if (name == QLatin1String("times")) {
                good = n >= 1;
                rule.times = n;
            } else {
                good = false;
            }
            // One bad field rejects the whole file. Rules collect in the caller's temporary hash,
            // which is applied only on success.
            if (!good) {
                *error = QStringLiteral("\"%1\": bad or unknown \"%2\"").arg(key, name);
                return false;
            }
        }
        rules->insert(command, rule);
    }
    return true;
}

// ------------------------------------------------------------ timing sequence

QByteArray LowerBoard::sequenceFrame(const QByteArray &frame)
{
    const quint8 command = BoardLinkCodec::command(frame);
    const QByteArray p = BoardLinkCodec::payload(frame);
    // Reads the whole payload as one big-endian number, e.g. 00 03 gives 3.
    auto number = [&p] {
        qint64 v = 0;
        for (char c : p)
            v = (v << 8) | quint8(c);
        return v;
    };
    if (command == TimingSequence::kHead) {
        if (m_receiving)
            m_log << QStringLiteral("lower board: sequence head before the end of the previous one");
        m_receiving = true;
        // A head whose payload is not two bytes still opens the upload but marks it bad, so it
        // fails at the end frame.
        m_sequenceBad = p.size() != 2;
        m_expectedSteps = int(number());
        m_recordTenths = -1;
        m_incoming.clear();
        // Restarted by each head, so the time limit counts from the latest one.
        m_arrival->start();
        return QByteArray();
    }
    if (!m_receiving) {
        m_log << QStringLiteral("lower board: sequence frame 0x%1 outside a sequence").arg(command, 2, 16, QLatin1Char('0'));
        // An end frame with no upload open gets an error report but no acknowledgement.
        if (command == TimingSequence::kEnd)
            sequenceFileError(QStringLiteral("end without head"));
        return QByteArray();
    }
    switch (command) {
    case TimingSequence::kStep:
        // A wrong-sized step or run-time frame marks the upload bad rather than ending it, and the
        // error is reported at the end frame.
        if (p.size() != TimingSequence::kStepPayload) {
            m_sequenceBad = true;
            break;
        }
        // Bytes 0-1 form a 16-bit value and bytes 2-4 a 24-bit value, both big-endian.
        m_incoming.append({(quint8(p.at(0)) << 8) | quint8(p.at(1)),
                           (quint8(p.at(2)) << 16) | (quint8(p.at(3)) << 8) | quint8(p.at(4))});
        break;
    case TimingSequence::kRunTime:
        if (p.size() != TimingSequence::kRunTimePayload)
            m_sequenceBad = true;
        else
            m_recordTenths = number();
        break;
    case TimingSequence::kEnd:
        return sequenceArrived();
    default:
        break;
    }
    return QByteArray();
}

QByteArray LowerBoard::sequenceArrived()
{
    m_receiving = false;
    m_arrival->stop();
    // Acknowledged as one command, whatever its content.
    const QByteArray ack = reply(BoardLinkCodec::Acknowledge, TimingSequence::kEnd, QByteArray(1, '\0'));
    // The upload is accepted only if three things hold: every frame had the right size, the step
    // count matches the head, and the recorded run time equals the one computed from the steps.
    if (m_sequenceBad || m_incoming.size() != m_expectedSteps
        || m_recordTenths != TimingSequence::runTimeTenths(m_incoming)) {
        sequenceFileError(QStringLiteral("%1 of %2 steps, run time %3 of %4 tenths")
                              .arg(m_incoming.size())
                              .arg(m_expectedSteps)
                              .arg(m_recordTenths)
                              .arg(TimingSequence::runTimeTenths(m_incoming)));
        return ack;
    }
    // A new sequence replaces a running one without a done report for the old one.
    if (m_runStep >= 0)
        m_log << QStringLiteral("lower board: running sequence replaced");
    m_steps = m_incoming;
    m_runStep = 0;
    m_log << QStringLiteral("lower board: sequence of %1 steps started, %2 s")
                 .arg(m_steps.size())
                 .arg(double(TimingSequence::runTimeTenths(m_steps)) / 10.0);
    // Even an empty sequence reports after its acknowledgement.
    m_stepTimer->start(Clock::interval(m_steps.isEmpty() ? 0 : m_steps.first().holdTenths * 100));
    return ack;
}

void LowerBoard::sequenceFileError(const QString &why)
{
    m_receiving = false;
    m_arrival->stop();
    m_log << QStringLiteral("lower board: sequence file error (%1)").arg(why);
    // Reported after the acknowledgement of the file, never before it.
    const QByteArray report = reply(BoardLinkCodec::Result, kSequenceReport, QByteArray(1, char(kSequenceFileError)));
    // A zero-delay timer lets the caller return its acknowledgement first, while the report's
    // sequence number is taken when it is built.
    QTimer::singleShot(0, this, [this, report] { emit unsolicited(report); });
}

void LowerBoard::runNextStep()
{
    if (m_runStep < 0)
        return;
    if (m_runStep < m_steps.size()) {
        const TimingSequence::Step &s = m_steps.at(m_runStep);
        // Each step is reported after its own hold elapses, with its 1-based number and its
        // temperature field. Step 1 at 350 gives 00 01 01 5E.
        emit unsolicited(reply(BoardLinkCodec::Data, kStepData, u16(m_runStep + 1) + u16(s.tenthsCelsius)));
        ++m_runStep;
    }
    // After the last step's report the done report follows at once, and an empty sequence goes
    // straight there.
    if (m_runStep < m_steps.size()) {
        // Hold times are in tenths of a second: a hold of 25 asks Clock::interval for 2500 ms.
        m_stepTimer->start(Clock::interval(m_steps.at(m_runStep).holdTenths * 100));
        return;
    }
    m_runStep = -1;
    m_log << QStringLiteral("lower board: sequence done");
    emit unsolicited(reply(BoardLinkCodec::Result, kSequenceReport, QByteArray(1, char(kSequenceDone))));
}

void LowerBoard::stopSequence()
{
    if (m_runStep < 0)
        return;
    m_stepTimer->stop();
    m_log << QStringLiteral("lower board: sequence stopped at step %1 of %2").arg(m_runStep + 1).arg(m_steps.size());
    m_runStep = -1;
}

QByteArray LowerBoard::result(quint8 command, const QByteArray &p)
{
    auto inRange = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    // Missing payload bytes read as 0, which every range check below rejects.
    const int a = p.size() > 0 ? quint8(p.at(0)) : 0;
    const int b = p.size() > 1 ? quint8(p.at(1)) : 0;
    switch (command) {
    case 0x81:
        return QByteArray(kIdentity, sizeof kIdentity);
    // The code accepts fans 1..3 and durations 1..kLongestFanTest seconds.
    case 0x80: // fan test: fan 1..3, 5..10 s
        return QByteArray(1, char(inRange(a, 1, 3) && inRange(b, 1, kLongestFanTest) ? kResultOk : kResultFailed));
    case 0x87: { // temperature of sensor 1..5 in tenths of a degree
        if (!inRange(a, 1, 5))
            return u16(0xFFFF);
        // Without a probe every sensor reads 25.0.
        const double t = m_probe ? m_probe(a) : 25.0;
        // The reading is clamped to 0..6553.4 so its tenths stay below 0xFFFF, which marks a bad
        // sensor number. Example: 37.2 gives 372, sent as 01 74.
        return u16(int(std::lround(qBound(0.0, t, 6553.4) * 10.0)));
    }
    case 0x95: // photodiode amplifier 1..3 at gain 2..9: its dark reading
        if (!inRange(a, 1, 3) || !inRange(b, 1, 9))
            return u16(0);
        // Example: amplifier 2 at gain 4 reads 120 * 4 + 2 = 482.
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
        // Levels and gains are stored at number - 1, and the reply echoes kind and number before
        // the value.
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
    // Other commands in the table answer kResultOk alone.
    return QByteArray(1, char(kResultOk));
}

QByteArray LowerBoard::firmwareBlock(const QByteArray &p, quint8 *sequence)
{
    const quint8 target = p.isEmpty() ? 0 : quint8(p.at(0));
    QByteArray r(1, char(target));
    // A block must carry the 3 header bytes and at most 512 data bytes; otherwise the board asks
    // for a repeat with sequence 0.
    if (p.size() < kFirmwareHeader || p.size() > kFirmwareHeader + kFirmwareBlockBytes) {
        *sequence = 0;
        return r.append(char(kStatusRepeat));
    }
    // The result's sequence is the block number: offset 0x0400 gives block 2.
    const int offset = (quint8(p.at(1)) << 8) | quint8(p.at(2));
    *sequence = quint8(offset / kFirmwareBlockBytes);
    QByteArray &image = m_firmware[target];
    // Offset 0 starts a new image for that target. Other blocks may arrive in any order and
    // overwrite what is there.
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
    // handle() has already checked the 11-byte length. The payload holds the target, a 4-byte
    // word, a 16-bit size and a 32-bit sum, all big-endian.
    const quint8 target = quint8(p.at(0));
    const QByteArray image = m_firmware.value(target);
    const int size = (quint8(p.at(5)) << 8) | quint8(p.at(6));
    const quint32 sum = (quint32(quint8(p.at(7))) << 24) | (quint32(quint8(p.at(8))) << 16)
                        | (quint32(quint8(p.at(9))) << 8) | quint8(p.at(10));
    bool good = size <= image.size();
    quint32 mySum = 0;
    // The sum covers the first size bytes of the image, adding them as unsigned values with 32-bit
    // wrap-around.
    for (int i = 0; good && i < size; ++i)
        mySum += quint8(image.at(i));
    good = good && mySum == sum;
    // The quoted word lies in the image only when the image reaches it.
    if (good && size > kCheckWordOffset + 3) {
        // Payload byte 1 is compared with image byte 8195 and byte 4 with 8192, so the image holds
        // the quoted word in the opposite byte order.
        for (int i = 0; i < 4; ++i)
            good = good && p.at(1 + i) == image.at(kCheckWordOffset + 3 - i);
    }
    // The reply is the target and a status, with kStatusRepeat asking for the upload again.
    QByteArray r(1, char(target));
    return r.append(char(good ? kResultOk : kStatusRepeat));
}
