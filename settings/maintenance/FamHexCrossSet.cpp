/*
 * This is the maintenance screen for per-well FAM and HEX crosstalk and correction coefficients
 * and for the test mode, all stored through SystemConfig. The screen is a lazily made singleton:
 * the destructor clears the pointer only when it is that instance, and resetForTest deletes it.
 * initWidget fills four well lists, the mode list and the list of recorded runs, then shows the
 * stored values of the chosen wells. Each save button writes the value for the well chosen in its
 * own list and hands the setter's result to SettingsSaveBox::check. The calculation runs
 * GainCalibration on the chosen run and reloads the correction values.
 */
#include "settings/maintenance/FamHexCrossSet.h"

#include "frame/MessageDialog.h"
#include "frame/SettingsSaveBox.h"
#include "services/Common.h"
#include "services/SystemConfig.h"
#include "settings/maintenance/GainCalibration.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include "ui_FamHexCrossSet.h"

#include <QDateTime>

namespace {

// There are eight wells per dye. FAM wells are holes 0–7 and HEX wells are holes 8–15, so "HEX3"
// carries hole 10.
const int kTubes = 8;
const int kFirstFamHole = 0;
const int kFirstHexHole = 8;
const double kUnitGain = 1.0;
// Lets the busy box be drawn before the work holds the screen.
const int kBusyBoxPaintMs = 100;

} // namespace

FamHexCrossSet *FamHexCrossSet::m_pInstance = nullptr;

FamHexCrossSet *FamHexCrossSet::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new FamHexCrossSet;
    return m_pInstance;
}

void FamHexCrossSet::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

FamHexCrossSet::FamHexCrossSet(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::FamHexCrossSet)
    , m_sampleInfoAccess(new SampleInfoAccess(this))
{
    ui->setupUi(this);
}

FamHexCrossSet::~FamHexCrossSet()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

int FamHexCrossSet::holeOf(const QComboBox *list)
{
    // The hole number is read from the item data rather than the index: index 2 of a HEX list
    // gives 8 + 2 = 10.
    return list->currentData(Qt::UserRole).toInt();
}

void FamHexCrossSet::fillHoles(QComboBox *list, const char *dye, int firstHole)
{
    list->clear();
    // Dye names and well numbers read the same in every language.
    for (int tube = 0; tube < kTubes; ++tube)
        list->addItem(QStringLiteral("%1%2").arg(QLatin1String(dye)).arg(tube + 1), firstHole + tube);
    list->setCurrentIndex(0);
}

void FamHexCrossSet::fillRuns()
{
    const QString datePattern =
        Common::GetInstance()->getDateFormatStr(DateFormat(SystemConfig::GetInstance()->getDateFormat()));
    // getAllModel must fill m_modelList before the loop reads it.
    m_sampleInfoAccess->getAllModel();
    ui->SampleChooseComboBox->clear();
    for (const SampleInfoModel *model : qAsConst(m_sampleInfoAccess->m_modelList)) {
        const QString text = QStringLiteral("%1 %2").arg(model->m_date.toString(datePattern),
                                                         model->m_time.toString(QStringLiteral("hh:mm:ss")));
        // The run itself rides along, so the choice never depends on parsing the text back.
        ui->SampleChooseComboBox->addItem(text, QDateTime(model->m_date, model->m_time));
    }
}

void FamHexCrossSet::initWidget()
{
    // Texts are set again each time the screen is built, so a language change shows here.
    ui->retranslateUi(this);
    fillHoles(ui->comboBox_2, "FAM", kFirstFamHole);
    fillHoles(ui->comboBox_4, "FAM", kFirstFamHole);
    fillHoles(ui->comboBox_3, "HEX", kFirstHexHole);
    fillHoles(ui->comboBox_5, "HEX", kFirstHexHole);

    ui->debugModeComboBox->clear();
    ui->debugModeComboBox->addItem(tr("扩增模式"), 0);
    ui->debugModeComboBox->addItem(tr("调试模式"), 1);
    // The stored model is used as the list index, matching data 0 and 1 above;
    // on_saveModeBtn_clicked stores the index back.
    ui->debugModeComboBox->setCurrentIndex(SystemConfig::GetInstance()->getTestModel());

    fillRuns();
    ui->toolButton_6->hide();
    // This runs after the lists are filled, so each holeOf call reads a real well.
    LedCrossUpdate();
    LedAmplificationUpdate();
}

void FamHexCrossSet::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

bool FamHexCrossSet::isQuit(bool back)
{
    Q_UNUSED(back)
    return true;
}

QString FamHexCrossSet::getNameStr()
{
    return tr("串扰");
}

void FamHexCrossSet::LedCrossUpdate()
{
    SystemConfig *config = SystemConfig::GetInstance();
    // Holes go up to 15, so they fit the unsigned char.
    ui->FamDoubleSpinBox->setValue(config->getFamHexCrosstalk(static_cast<unsigned char>(holeOf(ui->comboBox_2))));
    ui->HexDoubleSpinBox->setValue(config->getFamHexCrosstalk(static_cast<unsigned char>(holeOf(ui->comboBox_3))));
}

