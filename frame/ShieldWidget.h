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
    explicit ShieldWidget(QWidget *parent = nullptr);
    ~ShieldWidget() override;

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // What lay beneath when the shield appeared, where windows have no opacity.
    QPixmap m_beneath;
};

#endif
