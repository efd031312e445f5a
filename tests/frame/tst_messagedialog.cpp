/*
 * Tests MessageDialog and PromptDialog together with the ShieldWidget that dims the screen beneath
 * a box. A BoxResponder answers a modal box by pressing the named button, or by escaping when the
 * name is empty (as the rows named escape show), and records each box's title, text and buttons,
 * so exec() can run without a user. visibleShield() finds the shield among top-level windows,
 * letting each case check when the shield appears and when it is gone. Other cases cover box size
 * and placement, label alignment, which dimming method each platform gets, and following an X11
 * compositing manager as it starts and stops.
 */
#include "frame/MessageDialog.h"
#include "frame/PromptDialog.h"
#include "frame/ShieldWidget.h"

#include "BoxResponder.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#ifdef PCR_TEST_XCB
#include <QX11Info>
#include <xcb/xcb.h>
#endif

namespace {

// Returns the first visible ShieldWidget among the top-level windows, or null; a shield that still
// exists but is hidden does not count.
ShieldWidget *visibleShield()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *shield = qobject_cast<ShieldWidget *>(w); shield && shield->isVisible())
            return shield;
    }
    return nullptr;
}

} // namespace

class TstMessageDialog : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void styles_data();
    void styles();
    void titleAndShield_data();
    void titleAndShield();
    void alignmentIsAlwaysTopLeft();
    void labelSizeAndShieldPlacement();
    void shieldGoesWhenTheBoxCloses_data();
    void shieldGoesWhenTheBoxCloses();
    void shieldDimsTheScreenBeneath();
    void dimmingFollowsThePlatform_data();
    void dimmingFollowsThePlatform();
    void dimmingFollowsTheX11Compositor();
    void noneStyleIsShownAndClosedByCaller();
    void promptResults_data();
    void promptResults();
    void promptHeadingAndAlignment();
};

void TstMessageDialog::cleanup()
{
    // A failed check must not leave a box or shield behind for the next case.
    for (QWidget *w : QApplication::topLevelWidgets())
        delete w;
}

void TstMessageDialog::styles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("result");

    // Styles 2 and 7 both show all three buttons; style 0 shows save and cancel, and style 1 shows
    // only yes.
    const QStringList all{"saveBtn", "yesBtn", "cancelBtn"};
    // Save or yes gives 1 and cancel gives 0, whatever the style.
    QTest::newRow("0 yes") << 0 << "saveBtn" << QStringList{"saveBtn", "cancelBtn"} << 1;
    QTest::newRow("0 no") << 0 << "cancelBtn" << QStringList{"saveBtn", "cancelBtn"} << 0;
    QTest::newRow("1 confirm") << 1 << "yesBtn" << QStringList{"yesBtn"} << 1;
    QTest::newRow("2 yes") << 2 << "saveBtn" << all << 1;
    QTest::newRow("2 confirm") << 2 << "yesBtn" << all << 1;
    QTest::newRow("7 no") << 7 << "cancelBtn" << all << 0;
    // An empty answer escapes the box, which gives 0 like cancel.
    QTest::newRow("escape gives 0") << 0 << "" << QStringList{"saveBtn", "cancelBtn"} << 0;
}

void TstMessageDialog::styles()
{
    QFETCH(int, style);
    QFETCH(QString, answer);
    QFETCH(QStringList, buttons);
    QFETCH(int, result);

    BoxResponder responder(answer);
    QPointer<MessageDialog> box = new MessageDialog(QStringLiteral("是否删除?"), style, true, QString(), nullptr);
    QCOMPARE(box->exec(), result);
    // The box deletes itself once answered, so the QPointer is already null when exec() returns.
    QVERIFY(box.isNull());   // deleted itself
    // QTRY_VERIFY keeps processing events until the shield is gone or the timeout passes.
    QTRY_VERIFY(!visibleShield());

    QCOMPARE(responder.count(), 1);
    QCOMPARE(responder.boxes().at(0).buttons, buttons);
    QCOMPARE(responder.boxes().at(0).text, QStringLiteral("是否删除?"));
}

void TstMessageDialog::titleAndShield_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("shield");
    QTest::addColumn<QString>("shownTitle");

    // A null title shows the default title; a shield is made only when asked for.
    QTest::newRow("default title, shield") << QString() << true << QStringLiteral("提示");
    QTest::newRow("own title, no shield") << QStringLiteral("警告") << false << QStringLiteral("警告");
}

