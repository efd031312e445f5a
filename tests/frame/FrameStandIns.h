#ifndef FRAMESTANDINS_H
#define FRAMESTANDINS_H

#include "frame/FrameWorkers.h"
#include "frame/IDialogWidget.h"
#include "frame/IFunWidget.h"

#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QThread>
#include <QVariant>

// Recording screens, dialogs and workers for the main window's tests.

using Event = QPair<int, QVariant>;

class RecScreen : public IFunWidget
{
    Q_OBJECT

public:
    RecScreen(int id, bool rebuilt);
    ~RecScreen() override;

    void initWidget() override { calls << QStringLiteral("init"); }
    QString getNameStr() override { return name; }
    void updateWidget(QVariant data) override { calls << QStringLiteral("update:") + data.toString(); }
    bool isQuit(bool back) override;
    void quit() override;
    void serialEventHandle(int id, QVariant data) override { events << Event(id, data); }
    void isDoneTask(bool done) override { calls << (done ? QStringLiteral("done") : QStringLiteral("undone")); }
    void httpRequestEvent(int id, QVariant data) override { httpEvents << Event(id, data); }

    // Lets the screen emit its signals from a test.
    void askScreen(int id, QVariant data = QVariant(-1)) { emit switchFunctionWidget(id, data); }
    void askDialog(int id, QVariant data = QVariant(-1)) { emit switchDialogWidget(id, data); }
    void command(int cmd, QVariant data = QVariant(-1)) { emit sendCmd(cmd, data); }

    int id;
    bool rebuilt;
    bool allowQuit = true;
    QString name = QStringLiteral("screen");
    QStringList calls;
    QList<Event> events;
    QList<Event> httpEvents;
};

class RecDialog : public IDialogWidget
{
    Q_OBJECT

public:
    RecDialog() = default;
    void updateDialog(QVariant data) override;
    void serialEventHandle(int id, QVariant data) override { events << Event(id, data); }
    int getBackType() override { return backType; }
    void answer(int type) { emit sendEvent(type); }
    void command(int cmd, QVariant data = QVariant(-1)) { emit sendCmd(cmd, data); }

    QVariant data;
    int backType = 0;
    int answerInUpdate = -1;   // >= 0: answers inside updateDialog
    QList<Event> events;
};

// Screens and dialogs by id, made on demand through the factories' test hooks.
class ScreenRegistry
{
public:
    ScreenRegistry();
    ~ScreenRegistry();

    RecScreen *screen(int id) const { return m_screens.value(id); }
    // Every dialog made so far, oldest first.
    QList<QPointer<RecDialog>> dialogs;
    int answerInUpdate = -1;

    static ScreenRegistry *current;
    QMap<int, RecScreen *> m_screens;
};

class RecSerialObject : public QObject
{
    Q_OBJECT
signals:
    void sendSerialEvent(int id, QVariant data);
};

class RecSerialLink : public SerialLinkPort
{
public:
    QObject *object() override { return &m_object; }
    void sendCtlCmd(int id, const QVariant &data) override;
    void sendTimingSequenc(int seq) override;
    int getTimeSequencTimes(int seq) override;

    QList<Event> commands() const;
    bool allInLinkThread() const;

    int times = 100;
    RecSerialObject m_object;

private:
    void record(int id, const QVariant &data);
    mutable QMutex m_mutex;
    QList<Event> m_commands;
    bool m_wrongThread = false;
};

class RecWorker : public QObject
{
    Q_OBJECT

public:
    QList<Event> calls() const;
    void emitPrinterEvent(int way) { QMetaObject::invokeMethod(this, [this, way] { emit sendPrinterEvent(way, 0); }); }
    void emitHttpEvent(int id, QVariant data) { emit signal_sendHttpEvent(id, data); }

signals:
    void sendnetEvent(int id, QVariant data);
    void signal_sendHttpEvent(int type, QVariant data);
    void sendPrinterEvent(int way, QVariant result);

public slots:
    void rebuildUdpSocket() { record(-1, QStringLiteral("rebind")); }
    void slot_sendHttpRequest(int type, QVariant data) { record(type, data); }
    void setPrinterType(int type) { record(-2, type); }
    void startPrint(int way, int type, QVariant data) { record(way, QVariantList{type, data}); }

private:
    void record(int id, const QVariant &data);
    mutable QMutex m_mutex;
    QList<Event> m_calls;
};

// All four workers, installed as the main window's makers for the fixture's life.
class WorkerSet
{
public:
    explicit WorkerSet(bool withSerial = true, bool withLan = true, bool withHttp = true, bool withPrint = true);
    ~WorkerSet();

    RecSerialLink *serial = nullptr;
    RecWorker *lan = nullptr;
    // The window deletes these two with itself.
    QPointer<RecWorker> http;
    QPointer<RecWorker> print;
};



#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "platform/Clock.h"

#include <memory>

class MainWindow;

// A main window on a fresh root with recording screens, dialogs and workers.
// Members end in reverse order: the window (and its threads) first.
class WindowFixture
{
public:
    explicit WindowFixture(bool withWorkers = true);
    ~WindowFixture();

    // Makes the window (after the test has prepared the root and settings).
    MainWindow *make();
    RecScreen *current() const;

    // Stands still unless advanced, so that settle waits cost nothing.
    ManualClock clock;
    TestRoot root;
    FakeCommandRunner runner;
    std::unique_ptr<WorkerSet> workers;
    ScreenRegistry screens;
    std::unique_ptr<MainWindow> window;
};
#endif
