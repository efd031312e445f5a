#include "frame/AppStartup.h"

#include "frame/MainWindow.h"
#include "frame/MessageDialog.h"
#include "frame/MessageHandler.h"
#include "keyboard/frmInput2019.h"
#include "platform/Clock.h"
#include "platform/CommandRunner.h"
#include "platform/SysRoot.h"
#include "services/FileOpt.h"
#include "services/SystemConfig.h"
#include "storage/DbManage.h"

#include <QApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QTranslator>

QTranslator g_curTranslator;

namespace {

constexpr int kLanguageEnglish = 1;
constexpr int kFontPointSize = 10;
constexpr int kNoDatabase = -1;
constexpr int kDatabaseReplaced = 0;
constexpr int kUpdaterWaitMs = 3000;
constexpr int kUpdaterSyncs = 3;
// A translation file holds some hundred kilobytes; one far larger is none.
constexpr qint64 kMaxTranslationBytes = 16 << 20;

const char kFontFamily[] = "Segoe UI";
// Families the forms and the keyboard ask for; a PC has none of them.
const char *const kWantedFamilies[] = {"Segoe UI", "Microsoft YaHei", "MicroSoft Yahei"};
const char kCjkFallback[] = "WenQuanYi Micro Hei";

void hideCursor()
{
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

// Chinese texts must render whatever family a widget asks for.
void substituteMissingFonts()
{
    const QStringList families = QFontDatabase().families();
    for (const char *wanted : kWantedFamilies) {
        const QString family = QString::fromLatin1(wanted);
        if (!families.contains(family, Qt::CaseInsensitive)
            && !QFont::substitutes(family).contains(QLatin1String(kCjkFallback)))
            QFont::insertSubstitution(family, QString::fromLatin1(kCjkFallback));
    }
}

} // namespace

AppStartup::AppStartup() = default;

void AppStartup::setPanelFontResolution()
{
    // Read once by Qt when the screens are made, on every platform plugin.
    qputenv("QT_FONT_DPI", QByteArray::number(kPanelDpi));
}

AppStartup::~AppStartup()
{
    delete m_window;
    delete m_db;
    QCoreApplication::removeTranslator(&g_curTranslator);
    if (m_previousHandler)
        qInstallMessageHandler(m_previousHandler);
}

int AppStartup::run(bool runEventLoop)
{
    m_previousHandler = qInstallMessageHandler(debugMessageHandler);
    // Texts are UTF-8 throughout; Qt 5 reads tr() sources as UTF-8.
    hideCursor();

    SystemConfig::GetInstance()->set_maintain_mark(0);
    setLanguageAndFont();

    m_db = new DbManage(nullptr);
    const int opened = m_db->openDb();
    if (!m_db->isOpen())
        return kNoDatabase;
    m_db->CreateAllTable();

    // Before the keyboard and the screens: styling them later re-polishes each.
    MainWindow::setStyle();
    configureKeyboard();

    const unsigned char rootfsUpdate = SystemConfig::GetInstance()->get_system_rootfs_update();
    qDebug() << "get_system_rootfs_update:" << rootfsUpdate;
    if (rootfsUpdate == 1)
        handOverToUpdater();

    m_window = new MainWindow(nullptr);
    m_window->setDbManage(m_db);
    qApp->installEventFilter(m_window);
    m_window->run();

    if (opened == kDatabaseReplaced) {
        auto *box = new MessageDialog(QObject::tr("数据库密码错误或者已损坏,原文件已备份"), MessageDialog::STYLE_CONFIRM, true,
                                      QString(), nullptr);
        box->exec();
    }

    if (!runEventLoop)
        return 0;
    return QApplication::exec();
}

void AppStartup::setLanguageAndFont()
{
    QFont font = QApplication::font();
    const bool english = SystemConfig::GetInstance()->getSystemLanguage() == kLanguageEnglish;
    const QString file = QStringLiteral("%1/lan/%2")
                             .arg(SysRoot::path(QStringLiteral("/app")),
                                  english ? QStringLiteral("LOMBA_en.qm") : QStringLiteral("LOMBA_sp.qm"));
    substituteMissingFonts();
    font.setFamily(QString::fromLatin1(kFontFamily));
    font.setPointSize(kFontPointSize);
    QApplication::setFont(font);

    // A missing file leaves the texts in Chinese; so does a pipe or a device
    // in its place, which is not read (it could hold the start for ever).
    QString why;
    if (FileOpt::isReadableFile(file, kMaxTranslationBytes, &why) || why.isEmpty()) {
        g_curTranslator.load(file);
    } else {
        qDebug().noquote() << QStringLiteral("translation %1 refused, %2").arg(SysRoot::unmap(file), why);
        g_curTranslator.load(QString());  // drops what it held, as a missing file does
    }
    QCoreApplication::installTranslator(&g_curTranslator);

    // The icon font is compiled into the library: its resource must be pulled in by hand.
    Q_INIT_RESOURCE(fonts);
    if (QFontDatabase::addApplicationFont(QStringLiteral(":/fontawesome")) < 0)
        qDebug() << "icon font :/fontawesome not registered";
}

void AppStartup::configureKeyboard()
{
    frmInput2019 *keyboard = frmInput2019::Instance();
    keyboard->setVisible(false);
    keyboard->setFontInfo(QStringLiteral("MicroSoft Yahei"), 8, 8);
    keyboard->setFixedSize(795, 340);
    keyboard->setIconSize(40, 40);
    keyboard->setTopHeight(60);
    keyboard->setStyleName(QStringLiteral("brown"));
}

void AppStartup::handOverToUpdater()
{
    qDebug() << 1;
    // Handed over with the flag still set, the updater would run again at every
    // start; the update waits for a start that can clear it. Set back, the flag
    // is not dropped by a later save of other settings.
    if (!SystemConfig::GetInstance()->set_system_rootfs_update(0)) {
        qDebug() << "root file system update flag not cleared: the updater is not started";
        SystemConfig::GetInstance()->set_system_rootfs_update(1);
        return;
    }
    Clock::sleepMs(kUpdaterWaitMs);
    for (int i = 0; i < kUpdaterSyncs; ++i)
        CommandRunner::run(QStringLiteral("sync"));
    CommandRunner::run(QStringLiteral("killall"), {QStringLiteral("monitor.sh")});
    CommandRunner::run(QStringLiteral("killall"), {QStringLiteral("auto_run.sh")});
    // The updater by its installed path, whatever the working directory.
    CommandRunner::startDetached(SysRoot::path(QStringLiteral("/app/update/sysUpdate")));
    // Ends this program; should it still run, the normal start follows.
    CommandRunner::run(QStringLiteral("killall"), {QStringLiteral("TORVA")});
}
