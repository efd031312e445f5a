/*
 * A singleton settings screen where six check boxes each stand for one bit of SystemConfig's
 * project-mode byte. initWidget() copies the byte into the boxes, and each click rewrites only its
 * own bit through storeBit(), whose save result goes to SettingsSaveBox::check. Clearing the
 * instrument database sends a DbFileRequest by pointer with CMD_REOPEN_DB; a success sets
 * m_isDbCleared, and isQuit() then announces and runs a reboot when the screen is left. Clearing
 * the server data sends Cmd_clearServerSample, and the answer comes back through
 * httpRequestEvent().
 */
#include "records/AgentManageWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/MessageDialog.h"
#include "frame/SettingsSaveBox.h"
#include "platform/CommandRunner.h"
#include "server/HttpRequestType.h"
#include "services/SystemConfig.h"
#include "storage/DbManage.h"
#include "ui_AgentManageWidget.h"

#include <QDebug>

namespace {
// One bit per test category; 0x04 belongs to no box.
const unsigned char kPets = 0x01;
const unsigned char kBigAnimals = 0x02;
const unsigned char kExoticPets = 0x08;
const unsigned char kShrimp = 0x10;
const unsigned char kFish = 0x20;
const unsigned char kHorses = 0x40;
}

AgentManageWidget *AgentManageWidget::m_pInstance = nullptr;

AgentManageWidget *AgentManageWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new AgentManageWidget;
    return m_pInstance;
}

void AgentManageWidget::resetForTest()
{
    // Deleting runs the destructor, which already clears m_pInstance; the next GetInstance()
    // builds a fresh screen.
    delete m_pInstance;
    m_pInstance = nullptr;
}

AgentManageWidget::AgentManageWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::AgentManageWidget)
    , m_isDbCleared(false)
{
    ui->setupUi(this);
}

AgentManageWidget::~AgentManageWidget()
{
    // Only the registered instance clears the pointer, so deleting any other object of this class
    // leaves the singleton untouched.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

QList<AgentManageWidget::CategoryBox> AgentManageWidget::categoryBoxes() const
{
    // Pairs each check box with its bit, so initWidget() can walk all six boxes in one loop.
    return {{ui->petCheckBox, kPets},     {ui->bigAnimalsCheckBox, kBigAnimals}, {ui->otherCheckBox, kExoticPets},
            {ui->ShrimpCheckBox, kShrimp}, {ui->FishCheckBox, kFish},             {ui->EquineCheckBox, kHorses}};
}

void AgentManageWidget::initWidget()
{
    ui->titleGroupBox_2->setTitle(tr("数据管理"));
    ui->btnClearData->setText(tr("清空仪器数据"));
    ui->btnClearServerData->setText(tr("清空云端数据"));
    ui->titleGroupBox_3->setTitle(tr("检测项目"));
    ui->petCheckBox->setText(tr("宠物"));
    ui->bigAnimalsCheckBox->setText(tr("大动物"));
    ui->otherCheckBox->setText(tr("异宠"));
    ui->ShrimpCheckBox->setText(tr("虾"));
    ui->FishCheckBox->setText(tr("鱼"));
    ui->EquineCheckBox->setText(tr("马"));

    // Each entry to the screen starts without a pending reboot.
    m_isDbCleared = false;
    const unsigned char mode = SystemConfig::GetInstance()->getProjectMode();
    qDebug() << "projectMode is " << mode;
    // A box is checked when its bit is set; for example mode 0x31 checks pets (0x01), shrimp
    // (0x10) and fish (0x20) and leaves the others clear.
    for (const CategoryBox &category : categoryBoxes())
        category.box->setChecked((mode & category.bit) != 0);
    // The big-animals box is set from its bit but then hidden, so it cannot be clicked and its
    // stored bit stays as it is.
    ui->bigAnimalsCheckBox->hide();
}

QString AgentManageWidget::getNameStr()
{
    return tr("维护");
}

void AgentManageWidget::storeBit(unsigned char bit, bool set)
{
    SystemConfig *config = SystemConfig::GetInstance();
    const unsigned char mode = config->getProjectMode();
    // The mode is read fresh from SystemConfig, then one bit is changed; for example stored 0x21
    // with kFish cleared becomes 0x01, and with kShrimp set becomes 0x31.
    SettingsSaveBox::check(config->setProjectMode(static_cast<unsigned char>(set ? (mode | bit) : (mode & ~bit))));
}

void AgentManageWidget::on_petCheckBox_clicked(bool checked)
{
    storeBit(kPets, checked);
}

void AgentManageWidget::on_bigAnimalsCheckBox_clicked(bool checked)
{
    storeBit(kBigAnimals, checked);
}

void AgentManageWidget::on_otherCheckBox_clicked(bool checked)
{
    storeBit(kExoticPets, checked);
}

void AgentManageWidget::on_ShrimpCheckBox_clicked(bool checked)
{
    storeBit(kShrimp, checked);
}

void AgentManageWidget::on_FishCheckBox_clicked(bool checked)
{
    storeBit(kFish, checked);
}

void AgentManageWidget::on_EquineCheckBox_clicked(bool checked)
{
    storeBit(kHorses, checked);
}

int AgentManageWidget::showMessageDlg(const QString &text, int style)
{
    auto *box = new MessageDialog(text, style, true, QString(), nullptr);
    // exec() blocks until the box is answered; 1 means yes or OK.
    return box->exec();
}

void AgentManageWidget::on_btnClearData_clicked()
{
    if (showMessageDlg(tr("是否要删除数据库!"), MessageDialog::STYLE_YES_NO) != 1)
        return;
    DbFileRequest request;
    request.action = DbFileRequest::Clear;
    // The request lives on the stack and its flags are read right after emit, so it only carries a
    // result if the receiver fills handled and ok during the emit.
    emit sendCmd(CMD_REOPEN_DB, QVariant::fromValue(&request));
    if (request.handled && request.ok)
        m_isDbCleared = true;
    else
        showMessageDlg(tr("清空仪器数据失败!"), MessageDialog::STYLE_CONFIRM);
}

// Leaving is never blocked: without a cleared database this returns true at once; after a clear
// the notice is shown, the flag dropped and reboot run, and a failed reboot is only logged.
bool AgentManageWidget::isQuit(bool back)
{
    Q_UNUSED(back)
    if (!m_isDbCleared)
        return true;
    showMessageDlg(tr("删除了数据库文件，仪器即将重启！"), MessageDialog::STYLE_CONFIRM);
    m_isDbCleared = false;
    const CommandResult result = CommandRunner::run(QStringLiteral("reboot"));
    if (!result.ok())
        qDebug() << "reboot not carried out";
    return true;
}

void AgentManageWidget::on_btnClearServerData_clicked()
{
    if (showMessageDlg(tr("是否要删除服务器仪器数据!"), MessageDialog::STYLE_YES_NO) == 1)
        emit sendCmd(Cmd_clearServerSample, QVariant(0));
}

void AgentManageWidget::httpRequestEvent(int id, QVariant data)
{
    qDebug() << "httpRequestEvent";
    if (id != Cmd_clearServerSample)
        return;
    // Index 0 holds the result code and index 1 the server's message; value() tolerates a short
    // list, giving 0 and an empty text.
    const QVariantList result = data.toList();
    if (result.value(0).toInt() == HTTP_SUCCESS)
        showMessageDlg(tr("清除服务器数据成功!"), MessageDialog::STYLE_CONFIRM);
    else
        showMessageDlg(result.value(1).toString(), MessageDialog::STYLE_CONFIRM);
}
