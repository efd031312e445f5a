/*
 * Provides a single, lazily created system settings screen. initWidget loads sound, language and
 * backlight from SystemConfig and remembers the first two. The slider writes the backlight file
 * and the config at each move, while quit compares the radio buttons and combo with the remembered
 * values, asks once, then stores, logs and switches the translator for what changed; every path
 * ends in deleteOnQuit.
 */
#include "settings/user/SystemSetWidget.h"

#include "frame/AppStartup.h"
#include "frame/MessageDialog.h"
#include "frame/SettingsSaveBox.h"
#include "platform/SysRoot.h"
#include "platform/SysfsFile.h"
#include "services/Common.h"
#include "services/LogOpt.h"
#include "services/SystemConfig.h"

#include "ui_SystemSetWidget.h"

#include <QApplication>
#include <QTranslator>

namespace {

const char kBacklight8[] = "/sys/class/backlight/backlight.8";
const char kBacklight9[] = "/sys/class/backlight/backlight.9";
const char kBrightness[] = "/brightness";

const char kEnglishFile[] = "%1/lan/LOMBA_en.qm";
const char kSpanishFile[] = "%1/lan/LOMBA_sp.qm";
const char kAppDir[] = "/app";

const int kSoundOff = 0;
const int kSoundOn = 1;

const int kLogLanguageChanged = 2;
const int kLogSoundChanged = 3;

} // namespace

SystemSetWidget *SystemSetWidget::m_pInstance = nullptr;

SystemSetWidget *SystemSetWidget::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new SystemSetWidget;
    return m_pInstance;
}

void SystemSetWidget::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

SystemSetWidget::SystemSetWidget(QWidget *parent)
    : IFunWidget(parent)
    , ui(new Ui::SystemSetWidget)
{
    ui->setupUi(this);
    initLanguageType();
}

SystemSetWidget::~SystemSetWidget()
{
    // The pointer is cleared only when this is the stored instance, so deleting it by any route
    // leaves GetInstance free to build a new one.
    if (m_pInstance == this)
        m_pInstance = nullptr;
    delete ui;
}

QString SystemSetWidget::backlightPath()
{
    // Falls back to backlight.9 without testing it, so a board with neither gets
    // ".../backlight.9/brightness".
    const char *device = SysfsFile::exists(QString::fromLatin1(kBacklight8)) ? kBacklight8 : kBacklight9;
    return QString::fromLatin1(device) + QString::fromLatin1(kBrightness);
}

QString SystemSetWidget::translationFile(int language)
{
    // Any value other than LanguageEnglish takes the Spanish file; English gives
    // "/app/lan/LOMBA_en.qm" before SysRoot::path is applied.
    const char *pattern = language == LanguageEnglish ? kEnglishFile : kSpanishFile;
    return QString::fromLatin1(pattern).arg(QString::fromLatin1(kAppDir));
}

void SystemSetWidget::initLanguageType()
{
    ui->lan_comboBox->clear();
    // The item order is the language value: initWidget selects index m_openLanguage and quit
    // stores currentIndex, so this order must match the enum values.
    for (int language : {LanguageSpanish, LanguageEnglish})
        ui->lan_comboBox->addItem(Common::GetInstance()->getLanguageTypeStr(LanguageType(language)));
}

void SystemSetWidget::initWidget()
{
    ui->titleGroupBox->setTitle(tr("声音设置"));
    ui->titleGroupBox_2->setTitle(tr("语言设置"));
    ui->titleGroupBox_3->setTitle(tr("屏幕亮度调节"));
    ui->off_radioButton->setText(tr("静音"));
    ui->on_radioButton->setText(tr("提示音"));
    ui->label->setText(QString());

    SystemConfig *config = SystemConfig::GetInstance();
    m_openSound = config->getSoundOnOff();
    m_openLanguage = config->getSystemLanguage();
    if (m_openSound == kSoundOff)
        ui->off_radioButton->setChecked(true);
    else
        ui->on_radioButton->setChecked(true);
    // A stored language outside the two leaves the combo at its first item, so quit sees a change
    // and asks even when nothing was touched.
    if (m_openLanguage == LanguageSpanish || m_openLanguage == LanguageEnglish)
        ui->lan_comboBox->setCurrentIndex(m_openLanguage);
    const int level = config->getBacklight();
    // setValue emits valueChanged when the level differs, which already writes the backlight file
    // and the config; the label is read back from the bar because setValue clamps to its range.
    ui->ScreenBar->setValue(level);
    ui->label->setNum(ui->ScreenBar->value());
}

void SystemSetWidget::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

QString SystemSetWidget::getNameStr()
{
    return tr("系统");
}

void SystemSetWidget::on_ScreenBar_valueChanged(int level)
{
    ui->label->setNum(level);
    SysfsFile::write(backlightPath(), qint64(level));
    SystemConfig::GetInstance()->setBacklight(level);
}

void SystemSetWidget::applyTranslation(int language)
{
    // Removing first keeps the translator from being installed twice; installing it makes Qt send
    // a language-change event to the widgets.
    QApplication::removeTranslator(&g_curTranslator);
    // A file that cannot be loaded leaves the translator empty: the source texts show.
    g_curTranslator.load(SysRoot::path(translationFile(language)));
    QApplication::installTranslator(&g_curTranslator);
}

void SystemSetWidget::quit()
{
    const int newSound = ui->off_radioButton->isChecked() ? kSoundOff : kSoundOn;
    const int newLanguage = ui->lan_comboBox->currentIndex();
    if (newSound != m_openSound || newLanguage != m_openLanguage) {
        auto *box = new MessageDialog(tr("系统配置已修改，是否保存？"), MessageDialog::STYLE_YES_NO, true, QString(),
                                      nullptr);
        // Any other result stores and logs nothing.
        if (box->exec() == 1) {
            if (newSound != m_openSound) {
                SettingsSaveBox::check(SystemConfig::GetInstance()->setSoundOnOff(newSound));
                // The log gets the radio buttons' texts in the current language, old state first,
                // then new.
                const QString oldText = m_openSound == kSoundOff ? ui->off_radioButton->text() : ui->on_radioButton->text();
                const QString newText = newSound == kSoundOff ? ui->off_radioButton->text() : ui->on_radioButton->text();
                LogOpt::GetInstance()->addLog(kLogSoundChanged, QStringList{oldText, newText});
            }
            if (newLanguage != m_openLanguage) {
                applyTranslation(newLanguage);
                SettingsSaveBox::check(SystemConfig::GetInstance()->setSystemLanguage(newLanguage));
                // Named in the language just installed.
                Common *common = Common::GetInstance();
                LogOpt::GetInstance()->addLog(kLogLanguageChanged,
                                              QStringList{common->getLanguageTypeStr(LanguageType(m_openLanguage)),
                                                          common->getLanguageTypeStr(LanguageType(newLanguage))});
            }
        }
    }
    deleteOnQuit(m_pInstance);
}
