/*
 * A singleton screen for moving data between the instrument, a USB stick and the data server. Each
 * stick action runs the same steps: check that the mount folder exists, ask for confirmation,
 * prepare the export folder when exporting, show a button-less wait box, do the work
 * synchronously, close the box and report. WS_UDISK_CHECK events enable or disable the stick's
 * import and export buttons, while the server buttons stay off until a ping answers with success.
 * Upload, download and ping answers, plus progress percentages, arrive through httpRequestEvent()
 * and drive transferBar. A date is picked by sending m_record to the date-time dialog and reading
 * it back in updateWidget().
 */
#include "records/DataManageWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/IDialogWidget.h"
#include "frame/MessageDialog.h"
#include "frame/WorkEventId.h"
#include "platform/Clock.h"
#include "platform/StickPath.h"
#include "platform/SysRoot.h"
#include "records/AccessCodeDialog.h"
#include "records/StickTransfer.h"
#include "serialPortProc/LinkLog.h"
#include "server/HttpRequestType.h"
#include "services/Common.h"
#include "services/SecretStore.h"
#include "services/SystemConfig.h"
#include "storage/DbManage.h"
#include "ui_DataManageWidget.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>

namespace {
// Pause after the wait box is shown, before the blocking work begins.
const int kPaintWaitMs = 100;
// A full bar in percent, and the upper limit for accepted progress values.
const int kFullBar = 100;

// The date edit's calendar: a green paging bar with the program's pictures
// and cells large enough for a finger.
const char kCalendarStyle[] = R"(
QDateEdit::drop-down {
    subcontrol-origin: padding;
    subcontrol-position: center right;
    width: 44px;
    border: none;
    image: url(:/image/image/calendar.png);
}
QCalendarWidget {
    min-width: 460px;
    min-height: 340px;
}
QCalendarWidget QWidget#qt_calendar_navigationbar {
    background-color: #009B4D;
}
QCalendarWidget QToolButton {
    font: bold 20px;
    color: #FFFFFF;
    background: transparent;
    border: none;
    border-radius: 5px;
    min-height: 44px;
    margin: 2px;
    padding: 0px 6px;
    qproperty-iconSize: 32px 32px;
}
QCalendarWidget QToolButton:pressed {
    background-color: #007A3D;
}
QCalendarWidget QToolButton::menu-indicator {
    image: none;
}
QCalendarWidget QToolButton#qt_calendar_prevmonth {
    qproperty-icon: url(:/image/image/calendar_pre_month.png);
}
QCalendarWidget QToolButton#qt_calendar_nextmonth {
    qproperty-icon: url(:/image/image/calendar_next_month.png);
}
QCalendarWidget QToolButton#calendar_pre_year {
    qproperty-icon: url(:/image/image/calendar_pre_year.png);
}
QCalendarWidget QToolButton#calendar_next_year {
    qproperty-icon: url(:/image/image/calendar_next_year.png);
}
QCalendarWidget QMenu {
    font: normal 20px;
}
QCalendarWidget QSpinBox {
    font: bold 20px;
    min-height: 40px;
}
QCalendarWidget QAbstractItemView {
    font: normal 20px;
    color: #5F5D5D;
    background-color: #FFFFFF;
    selection-background-color: #009B4D;
    selection-color: #FFFFFF;
    outline: none;
}
QCalendarWidget QAbstractItemView:disabled {
    color: #B8BABA;
}
)";

// A year back and a year on, at the ends of the calendar's paging bar: a
// finger reaches a date of last year without a year field to type into.
void addYearButtons(QCalendarWidget *calendar)
{
    // The bar is found by the object name Qt gives the calendar's paging bar; if it is missing or
    // its layout is not a box layout, no buttons are added.
    QWidget *bar = calendar->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
    auto *layout = bar ? qobject_cast<QBoxLayout *>(bar->layout()) : nullptr;
    if (!layout)
        return;
    auto *back = new QToolButton(bar);
    // These object names match the style sheet's selectors, which give the buttons their icons.
    back->setObjectName(QStringLiteral("calendar_pre_year"));
    QObject::connect(back, &QToolButton::clicked, calendar, &QCalendarWidget::showPreviousYear);
    // Index 0 puts the year-back button at the left end; addWidget() puts the year-on button at
    // the right end.
    layout->insertWidget(0, back);
    auto *on = new QToolButton(bar);
    on->setObjectName(QStringLiteral("calendar_next_year"));
    QObject::connect(on, &QToolButton::clicked, calendar, &QCalendarWidget::showNextYear);
    layout->addWidget(on);
}
}

