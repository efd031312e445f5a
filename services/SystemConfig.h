#ifndef SYSTEMCONFIG_H
#define SYSTEMCONFIG_H

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "services/IniText.h"

// Every persistent setting of the instrument, in one INI file with a backup
// copy. One getter and one setter per key; a getter that finds its key missing
// writes the backup's value, when the backup holds a good one, or else the
// key's default; an empty stored value gets the default, except a text the
// user may clear (the print title), which is kept. No setter stores an empty
// number: a number held empty counts as missing. Every write is flushed and
// synced before it returns, because the instrument is switched off by cutting
// its power. A setter returns false only when the value could not be saved (a
// full disk; logged naming the file and the key): the screen that saved tells
// the user, the value holds for this session, and every later save writes it
// too until one succeeds. A value outside the key's range is dropped as it
// always was, and is no failed save.
//
// The store writes its files itself, each whole under a name only it uses
// (".SystemConfig.ini.TORVA-saving" beside the file it replaces): written,
// flushed, synced and read back equal before it takes the file's name; a
// write that fails leaves the file as it was. A link is written through to
// the file the system reaches through it, a file keeps its mode, one made
// new takes that of the file it comes from (or the umask's), and one that
// may not be written is not. The text is the settings library's INI form,
// turned into values and back in memory (IniText), so that reading needs
// nothing but the files.
//
// One program writes the settings of a root: the store holds a lock on the
// settings folder. A second one (a start while the first is still closing)
// reads them but saves nothing, and says so, until it gets the lock; then it
// reads them again as a start does, keeping what its user set meanwhile.
//
// At start, and again before each run, the main file is checked against the
// backup: one that is missing, no regular file (a pipe, a device),
// unreadable, cut off in its last line, without a key that the backup holds,
// or without an instrument's own serial number is replaced by the backup,
// never the other way. A restore the disk refuses leaves the session with
// the backup's values and what the user set, as a restore would, until a
// save writes them. No save writes a file that a start would replace by the
// backup: a setter that would make one refuses the value. A stored number
// outside its key's range is a damaged value and reads as the backup's value
// or the default. Every such finding is a debug line. A backup that is not
// whole (cut off in its last line, or over the size a settings file can
// have) is never restored, but the keys of its whole lines still count: a
// whole main file takes those it lacks and then renews the backup; where the
// main file is not whole either, neither is copied over the other, and a key
// missing from the main file reads from them. A backup that read once keeps
// those values when a later read fails, and one that could not be read is
// never renewed from a main file found damaged. Part copies of the store's
// own that a kill left are removed at start.
//
// All members may be called from any thread: one mutex guards the settings,
// including their replacement during a restore, and a getter that writes a
// default holds it from its read to its write.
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
    // synced, unless it lacks a key the backup holds, is cut off or cannot be
    // saved; a copy that fails leaves the old backup. False (logged) when not
    // copied.
    bool backUp();
    void initConfig();

    // Writes, in one save, the value each getter would write for those of
    // `keys` that the file lacks or holds empty (the backup's good value, or
    // else the default). A text the user cleared, and names of no setting,
    // are left alone. False when that save failed (logged).
    bool setDefaultsOnce(const QStringList &keys);

    // Dates, language, sound and display
    int getDateFormat();
    bool setDateFormat(int format);
    int getSystemLanguage();
    bool setSystemLanguage(int language);
    int getSoundOnOff();
    bool setSoundOnOff(int onOff);
    int getBacklight();
    bool setBacklight(int level);
    int getItemLanguage();
    bool setItemLanguage(int language);

    // Printing
    QString getPrintTitle();
    bool setPrintTitle(QString title);
    int getPrintDevice();
    bool setPrintDevice(int device);
    int getPrintMode();
    bool setPrintMode(int mode);

    // Temperature control
    double getTestTemp();
    bool setTestTemp(double temp);
    double getTestTempCal();
    bool setTestTempCal(double cal);
    double getHeatColdP();
    bool setHeatColdP(double value);
    double getHeatColdI();
    bool setHeatColdI(double value);
    double getHeatColdD();
    bool setHeatColdD(double value);
    double getFunP();
    bool setFunP(double value);
    double getFunI();
    bool setFunI(double value);
    double getFunD();
    bool setFunD(double value);

    // Optics and analysis
    double getFamHexCrosstalk(unsigned char hole);
    bool setFamHexCrosstalk(unsigned char hole, double value);
    double getFamHexCorrectiontalk(unsigned char hole);
    bool setFamHexCorrectiontalk(unsigned char hole, double value);
    unsigned char getTestModel();
    bool setTestModel(unsigned char mode);
    unsigned char getSetLedLevel(unsigned char pos);
    bool setSetLedLevel(unsigned char pos, unsigned char level);
    unsigned char getPdGain(unsigned char pd);
    bool setPdGain(unsigned char pd, unsigned char gain);
    unsigned char getLedLevel(unsigned char index);
    bool setLedLevel(unsigned char index, unsigned char level);
    unsigned char getSetTempLevel(unsigned char index);
    bool setSetTempLevel(unsigned char index, unsigned char level);

    // Identity and hardware variants
    QString getISN();
    bool setISN(QString isn);
    int getSensorVer();
    bool setSensorVer(int ver);
    int getLidSensorVer();
    bool setLidSensorVer(int ver);
    int getFunVer();
    bool setFunVer(int ver);
    unsigned char getProjectMode();
    bool setProjectMode(unsigned char mode);

    // Run, power and system state
    int getRunMode();
    bool setRunMode(int cycles);
    int getShutdownFlag();
    bool setShutdownFlag(int flag);
    unsigned int getDatetimeStart();
    bool setDatetimeStart(unsigned int secs);
    unsigned char get_system_rootfs_update();
    bool set_system_rootfs_update(unsigned char flag);
    unsigned char get_maintain_mark();
    bool set_maintain_mark(unsigned char mark);

    // Network and links
    unsigned char getNetworkMethod();
    bool setNetworkMethod(unsigned char method);
    QString getIpAddress();
    bool setIpAddress(QString ip);
    unsigned char getCom();
    bool setCom(unsigned char com);

    // Software versions
    QString getSoftAppVer();
    bool setSoftAppVer(QString ver);
    QString getSoftVer();
    bool setSoftVer(QString ver);

    // Salted hashes of the two access codes (SecretStore gives their defaults
    // and their form); the codes themselves are never stored.
    QString getMaintainCodeHash();
    bool setMaintainCodeHash(QString hash);
    QString getCategoryCodeHash();
    bool setCategoryCodeHash(QString hash);

    ~SystemConfig();

    // Test hook: forget the store, so that the next GetInstance() constructs
    // it again on the files as they are then.
    static void resetForTest();

    struct KeyDef;

