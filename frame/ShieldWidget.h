#ifndef SHIELDWIDGET_H
#define SHIELDWIDGET_H

#include <QPixmap>
#include <QWidget>

// A full-screen black layer at half opacity that a message box shows behind
// itself, so that the screen beneath is dimmed and cannot be touched.
class ShieldWidget : public QWidget
{
    Q_OBJECT

public:
    // How the screen beneath is dimmed.
    enum class Dimming {
        // The window's own opacity: only where something composes the
        // windows (a compositing manager on X, Wayland, Windows, macOS).
        WindowOpacity,
        // A picture of the screen beneath, taken when the shield appears and
        // drawn with half of black over it: everywhere else, where a
        // half-transparent window would show as plain black (Qt's frame-buffer
        // platforms, an X display without a compositing manager).
        PictureBeneath,
    };
    // The way for Qt's platform `platform`, where `compositorRuns` tells
    // whether a compositing manager runs (it counts on X only).
    static Dimming dimmingFor(const QString &platform, bool compositorRuns);
    // The way on this program's display, as it is now.
    static Dimming currentDimming();

    explicit ShieldWidget(QWidget *parent = nullptr);
    ~ShieldWidget() override;

    void setVisible(bool visible) override;
    // Goes as soon as `box` is hidden or closed, not when it is deleted later:
    // a box shown right after it must not take this shield into its picture.
    void closeWith(QWidget *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The screen where the shield is about to appear, as it is now.
    QPixmap pictureBeneath();

    // What lay beneath when the shield appeared, where windows have no opacity.
    QPixmap m_beneath;
    QWidget *m_box = nullptr;
};

#endif