DataManageWidget *DataManageWidget::m_pInstance = nullptr;

DataManageWidget *DataManageWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new DataManageWidget;
    return m_pInstance;
}

void DataManageWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

DataManageWidget::DataManageWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::DataManageWidget)
    , m_record{}
{
    ui->setupUi(this);
    // Done once in the constructor, so the year buttons are added a single time rather than on
    // every initWidget().
    addYearButtons(ui->serverDateEdit->calendarWidget());
}

DataManageWidget::~DataManageWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void DataManageWidget::initWidget()
{
    ui->titleGroupBox_3->setTitle(tr("服务器上传下载"));
    ui->uploadDatabtn->setText(tr("上传数据"));
    ui->downloadDatabtn->setText(tr("下载数据"));
    ui->chooseDatabtn->setText(tr("选择日期"));
    ui->titleGroupBox_2->setTitle(tr("U盘导入导出"));
    ui->btn_Importing->setText(tr("导入数据"));
    ui->btn_Export->setText(tr("导出数据"));
    ui->btn_Export_log->setText(tr("导出日志"));
    ui->btn_Importing_2->setText(tr("其他"));

    ui->serverDateEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    ui->serverDateEdit->setCalendarPopup(true);
    // Month and day names in the language of the screen's texts.
    const bool english = SystemConfig::GetInstance()->getSystemLanguage() == LanguageEnglish;
    // English shows British month and day names; every other language setting shows Spanish ones.
    ui->serverDateEdit->setLocale(english ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                          : QLocale(QLocale::Spanish, QLocale::Spain));
    ui->serverDateEdit->setStyleSheet(QLatin1String(kCalendarStyle));
    // Each entry to the screen starts at today's date.
    ui->serverDateEdit->setDate(Clock::now().date());

    ui->transferBar->setValue(0);
    ui->transferBar->hide();
    // The server buttons stay disabled until the ping sent below answers with success; a failed
    // ping leaves them off.
    ui->uploadDatabtn->setEnabled(false);
    ui->downloadDatabtn->setEnabled(false);
    emit sendCmd(Http_pingServer, QVariant(0));
    // The stick-script button works only when the maintenance mark is non-zero.
    ui->btn_Importing_2->setEnabled(SystemConfig::GetInstance()->get_maintain_mark() != 0);
}

void DataManageWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
    ui->serverDateEdit->setDate(QDate(m_record.year, m_record.month, m_record.day));
}

QString DataManageWidget::getNameStr()
{
    return tr("数据");
}

void DataManageWidget::serialEventHandle(int id, QVariant data)
{
    if (id == WS_UDISK_CHECK) {
        qDebug() << "WS_UDISK_CHECK";
        // The event's data is true while a stick is present.
        m_isUdiskIn = data.toBool();
        updateButtonSta();
        return;
    }
    // Other events are logged only when LinkLog::eventLine() allows it.
    if (LinkLog::eventLine())
        qDebug() << "virtual void DataManageWidget::serialEventHandle(int, QVariant)" << "default...";
}

void DataManageWidget::updateButtonSta()
{
    ui->btn_Export->setEnabled(m_isUdiskIn);
    ui->btn_Importing->setEnabled(m_isUdiskIn);
}

bool DataManageWidget::checkUsbDevice()
{
    // Stick presence is checked again from the mount folder, whatever m_isUdiskIn says.
    if (QFileInfo(Common::udiskMountPath()).isDir())
        return true;
    showMessageDlg(tr("未检测到U盘!"), MessageDialog::STYLE_CONFIRM);
    return false;
}

int DataManageWidget::showMessageDlg(QString text, int style)
{
    auto *box = new MessageDialog(text, style, true, QString(), nullptr);
    return box->exec();
}

MessageDialog *DataManageWidget::showWait(const QString &text)
{
    // STYLE_NONE gives a box without buttons; show() does not block, so the caller does the work
    // and then closes the box itself.
    auto *box = new MessageDialog(text, MessageDialog::STYLE_NONE, true, QString(), nullptr);
    box->show();
    Common::GetInstance()->delayMsecTimeIM(kPaintWaitMs);
    return box;
}

void DataManageWidget::closeWait(MessageDialog *box)
{
    box->close();
}

