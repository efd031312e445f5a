/*
 * Default screen behaviour shared by every page: frameless, deleted on close, drawn with a styled
 * background, and given do-nothing handlers, so a screen overrides only the events it needs.
 * Leaving is allowed unless a screen overrides isQuit.
 */
#include "frame/IFunWidget.h"

#include "services/SystemConfig.h"

bool IFunWidget::m_ishaveNewver = false;

// m_isn is read from SystemConfig only here, so a later serial-number change shows only in screens
// created afterwards.
IFunWidget::IFunWidget(QWidget *parent)
    : QWidget(parent)
    , m_isUdiskIn(false)
    , m_isPrintIdle(false)
    , m_isAllowUiJump(false)
    , m_isn(SystemConfig::GetInstance()->getISN())
{
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // Pages take their background from the style sheet.
    setAttribute(Qt::WA_StyledBackground);
}

IFunWidget::~IFunWidget() = default;

void IFunWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

bool IFunWidget::isQuit(bool back)
{
    Q_UNUSED(back)
    return true;
}

void IFunWidget::quit()
{
    hide();
}

void IFunWidget::serialEventHandle(int id, QVariant data)
{
    Q_UNUSED(id)
    Q_UNUSED(data)
}

void IFunWidget::isDoneTask(bool done)
{
    Q_UNUSED(done)
}

void IFunWidget::httpRequestEvent(int id, QVariant data)
{
    Q_UNUSED(id)
    Q_UNUSED(data)
}
