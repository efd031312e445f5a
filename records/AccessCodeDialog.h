#ifndef ACCESSCODEDIALOG_H
#define ACCESSCODEDIALOG_H

#include <QDialog>
#include <QPointer>

class QLineEdit;
class ShieldWidget;

// A box in the message-box look that asks for an access code before a
// guarded action. exec() gives 1 when "确定" is pressed with a correct code.
class AccessCodeDialog : public QDialog
{
    Q_OBJECT

public:
    AccessCodeDialog(const QString &prompt, int accessCode, QWidget *parent = nullptr);
    ~AccessCodeDialog() override;

private slots:
    void confirm();

private:
    QLineEdit *m_edit;
    int m_accessCode;
    QPointer<ShieldWidget> m_shield;
};

#endif
