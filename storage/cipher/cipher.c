#include "cipher.h"

/* Placeholder until the codec lands: plain files only. */
int cipher_vfs_register(int makeDefault)
{
    (void)makeDefault;
    return SQLITE_OK;
}

int sqlite3_key(sqlite3 *db, const void *key, int nKey)
{
    (void)db;
    (void)key;
    return nKey > 0 ? SQLITE_ERROR : SQLITE_OK;
}

int sqlite3_rekey(sqlite3 *db, const void *key, int nKey)
{
    (void)db;
    (void)key;
    return nKey > 0 ? SQLITE_ERROR : SQLITE_OK;
}
