/*
 * Runs two lower-board service tests: it starts a fan for a chosen number of seconds, or reads one
 * chosen temperature sensor. A button click takes the fan or sensor number from its combo box's
 * user data and starts the shared m_cycle with a status and a tick limit. It then emits sendCmd
 * with a small byte payload. serialEventHandle acts on a reply only while the status that matches
 * it is current, then shows the result and moves the status on or calls errStatusHandle.
 * GetInstance creates one shared instance on demand, and initWidget resets the lists, the reading
 * and the status on each visit.
 */
#include "settings/service/TempSetWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/WorkEventId.h"
#include "serialPortProc/LinkLog.h"
#include "settings/service/ServiceTestCycle.h"

#include "ui_TempSetWidget.h"

#include <QDebug>

// Set on the first GetInstance call, and cleared by resetForTest or by the destructor of that same
// object.
TempSetWidget *TempSetWidget::m_pInstance = nullptr;

namespace {

// Indices into the reply frame. The reading is a 16-bit value with the high byte first. For
// example, bytes 0x01 and 0x2C give 300, which is shown as 30.
constexpr int kTempHigh = 7; // result bytes: tenths of °C, high byte first
constexpr int kTempLow = 8;
constexpr double kTenths = 10.0;

// text is a translation source marked with QT_TRANSLATE_NOOP in the TempSetWidget context, so tr()
// can translate it when the list is filled. number becomes the item's user data and is the value
// sent to the board.
struct ListItem
{
    const char *text;
    int number;
};

// The array order is the display order. Row 0 is selected after each initFan.
const ListItem kFans[] = {
    {QT_TRANSLATE_NOOP("TempSetWidget", "进风口冷却风扇"), 1},
    {QT_TRANSLATE_NOOP("TempSetWidget", "出风口散热风扇"), 2},
    {QT_TRANSLATE_NOOP("TempSetWidget", "出风口冷却风扇"), 3},
};

const ListItem kSensors[] = {
    {QT_TRANSLATE_NOOP("TempSetWidget", "内温区传感器1"), 1},
    {QT_TRANSLATE_NOOP("TempSetWidget", "内温区传感器2"), 2},
    {QT_TRANSLATE_NOOP("TempSetWidget", "外温区传感器1"), 3},
    {QT_TRANSLATE_NOOP("TempSetWidget", "外温区传感器2"), 4},
    {QT_TRANSLATE_NOOP("TempSetWidget", "DS18B20"), 5},
};

} // namespace

// Builds the widget without a parent on the first call and returns the same object afterwards.
TempSetWidget *TempSetWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new TempSetWidget;
    return m_pInstance;
}

// The next GetInstance call builds a fresh widget, so each test starts from a clean state.
void TempSetWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

// Hands this class's own ST_TIMEOUT and ST_FINISHED values to the base, because every screen
// numbers its statuses differently.
TempSetWidget::TempSetWidget(QWidget *parent)
    : ServiceTestWidget(ST_TIMEOUT, ST_FINISHED, "void TempSetWidget::errStatusHandle()", parent)
    , ui(new Ui::TempSetWidget)
{
    ui->setupUi(this);
    // Tells the base to show failure messages in infoLabel.
    showFailuresIn(ui->infoLabel);
}

TempSetWidget::~TempSetWidget()
{
    // Clears the static pointer only when this object is the shared instance.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void TempSetWidget::retranslate()
{
    setWindowTitle(tr("Form"));
    ui->titleGroupBox->setTitle(tr("风扇测试"));
    ui->titleGroupBox_2->setTitle(tr("温度测试"));
    ui->fanLabel->setText(tr("风扇"));
    ui->timeLabel->setText(tr("时间"));
    ui->tempLabel->setText(tr("温区"));
    ui->tempLabel_1->setText(tr("温度"));
    ui->btnTestFan->setText(tr("测试"));
    ui->btnRead->setText(tr("读取"));
    ui->infoLabel->clear();
}

// Ticks are stopped before the status returns to ST_IDLE, so a test still running from an earlier
// visit no longer counts down on the fresh screen.
void TempSetWidget::initWidget()
{
    retranslate();
    m_cycle->stopTicks();
    ui->infoLabel->clear();
    m_value = 0;
    initFan();
    initTemp();
    updateCurStatus(ST_IDLE);
}

QString TempSetWidget::getNameStr()
{
    return tr("温度设置");
}

void TempSetWidget::initFan()
{
    // Clearing first keeps repeated visits from adding the three fans again.
    ui->fanComboBox->clear();
    for (const ListItem &item : kFans)
        ui->fanComboBox->addItem(tr(item.text), item.number);
    ui->fanComboBox->setCurrentIndex(0);
}

void TempSetWidget::initTemp()
{
    ui->tempComboBox->clear();
    for (const ListItem &item : kSensors)
        ui->tempComboBox->addItem(tr(item.text), item.number);
    ui->tempComboBox->setCurrentIndex(0);
}

void TempSetWidget::updateCurStatus(TestStatus status)
{
    m_cycle->setStatus(status);
}

// These five controls start a test. tempEdit and infoLabel stay untouched so a shown result
// remains readable.
void TempSetWidget::setLocked(bool locked)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->fanComboBox), static_cast<QWidget *>(ui->nu_timeSpinBox),
                       static_cast<QWidget *>(ui->btnTestFan), static_cast<QWidget *>(ui->tempComboBox),
                       static_cast<QWidget *>(ui->btnRead)})
        w->setEnabled(!locked);
}