void TstMessageDialog::titleAndShield()
{
    QFETCH(QString, title);
    QFETCH(bool, shield);
    QFETCH(QString, shownTitle);

    auto *box = new MessageDialog(QStringLiteral("x"), 1, shield, title, nullptr);
    QCOMPARE(box->findChild<QLabel *>("titleLabel")->text(), shownTitle);
    QCOMPARE(visibleShield() != nullptr, shield);
    QCOMPARE(box->size(), QSize(480, 280));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // 240 and 140 are half the 480×280 box, so the box is centred: on a 1024×600 screen it sits at
    // (272, 160).
    QCOMPARE(box->pos(), QPoint(screen.width() / 2 - 240, screen.height() / 2 - 140));
    if (shield)
        QCOMPARE(visibleShield()->size(), QSize(1024, 600));
    delete box;
    QTRY_VERIFY(!visibleShield());
}

void TstMessageDialog::alignmentIsAlwaysTopLeft()
{
    auto *box = new MessageDialog(QStringLiteral("x"), 1, false, QString(), nullptr);
    auto *label = box->findChild<QLabel *>("msgLabel");
    // The label starts centred, and any alignment given to setMsgLabelAlignment, here AlignRight,
    // ends up as AlignLeft.
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    box->setMsgLabelAlignment(Qt::AlignRight);
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignLeft));
    delete box;
}

void TstMessageDialog::shieldGoesWhenTheBoxCloses_data()
{
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<QString>("how");

    // Five ways of ending crossed with the two box kinds give ten rows.
    for (const char *how : {"answered", "escape", "closed", "closed unshown", "hidden"}) {
        QTest::addRow("message, %s", how) << false << how;
        QTest::addRow("prompt, %s", how) << true << how;
    }
}

// Gone at once, before the event loop deletes the box: the next box's picture
// of the screen must not hold it.
void TstMessageDialog::shieldGoesWhenTheBoxCloses()
{
    QFETCH(bool, prompt);
    QFETCH(QString, how);

    // The cast gives both branches of the conditional the same type.
    QDialog *box = prompt ? static_cast<QDialog *>(new PromptDialog(QStringLiteral("x"), true, QString(), nullptr))
                          : new MessageDialog(QStringLiteral("x"), 0, true, QString(), nullptr);
    // A QPointer, so the final check can see the shield object itself deleted.
    QPointer<ShieldWidget> shield = visibleShield();
    QVERIFY(shield);
    if (how == QLatin1String("answered") || how == QLatin1String("escape")) {
        const bool answered = how == QLatin1String("answered");
        // A style 0 message box answers with saveBtn and a prompt with yesBtn; an empty name
        // escapes.
        BoxResponder responder(answered ? QString::fromLatin1(prompt ? "yesBtn" : "saveBtn") : QString());
        // Gone when the box ends, not only once exec() has deleted it.
        connect(box, &QDialog::finished, this, [&shield] { QVERIFY(!shield || !shield->isVisible()); });
        QCOMPARE(box->exec(), answered ? 1 : 0);
    } else {
        // "closed unshown" closes a box that was never shown; the shield must still go.
        if (how != QLatin1String("closed unshown")) {
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box));
        }
        if (how == QLatin1String("hidden"))
            box->hide();
        else
            box->close();
        QVERIFY(!shield || !shield->isVisible());
        // Only the hidden box is deleted here, since hide alone does not end it; a closed box
        // deletes itself.
        if (how == QLatin1String("hidden"))
            delete box;
    }
    QVERIFY(!visibleShield());
    // The shield is hidden at once but deleted later by the event loop, hence the polling check.
    QTRY_VERIFY(shield.isNull());
}

