/*
 * Edits the report title, printer type and print mode. initWidget reads these from SystemConfig
 * and keeps them as the baseline. quit compares the controls with that baseline, asks once whether
 * to save, then writes and logs only the fields that differ and reports the combined save result.
 * After that it hands m_pInstance to deleteOnQuit; the destructor clears the pointer, so
 * GetInstance builds a fresh screen. A press on showCtlBtn starts m_pressTimer, an early release
 * stops it, and its timeout flips the maintenance mark.
 */
#include "print/PrintSettingWidget.h"

#include "frame/MessageDialog.h"
#include "frame/SettingsSaveBox.h"
#include "platform/Clock.h"
#include "services/Common.h"
#include "services/LogOpt.h"
#include "services/SystemConfig.h"
#include "ui_PrintSettingWidget.h"

#include <QRegExpValidator>

namespace {

// Ids passed to LogOpt::addLog with the old and new value of each saved field.
enum PrintLogId {
    LogTitleChanged = 7,
    LogPrinterChanged = 8,
    LogModeChanged = 9
};

// initWidget inserts each combo item at the position given by its enum value. quit casts the
// current index back to that enum and stores it. So the combo rows depend on index and enum value
// matching.
const PrintType kPrintTypes[] = {PrintRecorder, PrintUsb, PrintPcl};
const PrintWay kPrintWays[] = {PrintManual, PrintRealTime};
const QColor kSwitchOnColour(72, 103, 149);

} // namespace

// Created on first GetInstance and reset to null by the destructor.
PrintSettingWidget *PrintSettingWidget::m_pInstance = nullptr;

PrintSettingWidget *PrintSettingWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new PrintSettingWidget;
    return m_pInstance;
}

PrintSettingWidget::PrintSettingWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::PrintSettingWidget)
    , m_oldDevice(PrintRecorder)
    , m_oldMode(PrintManual)
{
    ui->setupUi(this);
    // Starts with a word character, goes on with word characters and blanks.
    ui->ch_titleLineEdit->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("^[\\w]+[\\w ]*$")), ui->ch_titleLineEdit));
    // The timer is not single-shot; time_out_event stops it, so one long press toggles the mark
    // once.
    connect(&m_pressTimer, SIGNAL(timeout()), this, SLOT(time_out_event()));

    // The switch is styled here, but initWidget hides it and ctl_switch_change ignores its state.
    ui->switchBtn->setButtonStyle(SwitchButton::ButtonStyle_Rect);
    ui->switchBtn->setShowText(true);
    ui->switchBtn->setBgColorOn(kSwitchOnColour);
    ui->switchBtn->setTextOff(tr("禁用"));
    ui->switchBtn->setTextOn(tr("启用"));
}

PrintSettingWidget::~PrintSettingWidget()
{
    // Only the registered instance clears the pointer, so deleting any other object leaves the
    // singleton intact.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void PrintSettingWidget::initWidget()
{
    ui->printTitleLabel->setText(tr("报告标题:"));
    ui->deviceLabel->setText(tr("打印设备:"));
    ui->modeLabel->setText(tr("打印方式:"));
    ui->label->setText(tr("快捷升级："));

    Common *common = Common::GetInstance();
    // Both combos are cleared before filling, so calling initWidget again does not duplicate rows.
    ui->deviceComboBox->clear();
    for (PrintType type : kPrintTypes)
        ui->deviceComboBox->insertItem(type, common->getPrintTypeStr(type));
    ui->modeComboBox->clear();
    for (PrintWay way : kPrintWays)
        ui->modeComboBox->insertItem(way, common->getPrintModeStr(way));

    SystemConfig *config = SystemConfig::GetInstance();
    m_oldTitle = config->getPrintTitle();
    ui->ch_titleLineEdit->setText(m_oldTitle);
    // Puts the cursor at the start, so a long title shows its beginning.
    ui->ch_titleLineEdit->setCursorPosition(0);
    m_oldDevice = config->getPrintDevice();
    ui->deviceComboBox->setCurrentIndex(m_oldDevice);
    m_oldMode = config->getPrintMode();
    ui->modeComboBox->setCurrentIndex(m_oldMode);

    // Stops a press timer that may still be running from a press before the screen was
    // re-initialised.
    m_pressTimer.stop();
    ui->switchBtn->hide();
    ui->label->hide();
}

void PrintSettingWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString PrintSettingWidget::getNameStr()
{
    return tr("打印");
}

// textEdited fires only for user edits. backspace removes the character before the cursor,
// normally the one just typed. Example: typing a 51st character leaves 50.
void PrintSettingWidget::on_ch_titleLineEdit_textEdited(QString text)
{
    if (text.length() > kTitleMaxLength)
        ui->ch_titleLineEdit->backspace();
}

void PrintSettingWidget::on_showCtlBtn_pressed()
{
    // Holding showCtlBtn for kLongPressMs, passed through Clock::interval, lets the timer fire;
    // releasing sooner stops it first.
    m_pressTimer.start(Clock::interval(kLongPressMs));
}

void PrintSettingWidget::on_showCtlBtn_released()
{
    m_pressTimer.stop();
}

void PrintSettingWidget::time_out_event()
{
    m_pressTimer.stop();
    SystemConfig *config = SystemConfig::GetInstance();
    // 0 becomes 1 and any other value becomes 0.
    config->set_maintain_mark(config->get_maintain_mark() == 0 ? 1 : 0);
}

void PrintSettingWidget::ctl_switch_change(bool on)
{
    Q_UNUSED(on)
}

void PrintSettingWidget::quit()
{
    const QString title = ui->ch_titleLineEdit->text();
    const int device = ui->deviceComboBox->currentIndex();
    const int mode = ui->modeComboBox->currentIndex();

    // With nothing changed, no dialog opens and the screen is simply deleted.
    if (title != m_oldTitle || device != m_oldDevice || mode != m_oldMode) {
        // A frameless box with a parent would sit inside the screen: it stays a window of its own.
        MessageDialog *box =
            new MessageDialog(tr("打印设置已修改，是否保存？"), MessageDialog::STYLE_YES_NO, true, QString(), nullptr);
        // An exec result of 1 saves; any other result leaves the stored values as they were.
        if (box->exec() == 1) {
            SystemConfig *config = SystemConfig::GetInstance();
            Common *common = Common::GetInstance();
            LogOpt *log = LogOpt::GetInstance();
            // Each setter runs before the && so a failed earlier write never skips a later one.
            // saved ends true only if every attempted write succeeded. The log entry is added
            // whether or not its write succeeded.
            bool saved = true;
            if (title != m_oldTitle) {
                saved = config->setPrintTitle(title);
                log->addLog(LogTitleChanged, QStringList{m_oldTitle, title});
            }
            if (device != m_oldDevice) {
                saved = config->setPrintDevice(device) && saved;
                log->addLog(LogPrinterChanged, QStringList{common->getPrintTypeStr(PrintType(m_oldDevice)),
                                                           common->getPrintTypeStr(PrintType(device))});
            }
            if (mode != m_oldMode) {
                saved = config->setPrintMode(mode) && saved;
                log->addLog(LogModeChanged, QStringList{common->getPrintModeStr(PrintWay(m_oldMode)),
                                                        common->getPrintModeStr(PrintWay(mode))});
            }
            SettingsSaveBox::check(saved);
        }
    }
    // Runs on every exit, saved or not, so the next visit reloads from SystemConfig.
    deleteOnQuit(m_pInstance);
}
