#ifndef SECRETSTORE_H
#define SECRETSTORE_H

#include <QByteArray>
#include <QString>

// The built-in secrets of the instrument, in one place. The access codes are
// settings kept as salted PBKDF2-SHA256 hashes (the settings file is copied to
// USB sticks as it stands); the program carries only the hashes of their
// factory values. The database password, which the codec needs as it is,
// lives in a small file of its own readable by the owner alone, and is never
// exported, shown or logged.
class SecretStore
{
public:
    enum AccessCode
    {
        MaintenanceCode,   // guards the maintenance menu
        TestCategoryCode   // guards the test-category screen
    };

    static QByteArray databasePassword();

    // Exact comparison: case-sensitive, blanks count.
    static bool checkAccessCode(AccessCode which, const QString &typed);
    static bool setAccessCode(AccessCode which, const QString &code);

    // The stored form of a factory access code, the settings' default.
    static QString defaultAccessCodeHash(AccessCode which);

    // "pbkdf2-sha256:<iterations>:<salt hex>:<hash hex>"; empty on failure.
    static QString hashAccessCode(const QString &code, const QByteArray &salt, int iterations);

    static QString passwordFilePath();  // mapped
};

#endif
