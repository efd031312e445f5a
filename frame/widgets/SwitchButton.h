/*
 * Declares the switch widget. Q_PROPERTY entries expose its look and state, getters are inline,
 * and every setter is a public slot. Motion is carried by three ints: step (pixels per tick),
 * startX (the drawn slider offset) and endX (the target), advanced by the timer.
 */
#ifndef SWITCHBUTTON_H
#define SWITCHBUTTON_H

#include <QColor>
#include <QWidget>

class QTimer;

// A painted on/off switch: a track with a slider at the left end (off) or
// the right end (on). A tap toggles it; the slider may glide.
class SwitchButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int space READ getSpace WRITE setSpace)
    Q_PROPERTY(int rectRadius READ getRectRadius WRITE setRectRadius)
    Q_PROPERTY(bool checked READ getChecked WRITE setChecked)
    Q_PROPERTY(bool showText READ getShowText WRITE setShowText)
    Q_PROPERTY(bool showCircle READ getShowCircle WRITE setShowCircle)
    Q_PROPERTY(bool animation READ getAnimation WRITE setAnimation)
    Q_PROPERTY(ButtonStyle buttonStyle READ getButtonStyle WRITE setButtonStyle)
    Q_PROPERTY(QColor bgColorOff READ getBgColorOff WRITE setBgColorOff)
    Q_PROPERTY(QColor bgColorOn READ getBgColorOn WRITE setBgColorOn)
    Q_PROPERTY(QColor sliderColorOff READ getSliderColorOff WRITE setSliderColorOff)
    Q_PROPERTY(QColor sliderColorOn READ getSliderColorOn WRITE setSliderColorOn)
    Q_PROPERTY(QColor textColorOff READ getTextColorOff WRITE setTextColorOff)
    Q_PROPERTY(QColor textColorOn READ getTextColorOn WRITE setTextColorOn)
    Q_PROPERTY(QString textOff READ getTextOff WRITE setTextOff)
    Q_PROPERTY(QString textOn READ getTextOn WRITE setTextOn)

public:
    // Rect has a rounded-rectangle track with a half-width slider. CircleIn has a pill track with
    // the round slider inside it. CircleOut has an inset track with a full-height round slider
    // overhanging its ends.
    enum ButtonStyle {
        ButtonStyle_Rect = 0,
        ButtonStyle_CircleIn = 1,
        ButtonStyle_CircleOut = 2
    };
    Q_ENUM(ButtonStyle)

    explicit SwitchButton(QWidget *parent = nullptr);
    ~SwitchButton() override;

    int getSpace() const { return space; }
    int getRectRadius() const { return rectRadius; }
    bool getChecked() const { return checked; }
    bool getShowText() const { return showText; }
    bool getShowCircle() const { return showCircle; }
    bool getAnimation() const { return animation; }
    ButtonStyle getButtonStyle() const { return buttonStyle; }
    QColor getBgColorOff() const { return bgColorOff; }
    QColor getBgColorOn() const { return bgColorOn; }
    QColor getSliderColorOff() const { return sliderColorOff; }
    QColor getSliderColorOn() const { return sliderColorOn; }
    QColor getTextColorOff() const { return textColorOff; }
    QColor getTextColorOn() const { return textColorOn; }
    QString getTextOff() const { return textOff; }
    QString getTextOn() const { return textOn; }
    // btnName has a getter and a slot but no Q_PROPERTY, so it cannot be set by name through the
    // meta-object system.
    QString getBtnName() const { return btnName; }
    // Where the slider is drawn now, from the left edge.
    int sliderOffset() const { return startX; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Emitted by change() with the new state before the slider moves. A setChecked call with the
    // current state never emits it.
    void checkedChanged(bool checked);

public slots:
    void setSpace(int space);
    void setRectRadius(int rectRadius);
    // If the widget has no usable step yet, the change is deferred. getChecked can then still
    // report the old state right after this call returns.
    void setChecked(bool checked);
    void setShowText(bool showText);
    void setShowCircle(bool showCircle);
    void setAnimation(bool animation);
    void setButtonStyle(ButtonStyle buttonStyle);
    void setBgColorOff(QColor color);
    void setBgColorOn(QColor color);
    void setSliderColorOff(QColor color);
    void setSliderColorOn(QColor color);
    void setTextColorOff(QColor color);
    void setTextColorOn(QColor color);
    void setTextOff(QString text);
    void setTextOn(QString text);
    void setBtnName(QString name);
    // Calling this directly always toggles, bypassing both setChecked's equality check and its
    // deferral.
    void change();
    // One animation tick, connected to the timer. A direct call moves the slider one step.
    void updateValue();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int restOffset() const;
    void applyPendingCheck();
    void drawBg(QPainter *painter);
    void drawText(QPainter *painter);
    void drawSlider(QPainter *painter);

    int space;
    int rectRadius;
    bool checked;
    bool showText;
    bool showCircle;
    bool animation;
    ButtonStyle buttonStyle;
    QColor bgColorOff;
    QColor bgColorOn;
    QColor sliderColorOff;
    QColor sliderColorOn;
    QColor textColorOff;
    QColor textColorOn;
    QString textOff;
    QString textOn;
    // Pixels moved per tick. It is 0 until a resize sets it, and setChecked uses that 0 to detect
    // a widget with no usable size.
    int step;
    int startX;
    // change() sets endX to the rest offset, and startX trails it while the slider glides.
    int endX;
    QTimer *timer;
    QString btnName;
    // A state asked for before the first resize, applied a moment later.
    bool hasPendingCheck = false;
    bool pendingCheck = false;
};

#endif
