#ifndef TQ48OTAINFO_H
#define TQ48OTAINFO_H

#include <QString>

class QSettings;

// The version record of a software set: versions and SHA-1 sums of its parts
// ("info_tq48.ini"). It starts on "/app/config/info_tq48.ini"; the software
// update points it at the record it needs, and it stays there for every user
// until pointed elsewhere. A getter that finds its key empty writes the
// key's default first. GUI thread.
class Tq48OtaInfo
{
public:
    static Tq48OtaInfo *GetInstance();
    // Test hook: the next GetInstance() starts on the starting file again.
    static void resetForTest();
    ~Tq48OtaInfo();

    void initConfig();
    void setIniFilePath(QString path);
    QString iniFilePath() const;

    QString getFirmwareName();
    void setFirmwareName(QString value);
    QString getUbootVer();
    void setUbootVer(QString value);
    QString getLinuxVer();
    void setLinuxVer(QString value);
    QString getRootfsVer();
    void setRootfsVer(QString value);
    QString getAppVer();
    void setAppVer(QString value);
    QString getOtaVer();
    void setOtaVer(QString value);
    QString getLastOtaVer();
    void setLastOtaVer(QString value);
    QString getLastOtaAllVer();
    void setLastOtaAllVer(QString value);
    QString getTimingfsVer();
    void setTimingfsVer(QString value);
    QString getUbootSha1Sum();
    void setUbootSha1Sum(QString value);
    QString getLinuxSha1Sum();
    void setLinuxSha1Sum(QString value);
    QString getRootfsSha1Sum();
    void setRootfsSha1Sum(QString value);
    QString getAppSha1Sum();
    void setAppSha1Sum(QString value);
    QString getTimingfsSha1Sum();
    void setTimingfsSha1Sum(QString value);
    QString getDtbSha1Sum();
    void setDtbSha1Sum(QString value);
    QString getBuildDate();
    void setBuildDate(QString value);

private:
    enum Key {
        FirmwareName,
        UbootVer,
        LinuxVer,
        RootfsVer,
        AppVer,
        OtaVer,
        LastOtaVer,
        LastOtaAllVer,
        TimingfsVer,
        UbootSha1Sum,
        LinuxSha1Sum,
        RootfsSha1Sum,
        AppSha1Sum,
        TimingfsSha1Sum,
        DtbSha1Sum,
        BuildDate
    };

    Tq48OtaInfo();
    QString get(Key key);
    void set(Key key, const QString &value);

    QSettings *m_settings;

    static Tq48OtaInfo *m_pInstance;
};

#endif
