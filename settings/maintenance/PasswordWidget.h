#ifndef PASSWORDWIDGET_H
#define PASSWORDWIDGET_H

#include "frame/IFunWidget.h"

namespace Ui {
class PasswordWidget;
}

// The access-code screen in front of the maintenance menu and the
// test-category screen. Whoever opens it names the destination as the
// switch data; the code that guards that destination must be typed.
class PasswordWidget : public IFunWidget
{
    Q_OBJECT

public:
    static PasswordWidget *GetInstance();
    static void resetForTest();
    ~PasswordWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void quit() override;

private slots:
    void on_okBtn_clicked();
    void on_nu_lineEdit_textEdited(const QString &text);

private:
    explicit PasswordWidget(QWidget *parent = nullptr);
    void refuse(const QString &message);

    Ui::PasswordWidget *ui;
    int m_targetWidgetId = 0;

    static PasswordWidget *m_pInstance;
};

#endif
