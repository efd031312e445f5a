#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "SimProcess.h"
#include "SimStick.h"
#include "TestRoot.h"
#include "instrument/MachineControl.h"
#include "platform/Clock.h"
#include "print/UsbPrint.h"
#include "records/ReviewWidget.h"
#include "services/Common.h"
#include "services/LogOpt.h"
#include "services/SystemConfig.h"
#include "settings/maintenance/MaintenanceWidget.h"
#include "settings/user/SystemSetWidget.h"
#include "sim/RootLayout.h"
#include "sim/UsbPrinter.h"
#include "sim/UsbStick.h"
#include "storage/DbManage.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const int kSimMs = 10000;
// Fast enough that a run's start and stop take a blink, slow enough for a busy machine.
const char kTimeScale[] = "20";

template <typename T>
T *child(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Whether this process holds a file of `folder` open. The export's part file
// has no name there until it is complete, so a listing does not show it.
bool openInFolder(const QString &folder)
{
    const QByteArray prefix = QFile::encodeName(folder) + '/';
    for (const QString &fd : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System | QDir::Files)) {
        char target[4096];
        const QByteArray link = "/proc/self/fd/" + fd.toLatin1();
        const ssize_t n = ::readlink(link.constData(), target, sizeof target);
        if (n > 0 && QByteArray(target, int(n)).startsWith(prefix))
            return true;
    }
    return false;
}

} // namespace

// The simulated instrument as a user meets it: provisioned as it leaves the
// factory, with a USB stick to plug and pull and a USB printer.
class TestSimAsShipped : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void userSettingsOutlastTheServiceMenuAndARun();
    void exportReachesAStickPluggedWhileTheProgramRuns();
    void stickPulledMidCopyFailsTheExport();
    void printerKeepsEachJobInItsOwnFile();
    void reportPageReachesThePrinter();

private:
    bool startSimulator(const QStringList &extra = {});
    void setStick(const QString &folder) const;

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<DbManage> m_db;
    QTemporaryDir m_stick;
};

bool TestSimAsShipped::startSimulator(const QStringList &extra)
{
    m_sim = std::make_unique<SimProcess>();
    if (!m_sim->start(*m_root, QByteArray(), QStringList{QStringLiteral("--time-scale"), QLatin1String(kTimeScale)} + extra))
        return false;
    Clock::setScale(QByteArray(kTimeScale).toDouble());
    return Clock::followSimulator(m_root->root());
}

void TestSimAsShipped::init()
{
    m_root = std::make_unique<TestRoot>();
    m_runner = std::make_unique<FakeCommandRunner>();
    SystemConfig::resetForTest();
    Common::resetForTest();
    LogOpt::resetForTest();
    MachineControl::resetForTest();
    QVERIFY(m_stick.isValid());
}

void TestSimAsShipped::cleanup()
{
    ReviewWidget::resetForTest();
    SystemSetWidget::resetForTest();
    MaintenanceWidget::resetForTest();
    UsbPrint::resetForTest();
    if (m_db)
        m_db->closeDb();
    m_db.reset();
    Clock::followSimulator(QString());
    Clock::setScale(0);
    m_sim.reset();
    LogOpt::resetForTest();
    Common::resetForTest();
    SystemConfig::resetForTest();
    m_runner.reset();
    m_root.reset();
    for (const QString &name : filesIn(m_stick.path()))
        QFile::remove(m_stick.filePath(name));
}

void TestSimAsShipped::setStick(const QString &folder) const
{
    if (folder.isEmpty())
        QFile::remove(m_root->path(UsbStick::controlPath()));
    else
        m_root->writeFile(UsbStick::controlPath(), QFile::encodeName(folder) + '\n');
}

