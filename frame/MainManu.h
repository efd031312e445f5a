#ifndef MAINMANU_H
#define MAINMANU_H

#include "frame/IFunWidget.h"

#include <QMap>

namespace Ui {
class MainManu;
}
class QToolButton;

// The main menu: measure, data and settings tiles side by side. A tap asks
// the main window for the tile's screen; the menu keeps no state.
class MainManu : public IFunWidget
{
    Q_OBJECT

public:
    static MainManu *GetInstance();
    static void resetForTest();
    ~MainManu() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;

private slots:
    void FunButtonEvent();

private:
    explicit MainManu(QWidget *parent = nullptr);
    void initFunButton();

    Ui::MainManu *ui;
    QMap<int, QToolButton *> m_btnMap;

    static MainManu *m_pInstance;
};

#endif
