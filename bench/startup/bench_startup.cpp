// Start-up to the first painted screen, each time in a fresh process on the
// same simulated root (database and settings made by the first start).
// Usage: bench_startup [starts]
#include "frame/AppStartup.h"
#include "frame/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const double kTargetMs = 400.0;
const int kDefaultStarts = 9;

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

// Notes when the main window has painted for the first time.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            painted = true;
        return false;
    }
};

// One start in this process: prints the milliseconds from the first line of
// main() to the first paint.
int startOnce(int argc, char **argv, const QElapsedTimer &sinceMain)
{
    AppStartup::setPanelFontResolution();
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    FirstPaint paint;
    app.installEventFilter(&paint);
    AppStartup startup;
    const double appMs = sinceMain.nsecsElapsed() / 1e6;
    if (startup.run(false) != 0)
        return 1;
    const double runMs = sinceMain.nsecsElapsed() / 1e6;
    while (!paint.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("startup-ms %.2f %.2f %.2f\n", sinceMain.nsecsElapsed() / 1e6, appMs, runMs);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (argc > 1 && QByteArray(argv[1]) == "--once")
        return startOnce(argc, argv, sinceMain);

    const int starts = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultStarts;
    QTemporaryDir root;
    for (const char *d : {"app/config", "app/debugLog", "app/Rawdata", "app/Records", "app/lan", "dev", "bin"})
        QDir(root.path()).mkpath(QLatin1String(d));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PCR_ROOT"), root.path());
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    std::vector<double> ms;
    for (int i = 0; i <= starts; ++i) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--once")});
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            std::fprintf(stderr, "start %d failed\n", i);
            return 1;
        }
        if (i > 0) // the first start makes the database and the settings
            for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
                if (line.startsWith("startup-ms "))
                    ms.push_back(line.split(' ').value(1).toDouble());
            }
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("start-up to the first painted screen: median %.1f ms   min %.1f ms   target < %.0f ms %s\n", median,
                ms.front(), kTargetMs, median < kTargetMs ? "ok" : "SLOW");
    return 0;
}
