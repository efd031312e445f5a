#include "FrameStandIns.h"

#include "frame/DialogWidgetFactory.h"
#include "frame/FunWidgetFactory.h"
#include "frame/Beep.h"
#include "frame/MainWindow.h"
#include "frame/TimePoint.h"
#include "keyboard/frmInput2019.h"
#include "services/SystemConfig.h"

#include <QGuiApplication>

#include <QMutexLocker>

namespace {
// Screens with these ids are deleted when they quit, so asking for one again builds a fresh
// object; all other screens are only hidden.
const int kRebuiltIds[] = {8, 9, 11, 13, 15, 17, 20, 24, 26, 27, 28};
}

ScreenRegistry *ScreenRegistry::current = nullptr;

RecScreen::RecScreen(int id_, bool rebuilt_)
    : id(id_)
    , rebuilt(rebuilt_)
{
    setObjectName(QStringLiteral("RecScreen%1").arg(id));
    resize(1024, 480);
}

RecScreen::~RecScreen()
{
    // Only drops the map entry if it still points here, so a newer screen stored under the same id
    // is left in place.
    if (ScreenRegistry::current && ScreenRegistry::current->m_screens.value(id) == this)
        ScreenRegistry::current->m_screens.remove(id);
}

bool RecScreen::isQuit(bool back)
{
    calls << (back ? QStringLiteral("isQuit:back") : QStringLiteral("isQuit"));
    return allowQuit;
}

void RecScreen::quit()
{
    calls << QStringLiteral("quit");
    // The entry is removed before the screen goes, so the provider builds a new one on the next
    // request.
    if (rebuilt) {
        RecScreen *self = this;
        if (ScreenRegistry::current)
            ScreenRegistry::current->m_screens.remove(id);
        deleteOnQuit(self);
    } else {
        hide();
    }
}

void RecDialog::updateDialog(QVariant d)
{
    data = d;
    // A value of 0 or more makes the dialog answer from inside the update call; -1 keeps it
    // silent.
    if (answerInUpdate >= 0)
        emit sendEvent(answerInUpdate);
}

ScreenRegistry::ScreenRegistry()
{
    current = this;
    FunWidgetFactory::setProviderForTest([this](int id) -> IFunWidget * {
        // Accepts ids 0 to 30 except 29; any other id gets nullptr, as a missing screen would.
        if (id < 0 || id > 30 || id == 29)
            return nullptr;
        if (!m_screens.contains(id)) {
            const bool rebuilt = std::find(std::begin(kRebuiltIds), std::end(kRebuiltIds), id) != std::end(kRebuiltIds);
            m_screens.insert(id, new RecScreen(id, rebuilt));
        }
        return m_screens.value(id);
    });
    DialogWidgetFactory::setProviderForTest([this](int id) -> IDialogWidget * {
        if (id < 0 || id > 7)
            return nullptr;
        auto *dialog = new RecDialog;
        // Copied when the dialog is made, so changing the registry's value affects only dialogs
        // made afterwards.
        dialog->answerInUpdate = answerInUpdate;
        dialogs << dialog;
        return dialog;
    });
}

ScreenRegistry::~ScreenRegistry()
{
    FunWidgetFactory::setProviderForTest({});
    DialogWidgetFactory::setProviderForTest({});
    const QList<RecScreen *> screens = m_screens.values();
    // Cleared before deleting, so the screens' destructors leave the map alone.
    current = nullptr;
    qDeleteAll(screens);
    // A dialog that is already gone gives a null pointer here, and deleting null does nothing.
    for (const QPointer<RecDialog> &dialog : dialogs)
        delete dialog.data();
}

void RecSerialLink::record(int id, const QVariant &data)
{
    QMutexLocker lock(&m_mutex);
    // The flag stays set once any call arrives off the link object's thread, so `allInLinkThread`
    // keeps reporting it.
    if (QThread::currentThread() != m_object.thread())
        m_wrongThread = true;
    m_commands << Event(id, data);
}

void RecSerialLink::sendCtlCmd(int id, const QVariant &data)
{
    record(id, data);
}

void RecSerialLink::sendTimingSequenc(int seq)
{
    // Timing sequences are recorded under 1000 plus their number, so sequence 3 appears as id
    // 1003.
    record(1000 + seq, QStringLiteral("timing"));
}

int RecSerialLink::getTimeSequencTimes(int seq)
{
    Q_UNUSED(seq)
    return times;
}

QList<Event> RecSerialLink::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

bool RecSerialLink::allInLinkThread() const
{
    QMutexLocker lock(&m_mutex);
    return !m_wrongThread;
}

void RecWorker::record(int id, const QVariant &data)
{
    QMutexLocker lock(&m_mutex);
    m_calls << Event(id, data);
}

QList<Event> RecWorker::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

WorkerSet::WorkerSet(bool withSerial, bool withLan, bool withHttp, bool withPrint)
{
    FrameWorkers::Makers makers;
    makers.active = true;
    if (withSerial) {
        serial = new RecSerialLink;
        makers.serialLink = [this] { return serial; };
    }
    if (withLan) {
        lan = new RecWorker;
        makers.lanLink = [this] { return lan; };
    }
    if (withHttp) {
        http = new RecWorker;
        // Handed over through `data()` because the window deletes this worker itself; the QPointer
        // then reads null.
        makers.httpClient = [this] { return http.data(); };
    }
    if (withPrint) {
        print = new RecWorker;
        makers.printDispatcher = [this] { return print.data(); };
    }
    FrameWorkers::setMakersForTest(makers);
}

WorkerSet::~WorkerSet()
{
    // The makers are cleared first, so no window built later can pick up workers that are about to
    // be deleted.
    FrameWorkers::setMakersForTest(FrameWorkers::Makers());
    // The window has ended the threads; their objects can go from here.
    delete serial;
    delete lan;
    delete http.data();
    delete print.data();
}

WindowFixture::WindowFixture(bool withWorkers)
    : workers(withWorkers ? new WorkerSet : new WorkerSet(false, false, false, false))
{
    Clock::setSource(&clock);
    SystemConfig::resetForTest();
    Beep::resetForTest();
    TimePoint::resetForTest();
}

WindowFixture::~WindowFixture()
{
    // The filter is removed before the window is destroyed, so the application never holds a
    // filter pointing at a deleted window.
    if (window)
        qApp->removeEventFilter(window.get());
    window.reset();
    frmInput2019::resetForTest();
    Beep::resetForTest();
    SystemConfig::resetForTest();
    QGuiApplication::restoreOverrideCursor();
    Clock::setSource(nullptr);
}

MainWindow *WindowFixture::make()
{
    window.reset(new MainWindow);
    return window.get();
}

RecScreen *WindowFixture::current() const
{
    // The map is ordered by id, so if several screens qualify, the lowest id is returned.
    for (RecScreen *screen : screens.m_screens) {
        if (screen->parent() == window.get() && !screen->isHidden())
            return screen;
    }
    return nullptr;
}
