#ifndef SYSTEMCONFIG_H
#define SYSTEMCONFIG_H

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

class QSettings;

// Every persistent setting of the instrument, in one INI file with a backup
// copy. One getter and one setter per key; a getter that finds its key empty
// writes the key's default (or the backup's value, when the backup holds a
// good one). Every write is flushed and synced before it returns, because the
// instrument is switched off by cutting its power.
//
// At start the main file is checked against the backup before the backup is
// renewed from it: a main file that is missing, no regular file (a pipe, a
// device), unreadable, cut off in its last line, without a key that the
// backup holds, or with the factory serial number is replaced by the backup,
// never the other way; a stored number outside its key's range is a damaged
// value and reads as the backup's value or the default. Every such finding is
// a debug line. Files are replaced only by copies written whole and synced.
//
// All members may be called from any thread: one mutex guards the settings
// object, including its replacement during a restore.
class SystemConfig
{
public:
    static SystemConfig *GetInstance();

    // Ten digits that mark a file that was lost or never configured.
    static QString factoryDefaultIsn();
    static QString mainFilePath();    // "/app/config/SystemConfig.ini", mapped
    static QString backupFilePath();  // "/app/config/SystemConfig_backup.ini", mapped

    void checkConfigFile();
    void restoringBackup();
    // Copies the settings file, saved first, over its backup, whole and
    // synced, unless it lacks a key the backup holds or cannot be saved; a
    // copy that fails leaves the old backup. False (logged) when not copied.
    bool backUp();
    void initConfig();

    // Dates, language, sound and display
    int getDateFormat();
    void setDateFormat(int format);
    int getSystemLanguage();
    void setSystemLanguage(int language);
    int getSoundOnOff();
    void setSoundOnOff(int onOff);
    int getBacklight();
    void setBacklight(int level);
    int getItemLanguage();
    void setItemLanguage(int language);

    // Printing
    QString getPrintTitle();
    void setPrintTitle(QString title);
    int getPrintDevice();
    void setPrintDevice(int device);
    int getPrintMode();
    void setPrintMode(int mode);

    // Temperature control
    double getTestTemp();
    void setTestTemp(double temp);
    double getTestTempCal();
    void setTestTempCal(double cal);
    double getHeatColdP();
    void setHeatColdP(double value);
    double getHeatColdI();
    void setHeatColdI(double value);
    double getHeatColdD();
    void setHeatColdD(double value);
    double getFunP();
    void setFunP(double value);
    double getFunI();
    void setFunI(double value);
    double getFunD();
    void setFunD(double value);

    // Optics and analysis
    double getFamHexCrosstalk(unsigned char hole);
    void setFamHexCrosstalk(unsigned char hole, double value);
    double getFamHexCorrectiontalk(unsigned char hole);
    void setFamHexCorrectiontalk(unsigned char hole, double value);
    unsigned char getTestModel();
    void setTestModel(unsigned char mode);
    unsigned char getSetLedLevel(unsigned char pos);
    void setSetLedLevel(unsigned char pos, unsigned char level);
    unsigned char getPdGain(unsigned char pd);
    void setPdGain(unsigned char pd, unsigned char gain);
    unsigned char getLedLevel(unsigned char index);
    void setLedLevel(unsigned char index, unsigned char level);
    unsigned char getSetTempLevel(unsigned char index);
    void setSetTempLevel(unsigned char index, unsigned char level);

    // Identity and hardware variants
    QString getISN();
    void setISN(QString isn);
    int getSensorVer();
    void setSensorVer(int ver);
    int getLidSensorVer();
    void setLidSensorVer(int ver);
    int getFunVer();
    void setFunVer(int ver);
    unsigned char getProjectMode();
    void setProjectMode(unsigned char mode);

    // Run, power and system state
    int getRunMode();
    void setRunMode(int cycles);
    int getShutdownFlag();
    void setShutdownFlag(int flag);
    unsigned int getDatetimeStart();
    void setDatetimeStart(unsigned int secs);
    unsigned char get_system_rootfs_update();
    void set_system_rootfs_update(unsigned char flag);
    unsigned char get_maintain_mark();
    void set_maintain_mark(unsigned char mark);

    // Network and links
    unsigned char getNetworkMethod();
    void setNetworkMethod(unsigned char method);
    QString getIpAddress();
    void setIpAddress(QString ip);
    unsigned char getCom();
    void setCom(unsigned char com);

    // Software versions
    QString getSoftAppVer();
    void setSoftAppVer(QString ver);
    QString getSoftVer();
    void setSoftVer(QString ver);

    // Salted hashes of the two access codes (SecretStore gives their defaults
    // and their form); the codes themselves are never stored.
    QString getMaintainCodeHash();
    void setMaintainCodeHash(QString hash);
    QString getCategoryCodeHash();
    void setCategoryCodeHash(QString hash);

    ~SystemConfig();

    // Test hook: forget the store, so that the next GetInstance() constructs
    // it again on the files as they are then.
    static void resetForTest();

    struct KeyDef;

private:
    SystemConfig();
    SystemConfig(const SystemConfig &) = delete;
    SystemConfig &operator=(const SystemConfig &) = delete;

    // Callers hold m_mutex. The int ones return how many "sync" runs the
    // caller owes once it has let the mutex go.
    QString readTextLocked(const QString &key) const;
    int storeLocked(const QString &key, const QString &text, const KeyDef &def);
    int restoreLocked();
    bool backUpLocked(int *syncsOwed);
    int repairRangesLocked();
    void loadBackupLocked();
    void openLocked();
    QStringList missingKeysLocked() const;
    QString replacementLocked(const KeyDef &def, const QString &key, const QString &stored) const;
    QString backupValueLocked(const KeyDef &def, const QString &key) const;
    QString isnLocked(int *syncsOwed);

    static bool replaceFile(const QString &from, const QString &to);
    static void log(const QString &line);

    qint64 getInteger(const KeyDef &def, int index = -1);
    void setInteger(const KeyDef &def, qint64 value, int index = -1);
    double getReal(const KeyDef &def, int index = -1);
    void setReal(const KeyDef &def, double value, int index = -1);
    QString getText(const KeyDef &def);
    void setText(const KeyDef &def, const QString &value);

    static void runSync(int times);
    static QString keyOf(const KeyDef &def, int index);

    QSettings *m_settings = nullptr;
    // The backup's keys and values as last read (or as last written from the
    // main file), and whether it was a file fit to restore from.
    QHash<QString, QString> m_backupValues;
    bool m_backupUsable = false;
    mutable QMutex m_mutex;

    static SystemConfig *m_pInstance;
};

#endif
