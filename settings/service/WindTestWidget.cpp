/*
 * Runs the lower board's switch tests for the air outlet, the air inlet and the lid lock, and
 * copies data to a USB stick. Each of the three test buttons passes its switch code to startTest.
 * startTest starts m_cycle in ST_SWITCH_TEST with kTickLimit ticks and emits CMD_SWITCH_TEST with
 * that one code byte. serialEventHandle decodes the WS_SWITCH_TEST reply only while that status is
 * current. It also tracks stick presence from WS_UDISK_CHECK, which decides whether the copy
 * button can be pressed.
 */
#include "settings/service/WindTestWidget.h"

#include "frame/ControlCmdId.h"
#include "frame/WorkEventId.h"
#include "serialPortProc/LinkLog.h"
#include "settings/service/ServiceTestCycle.h"
#include "settings/service/StickCopy.h"

#include "ui_WindTestWidget.h"

#include "platform/SysRoot.h"

#include <QDebug>
#include <QFile>

// Set on the first GetInstance call, and cleared by resetForTest or by the destructor of that same
// object.
WindTestWidget *WindTestWidget::m_pInstance = nullptr;

namespace {

// Switch codes of the lower board.
constexpr uchar kOutlet = 1;
constexpr uchar kInlet = 2;
constexpr uchar kLidLock = 3;

// The stick's mount point, the database and the service text file. The two files are copied to the
// stick by on_btnTest_4_clicked.
const char kStick[] = "/run/media/udisk11110";
const char kDatabase[] = "/app/AppDatabase.db";
const char kServiceText[] = "/app/Rawdata/Tq48soft.txt";

} // namespace

WindTestWidget *WindTestWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new WindTestWidget;
    return m_pInstance;
}

void WindTestWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

// Hands this class's own ST_TIMEOUT and ST_FINISHED values to the base. Failure messages go to
// infoLabel.
WindTestWidget::WindTestWidget(QWidget *parent)
    : ServiceTestWidget(ST_TIMEOUT, ST_FINISHED, "void WindTestWidget::errStatusHandle()", parent)
    , ui(new Ui::WindTestWidget)
{
    ui->setupUi(this);
    showFailuresIn(ui->infoLabel);
}

WindTestWidget::~WindTestWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void WindTestWidget::retranslate()
{
    setWindowTitle(tr("Form"));
    ui->titleGroupBox->setTitle(tr("开关量测试"));
    ui->btnTest->setText(tr("测试出风口"));
    ui->btnTest_2->setText(tr("测试进风口"));
    ui->btnTest_3->setText(tr("测试开盖锁"));
    ui->btnTest_4->setText(tr("测试电阻丝"));
    ui->infoLabel->clear();
}

void WindTestWidget::initWidget()
{
    retranslate();
    // Ticks are stopped before the status returns to ST_IDLE. updateButtonSta then sets the copy
    // button from the last known stick state.
    m_cycle->stopTicks();
    ui->infoLabel->clear();
    updateCurStatus(ST_IDLE);
    updateButtonSta();
}

QString WindTestWidget::getNameStr()
{
    return tr("风口测试");
}

void WindTestWidget::updateCurStatus(TestStatus status)
{
    m_cycle->setStatus(status);
}

// After unlocking, updateButtonSta runs again so the copy button follows the stick state rather
// than staying enabled.
void WindTestWidget::setLocked(bool locked)
{
    ui->btnTest->setEnabled(!locked);
    ui->btnTest_2->setEnabled(!locked);
    ui->btnTest_3->setEnabled(!locked);
    ui->btnTest_4->setEnabled(!locked);
    if (!locked)
        updateButtonSta();
}

void WindTestWidget::updateButtonSta()
{
    // The copy button is enabled only while m_isUdiskIn reports a stick, whatever the other three
    // buttons show.
    ui->btnTest_4->setEnabled(m_isUdiskIn);
}

