/*
 * Runs the optics service screen. Six set buttons map to items 1 to 6 (three LED levels, then
 * three photodiode gains), and two read buttons ask for an LED level or a channel gain. Each
 * command first starts the shared test cycle in its busy status, then is sent. Replies come
 * through serialEventHandle, which checks the status and extracts the result code, then reports
 * success, stores a set gain in SystemConfig, or fails through the cycle. The singleton is created
 * by the first GetInstance and clears its own pointer when deleted.
 */
#include "settings/service/LedArgSetWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/WorkEventId.h"
#include "serialPortProc/LinkLog.h"
#include "services/SystemConfig.h"
#include "settings/service/ServiceTestCycle.h"

#include "ui_LedArgSetWidget.h"

#include <QDebug>

LedArgSetWidget *LedArgSetWidget::m_pInstance = nullptr;

namespace {

constexpr int kLevels = 10; // LED levels 1..10
constexpr int kGains = 9;   // photodiode gains 1..9
// Items from 4 up are gains, for channel item - 3: item 5 sets channel 2.
constexpr int kFirstGainItem = 4;
constexpr uchar kReadLed = 1; // kinds of the read-back command
constexpr uchar kReadGain = 2;
// Frame indexes in a read reply: byte 8 is matched against kReadLed and kReadGain, and byte 10 is
// the value shown.
constexpr int kReadKind = 8;   // result bytes of a read
constexpr int kReadValue = 10;

const char *const kLedNames[] = {QT_TRANSLATE_NOOP("LedArgSetWidget", "LED1"),
                                 QT_TRANSLATE_NOOP("LedArgSetWidget", "LED2"),
                                 QT_TRANSLATE_NOOP("LedArgSetWidget", "LED3")};
const char *const kChannelNames[] = {QT_TRANSLATE_NOOP("LedArgSetWidget", "通道1"),
                                     QT_TRANSLATE_NOOP("LedArgSetWidget", "通道2"),
                                     QT_TRANSLATE_NOOP("LedArgSetWidget", "通道3")};

} // namespace

LedArgSetWidget *LedArgSetWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new LedArgSetWidget;
    return m_pInstance;
}

void LedArgSetWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

// ST_FAILED is passed as the cycle's finished status, so it unlocks the screen like ST_IDLE. The
// string is the name printed in the cycle's debug lines.
LedArgSetWidget::LedArgSetWidget(QWidget *parent)
    : ServiceTestWidget(ST_TIMEOUT, ST_FAILED, "void LedArgSetWidget::errStatusHandle()", parent)
    , ui(new Ui::LedArgSetWidget)
{
    ui->setupUi(this);
    // This must follow setupUi, because infoLabel exists only from then on.
    showFailuresIn(ui->infoLabel);
}

