#include "TestRoot.h"
#include "sim/SysfsTree.h"

#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// One write to a file of the tree, as the program makes it.
bool writeValue(const QString &path, const char *value)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t n = ::write(fd, value, std::strlen(value));
    ::close(fd);
    return n == ssize_t(std::strlen(value));
}

} // namespace

class TestSimSysfs : public QObject
{
    Q_OBJECT

private slots:
    void latchPulseNeverFollowsTheSelectItPreceded();
};

void TestSimSysfs::latchPulseNeverFollowsTheSelectItPreceded()
{
    // The LED driver pulses the latch (20) and then sets the program select
    // (25) back to 0. A poll of the files that catches these writes between
    // its reads of the two pipes must still apply the pulse while the select
    // is high: otherwise it latches the wrong register and the LED stays dark.
    TestRoot root;
    SysfsTree tree(root.root());
    QString error;
    QVERIFY2(tree.layOut(&error), qPrintable(error));
    const QString gpio = tree.treePath() + QStringLiteral("/class/gpio/");
    QVERIFY(writeValue(gpio + QStringLiteral("export"), "20"));
    QVERIFY(writeValue(gpio + QStringLiteral("export"), "25"));
    tree.drain();
    const QString latch = gpio + QStringLiteral("gpio20/value");
    const QString select = gpio + QStringLiteral("gpio25/value");
    QVERIFY(QFileInfo::exists(latch) && QFileInfo::exists(select));

    int selectLevel = 0;
    QVector<int> selectAtEachPulse;
    tree.gpioWritten = [&](int line, int value) {
        if (line == 25)
            selectLevel = value;
        else if (line == 20 && value == 1)
            selectAtEachPulse << selectLevel;
    };
    // The select is raised for the dot-correction frame (taken before the
    // frame is answered); the latch pipe still holds its resting level when
    // the poll starts.
    QVERIFY(writeValue(select, "1"));
    tree.drain();
    QCOMPARE(selectLevel, 1);
    QVERIFY(writeValue(latch, "0"));
    bool raced = false;
    tree.pipeRead = [&](int line) {
        if (raced || (line != 20 && line != 25))
            return;
        raced = true;
        QVERIFY(writeValue(latch, "1"));
        QVERIFY(writeValue(latch, "0"));
        QVERIFY(writeValue(select, "0"));
    };
    tree.drain();
    tree.drain();
    QVERIFY(raced);
    QCOMPARE(selectAtEachPulse, QVector<int>{1});
    QCOMPARE(selectLevel, 0);
    tree.release();
}

QTEST_GUILESS_MAIN(TestSimSysfs)
#include "tst_simsysfs.moc"