QString DataManageWidget::exportDir(const QString &failure)
{
    // Steps: refuse a link in the folder's path with the caller's failure text, then make the
    // folder if missing; either failure returns an empty string after its message.
    const QString dir = Common::GetInstance()->getExportDir();
    // A link where the folder should be leads off the stick: the export fails.
    if (!StickPath::isLinkFree(dir)) {
        showMessageDlg(failure, MessageDialog::STYLE_CONFIRM);
        return QString();
    }
    if (!StickTransfer::makeExportDir(dir)) {
        showMessageDlg(tr("未检测到导出文件夹!"), MessageDialog::STYLE_CONFIRM);
        return QString();
    }
    return dir;
}

bool DataManageWidget::askMaintenanceCode()
{
    auto *box = new AccessCodeDialog(tr("请输入维护密码"), SecretStore::MaintenanceCode, nullptr);
    if (box->exec() == 1)
        return true;
    showMessageDlg(tr("密码错误!"), MessageDialog::STYLE_CONFIRM);
    return false;
}

void DataManageWidget::on_btn_Importing_clicked()
{
    if (!checkUsbDevice())
        return;
    // The import file is always AppDatabase.db at the root of the stick.
    const QString file = QStringLiteral("%1/AppDatabase.db").arg(Common::udiskMountPath());
    if (!QFileInfo(file).isFile()) {
        showMessageDlg(tr("未检测到AppDatabase.db!"), MessageDialog::STYLE_CONFIRM);
        return;
    }
    if (showMessageDlg(tr("是否导入AppDatabase.db"), MessageDialog::STYLE_YES_NO) != 1)
        return;

    MessageDialog *wait = showWait(tr("正在导入数据中..."));
    // The manager checks the file before anything is replaced, and reopens the database.
    DbFileRequest request;
    request.action = DbFileRequest::Import;
    request.source = file;
    emit sendCmd(CMD_REOPEN_DB, QVariant::fromValue(&request));
    closeWait(wait);
    // handled stays false when nothing took the request during the emit, which is reported as a
    // failure.
    if (request.handled && request.ok)
        showMessageDlg(tr("AppDatabase.db导入成功!"), MessageDialog::STYLE_CONFIRM);
    else
        showMessageDlg(tr("AppDatabase.db导入失败,仪器数据未改变!"), MessageDialog::STYLE_CONFIRM);
}

void DataManageWidget::on_btn_Export_clicked()
{
    if (!checkUsbDevice())
        return;
    // Asked before the folder is made: "no" leaves the stick untouched.
    if (showMessageDlg(tr("是否进行数据导出？"), MessageDialog::STYLE_YES_NO) != 1)
        return;
    // Empty means exportDir() has already shown why, so nothing more is said.
    const QString dir = exportDir(tr("数据导出失败!"));
    if (dir.isEmpty())
        return;

    MessageDialog *wait = showWait(tr("正在导出数据中..."));
    qDebug() << "dirpath is" << SysRoot::unmap(dir);
    const bool ok = StickTransfer::exportDatabase(dir);
    closeWait(wait);
    showMessageDlg(ok ? tr("数据导出成功!") : tr("数据导出失败!"), MessageDialog::STYLE_CONFIRM);
}

void DataManageWidget::on_btn_Importing_2_clicked()
{
    if (!checkUsbDevice())
        return;
    // The script must be importData.sh at the root of the stick; it runs only after the
    // confirmation and the maintenance code.
    const QString script = QStringLiteral("%1/importData.sh").arg(Common::udiskMountPath());
    if (!QFileInfo(script).isFile()) {
        showMessageDlg(tr("未检测到导入文件夹!"), MessageDialog::STYLE_CONFIRM);
        return;
    }
    if (showMessageDlg(tr("是否进行数据导入？"), MessageDialog::STYLE_YES_NO) != 1)
        return;
    // The script is outside code running as the instrument's user.
    if (!askMaintenanceCode())
        return;

    MessageDialog *wait = showWait(tr("正在导入数据中..."));
    const CommandResult result = StickTransfer::runScript(script);
    closeWait(wait);
    showMessageDlg(result.ok() ? tr("数据导入成功!") : tr("数据导入失败!"), MessageDialog::STYLE_CONFIRM);
}

