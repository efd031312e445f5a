/*
 * Builds the shutdown screen as a lazily made single instance: GetInstance creates it on the first
 * call, initWidget sets the prompt text and runs "sync", and the destructor clears the instance
 * pointer so that a later GetInstance builds a fresh screen.
 */
#include "frame/ShutdownWidget.h"

#include "platform/CommandRunner.h"
#include "ui_ShutdownWidget.h"

ShutdownWidget *ShutdownWidget::m_pInstance = nullptr;

ShutdownWidget *ShutdownWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new ShutdownWidget;
    return m_pInstance;
}

void ShutdownWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

ShutdownWidget::ShutdownWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::ShutdownWidget)
{
    ui->setupUi(this);
}

ShutdownWidget::~ShutdownWidget()
{
    // The pointer is cleared only when this object is the instance, so deleting any other
    // ShutdownWidget leaves the instance alone.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void ShutdownWidget::initWidget()
{
    ui->ShutdownLabel->setText(tr("请关闭仪器电源!"));
    // The shutdown flag and the log entry must reach storage before the power goes.
    CommandRunner::run(QStringLiteral("sync"));
}

void ShutdownWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString ShutdownWidget::getNameStr()
{
    return tr("关机");
}
