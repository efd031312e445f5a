#ifndef LINKLOG_H
#define LINKLOG_H

#include <QByteArray>

// What a link writes about the bytes it receives and the work they start (a
// push's progress), kept within a budget per period so that no peer, and no
// noisy line, can fill the day's debug log: dumps show a few bytes and the
// length, lines beyond the period's budget, every such line once the day's
// log no longer takes traces, and received bytes dropped as noise are only
// counted, and the owner ends each period (program time), which writes one
// line for what was held back. Every line a reception writes, whatever its
// text, asks here first, and so does every line its event writes where it is
// handled. Used only in the thread that receives, but for eventLine().
class LinkLog
{
public:
    static constexpr int kPeriodMs = 60000;
    // Lines about receptions written per period; enough for the first
    // receptions of a period logged in full, far below what fills a day.
    static constexpr int kLinesPerPeriod = 1000;
    // Bytes of a dump shown in hexadecimal; longer ones give their length.
    static constexpr int kDumpBytes = 32;

    // `link` names the link in its summary lines; the summary of the link
    // whose events reach the screens also counts what eventLine() held back.
    explicit LinkLog(const char *link, bool countsEventLines = false);

    // Whether a line that a received frame's event writes where it is
    // handled (the main window, a screen) may be written: a board can send
    // such frames without end, so once the day's log no longer takes traces
    // the line is only counted. Any thread.
    static bool eventLine();

    // Whether the reception being handled is logged at all (the owner keeps
    // only the first of a period); lines of one that is not are not counted.
    void setVerbose(bool verbose) { m_verbose = verbose; }
    // Whether one more line may be written now: verbose, within budget and
    // the day's log still taking traces.
    bool line() { return m_verbose && withinBudget(); }
    // The same for a line about no reception, such as a push's progress:
    // verbosity does not count.
    bool withinBudget();
    // Received bytes the reader dropped without taking them as a frame.
    void dropped(qint64 bytes);
    // Writes what the period held back, if anything, and starts the next.
    void endPeriod();

    // The first kDumpBytes of `bytes` in hexadecimal, and the whole length
    // when that is not all of them.
    static QByteArray dump(const QByteArray &bytes);

private:
    const char *m_link;
    bool m_countsEventLines;
    bool m_verbose = true;
    int m_lines = 0;
    qint64 m_heldLines = 0;
    qint64 m_droppedBytes = 0;
};

#endif
