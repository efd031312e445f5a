#ifndef UPGRADEINFO_H
#define UPGRADEINFO_H

#include <QString>
#include <QStringList>

class QSettings;

// The newest update package the server offered: its version, SHA-1 digest
// (kept under the key "md5"), size and origin, in "/app/config/upgradeInfo.ini".
// Index 0 selects the group "OtaInfo"; any other index the top level of the file.
class UpgradeInfo
{
public:
    static UpgradeInfo *GetInstance();
    // Test hook: the next GetInstance() opens the file anew.
    static void resetForTest();
    ~UpgradeInfo();

    void initConfig();

    // `info` holds the eight texts version, md5, project, property, file_path,
    // file_size, upload_time, create_user_id; any other count stores nothing.
    void setUpdatePackageInfo(int index, QStringList info);

    QString getUpdatePackageVerInfo(int index);
    QString getUpdatePackageMd5Info(int index);
    QString getUpdatePackageProjectInfo(int index);
    QString getUpdatePackagePropertyInfo(int index);
    QString getUpdatePackageFilePathInfo(int index);
    // 0 when the text is empty, no number or beyond 32 bits.
    quint32 getUpdatePackageFileSizeInfo(int index);
    QString getUpdatePackageUploadTimeInfo(int index);
    QString getUpdatePackageCreateUserIdInfo(int index);

private:
    UpgradeInfo();
    QString read(int index, int item, const char *function);

    QSettings *m_settings;

    static UpgradeInfo *m_pInstance;
};

#endif
