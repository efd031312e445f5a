/*
 * Holds the access-code screen as one instance built on first use. updateWidget stores the
 * destination id. The OK slot picks the code that guards that destination and refuses empty or
 * wrong input through a confirm dialog. On a match it emits a switch to the stored destination
 * with -1 as data.
 */
#include "settings/maintenance/PasswordWidget.h"

#include "frame/MessageDialog.h"
#include "services/SecretStore.h"

#include "ui_PasswordWidget.h"

namespace {
// Longer input is cut back as it is typed.
const int kMaxCodeLength = 20;
}

PasswordWidget *PasswordWidget::m_pInstance = nullptr;

PasswordWidget *PasswordWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new PasswordWidget;
    return m_pInstance;
}

void PasswordWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

PasswordWidget::PasswordWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::PasswordWidget)
{
    ui->setupUi(this);
}

PasswordWidget::~PasswordWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void PasswordWidget::initWidget()
{
    ui->titleGroupBox->setTitle(tr("密码输入"));
    ui->okBtn->setText(tr("确定"));
    ui->nu_lineEdit->clear();
    // Until updateWidget supplies a destination, the target stays 0 and is guarded like any id
    // other than WGT_AGENTMANAGE.
    m_targetWidgetId = 0;
}

void PasswordWidget::updateWidget(QVariant data)
{
    m_targetWidgetId = data.toInt();
}

QString PasswordWidget::getNameStr()
{
    return tr("维护");
}

void PasswordWidget::quit()
{
    deleteOnQuit(m_pInstance);
}

void PasswordWidget::on_okBtn_clicked()
{
    // Only WGT_AGENTMANAGE takes the test-category code; every other target takes the maintenance
    // code.
    const SecretStore::AccessCode guard =
        m_targetWidgetId == WGT_AGENTMANAGE ? SecretStore::TestCategoryCode : SecretStore::MaintenanceCode;
    const QString typed = ui->nu_lineEdit->text();
    // Empty input is caught first so it gets its own message and never reaches the code check.
    if (typed.isEmpty()) {
        refuse(tr("密码不能为空!"));
        return;
    }
    if (!SecretStore::checkAccessCode(guard, typed)) {
        refuse(tr("密码错误!"));
        return;
    }
    emit switchFunctionWidget(m_targetWidgetId, QVariant(-1));
}

void PasswordWidget::refuse(const QString &message)
{
    auto *box = new MessageDialog(message, MessageDialog::STYLE_CONFIRM, true, QString(), nullptr);
    // The input is cleared only when the dialog returns 1; otherwise the typed text stays.
    if (box->exec() == 1)
        ui->nu_lineEdit->clear();
}

void PasswordWidget::on_nu_lineEdit_textEdited(const QString &text)
{
    // When an edit makes the text 21 characters long, backspace removes the character before the
    // cursor, which is normally the one just typed.
    if (text.length() > kMaxCodeLength)
        ui->nu_lineEdit->backspace();
}
