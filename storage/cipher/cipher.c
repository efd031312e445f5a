/*
 * Implements the codec key API over the page-encryption VFS. Every entry point funnels into
 * keyDatabase, which finds the named schema's CipherFile under the connection's mutex and either
 * sets its password or re-encrypts it.
 */
#include "cipher.h"
#include "cipher_vfs.h"

static int keyDatabase(sqlite3 *db, const char *zDb, const void *key, int nKey, int rekey)
{
    char *err = NULL;
    int rc;
    if (!db)
        return SQLITE_MISUSE;
    sqlite3_mutex_enter(sqlite3_db_mutex(db));
    CipherFile *file = cipher_db_file(db, zDb);
    if (!file) {
        /* Not opened through the codec's VFS: only "no key" can be honoured. */
        rc = nKey > 0 ? SQLITE_ERROR : SQLITE_OK;
    } else if (rekey) {
        /* Re-encryption is refused with SQLITE_BUSY while a transaction is open; any error text it
           produces is freed, and only the code is returned. */
        rc = sqlite3_get_autocommit(db) ? cipher_file_rekey_password(file, key, nKey, &err) : SQLITE_BUSY;
    } else {
        rc = cipher_file_set_password(file, key, nKey);
    }
    sqlite3_free(err);
    sqlite3_mutex_leave(sqlite3_db_mutex(db));
    return rc;
}

int sqlite3_key(sqlite3 *db, const void *key, int nKey)
{
    return keyDatabase(db, "main", key, nKey, 0);
}

int sqlite3_key_v2(sqlite3 *db, const char *zDbName, const void *key, int nKey)
{
    return keyDatabase(db, zDbName, key, nKey, 0);
}

int sqlite3_rekey(sqlite3 *db, const void *key, int nKey)
{
    return keyDatabase(db, "main", key, nKey, 1);
}

int sqlite3_rekey_v2(sqlite3 *db, const char *zDbName, const void *key, int nKey)
{
    return keyDatabase(db, zDbName, key, nKey, 1);
}
