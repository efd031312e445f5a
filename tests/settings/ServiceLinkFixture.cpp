/*
 * Connects a real MainWindow and serial link to the simulated lower board over a pseudo-terminal.
 * Bytes the link writes arrive on the pty, are recorded, and are passed to the board, and any
 * answer or unsolicited frame goes back over the pty. The frame workers are swapped through
 * setMakersForTest so the window uses this fixture's link. If the pty cannot open, the constructor
 * stops early and isValid stays false; the destructor undoes the global state, ending the serial
 * port process before the window goes.
 */
#include "ServiceLinkFixture.h"

#include "RealSerialLink.h"

#include "frame/Beep.h"
#include "frame/MainWindow.h"
#include "frame/TimePoint.h"
#include "keyboard/frmInput2019.h"
#include "serialPortProc/SerialPortProc.h"
#include "services/SystemConfig.h"
#include "sim/BoardLinkCodec.h"

#include <QDir>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

namespace {

// The board's temperature source returns 25.0 for any index.
double roomTemperature(int)
{
    return 25.0;
}

} // namespace

ServiceLinkFixture::ServiceLinkFixture()
    : board(roomTemperature)
    , boxes(new BoxResponder)
    , m_link(new RealSerialLink)
{
    SystemConfig::resetForTest();
    Beep::resetForTest();
    TimePoint::resetForTest();
    QString error;
    // The pty appears at /dev/ttymxc1 inside the test root.
    if (!pty.open(root.path(QStringLiteral("/dev/ttymxc1")), &error)) {
        qWarning() << error;
        return;
    }
    // Every byte sent to the board is appended to m_toBoard in arrival order for payloadsTo to
    // parse later; an empty answer means the board stays silent.
    QObject::connect(&pty, &PtyPort::received, &board, [this](const QByteArray &bytes) {
        m_toBoard += bytes;
        const QByteArray answer = board.receive(bytes);
        if (!answer.isEmpty())
            pty.write(answer);
    });
    QObject::connect(&board, &LowerBoard::unsolicited, &pty, &PtyPort::write);

    FrameWorkers::Makers makers;
    makers.active = true;
    // The window's frame workers get the fixture's link, which m_link keeps owning.
    makers.serialLink = [this] { return m_link.get(); };
    FrameWorkers::setMakersForTest(makers);
    window.reset(new MainWindow);
    window->setStyle(); // the application's look, for the screenshots
    // The link's thread is up before anything goes to it or ends it.
    QMetaObject::invokeMethod(m_link->object(), [] {}, Qt::BlockingQueuedConnection);
    m_valid = true;
}

ServiceLinkFixture::~ServiceLinkFixture()
{
    // The link goes while its thread still runs, so that its timers go with it.
    SerialPortProc::resetForTest();
    if (window)
        qApp->removeEventFilter(window.get());
    window.reset();
    FrameWorkers::setMakersForTest(FrameWorkers::Makers());
    boxes.reset();
    frmInput2019::resetForTest();
    Beep::resetForTest();
    TimePoint::resetForTest();
    SystemConfig::resetForTest();
    // The cursor and the style sheet apply to the whole application, so both are restored for the
    // next test.
    QGuiApplication::restoreOverrideCursor();
    qApp->setStyleSheet(QString());
}

bool ServiceLinkFixture::open(int id)
{
    window->switchFunctionWidgetSlot(id, QVariant(-1));
    // Succeeds only if the window then shows the requested id; -1 is the switch data.
    return window->currentWidgetId() == id;
}

QList<QByteArray> ServiceLinkFixture::payloadsTo(quint8 command)
{
    // A copy is parsed, so m_toBoard keeps every byte and each call sees all frames since the
    // fixture started.
    QByteArray bytes = m_toBoard;
    QList<QByteArray> payloads;
    for (const QByteArray &frame : BoardLinkCodec::take(&bytes, BoardLinkCodec::kToBoard)) {
        if (BoardLinkCodec::command(frame) == command)
            payloads << BoardLinkCodec::payload(frame);
    }
    return payloads;
}

void ServiceLinkFixture::boardSends(quint8 type, quint8 command, const QByteArray &payload)
{
    QByteArray bytes = BoardLinkCodec::build(BoardLinkCodec::kFromBoard, type, 0x40, command, payload);
    // The link takes a frame without payload only once a further byte follows.
    if (payload.isEmpty())
        bytes.append('\0');
    pty.write(bytes);
}

void ServiceLinkFixture::answerBy(quint8 command)
{
    // The rule keeps the board from ever answering this command, and answerWith supplies the
    // result in its place.
    LowerBoard::Rule never;
    never.never = true;
    board.setRule(command, never);
}

bool ServiceLinkFixture::answerWith(quint8 command, const QByteArray &payload)
{
    // Waits up to 10 s for a frame with this command to reach the board, so the result can never
    // come before its request; on timeout nothing is sent.
    if (!QTest::qWaitFor([&] { return !payloadsTo(command).isEmpty(); }, 10000))
        return false;
    boardSends(BoardLinkCodec::Result, command, payload);
    return true;
}

bool ServiceLinkFixture::backShown() const
{
    // isHidden is true only after an explicit hide, so this reads true even while the window
    // itself is not shown.
    return !window->findChild<QToolButton *>(QStringLiteral("backBtn"))->isHidden();
}

bool ServiceLinkFixture::homeEnabled() const
{
    return window->findChild<QToolButton *>(QStringLiteral("homeBtn"))->isEnabled();
}

QString ServiceLinkFixture::text(QWidget *screen, const char *name)
{
    const QString objectName = QLatin1String(name);
    // Labels are looked up before line edits; a name matching neither yields "<no name>", which
    // then shows in the failing comparison.
    if (auto *label = screen->findChild<QLabel *>(objectName))
        return label->text();
    if (auto *edit = screen->findChild<QLineEdit *>(objectName))
        return edit->text();
    return QStringLiteral("<no %1>").arg(objectName);
}

bool ServiceLinkFixture::screenshot(QWidget *screen, const QString &name)
{
    // Falls back to the system temp folder when PCR_TEST_BINARY_DIR is not set; the mkpath result
    // is not checked, so a failed folder shows up as a failed save.
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return screen->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
