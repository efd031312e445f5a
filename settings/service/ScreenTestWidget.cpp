#include "settings/service/ScreenTestWidget.h"

#include "ui_ScreenTestWidget.h"

#include <QApplication>
#include <QEvent>

namespace {
const int kRedPress = 1;
const int kBluePress = 2;
} // namespace

ScreenTestWidget *ScreenTestWidget::m_pInstance = nullptr;

ScreenTestWidget *ScreenTestWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new ScreenTestWidget;
    return m_pInstance;
}

void ScreenTestWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

ScreenTestWidget::ScreenTestWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::ScreenTestWidget)
    , m_palette(QApplication::palette())
{
    ui->setupUi(this);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ScreenTestWidget"));
    // Presses on the colour field reach the screen's own handler.
    ui->label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

ScreenTestWidget::~ScreenTestWidget()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void ScreenTestWidget::initWidget()
{
    setWindowTitle(tr("Form"));
    ui->label->setText(QString());
    paintColour(Qt::green);
    m_clickCount = 0;
}

void ScreenTestWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

void ScreenTestWidget::quit()
{
    deleteOnQuit(m_pInstance);
}

QString ScreenTestWidget::getNameStr()
{
    return tr(" ");
}

void ScreenTestWidget::paintColour(const QColor &colour)
{
    ui->label->clear();
    m_palette.setBrush(QPalette::All, QPalette::Window, QBrush(colour, Qt::SolidPattern));
    ui->label->setAutoFillBackground(true);
    ui->label->setPalette(m_palette);
}

bool ScreenTestWidget::event(QEvent *event)
{
    // Only the press of a tap counts: releases, moves and the double click
    // that reports a quick second tap do not. Everything else (painting,
    // polishing, deferred deletion) keeps the widget's own handling.
    if (event->type() != QEvent::MouseButtonPress)
        return IFunWidget::event(event);
    ++m_clickCount;
    if (m_clickCount == kRedPress) {
        paintColour(Qt::red);
    } else if (m_clickCount == kBluePress) {
        paintColour(Qt::blue);
    } else {
        // The screen is deleted inside this call; nothing of it is touched after.
        emit switchFunctionWidget(WGT_OTHER_TEST_SET, QVariant(-1));
    }
    return true;
}
