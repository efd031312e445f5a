/*
 * Single-instance main menu, built lazily by GetInstance. It maps each tile button to a screen id,
 * and a tap emits switchFunctionWidget with that id for the main window to act on.
 */
#include "frame/MainManu.h"

#include "ui_MainManu.h"

MainManu *MainManu::m_pInstance = nullptr;

MainManu *MainManu::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new MainManu;
    return m_pInstance;
}

void MainManu::resetForTest()
{
    // Deleting runs the destructor, which clears m_pInstance, so the next GetInstance builds a
    // fresh menu.
    delete m_pInstance;
    m_pInstance = nullptr;
}

MainManu::MainManu(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::MainManu)
{
    ui->setupUi(this);
    initFunButton();
}

MainManu::~MainManu()
{
    // Clears the pointer only when this object is the registered instance, so a menu deleted on
    // close leaves no dangling pointer.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void MainManu::initFunButton()
{
    m_btnMap.insert(WGT_MEASURE, ui->btnMeasure);
    m_btnMap.insert(WGT_REVIEW, ui->btnReview);
    m_btnMap.insert(WGT_SETTING, ui->btnSetting);
    m_btnMap.insert(WGT_SYS_CAL, ui->btnCal);
    for (QToolButton *button : qAsConst(m_btnMap))
        connect(button, SIGNAL(clicked(bool)), this, SLOT(FunButtonEvent()));
}

void MainManu::initWidget()
{
    ui->btnCal->setText(tr("质控"));
    ui->btnReview->setText(tr("\n数据"));
    ui->btnMeasure->setText(tr("\n测量"));
    ui->btnSetting->setText(tr("\n设置"));
}

void MainManu::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString MainManu::getNameStr()
{
    return tr("主菜单");
}

void MainManu::FunButtonEvent()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    // Reverse lookup by value: the sender button is matched back to its screen id, and a sender
    // not in the map emits nothing.
    for (auto it = m_btnMap.cbegin(); it != m_btnMap.cend(); ++it) {
        if (it.value() == button) {
            emit switchFunctionWidget(it.key(), QVariant(-1));
            return;
        }
    }
}