void TestSimAsShipped::userSettingsOutlastTheServiceMenuAndARun()
{
    QVERIFY2(startSimulator(), m_sim->output().constData());
    SystemConfig *config = SystemConfig::GetInstance();
    QCOMPARE(config->getISN(), RootLayout::factorySerialNumber());
    QCOMPARE(config->getSystemLanguage(), 1);
    QCOMPARE(config->getSoundOnOff(), 1);
    m_db = std::make_unique<DbManage>();
    QCOMPARE(m_db->openDb(), 2);
    m_db->CreateAllTable();

    // A visit to the service menu leaves a backup of the settings as they were.
    MaintenanceWidget *service = MaintenanceWidget::GetInstance();
    service->initWidget();
    QVERIFY(service->isQuit(true));

    // Then Spanish and no key sound, through the system settings.
    BoxResponder boxes(QStringLiteral("saveBtn"));
    SystemSetWidget *system = SystemSetWidget::GetInstance();
    system->initWidget();
    child<QComboBox>(system, "lan_comboBox")->setCurrentIndex(0);
    child<QRadioButton>(system, "off_radioButton")->setChecked(true);
    system->quit();
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("系统配置已修改，是否保存？")});

    // Each run checks the settings first; a short one.
    {
        MachineControl engine(PCR_ARG_PLAIN);
        QSignalSpy lid(&engine, &MachineControl::sendLidTemp);
        engine.MachineStart(0x0001);
        QVERIFY(lid.wait(kSimMs));
        engine.MachineStop();
    }
    QCOMPARE(config->getSystemLanguage(), 0);
    QCOMPARE(config->getSoundOnOff(), 0);

    // Back through the service menu and a new start of the program.
    service = MaintenanceWidget::GetInstance();
    service->initWidget();
    QVERIFY(service->isQuit(true));
    SystemConfig::resetForTest();
    QCOMPARE(SystemConfig::GetInstance()->getSystemLanguage(), 0);
    QCOMPARE(SystemConfig::GetInstance()->getSoundOnOff(), 0);
}

void TestSimAsShipped::exportReachesAStickPluggedWhileTheProgramRuns()
{
    QVERIFY2(startSimulator(), m_sim->output().constData());
    m_db = std::make_unique<DbManage>();
    QCOMPARE(m_db->openDb(), 2);
    m_db->CreateAllTable();
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();
    QVERIFY(!QDir(Common::udiskMountPath()).exists());

    setStick(m_stick.path());
    QVERIFY(waitForStick(*m_root, true));
    BoxResponder boxes;
    boxes.enqueue(QStringLiteral("saveBtn"));
    child<QToolButton>(review, "btnExport")->click();
    QTRY_COMPARE(boxes.count(), 2);
    QCOMPARE(boxes.texts(), (QStringList{QStringLiteral("是否进行数据导出？"), QStringLiteral("数据导出完成！")}));
    const QByteArray database = m_root->readFile(QStringLiteral("/app/AppDatabase.db"));
    QVERIFY(database.size() > 0);
    QFile exported(m_stick.filePath(QStringLiteral("AppDatabase.db")));
    QVERIFY(exported.open(QIODevice::ReadOnly));
    QCOMPARE(exported.readAll(), database);

    setStick(QString());
    QVERIFY(waitForStick(*m_root, false));
    QVERIFY(!QDir(Common::udiskMountPath()).exists());
    QCOMPARE(filesIn(m_stick.path()), QStringList{QStringLiteral("AppDatabase.db")});
}