LedArgSetWidget::~LedArgSetWidget()
{
    // The pointer is cleared only when this is the singleton, so the next GetInstance builds a new
    // screen instead of returning a deleted one.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void LedArgSetWidget::retranslate()
{
    setWindowTitle(tr("Form"));
    ui->ledtitleSetGroupBox->setTitle(tr("光源设置"));
    ui->pdTitleSetGroupBox_2->setTitle(tr("放大增益设置"));
    ui->led1SetLabel->setText(tr(kLedNames[0]));
    ui->led2SetLabel->setText(tr(kLedNames[1]));
    ui->led3SetLabel->setText(tr(kLedNames[2]));
    ui->pdSetLabel1->setText(tr(kChannelNames[0]));
    ui->pdSetLabel2->setText(tr(kChannelNames[1]));
    ui->pdSetLabel3->setText(tr(kChannelNames[2]));
    for (QToolButton *b : {ui->btnSet, ui->btnSet_2, ui->btnSet_3, ui->pdbtnSet1, ui->pdbtnSet2, ui->pdbtnSet3})
        b->setText(tr("设置"));
    ui->btnLedread->setText(tr("读取"));
    ui->btnPdread->setText(tr("读取"));
    ui->infoLabel->clear();
}

// Neither the status nor a command under way changes here.
void LedArgSetWidget::initWidget()
{
    retranslate();
    ui->infoLabel->clear();
    initLevel();
}

QString LedArgSetWidget::getNameStr()
{
    return tr("光学系统参数配置");
}

void LedArgSetWidget::initLevel()
{
    // The board's LED levels are not stored here, so the lists start at the
    // lowest level; a set therefore always sends a level the board knows.
    for (QComboBox *list : {ui->led1SetComboBox, ui->led2SetComboBox, ui->led3SetComboBox}) {
        list->clear();
        for (int level = 1; level <= kLevels; ++level)
            list->addItem(QString::number(level));
        list->setCurrentIndex(0);
    }
    int channel = 1;
    for (QComboBox *list : {ui->pdSetComboBox1, ui->pdSetComboBox2, ui->pdSetComboBox3}) {
        list->clear();
        for (int gain = 1; gain <= kGains; ++gain)
            list->addItem(QString::number(gain));
        // A stored gain the list does not hold shows as the nearest one it does.
        const int stored = SystemConfig::GetInstance()->getPdGain(uchar(channel++));
        // Example: a stored 0 selects index 0 (gain 1), and a stored 12 selects index 8 (gain 9).
        list->setCurrentIndex(qBound(1, stored, kGains) - 1);
    }
    ui->ledGetComboBox->clear();
    ui->PdGetComboBox->clear();
    for (int n = 1; n <= 3; ++n) {
        // The item data n is the LED or channel number that the read command sends.
        ui->ledGetComboBox->addItem(tr(kLedNames[n - 1]), n);
        ui->PdGetComboBox->addItem(tr(kChannelNames[n - 1]), n);
    }
    ui->ledGetComboBox->setCurrentIndex(0);
    ui->PdGetComboBox->setCurrentIndex(0);
}

void LedArgSetWidget::updateCurStatus(TestStatus status)
{
    m_cycle->setStatus(status);
}

void LedArgSetWidget::setLocked(bool locked)
{
    // These are all the set and read controls; the cycle locks them while a command is pending, so
    // no selection can change before its reply.
    const QList<QWidget *> controls = {ui->led1SetComboBox, ui->led2SetComboBox, ui->led3SetComboBox,
                                       ui->ledGetComboBox,  ui->btnSet,          ui->btnSet_2,
                                       ui->btnSet_3,        ui->btnLedread,      ui->pdSetComboBox1,
                                       ui->pdSetComboBox2,  ui->pdSetComboBox3,  ui->PdGetComboBox,
                                       ui->pdbtnSet1,       ui->pdbtnSet2,       ui->pdbtnSet3,
                                       ui->btnPdread};
    for (QWidget *w : controls)
        w->setEnabled(!locked);
}

QString LedArgSetWidget::failureText(quint8 status) const
{
    // Only a non-null text reaches the info label. For the other statuses the cycle writes a debug
    // line instead.
    switch (status) {
    case ST_LED_SET:
        return tr("LED设置失败!");
    case ST_LED_READ:
        return tr("LED获取失败!");
    case ST_GAIN_SET:
        return tr("AD增益设置失败!");
    case ST_TIMEOUT:
        return tr("通信超时!");
    default:
        return QString(); // a failed gain read keeps its running text
    }
}

QComboBox *LedArgSetWidget::setList(quint8 item) const
{
    QComboBox *const lists[] = {ui->led1SetComboBox, ui->led2SetComboBox, ui->led3SetComboBox,
                                ui->pdSetComboBox1,  ui->pdSetComboBox2,  ui->pdSetComboBox3};
    // startSet uses the result without a null check, so callers must pass 1 to 6, as the six
    // button slots do.
    return item >= 1 && item <= 6 ? lists[item - 1] : nullptr;
}

void LedArgSetWidget::on_btnSet_clicked()
{
    startSet(1);
}

void LedArgSetWidget::on_btnSet_2_clicked()
{
    startSet(2);
}

void LedArgSetWidget::on_btnSet_3_clicked()
{
    startSet(3);
}

void LedArgSetWidget::on_pdbtnSet1_clicked()
{
    startSet(4);
}

void LedArgSetWidget::on_pdbtnSet2_clicked()
{
    startSet(5);
}

void LedArgSetWidget::on_pdbtnSet3_clicked()
{
    startSet(6);
}

void LedArgSetWidget::startSet(quint8 item)
{
    // A list's texts are "1" to "10" or "1" to "9", so "7" gives 7. A value of 0 comes only from
    // an empty list or text that is not a number.
    const uchar value = uchar(setList(item)->currentText().toInt());
    // Level and gain 0 mean nothing to the board.
    if (value == 0)
        return;
    const bool gain = item >= kFirstGainItem;
    ui->infoLabel->clear();
    // The busy status is set before the command goes out, so a fast reply finds the status it
    // checks. m_setItem records which list storeGain must read later.
    m_cycle->start(gain ? ST_GAIN_SET : ST_LED_SET, kTickLimit);
    m_setItem = item;
    if (gain)
        setLEDAD(uchar(item - kFirstGainItem + 1), value);
    else
        setLED(item, value);
}

void LedArgSetWidget::on_btnLedread_clicked()
{
    ui->infoLabel->clear();
    ui->LEDGetLineEdit->clear();
    m_cycle->start(ST_LED_READ, kTickLimit);
    // The user data is the LED number, 1 to 3.
    getLED(uchar(ui->ledGetComboBox->currentData(Qt::UserRole).toInt()));
}

void LedArgSetWidget::on_btnPdread_clicked()
{
    ui->infoLabel->clear();
    ui->PdGetLineEdit->clear();
    m_cycle->start(ST_GAIN_READ, kTickLimit);
    getPdValue(uchar(ui->PdGetComboBox->currentData(Qt::UserRole).toInt()));
}

void LedArgSetWidget::setLED(uchar led, uchar level)
{
    ui->infoLabel->setText(tr("设置LED%1中...").arg(led));
    QByteArray payload;
    // The payload is two bytes: the LED number, then the level.
    payload.append(char(led)).append(char(level));
    emit sendCmd(CMD_LED_SET, QVariant(payload));
}

void LedArgSetWidget::setLEDAD(uchar channel, uchar gain)
{
    ui->infoLabel->setText(tr("设置增益%1中...").arg(channel));
    QByteArray payload;
    payload.append(char(channel)).append(char(gain));
    emit sendCmd(CMD_LED_LEVEL, QVariant(payload));
}

void LedArgSetWidget::getLED(uchar led)
{
    ui->infoLabel->setText(tr("获取led%1中...").arg(led));
    QByteArray payload;
    // Both reads share CMD_LED_READ; the first payload byte (kReadLed or kReadGain) tells them
    // apart, and readResult matches it in the reply.
    payload.append(char(kReadLed)).append(char(led));
    emit sendCmd(CMD_LED_READ, QVariant(payload));
}

void LedArgSetWidget::getPdValue(uchar channel)
{
    ui->infoLabel->setText(tr("获取通道%1中...").arg(channel));
    QByteArray payload;
    payload.append(char(kReadGain)).append(char(channel));
    emit sendCmd(CMD_LED_READ, QVariant(payload));
}

bool LedArgSetWidget::dealCmdResult(const QByteArray &frame, qint8 *code)
{
    if (LinkLog::eventLine())
        qDebug() << "data: " << frame.toHex();
    return ServiceTestCycle::resultCode(frame, code);
}

void LedArgSetWidget::serialEventHandle(int id, QVariant data)
{
    switch (id) {
    case WS_LED_SET:
    case WS_LED_READ:
    case WS_LED_LEVEL:
        break;
    case WS_CMD_ACK_ERR:
        errStatusHandle();
        return;
    default:
        if (LinkLog::eventLine())
            qDebug() << "virtual void LedArgSetWidget::serialEventHandle(int, QVariant)" << "default...";
        return;
    }
    // A set reply counts only while its own set is pending; a late or stray one is dropped without
    // touching the status. Read replies are not checked against the status.
    if ((id == WS_LED_SET && curStatus() != ST_LED_SET) || (id == WS_LED_LEVEL && curStatus() != ST_GAIN_SET))
        return;

    const QByteArray frame = data.toByteArray();
    qint8 code = 0;
    // A frame too short to hold byte 7 fails the current status, which ends in the finished
    // status.
    if (!dealCmdResult(frame, &code)) {
        errStatusHandle();
        return;
    }
    // Code 0 means success.
    if (code == 0) {
        if (id == WS_LED_SET) {
            ui->infoLabel->setText(tr("LED设置成功!"));
            updateCurStatus(ST_IDLE);
        } else if (id == WS_LED_LEVEL && !storeGain()) {
            // Set on the board, but gone at the next start: no success.
            errStatusHandle();
        } else if (id == WS_LED_LEVEL) {
            ui->infoLabel->setText(tr("AD增益设置成功!"));
            updateCurStatus(ST_IDLE);
        } else {
            // Only WS_LED_READ reaches this branch.
            readResult(frame);
        }
        return;
    }
    const QString text = ServiceTestCycle::codeText(code);
    // Codes outside 1 to 4 have no board text and fail through the cycle. Codes 1 to 4 show the
    // board's text and end in ST_FAILED, which unlocks the screen.
    if (text.isNull()) {
        errStatusHandle();
        return;
    }
    ui->infoLabel->setText(text);
    updateCurStatus(ST_FAILED);
}

void LedArgSetWidget::readResult(const QByteArray &frame)
{
    // A read that names no value is a failed read, not an empty one.
    if (!ServiceTestCycle::hasByte(frame, kReadValue)) {
        errStatusHandle();
        return;
    }
    // The status returns to idle first, which unlocks the controls and stops the ticks. A kind
    // byte other than 1 or 2 then leaves both line edits empty.
    updateCurStatus(ST_IDLE);
    // The byte is read unsigned, so 0xFA shows as "250".
    const QString value = QString::number(quint8(frame.at(kReadValue)), 10);
    switch (quint8(frame.at(kReadKind))) {
    case kReadLed:
        ui->infoLabel->setText(tr("LED读取成功!"));
        ui->LEDGetLineEdit->setText(value);
        break;
    case kReadGain:
        ui->infoLabel->setText(tr("PD增益读取成功"));
        ui->PdGetLineEdit->setText(value);
        break;
    default:
        break;
    }
}

bool LedArgSetWidget::storeGain()
{
    QComboBox *list = setList(m_setItem);
    // An LED item (1 to 3) stores nothing and counts as success.
    if (!list || m_setItem < kFirstGainItem)
        return true;
    const uchar channel = uchar(m_setItem - kFirstGainItem + 1);
    // Item 6 stores channel 3. The list still shows the value that was sent, because the controls
    // were locked while the set was pending.
    return SystemConfig::GetInstance()->setPdGain(channel, uchar(list->currentText().toInt()));
}