// Statuses without a failure message, such as ST_IDLE and ST_FINISHED, return a null QString.
QString TempSetWidget::failureText(quint8 status) const
{
    switch (status) {
    case ST_FAN_TEST:
        return tr("测试风扇失败!");
    case ST_TEMP_READ:
        return tr("读取温度失败!");
    case ST_TIMEOUT:
        return tr("测试超时!");
    default:
        return QString();
    }
}

void TempSetWidget::on_btnTestFan_clicked()
{
    ui->infoLabel->clear();
    // The fan number comes from the item's user data, not from its row.
    const uchar fan = uchar(ui->fanComboBox->currentData(Qt::UserRole).toInt());
    const uchar seconds = uchar(ui->nu_timeSpinBox->value());
    // The run length also serves as the cycle's tick limit. The cycle is started before the
    // command is sent, so a reply already finds ST_FAN_TEST current.
    m_cycle->start(ST_FAN_TEST, seconds);
    testFan(fan, seconds);
}

void TempSetWidget::on_btnRead_clicked()
{
    ui->infoLabel->clear();
    const uchar sensor = uchar(ui->tempComboBox->currentData(Qt::UserRole).toInt());
    // A read has a fixed limit of kReadTickLimit (10) ticks.
    m_cycle->start(ST_TEMP_READ, kReadTickLimit);
    testTemp(sensor);
}

void TempSetWidget::testFan(uchar fan, uchar seconds)
{
    ui->infoLabel->setText(tr("测试中..."));
    QByteArray payload;
    // The payload is two bytes: the fan number, then the seconds. For example, fan 2 for 5 seconds
    // gives 02 05.
    payload.append(char(fan)).append(char(seconds));
    emit sendCmd(CMD_FAN_TEST, QVariant(payload));
}

void TempSetWidget::testTemp(uchar sensor)
{
    ui->infoLabel->setText(tr("读取中..."));
    QByteArray payload;
    payload.append(char(sensor));
    emit sendCmd(CMD_TEMP_TEST, QVariant(payload));
}

bool TempSetWidget::dealFanResult(const QByteArray &frame, qint8 *code)
{
    qDebug() << "data: " << frame.toHex();
    // Returns false when no result code can be taken from the frame. On success, code holds the
    // board's result.
    return ServiceTestCycle::resultCode(frame, code);
}

bool TempSetWidget::dealTempResult(const QByteArray &frame)
{
    qDebug() << "data: " << frame.toHex();
    // Only index kTempLow is checked, because it lies after kTempHigh.
    if (!ServiceTestCycle::hasByte(frame, kTempLow))
        return false;
    // The quint8 casts keep each byte unsigned. Without them, a byte of 0x80 or above would
    // sign-extend and corrupt the high bits.
    m_value = quint16((quint8(frame.at(kTempHigh)) << 8) | quint8(frame.at(kTempLow)));
    return true;
}

void TempSetWidget::serialEventHandle(int id, QVariant data)
{
    switch (id) {
    case WS_FAN_TEST: {
        // A reply that arrives after a timeout or outside a fan test is ignored.
        if (curStatus() != ST_FAN_TEST)
            return;
        qint8 code = 0;
        // A frame that cannot be decoded and a code without text both end as a null string.
        // isNull, not isEmpty, treats both as an error.
        const QString text = dealFanResult(data.toByteArray(), &code) ? ServiceTestCycle::codeText(code) : QString();
        if (text.isNull()) {
            errStatusHandle();
            return;
        }
        ui->infoLabel->setText(text);
        // A fan test ends in ST_FINISHED, while a temperature read goes back to ST_IDLE.
        updateCurStatus(ST_FINISHED);
        return;
    }
    case WS_TEMP_TEST:
        if (curStatus() != ST_TEMP_READ)
            return;
        // A frame too short for a reading is no reading.
        if (!dealTempResult(data.toByteArray())) {
            errStatusHandle();
            return;
        }
        ui->infoLabel->setText(tr("读取成功!"));
        // Tenths become degrees, for example 253 becomes 25.3, printed with up to six significant
        // digits.
        ui->tempEdit->setText(QString::number(m_value / kTenths, 'g', 6));
        updateCurStatus(ST_IDLE);
        return;
    // An acknowledgement error fails the test whatever the current status is.
    case WS_CMD_ACK_ERR:
        errStatusHandle();
        return;
    default:
        // Unhandled events are logged only when LinkLog::eventLine is set.
        if (LinkLog::eventLine())
            qDebug() << "virtual void TempSetWidget::serialEventHandle(int, QVariant)" << "default...";
        return;
    }
}
