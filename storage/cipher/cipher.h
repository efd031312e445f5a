#ifndef CIPHER_H
#define CIPHER_H

#include <sqlite3.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the page-encryption VFS (idempotent); as SQLite's default VFS when asked.
 * It wraps the VFS that is the default at the first call. Returns SQLITE_OK on success.
 *
 * Files opened through it:
 * - take a key from sqlite3_key, PRAGMA key / hexkey, or the URI parameters key= / hexkey=;
 *   an attached database without a key of its own takes the main database's key;
 * - are checked lazily: a wrong or missing key shows at the first statement as
 *   SQLITE_NOTADB, and a hot journal is then left alone;
 * - refuse WAL and page-size changes while encrypted; temporary files stay in memory. */
int cipher_vfs_register(int makeDefault);

/* Debian's SQLite has no codec API of its own; these are ours.
 * sqlite3_key applies the key lazily (nothing is read); an empty key leaves the file plain.
 * sqlite3_rekey re-encrypts the main database under a new key (empty = decrypt); it needs
 * the connection idle (no transaction, no unfinished statement) and sole use of the file.
 * PRAGMA rekey / hexrekey do the same. */
int sqlite3_key(sqlite3 *db, const void *key, int nKey);
int sqlite3_rekey(sqlite3 *db, const void *key, int nKey);

/* The same for a schema by name ("main", or an attached database). */
int sqlite3_key_v2(sqlite3 *db, const char *zDbName, const void *key, int nKey);
int sqlite3_rekey_v2(sqlite3 *db, const char *zDbName, const void *key, int nKey);

#ifdef __cplusplus
}
#endif

#endif
