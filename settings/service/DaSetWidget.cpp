/*
 * Provides the PD-channel ADC test screen, built on ServiceTestWidget and held as one instance
 * created on first use. The combo box lists channels 1 to 3, and the spin box shows the stored
 * gain of the chosen channel. Pressing test starts the shared test cycle in ST_ADC_TEST and sends
 * the channel and gain as a two-byte command. The WS_ADC_TEST reply is taken only while that
 * status holds: bytes 7 and 8 give the reading shown, and a short reply or a command error goes to
 * errStatusHandle.
 */
#include "settings/service/DaSetWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/WorkEventId.h"
#include "serialPortProc/LinkLog.h"
#include "services/SystemConfig.h"
#include "settings/service/ServiceTestCycle.h"

#include "ui_DaSetWidget.h"

#include <QDebug>

DaSetWidget *DaSetWidget::m_pInstance = nullptr;

namespace {

// Example: byte 7 = 0x01 and byte 8 = 0x2C give 0x012C = 300.
constexpr int kReadingHigh = 7; // result bytes: the reading, high byte first
constexpr int kReadingLow = 8;

const char *const kChannels[] = {
    QT_TRANSLATE_NOOP("DaSetWidget", "通道1"),
    QT_TRANSLATE_NOOP("DaSetWidget", "通道2"),
    QT_TRANSLATE_NOOP("DaSetWidget", "通道3"),
};

} // namespace

DaSetWidget *DaSetWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new DaSetWidget;
    return m_pInstance;
}

void DaSetWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

DaSetWidget::DaSetWidget(QWidget *parent)
    : ServiceTestWidget(ST_TIMEOUT, ST_FINISHED, "void DaSetWidget::errStatusHandle()", parent)
    , ui(new Ui::DaSetWidget)
{
    ui->setupUi(this);
    showFailuresIn(ui->infoLabel);
}

DaSetWidget::~DaSetWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void DaSetWidget::retranslate()
{
    setWindowTitle(tr("Form"));
    ui->infoLabel->clear();
    ui->titleGroupBox->setTitle(tr("PD通道ADC"));
    ui->pdLabel->setText(tr("PD通道"));
    ui->btnTestPd->setText(tr("测试"));
    ui->pdLabel_2->setText(tr("ADC"));
}

// Keeps the status (and a test that runs) as it is.
void DaSetWidget::initWidget()
{
    retranslate();
    // Stopping the ticks leaves m_cycle's status unchanged.
    m_cycle->stopTicks();
    ui->infoLabel->clear();
    m_adcValue = 0;
    initPD();
    updatePDGain();
}

QString DaSetWidget::getNameStr()
{
    return tr("DA设置");
}

void DaSetWidget::initPD()
{
    ui->pdComboBox->clear();
    int channel = 1;
    for (const char *text : kChannels)
        ui->pdComboBox->addItem(tr(text), channel++);
    ui->pdComboBox->setCurrentIndex(0);
    // Resetting the remembered channel forces the call below to load the stored gain even when
    // channel 1 was shown before.
    m_lastChannel = kNoChannel;
    on_pdComboBox_activated(0);
}

void DaSetWidget::updatePDGain()
{
    const uchar channel = uchar(ui->pdComboBox->currentData(Qt::UserRole).toInt());
    // The spin box holds a stored gain within its own range.
    ui->nu_pdSpinBox->setValue(SystemConfig::GetInstance()->getPdGain(channel));
}

void DaSetWidget::on_pdComboBox_activated(int index)
{
    const quint8 channel = quint8(ui->pdComboBox->itemData(index, Qt::UserRole).toInt());
    // The same channel again keeps a gain the user has changed.
    if (channel == m_lastChannel)
        return;
    m_lastChannel = channel;
    updatePDGain();
}

void DaSetWidget::updateCurStatus(TestStatus status)
{
    m_cycle->setStatus(status);
}

void DaSetWidget::setLocked(bool locked)
{
    // Locking disables the channel choice, the gain and the test button together.
    ui->pdComboBox->setEnabled(!locked);
    ui->nu_pdSpinBox->setEnabled(!locked);
    ui->btnTestPd->setEnabled(!locked);
}

QString DaSetWidget::failureText(quint8 status) const
{
    switch (status) {
    case ST_ADC_TEST:
        return tr("测试PD失败!");
    case ST_TIMEOUT:
        return tr("测试超时!");
    default:
        // Any other status has no message and yields an empty string.
        return QString();
    }
}

void DaSetWidget::on_btnTestPd_clicked()
{
    ui->infoLabel->clear();
    // The cycle is started before the command is sent, so the reply finds the status at
    // ST_ADC_TEST.
    m_cycle->start(ST_ADC_TEST, kTickLimit);
    testADC(uchar(ui->pdComboBox->currentData(Qt::UserRole).toInt()));
}

void DaSetWidget::testADC(uchar channel)
{
    ui->infoLabel->setText(tr("测试中..."));
    // The spin-box value is cut to one byte.
    const uchar gain = uchar(ui->nu_pdSpinBox->value());
    QByteArray payload;
    // Example: channel 2 with gain 5 sends the bytes 02 05.
    payload.append(char(channel)).append(char(gain));
    emit sendCmd(CMD_ADC_TEST, QVariant(payload));
}

bool DaSetWidget::dealADCResult(const QByteArray &frame)
{
    qDebug() << "data: " << frame.toHex();
    // When hasByte reports no byte at index 8, m_adcValue is left as it was and the caller treats
    // the reply as an error.
    if (!ServiceTestCycle::hasByte(frame, kReadingLow))
        return false;
    m_adcValue = quint16((quint8(frame.at(kReadingHigh)) << 8) | quint8(frame.at(kReadingLow)));
    return true;
}

void DaSetWidget::serialEventHandle(int id, QVariant data)
{
    switch (id) {
    case WS_ADC_TEST:
        // A reply that arrives under any other status, such as after a timeout, is dropped.
        if (curStatus() != ST_ADC_TEST)
            return;
        if (!dealADCResult(data.toByteArray())) {
            errStatusHandle();
            return;
        }
        ui->infoLabel->setText(tr("测试成功!"));
        ui->pdLineEdit->setText(QString::number(m_adcValue, 10));
        // Success returns the cycle to ST_IDLE, which ends the test.
        updateCurStatus(ST_IDLE);
        return;
    case WS_CMD_ACK_ERR:
        errStatusHandle();
        return;
    case WS_PD_GAIN:
        return; // a gain result this screen never asked for
    default:
        if (LinkLog::eventLine())
            qDebug() << "virtual void DaSetWidget::serialEventHandle(int, QVariant)" << "default...";
        return;
    }
}
