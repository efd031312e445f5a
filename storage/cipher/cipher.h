#ifndef CIPHER_H
#define CIPHER_H

#include <sqlite3.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the page-encryption VFS (idempotent); as SQLite's default VFS when asked.
 * Returns SQLITE_OK on success. */
int cipher_vfs_register(int makeDefault);

/* Debian's SQLite has no codec API of its own; these are ours.
 * sqlite3_key applies the key lazily (nothing is read); an empty key leaves the file plain.
 * sqlite3_rekey re-encrypts the main database under a new key (empty = decrypt). */
int sqlite3_key(sqlite3 *db, const void *key, int nKey);
int sqlite3_rekey(sqlite3 *db, const void *key, int nKey);

#ifdef __cplusplus
}
#endif

#endif
