#ifndef OTHERTEST_H
#define OTHERTEST_H

#include "frame/IFunWidget.h"

#include <QMap>

namespace Ui {
class OtherTest;
}
class QToolButton;

// The display-test menu: the colour test and the touch-button test.
// Rebuilt at every visit.
class OtherTest : public IFunWidget
{
    Q_OBJECT

public:
    static OtherTest *GetInstance();
    static void resetForTest();
    ~OtherTest() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void quit() override;

private slots:
    void funButtonEvent();

private:
    explicit OtherTest(QWidget *parent = nullptr);
    void initFunButton();

    Ui::OtherTest *ui;
    QMap<int, QToolButton *> m_funButtonMap;

    static OtherTest *m_pInstance;
};

#endif
