/*
 * Builds a modal box whose buttons follow a style, optionally over a dimming shield that is a
 * separate top-level window. The constructor fills and centres both, and onClickButton ends the
 * box with a result. The filter that closeWith installs closes the shield when the box hides or
 * closes.
 */
#include "frame/MessageDialog.h"

#include "frame/ShieldWidget.h"
#include "services/Common.h"
#include "ui_MessageDialog.h"

#include <QScrollBar>

MessageDialog::MessageDialog(QString text, int style, bool shield, QString title, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::MessageDialog)
    , m_shield(new ShieldWidget)
{
    ui->setupUi(this);

    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->msgScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->msgScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->msgScrollArea->verticalScrollBar()->setStyleSheet(QStringLiteral("QScrollBar:vertical{width: 25px;}"));

    ui->msgLabel->setText(text);
    if (!title.isEmpty())
        ui->titleLabel->setText(title);
    setStyle(style);

    connect(ui->saveBtn, SIGNAL(clicked()), this, SLOT(onClickButton()));
    connect(ui->cancelBtn, SIGNAL(clicked()), this, SLOT(onClickButton()));
    connect(ui->yesBtn, SIGNAL(clicked()), this, SLOT(onClickButton()));

    // The shield has no parent, so it is tied to the box here: once the box is hidden or closed,
    // the shield closes too.
    m_shield->closeWith(this);
    if (shield) {
        Common::GetInstance()->moveFormToCenter(m_shield);
        m_shield->show();
    } else {
        m_shield->hide();
    }
    Common::GetInstance()->moveFormToCenter(this);
}

MessageDialog::~MessageDialog()
{
    // The shield deletes itself when it closes, so the guarded pointer is already null if it has
    // gone.
    if (m_shield)
        m_shield->close();
    delete ui;
}

void MessageDialog::setStyle(int style)
{
    switch (style) {
    case STYLE_YES_NO:
        ui->saveBtn->show();
        ui->yesBtn->hide();
        ui->cancelBtn->show();
        ui->cancelBtn->setFocus();
        break;
    case STYLE_CONFIRM:
        ui->saveBtn->hide();
        ui->yesBtn->show();
        ui->cancelBtn->hide();
        ui->yesBtn->setFocus();
        break;
    case STYLE_NONE:
        ui->saveBtn->hide();
        ui->yesBtn->hide();
        ui->cancelBtn->hide();
        break;
    default:
        break;
    }
}

void MessageDialog::showShieldWidget(int x, int y, int width, int height)
{
    // Any value of zero or less, or a shield already gone, leaves the shield as it is.
    if (x <= 0 || y <= 0 || width <= 0 || height <= 0 || !m_shield)
        return;
    m_shield->resize(width, height);
    m_shield->move(x, y);
    m_shield->show();
}

void MessageDialog::setMsgLabelAlignment(Qt::Alignment alignment)
{
    Q_UNUSED(alignment)
    ui->msgLabel->setAlignment(Qt::AlignLeft);
}

void MessageDialog::setMsgLabelSize(QSize size)
{
    ui->msgLabel->resize(size);
    ui->msgScrollArea->repaint();
    ui->msgScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void MessageDialog::onClickButton()
{
    // done(1) stores the result and hides the box, so exec() returns 1. For the other button,
    // close() alone ends the box with 0.
    if (sender() == ui->saveBtn || sender() == ui->yesBtn)
        done(1);
    close();
}