private:
    SystemConfig();
    SystemConfig(const SystemConfig &) = delete;
    SystemConfig &operator=(const SystemConfig &) = delete;

    // What the last read of the main file found; MainHeld: a restore of it
    // could not be written, and the session holds the backup's values.
    enum MainState { MainMissing, MainUnreadable, MainCutOff, MainWhole, MainHeld };

    // Callers hold m_mutex. The int ones return how many "sync" runs the
    // caller owes once it has let the mutex go.
    QString readTextLocked(const QString &key) const;
    // `byUser`: a setter's value, which a new read of the file keeps until saved.
    int storeLocked(const QString &key, const QString &text, const KeyDef &def, bool *saved, bool byUser);
    // storeLocked, then the lock let go and the syncs run; whether it was saved.
    bool storeUnlocking(QMutexLocker *locker, const QString &key, const QString &text, const KeyDef &def,
                        bool byUser = false);
    bool saveLocked();
    int restoreLocked(IniText::Values *fromFile = nullptr);
    void holdBackupUnsavedLocked(IniText::Values *fromFile);
    bool backUpLocked(int *syncsOwed);
    int repairRangesLocked();
    void loadBackupLocked();
    void openLocked(IniText::Values *fromFile = nullptr);
    int startLocked();
    int judgeMainLocked(bool atStart);
    void claimLocked();
    QString restoredOverLocked(const IniText::Values &values) const;
    QStringList missingKeysOf(const IniText::Values &values) const;
    QString replacementLocked(const KeyDef &def, const QString &key, const QString &stored) const;
    QString backupValueLocked(const KeyDef &def, const QString &key) const;
    QString isnLocked(int *syncsOwed);

    bool writeWhole(const QString &path, const QByteArray &data, const QString &source = QString());
    static void removeLeftoverCopies();
    void dropByteOrderMark(const QString &path, QByteArray *text);
    static void log(const QString &line);

    qint64 getInteger(const KeyDef &def, int index = -1);
    bool setInteger(const KeyDef &def, qint64 value, int index = -1);
    double getReal(const KeyDef &def, int index = -1);
    bool setReal(const KeyDef &def, double value, int index = -1);
    QString getText(const KeyDef &def);
    bool setText(const KeyDef &def, const QString &value);

    static void runSync(int times);
    static void traceIntegerWrite(const KeyDef &def, const QString &valueText);
    static QString keyOf(const KeyDef &def, int index);

    // The main file's keys and values as last read or written, with the
    // values set since that no save has written yet (kept in m_unsaved too,
    // so that every save writes them). Of those, a new read of the file keeps
    // the ones a setter stored (m_userSet); the others (defaults, repairs, a
    // held backup) are worked out again from what it finds.
    QMap<QString, QVariant> m_values;
    QMap<QString, QVariant> m_unsaved;
    QSet<QString> m_userSet;
    MainState m_mainState = MainMissing;
    // Found damaged and not replaced by the backup since.
    bool m_mainFoundDamaged = false;
    // The backup's keys and values as last read (or as last written from the
    // main file), those of its whole lines when it is not whole, and whether
    // it was a file fit to restore from (then its text too).
    QHash<QString, QString> m_backupValues;
    QByteArray m_backupText;
    bool m_backupUsable = false;
    // Its last read failed (an I/O error): what was read before is kept.
    bool m_backupReadFailed = false;
    // The settings folder, locked while this program may write the settings.
    int m_lockFd = -1;
    bool m_owner = false;
    mutable QMutex m_mutex;

    static SystemConfig *m_pInstance;
};

#endif
