/*
 * Drives the start-up screen through three states held in m_curStatus, and the same values serve
 * as the progress bar's value: running while it waits, then done or failed. serialEventHandle
 * reacts only to WS_LOWER_INIT, and only while the state is running. A zero result means done; any
 * other result goes through errStatusHandle. Leaving the running state asks for the main menu.
 */
#include "frame/SystemInitWidget.h"

#include "frame/WorkEventId.h"
#include "platform/SysRoot.h"
#include "serialPortProc/LinkLog.h"
#include "ui_SystemInitWidget.h"

#include <QDebug>

SystemInitWidget *SystemInitWidget::m_pInstance = nullptr;

SystemInitWidget *SystemInitWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new SystemInitWidget;
    return m_pInstance;
}

void SystemInitWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

SystemInitWidget::SystemInitWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::SystemInitWidget)
    , m_curStatus(INIT_RUNNING)
{
    ui->setupUi(this);
    ui->logoFrame->setStyleSheet(QStringLiteral("image: url(%1/logo/logo_ch.png);").arg(SysRoot::path(QStringLiteral("/app"))));
    ui->initLabel->setText(QStringLiteral("%1...").arg(tr("初始化")));
    // The bar's range is the enum's own values, 0 to 2, so setValue(status) shows failed as empty,
    // running as half and done as full.
    ui->progressBar->setRange(INIT_FAILED, INIT_DONE);
    ui->progressBar->setValue(INIT_FAILED);
}

SystemInitWidget::~SystemInitWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void SystemInitWidget::initWidget()
{
    ui->initLabel->setText(QString());
    updateCurStatus(INIT_RUNNING);
}

void SystemInitWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString SystemInitWidget::getNameStr()
{
    return tr("初始化");
}

void SystemInitWidget::updateCurStatus(InitStatus status)
{
    m_curStatus = status;
    ui->progressBar->setValue(status);
    // initWidget passes INIT_RUNNING here, which resets the bar without switching screens; done
    // and failed both switch to WGT_MAINMENU with QVariant(-1) as data.
    if (status != INIT_RUNNING)
        emit switchFunctionWidget(WGT_MAINMENU, QVariant(-1));
}

void SystemInitWidget::serialEventHandle(int id, QVariant data)
{
    if (id != WS_LOWER_INIT) {
        if (LinkLog::eventLine())
            qDebug() << "virtual void SystemInitWidget::serialEventHandle(int, QVariant)" << "default...";
        return;
    }
    // A second result after done or failed is ignored, so the main menu is asked for only once.
    if (m_curStatus != INIT_RUNNING)
        return;
    if (data.toInt() == 0)
        updateCurStatus(INIT_DONE);
    else
        errStatusHandle();
}

void SystemInitWidget::errStatusHandle()
{
    if (m_curStatus == INIT_RUNNING)
        ui->initLabel->setText(tr("下位机初始化失败!"));
    else
        qDebug() << "void SystemInitWidget::errStatusHandle()" << "curStatus err!";
    updateCurStatus(INIT_FAILED);
}