void TstMessageDialog::shieldDimsTheScreenBeneath()
{
    QWidget screen;
    screen.setWindowFlags(Qt::FramelessWindowHint);
    // Wherever the shield is centred on this screen, it lies over this window.
    screen.setGeometry(QGuiApplication::primaryScreen()->geometry().adjusted(-512, -300, 512, 300));
    QPalette white = screen.palette();
    white.setColor(QPalette::Window, Qt::white);
    screen.setPalette(white);
    screen.setAutoFillBackground(true);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    // Half of black over white, not black; and a box that follows a box at
    // once (a question, then its outcome; a working notice the caller closes,
    // then the outcome) does not dim the first one's shield.
    for (const char *step : {"first box", "box after an answered box", "box after a closed box"}) {
        // The step name tells what came before: the second step's box uses style 3 and is closed
        // by the caller, so the third box follows a closed box, while the first and third are
        // answered with yes.
        const bool closedByCaller = qstrcmp(step, "box after an answered box") == 0;
        auto *box = new MessageDialog(QStringLiteral("x"), closedByCaller ? 3 : 1, true, QString(), nullptr);
        ShieldWidget *shield = visibleShield();
        QVERIFY2(shield, step);
        const auto halfBlack = [](const QColor &c) {
            // Black at half opacity over white gives about 127 in each channel; 2 either way
            // allows for rounding.
            return qAbs(c.red() - 127) <= 2 && qAbs(c.green() - 127) <= 2 && qAbs(c.blue() - 127) <= 2;
        };
        // The shield's own rendering, read at (10, 10), whatever the display shows.
        const QColor seen = shield->grab().toImage().pixelColor(10, 10);
        QVERIFY2(halfBlack(seen), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(step), seen.name())));
        // What the display shows, where the program can read it back: on an X
        // server without a compositing manager a half-transparent window is black.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            QVERIFY(QTest::qWaitForWindowExposed(shield));
            QColor onScreen;
            // grabWindow(0, ...) reads one pixel of the root window at (10, 10); polled until the
            // display catches up with the new shield.
            QTRY_VERIFY2(halfBlack(onScreen = QGuiApplication::primaryScreen()->grabWindow(0, 10, 10, 1, 1)
                                                  .toImage()
                                                  .pixelColor(0, 0)),
                         qPrintable(QStringLiteral("%1, on the display: %2").arg(QLatin1String(step), onScreen.name())));
        }
        if (closedByCaller) {
            // As the export does: shown, painted, worked, closed, and the
            // outcome's box comes before the event loop deletes this one.
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box));
            box->close();
        } else {
            BoxResponder responder(QStringLiteral("yesBtn"));
            QCOMPARE(box->exec(), 1);
        }
    }
}

void TstMessageDialog::dimmingFollowsThePlatform_data()
{
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("compositorRuns");
    QTest::addColumn<bool>("windowOpacity");

    // Only an X display has windows drawn both ways: with a compositing
    // manager they have opacity, without one (a bare X server, Xvfb) not.
    QTest::newRow("X, compositor") << "xcb" << true << true;
    QTest::newRow("X, no compositor") << "xcb" << false << false;
    // Composed always, whatever the flag says.
    for (const char *platform : {"wayland", "wayland-egl", "windows", "cocoa"}) {
        QTest::addRow("%s", platform) << platform << true << true;
        QTest::addRow("%s, flag off", platform) << platform << false << true;
    }
    // Qt's frame-buffer platforms and the test ones never are.
    for (const char *platform : {"eglfs", "linuxfb", "vnc", "offscreen", "minimal"}) {
        QTest::addRow("%s", platform) << platform << false << false;
        QTest::addRow("%s, flag on", platform) << platform << true << false;
    }
}

void TstMessageDialog::dimmingFollowsThePlatform()
{
    QFETCH(QString, platform);
    QFETCH(bool, compositorRuns);
    QFETCH(bool, windowOpacity);
    // dimmingFor depends only on the platform name and the compositor flag, so every platform can
    // be checked without running on it.
    QCOMPARE(ShieldWidget::dimmingFor(platform, compositorRuns),
             windowOpacity ? ShieldWidget::Dimming::WindowOpacity : ShieldWidget::Dimming::PictureBeneath);
}

void TstMessageDialog::dimmingFollowsTheX11Compositor()
{
#ifdef PCR_TEST_XCB
    if (!QX11Info::isPlatformX11())
        QSKIP("not on an X display");
    // The program's own X server (Xvfb) starts without a compositing manager.
    if (QX11Info::isCompositingManagerRunning())
        QSKIP("a compositing manager runs on this display");
    // With no compositing manager on the display, the shield must paint the picture beneath.
    QCOMPARE(ShieldWidget::currentDimming(), ShieldWidget::Dimming::PictureBeneath);

    // One comes: it owns the selection _NET_WM_CM_S<screen> while it runs.
    xcb_connection_t *c = QX11Info::connection();
    // The selection name ends with the application's screen number, so screen 0 gives
    // _NET_WM_CM_S0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(QX11Info::appScreen());
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, quint16(name.size()), name.constData()), nullptr);
    QVERIFY(atom);
    const xcb_atom_t selection = atom->atom;
    free(atom);
    // A 1×1 input-only window under the root serves as the selection owner, making the display
    // look as if a compositing manager had started.
    const xcb_window_t owner = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, owner, xcb_window_t(QX11Info::appRootWindow()), 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(c, owner, selection, XCB_CURRENT_TIME);
    // Sends the queued requests to the server; nothing changes on the display until they are
    // flushed.
    xcb_flush(c);
    // Polled, since the change reaches the program only after the server has handled the requests.
    QTRY_COMPARE(ShieldWidget::currentDimming(), ShieldWidget::Dimming::WindowOpacity);

    // And goes.
    xcb_destroy_window(c, owner);
    xcb_flush(c);
    QTRY_COMPARE(ShieldWidget::currentDimming(), ShieldWidget::Dimming::PictureBeneath);
