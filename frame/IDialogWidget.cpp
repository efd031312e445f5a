/*
 * Default dialog behaviour: a frameless page that deletes itself when closed, ignores link events
 * and answers the back button with a plain close.
 */
#include "frame/IDialogWidget.h"

IDialogWidget::IDialogWidget(QWidget *parent)
    : QWidget(parent)
    , m_isPrintIdle(false)
    , m_isLpIn(false)
    , m_isUdiskIn(false)
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
}

IDialogWidget::~IDialogWidget() = default;

void IDialogWidget::serialEventHandle(int id, QVariant data)
{
    Q_UNUSED(id)
    Q_UNUSED(data)
}

int IDialogWidget::getBackType()
{
    return DLG_EVENT_CLOSE;
}
