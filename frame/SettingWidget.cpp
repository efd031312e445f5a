/*
 * Keeps one lazily created settings menu and turns tile clicks into screen requests. initFunButton
 * maps each screen id to its tile and sends all their clicks to funButtonEvent, which finds the
 * tile's id and emits it. The instrument-maintenance tile is connected by its slot's name instead.
 */
#include "frame/SettingWidget.h"

#include "ui_SettingWidget.h"

SettingWidget *SettingWidget::m_pInstance = nullptr;

SettingWidget *SettingWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new SettingWidget;
    return m_pInstance;
}

// Deletes the one menu so the next GetInstance builds a fresh one. The destructor also clears the
// pointer when the menu is deleted some other way.
void SettingWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

SettingWidget::SettingWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::SettingWidget)
{
    ui->setupUi(this);
    initFunButton();
}

SettingWidget::~SettingWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void SettingWidget::initFunButton()
{
    m_btnMap.insert(WGT_INFO, ui->btnDeviceInfo);
    m_btnMap.insert(WGT_DATE_SET, ui->btnDateSet);
    m_btnMap.insert(WGT_SYSTEM_SET, ui->btnSysSet);
    m_btnMap.insert(WGT_PRINT_SET, ui->btnPrintSet);
    m_btnMap.insert(WGT_COM_SET, ui->btnComSet);
    m_btnMap.insert(WGT_DATA_MANAGE, ui->btnDataManage);
    m_btnMap.insert(WGT_Password, ui->btnMaintenance);
    for (QToolButton *button : qAsConst(m_btnMap))
        connect(button, SIGNAL(clicked(bool)), this, SLOT(funButtonEvent()));
}

void SettingWidget::initWidget()
{
    ui->btnDeviceInfo->setText(tr("设备信息"));
    ui->btnDateSet->setText(tr("日期时间"));
    ui->btnSysSet->setText(tr("系统设置"));
    ui->btnPrintSet->setText(tr("打印设置"));
    ui->btnComSet->setText(tr("通讯设置"));
    ui->btnDataManage->setText(tr("数据管理"));
    ui->btnMaintenance->setText(tr("厂家维护"));
    ui->btnAgentManage->setText(tr("仪器维护"));
    ui->btnReportSet->setText(QString());
    ui->btnTouchCal->setText(QString());
}

void SettingWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString SettingWidget::getNameStr()
{
    return tr("设置");
}

void SettingWidget::funButtonEvent()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    // A tile outside the map emits nothing. Each mapped tile sends -1, except maintenance, whose
    // key is the access-code screen and whose data names the screen to open after it.
    for (auto it = m_btnMap.cbegin(); it != m_btnMap.cend(); ++it) {
        if (it.value() == button) {
            // Factory maintenance lies behind the access code.
            const int data = button == ui->btnMaintenance ? int(WGT_MAINTENANCE) : -1;
            emit switchFunctionWidget(it.key(), QVariant(data));
            return;
        }
    }
}

void SettingWidget::on_btnAgentManage_clicked()
{
    emit switchFunctionWidget(WGT_Password, QVariant(int(WGT_AGENTMANAGE)));
}