#else
    QSKIP("built without Qt's X11 extras");
#endif
}

void TstMessageDialog::labelSizeAndShieldPlacement()
{
    auto *box = new MessageDialog(QStringLiteral("x"), 1, false, QString(), nullptr);
    auto *area = box->findChild<QScrollArea *>("msgScrollArea");
    // The area starts with no vertical scroll bar; setMsgLabelSize sizes the label exactly and
    // switches the bar to as-needed.
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    box->setMsgLabelSize(QSize(421, 600));
    QCOMPARE(box->findChild<QLabel *>("msgLabel")->size(), QSize(421, 600));
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    box->showShieldWidget(0, 10, 100, 100);   // any argument 0 or below: nothing
    QVERIFY(!visibleShield());
    box->showShieldWidget(5, 10, 100, 120);
    QVERIFY(visibleShield());
    // The geometry is exactly the x, y, width and height passed in.
    QCOMPARE(visibleShield()->geometry(), QRect(5, 10, 100, 120));
    delete box;
    QTRY_VERIFY(!visibleShield());
}

void TstMessageDialog::noneStyleIsShownAndClosedByCaller()
{
    QPointer<MessageDialog> box = new MessageDialog(QStringLiteral("正在导出数据中..."), 3, true, QString(), nullptr);
    box->show();
    // Style 3 has three buttons, all hidden, so the box can only be closed by its caller.
    QVERIFY(box->findChildren<QToolButton *>().size() == 3);
    for (QToolButton *b : box->findChildren<QToolButton *>())
        QVERIFY(!b->isVisible());
    box->close();
    // A closed box is deleted by the event loop, so both the box and its shield are polled for.
    QTRY_VERIFY(box.isNull());
    QTRY_VERIFY(!visibleShield());
}

void TstMessageDialog::promptResults_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("confirm") << "yesBtn" << 1;
    QTest::newRow("cancel") << "cancelBtn" << 0;
    QTest::newRow("escape") << "" << 0;
}

void TstMessageDialog::promptResults()
{
    QFETCH(QString, answer);
    QFETCH(int, result);

    BoxResponder responder(answer);
    // A two-line message with its own title, shown over a shield.
    QPointer<PromptDialog> box = new PromptDialog(QStringLiteral("1.\n2."), true, QStringLiteral("系统更新"), nullptr);
    QCOMPARE(box->exec(), result);
    QVERIFY(box.isNull());
    QCOMPARE(responder.boxes().at(0).title, QStringLiteral("系统更新"));
    // A prompt always offers yes and cancel.
    QCOMPARE(responder.boxes().at(0).buttons, (QStringList{"yesBtn", "cancelBtn"}));
    QTRY_VERIFY(!visibleShield());
}

void TstMessageDialog::promptHeadingAndAlignment()
{
    auto *box = new PromptDialog(QStringLiteral("a\nb"), false, QString(), nullptr);
    QVERIFY(!visibleShield());
    // With a null title the heading label stays empty, and no shield is made when none is asked
    // for.
    QVERIFY(box->findChild<QLabel *>("promptLabel")->text().isEmpty());
    auto *msg = box->findChild<QLabel *>("msgLabel");
    QCOMPARE(box->width(), 480);
    box->setInfoLabelAlignment(Qt::AlignCenter);
    // As with MessageDialog, any alignment asked for ends up as AlignLeft.
    QCOMPARE(msg->alignment(), Qt::Alignment(Qt::AlignLeft));
    delete box;
}

QTEST_MAIN(TstMessageDialog)
#include "tst_messagedialog.moc"
