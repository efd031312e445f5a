#ifndef BUTTUNTEST_H
#define BUTTUNTEST_H

#include "frame/IFunWidget.h"

#include <QList>

class QToolButton;

// The touch-button test: the display covered by a grid of small buttons,
// each marked and unmarked by a tap, so that every region of the touch
// panel can be tried. The bottom-right cell goes back to the test menu.
class ButtunTest : public IFunWidget
{
    Q_OBJECT

public:
    static const int kRows = 15;
    static const int kColumns = 25;

    static ButtunTest *GetInstance();
    static void resetForTest();
    ~ButtunTest() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    void quit() override;
    QString getNameStr() override;

    QToolButton *backButton() const { return btntest_176; }
    QList<QToolButton *> cells() const { return m_cells; }

private slots:
    void on_btntest_176_clicked();

private:
    explicit ButtunTest(QWidget *parent = nullptr);
    void setupGrid();
    void retranslateUi();

    QToolButton *btntest_176 = nullptr;
    QList<QToolButton *> m_cells;

    static ButtunTest *m_pInstance;
};

#endif
