/*
 * Tests PrintFactory, which picks a print back end by printer type and runs jobs on its own
 * thread. PrintThreadFixture moves a factory onto a QThread, sends setPrinterType and startPrint
 * as queued calls, and records each sendPrinterEvent on the GUI thread as a (way, result) pair.
 * printer() blocks until every call queued before it has run, so it shows the effect of earlier
 * type changes. Each test starts with a new TestRoot, a FakeCommandRunner and reset UsbPrint and
 * InlayPrint singletons.
 */
#include "FakeCommandRunner.h"
#include "TestRoot.h"

#include "frame/FrameWorkers.h"
#include "frame/MessageHandler.h"
#include "print/InlayPrint.h"
#include "print/PrintFactory.h"
#include "print/UsbPrint.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>
#include <QtTest>

using Event = QPair<int, int>;  // way, job result

// The print thread as the main window sets it up, with the answers recorded
// on the test's (GUI) thread.
class PrintThreadFixture : public QObject
{
    Q_OBJECT

public:
    PrintThreadFixture()
    {
        factory = new PrintFactory;
        // The fixture lives on the GUI thread, so after moveToThread the events arrive queued and
        // printEvent runs on the GUI thread.
        connect(factory, SIGNAL(sendPrinterEvent(int, QVariant)), this, SLOT(printEvent(int, QVariant)));
        factory->moveToThread(&thread);
        thread.start(QThread::InheritPriority);
    }
    ~PrintThreadFixture() override
    {
        // The thread is stopped and joined before the factory is deleted, so the factory is never
        // destroyed while its thread can still run it.
        thread.quit();
        thread.wait();
        delete factory;
    }

    void setPrinterType(int type)
    {
        QMetaObject::invokeMethod(factory, "setPrinterType", Qt::QueuedConnection, Q_ARG(int, type));
    }
    void startPrint(int way, const QVariant &data)
    {
        // The middle argument is always 0 here; only the way and the data vary.
        QMetaObject::invokeMethod(factory, "startPrint", Qt::QueuedConnection, Q_ARG(int, way), Q_ARG(int, 0),
                                  Q_ARG(QVariant, data));
    }
    // The current back-end, read on the print thread once what was sent before is done.
    IPrint *printer()
    {
        IPrint *current = nullptr;
        // A blocking queued call runs after everything queued before it on the print thread, so it
        // reads the back end chosen by earlier calls. It would deadlock if made from the print
        // thread itself.
        QMetaObject::invokeMethod(factory, [&] { current = factory->printer(); }, Qt::BlockingQueuedConnection);
        return current;
    }

    QThread thread;
    PrintFactory *factory;
    QList<Event> events;
    bool answeredOnOtherThread = false;

public slots:
    void printEvent(int id, QVariant data)
    {
        // This flag stays false only if every event is handled on the GUI thread.
        answeredOnOtherThread |= QThread::currentThread() != qApp->thread();
        events << Event(id, data.toInt());
    }
};

class TstPrintFactory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void startsWithTheUsbPrinterMadeOnTheGuiThread();
    void printerTypeSelectsTheBackEnd_data();
    void printerTypeSelectsTheBackEnd();
    void usbTypesShareOneBackEnd();
    void jobsAreAnsweredInOrderWithTheirWay();
    void frameMakesTheDispatcher();

private:
    QString makePage(const QString &name);

    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
};

void TstPrintFactory::initTestCase()
{
    installDebugMessageHandler();
}

void TstPrintFactory::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    QVERIFY(QDir().mkpath(m_root->path("/app/print")));
    UsbPrint::resetForTest();
    InlayPrint::resetForTest();
}

void TstPrintFactory::cleanup()
{
    UsbPrint::resetForTest();
    InlayPrint::resetForTest();
    m_runner.reset();
    m_root.reset();
}

QString TstPrintFactory::makePage(const QString &name)
{
    const QString path = m_root->path("/app/print/" + name);
    QImage page(16, 16, QImage::Format_RGB32);
    page.fill(Qt::white);
    page.save(path, "BMP");
    return path;
}

void TstPrintFactory::startsWithTheUsbPrinterMadeOnTheGuiThread()
{
    PrintThreadFixture print;
    // Asking for the USB back end in mode 1 returns the same object the factory starts with, and
    // that object belongs to the GUI thread.
    UsbPrint *usb = UsbPrint::GetInstance(1);
    QCOMPARE(print.printer(), static_cast<IPrint *>(usb));
    QCOMPARE(usb->printMode(), 1);
    QCOMPARE(usb->thread(), qApp->thread());
    QVERIFY(m_root->debugLogContains("type = External"));
}

