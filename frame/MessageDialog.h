#ifndef MESSAGEDIALOG_H
#define MESSAGEDIALOG_H

#include <QDialog>
#include <QPointer>

namespace Ui {
class MessageDialog;
}
class ShieldWidget;

// The message box of the whole system: a frameless 480x280 box centred on
// the screen, a title strip, the message and the buttons of its style.
// exec() gives 1 for "是" or "确定" and 0 for "否"; the box deletes itself
// when it ends. Create it with new and never reuse it.
class MessageDialog : public QDialog
{
    Q_OBJECT

public:
    enum Style {
        STYLE_YES_NO = 0,   // "是" and "否"; focus on "否"
        STYLE_CONFIRM = 1,  // "确定" alone
        STYLE_NONE = 3      // no button: shown, not exec'ed, closed by the caller
    };

    MessageDialog(QString text, int style, bool shield, QString title, QWidget *parent);
    ~MessageDialog() override;

    void setStyle(int style);
    void showShieldWidget(int x, int y, int width, int height);
    // Puts the message at the top left, whatever alignment is asked for.
    void setMsgLabelAlignment(Qt::Alignment alignment);
    // A label larger than the visible area, with a vertical scroll bar.
    void setMsgLabelSize(QSize size);

private slots:
    void onClickButton();

private:
    Ui::MessageDialog *ui;
    QPointer<ShieldWidget> m_shield;
};

#endif
