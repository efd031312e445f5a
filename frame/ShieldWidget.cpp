#include "frame/ShieldWidget.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace {
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 600;
constexpr qreal kOpacity = 0.5;

// Qt's own frame-buffer platforms (the instrument's screen, VNC on a PC) draw
// top-level windows without their opacity: a half-transparent layer would be
// plain black there.
bool windowsHaveOpacity()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"))
           || platform == QLatin1String("windows") || platform == QLatin1String("cocoa");
}
} // namespace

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
    if (visible && !isVisible() && !windowsHaveOpacity()) {
        m_beneath = QPixmap();
        // The screen's picture is put together later from its windows: bring
        // it up to date first, or it still shows a box's shield just closed,
        // or not yet a window just shown. Twice: repainted windows ask for
        // the screen's own repaint.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        if (QScreen *screen = QGuiApplication::primaryScreen())
            m_beneath = screen->grabWindow(0, x(), y(), width(), height());
    }
    QWidget::setVisible(visible);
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
