/*
 * Settings screen for the instrument's identity: it loads the serial number, three hardware
 * variant choices and the test-panel group bits from SystemConfig, and writes each back through
 * SettingsSaveBox::check. The serial number is saved only on leaving, in isQuit, and only after it
 * passes the empty and factory-number checks and the user confirms. Variants are saved by their
 * own buttons, and group bits at each checkbox click. Clearing the database or the server is
 * requested by emitting sendCmd, and the server's answer comes back through httpRequestEvent.
 */
#include "settings/maintenance/ISNSetWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/MessageDialog.h"
#include "frame/SettingsSaveBox.h"
#include "services/SystemConfig.h"

#include "ui_ISNSetWidget.h"

#include <QDebug>
#include <QRegExpValidator>

namespace {

// Accepts a word character first, then word characters or spaces, so a leading space is refused
// while inner and trailing spaces pass.
const char kIsnPattern[] = "^[\\w]+[\\w ]*$";

// Bits of the project-mode byte, one for each test-panel group checkbox.
const unsigned char kPetBit = 0x01;
const unsigned char kBigAnimalsBit = 0x02;
const unsigned char kOtherBit = 0x08;
const unsigned char kShrimpBit = 0x10;
const unsigned char kFishBit = 0x20;
const unsigned char kEquineBit = 0x40;

} // namespace

ISNSetWidget *ISNSetWidget::m_pInstance = nullptr;

// Created on first use and kept; the destructor clears the pointer, so a later call builds a new
// instance.
ISNSetWidget *ISNSetWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new ISNSetWidget;
    return m_pInstance;
}

void ISNSetWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

ISNSetWidget::ISNSetWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::ISNSetWidget)
{
    ui->setupUi(this);
    ui->en_isnLineEdit->setValidator(
        new QRegExpValidator(QRegExp(QString::fromLatin1(kIsnPattern)), ui->en_isnLineEdit));
    const unsigned char mode = SystemConfig::GetInstance()->getProjectMode();
    qDebug() << "projectMode is " << mode;
    ui->petCheckBox->setChecked((mode & kPetBit) != 0);
    ui->bigAnimalsCheckBox->setChecked((mode & kBigAnimalsBit) != 0);
    ui->otherCheckBox->setChecked((mode & kOtherBit) != 0);
    ui->ShrimpCheckBox->setChecked((mode & kShrimpBit) != 0);
    ui->FishCheckBox->setChecked((mode & kFishBit) != 0);
    ui->EquineCheckBox->setChecked((mode & kEquineBit) != 0);
}

ISNSetWidget::~ISNSetWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void ISNSetWidget::fillVersions(MyComboBox *box, int stored)
{
    box->clear();
    // Item data 0 and 1 are the values the setters store, and they equal the item indices, which
    // the line below relies on.
    box->addItem(tr("版本1"), 0);
    box->addItem(tr("版本2"), 1);
    // A stored variant the list does not know leaves it without a choice.
    box->setCurrentIndex(stored == 0 || stored == 1 ? stored : -1);
}

int ISNSetWidget::chosenVersion(const MyComboBox *box)
{
    // With no current item the data is an invalid QVariant, which converts to 0.
    return box->currentData(Qt::UserRole).toInt();
}

void ISNSetWidget::initWidget()
{
    ui->retranslateUi(this);
    SystemConfig *config = SystemConfig::GetInstance();
    // m_oldIsn holds the last stored number, and isQuit compares the edited text against it.
    m_oldIsn = config->getISN();
    ui->en_isnLineEdit->setText(m_oldIsn);
    fillVersions(ui->sensorVerComboBox, config->getSensorVer());
    fillVersions(ui->funVerComboBox, config->getFunVer());
    fillVersions(ui->LidVerComboBox, config->getLidSensorVer());
}

void ISNSetWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString ISNSetWidget::getNameStr()
{
    return tr("序列号");
}

bool ISNSetWidget::ask(const QString &question)
{
    auto *box = new MessageDialog(question, MessageDialog::STYLE_YES_NO, true, QString(), nullptr);
    // Only a result of 1 from exec counts as yes.
    return box->exec() == 1;
}

