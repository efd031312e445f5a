#include "SimProcess.h"
#include "SimStick.h"
#include "TestRoot.h"
#include "sim/RootLayout.h"
#include "sim/UsbStick.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const int kSimMs = 10000;

// The command of the README's line that ends in the comment `# <what>`, or an
// empty text when there is none.
QString readmeCommand(const QString &what)
{
    QFile readme(qEnvironmentVariable("PCR_TEST_SOURCE_DIR") + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return QString();
    const QString tail = QStringLiteral("# ") + what;
    for (const QString &line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.endsWith(tail))
            return trimmed.left(trimmed.size() - tail.size()).trimmed();
    }
    return QString();
}

} // namespace

// A root as the simulator lays it out, used as the README tells a user to.
class TestSimRoot : public QObject
{
    Q_OBJECT

private slots:
    void freshRootHasTheSimulatorsFolder();
    void readmeStickExampleWorksOnAFreshRoot();
};

void TestSimRoot::freshRootHasTheSimulatorsFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString error;
    QVERIFY2(RootLayout::layOut(dir.path(), &error), qPrintable(error));
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("sim"))).isDir());

    // A root laid out again keeps what is in it.
    QFile control(dir.path() + UsbStick::controlPath());
    QVERIFY(control.open(QIODevice::WriteOnly));
    control.write("/somewhere\n");
    control.close();
    QVERIFY2(RootLayout::layOut(dir.path(), &error), qPrintable(error));
    QVERIFY(control.open(QIODevice::ReadOnly));
    QCOMPARE(control.readAll(), QByteArray("/somewhere\n"));
}

void TestSimRoot::readmeStickExampleWorksOnAFreshRoot()
{
    // The README's own lines, on a root and a stick folder of this test's.
    const QString plug = readmeCommand(QStringLiteral("plug"));
    const QString pull = readmeCommand(QStringLiteral("pull"));
    QVERIFY2(plug.contains(QLatin1String("build/run-root/sim/usb-stick")) && plug.contains(QLatin1String("/tmp/stick")),
             qPrintable(plug));
    QVERIFY2(pull.contains(QLatin1String("build/run-root/sim/usb-stick")), qPrintable(pull));

    TestRoot root;
    QVERIFY(root.isValid());
    QVERIFY(!QFileInfo::exists(root.path(QStringLiteral("/sim"))));
    SimProcess sim;
    QVERIFY2(sim.start(root), sim.output().constData());
    QVERIFY(!stickIs(root, true));

    QTemporaryDir stickParent;
    QVERIFY(stickParent.isValid());
    const QString stick = stickParent.filePath(QStringLiteral("stick")); // made by the README's mkdir
    auto local = [&](QString command) {
        return command.replace(QLatin1String("build/run-root"), root.root())
            .replace(QLatin1String("/tmp/stick"), stick);
    };
    auto runShell = [](const QString &command) {
        QProcess shell;
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        if (!shell.waitForFinished(kSimMs))
            return QStringLiteral("did not end");
        return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0
                   ? QString()
                   : QStringLiteral("failed: ") + QString::fromLocal8Bit(shell.readAll());
    };

    QString failure = runShell(local(plug));
    QVERIFY2(failure.isEmpty(), qPrintable(local(plug) + QStringLiteral(": ") + failure));
    QVERIFY2(waitForStick(root, true, stick), "the stick did not come in");
    failure = runShell(local(pull));
    QVERIFY2(failure.isEmpty(), qPrintable(local(pull) + QStringLiteral(": ") + failure));
    QVERIFY2(waitForStick(root, false), "the stick did not go");
    QVERIFY(QFileInfo(stick).isDir()); // the folder itself stays
}

QTEST_GUILESS_MAIN(TestSimRoot)
#include "tst_simroot.moc"
