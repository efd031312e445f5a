/*
 * Holds the maintenance menu as one instance built on first use. The constructor maps six
 * function-widget ids to their tool buttons and connects every button to a single slot. That slot
 * finds the clicked button in the map and emits a switch to its id with -1 as data. initWidget
 * only sets the button texts. isQuit runs the settings backup and then always lets the screen
 * close.
 */
#include "settings/maintenance/MaintenanceWidget.h"

#include "services/SystemConfig.h"

#include "ui_MaintenanceWidget.h"

MaintenanceWidget *MaintenanceWidget::m_pInstance = nullptr;

MaintenanceWidget *MaintenanceWidget::GetInstance()
{
    // Built on first call; after resetForTest or destruction the next call builds a fresh
    // instance.
    if (!m_pInstance)
        m_pInstance = new MaintenanceWidget;
    return m_pInstance;
}

void MaintenanceWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

MaintenanceWidget::MaintenanceWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::MaintenanceWidget)
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MaintenanceWidget"));
    initFunButton();
}

MaintenanceWidget::~MaintenanceWidget()
{
    // The static pointer is cleared only when it points at this object, so GetInstance builds anew
    // instead of returning a deleted widget.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void MaintenanceWidget::initFunButton()
{
    m_funButtonMap.insert(WGT_LED_SET, ui->ledBtn);
    m_funButtonMap.insert(WGT_ISN_SET, ui->isnBtn);
    m_funButtonMap.insert(WGT_TEMP_ARG_SET, ui->tempsetBtn);
    m_funButtonMap.insert(WGT_LOCATING_SET, ui->fanAndLightBtn);
    m_funButtonMap.insert(WGT_FAMHEX_CROSS_SET, ui->famhexledBtn);
    m_funButtonMap.insert(WGT_OTHER_TEST_SET, ui->screentestBtn);
    // All buttons share one slot, so the slot can only tell them apart by looking up the sender
    // among the map values.
    for (QToolButton *button : qAsConst(m_funButtonMap))
        connect(button, SIGNAL(clicked(bool)), this, SLOT(funButtonEvent()));
}

void MaintenanceWidget::initWidget()
{
    setWindowTitle(tr("Form"));
    ui->ledBtn->setText(tr("光源测试"));
    ui->isnBtn->setText(tr("仪器序列号"));
    ui->tempsetBtn->setText(tr("温控系统参数配置"));
    ui->fanAndLightBtn->setText(tr("风扇与指示灯"));
    ui->famhexledBtn->setText(tr("串扰系数校正"));
    ui->screentestBtn->setText(tr("其它测试"));
}

void MaintenanceWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString MaintenanceWidget::getNameStr()
{
    return tr("调试");
}

bool MaintenanceWidget::isQuit(bool back)
{
    Q_UNUSED(back)
    // What the service screens changed survives a damaged settings file.
    SystemConfig::GetInstance()->backUp();
    // Leaving is allowed whatever the back flag says.
    return true;
}

void MaintenanceWidget::funButtonEvent()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button)
        return;
    // Six entries are searched one by one; a sender that is not in the map emits nothing.
    for (auto it = m_funButtonMap.cbegin(); it != m_funButtonMap.cend(); ++it) {
        if (it.value() == button) {
            emit switchFunctionWidget(it.key(), QVariant(-1));
            return;
        }
    }
}
