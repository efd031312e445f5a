/*
 * Holds the display-test menu as one instance built on first use. Two tool buttons are mapped to
 * the colour-test and touch-button-test ids. A click is looked up in that map and emits a switch
 * to the matching id with -1 as data. quit passes the instance to deleteOnQuit, and the destructor
 * clears the static pointer only when it points at this object.
 */
#include "settings/maintenance/OtherTest.h"

#include "ui_OtherTest.h"

OtherTest *OtherTest::m_pInstance = nullptr;

OtherTest *OtherTest::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new OtherTest;
    return m_pInstance;
}

void OtherTest::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

OtherTest::OtherTest(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::OtherTest)
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OtherTest"));
    initFunButton();
}

OtherTest::~OtherTest()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void OtherTest::initFunButton()
{
    m_funButtonMap.insert(WGT_SCREEN_TEST_SET, ui->rgbBtn);
    m_funButtonMap.insert(WGT_BUTUN_TEST_SET, ui->btnpressBtn);
    // Both buttons share one slot; the map key of the button that fires is the destination.
    for (QToolButton *button : qAsConst(m_funButtonMap))
        connect(button, SIGNAL(clicked(bool)), this, SLOT(funButtonEvent()));
}

void OtherTest::initWidget()
{
    setWindowTitle(tr("Form"));
    ui->rgbBtn->setText(tr("屏幕三色测试"));
    ui->btnpressBtn->setText(tr("屏幕按键测试"));
}

void OtherTest::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString OtherTest::getNameStr()
{
    return tr("其它测试");
}

void OtherTest::quit()
{
    deleteOnQuit(m_pInstance);
}

void OtherTest::funButtonEvent()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    if (!button)
        return;
    for (auto it = m_funButtonMap.cbegin(); it != m_funButtonMap.cend(); ++it) {
        if (it.value() == button) {
            emit switchFunctionWidget(it.key(), QVariant(-1));
            return;
        }
    }
}
