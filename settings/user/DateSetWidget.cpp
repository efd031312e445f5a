/*
 * Sets the system date and time and the date format. initWidget records the format and the clock
 * as they were on opening. The format list changes only the date editor's display, and the chooser
 * dialog gets the current clock through m_record, which updateWidget later copies into the
 * editors. quit compares the editors against the opening values, asks before saving, applies the
 * clock and the format with log entries, and then hands the instance to deleteOnQuit.
 */
#include "settings/user/DateSetWidget.h"

#include "frame/IDialogWidget.h"
#include "frame/MessageDialog.h"
#include "frame/SettingsSaveBox.h"
#include "platform/Clock.h"
#include "platform/CommandRunner.h"
#include "services/Common.h"
#include "services/LogOpt.h"
#include "services/SystemConfig.h"

#include "ui_DateSetWidget.h"

namespace {

// The format names of the list; the row is the stored format.
const char *const kFormatNames[] = {"YYYY-MM-DD", "YYYY/MM/DD", "MM-DD-YYYY", "MM/DD/YYYY", "DD-MM-YYYY", "DD/MM/YYYY"};
// Six formats, so valid rows are 0 to 5.
const int kFormatCount = int(sizeof kFormatNames / sizeof kFormatNames[0]);
// Equals kFormatCount, which lies outside the list. It stands until initWidget reads the stored
// format.
const int kNoFormat = 6;

// The argument given to date: month, day, hour, minute, year, then seconds after a dot.
const char kDateArgPattern[] = "MMddHHmmyyyy.ss";
const char kLogTimePattern[] = "yyyy-MM-dd HH:mm:ss";

// Log entry kinds passed to LogOpt. Each entry carries the old and the new value.
const int kLogClockChanged = 0;
const int kLogDateFormatChanged = 1;

} // namespace

DateSetWidget *DateSetWidget::m_pInstance = nullptr;

DateSetWidget *DateSetWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new DateSetWidget;
    return m_pInstance;
}

void DateSetWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

DateSetWidget::DateSetWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::DateSetWidget)
    , m_record()
    , m_openFormat(kNoFormat)
{
    ui->setupUi(this);
    initDateFormComboBox();
}

DateSetWidget::~DateSetWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

// Any number outside 0 to 5 falls back to DateYmdDash's name, so getFormStr(6) still returns a
// format.
QString DateSetWidget::getFormStr(int format)
{
    if (format < 0 || format >= kFormatCount)
        format = DateYmdDash;
    return QString::fromLatin1(kFormatNames[format]);
}

void DateSetWidget::initDateFormComboBox()
{
    for (int row = 0; row < kFormatCount; ++row)
        ui->dateFormatComboBox->addItem(getFormStr(row));
}

void DateSetWidget::initWidget()
{
    ui->titleGroupBox->setTitle(tr("日期时间设置"));
    ui->titleGroupBox_2->setTitle(tr("日期格式"));
    ui->dateTimeChangeBtn->setText(tr("选择"));
    ui->dateLabel->setText(tr("日期:"));
    ui->dateTimeLabel->setText(tr("时间:"));
    ui->dateFormatLabel->setText(tr("日期格式:"));

    // The opening format and clock are kept as the baseline for change detection and for the log.
    m_openFormat = SystemConfig::GetInstance()->getDateFormat();
    ui->dateFormatComboBox->setCurrentIndex(m_openFormat);
    ui->dateEdit->setDisplayFormat(Common::GetInstance()->getDateFormatStr(DateFormat(m_openFormat)));
    m_openTime = Clock::now();
    ui->dateEdit->setDate(m_openTime.date());
    ui->timeEdit->setTime(m_openTime.time());
}

// Fills the editors from m_record, which holds the dialog's values.
void DateSetWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
    ui->dateEdit->setDate(QDate(m_record.year, m_record.month, m_record.day));
    ui->timeEdit->setTime(QTime(m_record.hour, m_record.minute, m_record.second, 0));
}

QString DateSetWidget::getNameStr()
{
    return tr("日期");
}

// Changes only how the date is displayed. The format is stored at quit.
void DateSetWidget::on_dateFormatComboBox_currentIndexChanged(int row)
{
    ui->dateEdit->setDisplayFormat(Common::GetInstance()->getDateFormatStr(DateFormat(row)));
}

void DateSetWidget::on_dateTimeChangeBtn_clicked()
{
    // The dialog offers the clock as it is now, not what the fields show.
    const QDateTime now = Clock::now();
    m_record.year = qint16(now.date().year());
    m_record.month = quint8(now.date().month());
    m_record.day = quint8(now.date().day());
    m_record.hour = quint8(now.time().hour());
    m_record.minute = quint8(now.time().minute());
    m_record.second = quint8(now.time().second());
    // m_record is sent to the dialog as its payload.
    emit switchDialogWidget(IDialogWidget::DLG_DATETIME_CHOOSE, QVariant(DateTimeRecord::toPayload(&m_record)));
}

bool DateSetWidget::ask(const QString &question)
{
    auto *box = new MessageDialog(question, MessageDialog::STYLE_YES_NO, true, QString(), nullptr);
    // Dialog result 1 means yes.
    return box->exec() == 1;
}

void DateSetWidget::applyClock(const QDateTime &newTime)
{
    // The system clock is set first, then hwclock -w copies it into the hardware clock. The
    // results of both commands are ignored.
    CommandRunner::run(QStringLiteral("date"), {newTime.toString(QString::fromLatin1(kDateArgPattern))});
    CommandRunner::run(QStringLiteral("hwclock"), {QStringLiteral("-w")});
    // The program's own clock follows, also where the system clock is not ours to set.
    Clock::setNow(newTime);
    const QString pattern = QString::fromLatin1(kLogTimePattern);
    LogOpt::GetInstance()->addLog(kLogClockChanged,
                                  QStringList{m_openTime.toString(pattern), newTime.toString(pattern)});
}

void DateSetWidget::storeFormat(int newFormat)
{
    SettingsSaveBox::check(SystemConfig::GetInstance()->setDateFormat(newFormat));
    // The log records the format names before and after the change.
    LogOpt::GetInstance()->addLog(kLogDateFormatChanged, QStringList{getFormStr(m_openFormat), getFormStr(newFormat)});
}

void DateSetWidget::quit()
{
    // The new time is built from the editors' date and time.
    const QDateTime newTime(ui->dateEdit->date(), ui->timeEdit->time());
    const int newFormat = ui->dateFormatComboBox->currentIndex();
    const bool clockChanged = newTime.date() != m_openTime.date() || newTime.time() != m_openTime.time();
    const bool formatChanged = newFormat != m_openFormat;

    // When the clock has changed, declining also drops a changed format. A format change alone
    // gets its own question.
    if (clockChanged) {
        // One question covers the clock and the format together.
        if (ask(tr("系统时间已修改，是否保存？"))) {
            applyClock(newTime);
            if (formatChanged)
                storeFormat(newFormat);
        }
    } else if (formatChanged) {
        if (ask(tr("日期格式已修改，是否保存？")))
            storeFormat(newFormat);
    }
    deleteOnQuit(m_pInstance);
}