// Statuses without a failure message return a null QString. A decoded result is shown as text
// instead.
QString WindTestWidget::failureText(quint8 status) const
{
    switch (status) {
    case ST_SWITCH_TEST:
        return tr("测试失败!");
    case ST_TIMEOUT:
        return tr("测试超时!");
    default:
        return QString();
    }
}

void WindTestWidget::on_btnTest_clicked()
{
    startTest(kOutlet);
}

void WindTestWidget::on_btnTest_2_clicked()
{
    startTest(kInlet);
}

void WindTestWidget::on_btnTest_3_clicked()
{
    startTest(kLidLock);
}

void WindTestWidget::startTest(uchar code)
{
    ui->infoLabel->clear();
    // The cycle is started before the command is sent, so the reply finds ST_SWITCH_TEST current.
    m_cycle->start(ST_SWITCH_TEST, kTickLimit);
    testWindSw(code);
}

void WindTestWidget::testWindSw(uchar code)
{
    ui->infoLabel->setText(tr("测试中..."));
    // The payload is a single byte holding the switch code, for example 03 for the lid lock.
    emit sendCmd(CMD_SWITCH_TEST, QVariant(QByteArray(1, char(code))));
}

bool WindTestWidget::dealCmdResult(const QByteArray &frame, qint8 *code)
{
    qDebug() << "WindTestWidget data: " << frame.toHex();
    return ServiceTestCycle::resultCode(frame, code);
}

void WindTestWidget::serialEventHandle(int id, QVariant data)
{
    switch (id) {
    case WS_SWITCH_TEST: {
        if (curStatus() != ST_SWITCH_TEST)
            return;
        qint8 code = 0;
        // A frame that cannot be decoded and a code without text both give a null string, which is
        // handled as an error.
        const QString text = dealCmdResult(data.toByteArray(), &code) ? ServiceTestCycle::codeText(code) : QString();
        if (text.isNull()) {
            errStatusHandle();
            return;
        }
        ui->infoLabel->setText(text);
        // A successful test leaves the status at ST_FINISHED until the next start or the next
        // initWidget.
        updateCurStatus(ST_FINISHED);
        return;
    }
    case WS_CMD_ACK_ERR:
        errStatusHandle();
        return;
    // The stick state is handled in any status.
    case WS_UDISK_CHECK:
        qDebug() << "WS_UDISK_CHECK";
        m_isUdiskIn = data.toBool();
        updateButtonSta();
        return;
    default:
        if (LinkLog::eventLine())
            qDebug() << "virtual void WindTestWidget::serialEventHandle(int, QVariant)" << "default...";
        return;
    }
}

// The service text file leaves the instrument only once its copy on the
// stick has been read back whole.
void WindTestWidget::on_btnTest_4_clicked()
{
    // The back button is hidden before the copies run.
    emit sendCmd(CMD_BACK_BTN_SHOW, QVariant(false));
    const QString stick = QLatin1String(kStick);
    const StickCopy::Outcome database = StickCopy::copyVerified(QLatin1String(kDatabase), stick);
    // The database is copied first, then the service text file. Both copies are attempted even
    // when the first one fails.
    const StickCopy::Outcome text = StickCopy::copyVerified(QLatin1String(kServiceText), stick);
    StickCopy::sync();
    StickCopy::sync();
    // The text file is removed from the instrument only on a verified copy. A missing remove is
    // only logged.
    if (text == StickCopy::Copied && !QFile::remove(SysRoot::path(QLatin1String(kServiceText))))
        qDebug() << "cannot remove" << kServiceText;
    // The failure message shows when the database was not copied, or when the text copy failed
    // outright. A text outcome other than Copied or Failed is not reported.
    if (database != StickCopy::Copied || text == StickCopy::Failed)
        ui->infoLabel->setText(tr("拷贝失败!"));
    // A copy during a switch test leaves the title bar locked.
    m_cycle->reissueTitleBar();
}
