/*
 * A frameless, fixed-size box with a title strip over a main area that holds the prompt, a masked
 * code field and two buttons, with a shield widget shown behind it. Pressing "确定" checks the typed
 * text against the stored code picked by the accessCode number, clears the field and ends exec()
 * with 1 on a match or 0 otherwise; "取消" rejects, which also gives 0. Because the dialog deletes
 * itself on close, callers create it with new and only read exec()'s result.
 */
#include "records/AccessCodeDialog.h"

#include "frame/ShieldWidget.h"
#include "services/Common.h"
#include "services/SecretStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {
const QSize kBoxSize(480, 280);
const int kTitleHeight = 50;
const int kMaxCodeLength = 20;
}

AccessCodeDialog::AccessCodeDialog(const QString &prompt, int accessCode, QWidget *parent)
    : QDialog(parent)
    , m_edit(nullptr)
    , m_accessCode(accessCode)
    , m_shield(new ShieldWidget)
{
    setObjectName(QStringLiteral("AccessCodeDialog"));
    setWindowFlags(Qt::FramelessWindowHint);
    // done() closes the dialog, and with this flag the close deletes it, so a caller must not
    // delete the box after exec().
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kBoxSize);

    auto *title = new QWidget(this);
    title->setObjectName(QStringLiteral("widget_title"));
    title->setGeometry(0, 0, kBoxSize.width(), kTitleHeight);
    auto *main = new QWidget(this);
    main->setObjectName(QStringLiteral("widget_main"));
    main->setGeometry(0, kTitleHeight, kBoxSize.width(), kBoxSize.height() - kTitleHeight);

    auto *label = new QLabel(prompt, main);
    label->setObjectName(QStringLiteral("msgLabel"));
    label->setGeometry(20, 10, 440, 50);
    label->setAlignment(Qt::AlignCenter);

    m_edit = new QLineEdit(main);
    m_edit->setObjectName(QStringLiteral("codeEdit"));
    m_edit->setGeometry(60, 70, 360, 60);
    m_edit->setEchoMode(QLineEdit::Password);
    // Typed input stops at 20 characters.
    m_edit->setMaxLength(kMaxCodeLength);

    auto *ok = new QToolButton(main);
    ok->setObjectName(QStringLiteral("saveBtn"));
    ok->setText(tr("确定"));
    ok->setGeometry(80, 170, 100, 55);
    auto *cancel = new QToolButton(main);
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    cancel->setText(tr("取消"));
    cancel->setGeometry(300, 170, 100, 55);
    connect(ok, &QToolButton::clicked, this, &AccessCodeDialog::confirm);
    connect(cancel, &QToolButton::clicked, this, &QDialog::reject);

    // The shield is centred and shown here in the constructor, before exec() shows the dialog
    // itself.
    m_shield->closeWith(this);
    Common::GetInstance()->moveFormToCenter(m_shield);
    m_shield->show();
    Common::GetInstance()->moveFormToCenter(this);
    m_edit->setFocus();
}

AccessCodeDialog::~AccessCodeDialog()
{
    // m_shield is a QPointer, so it reads null if the shield was already deleted; otherwise it is
    // closed together with the dialog.
    if (m_shield)
        m_shield->close();
}

void AccessCodeDialog::confirm()
{
    const bool right = SecretStore::checkAccessCode(SecretStore::AccessCode(m_accessCode), m_edit->text());
    // The field is cleared before done() so the typed code does not stay in the edit.
    m_edit->clear();
    done(right ? 1 : 0);
}