void DataManageWidget::on_btn_Export_log_clicked()
{
    if (!checkUsbDevice())
        return;
    // Asked before the folder is made: "no" leaves the stick untouched.
    if (showMessageDlg(tr("是否导出日志文件?"), MessageDialog::STYLE_YES_NO) != 1)
        return;
    const QString dir = exportDir(tr("日志文件导出失败!"));
    if (dir.isEmpty())
        return;

    MessageDialog *wait = showWait(tr("正在导出日志文件..."));
    qDebug() << "dirpath is" << SysRoot::unmap(dir);
    const bool ok = StickTransfer::exportLogs(dir);
    closeWait(wait);
    showMessageDlg(ok ? tr("日志文件导出成功!") : tr("日志文件导出失败!"), MessageDialog::STYLE_CONFIRM);
}

void DataManageWidget::on_uploadDatabtn_clicked()
{
    if (showMessageDlg(tr("是否上传数据？"), MessageDialog::STYLE_YES_NO) != 1)
        return;
    ui->transferBar->setFormat(tr("上传数据%p%..."));
    ui->transferBar->setValue(0);
    ui->transferBar->show();
    // The upload sends the picked date itself as a QDate.
    emit sendCmd(Http_sampleUpload, QVariant(ui->serverDateEdit->date()));
}

void DataManageWidget::on_downloadDatabtn_clicked()
{
    if (showMessageDlg(tr("是否下载数据？"), MessageDialog::STYLE_YES_NO) != 1)
        return;
    // The download asks with the day after the picked date, as yyyy-MM-dd text.
    const QDate date = ui->serverDateEdit->date().addDays(1);
    ui->transferBar->setFormat(tr("下载数据%p%..."));
    ui->transferBar->setValue(0);
    ui->transferBar->show();
    emit sendCmd(Cmd_sampleInfoDownload, QVariant(date.toString(QStringLiteral("yyyy-MM-dd"))));
}

void DataManageWidget::on_chooseDatabtn_clicked()
{
    const QDate date = ui->serverDateEdit->date();
    m_record.year = qint16(date.year());
    m_record.month = quint8(date.month());
    m_record.day = quint8(date.day());
    // Only the date is picked here, so the time fields are zeroed before the record goes to the
    // dialog.
    m_record.hour = 0;
    m_record.minute = 0;
    m_record.second = 0;
    emit switchDialogWidget(IDialogWidget::DLG_DATETIME_CHOOSE, QVariant(DateTimeRecord::toPayload(&m_record)));
}

void DataManageWidget::slot_log_result(QByteArray bytes)
{
    qDebug() << "slot_log_result" << bytes;
}

void DataManageWidget::httpRequestEvent(int id, QVariant data)
{
    // Result answers carry a list with the code at index 0 and the message at index 1; progress
    // ids carry a bare integer instead.
    const QVariantList result = data.toList();
    const int code = result.value(0).toInt();
    const QString message = result.value(1).toString();
    switch (id) {
    case Http_sampleUpload:
        if (code == HTTP_SUCCESS) {
            ui->transferBar->setValue(kFullBar);
            showMessageDlg(tr("上传成功"), MessageDialog::STYLE_CONFIRM);
        } else {
            // On failure the server's message replaces the bar's text and the bar is filled.
            ui->transferBar->setFormat(message);
            ui->transferBar->setValue(kFullBar);
            showMessageDlg(message, MessageDialog::STYLE_CONFIRM);
        }
        break;
    case Cmd_sampleInfoDownload:
    case Http_sampleDownload:
        if (code == HTTP_SUCCESS) {
            ui->transferBar->setValue(kFullBar);
            // Only Http_sampleDownload switches to the finished text; Cmd_sampleInfoDownload keeps
            // the running download format.
            if (id == Http_sampleDownload)
                ui->transferBar->setFormat(tr("下载数据完成%p%"));
            showMessageDlg(tr("下载成功"), MessageDialog::STYLE_CONFIRM);
        } else {
            ui->transferBar->setValue(kFullBar);
            // A failed download leaves the full bar with no text; the message appears in the box.
            ui->transferBar->setFormat(QString());
            showMessageDlg(message, MessageDialog::STYLE_CONFIRM);
        }
        break;
    case Http_pingServer:
        if (code == HTTP_SUCCESS) {
            ui->uploadDatabtn->setEnabled(true);
            ui->downloadDatabtn->setEnabled(true);
        }
        break;
    case Http_sampleUploadProgress:
    case Http_sampleDownloadProgress: {
        const int percent = data.toInt();
        // Percentages outside 0 to 100 are ignored, so the bar keeps its last value.
        if (percent >= 0 && percent <= kFullBar)
            ui->transferBar->setValue(percent);
        break;
    }
    default:
        break;
    }
}
