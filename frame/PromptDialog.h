#ifndef PROMPTDIALOG_H
#define PROMPTDIALOG_H

#include <QDialog>
#include <QPointer>

namespace Ui {
class PromptDialog;
}
class ShieldWidget;

// A confirm box for a longer notice under a heading, with "确认" and "取消".
// exec() gives 1 only for "确认"; the box deletes itself when it ends.
class PromptDialog : public QDialog
{
    Q_OBJECT

public:
    PromptDialog(QString text, bool shield, QString title, QWidget *parent);
    ~PromptDialog() override;

    // Puts the message at the top left, whatever alignment is asked for.
    void setInfoLabelAlignment(Qt::Alignment alignment);

private slots:
    void onClickButton();

private:
    Ui::PromptDialog *ui;
    QPointer<ShieldWidget> m_shield;
};

#endif
