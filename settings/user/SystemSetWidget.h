#ifndef SYSTEMSETWIDGET_H
#define SYSTEMSETWIDGET_H

#include "frame/IFunWidget.h"

namespace Ui {
class SystemSetWidget;
}

// The system settings: key sound and language (saved on leaving, after one
// question) and the backlight level (applied and stored at every change).
class SystemSetWidget : public IFunWidget
{
    Q_OBJECT

public:
    static SystemSetWidget *GetInstance();
    static void resetForTest();
    ~SystemSetWidget() override;

    void initWidget() override;
    void updateWidget(QVariant data) override;
    QString getNameStr() override;
    void quit() override;

    // The brightness file of the backlight the board has.
    static QString backlightPath();
    // The translation file of a language.
    static QString translationFile(int language);
    // Puts the language's translation in force for the whole program.
    static void applyTranslation(int language);

private slots:
    void on_ScreenBar_valueChanged(int level);

private:
    explicit SystemSetWidget(QWidget *parent = nullptr);
    void initLanguageType();

    Ui::SystemSetWidget *ui;
    int m_openSound = 1;
    int m_openLanguage = 1;

    static SystemSetWidget *m_pInstance;
};

#endif