void TstPrintFactory::printerTypeSelectsTheBackEnd_data()
{
    QTest::addColumn<int>("type");
    // Types 0, 1 and 2 pick their own back ends; any other value, negative included, falls back to
    // the built-in printer.
    QTest::addColumn<int>("usbMode");   // 0: the built-in printer
    QTest::addColumn<QString>("logLine");
    QTest::newRow("built-in") << 0 << 0 << "type = Internal";
    QTest::newRow("USB printer") << 1 << 1 << "type = External";
    QTest::newRow("PCL printer") << 2 << 2 << "type = PCLPrinter";
    QTest::newRow("unknown 3") << 3 << 0 << "type = Internal";
    QTest::newRow("unknown -1") << -1 << 0 << "type = Internal";
}

void TstPrintFactory::printerTypeSelectsTheBackEnd()
{
    QFETCH(int, type);
    QFETCH(int, usbMode);
    QFETCH(QString, logLine);

    PrintThreadFixture print;
    print.setPrinterType(type);
    IPrint *current = print.printer();
    if (usbMode == 0) {
        QCOMPARE(current, static_cast<IPrint *>(InlayPrint::GetInstance()));
        // The built-in printer is made where it is used.
        QCOMPARE(current->thread(), &print.thread);
    } else {
        QCOMPARE(current, static_cast<IPrint *>(UsbPrint::GetInstance(usbMode)));
        QCOMPARE(UsbPrint::GetInstance(usbMode)->printMode(), usbMode);
    }
    QVERIFY(m_root->debugLogContains(logLine));
}

void TstPrintFactory::usbTypesShareOneBackEnd()
{
    PrintThreadFixture print;
    IPrint *first = print.printer();
    print.setPrinterType(2);
    // Moving between types 2 and 1 keeps the same UsbPrint object and changes only its printMode.
    QCOMPARE(print.printer(), first);
    QCOMPARE(static_cast<UsbPrint *>(first)->printMode(), 2);
    print.setPrinterType(1);
    QCOMPARE(print.printer(), first);
    QCOMPARE(static_cast<UsbPrint *>(first)->printMode(), 1);
}

void TstPrintFactory::jobsAreAnsweredInOrderWithTheirWay()
{
    // An empty /dev/lp0 is created under the root before the jobs run.
    QVERIFY(m_root->writeFile("/dev/lp0", QByteArray()));
    PrintThreadFixture print;
    // Both back-ends exist before the pages are saved (making one clears the folder).
    print.setPrinterType(0);
    print.printer();
    // A type change sent before the jobs applies to them; one sent between
    // jobs applies from the next job on.
    print.setPrinterType(2);
    const QString first = makePage("Sample1.bmp");
    const QString second = makePage("Sample2.bmp");
    print.startPrint(0, QStringList{first});
    print.startPrint(1, QStringList{m_root->path("/app/print/Missing.bmp")});
    print.setPrinterType(0);
    print.startPrint(0, second);  // no serial port: the built-in printer fails

    // The first job goes through the type-2 back end and succeeds. The second names a missing file
    // and fails. The third runs on the built-in printer after the switch to type 0 and fails.
    // Events keep this order because the factory handles calls one at a time on its thread.
    QTRY_COMPARE(print.events, (QList<Event>{{0, 0}, {1, -1}, {0, -1}}));
    QVERIFY(print.answeredOnOtherThread == false);
    // Only the first job reaches the image conversion command, so its filter runs exactly once.
    QCOMPARE(m_runner->count("/usr/lib/cups/filter/imagetops"), 1);
    QVERIFY(!QFile::exists(first));
    QVERIFY(QFile::exists(second));
    QVERIFY(m_root->debugLogContains("Sprt_serial_open() fail!"));
}

void TstPrintFactory::frameMakesTheDispatcher()
{
    // The frame's factory function must produce a PrintFactory, which the caller then owns.
    std::unique_ptr<QObject> dispatcher(FrameWorkers::makePrintDispatcher());
    QVERIFY(qobject_cast<PrintFactory *>(dispatcher.get()));
}

QTEST_MAIN(TstPrintFactory)
#include "tst_printfactory.moc"
