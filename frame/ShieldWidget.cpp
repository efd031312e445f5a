#include "frame/ShieldWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>

#ifdef PCR_HAVE_X11EXTRAS
#include <QX11Info>
#endif

namespace {
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 600;
constexpr qreal kOpacity = 0.5;

// Whether a compositing manager draws the windows of the X display now.
bool x11CompositorRuns()
{
#ifdef PCR_HAVE_X11EXTRAS
    return QX11Info::isPlatformX11() && QX11Info::isCompositingManagerRunning();
#else
    // Built without Qt's X11 extras nothing tells: window opacity, as on a
    // desktop, which has one.
    return true;
#endif
}
} // namespace

ShieldWidget::Dimming ShieldWidget::dimmingFor(const QString &platform, bool compositorRuns)
{
    // Qt's own frame-buffer platforms (the instrument's screen, VNC on a PC)
    // draw top-level windows without their opacity, and so does an X server
    // with no compositing manager (a bare or a virtual one): a
    // half-transparent layer would be plain black there.
    if (platform == QLatin1String("xcb"))
        return compositorRuns ? Dimming::WindowOpacity : Dimming::PictureBeneath;
    if (platform.startsWith(QLatin1String("wayland")) || platform == QLatin1String("windows")
        || platform == QLatin1String("cocoa"))
        return Dimming::WindowOpacity;
    return Dimming::PictureBeneath;
}

ShieldWidget::Dimming ShieldWidget::currentDimming()
{
    const QString platform = QGuiApplication::platformName();
    return dimmingFor(platform, platform == QLatin1String("xcb") && x11CompositorRuns());
}

ShieldWidget::ShieldWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ShieldWidget"));
    setWindowTitle(QStringLiteral("Form"));
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    resize(kScreenWidth, kScreenHeight);
    setWindowOpacity(kOpacity);

    QPalette pal = palette();
    const QBrush black(QColor(0, 0, 0, 255), Qt::SolidPattern);
    pal.setBrush(QPalette::Active, QPalette::Window, black);
    pal.setBrush(QPalette::Inactive, QPalette::Window, black);
    pal.setBrush(QPalette::Disabled, QPalette::Window, black);
    setPalette(pal);
    setAutoFillBackground(true);
}

ShieldWidget::~ShieldWidget() = default;

void ShieldWidget::setVisible(bool visible)
{
    // Without opacity the shield shows the screen as it was, dimmed by the
    // same half of black; the picture is taken before the shield is up.
    if (visible && !isVisible()) {
        m_beneath = QPixmap();
        if (currentDimming() == Dimming::PictureBeneath)
            m_beneath = pictureBeneath();
    }
    QWidget::setVisible(visible);
}

void ShieldWidget::closeWith(QWidget *box)
{
    m_box = box;
    box->installEventFilter(this);
}

bool ShieldWidget::eventFilter(QObject *watched, QEvent *event)
{
    // A box that is closed while shown is hidden first; one closed before it
    // was ever shown only gets the close.
    if (watched == m_box && !event->spontaneous()
        && (event->type() == QEvent::Hide || (event->type() == QEvent::Close && !m_box->isVisible())))
        close();
    return QWidget::eventFilter(watched, event);
}

QPixmap ShieldWidget::pictureBeneath()
{
    // The screen's picture is put together later from its windows: bring it
    // up to date first, or it still shows a box's shield just closed, or not
    // yet a window just shown. Twice: repainted windows ask for the screen's
    // own repaint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // An X server keeps what a window just closed showed until the windows
    // beneath repaint when it tells them: have them repaint now, so their
    // pictures reach it after the closing and before the screen is read.
    // Every widget of them, not the window alone: a window's repaint leaves
    // some children (a table's heading) as they were on the display.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window == this || !window->isVisible())
                continue;
            window->update();
            for (QWidget *child : window->findChildren<QWidget *>()) {
                if (child->isVisible())
                    child->update();
            }
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->grabWindow(0, x(), y(), width(), height()) : QPixmap();
}

void ShieldWidget::paintEvent(QPaintEvent *event)
{
    if (m_beneath.isNull()) {
        QWidget::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_beneath);
    painter.fillRect(rect(), QColor(0, 0, 0, qRound(kOpacity * 255)));
}