void FamHexCrossSet::LedAmplificationUpdate()
{
    SystemConfig *config = SystemConfig::GetInstance();
    ui->FamDoubleSpinBox_2->setValue(
        config->getFamHexCorrectiontalk(static_cast<unsigned char>(holeOf(ui->comboBox_4))));
    ui->HexDoubleSpinBox_2->setValue(
        config->getFamHexCorrectiontalk(static_cast<unsigned char>(holeOf(ui->comboBox_5))));
}

// This also fires while fillHoles refills the list; initWidget reloads the values once every list
// is full.
void FamHexCrossSet::on_comboBox_2_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    LedCrossUpdate();
}

void FamHexCrossSet::on_comboBox_3_activated(int index)
{
    Q_UNUSED(index)
    LedCrossUpdate();
}

void FamHexCrossSet::on_comboBox_4_activated(int index)
{
    Q_UNUSED(index)
    LedAmplificationUpdate();
}

void FamHexCrossSet::on_comboBox_5_activated(int index)
{
    Q_UNUSED(index)
    LedAmplificationUpdate();
}

// The spin boxes hold their value rounded to the two decimals they show,
// which is what is stored.
void FamHexCrossSet::on_toolButton_2_clicked()
{
    // The setter returns false only when the value could not be saved, which check reports to the
    // user.
    SettingsSaveBox::check(SystemConfig::GetInstance()->setFamHexCrosstalk(
        static_cast<unsigned char>(holeOf(ui->comboBox_2)), ui->FamDoubleSpinBox->value()));
}

void FamHexCrossSet::on_toolButton_3_clicked()
{
    SettingsSaveBox::check(SystemConfig::GetInstance()->setFamHexCrosstalk(
        static_cast<unsigned char>(holeOf(ui->comboBox_3)), ui->HexDoubleSpinBox->value()));
}

void FamHexCrossSet::on_toolButton_4_clicked()
{
    SettingsSaveBox::check(SystemConfig::GetInstance()->setFamHexCorrectiontalk(
        static_cast<unsigned char>(holeOf(ui->comboBox_4)), ui->FamDoubleSpinBox_2->value()));
}

void FamHexCrossSet::on_toolButton_5_clicked()
{
    SettingsSaveBox::check(SystemConfig::GetInstance()->setFamHexCorrectiontalk(
        static_cast<unsigned char>(holeOf(ui->comboBox_5)), ui->HexDoubleSpinBox_2->value()));
}

void FamHexCrossSet::on_saveModeBtn_clicked()
{
    SettingsSaveBox::check(
        SystemConfig::GetInstance()->setTestModel(static_cast<unsigned char>(ui->debugModeComboBox->currentIndex())));
}

void FamHexCrossSet::on_toolButton_7_clicked()
{
    auto *box = new MessageDialog(tr("是否初始化所有系数？"), MessageDialog::STYLE_YES_NO, true, QString(), nullptr);
    // Any result other than 1 leaves every coefficient as it was.
    if (box->exec() != 1)
        return;
    SystemConfig *config = SystemConfig::GetInstance();
    bool saved = true;
    for (int hole = 0; hole < GainCalibration::kHoles; ++hole)
        saved = config->setFamHexCorrectiontalk(static_cast<unsigned char>(hole), kUnitGain) && saved;
    // The spin boxes are reloaded so they show 1.0, or whatever the store kept.
    LedAmplificationUpdate();
    SettingsSaveBox::check(saved);
}

void FamHexCrossSet::on_calculationBtn_clicked()
{
    auto *busy = new MessageDialog(tr("计算中..."), MessageDialog::STYLE_NONE, true, QString(), nullptr);
    busy->setVisible(true);
    // Gives the busy box time to paint before the calculation holds the screen.
    Common::GetInstance()->delayMsecTimeIM(kBusyBoxPaintMs);

    // An empty run list gives an invalid QDateTime, so nothing is computed and saved stays true.
    const QDateTime run = ui->SampleChooseComboBox->currentData().toDateTime();
    bool saved = true;
    if (run.isValid())
        GainCalibration::calibrate(run.date(), run.time(), &saved);
    LedAmplificationUpdate();
    busy->close();
    SettingsSaveBox::check(saved);
}

void FamHexCrossSet::on_toolButton_6_clicked()
{
    auto *busy = new MessageDialog(tr("录入系统中..."), MessageDialog::STYLE_NONE, true, QString(), nullptr);
    busy->setVisible(true);
    Common::GetInstance()->delayMsecTimeIM(kBusyBoxPaintMs);
    // The busy box stays up only while rescaleStoredCurves runs; no save result is shown.
    GainCalibration::rescaleStoredCurves();
    busy->close();
}
