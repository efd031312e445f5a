#ifndef SCREENTESTWIDGET_H
#define SCREENTESTWIDGET_H

#include "frame/IFunWidget.h"

#include <QPalette>

namespace Ui {
class ScreenTestWidget;
}

// The colour test of the display: the whole screen green, then red, then
// blue, one colour per tap; the third tap goes back to the test menu.
class ScreenTestWidget : public IFunWidget
{
    Q_OBJECT

public:
    static ScreenTestWidget *GetInstance();
    static void resetForTest();
    ~ScreenTestWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    void quit() override;
    QString getNameStr() override;

protected:
    bool event(QEvent *event) override;

private:
    explicit ScreenTestWidget(QWidget *parent = nullptr);
    void paintColour(const QColor &colour);

    Ui::ScreenTestWidget *ui;
    int m_clickCount = 0;
    QPalette m_palette;

    static ScreenTestWidget *m_pInstance;
};

#endif