void TestSimAsShipped::stickPulledMidCopyFailsTheExport()
{
    // Plugged from the start this time.
    QVERIFY2(startSimulator({QStringLiteral("--stick"), m_stick.path()}), m_sim->output().constData());
    QVERIFY(waitForStick(*m_root, true));
    m_db = std::make_unique<DbManage>();
    QCOMPARE(m_db->openDb(), 2);
    m_db->CreateAllTable();
    ReviewWidget *review = ReviewWidget::GetInstance();
    review->initWidget();

    // The export reads the database through a FIFO, so the copy waits for
    // its last bytes until the stick has been pulled under it.
    const QString database = m_root->path(QStringLiteral("/app/AppDatabase.db"));
    QVERIFY(QFile::remove(database));
    QCOMPARE(::mkfifo(QFile::encodeName(database).constData(), 0600), 0);
    std::atomic<bool> pulledMidCopy{false};
    std::thread feeder([&] {
        QDeadlineTimer deadline(kSimMs);
        int fd = -1;
        while ((fd = ::open(QFile::encodeName(database).constData(), O_WRONLY | O_NONBLOCK)) < 0
               && !deadline.hasExpired())
            QThread::msleep(5);
        if (fd < 0)
            return;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        static const char half[4096] = {'d'};
        [[maybe_unused]] ssize_t n = ::write(fd, half, sizeof half);
        bool started = false;
        while (!started && !deadline.hasExpired()) {
            started = openInFolder(m_stick.path());
            QThread::msleep(5);
        }
        if (started) {
            setStick(QString());
            // The node goes before the mount: wait for both, the copy stays blocked meanwhile.
            while (!stickIs(*m_root, false) && !deadline.hasExpired())
                QThread::msleep(5);
            pulledMidCopy = stickIs(*m_root, false);
        }
        n = ::write(fd, half, sizeof half);
        ::close(fd);
    });
    // The feeder's every wait is bounded, so a failing check below still ends it.
    struct Joiner
    {
        std::thread &thread;
        ~Joiner() { thread.join(); }
    } joiner{feeder};
    BoxResponder boxes;
    boxes.enqueue(QStringLiteral("saveBtn"));
    child<QToolButton>(review, "btnExport")->click();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.count(), 2, kSimMs);
    QVERIFY2(pulledMidCopy, "the stick was not pulled while the export's part file was open");
    QCOMPARE(boxes.texts().last(), QStringLiteral("数据导出失败！"));
    QVERIFY(!QFileInfo::exists(m_stick.filePath(QStringLiteral("AppDatabase.db"))));
}

void TestSimAsShipped::printerKeepsEachJobInItsOwnFile()
{
    QVERIFY2(startSimulator(), m_sim->output().constData());
    const QString jobs = m_root->path(UsbPrinter::jobFolder());
    // A short job with bytes a text path would mangle, and one longer than the pipe holds.
    const char first[] = "\x1b" "E\r\n\x00\xff\x1a";
    const QByteArray pages[] = {QByteArray(first, sizeof first - 1), QByteArray(200000, 'Z')};
    for (int i = 0; i < 2; ++i) {
        QFile node(m_root->path(UsbPrinter::nodePath()));
        QVERIFY(node.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QCOMPARE(node.write(pages[i]), qint64(pages[i].size()));
        node.close();
        QTRY_COMPARE_WITH_TIMEOUT(filesIn(jobs).size(), i + 1, kSimMs);
    }
    const QStringList names = filesIn(jobs);
    for (int i = 0; i < 2; ++i) {
        QFile job(jobs + QLatin1Char('/') + names[i]);
        QVERIFY(job.open(QIODevice::ReadOnly));
        QCOMPARE(job.readAll(), pages[i]);
    }
}

void TestSimAsShipped::reportPageReachesThePrinter()
{
    QVERIFY2(startSimulator(), m_sim->output().constData());
    // The back-end clears its folder when it is made: the page comes after.
    UsbPrint *printer = UsbPrint::GetInstance(1);
    QImage page(64, 32, QImage::Format_RGB888);
    page.fill(Qt::white);
    page.setPixel(3, 5, qRgb(0, 0, 0));
    QVERIFY(page.save(m_root->path(QStringLiteral("/app/print/page0.bmp")), "BMP"));

    QCOMPARE(printer->startPrint(PrintDataBmpFiles, QStringList{QStringLiteral("/app/print/page0.bmp")}), 0);
    const QString jobs = m_root->path(UsbPrinter::jobFolder());
    QTRY_COMPARE_WITH_TIMEOUT(filesIn(jobs).size(), 1, kSimMs);
    QFile job(jobs + QLatin1Char('/') + filesIn(jobs).first());
    QVERIFY(job.open(QIODevice::ReadOnly));
    const QByteArray bytes = job.readAll();
    // A PCL raster page of the bitmap's size, one 8-byte row per line of it.
    QVERIFY(bytes.startsWith("\x1b" "E"));
    QVERIFY(bytes.endsWith("\x1b*rC\x1b" "E"));
    QVERIFY(bytes.contains("\x1b*r64S\x1b*r32T"));
    QCOMPARE(bytes.count("\x1b*b8W"), 32);
}

QTEST_MAIN(TestSimAsShipped)
#include "tst_simasshipped.moc"
