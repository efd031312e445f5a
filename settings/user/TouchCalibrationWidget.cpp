/*
 * Provides a single, lazily created screen whose button runs a modal TouchCalibration. quit hands
 * the instance to deleteOnQuit, and the destructor clears the pointer so GetInstance can build it
 * again.
 */
#include "settings/user/TouchCalibrationWidget.h"

#include "frame/widgets/TouchCalibration.h"

#include "ui_TouchCalibrationWidget.h"

#include <QDebug>

TouchCalibrationWidget *TouchCalibrationWidget::m_pInstance = nullptr;

TouchCalibrationWidget *TouchCalibrationWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new TouchCalibrationWidget;
    return m_pInstance;
}

void TouchCalibrationWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

TouchCalibrationWidget::TouchCalibrationWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::TouchCalibrationWidget)
{
    ui->setupUi(this);
}

TouchCalibrationWidget::~TouchCalibrationWidget()
{
    // Clears the pointer only for the stored instance, for example after resetForTest deletes it.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

void TouchCalibrationWidget::initWidget()
{
    setWindowTitle(tr("Form"));
    ui->btn_calibrate->setText(tr("开始校准"));
}

void TouchCalibrationWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString TouchCalibrationWidget::getNameStr()
{
    return tr("触摸屏校准");
}

void TouchCalibrationWidget::quit()
{
    qDebug() << "this is touchCalibrationWidget quit ===============================";
    deleteOnQuit(m_pInstance);
}

void TouchCalibrationWidget::on_btn_calibrate_clicked()
{
    qDebug() << "Calibration start ...";
    // Lives on the stack for the length of the exec call and is destroyed when the slot returns.
    TouchCalibration calibration;
    calibration.exec();
    qDebug() << "Calibration end ...";
}
