#ifndef WAITWIDGET_H
#define WAITWIDGET_H

#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QTimer;

// A wait overlay: an endless picture animation, an information text and an
// optional countdown that ends with waitDone().
class WaitWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int pixmap READ pixmap WRITE setPixmap)

public:
    static WaitWidget *GetInstance();
    static void resetForTest();
    ~WaitWidget() override;

    // Countdown in seconds, -1 for none.
    void setWaitInfo(QString info, int seconds);
    void run();
    void initImageLabel();
    void initTimeLabel();
    void initInfoLabel();
    void startAnimation();
    void stopAnimation();
    int pixmap() const;
    void setPixmap(int n);
    // Ends the overlay; the next GetInstance() makes a new one.
    void quit();

signals:
    void waitDone();

public slots:
    void timerHandle();

private:
    explicit WaitWidget(QWidget *parent = nullptr);

    QLabel *imageLabel;
    QLabel *infoLabel;
    QLabel *timeLabel;
    int m_pixmap = 0;
    QPropertyAnimation *m_animation = nullptr;
    QTimer *m_timer = nullptr;
    int m_seconds = -1;
    QString m_info;

    static WaitWidget *m_pInstance;
};

#endif
