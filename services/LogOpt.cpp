#include "services/LogOpt.h"

#include "frame/MessageDialog.h"
#include "platform/Clock.h"
#include "platform/SysRoot.h"
#include "services/Common.h"
#include "services/FileOpt.h"
#include "services/SystemConfig.h"
#include "storage/LogInfoAccess.h"
#include "storage/LogInfoModel.h"

#include <QDebug>
#include <QFile>
#include <QSettings>

namespace {

const char kTextsEnglish[] = "/app/config/LogInfo_En.ini";
const char kTextsChinese[] = "/app/config/LogInfo_Ch.ini";
const char kExportFile[] = "/app/tmpFile.csv";
const char kUdiskDevice[] = "/dev/udisk11110";
const char kUdiskMount[] = "/run/media/udisk11110";

const int kFirstRefusedId = 1004;
const int kLastFaultId = 1003;
const int kFirstPrintSettingId = 7;
const int kLastPrintSettingId = 9;
const int kMarkerValues = 2;
const int kNoNumber = -1;
const qint64 kKilobyte = 1024;
// Two short texts for each of at most 1004 events: the installed file holds
// about a kilobyte, and one of more than a megabyte is no texts file.
const qint64 kMaxTextsBytes = 1 << 20;

// The values of the texts file are UTF-8; a value that the settings
// library reads as a list (it held a comma) is given back whole.
QString textValue(const QSettings &texts, const QString &key)
{
    const QVariant value = texts.value(key);
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

} // namespace

LogOpt *LogOpt::m_pInstance = nullptr;

LogOpt *LogOpt::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new LogOpt;
    return m_pInstance;
}

void LogOpt::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

bool LogOpt::addLog(int id, QStringList args)
{
    qDebug() << "addLog id: " << id;
    if (id >= kFirstRefusedId) {
        qDebug() << "bool LogOpt::addLog(int, QStringList)" << "Add log id ERR!";
        return false;
    }
    if (id >= kFirstPrintSettingId && id <= kLastPrintSettingId) {
        if (args.size() < kMarkerValues) {
            qDebug() << "bool LogOpt::addLog(int, QStringList)" << "Add log data ERR!";
            return false;
        }
        return store(id, QString::fromLatin1(kTextsEnglish), &args);
    }
    return store(id, QString::fromLatin1(kTextsEnglish), nullptr);
}

bool LogOpt::addLog(int id)
{
    qDebug() << "addFaultLog id: " << id;
    if (id > kLastFaultId || id < 0) {
        qDebug() << "bool LogOpt::addLog(int)" << "Add Fault Log id ERR!";
        return false;
    }
    const bool english = SystemConfig::GetInstance()->getSystemLanguage() == LanguageEnglish;
    return store(id, QString::fromLatin1(english ? kTextsEnglish : kTextsChinese), nullptr);
}

bool LogOpt::addFaultLog(int id)
{
    return addLog(id);
}

bool LogOpt::store(int id, const QString &textsFile, const QStringList *markerValues)
{
    // Opened at every entry, so that a changed file takes effect at once. A
    // pipe or device in its place (reading it could wait for ever or never
    // end) and a file far larger than it can be are refused unread: the entry
    // is stored without texts, as with a missing file.
    const QString path = SysRoot::path(textsFile);
    QString why;
    const bool readable = FileOpt::isReadableFile(path, kMaxTextsBytes, &why);
    if (!readable && !why.isEmpty())
        qDebug().noquote() << QStringLiteral("operation log: texts file %1 refused, %2").arg(textsFile, why);
    const QString group = QStringLiteral("LogID%1/").arg(id);

    LogInfoModel model(nullptr);
    model.m_id = id;
    if (readable) {
        QSettings texts(path, QSettings::IniFormat);
        texts.setIniCodec("UTF-8");
        model.m_outline = textValue(texts, group + QStringLiteral("OutlineInfo"));
        model.m_daily = textValue(texts, group + QStringLiteral("DailyInfo"));
    }
    const QDateTime now = Clock::now();
    model.m_date = now.date();
    model.m_time = now.time();
    if (markerValues) {
        // One pass: a value that holds a marker itself stays as typed.
        model.m_daily = model.m_daily.arg(markerValues->at(0), markerValues->at(1));
    }

    LogInfoAccess access(nullptr);
    return access.addModel(&model);
}

bool LogOpt::isEmpty()
{
    LogInfoAccess access(nullptr);
    return access.isEmpty();
}

bool LogOpt::cleanLog()
{
    LogInfoAccess access(nullptr);
    return access.delModel(QString());
}

QString LogOpt::saveHead()
{
    return QStringList{tr("序号"), tr("日期时间"), tr("概要信息"), tr("详细信息")}.join(QLatin1Char(','));
}

QString LogOpt::saveData(int number, LogInfoModel *entry)
{
    const QString pattern =
        Common::GetInstance()->getDateFormatStr(DateFormat(SystemConfig::GetInstance()->getDateFormat()));
    const QString when = entry->m_date.toString(pattern) + QLatin1Char(' ')
                         + entry->m_time.toString(QStringLiteral("HH:mm:ss"));
    return QStringList{number == kNoNumber ? QString() : QString::number(number), when, entry->m_outline,
                       entry->m_daily}
        .join(QLatin1Char(','));
}

bool LogOpt::savetoFile()
{
    LogInfoAccess access(nullptr);
    const int count = access.getModel();
    QStringList lines{saveHead()};
    int number = count;
    for (LogInfoModel *entry : access.m_modelList)
        lines << saveData(number--, entry);

    const QString path = SysRoot::path(QString::fromLatin1(kExportFile));
    QFile::remove(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = lines.join(QLatin1Char('\n')).toUtf8();
    return file.write(data) == data.size() && file.flush();
}

void LogOpt::showMessage(const QString &text)
{
    MessageDialog *box = new MessageDialog(text, MessageDialog::STYLE_CONFIRM, true, QString(), nullptr);
    box->exec();
}

bool LogOpt::exportLog()
{
    if (!QFile::exists(SysRoot::path(QString::fromLatin1(kUdiskDevice)))) {
        showMessage(tr("未检测到U盘!"));
        return false;
    }
    if (!savetoFile()) {
        showMessage(tr("保存数据失败!"));
        FileOpt::remove(QString::fromLatin1(kExportFile));
        return false;
    }
    const qint64 freeBytes = qint64(FileOpt::getUdiskSize(kUdiskMount)) * kKilobyte;
    if (freeBytes < qint64(FileOpt::getTmpFileSize(kExportFile))) {
        showMessage(tr("U盘剩余空间不足!"));
        FileOpt::remove(QString::fromLatin1(kExportFile));
        return false;
    }
    const bool exported = FileOpt::exportToUdisk(Common::GetInstance()->getExportDir(), QStringLiteral("Log"),
                                                 QString::fromLatin1(kExportFile));
    FileOpt::remove(QString::fromLatin1(kExportFile));
    showMessage(exported ? tr("导出成功!") : tr("导出失败!"));
    return exported;
}
