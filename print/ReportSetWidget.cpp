/*
 * Builds a 1024 by 480 screen in code rather than from a form. It holds one button, centred: 452 +
 * 120/2 = 512 and 215 + 50/2 = 240. The screen is a lazily created singleton.
 */
#include "print/ReportSetWidget.h"

#include <QPushButton>

namespace {
const QRect kButtonGeometry(452, 215, 120, 50);
constexpr int kWidth = 1024;
constexpr int kHeight = 480;
}

ReportSetWidget *ReportSetWidget::m_pInstance = nullptr;

ReportSetWidget *ReportSetWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new ReportSetWidget;
    return m_pInstance;
}

void ReportSetWidget::resetForTest()
{
    // The destructor already clears m_pInstance when it is this object; the reset keeps the
    // pointer null in every case.
    delete m_pInstance;
    m_pInstance = nullptr;
}

ReportSetWidget::ReportSetWidget(QWidget *parent)
    : IFunWidget(parent)
    , pushButton(new QPushButton(this))
{
    setObjectName(QStringLiteral("ReportSetWidget"));
    resize(kWidth, kHeight);
    setStyleSheet(QString());
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(kButtonGeometry);
    setWindowTitle(tr("Form"));
    pushButton->setText(tr("PushButton"));
}

ReportSetWidget::~ReportSetWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

// Reapplies the texts through tr so they follow the current translation.
void ReportSetWidget::initWidget()
{
    setWindowTitle(tr("Form"));
    pushButton->setText(tr("PushButton"));
}

void ReportSetWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString ReportSetWidget::getNameStr()
{
    return tr("报告设置");
}
