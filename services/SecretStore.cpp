#include "services/SecretStore.h"

#include "platform/SysRoot.h"
#include "services/FileOpt.h"
#include "services/SystemConfig.h"

#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const char kPasswordFile[] = "/app/config/SecretConfig.ini";
const char kPasswordGroup[] = "[Database]";
const char kPasswordKey[] = "Password=";
const char kDefaultDatabasePassword[] = "qrvmtkd";
// The file holds one short line; one far larger is no password file.
const qint64 kMaxPasswordFileBytes = 4096;

const char kHashScheme[] = "pbkdf2-sha256";
const int kHashIterations = 10000;
const int kSaltBytes = 16;
const int kHashBytes = 32;
const int kHashFields = 4;

// Hashes of the factory access codes; the codes themselves are not in the program.
const char kDefaultMaintenanceHash[] =
    "pbkdf2-sha256:10000:9e0548b6bc425d8ccf4968eae670a135:"
    "8adb8954605b450de910487c3b4411bad4e4a28d2053d6a14a082edeea29bf21";
const char kDefaultTestCategoryHash[] =
    "pbkdf2-sha256:10000:943f11b7ba742be6a99f2274156095f1:"
    "1d870fdab864aec6bfdf1bac9760053d1370a24d45eb5988078626ee25e05245";

QBasicMutex g_passwordMutex;

QByteArray derive(const QByteArray &code, const QByteArray &salt, int iterations)
{
    QByteArray out(kHashBytes, '\0');
    const int ok = PKCS5_PBKDF2_HMAC(code.constData(), code.size(),
                                     reinterpret_cast<const unsigned char *>(salt.constData()), salt.size(),
                                     iterations, EVP_sha256(), out.size(),
                                     reinterpret_cast<unsigned char *>(out.data()));
    return ok == 1 ? out : QByteArray();
}

// Read directly: the settings library keeps parsed files in a cache that
// does not notice a rewrite of the same size within the same instant. A pipe
// or a device in the file's place is refused unread, as is a file far larger
// than it can be; `why` then says what is there.
QByteArray readPasswordFile(const QString &path, QString *why)
{
    QByteArray data;
    if (!FileOpt::readSmallFile(path, kMaxPasswordFileBytes, &data, why))
        return QByteArray();
    bool inGroup = false;
    for (const QByteArray &raw : data.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('['))
            inGroup = line == kPasswordGroup;
        else if (inGroup && line.startsWith(kPasswordKey))
            return line.mid(int(sizeof kPasswordKey) - 1);
    }
    return QByteArray();
}

bool writePasswordFile(const QString &path, const QByteArray &password)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner only, before a byte of the secret is written.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray content = QByteArray(kPasswordGroup) + '\n' + kPasswordKey + password + '\n';
    // Flushed here: a write that found no room fails only then, and a commit
    // after it would put a part file in the old one's place.
    if (file.write(content) != content.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString SecretStore::passwordFilePath()
{
    return SysRoot::path(QString::fromLatin1(kPasswordFile));
}

QByteArray SecretStore::databasePassword()
{
    QMutexLocker locker(&g_passwordMutex);
    const QString path = passwordFilePath();
    QString why;
    if (FileOpt::isReadableFile(path, kMaxPasswordFileBytes, &why)) {
        const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        if ((QFile::permissions(path) & ~(ownerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) != 0)
            QFile::setPermissions(path, ownerOnly);
        const QByteArray stored = readPasswordFile(path, &why);
        if (!stored.isEmpty())
            return stored;
        if (why.isEmpty())
            why = QStringLiteral("no password in it");
    }
    // A damaged file is replaced by one with the factory password, as a missing one is.
    if (!why.isEmpty())
        qDebug().noquote() << QStringLiteral("database password file %1 refused, %2: the factory password is written")
                                  .arg(SysRoot::unmap(path), why);
    const QByteArray password(kDefaultDatabasePassword);
    if (!writePasswordFile(path, password))
        qDebug() << "database password file could not be written";
    return password;
}

QString SecretStore::defaultAccessCodeHash(AccessCode which)
{
    return QString::fromLatin1(which == TestCategoryCode ? kDefaultTestCategoryHash : kDefaultMaintenanceHash);
}

QString SecretStore::hashAccessCode(const QString &code, const QByteArray &salt, int iterations)
{
    const QByteArray hash = derive(code.toUtf8(), salt, iterations);
    if (hash.isEmpty())
        return QString();
    return QStringLiteral("%1:%2:%3:%4")
        .arg(QLatin1String(kHashScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash.toHex()));
}

bool SecretStore::checkAccessCode(AccessCode which, const QString &typed)
{
    SystemConfig *config = SystemConfig::GetInstance();
    const QString stored = which == TestCategoryCode ? config->getCategoryCodeHash() : config->getMaintainCodeHash();
    const QStringList fields = stored.split(QLatin1Char(':'));
    if (fields.size() != kHashFields || fields.at(0) != QLatin1String(kHashScheme))
        return false;
    bool ok = false;
    const int iterations = fields.at(1).toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromHex(fields.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(fields.at(3).toLatin1());
    const QByteArray actual = derive(typed.toUtf8(), salt, iterations);
    if (expected.size() != kHashBytes || actual.size() != kHashBytes)
        return false;
    return CRYPTO_memcmp(expected.constData(), actual.constData(), kHashBytes) == 0;
}

bool SecretStore::setAccessCode(AccessCode which, const QString &code)
{
    if (code.isEmpty())
        return false;
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), salt.size()) != 1)
        return false;
    const QString hash = hashAccessCode(code, salt, kHashIterations);
    if (hash.isEmpty())
        return false;
    SystemConfig *config = SystemConfig::GetInstance();
    return which == TestCategoryCode ? config->setCategoryCodeHash(hash) : config->setMaintainCodeHash(hash);
}
