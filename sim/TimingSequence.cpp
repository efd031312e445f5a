/*
 * Builds the timing-sequence file as consecutive control frames, numbered by a running sequence
 * number. It also supplies the default programme: one denaturation step, then 40 melt and anneal
 * pairs.
 */
#include "TimingSequence.h"

#include "BoardLinkCodec.h"

namespace {

constexpr int kCycles = 40;
constexpr TimingSequence::Step kDenature = {950, 1200};
constexpr TimingSequence::Step kMelt = {950, 100};
constexpr TimingSequence::Step kAnneal = {600, 300};

QByteArray bigEndian(qint64 value, int bytes)
{
    QByteArray b;
    for (int i = bytes - 1; i >= 0; --i)
        b.append(char((value >> (8 * i)) & 0xFF));
    return b;
}

} // namespace

qint64 TimingSequence::runTimeTenths(const QList<Step> &steps)
{
    qint64 sum = 0;
    for (const Step &s : steps)
        sum += s.holdTenths;
    return sum;
}

QByteArray TimingSequence::build(const QList<Step> &steps, qint64 runTimeTenths)
{
    if (runTimeTenths < 0)
        runTimeTenths = TimingSequence::runTimeTenths(steps);
    // The head frame gets number 0 and each later frame the next number; a quint8 wraps after 255.
    quint8 seq = 0;
    auto frame = [&seq](quint8 command, const QByteArray &payload) {
        return BoardLinkCodec::build(BoardLinkCodec::kToBoard, BoardLinkCodec::Control, seq++, command, payload);
    };
    QByteArray file = frame(kHead, bigEndian(steps.size(), 2));
    for (const Step &s : steps)
        file += frame(kStep, bigEndian(s.tenthsCelsius, 2) + bigEndian(s.holdTenths, 3));
    // Clamped to kMaxTenths so that the run time fits the three-byte field.
    file += frame(kRunTime, bigEndian(qMin<qint64>(runTimeTenths, kMaxTenths), kRunTimePayload));
    file += frame(kEnd, QByteArray(1, '\0'));
    return file;
}

QList<TimingSequence::Step> TimingSequence::defaultProgramme()
{
    QList<Step> steps{kDenature};
    for (int i = 0; i < kCycles; ++i)
        steps << kMelt << kAnneal;
    return steps;
}
