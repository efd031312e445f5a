#include "SpareProcessors.h"

#include "ClockShare.h"

#include <atomic>
#include <cstdio>
#include <thread>

#include <sched.h>

namespace {

// The load is read again at most this often (a read costs a few microseconds).
constexpr qint64 kRereadNs = 20000000;

std::atomic<int> g_forced{-1};
std::atomic<qint64> g_readAtNs{-kRereadNs};
std::atomic<bool> g_spare{false};

// Runnable threads right now, from the fourth field of /proc/loadavg
// ("running/total"); -1 when it cannot be read.
int runnableNow()
{
    std::FILE *f = std::fopen("/proc/loadavg", "re");
    if (!f)
        return -1;
    double one = 0, five = 0, fifteen = 0;
    int running = -1, total = 0;
    const int got = std::fscanf(f, "%lf %lf %lf %d/%d", &one, &five, &fifteen, &running, &total);
    std::fclose(f);
    return got == 5 ? running : -1;
}

// Processors this process may run on (a pinned test run has fewer than the PC).
int usableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return int(std::thread::hardware_concurrency());
}

} // namespace

bool SpareProcessors::available()
{
    const int forced = g_forced.load(std::memory_order_relaxed);
    if (forced >= 0)
        return forced == 1;
    const qint64 now = ClockShare::monotonicNs();
    if (now - g_readAtNs.load(std::memory_order_relaxed) >= kRereadNs) {
        g_readAtNs.store(now, std::memory_order_relaxed);
        const int processors = usableProcessors();
        const int runnable = runnableNow();
        // The reader itself is one of the runnable threads.
        g_spare.store(processors >= 4 && runnable >= 0 && runnable <= processors / 2, std::memory_order_relaxed);
    }
    return g_spare.load(std::memory_order_relaxed);
}

void SpareProcessors::setForTest(int spare)
{
    g_forced.store(spare, std::memory_order_relaxed);
    g_readAtNs.store(-kRereadNs, std::memory_order_relaxed);
}
