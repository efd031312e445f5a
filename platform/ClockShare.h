#ifndef CLOCKSHARE_H
#define CLOCKSHARE_H

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <memory>

// The simulated time a simulator shares with the program on a PC: a small page
// under the root that both processes map. Time runs at the real clock times
// the scale, but never beyond the limit of any gate: each participant (the
// simulator, a thread of the program that paces itself by the clock) holds a
// gate and moves it on whenever it has caught up. A starved participant thus
// slows time down instead of letting the other side jump ahead of it; time
// never catches up afterwards. Nothing on the page is locked: a process
// stopped or killed at any point cannot stop the others' clocks.
class ClockShare
{
public:
    enum class Hold {
        Running, // the participant works; see kSilentGateNs
        Asleep   // the participant waits for this moment; time stops there until it wakes
    };

    // A gate not moved for this much real time is looked at: while its thread
    // waits for something (idle, or blocked on the other side) time goes on
    // without it, from where it waited; while the thread is runnable but
    // starved, busy in the kernel or stopped, the gate still holds.
    static constexpr qint64 kSilentGateNs = 1000000000;
    static constexpr int kGates = 32;
    // Scales a page may carry; a page with another is not followed.
    static constexpr double kMaxScale = 10000.0;
    static bool isSaneScale(double scale);

    ~ClockShare();
    ClockShare(const ClockShare &) = delete;
    ClockShare &operator=(const ClockShare &) = delete;

    static QString pagePath(const QString &root);
    // Lays out a fresh page for a simulator starting on `root`; time starts at 0.
    static std::unique_ptr<ClockShare> create(const QString &root, double scale, QString *error);
    // The page of the simulator running on `root`; null when none runs there,
    // or when the page found there is unusable (*why then says what is wrong).
    static std::unique_ptr<ClockShare> attach(const QString &root, QString *why = nullptr);

    double scale() const { return m_scale; }
    // Microseconds of simulated time since the page was made; never decreases.
    qint64 nowUs();
    // The page was cut short or overwritten under this process: time goes on
    // from where it was, at the scale, on a page of this process's own.
    bool detached() const { return m_detached.load(); }

    // A gate of the calling thread; -1 when all are taken (the caller then runs ungated).
    int openGate();
    void setGate(int gate, qint64 limitUs, Hold hold);
    void closeGate(int gate);
    // Frees the gates of processes that ended without closing them.
    void reapGates();
    // The simulator stops: its page is closed and removed; attached processes
    // keep the time law without it.
    void close();

    // The real time every side of the page reads, in ns.
    static qint64 monotonicNs();

private:
    struct Page;
    ClockShare(Page *page, const QString &path, bool owner, double scale);
    qint64 limitAt(qint64 realNs) const;
    bool silentGateHolds(int gate, qint64 realNs) const;
    bool gateThreadAlive(int gate, qint64 realNs) const;
    bool pageIntact();
    void detach();
    qint64 lawNowUs();
    static void forgetMapping(void *p);

    Page *m_page;
    QString m_path;
    bool m_owner;
    double m_scale;
    std::atomic<qint64> m_lastUs{0};  // the latest time this process handed out
    std::atomic<bool> m_detached{false};
    // Per gate: when this process last looked at a silent gate's thread
    // (real ns, shifted left) and whether it held (low bit).
    mutable std::atomic<qint64> m_verdicts[kGates];
    // Per gate: the thread last found alive (pid, tid) and when (real ns).
    mutable std::atomic<qint64> m_aliveTid[kGates];
    mutable std::atomic<qint64> m_aliveAtNs[kGates];
};

#endif
