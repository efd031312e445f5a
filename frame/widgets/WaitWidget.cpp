/*
 * Keeps one shared wait overlay, made on the first GetInstance call and forgotten again by quit or
 * by its destructor. setWaitInfo stores the text and the countdown; run then builds the picture
 * animation and the countdown timer, fills the info label and starts the animation. The animation
 * drives the pixmap property, whose setter loads one of eight resource pictures. The timer calls
 * timerHandle, which hides the overlay and emits waitDone once the countdown reaches zero.
 */
#include "frame/widgets/WaitWidget.h"

#include "platform/Clock.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QTime>
#include <QTimer>

namespace {
const QSize kFormSize(493, 353);
const QRect kImageGeometry(20, 5, 160, 160);
const QRect kInfoGeometry(10, 175, 180, 40);
const QRect kTimeGeometry(60, 65, 80, 40);
const int kPictureCount = 8;
const int kAnimationCycleMs = 1000;
const int kCountdownTickMs = 1000;
const int kNoCountdown = -1;
}

// The pictures live in a static library: register them once by hand.
static void initWidgetResources()
{
    // A function-local static is initialised only once, so the registration runs on the first
    // construction alone.
    static const bool done = [] {
        Q_INIT_RESOURCE(widgets);
        return true;
    }();
    Q_UNUSED(done)
}

WaitWidget *WaitWidget::m_pInstance = nullptr;

WaitWidget *WaitWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new WaitWidget;
    return m_pInstance;
}

void WaitWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

WaitWidget::WaitWidget(QWidget *parent)
    : QWidget(parent)
{
    initWidgetResources();
    setObjectName(QStringLiteral("WaitWidget"));
    resize(kFormSize);
    setWindowTitle(tr("Form"));
    imageLabel = new QLabel(this);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    imageLabel->setGeometry(kImageGeometry);
    infoLabel = new QLabel(this);
    infoLabel->setObjectName(QStringLiteral("infoLabel"));
    infoLabel->setGeometry(kInfoGeometry);
    infoLabel->setAlignment(Qt::AlignCenter);
    timeLabel = new QLabel(this);
    timeLabel->setObjectName(QStringLiteral("timeLabel"));
    timeLabel->setGeometry(kTimeGeometry);
    timeLabel->setAlignment(Qt::AlignCenter);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Closing deletes the widget, and the destructor then clears the instance pointer.
    setAttribute(Qt::WA_DeleteOnClose);
}

WaitWidget::~WaitWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    // Deleting a child also removes it from its parent, so the QObject teardown does not delete
    // these a second time.
    delete m_timer;
    delete m_animation;
}

void WaitWidget::setWaitInfo(QString info, int seconds)
{
    m_info = info;
    m_seconds = seconds;
}

void WaitWidget::run()
{
    initImageLabel();
    initTimeLabel();
    initInfoLabel();
    startAnimation();
}

void WaitWidget::initImageLabel()
{
    delete m_animation;
    m_animation = new QPropertyAnimation(this, "pixmap");
    m_animation->setDuration(kAnimationCycleMs);
    m_animation->setLoopCount(-1);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    for (int i = 0; i < kPictureCount; ++i)
        m_animation->setKeyValueAt(double(i) / (kPictureCount - 1), i + 1);
}

void WaitWidget::initTimeLabel()
{
    if (m_seconds == kNoCountdown)
        return;
    // Deleting the earlier timer keeps a second run from leaving two countdowns ticking.
    delete m_timer;
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &WaitWidget::timerHandle);
    m_timer->start(Clock::interval(kCountdownTickMs));
    // Calling the handler at once shows the first value without waiting for a tick. It also
    // decrements, so 5 seconds shows 00:00:04 first, then 3, 2 and 1, and the fourth tick
    // finishes.
    timerHandle();
}

void WaitWidget::initInfoLabel()
{
    if (m_info.isEmpty()) {
        infoLabel->hide();
    } else {
        infoLabel->setText(m_info);
        infoLabel->show();
    }
}

void WaitWidget::startAnimation()
{
    if (m_animation)
        m_animation->start();
}

void WaitWidget::stopAnimation()
{
    if (m_animation)
        m_animation->stop();
}

int WaitWidget::pixmap() const
{
    return m_pixmap;
}

void WaitWidget::setPixmap(int n)
{
    m_pixmap = n;
    imageLabel->setPixmap(QPixmap(QStringLiteral(":/wait%1").arg(n)));
}

void WaitWidget::timerHandle()
{
    --m_seconds;
    if (m_seconds > 0) {
        timeLabel->setText(QTime(0, 0).addSecs(m_seconds).toString(QStringLiteral("hh:mm:ss")));
        return;
    }
    infoLabel->setText(QStringLiteral("Done!"));
    // Set back to -1, so a later run skips the countdown until setWaitInfo supplies new seconds.
    m_seconds = kNoCountdown;
    if (m_timer && m_timer->isActive())
        m_timer->stop();
    stopAnimation();
    hide();
    emit waitDone();
}

void WaitWidget::quit()
{
    m_seconds = kNoCountdown;
    if (m_timer && m_timer->isActive())
        m_timer->stop();
    stopAnimation();
    if (m_pInstance == this)
        m_pInstance = nullptr;
    // Delete-on-close removes the overlay once control is back in the event loop.
    close();
}
