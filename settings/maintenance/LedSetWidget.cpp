/*
 * Maintenance screen that tests the LED and photodiode of one optical position. The well and dye
 * combo boxes select a position 1..16, and the spin box shows that position's stored drive
 * current. The test button stores the spin box value, and ledTestRun then lights the position's
 * LED, switches the multiplexer to its channel, averages a number of ADC conversions and shows the
 * mean. Samples emitted by the temperature controller's sendLidSig2 are plotted in waveChart
 * through readLedValue. The screen owns its three controllers and is deleted by quit.
 */
#include "settings/maintenance/LedSetWidget.h"

#include "frame/SettingsSaveBox.h"
#include "frame/WorkEventId.h"
#include "instrument/GpioController.h"
#include "instrument/LEDController.h"
#include "instrument/TemperatureController.h"
#include "serialPortProc/LinkLog.h"
#include "services/SystemConfig.h"

#include "ui_LedSetWidget.h"

#include <QDebug>
#include <QIntValidator>

namespace {

struct PositionOptics
{
    unsigned led;
    unsigned char channel;
};

// Optical position p (1..16) at index p - 1: the same wiring the run reads with.
const PositionOptics kPositions[16] = {
    {1, 16}, {0, 14}, {6, 12}, {7, 10}, {2, 1}, {3, 3}, {4, 5}, {5, 7},
    {9, 15}, {11, 13}, {15, 11}, {14, 9}, {8, 2}, {10, 4}, {12, 6}, {13, 8},
};

const int kWells = 8;
const int kDyeFam = 1;
const int kDyeHex = 2;
// LED test masks with the low or the high eight bits set.
const unsigned kAllBlue = 0x00FF;
const unsigned kAllGreen = 0xFF00;

const unsigned char kPhotodiodeInput = 1;
const int kCountMin = 130;
const int kCountMax = 800;
// Shown in the count field from construction, under the constructor's 80..100 validator, until
// initWidget installs its own.
const char kInitialCount[] = "80";
const int kChartWindow = 120;
const int kGridLines = 10;

} // namespace

LedSetWidget *LedSetWidget::m_pInstance = nullptr;

LedSetWidget *LedSetWidget::GetInstance()
{
    // Created on first use; quit deletes it, so each visit builds a fresh widget.
    if (!m_pInstance)
        m_pInstance = new LedSetWidget;
    return m_pInstance;
}

void LedSetWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

LedSetWidget::LedSetWidget(QWidget *parent)
    : IFunWidget(parent)
    , m_temperature(new TemperatureController(nullptr))
    , m_gpio(new GpioController)
    , m_led(new LEDController)
    , ui(new Ui::LedSetWidget)
{
    ui->setupUi(this);
    connect(m_temperature, &TemperatureController::sendLidSig2, this, &LedSetWidget::readLedValue);
    ui->lineEdit->setValidator(new QIntValidator(80, 100, ui->lineEdit));
    ui->lineEdit->setText(QLatin1String(kInitialCount));
}

LedSetWidget::~LedSetWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete m_temperature;
    delete m_gpio;
    delete m_led;
    delete ui;
}

unsigned LedSetWidget::ledOfPosition(int position)
{
    // Out-of-range positions fall back to table row 0 instead of reading past the array.
    return position >= 1 && position <= 16 ? kPositions[position - 1].led : kPositions[0].led;
}

unsigned char LedSetWidget::channelOfPosition(int position)
{
    return position >= 1 && position <= 16 ? kPositions[position - 1].channel : kPositions[0].channel;
}

void LedSetWidget::initWidget()
{
    setWindowTitle(tr("Form"));
    ui->label->setText(tr("孔位:"));
    ui->label_2->setText(tr("通道:"));
    ui->label_3->setText(tr("电流强度:"));
    ui->label_4->setText(tr("数据个数"));
    ui->label_5->setText(tr("平均值"));
    ui->label_6->clear();
    ui->label_7->setText(tr("扩增曲线系数"));
    ui->toolButton->setText(tr("测试"));
    ui->toolButton_2->setText(tr("保存"));
    ui->toolButton_3->setText(tr("蓝全亮"));
    ui->toolButton_4->setText(tr("绿全亮"));
    ui->toolButton_5->setText(tr("全灭"));

    ui->waveChart->setTitle(tr("PCR光源调控系统"));
    ui->waveChart->setShowPoint(false);
    ui->waveChart->setShowPointBg(false);
    ui->waveChart->setSmooth(false);

    ui->comboBox->clear();
    for (int well = 1; well <= kWells; ++well)
        ui->comboBox->addItem(QString::number(well), well);
    ui->comboBox->setCurrentIndex(0);
    ui->comboBox_2->clear();
    ui->comboBox_2->addItem(QStringLiteral("FAM"), kDyeFam);
    ui->comboBox_2->addItem(QStringLiteral("HEX"), kDyeHex);
    ui->comboBox_2->setCurrentIndex(0);
    AmpereUpdate();

    // Replaces the constructor's 80..100 validator, so counts from kCountMin to kCountMax are
    // accepted as input.
    ui->lineEdit->setValidator(new QIntValidator(kCountMin, kCountMax, ui->lineEdit));
}

void LedSetWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString LedSetWidget::getNameStr()
{
    return tr("光源");
}

void LedSetWidget::quit()
{
    qDebug() << "here is quit() ";
    // Deleting on quit means the next GetInstance builds a new widget with new controllers.
    deleteOnQuit(m_pInstance);
}

void LedSetWidget::serialEventHandle(int id, QVariant data)
{
    Q_UNUSED(data)
    if (id == WS_REPLY_0x86)
        return;
    if (LinkLog::eventLine())
        qDebug() << "virtual void LedSetWidget::serialEventHandle(int, QVariant)" << "default...";
}

int LedSetWidget::position() const
{
    const int well = ui->comboBox->currentData(Qt::UserRole).toInt();
    const int dye = ui->comboBox_2->currentData(Qt::UserRole).toInt();
    // Wells 1..8 map to positions 1..8 for FAM and 9..16 for HEX: well 3 with HEX gives 11, which
    // kPositions[10] wires to LED 15 and channel 11.
    return dye == kDyeHex ? well + kWells : well;
}

void LedSetWidget::AmpereUpdate()
{
    // Runs on every combo change, so the spin box shows the saved current of the selected position
    // until a test stores a new one.
    ui->ampereSpinBox->setValue(SystemConfig::GetInstance()->getSetLedLevel(static_cast<unsigned char>(position())));
}

void LedSetWidget::on_comboBox_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    AmpereUpdate();
}

void LedSetWidget::on_comboBox_2_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    AmpereUpdate();
}

void LedSetWidget::on_toolButton_clicked()
{
    // The button label toggles between test and stop; a click on stop only restores the label,
    // since the reading completes inside ledTestRun.
    if (ui->toolButton->text() != tr("测试")) {
        ui->toolButton->setText(tr("测试"));
        return;
    }
    ui->toolButton->setText(tr("停止测试"));
    ui->waveChart->clearData();
    ui->label_6->clear();
    // Extreme starting values, so the first plotted sample becomes both the minimum and the
    // maximum.
    m_minValue = 8000000;
    m_maxValue = -8000000;
    const int p = position();
    qDebug() << "this channel is" << p;
    qDebug() << "this value is " << ui->ampereSpinBox->value();
    // The current is stored for the position before the test runs, so it stays saved even when the
    // test gives no reading.
    SettingsSaveBox::check(SystemConfig::GetInstance()->setSetLedLevel(
        static_cast<unsigned char>(p), static_cast<unsigned char>(ui->ampereSpinBox->value())));
    ledTestRun();
}

void LedSetWidget::ledTestRun()
{
    // The controller is initialised before the intensity and LED are set, and all LEDs are
    // disabled at the end, so none stays lit after the reading.
    m_led->ledcontrollerInit();
    const int p = position();
    m_led->setIntensity(ui->ampereSpinBox->value());
    m_led->activateLED(ledOfPosition(p));
    m_gpio->Controlchannel(channelOfPosition(p));

    const QString text = ui->lineEdit->text();
    // An empty field uses kDefaultCount; text that is not a number converts to 0 and so gives no
    // reading.
    const int count = text.isEmpty() ? kDefaultCount : text.toInt();
    // The first conversions only settle the ADC; without more there is nothing to average.
    if (count > kDiscardedConversions) {
        const int mean = m_temperature->readADCtest(kPhotodiodeInput, TemperatureController::kAveragingMode, 0,
                                                    TemperatureController::OSR_1, count);
        ui->label_6->setText(QString::number(mean));
    } else {
        qDebug() << "LED test: no reading from" << count << "conversions";
        ui->label_6->clear();
    }
    m_led->disableLEDs(true);
}

void LedSetWidget::readLedValue(qint32 ledValue)
{
    m_maxValue = qMax(m_maxValue, ledValue);
    m_minValue = qMin(m_minValue, ledValue);
    // The axes are rescaled only while the series holds exactly kChartWindow points; with a
    // minimum of 1000 and a maximum of 3000 the step is 200.
    if (ui->waveChart->series(4).size() == kChartWindow) {
        ui->waveChart->setMinValue(m_minValue);
        ui->waveChart->setMaxValue(m_maxValue);
        ui->waveChart->setXStep((m_maxValue - m_minValue) / kGridLines);
    }
    ui->waveChart->addData5(ledValue);
}

void LedSetWidget::lightMask(unsigned mask)
{
    m_led->ledcontrollerInit();
    m_led->setIntensity(ui->ampereSpinBox->value());
    // Unlike ledTestRun, this leaves the mask lit until the all-off button disables the LEDs.
    m_led->activateLEDtest(mask);
}

void LedSetWidget::on_toolButton_3_clicked()
{
    lightMask(kAllBlue);
}

void LedSetWidget::on_toolButton_4_clicked()
{
    lightMask(kAllGreen);
}

void LedSetWidget::on_toolButton_5_clicked()
{
    m_led->disableLEDs(true);
}