bool ISNSetWidget::isQuit(bool back)
{
    Q_UNUSED(back)
    const QString isn = ui->en_isnLineEdit->text();
    // Leaving always succeeds; the checks below only decide whether the edited number gets stored.
    if (isn == m_oldIsn)
        return true;
    // An empty number would make the settings look unconfigured, and the
    // backup would replace them at every start.
    if (isn.isEmpty()) {
        auto *box = new MessageDialog(tr("仪器序列号不能为空，未保存"), MessageDialog::STYLE_CONFIRM, true, QString(),
                                      nullptr);
        box->exec();
        return true;
    }
    // So would the factory number: the settings refuse it while the backup
    // holds the instrument's own.
    if (isn == SystemConfig::factoryDefaultIsn()) {
        auto *box = new MessageDialog(tr("该序列号表示仪器未配置，未保存"), MessageDialog::STYLE_CONFIRM, true, QString(),
                                      nullptr);
        box->exec();
        return true;
    }
    if (ask(tr("仪器序列号已经更改，是否保存？"))) {
        // The remembered number is updated before saving, so a later leave without further edits
        // does not ask again.
        m_oldIsn = isn;
        m_isn = isn;
        SettingsSaveBox::check(SystemConfig::GetInstance()->setISN(m_oldIsn));
    }
    return true;
}

void ISNSetWidget::httpRequestEvent(int id, QVariant data)
{
    qDebug() << "httpRequestEvent";
    if (id != CMD_CLEAR_SERVER_SAMPLE)
        return;
    const QVariantList result = data.toList();
    // The reply list holds a status code first and, when that code is nonzero, the message shown
    // in place of the success text.
    const int code = result.value(0).toInt();
    const QString text = code == 0 ? tr("清除服务器数据成功") : result.value(1).toString();
    auto *box = new MessageDialog(text, MessageDialog::STYLE_CONFIRM, true, QString(), nullptr);
    box->exec();
}

void ISNSetWidget::on_en_isnLineEdit_textEdited(const QString &text)
{
    // Whenever the text grows past kIsnMaxLength, one character before the cursor is removed.
    if (text.size() > kIsnMaxLength)
        ui->en_isnLineEdit->backspace();
}

void ISNSetWidget::on_updateBtn_clicked()
{
    if (!ask(tr("是否要删除数据库")))
        return;
    // The database wipe is requested only after a yes; the handler of CMD_CLEAR_DB does the work.
    emit sendCmd(CMD_CLEAR_DB, QVariant(0));
}

void ISNSetWidget::on_clearServerDataBtn_clicked()
{
    if (ask(tr("是否要删除服务器仪器数据")))
        emit sendCmd(CMD_CLEAR_SERVER_SAMPLE, QVariant(0));
}

void ISNSetWidget::on_btnSensorVer_clicked()
{
    // Each variant button stores only its own combo box's choice.
    SettingsSaveBox::check(SystemConfig::GetInstance()->setSensorVer(chosenVersion(ui->sensorVerComboBox)));
}

void ISNSetWidget::on_btnFunVer_clicked()
{
    SettingsSaveBox::check(SystemConfig::GetInstance()->setFunVer(chosenVersion(ui->funVerComboBox)));
}

void ISNSetWidget::on_btnLidSensorVer_clicked()
{
    SettingsSaveBox::check(SystemConfig::GetInstance()->setLidSensorVer(chosenVersion(ui->LidVerComboBox)));
}

// The other bits come from the settings, not from the boxes: the groups may
// have been changed elsewhere since the boxes were set.
void ISNSetWidget::setGroupBit(unsigned char bit, bool on)
{
    SystemConfig *config = SystemConfig::GetInstance();
    const unsigned char mode = config->getProjectMode();
    // Example: mode 0x21 with the fish bit cleared becomes 0x01, and setting kShrimpBit on 0x01
    // gives 0x11.
    SettingsSaveBox::check(config->setProjectMode(static_cast<unsigned char>(on ? (mode | bit) : (mode & ~bit))));
}

void ISNSetWidget::on_petCheckBox_clicked(bool checked)
{
    setGroupBit(kPetBit, checked);
}

void ISNSetWidget::on_bigAnimalsCheckBox_clicked(bool checked)
{
    setGroupBit(kBigAnimalsBit, checked);
}

void ISNSetWidget::on_otherCheckBox_clicked(bool checked)
{
    setGroupBit(kOtherBit, checked);
}

void ISNSetWidget::on_ShrimpCheckBox_clicked(bool checked)
{
    setGroupBit(kShrimpBit, checked);
}

void ISNSetWidget::on_FishCheckBox_clicked(bool checked)
{
    setGroupBit(kFishBit, checked);
}

void ISNSetWidget::on_EquineCheckBox_clicked(bool checked)
{
    setGroupBit(kEquineBit, checked);
}
