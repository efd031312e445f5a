#ifndef SERVICELINKFIXTURE_H
#define SERVICELINKFIXTURE_H

#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "frame/FrameWorkers.h"
#include "sim/LowerBoard.h"
#include "sim/PtyPort.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class MainWindow;
class QLabel;

// The main window with its real command router and serial link, talking
// over a pseudo-terminal to the simulator's lower board, which runs in the
// test's own thread and can be scripted per command.
class ServiceLinkFixture
{
public:
    ServiceLinkFixture();
    ~ServiceLinkFixture();
    ServiceLinkFixture(const ServiceLinkFixture &) = delete;
    ServiceLinkFixture &operator=(const ServiceLinkFixture &) = delete;

    bool isValid() const { return m_valid; }
    // Shows screen `id` through the main window, as a switch would.
    bool open(int id);

    // Payloads of the control frames the board took with `command`, oldest first.
    QList<QByteArray> payloadsTo(quint8 command);
    // A frame from the board that nobody asked for.
    void boardSends(quint8 type, quint8 command, const QByteArray &payload);
    // Leaves `command` unanswered by the board and, once it has come, sends
    // this result in its place (for frames the board would not make).
    void answerBy(quint8 command);
    bool answerWith(quint8 command, const QByteArray &payload);

    bool backShown() const;
    bool homeEnabled() const;

    static QString text(QWidget *screen, const char *name);
    // Writes the screen's picture to the build's screenshot folder.
    static bool screenshot(QWidget *screen, const QString &name);

    TestRoot root;
    FakeCommandRunner runner;
    LowerBoard board;
    PtyPort pty;
    std::unique_ptr<BoxResponder> boxes;
    std::unique_ptr<MainWindow> window;

private:
    QByteArray m_toBoard;
    std::unique_ptr<SerialLinkPort> m_link;
    bool m_valid = false;
};

#endif
