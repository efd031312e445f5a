/*
 * Builds a self-deleting confirm box with an optional shield. closeWith ties the shield to the
 * box, so it closes when the box hides or closes.
 */
#include "frame/PromptDialog.h"

#include "frame/ShieldWidget.h"
#include "services/Common.h"
#include "ui_PromptDialog.h"

PromptDialog::PromptDialog(QString text, bool shield, QString title, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::PromptDialog)
    , m_shield(new ShieldWidget)
{
    ui->setupUi(this);

    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);

    ui->msgLabel->setStyleSheet(QStringLiteral("QLabel {font: normal 20px;}"));
    ui->msgLabel->setText(text);
    if (!title.isEmpty())
        ui->promptLabel->setText(title);

    connect(ui->cancelBtn, SIGNAL(clicked()), this, SLOT(onClickButton()));
    connect(ui->yesBtn, SIGNAL(clicked()), this, SLOT(onClickButton()));

    m_shield->closeWith(this);
    if (shield) {
        Common::GetInstance()->moveFormToCenter(m_shield);
        m_shield->show();
    } else {
        m_shield->hide();
    }
    Common::GetInstance()->moveFormToCenter(this);
}

PromptDialog::~PromptDialog()
{
    // Null once the shield has closed, since the shield deletes itself on close.
    if (m_shield)
        m_shield->close();
    delete ui;
}

void PromptDialog::setInfoLabelAlignment(Qt::Alignment alignment)
{
    Q_UNUSED(alignment)
    ui->msgLabel->setAlignment(Qt::AlignLeft);
}

void PromptDialog::onClickButton()
{
    // done(1) hides the box with result 1 before close() runs. The cancel button's close() alone
    // gives 0.
    if (sender() == ui->yesBtn)
        done(1);
    close();
}
